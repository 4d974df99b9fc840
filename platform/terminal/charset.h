#pragma once
// The character set the terminal speaks, from the locale (LC_ALL, LC_CTYPE, LANG) and the
// KORVANE_CHARSET setting: UTF-8; code page 437 (the BBS world's terminals); or anything else,
// which gets 7-bit output only.

#include <optional>
#include <string>

namespace pc {

enum class Charset { utf8, cp437, ascii };

// `codeset` as nl_langinfo(CODESET) gives it (nullopt when the locale could not be loaded, then
// `localeName`'s codeset suffix decides); `setting` is KORVANE_CHARSET: "utf8" or "cp437"
// force those sets.
Charset chooseCharset(const std::optional<std::string>& codeset, const std::string& localeName,
                      const std::optional<std::string>& setting);

// The character set of this process's environment. Leaves the process's own locale alone.
Charset environmentCharset();

}  // namespace pc
