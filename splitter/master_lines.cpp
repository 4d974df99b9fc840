/*
 * Reads lines of any length in bounded memory and draws chain names from them. A line that arrives
 * in one piece is handed out from the input's buffer; otherwise its pieces are gathered in two
 * buffers that successive calls reuse. forEachChainName takes lines cut to the same limits and
 * puts them through chainNameOf.
 */
#include "splitter/master_lines.h"

#include <algorithm>

#include "platform/machine.h"
#include "splitter/fms_directory.h"

namespace kv {

bool MasterLines::next(MasterLine& line) {
  std::string_view piece;
  bool last = false;
  if (!input_.nextPiece(piece, last)) return false;
  if (last) {
    line = {piece, false};  // the usual case: the whole line in the input's buffer, in place
    return true;
  }
  kept_.clear();
  tail_.clear();
  std::size_t length = 0;
  for (;;) {
    kept_.append(piece.substr(0, std::min(piece.size(), keptBytes - kept_.size())));
    // Gathered across pieces because the last piece may be shorter than three characters: "XYZ"
    // then "AB" leaves "ZAB".
    tail_.append(piece.substr(piece.size() - std::min<std::size_t>(piece.size(), 3)));
    if (tail_.size() > 3) tail_.erase(0, tail_.size() - 3);
    length += piece.size();
    if (last) break;
    input_.nextPiece(piece, last);
  }
  if (length > keptBytes) {
    kept_ += tail_;
    line = {kept_, true};
  } else {
    line = {kept_, false};
  }
  return true;
}

std::optional<std::string> chainNameOf(const MasterLine& line) {
  if (line.text.size() <= MasterLines::keptBytes) return chainName(line.text);
  const std::string_view head = line.text.substr(0, MasterLines::keptBytes);
  const std::size_t stop = head.find('.');
  // The full stop and three more characters must fit in the head: a stop at index 8188 passes, one
  // at 8189 gives none.
  if (stop == std::string_view::npos || stop + 4 > head.size()) return std::nullopt;
  return chainName(head);
}

void forEachChainName(std::string_view master, const std::function<void(std::string&&)>& take) {
  pc::machine().files.forEachLineBeginningWith(
      master, chainMark, MasterLines::cut, [&take](const pc::CutLine& line) {
        if (std::optional<std::string> name = chainNameOf({line.text, line.cut}))
          take(std::move(*name));
      });
}

}  // namespace kv
