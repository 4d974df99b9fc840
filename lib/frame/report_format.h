#pragma once
// The reports of the runs without a terminal: plain text or one JSON object per line, handed on
// a line at a time, without its line end, as the run goes.

#include <functional>
#include <string_view>

namespace kv {

enum class ReportFormat { text, json };
using ReportLine = std::function<void(std::string_view line)>;

}  // namespace kv
