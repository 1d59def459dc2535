// Numbered code pages through the C library's iconv, which knows Windows' code pages by the
// names "CP1250" … "CP1258" and the ISO 8859 ones by theirs.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/CodePage.h"

namespace tarvix {
namespace {

constexpr unsigned kIso8859First = 28591;  // Windows' numbers for ISO 8859-1 … 8859-16
constexpr unsigned kIso8859Last = 28606;
constexpr char16_t kReplacement = u'\uFFFD';

std::string IconvName(unsigned codePage) {
    if (codePage >= kIso8859First && codePage <= kIso8859Last) {
        return "ISO-8859-" + std::to_string(codePage - kIso8859First + 1);
    }
    return "CP" + std::to_string(codePage);
}

// A conversion that ends with the object, whatever way it ends.
class Conversion {
public:
    explicit Conversion(unsigned codePage)
        : handle_(iconv_open("UTF-16LE", IconvName(codePage).c_str())) {}
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    ~Conversion() {
        if (Opened()) iconv_close(handle_);
    }
    bool Opened() const {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value
        return handle_ != reinterpret_cast<iconv_t>(-1);
    }

    // One byte of a single-byte code page: its character, or nothing when it has none.
    std::optional<char16_t> Character(char byte) {
        char in = byte;
        char* inAt = &in;
        std::size_t inLeft = 1;
        std::array<char, 4> out{};
        char* outAt = out.data();
        std::size_t outLeft = out.size();
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        if (iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
            out.size() - outLeft != 2) {
            return std::nullopt;
        }
        return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                     static_cast<unsigned char>(out[1]) << 8);
    }

private:
    iconv_t handle_;
};

}  // namespace

std::optional<std::u16string> FromNumberedCodePage(std::string_view text, unsigned codePage) {
    Conversion conversion(codePage);
    if (!conversion.Opened()) return std::nullopt;
    // Byte by byte: the code pages of the card's texts hold one character per byte, and an
    // undefined byte costs that byte alone.
    std::u16string wide;
    wide.reserve(text.size());
    for (const char byte : text) wide += conversion.Character(byte).value_or(kReplacement);
    return wide;
}

}  // namespace tarvix
