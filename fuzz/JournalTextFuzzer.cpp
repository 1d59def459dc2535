// The card journal's quoting: for any bytes, one printable line between double quotes that
// decodes back to exactly those bytes, escaping only what must be escaped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sim/JournalText.h"

namespace {

using tarvix::fuzz::Require;

// The double quote would end the quoted text and the backslash starts an escape, so both need
// escaping although they are printable.
bool TakenLiterally(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case digits are not the journal's form
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its own length, so zero bytes in the input are part of the text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string quoted = tarvix::sim::QuoteForJournal(text);

    // The length comes first: a lone quote would pass as both front and back, and the size minus 2
    // below would wrap around.
    Require(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"',
            "between double quotes");
    for (const char c : quoted) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 && byte <= 0x7E, "printable ASCII only");
    }

    std::string decoded;
    const std::string_view inner = std::string_view(quoted).substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const auto byte = static_cast<unsigned char>(inner[i]);
        Require(byte != '"', "no bare double quote inside");
        if (byte != '\\') {
            decoded += inner[i];
            continue;
        }
        // Must hold before the next three characters are read. An escape such as \x0A that ends
        // the text has i + 3 on its last character, which still passes.
        Require(i + 3 < inner.size(), "escape complete");
        Require(inner[i + 1] == 'x', "escape is \\x");
        const int high = HexDigit(inner[i + 2]);
        const int low = HexDigit(inner[i + 3]);
        Require(high >= 0 && low >= 0, "two upper-case hex digits");
        // The digits 0A give 0 * 16 + 10 = 10.
        const auto escaped = static_cast<unsigned char>(high * 16 + low);
        // Refuses \x41, say, since the letter A stands for itself. Decoding alone would not notice
        // such a needless escape.
        Require(!TakenLiterally(escaped), "only bytes that need it are escaped");
        decoded += static_cast<char>(escaped);
        // Skips the x and both digits; the loop's own increment steps over the backslash.
        i += 3;
    }
    Require(decoded == text, "decodes back to the input");
    return 0;
}
