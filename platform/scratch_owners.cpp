/*
 * Removes hidden files whose owning process has ended, judging by the name alone: the part after
 * the prefix gives a process id, which is then probed. Whatever is in doubt stays, be it a name of
 * another form or a process that may not be signalled.
 */
#include "platform/scratch_owners.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/host_calls.h"

namespace pc {

namespace {

// The process id of the rest of a hidden name, "<pid>-<number>"; 0 for any other form.
pid_t ownerPid(std::string_view rest) {
  const auto dash = rest.find('-');
  const std::string_view pid = rest.substr(0, dash);
  // At most ten digits cannot overflow the long long below; the last check then refuses ids beyond
  // INT_MAX. Zero must not get through, since kill() takes it as the caller's process group.
  if (dash == std::string_view::npos || pid.empty() || pid.size() > 10 || pid[0] == '0') return 0;
  const std::string_view number = rest.substr(dash + 1);
  if (number.empty()) return 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return 0;
  }
  long long value = 0;
  for (const char c : pid) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= INT_MAX ? static_cast<pid_t>(value) : 0;
}

// Signal 0 only probes. EPERM means the process exists, so ESRCH alone counts as ended.
bool hasEnded(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool ownerHasEnded(std::string_view rest) {
  const pid_t pid = ownerPid(rest);
  return pid > 0 && pid != ::getpid() && hasEnded(pid);
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Without the cast, bytes above 0x7F would be sign-extended where char is signed and change
    // the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string hexDigits(std::uint64_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right, four bits a step: 0x1234 with two digits gives "34".
  for (auto at = text.rbegin(); at != text.rend(); ++at, value >>= 4) {
    *at = "0123456789abcdef"[value & 0xF];
  }
  return text;
}

const std::string& machineTag() {
  static const std::string tag = [] {
    char buffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) buffer[0] = '\0';
    return hexDigits(fnv1a(buffer), 8);
  }();
  return tag;
}

std::string inFolder(const std::string& folder, std::string_view name) {
  return (folder == "/" ? "/" : folder + "/") + std::string(name);
}

void removeEndedOwners(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  if (hostListFolder(folder, names) != 0) return;
  for (const auto& name : names) {
    if (!name.starts_with(prefix)) continue;
    if (ownerHasEnded(std::string_view(name).substr(prefix.size())))
      hostUnlink(inFolder(folder, name));
  }
}

}  // namespace pc
