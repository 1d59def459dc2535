#pragma once

#include <cstdint>

namespace tarvix::test {

// Calls `entry` with two 32-bit arguments pushed as the Windows API pushes them (the last one
// first), and returns by how many bytes the stack pointer moved across the call: 0 when the
// callee removed its arguments, as the Windows API convention demands, -8 when it left them.
// The stack is put right afterwards, so a callee of the wrong convention does no harm here.
extern "C" std::int32_t StackDriftOfTwoArgumentCall(
    const void* entry, std::uint32_t first,
    std::uint32_t second) __asm__("tarvix_stack_drift_of_two_argument_call");

}  // namespace tarvix::test
