#pragma once
// A scratch folder as the current directory, drive C mapped to its "c" subfolder, and a headless
// machine that remembers every screen it was asked to show.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/frame/program_state.h"
#include "platform/machine.h"
#include "support/recording_backend.h"
#include "support/scratch_folder.h"
#include "support/screen.h"

class SplitterTest : public ::testing::Test {
 protected:
  SplitterTest();
  ~SplitterTest() override;

  pc::Machine& machine() { return *machine_; }
  RecordingBackend& backend() { return *backend_; }

  void writeFile(const std::string& name, std::string_view bytes) const;
  std::string readFile(const std::string& name) const;
  bool fileExists(const std::string& name) const;
  std::vector<std::string> folderNames() const;  // files in the scratch folder, sorted

  Screen screen() const { return Screen(machine_->video); }

  ScratchFolder folder_;

 private:
  RecordingBackend* backend_;
  std::unique_ptr<pc::Machine> machine_;
  kv::ProgramState state_;
};

// FMS lines for tests: an entry of `length` characters (at least 36) whose last three characters
// are `code`, its description filled from `description`; lines joined with CR LF after each.
std::string entryLine(std::string_view file, std::string_view description, std::string_view code,
                      std::size_t length = 82);
std::string attachedLine(std::string_view text, std::size_t length = 79);
std::string crlfLines(const std::vector<std::string>& lines);
// The 79 characters a sub-file holds for an 82-character entry line.
std::string carriedText(const std::string& line);
