#include "platform/keyboard.h"

#include "platform/machine.h"

namespace pc {

std::string Keyboard::read() {
  if (buffer_.empty()) machine_.waitForInput(idleRestSeconds);
  if (buffer_.empty()) return {};
  std::string key = std::move(buffer_.front());
  buffer_.pop_front();
  return key;
}

std::string Keyboard::waitKey() {
  for (;;) {
    std::string key = read();
    if (!key.empty()) return key;
  }
}

void Keyboard::push(std::string keyString) {
  if (keyString.empty() || buffer_.size() >= capacity) return;
  buffer_.push_back(std::move(keyString));
}

}  // namespace pc
