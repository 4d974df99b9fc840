#include "splitter/name_conflicts.h"

#include <algorithm>

#include "platform/dos_path.h"
#include "platform/machine.h"
#include "splitter/fms_directory.h"
#include "splitter/old_sub_files.h"

namespace kv {

namespace {

char folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return folded(x) == folded(y); });
}

bool hasSubFileForm(std::string_view name, const SplitterSettings& settings) {
  const pc::SplitName split = pc::splitLastComponent(name);
  const pc::SplitName prefix = pc::splitLastComponent(settings.prefix);
  const std::string_view last = split.lastComponent;
  const std::string_view extension = settings.extension;
  if (last.size() != prefix.lastComponent.size() + splitCodeWidth + extension.size()) return false;
  return sameIgnoringCase(last.substr(0, prefix.lastComponent.size()), prefix.lastComponent) &&
         sameIgnoringCase(last.substr(last.size() - extension.size()), extension) &&
         pc::machine().files.sameFolder(split.folderPart, prefix.folderPart);
}

// Both names find one file, or both are missing and would name one new file.
bool namesOneFile(std::string_view first, std::string_view second) {
  pc::DosFiles& files = pc::machine().files;
  if (files.sameFile(first, second)) return true;
  if (files.exists(first) || files.exists(second)) return false;
  const pc::SplitName a = pc::splitLastComponent(first);
  const pc::SplitName b = pc::splitLastComponent(second);
  return sameIgnoringCase(a.lastComponent, b.lastComponent) &&
         files.sameFolder(a.folderPart, b.folderPart);
}

}  // namespace

TemporaryConflict temporaryNameConflict(const SplitterSettings& settings) {
  const std::string& temporary = settings.temporaryName;
  if (isOneOf(temporary, mastersOfRun(settings))) return TemporaryConflict::master;
  if (settings.hasHeader() && namesOneFile(temporary, settings.headerName))
    return TemporaryConflict::header;
  if (namesOneFile(temporary, settingsFile)) return TemporaryConflict::settings;
  if (hasSubFileForm(temporary, settings)) return TemporaryConflict::subFileName;
  return TemporaryConflict::none;
}

std::string_view conflictReason(TemporaryConflict conflict) {
  switch (conflict) {
    case TemporaryConflict::none:
      break;
    case TemporaryConflict::master:
      return "is a master directory";
    case TemporaryConflict::header:
      return "is the header file";
    case TemporaryConflict::settings:
      return "holds the settings";
    case TemporaryConflict::subFileName:
      return "is a sub-file name";
  }
  return "";
}

}  // namespace kv
