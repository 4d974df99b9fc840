#pragma once
// Turns the bytes a terminal sends into PC key strings and mouse reports. Pure: no I/O and no
// clock of its own; the caller passes the time with every call, so a lone Esc is told from the
// start of an escape sequence by the 50 ms that pass without a following byte.
//
// Keys: printable ASCII as itself; CR and LF as Enter (13); BS and DEL as Backspace (8); other
// control bytes (Tab, Ctrl-A ... Ctrl-Z) as their code; NUL dropped. Extended keys as character 0
// and the PC scan code: arrows, Home, End, PgUp, PgDn, Ins, Del, Shift-Tab and F1-F10 in the
// xterm (CSI ... ~, CSI A, SS3 P), rxvt and Linux console (CSI [ A) forms; modifiers are ignored.
// The key strings of the terminal's terminfo entry (setKeySequences) come before these. Where
// the entry is silent, CSI P without parameters is Delete and CSI 4 h Insert (st outside
// keypad-transmit mode), while CSI 1;n P and SS3 P stay F1. The numeric keypad's application
// forms (SS3 p ... SS3 y, SS3 M and the operators) are the characters on its keys.
// Esc followed by a byte that starts no sequence is Esc, then that byte (Alt is not a PC key).
// Text above ASCII, in the terminal's character set (setCharset): UTF-8 characters that code
// page 437 has become their code (é is 130), others are dropped, and a byte that is not part of
// valid UTF-8 is read as Latin-1; a code page 437 terminal's bytes are the codes themselves; any
// other set is read as Latin-1, the 8-bit set of terminals under a POSIX locale.
// Mouse: SGR reports (CSI < b;x;y M/m) and the X10 form (CSI M b x y); wheel events are ignored.
// Bracketed paste (CSI 200~ ... CSI 201~) arrives as typed characters, escape sequences and
// control bytes other than Tab and line ends dropped; CR LF is one Enter.
// Cursor position reports (CSI row;column R), the answers to position requests, are dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminfo.h"

namespace pc {

struct InputEvent {
  enum Kind { key, mouse } kind;
  std::string keyString;  // key
  // mouse: 0-based cell, buttons bit 0 left, bit 1 right, bit 2 middle
  MouseReport report{};
};

class InputDecoder {
 public:
  static constexpr double escapeTimeout = 0.05;
  // A paste whose end marker never comes ends after this much silence.
  static constexpr double pasteTimeout = 0.5;

  // Key strings of the running terminal, matched before the built-in forms. Only strings that
  // start with Esc are used.
  void setKeySequences(std::vector<KeySequence> sequences);
  void setCharset(Charset charset) { charset_ = charset; }
  // Bytes that arrived at `now` (seconds on any steady clock).
  void feed(std::string_view bytes, double now);
  // Time has passed: a sequence left incomplete for `escapeTimeout` is taken as typed bytes.
  void advance(double now);
  // When advance() has something to do, or nullopt.
  std::optional<double> deadline() const;
  // The events decoded so far, oldest first; the decoder forgets them.
  std::vector<InputEvent> take();

 private:
  void decode(bool flush);
  std::size_t decodeOne(std::string_view bytes, bool flush);
  std::size_t decodePasted(std::string_view bytes, bool flush);
  std::size_t decodeEscape(std::string_view bytes, bool flush);
  std::optional<std::size_t> decodeListed(std::string_view bytes, bool flush);
  std::size_t decodeCsi(std::string_view bytes);
  std::size_t decodeCharacter(std::string_view bytes, bool flush);
  void csiKey(std::string_view parameters, char final);
  void mouseReport(int code, int x, int y, bool released);
  void key(std::string keyString);
  void extendedKey(int scanCode);

  std::string pending_;
  double pendingSince_ = 0;
  double lastInputAt_ = 0;
  bool pasting_ = false;
  bool pastedCr_ = false;
  int buttons_ = 0;
  std::vector<InputEvent> events_;
  std::vector<KeySequence> listed_;
  Charset charset_ = Charset::utf8;
};

}  // namespace pc
