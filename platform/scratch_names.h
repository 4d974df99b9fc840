#pragma once
// The names of the split's hidden files. A new sub-file is written as
// ".kv-part-<machine>-<pid>-<random digits>" beside its target, and the record of a swap is
// ".kv-swap-<machine>-<pid>-<random digits>" (the owner scheme of platform/scratch_owners.h).
// The random part is an unguessableNumber(): another process cannot tell the next name from the
// names it sees.

#include <string>

namespace pc {

std::string partNamePrefix();     // ".kv-part-<machine>-": any process of this machine
std::string ownPartNamePrefix();  // ... followed by this process's id and "-"
std::string swapRecordPrefix();   // ".kv-swap-<machine>-"

}  // namespace pc
