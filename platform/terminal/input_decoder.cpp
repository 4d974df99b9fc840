#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8.h"

namespace pc {

namespace {

constexpr char esc = '\x1b';
constexpr std::string_view pasteEnd = "\x1b[201~";
constexpr std::size_t longestSequence = 64;  // longer CSI sequences are garbage and dropped

// The PC button bit of an xterm button number (0 left, 1 middle, 2 right).
int pcButton(int xtermButton) {
  static constexpr int bits[] = {1, 4, 2};
  return xtermButton >= 0 && xtermButton < 3 ? bits[xtermButton] : 0;
}

// The numbers of a parameter string "12;5"; missing ones are 0, huge ones saturate.
std::vector<int> numbersOf(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 1000000);
    }
  }
  return numbers;
}

int functionKeyScan(int tildeCode) {
  if (tildeCode >= 11 && tildeCode <= 15) return scan::functionKey(tildeCode - 10);  // F1-F5
  if (tildeCode >= 17 && tildeCode <= 21) return scan::functionKey(tildeCode - 11);  // F6-F10
  switch (tildeCode) {
    case 1:
    case 7:
      return scan::home;
    case 2:
      return scan::ins;
    case 3:
      return scan::del;
    case 4:
    case 8:
      return scan::end;
    case 5:
      return scan::pgUp;
    case 6:
      return scan::pgDn;
    default:
      return 0;
  }
}

// The character on a numeric keypad key in application mode (SS3 p is 0), or 0.
char keypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + final - 'p');
  switch (final) {
    case 'M':
      return '\r';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

int letterKeyScan(char final) {
  switch (final) {
    case 'A':
      return scan::up;
    case 'B':
      return scan::down;
    case 'C':
      return scan::right;
    case 'D':
      return scan::left;
    case 'H':
      return scan::home;
    case 'F':
      return scan::end;
    case 'P':
      return scan::functionKey(1);
    case 'Q':
      return scan::functionKey(2);
    case 'R':
      return scan::functionKey(3);
    case 'S':
      return scan::functionKey(4);
    default:
      return 0;
  }
}

}  // namespace

void InputDecoder::setKeySequences(std::vector<KeySequence> sequences) {
  std::erase_if(sequences,
                [](const KeySequence& s) { return s.bytes.size() < 2 || s.bytes[0] != esc; });
  listed_ = std::move(sequences);
}

void InputDecoder::feed(std::string_view bytes, double now) {
  if (bytes.empty()) return;
  if (pending_.empty()) pendingSince_ = now;
  lastInputAt_ = now;
  const std::size_t before = pending_.size() + bytes.size();
  pending_ += bytes;
  decode(false);
  if (!pending_.empty() && pending_.size() < before) pendingSince_ = now;
}

void InputDecoder::advance(double now) {
  if (!pending_.empty() && now >= pendingSince_ + escapeTimeout) decode(true);
  if (pasting_ && pending_.empty() && now >= lastInputAt_ + pasteTimeout) pasting_ = false;
}

std::optional<double> InputDecoder::deadline() const {
  if (!pending_.empty()) return pendingSince_ + escapeTimeout;
  if (pasting_) return lastInputAt_ + pasteTimeout;
  return std::nullopt;
}

std::vector<InputEvent> InputDecoder::take() {
  return std::exchange(events_, {});
}

void InputDecoder::decode(bool flush) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    const std::size_t used = decodeOne(std::string_view(pending_).substr(at), flush);
    if (used == 0) break;
    at += used;
  }
  pending_.erase(0, at);
}

void InputDecoder::key(std::string keyString) {
  events_.push_back({InputEvent::key, std::move(keyString), {}});
}

void InputDecoder::extendedKey(int scanCode) {
  key(KeyString::extended(scanCode));
}

std::size_t InputDecoder::decodeOne(std::string_view bytes, bool flush) {
  if (pasting_) return decodePasted(bytes, flush);
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == esc) return decodeEscape(bytes, flush);
  if (byte == '\r' || byte == '\n') {
    key("\r");
  } else if (byte == 0x08 || byte == 0x7F) {
    key("\x08");
  } else if (byte != 0 && byte < 0x20) {
    key(std::string(1, static_cast<char>(byte)));
  } else if (byte != 0) {
    return decodeCharacter(bytes, flush);
  }
  return 1;
}

std::size_t InputDecoder::decodePasted(std::string_view bytes, bool flush) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (bytes.substr(0, pasteEnd.size()) == pasteEnd) {
    pasting_ = false;
    return pasteEnd.size();
  }
  if (byte == esc && !flush && bytes.size() < pasteEnd.size() &&
      pasteEnd.substr(0, bytes.size()) == bytes) {
    return 0;  // perhaps the start of the end marker
  }
  const bool lineFeedAfterCr = byte == '\n' && pastedCr_;
  pastedCr_ = byte == '\r';
  if (byte == '\r' || (byte == '\n' && !lineFeedAfterCr)) {
    key("\r");
  } else if (byte == '\t') {
    key("\t");
  } else if (byte >= 0x20 && byte != 0x7F) {
    return decodeCharacter(bytes, flush);
  }
  return 1;
}

std::size_t InputDecoder::decodeCharacter(std::string_view bytes, bool flush) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 0x80 || charset_ == Charset::cp437) {
    key(std::string(1, static_cast<char>(byte)));
    return 1;
  }
  if (charset_ == Charset::ascii) {
    const int code = cp437UpperFromUnicode(char32_t{byte});
    if (code >= 0) key(std::string(1, static_cast<char>(code)));
    return 1;
  }
  const Utf8Read read = decodeUtf8(bytes);
  if (read.status == Utf8Read::incomplete && !flush) return 0;
  const bool utf8 = read.status == Utf8Read::character;
  const int code = cp437UpperFromUnicode(utf8 ? read.codePoint : char32_t{byte});
  if (code >= 0) key(std::string(1, static_cast<char>(code)));
  return utf8 ? read.length : 1;
}

// A key string of the terminfo entry at the start of `bytes`: its length; 0 when the bytes so far
// could still become one; nullopt when none fits.
std::optional<std::size_t> InputDecoder::decodeListed(std::string_view bytes, bool flush) {
  bool couldGrow = false;
  for (const KeySequence& sequence : listed_) {
    if (bytes.starts_with(sequence.bytes)) {
      key(sequence.keyString);
      return sequence.bytes.size();
    }
    couldGrow = couldGrow || std::string_view(sequence.bytes).starts_with(bytes);
  }
  if (couldGrow && !flush) return 0;
  return std::nullopt;
}

std::size_t InputDecoder::decodeEscape(std::string_view bytes, bool flush) {
  if (const auto listed = decodeListed(bytes, flush)) return *listed;
  std::size_t used = 0;
  if (bytes.size() >= 2 && bytes[1] == '[') {
    used = decodeCsi(bytes);
  } else if (bytes.size() >= 2 && bytes[1] == 'O') {
    if (bytes.size() >= 3) {
      const char final = bytes[2];
      if (final >= 0x40 && final <= 0x7E) {
        if (const char character = keypadCharacter(final)) {
          key(std::string(1, character));
        } else if (const int scanCode = letterKeyScan(final)) {
          extendedKey(scanCode);
        }
        return 3;
      }
      used = 1;  // not a sequence after all
    }
  } else if (bytes.size() >= 2) {
    used = 1;
  }
  if (used == 0 && flush) used = 1;  // timed out: a lone Esc
  if (used == 1) key("\x1b");
  return used;
}

std::size_t InputDecoder::decodeCsi(std::string_view bytes) {
  if (bytes.size() < 3) return 0;
  const char first = bytes[2];
  if (first == '[') {  // Linux console F1-F5: CSI [ A .. E
    if (bytes.size() < 4) return 0;
    if (bytes[3] >= 'A' && bytes[3] <= 'E') extendedKey(scan::functionKey(bytes[3] - 'A' + 1));
    return bytes[3] >= 0x40 && bytes[3] <= 0x7E ? 4 : 3;
  }
  if (first == 'M') {  // X10 mouse: three bytes of value + 32
    if (bytes.size() < 6) return 0;
    const auto value = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) - 32; };
    mouseReport(value(3), value(4), value(5), false);
    return 6;
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
    if (++i > longestSequence) return i;
  }
  if (i == bytes.size()) return 0;
  const char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return i;  // broken off: drop what came so far
  const std::string_view parameters = bytes.substr(2, i - 2);
  if (!parameters.empty() && parameters[0] == '<' && (final == 'M' || final == 'm')) {
    const std::vector<int> n = numbersOf(parameters.substr(1));
    if (n.size() == 3) mouseReport(n[0], n[1], n[2], final == 'm');
  } else {
    csiKey(parameters, final);
  }
  return i + 1;
}

void InputDecoder::csiKey(std::string_view parameters, char final) {
  const std::vector<int> n = numbersOf(parameters);
  if (final == 'R' && n.size() == 2) return;  // the answer to a position request, not F3
  if (final == 'Z') {
    extendedKey(scan::shiftTab);
  } else if (final == 'P' && parameters.empty()) {
    extendedKey(scan::del);  // st outside keypad-transmit mode; xterm's F1 has parameters
  } else if (final == 'h' && parameters == "4") {
    extendedKey(scan::ins);  // st outside keypad-transmit mode
  } else if (final == '~' && n[0] == 200) {
    pasting_ = true;
    pastedCr_ = false;
  } else if (final == '~') {
    if (const int scanCode = functionKeyScan(n[0])) extendedKey(scanCode);
  } else if (const int scanCode = letterKeyScan(final)) {
    extendedKey(scanCode);
  }
}

void InputDecoder::mouseReport(int code, int x, int y, bool released) {
  if (code & (64 | 128)) return;  // wheel and extra buttons
  // Only presses and releases change the buttons held. A motion report (bit 5) moves the pointer
  // only: its button bits are not to be trusted (urxvt reports motion after a release with the
  // released button's code).
  const bool motion = (code & 32) != 0;
  const int button = code & 3;
  if (motion) {
    // the pointer moves; the buttons stay as the last press or release left them
  } else if (button == 3) {
    buttons_ = 0;  // X10 release: it does not say which button
  } else if (released) {
    buttons_ &= ~pcButton(button);
  } else {
    buttons_ |= pcButton(button);
  }
  events_.push_back({InputEvent::mouse, {}, {std::max(x - 1, 0), std::max(y - 1, 0), buttons_}});
}

}  // namespace pc
