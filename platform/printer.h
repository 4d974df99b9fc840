#pragma once
// The printer device PRN. The setting KORVANE_PRINTER names it: a device or file path that the
// bytes are appended to, or "|" and a command line run without a shell that gets the bytes on
// its standard input. Unset: the first of lp and lpr found on PATH; with neither, the bytes are
// dropped. The command line is split on blanks into the program and its arguments, its output
// goes to /dev/null, and each print job waits for it to end. Bytes go out in the order they are
// given; a file name never reaches a command, so nothing it holds can add one.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pc {

class DosFiles;

class Printer {
 public:
  explicit Printer(DosFiles& files) : files_(files) {}
  // Copies the files' bytes to PRN, unchanged and one after another, as one print job: one run
  // of the command, one append to the path. As "copy <file> prn > nul" would, nothing is raised,
  // neither for the printer (the outcome of a copy to PRN is not tested) nor for a source that
  // is missing or unreadable (the copy command's message would go to nul): such a source is
  // left out.
  void copyFiles(std::initializer_list<std::string_view> dosNames);
  // A target that takes the setting's place; empty: the setting decides again.
  void setTarget(std::string target) { target_ = std::move(target); }
  const std::string& target() const { return target_; }

 private:
  DosFiles& files_;
  std::string target_;
};

}  // namespace pc
