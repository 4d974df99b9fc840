// The exit status and the standard-error line of each way a run can end, over the headless
// back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/frame/program_frame.h"
#include "lib/input/keys.h"
#include "merger/merger.h"
#include "platform/headless/headless_backend.h"
#include "programs/program_run.h"
#include "reader/reader.h"
#include "splitter/splitter.h"
#include "support/scratch_folder.h"

namespace {

// Runs as the body of a case, when the test has already made the folder "c" in the current folder.
// Drive C is mapped there before start-up, so the splitter finds the case's config.sys and not one
// of the host.
void runVindar() {
  pc::machine().files.mapDrive('C', (std::filesystem::current_path() / "c").string());
  kv::startUp(kv::splitterIdentity());
  kv::runSplitter();
}

// One run: the files put into the folder beforehand, the program as body, the keys it is given in
// order, and the status and message it must end with.
struct EndCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::function<void()> body;
  std::vector<std::string> keys;
  int status;
  std::string message;
};

// GoogleTest finds this function by its name and prints the case with it; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const EndCase& end, std::ostream* out) {
  *out << end.name;
}

class ExitStatus : public ::testing::TestWithParam<EndCase> {};

TEST_P(ExitStatus, OfEachEnd) {
  const EndCase& end = GetParam();
  // Comes first because the relative names below are meant for this folder, and it must last until
  // the run is over.
  ScratchFolder folder;
  std::filesystem::create_directory("c");
  for (const auto& [name, bytes] : end.files) ScratchFolder::write(name, bytes);
  auto backend = std::make_unique<pc::HeadlessBackend>();
  for (const std::string& key : end.keys) backend->key(key, 0.5);
  backend->setIdleLimit(60);
  // The factory moves the backend out and leaves the pointer null, so it can be called once, and
  // keys and idle limit have to be set before this line.
  const kv::RunResult result =
      kv::runOnBackend([&] { return std::move(backend); }, pc::MachineOptions{25, ""}, end.body);
  EXPECT_EQ(result.status, end.status);
  EXPECT_EQ(result.message, end.message);
}

const std::string anyKey = "x";
// The entry EMPTY is what Down and Enter choose in ReaderErrorReport; its file has no bytes, which
// gives error 62.
const std::string catalog = "\"\",\".DIR\"\r\n1,GAMES,Games\r\n2,EMPTY,Nothing\r\n";
const std::string games = "GAME.ZIP  A game\r\n";

// Leaving with Esc gives 0, an error report or a missing catalog 1, a refusal 3 and an exception
// that is no run-time error 70. FILES=14 is one below the limit of 15, while FILES=30 lets the
// splitter go on until error 53, with NOHEAD.TXT named in its settings but not among the files.
// The case names become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Programs, ExitStatus,
    ::testing::Values(
        EndCase{"ReaderLeftWithEsc",
                {{"DIR.CAT", catalog}, {"GAMES.DIR", games}},
                kv::runReader,
                {kv::keyEsc},
                0,
                ""},
        EndCase{"ReaderErrorReport",
                {{"DIR.CAT", catalog}, {"GAMES.DIR", games}, {"EMPTY.DIR", ""}},
                kv::runReader,
                {kv::keyDown, kv::keyEnter, anyKey},
                1,
                "error 62, input past end"},
        EndCase{"ReaderWithoutCatalog", {}, kv::runReader, {}, 1, "cannot find DIR.CAT file"},
        EndCase{"MergerLeftWithEsc", {{"DIR.CAT", catalog}}, kv::runMerger, {kv::keyEsc}, 0, ""},
        EndCase{"MergerWithoutCatalog", {}, kv::runMerger, {}, 1, "cannot find DIR.CAT file"},
        EndCase{"SplitterLeftWithEsc", {}, runVindar, {kv::keyEsc}, 0, ""},
        EndCase{"SplitterRefusedForFiles",
                {{"c/config.sys", "FILES=14\r\n"}, {"MASTER.DIR", games}},
                runVindar,
                {kv::keyF10, kv::keyF10, kv::keyF10},
                3,
                "not enough files allocated, FILES= must be at least 15"},
        EndCase{"SplitterErrorReport",
                {{"c/config.sys", "FILES=30\r\n"},
                 {"MASTER.DIR", games},
                 {"VINDAR-A.CFG", "MASTER.DIR,TEMP.RND,RBBS,.DIR,NOHEAD.TXT,N\r\n"}},
                runVindar,
                {kv::keyF10, anyKey},
                1,
                "error 53, file not found"},
        EndCase{"InternalFault",
                {},
                [] { throw std::logic_error("broken invariant"); },
                {},
                70,
                "internal error: broken invariant"}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

}  // namespace
