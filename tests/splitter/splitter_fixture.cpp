#include "splitter_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lib/frame/program_frame.h"

SplitterTest::SplitterTest() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vindar-test-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  std::filesystem::create_directory(folder_ / "c");
  auto backend = std::make_unique<RecordingBackend>();
  backend_ = backend.get();
  machine_ = std::make_unique<pc::Machine>(std::move(backend), pc::MachineOptions{});
  pc::installMachine(machine_.get());
  machine_->files.mapDrive('C', (folder_ / "c").string());
  kv::startUp(kv::splitterIdentity(), false);
}

SplitterTest::~SplitterTest() {
  machine_.reset();
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(folder_);
}

void SplitterTest::writeFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(folder_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string SplitterTest::readFile(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool SplitterTest::fileExists(const std::string& name) const {
  return std::filesystem::exists(folder_ / name);
}

std::vector<std::string> SplitterTest::folderNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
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
  std::string text = line.substr(0, 79);
  text[22] = ' ';
  text[31] = ' ';
  text[32] = ' ';
  return text;
}
