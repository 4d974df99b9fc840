#pragma once
// DOS file services over the host's disk. DOS names (an optional drive letter, "\" or "/" as
// separators) become host paths: a drive letter maps to the folder of the setting
// KORVANE_DRIVE_<letter>; a name without a drive is relative to the current folder; a name that
// starts with "\" or "/" is an absolute host path (installed data files are reached so; names
// built from file contents never are: pc::confinedName, platform/dos_path.h). Every
// path component is matched case-insensitively (ASCII) against what exists (an exact match
// first, then the first of the case-insensitive matches in byte order, scratch files never); a
// new file gets its name as given. Nothing is cached, so changes made by other programs are always
// seen.
//
// A drive letter without a folder is a drive that is not there: exists() and folderExists() are
// false for its names, and every other operation on them raises 68 (device unavailable).
//
// Every failure raises pc::RunTimeError with the DOS code and an address from pc::addr naming
// the operation (platform/host_errors.h has the whole table): 53 file not found (its folder
// exists), 76 path not found (a folder on the way is missing), 61 disk full, 62 input past end,
// 64 bad file name (empty, a control code, one of * ? " < > |, a ":" not after a drive letter,
// a component too long), 55 file already open (deleting, renaming or opening for output a file
// the program holds open), 67 too many files, 70 permission
// denied (the file or its disk refuses: read-only, write-protected), 75 path/file access error (a
// folder opened as a file, or a folder on the way that may not be searched), 58 exists,
// 74 rename across disks, 57 device error for the rest. Tests can make any host operation fail:
// platform/host_faults.h.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct FolderListings;

// Where a scratch file that DosFiles::createScratch made is on the host, and which file it is
// there, so that the process opens it again without its DOS name looked up again.
struct ScratchPlace {
  std::string host;
  dev_t device = 0;
  ino_t inode = 0;
};

// How much of a line a reader that bounds its memory hands out: a line longer than keptBytes comes
// cut, as its first keptBytes bytes followed by its last tailBytes (no more than keptBytes).
struct LineCut {
  std::size_t keptBytes;
  std::size_t tailBytes;
};

// The lines of a text file from the last to the first, with the line ends of TextInput (below),
// byte 26 a byte like any other. The file is read backwards in large blocks, in memory bounded by
// one block and LineCut::keptBytes, however long its lines. A file that has become shorter than
// the part to be read raises input past end (62).
struct CutLine {
  std::string_view text;  // the line without its end, or its cut form
  bool cut = false;
};

class ReverseTextInput {
 public:
  using Line = CutLine;
  static constexpr std::size_t defaultBlockBytes = 1024 * 1024;

  virtual ~ReverseTextInput() = default;
  // The line before the one given last, the file's last line first; false once the first line
  // has been given. The text stays valid until the next call.
  virtual bool previousLine(Line& line) = 0;
  // DosFiles::forEachLineBeginningWith on this file, with this reader's cut, and from the same
  // reads how many of the file's lines are `length` bytes long or longer (1 to the cut's kept
  // bytes, so a cut line counts), counted from the line ends alone; a large file's ranges are
  // read by several threads at once. previousLine() goes on from where it was.
  virtual std::uint64_t forEachLineBeginningWithCounting(
      std::string_view mark, const std::function<void(const CutLine&)>& take,
      std::size_t length) = 0;
  virtual void close() = 0;  // idempotent; the destructor closes too
};

// A file opened for reading as text: lines end in CR LF (a CR alone also ends a line; an LF right
// after the CR is skipped with it). A file whose first line end is a lone LF is read with LF line
// ends (a CR still ends a line there too); otherwise a lone LF is a byte of the line. Lines may
// be of any length and hold any byte. Byte 26 ends the input only for readers that ask for it.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual bool atEnd() = 0;            // no byte left (or byte 26 reached, when asked)
  virtual std::string readLine() = 0;  // the line without its end; raises 62 at the end
  // The next line without its end, as readLine takes it, or false at the end (no error). The
  // view stays valid until the next call on this input; no allocation for lines that fit the
  // input's buffer.
  virtual bool nextLine(std::string_view& line) = 0;
  // The next piece of the next line, in place: as much of the line as the input's buffer holds,
  // so lines of any length pass in pieces of bounded size. `lineEnded` tells that the piece is
  // the line's last (its end taken; the last line of a file without a line end ends with an
  // empty piece). False at the end of the input, only where a line would begin. The piece stays
  // valid until the next call on this input.
  virtual bool nextPiece(std::string_view& piece, bool& lineEnded) = 0;
  // Passes over a UTF-8 byte order mark (EF BB BF) that begins the file, as an editor may write
  // one; true when there was one. Called before anything else is read.
  virtual bool skipUtf8Mark() = 0;

  // The last line taken ended in CR LF, in a file whose lines do not end in LF alone: the rest
  // of the file is then lines as a TextOutput writes them, as long as it holds no lone CR (a
  // line end here, a byte of the line for Replacement::appendRestOf) and its last line has its
  // end.
  virtual bool lastLineEndedInCrLf() = 0;
  virtual int readByte() = 0;          // next byte 0-255, or -1 at the end (no error)
  virtual int peekByte() = 0;          // as readByte, without taking it
  virtual std::uint64_t length() = 0;  // bytes in the file
  virtual void close() = 0;            // idempotent; the destructor closes too
};

// A file opened for writing text. Writes are buffered; every failure (a full disk included)
// raises its error at the latest by close(), and again at every later call: a failed file is
// never reported as written. Dropped without close(), it writes what it holds but cannot report.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // The pieces one after the other, as many writes would put them, in few host calls.
  virtual void writeGathered(std::span<const std::string_view> pieces) = 0;
  virtual void writeLine(std::string_view line) = 0;  // line + CR LF
  virtual void sync() = 0;                            // flush and fsync
  virtual void close() = 0;                           // flush and close; idempotent
  // Writes what is buffered and keeps the file open; a failure is raised as close() raises it,
  // so a file kept open between batches of writes fails as one closed after each would.
  virtual void push() = 0;
  // Asks the host to start writing the file to disk, without waiting for it, once at least a MiB
  // has been written since the last time it asked: a sync that follows then finds less to do.
  virtual void startWriteback() = 0;
};

// A random-access file of fixed-length records, numbered from 1 (0 raises 63). Records are put
// padded with blanks or cut to the record length. Write failures raise at the latest by close().
class RandomFile {
 public:
  virtual ~RandomFile() = default;
  virtual void put(std::uint64_t recordNumber, std::string_view record) = 0;  // padded/cut
  // Puts consecutive records from `first` on, laid end to end in `records` (at least one; the
  // last one padded with blanks). Large blocks go to the host in one write.
  virtual void putBlock(std::uint64_t first, std::string_view records) = 0;
  virtual std::string get(std::uint64_t recordNumber) = 0;  // past the end: NUL bytes
  // Reads `count` consecutive records from `first` into `out` (count * recordLength bytes).
  virtual void getBlock(std::uint64_t first, std::size_t count, std::string& out) = 0;
  virtual int recordLength() const = 0;
  virtual void close() = 0;
};

// A file opened for byte-addressed reading.
class BinaryInput {
 public:
  virtual ~BinaryInput() = default;
  virtual std::uint64_t length() = 0;  // current length on disk
  virtual void seek(std::uint64_t offset) = 0;
  virtual std::uint64_t position() = 0;
  virtual std::size_t read(char* buffer, std::size_t count) = 0;  // short only at the end
  virtual void close() = 0;
};

// A new version of a file, written beside it and put in its place as a whole on commit():
// flushed and synced, renamed over the target, the folder synced. Dropped without commit() it
// leaves the target untouched and removes itself; close() without commit() does the same. The new
// version keeps the old file's permissions; a target without any write bit in them is read-only
// and refused with 75, path/file access error, as DOS refuses to write a read-only file.
class Replacement : public TextOutput {
 public:
  virtual void commit() = 0;
  // Appends the rest of `source` (from its next byte to its end) as it is, then CR LF when it
  // does not end in one (an LF alone after a closing CR): for a source whose lines end in CR LF
  // (TextInput::lastLineEndedInCrLf) the lines come out as writeLine would write them, without
  // passing through the program. The bytes go in blocks of at most 4 MiB, inside the kernel
  // where the host allows; `afterBlock` gets the bytes appended so far after each block. The
  // source is at its end afterwards. Failures raise as writes and reads do (address writeText).
  virtual void appendRestOf(TextInput& source,
                            const std::function<void(std::uint64_t)>& afterBlock) = 0;
};

class DosFiles {
 public:
  DosFiles();
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Drive letter (upper case) to host folder; filled from KORVANE_DRIVE_<letter> at start.
  void mapDrive(char letter, std::string hostFolder);

  // A directory search for the exact name finds a normal file (not a folder). A folder on the
  // way that may not be searched hides what it holds (false, no error).
  bool exists(std::string_view name);
  bool folderExists(std::string_view name);
  std::uint64_t length(std::string_view name);

  std::unique_ptr<TextInput> openInput(std::string_view name, bool stopAtByte26 = false);
  // The part of a file a search of the whole file (marked lines, long lines counted) reads at a
  // time, in one thread of several.
  static constexpr std::size_t searchRangeBytes = 128 * 1024;
  // Each line of the file that begins with `mark` (not empty, no longer than cut.keptBytes), in
  // file order, cut as `cut` says, given to `take` (its text valid during the call, on the
  // calling thread). The lines are those of a TextInput. Only the places where the mark stands
  // are looked at, in blocks of `blockBytes`, those of a large file by several threads at once,
  // so a file that holds few such lines costs a fraction of its reading.
  void forEachLineBeginningWith(std::string_view name, std::string_view mark, LineCut cut,
                                const std::function<void(const CutLine&)>& take,
                                std::size_t blockBytes = searchRangeBytes);
  // The file's lines from the last to the first, read backwards in blocks of `blockBytes`.
  std::unique_ptr<ReverseTextInput> openReverseInput(
      std::string_view name, LineCut cut,
      std::size_t blockBytes = ReverseTextInput::defaultBlockBytes);
  std::unique_ptr<TextOutput> createOutput(std::string_view name);  // empties an existing file
  std::unique_ptr<TextOutput> appendOutput(std::string_view name);  // creates when missing
  std::unique_ptr<RandomFile> openRandom(std::string_view name, int recordLength);
  std::unique_ptr<BinaryInput> openBinary(std::string_view name);
  std::unique_ptr<Replacement> createReplacement(std::string_view name);

  void remove(std::string_view name);
  // Names of the files matching a DOS pattern ("*" any run, "?" one character, case-blind)
  // in the pattern's folder, each with the pattern's folder part in front, in byte order.
  // Only normal files; host names starting with "." only when the pattern does too, scratch
  // names never. A missing folder raises 76.
  std::vector<std::string> findMatching(std::string_view pattern);
  // Fails with 58 when `to` exists; never overwrites.
  void rename(std::string_view from, std::string_view to);

  // Scratch files: new versions of files, written under hidden names and put in place whole.
  // A DOS name, in the folder of `target`, for a new file of this process that no directory
  // search lists, no case-blind look-up finds and no other process can guess; raises as
  // creating `target` would. `listings` spares a folder listing per name (platform/dos_path.h).
  std::string scratchNameFor(std::string_view target, FolderListings* listings = nullptr);
  // Creates the scratch file `name` (a name scratchNameFor gave, or a temporary file's)
  // exclusively: never through a symbolic link, never into a file that is there; whatever
  // has the name (a file, a link, a dangling link) is removed first and the file made anew.
  // It is registered (platform/scratch_files.h) from before it exists: a scratchNameFor name
  // with every hidden file of this process in its folder, another name by itself. `mode`, when
  // given, holds the permission bits of the file it is to replace: it is made with them (less
  // the umask) when they let its owner read and write it and hold no set-id or sticky bit.
  // `place`, when given, is told where the file is.
  std::unique_ptr<TextOutput> createScratch(std::string_view name, mode_t mode = 0,
                                            ScratchPlace* place = nullptr);
  std::unique_ptr<RandomFile> createScratchRandom(std::string_view name, int recordLength);
  // Appends to a scratch file created so; a link in its place is refused, never followed.
  std::unique_ptr<TextOutput> appendScratch(std::string_view name);
  // The same for the file at `place`, which must still be that file: another put under its
  // name is refused (53) too.
  std::unique_ptr<TextOutput> appendScratch(const ScratchPlace& place);
  // The drive letters and their host folders.
  const std::map<char, std::string>& drives() const { return drives_; }
  // Scratch files go in place through pc::FileSwap (platform/file_swap.h).
  // Removes the scratch files that ended processes of this machine left in the folder of
  // `name`. Housekeeping: what cannot be listed or removed is left.
  void removeAbandonedScratch(std::string_view name);
  // Removes the new versions of replacements (createReplacement) that ended processes of this
  // machine left in the folder of `name`, whatever file they were for. Housekeeping, as above.
  void removeAbandonedReplacements(std::string_view name);

  // The host path a DOS name resolves to (existing components matched case-blind).
  std::string hostPath(std::string_view name);
  // Forgets a scratch file createScratch() or createScratchRandom() registered by itself, once
  // it is removed; never raises.
  void forgetScratch(std::string_view name);
  // Both names find one existing file (the same file under two names or paths).
  bool sameFile(std::string_view first, std::string_view second);
  // Both names find one existing folder; "" is the current folder.
  bool sameFolder(std::string_view first, std::string_view second);

  // The host's (soft) limit on files open at once.
  static int openFileLimit();
  // Raises that limit to at least `count`, as far as the hard limit allows; 67 when it cannot.
  static void raiseOpenFileLimit(int count);

 private:
  std::map<char, std::string> drives_;
};

}  // namespace pc
