#pragma once
// The splitter's six settings and their file VINDAR-A.CFG: one line, the settings in order,
// separated by commas, ended by CR LF.

#include <string>
#include <string_view>

namespace kv {

inline constexpr std::string_view settingsFile = "VINDAR-A.CFG";
inline constexpr std::string_view noHeader = "NONE";

struct SplitterSettings {
  std::string masterName = "MASTER.DIR";
  std::string temporaryName = "TEMP.RND";
  std::string prefix = "RBBS";
  std::string extension = ".DIR";
  std::string headerName = "NONE";
  std::string chainOption = "N";

  bool followsChain() const { return chainOption == "Y"; }
  bool hasHeader() const { return headerName != noHeader; }
  bool operator==(const SplitterSettings&) const = default;
};

// The defaults, replaced by the file's six fields when the file exists (a UTF-8 byte order mark
// at its start is passed over). A file with fewer than six fields raises "input past end".
SplitterSettings loadSettings();
void saveSettings(const SplitterSettings& settings);

}  // namespace kv
