#pragma once
// What the fuzz targets share: a headless machine, installed once, working in a scratch folder
// that is the current folder for the whole fuzzing run; files of the fuzzer's bytes written
// there (so the paths given to a target must be absolute); and a check that stops the run with a
// message when an invariant fails.

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Installs the machine and enters the scratch folder on the first call; later calls do nothing.
void setUp();

// Writes `bytes` to the file `name` of the scratch folder, replacing it.
void writeFile(const std::string& name, std::string_view bytes);

// The scratch folder's host path.
const std::string& scratchFolder();

// Aborts with `what` unless `condition` holds, so the fuzzer keeps the input as a crash.
void check(bool condition, const char* what);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
