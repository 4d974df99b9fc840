#pragma once
// Where the printer's bytes go on the host: appended to a device or file, or fed to the standard
// input of a command run without a shell (its output goes to /dev/null). The command line is
// split on blanks into the program and its arguments; nothing in it is interpreted.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace pc {

class PrinterChannel {
 public:
  // `target`: a host path, or "|" followed by a command line. Failures leave it closed.
  explicit PrinterChannel(const std::string& target);
  ~PrinterChannel();  // closes and waits for the command to end
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // False once the bytes can no longer be delivered (the command has gone, the device failed).
  bool write(std::string_view bytes);

 private:
  void startCommand(std::string_view commandLine);

  int fd_ = -1;
  pid_t child_ = -1;
};

// The first of lp and lpr found on PATH as a printer target ("|" + its path), or "".
std::string defaultPrinterTarget();

}  // namespace pc
