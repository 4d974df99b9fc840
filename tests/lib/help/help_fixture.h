#pragma once
// A machine whose screen can be watched while the help window is up, in a scratch folder that
// is the current folder for the length of one test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lib/frame/program_state.h"
#include "lib/help/help.h"
#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/windows.h"
#include "platform/machine.h"
#include "support/recording_backend.h"
#include "support/scratch_folder.h"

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
      : backend(new RecordingBackend),
        machine(std::unique_ptr<pc::Backend>(backend), pc::MachineOptions{}) {
    pc::installMachine(&machine);
    backend->setIdleLimit(600);
    unsetenv("KORVANE_DATA");
    kv::initWindows();
  }
  ~HelpTest() override { unsetenv("KORVANE_DATA"); }

  ScratchFolder folder;
  RecordingBackend* backend;  // owned by the machine
  pc::Machine machine;
  kv::ProgramState state;
};
