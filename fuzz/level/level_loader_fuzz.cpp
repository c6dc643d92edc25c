/*
 * Passes each libFuzzer input to LoadAndPlayLevel and ignores the outcome, since findings abort.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "level_loader_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)annelid::fuzzing::LoadAndPlayLevel(std::span<const std::uint8_t>(data, size));
    return 0;
}
