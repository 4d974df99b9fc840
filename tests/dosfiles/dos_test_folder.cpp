/*
 * Gives a test a fresh scratch folder as its current folder, so relative names passed to the
 * helpers land there. SetUp stores the old folder before moving, and TearDown uses both stored
 * paths to go back and delete the tree. The free function at the end turns a thrown run-time error
 * into its number so tests can compare it.
 */
#include "dos_test_folder.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

void DosTestFolder::SetUp() {
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  previous_ = here;
  std::string pattern = (fs::temp_directory_path() / "kv-dosfiles-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` must be writable and holds the real path
  // afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  ASSERT_EQ(chdir(root_.c_str()), 0);
}

void DosTestFolder::TearDown() {
  // Either path can be empty here if an assertion ended SetUp early. The process leaves the folder
  // before it is removed.
  if (!previous_.empty()) {
    EXPECT_EQ(chdir(previous_.c_str()), 0);
  }
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the teardown.
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

void DosTestFolder::put(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened reads as an empty string, just like an empty file; use present() to
// tell them apart.
std::string DosTestFolder::contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool DosTestFolder::present(const std::string& path) {
  return fs::exists(path);
}

void DosTestFolder::makeFolder(const std::string& path) {
  fs::create_directories(path);
}

std::vector<std::string> DosTestFolder::listing(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so sorting is what lets tests compare whole
  // listings.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns 0 when nothing is thrown; exceptions of other types pass through to the caller.
int errorCodeOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const pc::RunTimeError& error) {
    return error.code;
  }
  return 0;
}
