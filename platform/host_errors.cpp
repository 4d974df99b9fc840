/*
 * Translates errno values through one switch and raises the result at the caller's address.
 */
#include "platform/host_errors.h"

#include <cerrno>

#include "platform/run_time_error.h"

namespace pc {

int dosErrorCode(int errorNumber, HostObject object) {
  // Matters only for ENOENT and for the refusals EACCES, EPERM and EROFS; the other cases give one
  // code for files and folders alike.
  const bool folder = object == HostObject::folder;
  switch (errorNumber) {
    case ENOENT:
      return folder ? err::pathNotFound : err::fileNotFound;
    case ENOTDIR:
      return err::pathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::diskFull;
    case ENAMETOOLONG:
      return err::badFileName;
    case EMFILE:
    case ENFILE:
      return err::tooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return folder ? err::pathFileAccessError : err::permissionDenied;
    case EEXIST:
    case ENOTEMPTY:
      return err::fileAlreadyExists;
    case EXDEV:
      return err::renameAcrossDisks;
    case EISDIR:
      return err::pathFileAccessError;
    // 0 also lands here, so ask only after a call has failed.
    default:
      return err::deviceIoError;
  }
}

void raiseHostError(int errorNumber, int address, HostObject object) {
  raiseError(dosErrorCode(errorNumber, object), address);
}

}  // namespace pc
