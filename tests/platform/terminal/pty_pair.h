#pragma once
// A pseudo-terminal for tests: the back end runs on the slave side, the test reads what it wrote
// and types into it from the master side.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

class PtyPair {
 public:
  explicit PtyPair(int columns = 80, int rows = 25) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
      slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    resize(columns, rows);
  }
  ~PtyPair() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master >= 0 && slave >= 0; }

  void resize(int columns, int rows) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master, TIOCSWINSZ, &size);
  }

  void type(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t written = write(master, bytes.data(), bytes.size());
  }

  // Reads the program side's output until `marker` has appeared in what was read since the last
  // call (or `seconds` have passed); returns all of it.
  std::string readUntil(std::string_view marker, double seconds = 5) {
    return collect(marker, seconds);
  }
  // Reads until every slave descriptor is closed (the test's own closed with closeSlave()).
  std::string readToEnd(double seconds = 5) { return collect(std::nullopt, seconds); }
  void closeSlave() {
    close(slave);
    slave = -1;
  }

  int master = -1;
  int slave = -1;

 private:
  std::string collect(std::optional<std::string_view> marker, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string text;
    while (!marker || text.find(*marker) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd input{master, POLLIN, 0};
      if (poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
      char bytes[4096];
      const ssize_t count = read(master, bytes, sizeof bytes);
      if (count <= 0) break;
      text.append(bytes, static_cast<std::size_t>(count));
    }
    return text;
  }
};
