#pragma once
// The programs' command line. Options start with "--"; each program accepts --help, --version,
// --directory (short form -C DIR or -CDIR) and the options of its own description. "--" ends the
// options. Every other argument is the DOS command line, passed on as DOS passes a command tail:
// each argument after a blank.
//
// To add an option: a field in ProgramOptions, an OptionDefinition that sets it (its `apply`
// gets the value, or "" for an option without one), listed in the description of each program
// that takes it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct ProgramOptions {
  bool help = false;
  bool version = false;
  std::string commandTail;            // the DOS command tail: " ARG" for each other argument
  bool batch = false;                 // --batch: a run without a terminal
  std::string batchDate;              // boltex --batch MMYY
  bool force = false;                 // --force: boltex batch merges also what is already merged
  bool json = false;                  // --json: the report or the hits as JSON lines
  std::optional<std::string> search;  // katul --search TEXT
  std::vector<std::string> folders;   // -C DIR: the folders to change to, in order, before the run
  std::optional<std::string> since;   // katul --since MM-DD-YY
  bool duplicates = false;            // katul --duplicates
};

struct OptionDefinition {
  std::string_view name;       // "--help"
  std::string_view valueName;  // "" for an option without a value, else e.g. "MMYY"
  std::string_view help;       // one line for --help
  void (*apply)(ProgramOptions& options, std::string_view value);
};

struct ProgramDescription {
  std::string_view name;                      // "katul"
  std::string_view summary;                   // what the program is, one line
  std::span<const OptionDefinition> options;  // beyond --help and --version
  std::string_view exitNotes;  // statuses of this program only, e.g. "3 refused to run"
};

struct ParsedCommandLine {
  ProgramOptions options;
  std::optional<std::string> usageError;  // the message of a usage error
};

// Options more than one program takes.
extern const OptionDefinition jsonOption;

ParsedCommandLine parseCommandLine(const ProgramDescription& program,
                                   std::span<const std::string_view> arguments);

// The texts of --help and --version, without their last line end.
std::string usageText(const ProgramDescription& program);
std::string versionText(const ProgramDescription& program);

}  // namespace kv
