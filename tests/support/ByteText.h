#pragma once

#include <initializer_list>
#include <string>

namespace tarvix::test {

// Bytes written as numbers, for protocol data that is mostly not text.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += static_cast<char>(value);
    return bytes;
}

}  // namespace tarvix::test
