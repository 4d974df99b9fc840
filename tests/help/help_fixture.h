#pragma once
// A machine whose screen can be watched while the help window is up, in a scratch folder that
// is the current folder for the length of one test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"

// Calls `onPresent` with every frame the machine shows, and the virtual time of it.
class WatchedBackend : public pc::HeadlessBackend {
 public:
  std::function<void(const pc::VideoMemory&, double)> onPresent;
  void present(const pc::VideoMemory& video, const pc::MouseDriver& mouse) override {
    HeadlessBackend::present(video, mouse);
    if (onPresent) onPresent(video, now());
  }
};

// Writes a text file with CR LF line ends.
inline void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
}

// `count` lines "<tag> 1", "<tag> 2", ...
inline std::vector<std::string> numbered(const std::string& tag, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(tag + " " + std::to_string(i));
  return lines;
}

class HelpTest : public ::testing::Test {
 protected:
  HelpTest()
      : backend(new WatchedBackend),
        machine(std::unique_ptr<pc::Backend>(backend), pc::MachineOptions{}) {
    pc::installMachine(&machine);
    backend->setIdleLimit(600);
    char pattern[] = "/tmp/kv_help_XXXXXX";
    folder = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    unsetenv("KORVANE_DATA");
    kv::initVideo();
    kv::readScreenGeometry();
    kv::initWindows();
  }
  ~HelpTest() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    unsetenv("KORVANE_DATA");
  }

  static std::string textAt(const pc::VideoMemory& video, int row, int column, int length) {
    std::string text;
    for (int c = 0; c < length; ++c) text += static_cast<char>(video.charAt(row, column + c));
    return text;
  }

  WatchedBackend* backend;  // owned by the machine
  pc::Machine machine;
  std::filesystem::path folder;
  std::filesystem::path previous;
};
