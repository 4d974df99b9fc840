#pragma once
// The error report shown by the error trap, and the definition texts of the error codes.

#include <string>

namespace kv {

std::string errorDefinition(int code);  // "" where the report shows nothing after "Definition: "
void showErrorReport(int errorCode, int errorAddress);

}  // namespace kv
