#pragma once
// Host errors (errno) as DOS run-time error codes.
//
//   ENOENT                   53 file not found (76 path not found for a folder)
//   ENOTDIR                  76 path not found
//   ENOSPC, EDQUOT, EFBIG    61 disk full
//   ENAMETOOLONG             64 bad file name
//   EMFILE, ENFILE           67 too many files
//   EACCES, EPERM, EROFS     70 permission denied on a file, 75 path/file access error when the
//                            object refused is a folder on the way (it cannot be searched)
//   EEXIST, ENOTEMPTY        58 file already exists
//   EXDEV                    74 rename across disks
//   EISDIR                   75 path/file access error (a folder opened as a file)
//   EIO and everything else  57 device i/o error

namespace pc {

enum class HostObject { file, folder };

int dosErrorCode(int errorNumber, HostObject object = HostObject::file);

// Raises the DOS error for errno `errorNumber` at the operation `address` (pc::addr).
[[noreturn]] void raiseHostError(int errorNumber, int address,
                                 HostObject object = HostObject::file);

}  // namespace pc
