#pragma once
// Names longer than a report shows: a chain of 25 folders of eight letters (225 characters as a
// DOS path) made below a folder, and the form a report gives a name of more than 200 characters.

#include <filesystem>
#include <string>

struct DeepFolder {
  std::string dosPath;         // "DDDDDDDD\...\", ending in a backslash
  std::filesystem::path host;  // the same folders on the host
};

inline DeepFolder makeDeepFolder(const std::filesystem::path& below = ".") {
  DeepFolder deep{"", below};
  for (int i = 0; i < 25; ++i) {
    deep.dosPath += "DDDDDDDD\\";
    deep.host /= "DDDDDDDD";
  }
  std::filesystem::create_directories(deep.host);
  return deep;
}

// A name of more than 200 characters as a report shows it.
inline std::string cutName(const std::string& name) {
  return name.substr(0, 197) + "...";
}
