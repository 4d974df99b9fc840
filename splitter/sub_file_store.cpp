#include "splitter/sub_file_store.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/machine.h"
#include "splitter/fms_directory.h"

namespace vindar {

namespace {

std::uint32_t foldedCode(std::string_view code) {
  std::uint32_t key = static_cast<std::uint32_t>(code.size());
  for (const char c : code) {
    const auto byte = static_cast<unsigned char>(c);
    key = key << 8 | (byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
  }
  return key;
}

}  // namespace

SubFileStore::SubFileStore(std::string prefix, std::string extension,
                           std::vector<std::string> headerLines, std::size_t budget)
    : prefix_(std::move(prefix)),
      extension_(std::move(extension)),
      headerLines_(std::move(headerLines)),
      pool_(std::max<std::size_t>(budget / chunkBytes, 1) * chunkBytes) {
  for (std::size_t n = pool_.size() / chunkBytes; n > 0; --n)
    freeChunks_.push_back(static_cast<std::uint32_t>(n - 1));
}

int SubFileStore::open(std::string_view code) {
  const std::uint32_t key = foldedCode(code);
  if (const std::uint64_t slot = slotFor(key)) return static_cast<int>(slot & 0xFFFFFFFFu);
  std::string name = kv::subFileName(prefix_, code, extension_);
  if (!pc::machine().files.exists(name)) create(name);
  const auto file = static_cast<std::uint32_t>(files_.size());
  files_.push_back({std::move(name), {}, 0});
  slotFor(key) = (static_cast<std::uint64_t>(key) + 1) << 32 | file;
  if (files_.size() * 2 > slots_.size()) growSlots();
  return static_cast<int>(file);
}

std::uint64_t& SubFileStore::slotFor(std::uint32_t key) {
  const std::uint64_t tag = static_cast<std::uint64_t>(key) + 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = (key * 2654435761u) & mask;; i = (i + 1) & mask)
    if (slots_[i] == 0 || slots_[i] >> 32 == tag) return slots_[i];
}

void SubFileStore::growSlots() {
  std::vector<std::uint64_t> old(slots_.size() * 2);
  old.swap(slots_);
  for (const std::uint64_t slot : old)
    if (slot != 0) slotFor(static_cast<std::uint32_t>((slot >> 32) - 1)) = slot;
}

void SubFileStore::create(const std::string& name) {
  auto output = pc::machine().files.createOutput(name);
  for (const std::string& line : headerLines_) output->writeLine(line);
  output->close();
}

void SubFileStore::appendLine(int file, std::string_view text) {
  SubFile& subFile = files_[static_cast<std::size_t>(file)];
  keep(subFile, text);
  keep(subFile, "\r\n");
}

void SubFileStore::keep(SubFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    if (file.chunks.empty() || file.lastFill == chunkBytes) {
      if (freeChunks_.empty()) flush();
      file.chunks.push_back(freeChunks_.back());
      freeChunks_.pop_back();
      file.lastFill = 0;
    }
    const std::size_t n = std::min(bytes.size(), chunkBytes - file.lastFill);
    std::memcpy(chunk(file.chunks.back()) + file.lastFill, bytes.data(), n);
    file.lastFill += n;
    bytes.remove_prefix(n);
  }
}

void SubFileStore::flush() {
  std::exception_ptr firstFailure;
  for (SubFile& file : files_) {
    if (file.chunks.empty()) continue;
    try {
      writeOut(file);
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
    freeChunks_.insert(freeChunks_.end(), file.chunks.begin(), file.chunks.end());
    file.chunks.clear();
    file.lastFill = 0;
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void SubFileStore::writeOut(SubFile& file) {
  auto output = pc::machine().files.appendOutput(file.name);
  for (std::size_t i = 0; i < file.chunks.size(); ++i) {
    const bool last = i + 1 == file.chunks.size();
    output->write({chunk(file.chunks[i]), last ? file.lastFill : chunkBytes});
  }
  output->close();
}

}  // namespace vindar
