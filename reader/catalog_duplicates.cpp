#include "reader/catalog_duplicates.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string>
#include <vector>

#include "reader/entry_line_fields.h"
#include "reader/matching_lines.h"
#include "reader/name_counts.h"

namespace kv {

namespace {

// How a gathered place is kept: this head, then its line.
struct PlaceHead {
  std::uint64_t lineNumber;
  std::uint32_t length;
  std::uint8_t entry;
};
constexpr std::size_t placeCost = sizeof(PlaceHead);

struct EntryNames {
  std::string description, fileName;
};

struct EntryRange {
  std::uint8_t first = 0, last = 255;  // the files looked at, by their order
};

using EntryLine = std::function<void(std::uint8_t, const CatalogHit&)>;

// Every line of the directory files in `range`, with the order of its file.
CatalogSearchResult visitLines(EntryRange range, const EntryLine& line,
                               std::vector<EntryNames>& entries, const ProblemSink& problem) {
  entries.clear();
  return visitEntryFiles(
      [&](const EntryFile& file) {
        entries.push_back({std::string(file.description), std::string(file.fileName)});
        const auto order = static_cast<std::uint8_t>(entries.size() - 1);
        if (order < range.first || order > range.last) return;
        MatchingLines(file.file, "").scan([&](std::uint64_t number, std::string_view text) {
          line(order, {file.description, file.fileName, number, text});
        });
      },
      problem);
}

// Which names belong to a group, by bits of their hashes: a filter small enough to stay in the
// processor's first cache, so that most lines are passed over without a look into the table.
class GroupFilter {
 public:
  bool mayHold(std::uint64_t hash) const { return bits_[hash & mask]; }
  void add(std::uint64_t hash) { bits_[hash & mask] = true; }

 private:
  static constexpr std::size_t size = 1 << 15;
  static constexpr std::uint64_t mask = size - 1;
  std::bitset<size> bits_;
};

// The repeated names from `first` on whose places fit in groupBytes together (at least one).
std::size_t groupEnd(const std::vector<const NameCount*>& names, std::size_t first,
                     std::size_t groupBytes) {
  std::size_t end = first + 1;
  std::uint64_t bytes = names[first]->bytes;
  while (end < names.size() && bytes + names[end]->bytes <= groupBytes)
    bytes += names[end++]->bytes;
  return end;
}

void keepPlace(std::string& places, std::uint8_t entry, const CatalogHit& hit) {
  const PlaceHead head{hit.lineNumber, static_cast<std::uint32_t>(hit.line.size()), entry};
  places.append(reinterpret_cast<const char*>(&head), sizeof head);
  places.append(hit.line);
}

void writeKept(HitWriter& writer, std::string_view name, std::string_view places,
               const std::vector<EntryNames>& entries) {
  writer.beginGroup(name);
  while (!places.empty()) {
    PlaceHead head;
    std::memcpy(&head, places.data(), sizeof head);
    const EntryNames& entry = entries[head.entry];
    writer.groupHit({entry.description, entry.fileName, head.lineNumber,
                     places.substr(sizeof head, head.length)});
    places.remove_prefix(sizeof head + head.length);
  }
  writer.endGroup();
}

}  // namespace

CatalogSearchResult findDuplicateNames(HitWriter& writer, const ProblemSink& problem,
                                       std::size_t groupBytes) {
  NameCounts counts;
  std::vector<EntryNames> entries;
  CatalogSearchResult result = visitLines(
      {},
      [&](std::uint8_t entry, const CatalogHit& hit) {
        const std::string_view name = entryLineName(hit.line);
        if (name.empty()) return;
        NameCount& count = counts.at(name);
        if (count.places++ == 0) count.firstEntry = entry;
        count.lastEntry = entry;
        count.bytes += placeCost + hit.line.size();
      },
      entries, problem);
  const std::vector<const NameCount*> names = counts.repeated();
  result.matched = !names.empty();
  const ProblemSink quiet = [](const std::string&) {};  // each was told in the first walk
  for (std::size_t first = 0; first < names.size();) {
    const std::size_t end = groupEnd(names, first, groupBytes);
    EntryRange range{names[first]->firstEntry, names[first]->lastEntry};
    GroupFilter filter;
    for (std::size_t i = first; i < end; ++i) {
      range.last = std::max(range.last, names[i]->lastEntry);
      filter.add(NameCounts::hashOf(names[i]->name()));
    }
    // A name alone in its group is written as its places are met; the others are kept.
    const bool streamed = end == first + 1;
    std::vector<std::string> kept(streamed ? 0 : end - first);
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i].reserve(names[first + i]->bytes);
    if (streamed) writer.beginGroup(names[first]->name());
    const CatalogSearchResult walk = visitLines(
        range,
        [&](std::uint8_t entry, const CatalogHit& hit) {
          const std::string_view name = nameColumns(hit.line);
          if (name.empty() || !filter.mayHold(NameCounts::hashOf(name))) return;
          const NameCount* count = counts.find(name);
          if (count == nullptr || count->places < 2 || count->rank < first || count->rank >= end ||
              entryLineName(hit.line).empty())
            return;
          if (streamed) {
            writer.groupHit(hit);
          } else {
            keepPlace(kept[count->rank - first], entry, hit);
          }
        },
        entries, quiet);
    if (streamed) writer.endGroup();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      writeKept(writer, names[first + i]->name(), kept[i], entries);
    }
    result.failed = result.failed || walk.failed;
    first = end;
  }
  return result;
}

}  // namespace kv
