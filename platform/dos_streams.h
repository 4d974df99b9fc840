#pragma once
// The open-file objects of the DOS file services, each made from a host handle it then owns.

#include <memory>
#include <string>

#include "platform/dos_files.h"

namespace pc {

std::unique_ptr<TextInput> makeTextInput(int fd, bool stopAtByte26);
std::unique_ptr<TextOutput> makeTextOutput(int fd);
std::unique_ptr<RandomFile> makeRandomFile(int fd, int recordLength);
std::unique_ptr<BinaryInput> makeBinaryInput(int fd);
// Creates the hidden file beside `target` (a host path in `folder`) that its new version is
// written to, after removing those that ended processes left for the same target; returns its
// handle and sets `temporary` to its path.
int createReplacementFile(const std::string& target, const std::string& folder,
                          std::string& temporary);
// `temporary` is the open new version in `folder`, to be renamed over `target` on commit().
std::unique_ptr<Replacement> makeReplacement(int fd, std::string temporary, std::string target,
                                             std::string folder);

}  // namespace pc
