#pragma once
// Lines of a master (or header) file of any length, with as much of each kept as the split can
// use, so that memory does not grow with the longest line. A line that lies whole in the input's
// buffer, or is no longer than `keptBytes`, comes whole, in place where it can. A longer one
// comes cut: its first keptBytes characters followed by its last three, which gives the same
// kind, split record and category code as the whole line (a record uses columns 1-79 and the
// last three characters; every line this long is an entry or attached line). A chain name that
// does not end within the first keptBytes characters names nothing: longer than any host path,
// it could name no file.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace kv {

struct MasterLine {
  std::string_view text;  // the line, or for a cut line its kept part and its last three
  bool cut = false;
};

class MasterLines {
 public:
  static constexpr std::size_t keptBytes = 8192;
  // The same cut for a reader from the end (pc::ReverseTextInput).
  static constexpr pc::LineCut cut{keptBytes, 3};

  explicit MasterLines(pc::TextInput& input) : input_(input) {}
  // The next line, valid until the next call; false at the end.
  bool next(MasterLine& line);

 private:
  pc::TextInput& input_;
  std::string kept_;
  std::string tail_;  // the last three characters seen of the current line
};

// The next master a line names, as chainName gives it, with the rule above for long lines.
std::optional<std::string> chainNameOf(const MasterLine& line);

// The name each chain line of the master file `master` gives, in file order. Only the chain
// lines are looked at, so this costs about one reading of the file.
void forEachChainName(std::string_view master, const std::function<void(std::string&&)>& take);

}  // namespace kv
