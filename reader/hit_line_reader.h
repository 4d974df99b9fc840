#pragma once
// Reads the line of a stored hit back from its entry's directory file, as the catalog search saw
// it: from the line's first byte to its end (a CR, and in a file whose first line end is a lone LF
// an LF too), a lone LF inside a CR LF line left out. The last file read is kept open.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/dos_files.h"
#include "reader/catalog_hits.h"

namespace kv {

class HitLineReader {
 public:
  HitLineReader(const CatalogHeader& header, const CatalogGrid& grid);

  // The line's shown bytes, piece by piece, until its end or `limit` bytes of the file. Read
  // failures raise their run-time errors.
  void read(const StoredHit& hit, std::size_t limit,
            const std::function<void(std::string_view)>& piece);
  // The first shown bytes of the line, from at most `limit` bytes of the file.
  std::string start(const StoredHit& hit, std::size_t limit);

 private:
  void open(const CatalogCell& cell);
  bool endsLine(char c) const;

  const CatalogHeader& header_;
  const CatalogGrid& grid_;
  std::unique_ptr<pc::BinaryInput> file_;
  CatalogCell openCell_;
  bool lfEnds_ = false;
  std::string buffer_;
};

}  // namespace kv
