/*
 * Both directions walk settingFields, so that table alone fixes the order of the values in the
 * file and how many must be there. Loading splits the text into trimmed fields and assigns them by
 * position through member pointers; saving joins them the same way into one line.
 */
#include "splitter/splitter_settings.h"

#include <vector>

#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "splitter/settings_fields.h"

namespace kv {

namespace {

std::string_view trimBlanks(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

// The fields of the file as BASIC's INPUT # reads them: separated by commas and line ends,
// blanks around a field dropped, empty lines skipped.
std::vector<std::string> readFields(pc::TextInput& input, std::size_t wanted) {
  std::vector<std::string> fields;
  // The count is checked only between lines, so a long line can yield more than `wanted`; the
  // caller ignores the surplus.
  while (fields.size() < wanted && !input.atEnd()) {
    const std::string line = input.readLine();
    if (line.empty()) continue;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find(',', start);
      const std::size_t end = comma == std::string::npos ? line.size() : comma;
      // An empty stretch still counts as a field: "A,,B" gives "A", "" and "B", and "A," gives "A"
      // and "". The view points into `line`, so the vector stores its own copy.
      fields.emplace_back(trimBlanks(std::string_view(line).substr(start, end - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return fields;
}

}  // namespace

SplitterSettings loadSettings() {
  SplitterSettings settings;
  pc::DosFiles& files = pc::machine().files;
  if (!files.exists(settingsFile)) return settings;
  auto input = files.openInput(settingsFile);
  input->skipUtf8Mark();
  const std::vector<std::string> fields = readFields(*input, settingFields.size());
  input->close();
  if (fields.size() < settingFields.size()) {
    pc::raiseError(pc::err::inputPastEnd, pc::addr::readLine);
  }
  for (std::size_t i = 0; i < settingFields.size(); ++i)
    settings.*settingFields[i].value = fields[i];
  return settings;
}

void saveSettings(const SplitterSettings& settings) {
  std::string line;
  for (const SettingFieldLayout& field : settingFields)
    line.append(settings.*field.value).push_back(',');
  // Drops the comma the loop put after the last value, which would read back as an extra empty
  // field.
  line.pop_back();
  auto output = pc::machine().files.createReplacement(settingsFile);
  output->writeLine(line);
  output->commit();
}

}  // namespace kv
