#pragma once
// The printer device PRN. The setting KORVANE_PRINTER names it: a device or file path that the
// bytes are appended to, or "|" and a command line run without a shell that gets the bytes on
// its standard input. Unset: the first of lp and lpr found on PATH. Bytes go out in the order
// they are given; nothing a file name holds can add a command.

#include <string>
#include <string_view>

namespace pc {

class DosFiles;

class Printer {
 public:
  explicit Printer(DosFiles& files) : files_(files) {}
  // Copies a file's bytes to PRN, as "copy <file> prn > nul" would. Errors of the printer
  // itself are not reported (the outcome of a copy to PRN is not tested).
  void copyFile(std::string_view dosName);
  void setTarget(std::string target) { target_ = std::move(target); }
  const std::string& target() const { return target_; }

 private:
  DosFiles& files_;
  std::string target_;
};

}  // namespace pc
