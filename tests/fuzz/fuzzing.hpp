#pragma once

// What every fuzz target shares: the one libFuzzer entry (entry.cpp), which hands each input
// to the target's own check, and the failed check that stops the run.

#include <cstdint>
#include <span>

namespace fuzzing {

using Bytes = std::span<const std::uint8_t>;

// What the target checks on one input; each target defines it.
void checkInput(Bytes input);

// A failed check, as libFuzzer reports a crash.
inline void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace fuzzing
