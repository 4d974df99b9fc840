#pragma once
// The signals that end a program after it cleans up (its terminal restored, its scratch files
// removed), and that a step which must not be cut in two holds back.

#include <array>
#include <csignal>

namespace pc {

inline constexpr std::array<int, 4> endingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

}  // namespace pc
