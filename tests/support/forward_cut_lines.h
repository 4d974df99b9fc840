#pragma once
// What the readers of large blocks must give: the forward reader's lines, each longer than the
// kept bytes cut to its first kept bytes and its last tail bytes. Shared by the block readers'
// tests and their fuzz target.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_files.h"

using CutLines = std::vector<std::pair<std::string, bool>>;  // each line's text and whether cut

inline CutLines forwardCutLines(pc::TextInput& input, pc::LineCut cut) {
  CutLines lines;
  std::string_view line;
  while (input.nextLine(line)) {
    if (line.size() <= cut.keptBytes) {
      lines.emplace_back(line, false);
    } else {
      lines.emplace_back(std::string(line.substr(0, cut.keptBytes)) +
                             std::string(line.substr(line.size() - cut.tailBytes)),
                         true);
    }
  }
  return lines;
}
