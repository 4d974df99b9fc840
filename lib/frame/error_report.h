#pragma once
// The error report shown by the error trap, and the definition texts of the error codes.

#include <string>

namespace kv {

std::string errorDefinition(int code);  // "" where the report shows nothing after "Definition: "
// Draws the report and waits for a key; the run is noted as failed (noteErrorOutcome).
void showErrorReport(int errorCode, int errorAddress);
// "error 62, input past end": the code and its definition, when it has one.
std::string errorMessage(int errorCode);
// Notes the run as failed by the error: its errorMessage on standard error at the end.
void noteErrorOutcome(int errorCode);

}  // namespace kv
