/*
 * Runs a main body and turns a std::exception that ends it into the code and address given to
 * finishProgram. An exception of another type passes straight through runTrapped, so finishProgram
 * is then skipped.
 */
#include "lib/frame/error_trap.h"

#include <exception>
#include <new>

#include "lib/frame/program_frame.h"
#include "platform/run_time_error.h"

namespace kv {

TrappedError caughtError() {
  try {
    throw;
  } catch (const pc::RunTimeError& error) {
    return {error.code, error.address};
  } catch (const std::bad_alloc&) {
    return {pc::err::outOfMemory, 0};
  } catch (const std::exception&) {
    return {51, 0};
  }
}

void runTrapped(const std::function<void()>& mainBody, Mouse& mouse) {
  TrappedError error{0, 0};
  try {
    mainBody();
  } catch (const std::exception&) {
    error = caughtError();
  }
  finishProgram(mouse, error.code, error.address);
}

}  // namespace kv
