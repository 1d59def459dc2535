#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvix {

// A stored text that should hold a number but does not.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text read as a signed 32-bit decimal integer: optional leading blanks, an optional
// sign, then decimal digits only. Empty when it is anything else or does not fit.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

// As ParseDecimal, but raises ConversionError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

}  // namespace tarvix
