#pragma once
// The sub-files of one run and the lines on their way to them. Each is written under a hidden
// scratch name in its folder and put in place only by swapIn(), so until then every file of the
// earlier set stays as it was; dropped without it, the store removes its scratch files. A
// sub-file starts, the first time the run needs it, with the header lines; a file of its name
// that is there (one of the earlier set, or one in a folder below the prefix's) is replaced
// whole, never continued. Lines are kept in memory, each written straight into its file's last
// chunk where it fits, and go to the disk in large pieces: all sub-files share one fixed pool
// of `budget` bytes; when it is used up, the sub-file holding the most lines is written out,
// its chunks gathered by the host into one write (no copy of them here), and flush() writes
// every one. So closing a sub-file in the table and opening it again costs nothing on disk. Up
// to `openLimit` files stay open from one write to the next (the one holding the fewest lines
// closes to make room), so the run never holds more host files open than the table allows;
// each write-out asks the host to start writing it to disk (once a file has a MiB not yet asked
// for), and a helper thread has the host write out the file system each time `writebackPerFile`
// more bytes for each sub-file of the store have gone (platform/background_writeback.h; 0: no
// helper), so the sync before the swap waits less. Not more often: the host gives a growing file
// its disk blocks as it writes it out, so smaller pieces leave the files in more pieces on the
// disk, which the next run pays for when it frees them. Each folder is listed once for the
// names' case-blind look-ups, so opening n sub-files costs O(n).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/background_writeback.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"

namespace kv {

class SubFileStore {
 public:
  static constexpr std::size_t chunkBytes = 16 * 1024;

  static constexpr std::uint64_t defaultWritebackPerFile = 1u << 20;

  SubFileStore(std::string prefix, std::string extension, std::vector<std::string> headerLines,
               std::size_t budget, int openLimit = 1,
               std::uint64_t writebackPerFile = defaultWritebackPerFile);
  ~SubFileStore();

  // The sub-file for a three-character category code; returns its number in this store. The
  // first time, a sub-file that is one of the files `kept` (the ones the run reads or keeps) is
  // refused with 55, and one the code leads out of the prefix's folder (a "..", a root, a drive
  // letter or any ":") with 76.
  int open(std::string_view code, const std::vector<std::string>& kept = {});
  void appendLine(int file, std::string_view text) {  // text + CR LF
    appendFilled(file, text.size(),
                 [text](char* out) { std::memcpy(out, text.data(), text.size()); });
  }
  // A line of `size` bytes that `fill` writes at the place it is given, + CR LF: written in
  // place in the file's last chunk when it fits there.
  template <class Fill>
  void appendFilled(int file, std::size_t size, const Fill& fill) {
    SubFile& subFile = files_[static_cast<std::size_t>(file)];
    if (subFile.room >= size + 2) {
      // The usual case: the line fits the file's last chunk.
      char* at = subFile.tail;
      fill(at);
      at[size] = '\r';
      at[size + 1] = '\n';
      subFile.tail += size + 2;
      subFile.room -= size + 2;
      // With many sub-files the next line for this one comes long after; asking now for the
      // cache lines it will fill spares waiting for them then.
      __builtin_prefetch(subFile.tail + 64, 1, 1);
      __builtin_prefetch(subFile.tail + 128, 1, 1);
      return;
    }
    keepFilled(subFile, size, fill);
  }
  // Writes every kept line to its file. Every file is tried; a file's lines are dropped once
  // tried, and the first failure is raised after the others have been written.
  void flush();
  // Puts every written sub-file in place over its name and deletes the `stale` files, as one
  // step (platform/file_swap.h). A failure before the swap's record leaves the earlier set and
  // the scratch files go with the store; one after it leaves the record to the next start.
  void swapIn(const std::vector<std::string>& stale);
  // Removes the scratch files of the sub-files not put in place (the destructor does too).
  void discard();
  // The names of the sub-files opened, and whether `name` finds one of them on disk.
  std::vector<std::string> names() const;
  bool holds(std::string_view name) const;

 private:
  void requireInPrefixFolder(std::string_view name) const;

  struct SubFile {
    std::string name;
    std::string scratch;                     // where its lines go until it is put in place
    pc::ScratchPlace hostFile;               // where that file is, once created
    std::vector<std::uint32_t> chunks;       // pieces of the pool, in order; the last one filling
    char* tail;                              // where the next byte goes in the last chunk
    std::size_t room;                        // bytes left in the last chunk; 0 when there is none
    std::uint32_t place = 0;                 // its index in holding_[chunks.size()]
    std::unique_ptr<pc::TextOutput> output;  // while it is open
    std::uint64_t lastWritten = 0;
  };
  // The file's output, opened for appending when it is not open.
  pc::TextOutput& outputOf(SubFile& file);
  // Makes room for one more open file, closing the one that will be written last.
  void roomToOpen();
  void closeOutputs();  // every open one; the first failure raised after all are closed
  void start(SubFile& file, mode_t mode);  // mode: the bits of the file it replaces, or 0
  void keep(SubFile& file, std::string_view bytes);
  // A line that does not fit the file's last chunk, filled aside; kept out of the usual path.
  template <class Fill>
  [[gnu::noinline]] void keepFilled(SubFile& file, std::size_t size, const Fill& fill) {
    std::string line(size + 2, '\r');
    fill(line.data());
    line.back() = '\n';
    keep(file, line);
  }
  void writeOutLargest();
  // Moves file `number` from the list of its old chunk count to that of its new one.
  void noteChunks(std::uint32_t number, std::size_t before, std::size_t after);
  // Writes the file's lines and gives its chunks back to the pool, whether or not it succeeds.
  void writeOutAndRelease(SubFile& file);
  void writeOut(SubFile& file);
  char* chunk(std::uint32_t number) { return pool_.get() + number * chunkBytes; }

  std::string prefix_;
  std::string extension_;
  std::vector<std::string> headerLines_;
  mutable pc::FolderListings listings_;
  std::unordered_set<std::string> sweptFolders_;  // folded folder parts below the prefix's
  std::size_t placed_ = 0;                        // files_ before this one are in place
  std::size_t openLimit_;
  std::size_t openOutputs_ = 0;
  std::uint64_t writes_ = 0;  // write-outs so far, the clock of lastWritten
  std::size_t poolChunks_;
  std::unique_ptr<char[]> pool_;
  std::vector<std::string_view> pieces_;  // a file's chunks on their way to the disk
  std::vector<std::uint32_t> freeChunks_;
  std::vector<SubFile> files_;
  std::uint64_t writebackPerFile_;
  std::uint64_t sinceWriteback_ = 0;                    // bytes written out since the last request
  std::unique_ptr<pc::BackgroundWriteback> writeback_;  // from the first sub-file on
  // The files holding n chunks, for each n > 0, and the largest n that may have one: the file
  // to write out when the pool is used up is found at once, however many files there are.
  std::vector<std::vector<std::uint32_t>> holding_ = std::vector<std::vector<std::uint32_t>>(2);
  std::size_t mostChunks_ = 0;
  // The files by their code folded to upper case (DOS names are case-blind, so "gen" and "GEN"
  // name one file), packed into a number: an open-addressing table of power-of-two size whose
  // slots hold (key + 1) << 32 | file number, 0 when free. Looked up once per table claim.
  std::uint64_t& slotFor(std::uint32_t key);
  void growSlots();
  std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(64);
};

}  // namespace kv
