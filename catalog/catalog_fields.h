#pragma once
// Reads DIR.CAT field by field. A field may be quoted (commas, blanks and line ends inside belong
// to it) or plain (it runs to the next comma or carriage return; line feeds and tabs inside are
// dropped, trailing blanks too). Blanks in front of a field are skipped, a line feed after a
// carriage return goes with it, and byte 26 ends the input like the end of the file. As for every
// text file, the first line end decides: when it is a lone line feed, a line feed ends a plain
// field as a carriage return does. A field keeps its first fieldBytes bytes; the rest of it is
// read and dropped, so a field of any length costs no more memory than that.

#include <string>

#include "platform/dos_files.h"

namespace kv {

inline constexpr std::size_t fieldBytes = 4096;

class CatalogFieldReader {
 public:
  explicit CatalogFieldReader(pc::TextInput& input) : input_(input) {}

  // No byte left before the end of the file or byte 26.
  bool atEnd() { return peek() < 0; }
  // Passes the blanks in front of the next field (as readField would); true when the input ends
  // there.
  bool atEndAfterBlanks();
  // The next field's value; raises run-time error 62 when the input has ended.
  std::string readField();
  // The field read last was plain and empty: blanks, tabs or line feeds at most, as a blank line.
  bool lastFieldBlank() const { return lastBlank_; }

 private:
  int peek();
  void skip();
  bool endsField(int c) const;
  std::string readQuoted();
  std::string readPlain();
  void skipTerminator();
  void keep(std::string& value, int c) const;
  pc::TextInput& input_;
  bool lastBlank_ = false;
  enum class LineEnds { undecided, crLf, lf } lineEnds_ = LineEnds::undecided;
};

// The value of an entry number field: its leading decimal number (after any blanks: a sign,
// digits, a point and more digits), 0 when there is none.
double entryNumber(const std::string& field);

}  // namespace kv
