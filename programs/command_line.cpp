/*
 * Turns the arguments into options and a DOS command tail, and builds the help and version texts.
 * parseCommandLine looks each option up in the same tables that usageText lists, so a new table
 * entry reaches both parsing and help. Parsing stops at the first mistake; the options gathered
 * until then stay in the result, so usageError has to be looked at before they are used.
 */
#include "programs/command_line.h"

#include <array>

#ifndef KV_VERSION
#error "KV_VERSION must be defined by the build"
#endif

namespace kv {

namespace {

// Repeated --directory values add up in order. --help and --version only set flags, so a bad
// option after them is still a usage error.
constexpr std::array<OptionDefinition, 3> commonOptions{{
    {"--directory", "DIR", "work in DIR as if started there",
     [](ProgramOptions& options, std::string_view value) { options.folders.emplace_back(value); }},
    {"--help", "", "show this help and end",
     [](ProgramOptions& options, std::string_view) { options.help = true; }},
    {"--version", "", "show the version and end",
     [](ProgramOptions& options, std::string_view) { options.version = true; }},
}};

// The one short option, as make, git and tar spell it: -C DIR or -CDIR.
constexpr std::string_view shortDirectory = "-C";
// Must equal the name in commonOptions: the rewritten -C is looked up by it, and optionLine uses
// it to add the short form.
constexpr std::string_view longDirectory = "--directory";

// Names must match in full. The result points into the option tables, or is null for an unknown
// name.
const OptionDefinition* findOption(const ProgramDescription& program, std::string_view name) {
  const std::span<const OptionDefinition> lists[] = {commonOptions, program.options};
  for (const auto& list : lists) {
    for (const OptionDefinition& option : list) {
      if (option.name == name) return &option;
    }
  }
  return nullptr;
}

std::string optionLine(const OptionDefinition& option) {
  std::string line = "  ";
  if (option.name == longDirectory) line.append(shortDirectory).append(", ");
  line += option.name;
  if (!option.valueName.empty()) {
    line += ' ';
    line += option.valueName;
  }
  // "  -C, --directory DIR" is 21 characters and is padded to 24; a longer line keeps just the one
  // space before its help.
  if (line.size() < 24) line.resize(24, ' ');
  return line + " " + std::string(option.help) + "\n";
}

}  // namespace

const OptionDefinition jsonOption{
    "--json", "", "with --batch: the report as JSON lines",
    [](ProgramOptions& options, std::string_view) { options.json = true; }};

ParsedCommandLine parseCommandLine(const ProgramDescription& program,
                                   std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Declared outside the if because argument becomes a view into it and is read until the end of
    // the pass.
    std::string shortValue;
    if (!optionsEnded && argument.starts_with(shortDirectory)) {
      // -CDIR reads as --directory=DIR, -C DIR as --directory DIR.
      shortValue = std::string(longDirectory);
      if (argument.size() > shortDirectory.size())
        shortValue.append("=").append(argument.substr(shortDirectory.size()));
      argument = shortValue;
    }
    // Other single-dash words go to the tail. Each word brings a leading space: A B becomes " A
    // B".
    if (optionsEnded || !argument.starts_with("--")) {
      parsed.options.commandTail += ' ';
      parsed.options.commandTail += argument;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first equals sign splits, so -Ca=b gives the folder a=b.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionDefinition* option = findOption(program, name);
    if (option == nullptr) {
      parsed.usageError = "unknown option " + std::string(name) + " (see --help)";
      return parsed;
    }
    std::string_view value;
    if (option->valueName.empty()) {
      if (equals != std::string_view::npos) {
        parsed.usageError = "option " + std::string(name) + " takes no value";
        return parsed;
      }
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like: in --batch --json, the date becomes
      // "--json".
      value = arguments[++i];
    } else {
      parsed.usageError = "option " + std::string(shortValue.empty() ? name : shortDirectory) +
                          " needs " + std::string(option->valueName);
      return parsed;
    }
    option->apply(parsed.options, value);
  }
  return parsed;
}

std::string usageText(const ProgramDescription& program) {
  const std::string name(program.name);
  std::string text = "Usage: " + name + " [OPTION]... [ARGUMENT]...\n" +
                     std::string(program.summary) +
                     "\n\nThe arguments that are not options are the DOS command line: two or "
                     "more\ncharacters shorten the closing pause from 20 seconds to 2.\n\n"
                     "Options:\n";
  for (const OptionDefinition& option : commonOptions) text += optionLine(option);
  for (const OptionDefinition& option : program.options) text += optionLine(option);
  text += "\nExit status: 0 normal end (Esc too), 1 run-time error, 2 usage error,\n";
  text += program.exitNotes.empty() ? "" : std::string(program.exitNotes) + ", ";
  return text + "70 internal error.";
}

// KV_VERSION must be a string literal, since it is joined to the text beside it at compile time.
std::string versionText(const ProgramDescription& program) {
  return std::string(program.name) + " (korvane) " KV_VERSION;
}

}  // namespace kv
