/*
 * Queues key strings in order of arrival; when the queue is empty, a read first lets the host
 * deliver input, then looks again.
 */
#include "platform/keyboard.h"

#include <utility>

namespace pc {

std::string Keyboard::takeKey() {
  if (buffer_.empty()) return {};
  std::string key = std::move(buffer_.front());
  buffer_.pop_front();
  return key;
}

std::string Keyboard::read() {
  if (buffer_.empty()) host_.restAfterEmptyRead();
  return takeKey();
}

std::string Keyboard::readNow() {
  if (buffer_.empty()) host_.pollInput();
  return takeKey();
}

std::string Keyboard::waitKey() {
  for (;;) {
    std::string key = read();
    if (!key.empty()) return key;
  }
}

// With 64 keys waiting a new one is dropped; an empty string is refused because readers take it to
// mean no key.
void Keyboard::push(std::string keyString) {
  if (keyString.empty() || buffer_.size() >= capacity) return;
  buffer_.push_back(std::move(keyString));
}

}  // namespace pc
