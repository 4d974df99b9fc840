#pragma once
// How many sub-files the splitter may keep open: the FILES= setting of the DOS start-up files,
// the limit derived from it, and the enlargement of the process's own limit on open files.

#include <string_view>

namespace kv {

inline constexpr std::string_view autoexecFile = "c:\\autoexec.bat";
inline constexpr std::string_view configFile = "c:\\config.sys";
inline constexpr int fewestSubFiles = 5;
inline constexpr int mostSubFiles = 55;
inline constexpr int filesKeptBack = 10;  // FILES taken by DOS and the program itself
inline constexpr int extraHandles = 8;

// The FILES value of one start-up file: the number after the "=" of the first line that holds
// "FILES" and gives a number other than 0; 0 when no line does or when the file is missing.
int readFilesSetting(std::string_view fileName);

// The larger FILES value minus 10, at most 55. When neither value is given (both 0), the host's
// own limit on open files stands in for the FILES value.
int subFileLimitFor(int autoexecValue, int configValue, int hostOpenFileLimit);

// The limit for this system, from both start-up files; below 5 the run is refused.
int computeSubFileLimit();
bool limitAllowsRun(int subFileLimit);

// The two refusal messages with their bells and the three-second wait.
void showNotEnoughFiles();

// Lets the process hold `count` open files at once.
void raiseHandleLimit(int count);

}  // namespace kv
