#pragma once
// The open-file objects of the DOS file services, each made from a host handle it then owns.

#include <memory>
#include <string>

#include "platform/dos_files.h"

namespace pc {

std::unique_ptr<TextInput> makeTextInput(int fd, bool stopAtByte26);
std::unique_ptr<TextOutput> makeTextOutput(int fd);
std::unique_ptr<RandomFile> makeRandomFile(int fd, int recordLength);
std::unique_ptr<BinaryInput> makeBinaryInput(int fd);
// `temporary` is the open new version in `folder`, to be renamed over `target` on commit().
std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder);

}  // namespace pc
