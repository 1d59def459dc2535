#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::rds {

// The RDS character set: the basic code table of IEC 62106 (Annex E). Texts reach the card in
// the system's 8-bit code page, taken here as Latin-1; receivers read RDS codes, which differ
// from Latin-1 above 0x7F and in a few ASCII places ("$" is 0xAB, 0x24 is "¤").

// The RDS code of a Latin-1 character, or nothing when the table has no such character.
std::optional<std::uint8_t> RdsCodeOf(unsigned char latin1);

// The character an RDS code stands for, or nothing for a code the table leaves unused.
std::optional<char32_t> CharacterOf(std::uint8_t rdsCode);

// A text turned into RDS codes; each character without a code became a blank.
struct RdsText {
    std::string codes;
    std::string unmappable;  // the Latin-1 characters that became blanks, in order
};
RdsText ToRdsText(std::string_view latin1);

// RDS codes back to Latin-1, as a receiver would show them; a character Latin-1 lacks, or an
// unused code, becomes '?'.
std::string ToLatin1(std::string_view rdsCodes);

// RDS codes as UTF-8, for a terminal; an unused code becomes '?'.
std::string ToUtf8(std::string_view rdsCodes);

}  // namespace tarvix::rds
