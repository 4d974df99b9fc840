#pragma once
// Thrown to end a run: the program's main catches it and returns the status to the host.

namespace pc {

struct ProgramEnd {
  int status;
};

}  // namespace pc
