#include "platform/dos_files.h"

#include <cctype>

#include "platform/settings.h"

namespace pc {

DosFiles::DosFiles() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("KORVANE_DRIVE_") + letter;
    if (auto folder = setting(name.c_str())) mapDrive(letter, *folder);
  }
}

DosFiles::~DosFiles() = default;

void DosFiles::mapDrive(char letter, std::string hostFolder) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] =
      std::move(hostFolder);
}

}  // namespace pc
