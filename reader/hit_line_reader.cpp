/*
 * Brings a hit's line back in pieces of at most one buffer: read makes sure the hit's file is
 * open, seeks to the line and filters its bytes, and start joins the pieces into one string.
 */
#include "reader/hit_line_reader.h"

#include <algorithm>

#include "platform/machine.h"
#include "reader/line_ends.h"

namespace kv {

namespace {

constexpr std::size_t readBytes = 64 << 10;

}  // namespace

HitLineReader::HitLineReader(const CatalogHeader& header, const CatalogGrid& grid)
    : header_(header), grid_(grid), buffer_(readBytes, '\0') {}

bool HitLineReader::endsLine(char c) const {
  return c == carriageReturn || (lfEnds_ && c == lineFeed);
}

void HitLineReader::open(const CatalogCell& cell) {
  if (file_ && cell == openCell_) return;
  // Emptied first, so that an open that throws leaves no file behind and the next call opens
  // afresh.
  file_.reset();
  file_ = pc::machine().files.openBinary(directoryFileName(header_, grid_, cell));
  openCell_ = cell;
  // The file's first line end decides, as in the search.
  lfEnds_ = false;
  for (std::size_t got; (got = file_->read(buffer_.data(), buffer_.size())) > 0;) {
    const std::string_view bytes(buffer_.data(), got);
    const auto end = bytes.find_first_of("\r\n");
    if (end != std::string_view::npos) {
      lfEnds_ = bytes[end] == lineFeed;
      break;
    }
  }
}

void HitLineReader::read(const StoredHit& hit, std::size_t limit,
                         const std::function<void(std::string_view)>& piece) {
  open(hit.cell);
  // Needed on every call, as open and earlier reads leave the file at some other place.
  file_->seek(hit.offset);
  std::string shown;
  while (limit > 0) {
    const std::size_t got = file_->read(buffer_.data(), std::min(limit, buffer_.size()));
    if (got == 0) return;
    // The limit counts bytes of the file, left-out line feeds included, so fewer characters than
    // that may come out.
    limit -= got;
    shown.clear();
    for (std::size_t i = 0; i < got; ++i) {
      const char c = buffer_[i];
      if (endsLine(c)) {
        piece(shown);
        return;
      }
      if (lfEnds_ || c != lineFeed) shown.push_back(c);
    }
    piece(shown);
  }
}

std::string HitLineReader::start(const StoredHit& hit, std::size_t limit) {
  std::string line;
  read(hit, limit, [&](std::string_view piece) { line.append(piece); });
  return line;
}

}  // namespace kv
