#pragma once
// Whose a hidden file is. The hidden new versions of files carry their owner in their names,
// "<prefix><pid>-<n>", where the prefix names this machine (a hash of its host name), so that a
// later process can remove what an ended process of this machine left, and never a file of a
// live process or of another machine sharing the folder.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

std::uint64_t fnv1a(std::string_view text);
// The low `digits` hex digits of `value`.
std::string hexDigits(std::uint64_t value, int digits);
// Eight hex digits naming this machine.
const std::string& machineTag();

std::string inFolder(const std::string& folder, std::string_view name);

// Whether `rest`, the part of a hidden name after its prefix, is "<pid>-<n>" of a process that
// has ended (not this one, not one still running or not ours to signal).
bool ownerHasEnded(std::string_view rest);

// Removes the files of the host folder whose names are `prefix` + "<pid>-<n>" of a process that
// has ended. This process's own and those of processes still running (or not ours to signal)
// stay. Housekeeping only: a folder that cannot be listed or a file that cannot be removed
// stops nothing.
void removeEndedOwners(const std::string& folder, std::string_view prefix);

}  // namespace pc
