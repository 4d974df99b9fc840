#pragma once
// Standard output, for the plain-text report of a run without a terminal (runBatchProgram):
// each call writes its text whole. A write that fails (a closed pipe, a full disk) is a device
// error, 57, like any other failed output of the run.

#include <string_view>

namespace pc {

void writeReport(std::string_view text);

}  // namespace pc
