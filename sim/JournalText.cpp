/*
 * Writes any bytes as quoted printable ASCII and reads them back unchanged. Both directions share
 * TakenLiterally, so the reader refuses a bare byte that the writer would have escaped. Line ends
 * and NUL are escaped as well, which keeps a quoted text on one line.
 */
#include "sim/JournalText.h"

#include <stdexcept>

namespace tarvix::sim {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool TakenLiterally(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Lower-case digits are refused, since the writer uses upper case only.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex(unsigned char byte) {
    return {'0', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
}

}  // namespace

std::string QuoteForJournal(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (TakenLiterally(byte)) {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0F];
        }
    }
    quoted += '"';
    return quoted;
}

std::string ReadQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        throw std::invalid_argument("a double quote must open the text");
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            // `rest` moves only on success; when an exception is thrown it still begins at the
            // opening quote.
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c == '\\') {
            // substr gives fewer than four characters near the end of the line, and the size test
            // below then keeps the indexing in range.
            const std::string_view escape = rest.substr(i, 4);
            const int high = escape.size() == 4 && escape[1] == 'x' ? HexDigit(escape[2]) : -1;
            const int low = high >= 0 ? HexDigit(escape[3]) : -1;
            if (low < 0) {
                throw std::invalid_argument("broken escape " + std::string(escape) +
                                            ": a backslash must begin \\xNN, two upper-case "
                                            "hex digits");
            }
            // For \x4A, high is 4 and low is 10, which gives byte 74.
            text += static_cast<char>(high * 16 + low);
            // The loop's own step takes the fourth character of the escape.
            i += 3;
        } else if (!TakenLiterally(byte)) {
            throw std::invalid_argument("the byte " + Hex(byte) + " must be written as \\x" +
                                        Hex(byte).substr(2));
        } else {
            text += c;
        }
    }
    throw std::invalid_argument("line cut short: no double quote closes the text");
}

}  // namespace tarvix::sim
