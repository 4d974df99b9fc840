// Terminal input decoding does not depend on how the bytes are cut into reads: the bytes fed in
// one read give the same keys and mouse reports as the same bytes fed in pieces at the same
// moment, once every timeout has passed. Every key has a key string; every button state holds
// only the three buttons.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/terminal/input_decoder.h"

namespace {

bool same(const pc::InputEvent& a, const pc::InputEvent& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == pc::InputEvent::key) return a.keyString == b.keyString;
  return a.report.column0 == b.report.column0 && a.report.row0 == b.report.row0 &&
         a.report.buttons == b.report.buttons;
}

// Lets every timeout of the decoder run out, from `now` on.
std::vector<pc::InputEvent> drained(pc::InputDecoder& decoder, double now) {
  for (int round = 0; round < 8; ++round) {
    const auto deadline = decoder.deadline();
    if (!deadline) break;
    now = std::max(now, *deadline) + 1;
    decoder.advance(now);
  }
  fuzz::check(!decoder.deadline(), "the decoder keeps a deadline after its timeouts");
  return decoder.take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned cuts = data[0];  // eight 3-bit piece lengths, reused in turn
  const std::string_view bytes = fuzz::asText(data + 1, size - 1);
  constexpr double now = 1.0;

  pc::InputDecoder whole;
  whole.feed(bytes, now);
  const auto expected = drained(whole, now);

  pc::InputDecoder pieces;
  std::size_t at = 0;
  for (int piece = 0; at < bytes.size(); ++piece) {
    const std::size_t length = 1 + ((cuts >> (piece % 6)) & 7);
    pieces.feed(bytes.substr(at, length), now);
    at += std::min(length, bytes.size() - at);
  }
  const auto seen = drained(pieces, now);

  fuzz::check(seen.size() == expected.size(), "a cut into reads changed the number of events");
  for (std::size_t i = 0; i < seen.size(); ++i) {
    fuzz::check(same(seen[i], expected[i]), "a cut into reads changed an event");
    if (seen[i].kind == pc::InputEvent::key)
      fuzz::check(!seen[i].keyString.empty(), "a key without a key string");
    else
      fuzz::check((seen[i].report.buttons & ~7) == 0, "a button state beyond three buttons");
  }
  return 0;
}
