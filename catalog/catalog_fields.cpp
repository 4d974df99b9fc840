/*
 * Splits the catalog's bytes into field values with one byte of lookahead: decisions are made on
 * peek, and bytes are consumed in skip alone. readField passes the blanks, hands over to
 * readQuoted or readPlain, and both leave the input where the next field begins, so calls simply
 * follow one another.
 */
#include "catalog/catalog_fields.h"

#include <cctype>

#include "platform/run_time_error.h"

namespace kv {

namespace {
constexpr int endOfFileMark = 26;
}

// Byte 26 is reported as the end without being consumed, so every later peek meets it again and
// the end is final.
int CatalogFieldReader::peek() {
  const int c = input_.peekByte();
  return c == endOfFileMark ? -1 : c;
}

// The first carriage return or line feed consumed settles the style for the whole file, even one
// inside quotes.
void CatalogFieldReader::skip() {
  const int c = input_.readByte();
  if (lineEnds_ == LineEnds::undecided && (c == '\r' || c == '\n')) {
    lineEnds_ = c == '\n' ? LineEnds::lf : LineEnds::crLf;
  }
}

bool CatalogFieldReader::endsField(int c) const {
  if (c == ',' || c == '\r') return true;
  // A line feed met before any other line end is the file's first: it ends lines.
  return c == '\n' && lineEnds_ != LineEnds::crLf;
}

bool CatalogFieldReader::atEndAfterBlanks() {
  while (peek() == ' ') skip();
  return atEnd();
}

std::string CatalogFieldReader::readField() {
  if (atEndAfterBlanks()) pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  const int first = peek();
  // A quoted field stays false here even when its value is empty: "" counts as written, a blank
  // line does not.
  lastBlank_ = false;
  if (first == '"') return readQuoted();
  std::string value = readPlain();
  lastBlank_ = value.empty();
  return value;
}

void CatalogFieldReader::keep(std::string& value, int c) const {
  if (value.size() < fieldBytes) value += static_cast<char>(c);
}

std::string CatalogFieldReader::readQuoted() {
  skip();  // the opening quote
  std::string value;
  for (int c = peek(); c >= 0 && c != '"'; c = peek()) {
    keep(value, c);
    skip();
  }
  if (peek() == '"') skip();
  // In a file with lone line feeds, this loop is what passes the line end after a quoted field.
  for (int c = peek(); c == ' ' || c == '\t' || c == '\n'; c = peek()) skip();
  // A comma or a carriage return ends the field; anything else already begins the next one.
  if (peek() == ',' || peek() == '\r') skipTerminator();
  return value;
}

std::string CatalogFieldReader::readPlain() {
  std::string value;
  for (int c = peek(); c >= 0; c = peek()) {
    if (endsField(c)) {
      skipTerminator();
      break;
    }
    skip();
    if (c != '\n' && c != '\t') keep(value, c);
  }
  // For a value of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so everything is
  // erased.
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

void CatalogFieldReader::skipTerminator() {
  const int c = peek();
  skip();
  if (c == '\r' && peek() == '\n') skip();
}

// Text after the number is ignored: "-3.5x" gives 3, then 3 + 5 * 0.1, negated to -3.5. Summing in
// a double keeps a long run of digits from overflowing an integer.
double entryNumber(const std::string& field) {
  const auto isDigit = [&](std::size_t at) {
    return at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])) != 0;
  };
  std::size_t at = field.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  const bool negative = field[at] == '-';
  if (negative || field[at] == '+') ++at;
  double value = 0;
  for (; isDigit(at); ++at) value = value * 10 + (field[at] - '0');
  if (at < field.size() && field[at] == '.') {
    double scale = 0.1;
    for (++at; isDigit(at); ++at, scale /= 10) value += (field[at] - '0') * scale;
  }
  return negative ? -value : value;
}

}  // namespace kv
