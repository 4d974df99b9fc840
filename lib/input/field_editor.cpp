/*
 * Edits one text field on the screen, working directly on the caller's string. editField polls for
 * keys, decides whether a key ends the edit, and hands each pass to a FieldEdit, which applies the
 * key and redraws. The cursor and scroll values are positions in the text, not screen columns;
 * display brings them together. The first accepted key is special: a typed character then replaces
 * the old text unless the options keep it.
 */
#include "lib/input/field_editor.h"

#include <algorithm>

#include "lib/input/keys.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace kv {

void editBeep() {
  pc::machine().speaker.tone(540, 0.5);
  pc::machine().speaker.continueTone(380, 0.5);
}

namespace {

constexpr int keepTextOption = 1;
constexpr int pastEndOption = 2;
constexpr int showOnceOption = -1;
constexpr int tabStep = 5;

// An extended key is sought as its KeyString, a plain key as a single character. A plain match
// right after a zero character is the second half of an extended key and does not count, so an
// exit list holding only zero and 'Q' is not ended by a typed Q.
bool endsEdit(int key, std::string_view exitKeys) {
  if (key > extendedBase) {
    return exitKeys.find(KeyString::extended(key - extendedBase)) != std::string_view::npos;
  }
  const auto at = exitKeys.find(static_cast<char>(key));
  return at != std::string_view::npos && (at == 0 || exitKeys[at - 1] != '\0');
}

int caseTwin(int key) {
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
  return key;
}

// One call of editField: its field and working state. Positions count from 1.
class FieldEdit {
 public:
  FieldEdit(const InputField& field, std::string& text)
      : maxLen_(std::max(field.maxLength, 0)),
        width_(std::max(field.width, 0)),
        allowed_(field.allowed),
        row_(field.row),
        column_(field.column),
        attr_(field.attr),
        options_(field.options),
        text_(text) {
    // The show-once value -1 has every bit set, so it must be ruled out before the past-end bit is
    // tested.
    maxPos_ =
        (options_ != showOnceOption && (options_ & pastEndOption) != 0) ? maxLen_ + 1 : maxLen_;
    if (text_.size() > static_cast<std::size_t>(maxLen_)) text_.resize(maxLen_);
    cursor_ = endPosition();
    // Puts the cursor in the last visible cell when the text is too long: width 10 and cursor 15
    // give 6, showing positions 6 to 15.
    scroll_ = width_ >= cursor_ ? 1 : cursor_ - width_ + 1;
    atEnd_ = cursor_ <= maxLen_;
  }

  // The rest of one pass of the main loop once its key is known: the key handled, then the
  // field redrawn when it has not been drawn yet or a key came.
  void pass(int key, bool exiting) {
    if (maxPos_ > cursor_) atEnd_ = false;
    if (key == noKey) {
      if (!displayed_) display();
      return;
    }
    // A key that ends the edit is not applied to the text; the field is only redrawn.
    if (exiting) {
      firstKey_ = false;
    } else {
      handleKey(key);
    }
    display();
  }

 private:
  // Scrolls just far enough to keep the cursor visible: at width 10 and scroll 1, cursor 11 moves
  // the scroll to 2. The cursor is set on each call, but the cells are written only when their
  // text has changed.
  void display() {
    while (cursor_ - scroll_ + 1 > width_) ++scroll_;
    while (cursor_ - scroll_ + 1 < 1) --scroll_;
    const int lastLine = getVideoMode() < 7 ? 7 : 13;
    const int firstLine = overwriteMode() ? 0 : lastLine - 1;
    setCursor(row_, column_ + cursor_ - scroll_, 1, firstLine, lastLine);
    std::string shown(width_, ' ');
    for (int i = 0; i < width_; ++i) {
      const int position = scroll_ + i;
      if (position >= 1 && position <= length()) shown[i] = text_[position - 1];
    }
    if (!displayed_ || shown != lastShown_) {
      writeCells(row_, column_, 1, width_, shown, std::string(width_, static_cast<char>(attr_)));
      lastShown_ = std::move(shown);
    }
    displayed_ = true;
  }

  int length() const { return static_cast<int>(text_.size()); }

  // The position after the last non-blank character, kept within maxPos.
  int endPosition() const {
    // With room left, "ab" followed by blanks gives 3 and an all-blank text gives 1.
    const auto last = text_.find_last_not_of(' ');
    const int p = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    return p < maxPos_ ? p + 1 : p;
  }

  void deleteAt(int position) {
    if (position >= 1 && position <= length()) text_.erase(position - 1, 1);
  }

  void handleKey(int key) {
    if (!applyKey(key)) {
      editBeep();
      return;
    }
    // Reached only for accepted keys: after a refused one, the next typed character can still
    // replace the whole text.
    firstKey_ = false;
  }

  // The key table, first matching rule wins. False when the key is refused (a beep).
  bool applyKey(int key) {
    if (key == codeIns) {
      overwriteMode() = !overwriteMode();
    } else if (key == codeLeft && cursor_ > 1) {
      --cursor_;
    } else if (key == codeShiftTab && cursor_ > 1) {
      cursor_ = std::max(cursor_ - tabStep, 1);
    } else if (key == codeRight && length() >= cursor_ && maxPos_ > cursor_) {
      ++cursor_;
    } else if (key == codeTab && length() >= cursor_ && maxPos_ > cursor_) {
      // Tab cannot pass the place just after the text: cursor 3 in a text of 5 stops at 6, not 8.
      cursor_ = std::min({cursor_ + tabStep, length() + 1, maxPos_});
    } else if (key == codeBackspace && cursor_ > 1) {
      --cursor_;
      deleteAt(cursor_);
      // Scrolling back along with the cursor keeps it in the same screen column and brings earlier
      // text into view.
      if (scroll_ > 1) --scroll_;
    } else if (key == codeDel) {
      deleteAt(cursor_);
      if (cursor_ == maxPos_) atEnd_ = false;
    } else if (key >= 32 && key <= 254 && mayType()) {
      return typeCharacter(key);
    } else if (key == codeCtrlY) {
      text_.clear();
      cursor_ = 1;
    } else if (key == codeHome) {
      cursor_ = 1;
    } else if (key == codeEnd) {
      cursor_ = endPosition();
    } else if (key != codeTab && key != codeShiftTab) {
      // A character without room is refused here, whereas Tab and Shift-Tab that cannot move are
      // accepted silently.
      return false;
    }
    return true;
  }

  // In insert mode a full text takes another character only if it ends in a blank, which
  // typeCharacter then pushes off the end.
  bool mayType() const {
    if (firstKey_) return true;
    return maxLen_ >= cursor_ &&
           (length() < maxLen_ || overwriteMode() || (!text_.empty() && text_.back() == ' '));
  }

  bool accepted(int key) const {
    if (allowed_.empty()) return true;
    // Case is ignored for the check only: with "YN" allowed, 'y' passes and is stored as typed.
    return allowed_.find(static_cast<char>(key)) != std::string_view::npos ||
           allowed_.find(static_cast<char>(caseTwin(key))) != std::string_view::npos;
  }

  bool typeCharacter(int key) {
    if (!accepted(key)) return false;
    if (firstKey_ && (options_ & keepTextOption) == 0) {
      text_.clear();
      cursor_ = 1;
      scroll_ = 1;
    }
    // With "abcd", cursor 2 and X typed, inserting gives "aXbcd" and overwriting "aXcd".
    const std::size_t before = std::min<std::size_t>(cursor_ - 1, text_.size());
    const std::size_t restFrom =
        std::min<std::size_t>(overwriteMode() ? cursor_ : cursor_ - 1, text_.size());
    std::string result = text_.substr(0, before);
    result += static_cast<char>(key);
    result += text_.substr(restFrom);
    if (result.size() > static_cast<std::size_t>(maxLen_)) result.resize(maxLen_);
    text_ = std::move(result);
    // At the last position the cursor stays put. The first character typed there sets atEnd_;
    // another one is still stored, but beeps.
    if (maxPos_ > cursor_) {
      ++cursor_;
    } else if (atEnd_) {
      editBeep();
    } else {
      atEnd_ = true;
    }
    return true;
  }

  const int maxLen_;
  const int width_;
  const std::string_view allowed_;
  const int row_, column_, attr_, options_;
  std::string& text_;
  int maxPos_ = 0;
  int cursor_ = 1;
  int scroll_ = 1;
  bool firstKey_ = true;
  bool atEnd_ = false;
  bool displayed_ = false;
  std::string lastShown_;
};

}  // namespace

FieldExit editField(const InputField& field, std::string& text) {
  // The constructor may shorten the text to the maximum length, so the copy for comparison is
  // taken afterwards and that cut does not count as a change.
  FieldEdit edit(field, text);
  const std::string startText = text;
  FieldExit result;
  while (result.key == 0) {
    int key = codeEnter;
    // Show-once acts as if Enter had been pressed: the field is drawn once and no key is read.
    if (field.options == showOnceOption) {
      result.key = codeEnter;
    } else {
      key = readKeyCode();
      if (key != noKey && endsEdit(key, field.exitKeys)) result.key = key;
    }
    edit.pass(key, result.key != 0);
  }
  result.changed = text != startText ? -1 : 0;
  setCursor(-1, -1, 0, -1, -1);
  return result;
}

}  // namespace kv
