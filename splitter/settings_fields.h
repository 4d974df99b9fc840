#pragma once
// The splitter's six settings fields, in the order the settings file holds them and the form
// shows them, one row each from row 8: which setting each holds, its label, how many characters
// it takes and which may be typed.

#include <array>
#include <string>
#include <string_view>

#include "splitter/splitter_settings.h"

namespace kv {

enum SettingField {
  masterField,
  temporaryField,
  prefixField,
  extensionField,
  headerField,
  chainField,
  settingFieldCount
};

struct SettingFieldLayout {
  std::string SplitterSettings::*value;
  std::string_view label;  // in front of the value, as wide for every field
  int width;
  std::string_view allowed;
};

inline constexpr std::string_view nameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\:.";
inline constexpr std::string_view prefixChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\\:";
inline constexpr std::string_view extensionChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.";
inline constexpr std::string_view chainChars = "YyNn";

inline constexpr std::array<SettingFieldLayout, settingFieldCount> settingFields{{
    {&SplitterSettings::masterName, "Master Directory Name: ", 20, nameChars},
    {&SplitterSettings::temporaryName, "Temporary File Name  : ", 20, nameChars},
    {&SplitterSettings::prefix, "Sub-File Prefix      : ", 20, prefixChars},
    {&SplitterSettings::extension, "Sub-File Extension   : ", 4, extensionChars},
    {&SplitterSettings::headerName, "ASCII Header File    : ", 20, nameChars},
    {&SplitterSettings::chainOption, "Follow FMS Dir Chain : ", 1, chainChars},
}};

// Where the form stands on the screen: the labels from column 20, the values from column 43.
inline constexpr int firstFieldRow = 8;
inline constexpr int labelColumn = 20;
inline constexpr int valueColumn = 43;

constexpr int fieldRow(SettingField field) {
  return firstFieldRow + field;
}

inline std::string& settingValue(SplitterSettings& settings, SettingField field) {
  return settings.*settingFields[field].value;
}
inline const std::string& settingValue(const SplitterSettings& settings, SettingField field) {
  return settings.*settingFields[field].value;
}

}  // namespace kv
