#pragma once
// A scratch folder for one test, the current folder while the test runs, with helpers to put
// files there and read them back without going through the layer under test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/run_time_error.h"
#include "support/scratch_folder.h"

class DosTestFolder : public ::testing::Test {
 protected:
  // Host paths relative to the test folder (which is the current folder).
  static void put(const std::string& path, std::string_view bytes);
  static std::string contents(const std::string& path);
  static bool present(const std::string& path);
  static void makeFolder(const std::string& path);
  // The names in a host folder, sorted.
  static std::vector<std::string> listing(const std::string& path = ".");
  const std::string& root() const { return root_; }

 private:
  ScratchFolder folder_;
  const std::string root_ = folder_.path.string();
};

// The DOS error code `work` raises, or 0 when it raises none.
int errorCodeOf(const std::function<void()>& work);
