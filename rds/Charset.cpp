/*
 * Translates texts between Unicode, Latin-1, UTF-8 and RDS codes through a single table. Towards
 * characters, a code less 0x20 is the index; towards codes, a map built from the same table is
 * searched, so a change to the table reaches both directions. A text for the air is decoded to
 * UTF-16 first and then passes through ToRdsText, which puts a blank for what has no code; the way
 * back puts '?' instead.
 */
#include "rds/Charset.h"

#include <array>
#include <map>

namespace tarvix::rds {
namespace {

// Codes 0x20 to 0xFF; 0 marks a code the table leaves unused.
constexpr std::array<char32_t, 224> kTable{
    // 0x20
    U' ', U'!', U'"', U'#', U'¤', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'―', U'_',
    // 0x60
    U'‖', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'¯', 0,
    // 0x80
    U'á', U'à', U'é', U'è', U'í', U'ì', U'ó', U'ò', U'ú', U'ù', U'Ñ', U'Ç', U'Ş', U'ß', U'¡', U'Ĳ',
    // 0x90
    U'â', U'ä', U'ê', U'ë', U'î', U'ï', U'ô', U'ö', U'û', U'ü', U'ñ', U'ç', U'ş', U'ğ', U'ı', U'ĳ',
    // 0xA0
    U'ª', U'α', U'©', U'‰', U'Ğ', U'ě', U'ň', U'ő', U'π', U'€', U'£', U'$', U'←', U'↑', U'→', U'↓',
    // 0xB0
    U'º', U'¹', U'²', U'³', U'±', U'İ', U'ń', U'ű', U'µ', U'¿', U'÷', U'°', U'¼', U'½', U'¾', U'§',
    // 0xC0
    U'Á', U'À', U'É', U'È', U'Í', U'Ì', U'Ó', U'Ò', U'Ú', U'Ù', U'Ř', U'Č', U'Š', U'Ž', U'Ð', U'Ŀ',
    // 0xD0
    U'Â', U'Ä', U'Ê', U'Ë', U'Î', U'Ï', U'Ô', U'Ö', U'Û', U'Ü', U'ř', U'č', U'š', U'ž', U'đ', U'ŀ',
    // 0xE0
    U'Ã', U'Å', U'Æ', U'Œ', U'ŷ', U'Ý', U'Õ', U'Ø', U'Þ', U'Ŋ', U'Ŕ', U'Ć', U'Ś', U'Ź', U'Ŧ', U'ð',
    // 0xF0
    U'ã', U'å', U'æ', U'œ', U'ŵ', U'ý', U'õ', U'ø', U'þ', U'ŋ', U'ŕ', U'ć', U'ś', U'ź', U'ŧ', 0};

constexpr std::uint8_t kBlank = 0x20;

// The table read backwards: characters in order, each with its code.
const std::map<char32_t, std::uint8_t>& CodesOfCharacters() {
    // Built once, on the first call; later calls only read it.
    static const auto codes = [] {
        std::map<char32_t, std::uint8_t> map;
        for (std::size_t i = 0; i < kTable.size(); ++i) {
            // Index 0 is code 0x20, so '$' at index 139 gets 0xAB. Unused entries are skipped, or
            // U+0000 would gain a code.
            if (kTable[i] != 0) map.emplace(kTable[i], static_cast<std::uint8_t>(0x20 + i));
        }
        return map;
    }();
    return codes;
}

// Three bytes are the longest form here, enough up to U+FFFF, and the table has no character above
// that. The euro sign, U+20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value); };
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::optional<std::uint8_t> RdsCodeOf(char32_t character) {
    const auto& codes = CodesOfCharacters();
    const auto found = codes.find(character);
    if (found == codes.end()) return std::nullopt;
    return found->second;
}

std::optional<char32_t> CharacterOf(std::uint8_t rdsCode) {
    // The range test must come first: below 0x20 the unsigned subtraction would wrap to an index
    // far past the table.
    if (rdsCode < 0x20 || kTable[rdsCode - 0x20u] == 0) return std::nullopt;
    return kTable[rdsCode - 0x20u];
}

// Puts out one code per UTF-16 unit, so a character written as a surrogate pair becomes two
// blanks.
RdsText ToRdsText(std::u16string_view characters) {
    RdsText text;
    for (const char16_t c : characters) {
        const auto code = RdsCodeOf(c);
        text.codes += static_cast<char>(code.value_or(kBlank));
        if (!code) text.unmappable += c;
    }
    return text;
}

std::u16string FromLatin1(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    // Through unsigned char first, or 0xE9 would become 0xFFE9 where char is signed.
    for (const char c : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
}

std::string ToLatin1(std::string_view rdsCodes) {
    std::string text;
    for (const char c : rdsCodes) {
        const auto character = CharacterOf(static_cast<std::uint8_t>(c));
        // Latin-1 is the first 256 code points, so code 0x24 comes back as byte 0xA4, while 0xA9,
        // the euro sign, becomes '?'.
        text += character && *character < 256 ? static_cast<char>(*character) : '?';
    }
    return text;
}

std::string ToUtf8(std::string_view rdsCodes) {
    std::string text;
    for (const char c : rdsCodes) {
        AppendUtf8(text, CharacterOf(static_cast<std::uint8_t>(c)).value_or(U'?'));
    }
    return text;
}

}  // namespace tarvix::rds
