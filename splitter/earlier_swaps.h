#pragma once
// A swap that an ended run left half done (a kill or a power cut inside it) is finished by the
// next start of the splitter before anything else, in the folder of the saved prefix and in the
// current folder (platform/file_swap.h).

#include "platform/file_swap.h"
#include "splitter/splitter_settings.h"

namespace kv {

pc::FinishedSwaps finishEarlierSwaps(const SplitterSettings& settings);

}  // namespace kv
