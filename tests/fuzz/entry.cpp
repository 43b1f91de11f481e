// The libFuzzer entry of every target: each input goes to the target's check.

#include "fuzzing.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::checkInput({data, size});
    return 0;
}
