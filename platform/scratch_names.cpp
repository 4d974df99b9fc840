/*
 * Builds the prefixes of hidden names; the closing "-" keeps process 12's prefix from matching
 * names of process 123.
 */
#include "platform/scratch_names.h"

#include <unistd.h>

#include "platform/dos_path.h"
#include "platform/scratch_owners.h"

namespace pc {

std::string partNamePrefix() {
  return std::string(partPrefix) + machineTag() + "-";
}

std::string ownPartNamePrefix() {
  return partNamePrefix() + std::to_string(::getpid()) + "-";
}

std::string swapRecordPrefix() {
  return std::string(swapPrefix) + machineTag() + "-";
}

}  // namespace pc
