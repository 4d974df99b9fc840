#pragma once
// How a run went, for the host: the exit status and, for a failed run, the text of the line the
// host writes to standard error once the terminal is restored ("<program>: <message>").

#include <string>
#include <utility>

namespace pc {

namespace exit_status {
inline constexpr int normal = 0;     // the run ended normally (leaving with Esc is normal)
inline constexpr int failed = 1;     // a run-time error ended or marred the run
inline constexpr int usage = 2;      // unknown option, no terminal for an interactive run
inline constexpr int refused = 3;    // the splitter refused to run (too few FILES)
inline constexpr int internal = 70;  // a fault of the program itself (EX_SOFTWARE)
}  // namespace exit_status

class RunOutcome {
 public:
  // Notes a failure. The first one noted stands: later errors of the same run follow from it.
  void fail(int status, std::string message) {
    if (status_ != exit_status::normal) return;
    status_ = status;
    message_ = std::move(message);
  }
  int status() const { return status_; }
  const std::string& message() const { return message_; }

 private:
  int status_ = exit_status::normal;
  std::string message_;
};

}  // namespace pc
