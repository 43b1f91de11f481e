#pragma once

// What the targets that start from a full valid grid share: the grids, the pick of one by the
// input's first byte, and a byte for each cell from the rest.

#include "fuzzing.hpp"

#include <iterator>
#include <optional>

namespace fuzzing {

inline constexpr const char* fullGrids[] = {
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526",
    "693128475845736921712945836359267148486319257127854693534682719278591364961473582",
    "625837941974512386183649257396275418857194632412368579768953124549721863231486795",
    "693784512487512936125963874932651487568247391741398625319475268856129743274836159",
};

// An input read as a full grid and a byte for each cell.
struct GridInput {
    const char* full; // 81 digits
    Bytes cellBytes;  // the bytes after the first; a short input has 0 for the cells past it

    // The number the full grid holds in cell 0..80.
    [[nodiscard]] int numberIn(int cell) const { return full[cell] - '0'; }
    [[nodiscard]] int byteFor(int cell) const {
        const auto at = static_cast<std::size_t>(cell);
        return at < cellBytes.size() ? cellBytes[at] : 0;
    }
};

// The full grid the first byte picks, and the rest; nothing for an empty input.
inline std::optional<GridInput> gridInputOf(Bytes input) {
    if (input.empty()) {
        return std::nullopt;
    }
    return GridInput{fullGrids[input[0] % std::size(fullGrids)], input.subspan(1)};
}

} // namespace fuzzing
