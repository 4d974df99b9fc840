#include "platform/unguessable_number.h"

#include <cstdint>
#include <random>

namespace pc {

std::string unguessableNumber() {
  // On Linux std::random_device reads the kernel's random source (getrandom).
  std::random_device source;
  const std::uint64_t high = source(), low = source();
  return std::to_string(high << 32 | low);
}

}  // namespace pc
