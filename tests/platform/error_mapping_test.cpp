/*
 * Checks how host error numbers become DOS error codes, first through the mapping itself and then
 * through the function that raises the result as an exception with its code and address.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/host_errors.h"
#include "platform/run_time_error.h"

namespace {

TEST(HostErrors, EachHostErrorBecomesItsDosCode) {
  // The same errno can give two codes, depending on whether a file or a folder was being used.
  // ENOENT, EACCES, EPERM and EROFS differ here; the other rows expect one code for both.
  struct Case {
    int errorNumber;
    int onFile;
    int onFolder;
  };
  using namespace pc::err;
  for (const auto& c : std::vector<Case>{
           {ENOENT, fileNotFound, pathNotFound},
           {ENOTDIR, pathNotFound, pathNotFound},
           {ENOSPC, diskFull, diskFull},
           {EDQUOT, diskFull, diskFull},
           {EFBIG, diskFull, diskFull},
           {ENAMETOOLONG, badFileName, badFileName},
           {EMFILE, tooManyFiles, tooManyFiles},
           {ENFILE, tooManyFiles, tooManyFiles},
           {EACCES, permissionDenied, pathFileAccessError},
           {EPERM, permissionDenied, pathFileAccessError},
           {EROFS, permissionDenied, pathFileAccessError},
           {EEXIST, fileAlreadyExists, fileAlreadyExists},
           {EXDEV, renameAcrossDisks, renameAcrossDisks},
           {EISDIR, pathFileAccessError, pathFileAccessError},
           {EIO, deviceIoError, deviceIoError},
           {EBADF, deviceIoError, deviceIoError},
       }) {
    // Names the errno of the row in a failure message, as the two checks below do not show it.
    SCOPED_TRACE(c.errorNumber);
    EXPECT_EQ(pc::dosErrorCode(c.errorNumber, pc::HostObject::file), c.onFile);
    EXPECT_EQ(pc::dosErrorCode(c.errorNumber, pc::HostObject::folder), c.onFolder);
  }
  try {
    pc::raiseHostError(ENOSPC, pc::addr::writeText);
    // Reached only when the call returns normally, which would otherwise let the test pass without
    // checking anything.
    FAIL() << "nothing raised";
  } catch (const pc::RunTimeError& error) {
    EXPECT_EQ(error.code, diskFull);
    EXPECT_EQ(error.address, pc::addr::writeText);
  }
}

}  // namespace
