/*
 * Sets up the environment each test runs in and builds the lines it feeds in and expects back. The
 * constructor makes drive C's folder before mapping it and installs the machine before
 * kv::startUp. entryLine builds input, and carriedText derives the expected sub-file line from it.
 */
#include "splitter_fixture.h"

#include <algorithm>

#include "lib/frame/program_frame.h"

SplitterTest::SplitterTest() {
  std::filesystem::create_directory(folder_.path / "c");
  auto backend = std::make_unique<RecordingBackend>();
  // Taken before the move below, which hands ownership to the machine.
  backend_ = backend.get();
  machine_ = std::make_unique<pc::Machine>(std::move(backend), pc::MachineOptions{});
  pc::installMachine(machine_.get());
  machine_->files.mapDrive('C', (folder_.path / "c").string());
  kv::startUp(kv::splitterIdentity());
}

SplitterTest::~SplitterTest() {
  machine_.reset();  // closes the run's files before the folder goes
}

void SplitterTest::writeFile(const std::string& name, std::string_view bytes) const {
  ScratchFolder::write((folder_.path / name).string(), bytes);
}

std::string SplitterTest::readFile(const std::string& name) const {
  return ScratchFolder::read((folder_.path / name).string());
}

bool SplitterTest::fileExists(const std::string& name) const {
  return ScratchFolder::exists((folder_.path / name).string());
}

std::vector<std::string> SplitterTest::folderNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string entryLine(std::string_view file, std::string_view description, std::string_view code,
                      std::size_t length) {
  std::string line(file.substr(0, std::min<std::size_t>(file.size(), 13)));
  line.resize(13, ' ');
  line += "   123456";  // size, columns 14-22
  line += '-';          // separator, column 23
  line += "03-07-92";   // date, columns 24-31
  line += "|:";         // gap, columns 32-33
  std::string text(description);
  // The columns so far take 33 characters, so length 82 with a three-character code leaves 46, cut
  // or dot-filled. A total below 36 would wrap the unsigned subtraction.
  text.resize(length - line.size() - code.size(), '.');
  return line + text + std::string(code);
}

std::string attachedLine(std::string_view text, std::size_t length) {
  std::string line(text);
  line.resize(length - 3, ' ');
  return line + "  .";
}

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string carriedText(const std::string& line) {
  // Drops the three-character code of an 82-character line; the indexes below are zero-based, so
  // 22 is column 23, the dash.
  std::string text = line.substr(0, 79);
  text[22] = ' ';
  text[31] = ' ';
  text[32] = ' ';
  return text;
}
