/*
 * Presents a host handle as a TextOutput by passing each call on to one HostWriter; only the line
 * end is added here.
 */
#include "platform/dos_streams.h"
#include "platform/host_writer.h"

namespace pc {

namespace {

class HostTextOutput : public TextOutput {
 public:
  explicit HostTextOutput(int fd) : writer_(fd) {}
  void write(std::string_view bytes) override { writer_.write(bytes); }
  void writeGathered(std::span<const std::string_view> pieces) override {
    writer_.writeGathered(pieces);
  }
  // A line ends in CR LF whatever the host's own convention, and `line` is passed on unexamined.
  void writeLine(std::string_view line) override {
    writer_.write(line);
    writer_.write("\r\n");
  }
  void sync() override { writer_.sync(); }
  void close() override { writer_.close(); }
  void push() override { writer_.push(); }
  void startWriteback() override { writer_.startWriteback(); }

 private:
  HostWriter writer_;
};

}  // namespace

std::unique_ptr<TextOutput> makeTextOutput(int fd) {
  return std::make_unique<HostTextOutput>(fd);
}

}  // namespace pc
