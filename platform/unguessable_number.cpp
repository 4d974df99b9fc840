/*
 * Draws 64 random bits, falling back to random_device, and spells them in decimal.
 */
#include "platform/unguessable_number.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdint>
#include <random>

namespace pc {

std::string unguessableNumber() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value))
    value = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  std::string digits(20, '0');
  // Fills from the last digit back; 2^64 - 1 has 20 digits, so none is lost.
  for (auto at = digits.rbegin(); at != digits.rend(); ++at, value /= 10)
    *at = static_cast<char>('0' + value % 10);
  return digits;
}

}  // namespace pc
