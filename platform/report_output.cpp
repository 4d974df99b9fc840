/*
 * Writes report text to the standard output descriptor and turns a nonzero result into a thrown
 * run-time error.
 */
#include "platform/report_output.h"

#include <unistd.h>

#include "platform/host_calls.h"
#include "platform/run_time_error.h"

namespace pc {

void writeReport(std::string_view text) {
  if (hostWriteAll(STDOUT_FILENO, text.data(), text.size()) != 0) {
    raiseError(err::deviceIoError, addr::writeText);
  }
}

}  // namespace pc
