#pragma once

#include <cstdio>
#include <cstdlib>

namespace tarvix::fuzz {

// Stops the run with a message when a property does not hold; libFuzzer keeps the input.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

}  // namespace tarvix::fuzz
