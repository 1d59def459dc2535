/*
 * Reads signed 32-bit decimals by gathering digits in 64 bits and checking the range, with one
 * form that returns empty on failure and one that throws.
 */
#include "app/logic/IntegerText.h"

#include <limits>

namespace tarvix {

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at each digit, so a long text cannot overflow the 64-bit value. The extra 1 lets
        // 2147483648 through for the sake of "-2147483648"; without a minus the check after the
        // loop rejects it.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(const std::string& text) {
    if (const auto value = ParseDecimal(text)) return *value;
    throw ConversionError("'" + text + "' is not a valid integer value");
}

}  // namespace tarvix
