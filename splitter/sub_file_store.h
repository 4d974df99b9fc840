#pragma once
// The sub-files of one run and the lines on their way to them. A sub-file is created, with the
// header lines, the first time the run needs it (unless a file of its name exists already, in
// which case it is appended to). Lines are then kept in memory and written in large pieces:
// all sub-files together keep at most `budget` bytes, and writing them opens one file at a time.
// So closing a sub-file in the table and opening it again costs nothing on disk, and the run
// never holds more host files open than the table allows.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vindar {

class SubFileStore {
 public:
  SubFileStore(std::string prefix, std::string extension, std::vector<std::string> headerLines,
               std::size_t budget);

  // The sub-file for a category code; returns its number in this store.
  int open(std::string_view code);
  void appendLine(int file, std::string_view text);  // text + CR LF
  // Writes every kept line to its file. Every file is tried; a file's lines are dropped once
  // tried, and the first failure is raised after the others have been written.
  void flush();

  const std::string& nameOf(int file) const { return files_[static_cast<std::size_t>(file)].name; }
  std::size_t keptBytes() const { return kept_; }

 private:
  struct SubFile {
    std::string name;
    std::string pending;
  };
  void create(const std::string& name);

  std::string prefix_;
  std::string extension_;
  std::vector<std::string> headerLines_;
  std::size_t budget_;
  std::size_t kept_ = 0;
  std::vector<SubFile> files_;
  // By the code folded to upper case: DOS names are case-blind, so "gen" and "GEN" name one file.
  std::unordered_map<std::string, int> byFoldedCode_;
};

}  // namespace vindar
