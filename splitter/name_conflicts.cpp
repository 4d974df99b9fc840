/*
 * Decides whether the temporary file's name collides with a file the run needs, and puts the
 * collision into words. temporaryNameConflict tries one kind of file after another and returns the
 * first that matches, so a name that fits several kinds is reported under the earliest. Most tests
 * go through namesOneFile, which asks the disk first and compares spellings only when neither name
 * finds a file. The sub-file test works on the form of the name alone, whether or not such a file
 * exists.
 */
#include "splitter/name_conflicts.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "splitter/fms_directory.h"
#include "splitter/master_lines.h"
#include "splitter/old_sub_files.h"

namespace kv {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return pc::asciiUpper(x) == pc::asciiUpper(y);
         });
}

// The three characters in the middle are not looked at, so each possible category code counts.
// With a prefix ending in "DIR" and the extension ".LST", a last component must be 3 + 3 + 4 = 10
// characters long: "DIRABC.LST" has the form, "DIRAB.LST" has not.
bool hasSubFileForm(std::string_view name, const SplitterSettings& settings) {
  const pc::SplitName split = pc::splitLastComponent(name);
  const pc::SplitName prefix = pc::splitLastComponent(settings.prefix);
  const std::string_view last = split.lastComponent;
  const std::string_view extension = settings.extension;
  // The exact length comes first because it also keeps both substr calls below within the name.
  if (last.size() != prefix.lastComponent.size() + splitCodeWidth + extension.size()) return false;
  return sameIgnoringCase(last.substr(0, prefix.lastComponent.size()), prefix.lastComponent) &&
         sameIgnoringCase(last.substr(last.size() - extension.size()), extension) &&
         pc::machine().files.sameFolder(split.folderPart, prefix.folderPart);
}

// Both names find one file, or both are missing and would name one new file.
bool namesOneFile(std::string_view first, std::string_view second) {
  pc::DosFiles& files = pc::machine().files;
  if (files.sameFile(first, second)) return true;
  // If either name finds a file here, they are two different files or one is missing, so their
  // spelling no longer matters.
  if (files.exists(first) || files.exists(second)) return false;
  const pc::SplitName a = pc::splitLastComponent(first);
  const pc::SplitName b = pc::splitLastComponent(second);
  return sameIgnoringCase(a.lastComponent, b.lastComponent) &&
         files.sameFolder(a.folderPart, b.folderPart);
}

// Whether a chain line of `master` names the file `temporary` names. Only a name that ends as the
// temporary name does is looked up, so a master of any number of chain lines costs one read.
bool chainLineNames(const std::string& master, std::string_view temporary) {
  const std::string_view last = pc::splitLastComponent(temporary).lastComponent;
  bool named = false;
  forEachChainName(master, [&](std::string&& name) {
    // Once a match is found the remaining names are passed over without a lookup; the cheap
    // comparison of last components comes before the one that goes to the disk.
    named = named || (sameIgnoringCase(pc::splitLastComponent(name).lastComponent, last) &&
                      namesOneFile(temporary, name));
  });
  return named;
}

constexpr std::string_view catalogName = "DIR.CAT";
constexpr std::string_view helpNames[] = {"VINDAR.HLP", "KATUL.HLP", "BOLTEX.HLP"};

}  // namespace

TemporaryConflict temporaryNameConflict(const SplitterSettings& settings) {
  const std::string& temporary = settings.temporaryName;
  const std::vector<std::string> masters = mastersOfRun(settings);
  // mastersOfRun lists only files that exist, so a same-file test is enough here. A chain line can
  // name a file that is not there yet, which is why the loop below goes through namesOneFile.
  if (isOneOf(temporary, masters)) return TemporaryConflict::master;
  for (const std::string& master : masters)
    if (chainLineNames(master, temporary)) return TemporaryConflict::master;
  if (settings.hasHeader() && namesOneFile(temporary, settings.headerName))
    return TemporaryConflict::header;
  if (namesOneFile(temporary, settingsFile)) return TemporaryConflict::settings;
  if (namesOneFile(temporary, catalogName)) return TemporaryConflict::catalog;
  for (const std::string_view help : helpNames)
    if (namesOneFile(temporary, help)) return TemporaryConflict::helpFile;
  if (hasSubFileForm(temporary, settings)) return TemporaryConflict::subFileName;
  return TemporaryConflict::none;
}

// The text is worded to follow the file name in a message. It views string literals, so a caller
// may keep it.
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
    case TemporaryConflict::catalog:
      return "is the catalog file";
    case TemporaryConflict::helpFile:
      return "is a help file";
    case TemporaryConflict::subFileName:
      return "is a sub-file name";
  }
  return "";
}

}  // namespace kv
