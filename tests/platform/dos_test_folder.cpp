/*
 * Implements the folder helpers with plain host file calls, so that tests can prepare and inspect
 * files independently of the code they check, and turns a raised run-time error into its number.
 */
#include "dos_test_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void DosTestFolder::put(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::string DosTestFolder::contents(const std::string& path) {
  return ScratchFolder::read(path);
}

bool DosTestFolder::present(const std::string& path) {
  return ScratchFolder::exists(path);
}

void DosTestFolder::makeFolder(const std::string& path) {
  fs::create_directories(path);
}

std::vector<std::string> DosTestFolder::listing(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

int errorCodeOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const pc::RunTimeError& error) {
    // Only run-time errors become a code; another exception type passes through to the test.
    return error.code;
  }
  return 0;
}
