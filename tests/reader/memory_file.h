#pragma once
// A file for byte-addressed reading held in memory, that counts its seeks and reads and can shrink
// while it is open.

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dos_files.h"

struct MemoryFile : pc::BinaryInput {
  explicit MemoryFile(std::string content) : bytes(std::move(content)) {}
  std::uint64_t length() override { return bytes.size(); }
  void seek(std::uint64_t offset) override {
    ++seeks;
    at = offset;
  }
  std::uint64_t position() override { return at; }
  std::size_t read(char* buffer, std::size_t count) override {
    ++reads;
    const std::size_t got = at >= bytes.size() ? 0 : std::min(count, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, got);
    at += got;
    bytesRead += got;
    return got;
  }
  void close() override {}

  std::string bytes;
  std::uint64_t at = 0;
  int seeks = 0;
  int reads = 0;
  std::uint64_t bytesRead = 0;
};

// Bytes 0-255 in a pattern that differs at every offset of a few megabytes.
inline std::string patternBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}
