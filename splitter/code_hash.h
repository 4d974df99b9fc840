#pragma once
// Where a packed category code starts its search in an open-addressing table of a power-of-two
// size (at least 2): the top bits of a multiplicative hash, which every byte of the code
// reaches, so that codes differing anywhere spread over the table.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kv {

inline std::size_t homeSlot(std::uint32_t key, std::size_t slots) {
  const int bits = std::countr_zero(slots);
  return static_cast<std::uint32_t>(key * 2654435761u) >> (32 - bits);
}

}  // namespace kv
