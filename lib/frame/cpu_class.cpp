// The processor class from the behaviour of the flags register, for the reader's scroll pause.
#include <cstdint>

#include "lib/frame/program_frame.h"

namespace kv {

namespace {

#if defined(__x86_64__) || defined(__i386__)
#if defined(__x86_64__)
#define KV_SP "%%rsp"
#else
#define KV_SP "%%esp"
#endif

// Each test works on its own aligned stack area below the compiler's red zone and puts the
// stack pointer and the flags back as it found them.
#define KV_ENTER "mov " KV_SP ", %[saved]\n\tsub $256, " KV_SP "\n\tand $-16, " KV_SP "\n\t"
#define KV_LEAVE "mov %[saved], " KV_SP "\n\t"

// The 8086 and 8088 push the stack pointer after decrementing it.
bool pushesDecrementedStackPointer() {
  std::uintptr_t saved = 0, popped = 0, current = 0;
  asm volatile(KV_ENTER "push " KV_SP
                        "\n\t"
                        "pop %[popped]\n\t"
                        "mov " KV_SP ", %[current]\n\t" KV_LEAVE
               : [saved] "=&r"(saved), [popped] "=&r"(popped), [current] "=&r"(current)
               :
               : "memory", "cc");
  return popped != current;
}

// Loads the flags with the bits of `set` set and those of `flip` inverted; gives the flags as
// they were before and as they read back after.
void changeFlags(std::uintptr_t set, std::uintptr_t flip, std::uintptr_t& before,
                 std::uintptr_t& after) {
  std::uintptr_t saved = 0;
  asm volatile(KV_ENTER
               "pushf\n\t"
               "pushf\n\t"
               "pop %[before]\n\t"
               "mov %[before], %[after]\n\t"
               "or %[set], %[after]\n\t"
               "xor %[flip], %[after]\n\t"
               "push %[after]\n\t"
               "popf\n\t"
               "pushf\n\t"
               "pop %[after]\n\t"
               "popf\n\t" KV_LEAVE
               : [saved] "=&r"(saved), [before] "=&r"(before), [after] "=&r"(after)
               : [set] "r"(set), [flip] "r"(flip)
               : "memory", "cc");
}

int measuredClass() {
  if (pushesDecrementedStackPointer()) return 86;
  constexpr std::uintptr_t nestedTask = 0x4000;
  constexpr std::uintptr_t alignmentCheck = 0x40000;
  std::uintptr_t before = 0, after = 0;
  changeFlags(nestedTask, 0, before, after);
  if ((after & nestedTask) == 0) return 286;  // the 80286 in real mode keeps bits 12-15 clear
  changeFlags(0, alignmentCheck, before, after);
  if (((before ^ after) & alignmentCheck) == 0) return 386;
  return 486;
}

#undef KV_ENTER
#undef KV_LEAVE
#undef KV_SP
#else
int measuredClass() {
  return 486;
}  // no flags register to ask: treat as the fastest class
#endif

}  // namespace

int detectCpuClass() {
  return measuredClass();
}

double scrollPauseFor(int processorClass) {
  if (processorClass == 486) return 0.3;
  if (processorClass == 386) return 0.2;
  return 0.1;
}

void measureScrollPause() {
  FrameState& state = frameState();
  state.cpuClass = detectCpuClass();
  state.scrollPause = scrollPauseFor(state.cpuClass);
}

}  // namespace kv
