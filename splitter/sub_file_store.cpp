#include "splitter/sub_file_store.h"

#include <cctype>
#include <exception>

#include "platform/machine.h"
#include "splitter/fms_directory.h"

namespace vindar {

namespace {

std::string foldedCode(std::string_view code) {
  std::string folded(code);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

SubFileStore::SubFileStore(std::string prefix, std::string extension,
                           std::vector<std::string> headerLines, std::size_t budget)
    : prefix_(std::move(prefix)),
      extension_(std::move(extension)),
      headerLines_(std::move(headerLines)),
      budget_(budget) {}

int SubFileStore::open(std::string_view code) {
  const auto [it, added] =
      byFoldedCode_.try_emplace(foldedCode(code), static_cast<int>(files_.size()));
  if (!added) return it->second;
  std::string name = kv::subFileName(prefix_, code, extension_);
  try {
    if (!pc::machine().files.exists(name)) create(name);
  } catch (...) {
    byFoldedCode_.erase(it);
    throw;
  }
  files_.push_back({std::move(name), {}});
  return it->second;
}

void SubFileStore::create(const std::string& name) {
  auto output = pc::machine().files.createOutput(name);
  for (const std::string& line : headerLines_) output->writeLine(line);
  output->close();
}

void SubFileStore::appendLine(int file, std::string_view text) {
  std::string& pending = files_[static_cast<std::size_t>(file)].pending;
  pending.append(text).append("\r\n");
  kept_ += text.size() + 2;
  if (kept_ > budget_) flush();
}

void SubFileStore::flush() {
  std::exception_ptr firstFailure;
  for (SubFile& file : files_) {
    if (file.pending.empty()) continue;
    std::string bytes;
    bytes.swap(file.pending);  // dropped once tried; the memory goes back as well
    try {
      auto output = pc::machine().files.appendOutput(file.name);
      output->write(bytes);
      output->close();
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  kept_ = 0;
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace vindar
