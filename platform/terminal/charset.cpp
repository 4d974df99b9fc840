#include "platform/terminal/charset.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

#include "platform/settings.h"

namespace pc {

namespace {

// "UTF-8", "utf8" and "Utf_8" alike: lower case without '-' and '_'.
std::string normalised(std::string name) {
  std::erase_if(name, [](char c) { return c == '-' || c == '_'; });
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

Charset charsetOfCodeset(const std::string& codeset) {
  const std::string name = normalised(codeset);
  if (name == "utf8") return Charset::utf8;
  if (name == "ibm437" || name == "cp437" || name == "437") return Charset::cp437;
  return Charset::ascii;
}

// The locale name the C library would use for LC_CTYPE.
std::string localeNameOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (auto value = setting(name); value && !value->empty()) return *value;
  }
  return "C";
}

}  // namespace

Charset chooseCharset(const std::optional<std::string>& codeset, const std::string& localeName,
                      const std::optional<std::string>& setting) {
  if (setting) {
    const std::string forced = normalised(*setting);
    if (forced == "utf8") return Charset::utf8;
    if (forced == "cp437") return Charset::cp437;
  }
  if (codeset) return charsetOfCodeset(*codeset);
  // A locale that is not installed ("en_US.UTF-8" in a bare container): its name still says
  // what the terminal speaks.
  const std::size_t dot = localeName.find('.');
  if (dot == std::string::npos) return Charset::ascii;
  return charsetOfCodeset(localeName.substr(dot + 1, localeName.find('@', dot) - dot - 1));
}

Charset environmentCharset() {
  std::optional<std::string> codeset;
  // A locale object of its own: setting the process locale would change how the programs
  // format numbers.
  if (locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
    codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
  }
  return chooseCharset(codeset, localeNameOfEnvironment(), setting("KORVANE_CHARSET"));
}

}  // namespace pc
