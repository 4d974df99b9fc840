#pragma once
// The threads of this test process as /proc shows them, for tests of the host layer's helpers.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The ids of this process's threads.
inline std::set<std::string> threadIds() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(entry.path().filename().string());
  return ids;
}

// The signals a thread of this process blocks, from its status line "SigBlk: <hex mask>".
inline unsigned long long blockedSignals(const std::string& thread) {
  std::ifstream status("/proc/self/task/" + thread + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}
