#pragma once
// A run-time error of the emulated PC: the numeric code that the program's error trap reports and
// an address naming the place (here: the operation) where it arose.

#include <stdexcept>
#include <string>

namespace pc {

struct RunTimeError : std::runtime_error {
  RunTimeError(int errorCode, int errorAddress)
      : std::runtime_error("run-time error " + std::to_string(errorCode)),
        code(errorCode),
        address(errorAddress) {}
  int code;
  int address;
};

[[noreturn]] inline void raiseError(int code, int address) {
  throw RunTimeError(code, address);
}

// Codes of the DOS/BASIC run-time errors the platform raises.
namespace err {
inline constexpr int illegalFunctionCall = 5;
inline constexpr int outOfMemory = 7;
inline constexpr int subscriptOutOfRange = 9;
inline constexpr int badFileNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int badFileMode = 54;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int deviceIoError = 57;
inline constexpr int fileAlreadyExists = 58;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badRecordNumber = 63;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int deviceUnavailable = 68;
inline constexpr int permissionDenied = 70;
inline constexpr int renameAcrossDisks = 74;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;
}  // namespace err

// Error addresses: which platform operation failed. Shown in the error report only.
namespace addr {
inline constexpr int openInput = 101;
inline constexpr int createOutput = 102;
inline constexpr int appendOutput = 103;
inline constexpr int openRandom = 104;
inline constexpr int openBinary = 105;
inline constexpr int readLine = 111;
inline constexpr int readBytes = 112;
inline constexpr int readRecord = 113;
inline constexpr int writeText = 121;
inline constexpr int writeRecord = 122;
inline constexpr int closeFile = 131;
inline constexpr int syncFile = 132;
inline constexpr int deleteFile = 141;
inline constexpr int renameFile = 142;
inline constexpr int findFiles = 143;
inline constexpr int fileLength = 144;
inline constexpr int printer = 151;
inline constexpr int handleLimit = 161;
}  // namespace addr

}  // namespace pc
