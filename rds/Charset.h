#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::rds {

// The RDS character set: the basic code table of IEC 62106 (Annex E). Texts reach the card in
// an 8-bit code page and are read through Unicode; receivers read RDS codes, which differ from
// every 8-bit code page above 0x7F and in a few ASCII places ("$" is 0xAB, 0x24 is "¤").

// The RDS code of a character, or nothing when the table has no such character.
std::optional<std::uint8_t> RdsCodeOf(char32_t character);

// The character an RDS code stands for, or nothing for a code the table leaves unused.
std::optional<char32_t> CharacterOf(std::uint8_t rdsCode);

// A text turned into RDS codes; each character without a code became a blank.
struct RdsText {
    std::string codes;
    std::u16string unmappable;  // the characters that became blanks, in order
};
RdsText ToRdsText(std::u16string_view text);

// How the card reads the bytes of a text: as the characters they stand for in the code page
// they were written in.
using TextDecoder = std::function<std::u16string(std::string_view bytes)>;

// Latin-1 bytes as the characters they stand for: the code page of texts on every system but
// Windows.
std::u16string FromLatin1(std::string_view bytes);

// RDS codes back to Latin-1, as a receiver would show them; a character Latin-1 lacks, or an
// unused code, becomes '?'.
std::string ToLatin1(std::string_view rdsCodes);

// RDS codes as UTF-8, for a terminal; an unused code becomes '?'.
std::string ToUtf8(std::string_view rdsCodes);

}  // namespace tarvix::rds
