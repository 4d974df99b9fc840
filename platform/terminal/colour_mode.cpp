/*
 * Picks the colour mode by a chain of tests on four settings, where the first match wins. Reading
 * the settings is a separate step, so the choice depends on its argument alone.
 */
#include "platform/terminal/colour_mode.h"

#include <strings.h>

#include "platform/settings.h"

namespace pc {

namespace {

bool equalsIgnoringCase(const std::optional<std::string>& value, const char* text) {
  // An unset value equals no name, so callers need not test for it.
  return value && strcasecmp(value->c_str(), text) == 0;
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

std::optional<ColourMode> namedMode(const std::optional<std::string>& name) {
  if (equalsIgnoringCase(name, "truecolor") || equalsIgnoringCase(name, "24bit")) {
    return ColourMode::truecolor;
  }
  if (equalsIgnoringCase(name, "16")) return ColourMode::sixteen;
  if (equalsIgnoringCase(name, "8")) return ColourMode::eight;
  if (equalsIgnoringCase(name, "mono") || equalsIgnoringCase(name, "monochrome")) {
    return ColourMode::monochrome;
  }
  return std::nullopt;
}

}  // namespace

ColourEnvironment readColourEnvironment() {
  return {setting("KORVANE_COLOR"), setting("NO_COLOR"), setting("COLORTERM"), setting("TERM")};
}

ColourMode chooseColourMode(const ColourEnvironment& environment) {
  // An unknown name gives nullopt, and the later tests decide as if it were unset.
  if (const auto named = namedMode(environment.korvaneColor)) return *named;
  if (environment.noColor && !environment.noColor->empty()) return ColourMode::monochrome;
  const std::string term = environment.term.value_or("");
  // Stands before the COLORTERM test, so a vt terminal stays monochrome even when COLORTERM says
  // truecolor.
  if (term.empty() || term == "dumb" || startsWith(term, "vt")) return ColourMode::monochrome;
  if (equalsIgnoringCase(environment.colorTerm, "truecolor") ||
      equalsIgnoringCase(environment.colorTerm, "24bit")) {
    return ColourMode::truecolor;
  }
  for (const char* console : {"linux", "ansi", "cons25", "sun"}) {
    // Needs the whole name or a hyphen after it: "sun-color" matches, "sunrise" does not.
    if (term == console || startsWith(term, (std::string(console) + "-").c_str())) {
      return ColourMode::eight;
    }
  }
  return ColourMode::sixteen;
}

}  // namespace pc
