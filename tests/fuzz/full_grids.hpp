#pragma once

// What the differential fuzz targets share: the full valid grids their inputs start from, and
// the check that stops the run when the program and the oracle disagree.

#include <cstddef>
#include <iterator>

namespace fuzzing {

inline constexpr const char* fullGrids[] = {
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526",
    "693128475845736921712945836359267148486319257127854693534682719278591364961473582",
    "625837941974512386183649257396275418857194632412368579768953124549721863231486795",
    "693784512487512936125963874932651487568247391741398625319475268856129743274836159",
};

// The full grid an input starts from, picked by its first byte; null for an empty input.
inline const char* fullGridFor(const unsigned char* data, std::size_t size) {
    return size == 0 ? nullptr : fullGrids[data[0] % std::size(fullGrids)];
}

// A failed check, as libFuzzer reports a crash.
inline void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace fuzzing
