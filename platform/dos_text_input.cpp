// Text input: streamed through a buffer, so files of any size read in constant memory.
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_streams.h"
#include "platform/host_calls.h"
#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace pc {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;
constexpr unsigned char cr = 13, lf = 10, endOfFileMark = 26;

class HostTextInput : public TextInput {
 public:
  HostTextInput(int fd, bool stopAtByte26) : fd_(fd), stopAtByte26_(stopAtByte26) {
    buffer_.resize(bufferSize);
    updateStops();
  }
  ~HostTextInput() override { close(); }

  bool atEnd() override { return peek(addr::readLine) < 0; }

  std::string readLine() override {
    std::string_view line;
    if (!nextLine(line)) raiseError(err::inputPastEnd, addr::readLine);
    return std::string(line);
  }

  bool nextLine(std::string_view& line) override {
    bool ended = false;
    if (!nextPiece(line, ended)) return false;
    if (ended) return true;  // the whole line lay in the buffer: handed out in place
    spill_.assign(line);
    while (!ended) {
      std::string_view piece;
      nextPiece(piece, ended);
      spill_.append(piece);
    }
    line = spill_;
    return true;
  }

  bool nextPiece(std::string_view& piece, bool& lineEnded) override {
    if (!midLine_ && peek(addr::readLine) < 0) return false;
    if (midLine_ && next_ == filled_ && !refill(addr::readLine)) {
      // The file ends the line.
      piece = {};
      lineEnded = true;
      midLine_ = false;
      endedInCrLf_ = false;
      return true;
    }
    const std::size_t stop = lineStop();
    piece = {buffer_.data() + next_, stop - next_};
    next_ = stop;
    lineEnded = stop < filled_;
    midLine_ = !lineEnded;
    // The line end is taken without a refill (an LF after a CR is skipped later), so the piece
    // stays valid.
    if (lineEnded) takeLineEnd();
    return true;
  }

  bool skipUtf8Mark() override {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (peek(addr::readBytes) < 0 || filled_ - next_ < mark.size() ||
        std::string_view(buffer_.data() + next_, mark.size()) != mark)
      return false;
    next_ += mark.size();
    return true;
  }

  bool lastLineEndedInCrLf() override {
    peek(addr::readLine);  // takes an LF that belongs to the last line end
    return lineEnds_ == LineEnds::crLf && endedInCrLf_ && !stopAtByte26_;
  }

  UnreadRest takeRest() {
    check(addr::readBytes);
    peek(addr::readBytes);
    UnreadRest rest{{buffer_.data() + next_, filled_ - next_}, fd_, offset_};
    next_ = filled_;
    ended_ = true;
    midLine_ = false;
    return rest;
  }

  int readByte() override {
    const int byte = peek(addr::readBytes);
    if (byte >= 0) {
      ++next_;
      endedInCrLf_ = false;
      if (byte == cr || byte == lf) noteLineEnd(byte);
    }
    return byte;
  }

  int peekByte() override { return peek(addr::readBytes); }

  std::uint64_t length() override {
    check(addr::fileLength);
    struct stat info {};
    if (hostFstat(fd_, info) != 0) raiseHostError(errno, addr::fileLength);
    return static_cast<std::uint64_t>(info.st_size);
  }

  // Nothing can be lost by a failing close of an input, so it is not reported.
  void close() override {
    if (fd_ >= 0) hostClose(fd_);
    fd_ = -1;
  }

 private:
  enum class LineEnds { undecided, crLf, lfToo };

  void check(int address) const {
    if (fd_ < 0) raiseError(err::badFileNumber, address);
  }

  // Where the current line stops in the buffer: at its line end, or at the end of what is held.
  // Lines that only a CR can end are found with memchr, many times faster than byte by byte.
  std::size_t lineStop() const {
    if (!stops_[lf] && !stops_[endOfFileMark]) {
      const void* end = std::memchr(buffer_.data() + next_, cr, filled_ - next_);
      return end == nullptr
                 ? filled_
                 : static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.data());
    }
    std::size_t stop = next_;
    while (stop < filled_ && !stops_[static_cast<unsigned char>(buffer_[stop])]) ++stop;
    return stop;
  }

  // The next byte, or -1 at the end (the physical end, or byte 26 when asked). An LF waiting
  // to be skipped after a CR line end is skipped here.
  int peek(int address) {
    check(address);
    for (;;) {
      if (ended_) return -1;
      if (next_ == filled_ && !refill(address)) return -1;
      const int byte = static_cast<unsigned char>(buffer_[next_]);
      if (skipLf_) {
        skipLf_ = false;
        if (byte == lf) {
          ++next_;
          endedInCrLf_ = true;
          continue;
        }
      }
      if (byte == endOfFileMark && stopAtByte26_) {
        ended_ = true;
        return -1;
      }
      return byte;
    }
  }

  // Takes the line end at next_ (a CR, an LF or byte 26, all within the buffer).
  void takeLineEnd() {
    const int end = static_cast<unsigned char>(buffer_[next_]);
    if (end == endOfFileMark) {
      ended_ = true;
      return;
    }
    ++next_;
    noteLineEnd(end);
    skipLf_ = end == cr;
    endedInCrLf_ = false;
  }

  bool refill(int address) {
    if (ended_) return false;
    const ssize_t got = hostRead(fd_, buffer_.data(), buffer_.size());
    if (got < 0) raiseHostError(errno, address);
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    offset_ += got;
    if (got == 0) ended_ = true;
    return got > 0;
  }

  // The first line end of the file decides whether a lone LF ends lines too.
  void noteLineEnd(int byte) {
    if (lineEnds_ != LineEnds::undecided) return;
    lineEnds_ = byte == lf ? LineEnds::lfToo : LineEnds::crLf;
    updateStops();
  }

  void updateStops() {
    stops_.fill(false);
    stops_[cr] = true;
    stops_[lf] = lineEnds_ != LineEnds::crLf;
    stops_[endOfFileMark] = stopAtByte26_;
  }

  int fd_;
  bool stopAtByte26_;
  bool ended_ = false;
  bool midLine_ = false;      // a piece of the current line was handed out, its end not yet
  bool skipLf_ = false;       // the last line ended in CR: an LF right after it belongs to that end
  bool endedInCrLf_ = false;  // such an LF was taken with the last line end
  LineEnds lineEnds_ = LineEnds::undecided;
  std::array<bool, 256> stops_{};
  std::vector<char> buffer_;
  std::string spill_;  // a line that runs past the buffer's end, gathered
  std::size_t next_ = 0, filled_ = 0;
  off_t offset_ = 0;  // of the file, after the bytes in the buffer
};

}  // namespace

std::unique_ptr<TextInput> makeTextInput(int fd, bool stopAtByte26) {
  return std::make_unique<HostTextInput>(fd, stopAtByte26);
}

UnreadRest takeUnreadRest(TextInput& input) {
  auto* host = dynamic_cast<HostTextInput*>(&input);
  if (host == nullptr) raiseError(err::badFileNumber, addr::readBytes);
  return host->takeRest();
}

}  // namespace pc
