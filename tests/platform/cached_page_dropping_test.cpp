// The cached pages of files about to be replaced, dropped by a helper thread.
#include "platform/cached_page_dropping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dos_test_folder.h"
#include "platform/host_faults.h"
#include "platform/signal_owner.h"
#include "process_threads.h"

namespace {

constexpr std::size_t fileBytes = 1 << 20;

class CachedPageDroppingTest : public DosTestFolder {
 protected:
  void SetUp() override {
    struct statfs info {};
    ASSERT_EQ(::statfs(".", &info), 0);
    if (info.f_type == TMPFS_MAGIC) GTEST_SKIP() << "tmpfs keeps its pages";
  }

  // A file whose pages are all cached and clean: written, then synced.
  static void putCached(const std::string& path) {
    put(path, std::string(fileBytes, 'x'));
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fsync(fd), 0);
    ::close(fd);
  }

  // The pages of `path` in the page cache, as mincore() shows them through a mapping that is
  // never touched (a touched page would be mapped, and a mapped page is never dropped).
  static std::size_t cachedPages(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    void* const mapping = ::mmap(nullptr, fileBytes, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED) return 0;
    const auto pageBytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((fileBytes + pageBytes - 1) / pageBytes);
    std::size_t cached = 0;
    if (::mincore(mapping, fileBytes, pages.data()) == 0)
      for (const unsigned char page : pages) cached += page & 1;
    ::munmap(mapping, fileBytes);
    return cached;
  }
};

TEST_F(CachedPageDroppingTest, ARequestedFileLosesItsCachedPagesByFinishWhereTheHelperEnds) {
  putCached("old");
  ASSERT_GT(cachedPages("old"), 0u);
  const std::set<std::string> before = threadIds();
  pc::CachedPageDropping dropping;
  EXPECT_EQ(threadIds(), before);  // no request, no thread
  dropping.request(root() + "/old");
  std::set<std::string> added;
  for (const std::string& thread : threadIds())
    if (!before.contains(thread)) added.insert(thread);
  ASSERT_EQ(added.size(), 1u);
  // The ending signals' handler must run on the writer's thread, never on the helper's.
  const unsigned long long blocked = blockedSignals(*added.begin());
  for (const int signal : pc::signal_owner::endingSignals)
    EXPECT_TRUE(blocked >> (signal - 1) & 1) << signal;
  dropping.finish();
  EXPECT_EQ(threadIds(), before);
  EXPECT_EQ(cachedPages("old"), 0u);
  EXPECT_EQ(contents("old"), std::string(fileBytes, 'x'));  // only its cached pages went
}

TEST_F(CachedPageDroppingTest, ALinkIsNotFollowedNorAFifoWaitedOn) {
  putCached("target");
  std::filesystem::create_symlink("target", "link");
  makeFolder("folder");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const std::size_t cached = cachedPages("target");
  ASSERT_GT(cached, 0u);
  pc::CachedPageDropping dropping;
  for (const char* path : {"link", "folder", "fifo", "missing"}) dropping.request(path);
  dropping.finish();  // a FIFO opened to wait for a writer would hang here
  EXPECT_EQ(cachedPages("target"), cached);
}

TEST_F(CachedPageDroppingTest, NothingHappensWhileAFaultIsArmed) {
  putCached("old");
  const std::size_t cached = cachedPages("old");
  ASSERT_GT(cached, 0u);
  const std::set<std::string> before = threadIds();
  pc::hostfaults::failAfter(0, EIO, true);
  {
    pc::CachedPageDropping dropping;
    dropping.request("old");
    EXPECT_EQ(threadIds(), before);
  }
  EXPECT_EQ(pc::hostfaults::operationsSeen(), 0);
  EXPECT_FALSE(pc::hostfaults::fired());
  pc::hostfaults::clear();
  EXPECT_EQ(cachedPages("old"), cached);
}

}  // namespace
