/*
 * Turns one command line into an answer and, for an accepted one, the update to the card item it
 * names. ReadCommand parts the line at "=", then the word picks the path: texts are decoded and
 * cut by the radiotext rule, numbers pass through Number with the item's largest value. Nothing is
 * kept between calls, so each line is judged alone.
 */
#include "playout/Command.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "playout/CardText.h"
#include "playout/ControlCharacters.h"
#include "rds/Vocabulary.h"

namespace tarvix::playout {
namespace {

// Only `word` is folded, and only its ASCII letters, so `upper` must be given in capitals: a
// lower-case letter there would never match.
bool SameWord(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

bool IsAnyOf(std::string_view word, std::initializer_list<std::string_view> upperWords) {
    for (const std::string_view upper : upperWords) {
        if (SameWord(word, upper)) return true;
    }
    return false;
}

// Decimal digits only, at most `largest`.
std::optional<unsigned> Number(std::string_view text, unsigned largest) {
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so a long run of digits cannot overflow: with 31 as the
        // largest, the value is at most 31 before a digit and 319 after it.
        if (value > largest) return std::nullopt;
    }
    return value;
}

CommandResult Accepted(Item item, std::string value) {
    return {Answer::Ok, Update{item, std::move(value)}};
}

CommandResult Flag(Item item, std::string_view value) {
    const auto number = Number(value, 1);
    if (!number) return {Answer::WrongValue, std::nullopt};
    return Accepted(item, rds::FlagValue(static_cast<int>(*number)));
}

}  // namespace

std::string_view AnswerText(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return "OK";
        case Answer::Unknown:
            return "ERR unknown";
        case Answer::WrongValue:
            return "ERR value";
        case Answer::Refused:
            return "ERR refused";
        case Answer::TooLong:
            return "ERR too long";
    }
    return {};
}

CommandResult ReadCommand(std::string_view line) {
    // The first "=" parts the line, so a text may hold others: "TEXT=A=B" gives "A=B".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {Answer::Unknown, std::nullopt};
    const std::string_view word = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));

    if (IsAnyOf(word, {"TEXT", "RT", "RT1"})) {
        // Decoded before the check, which needs whole characters: U+2028 is three bytes in UTF-8.
        const std::u16string text = FromOutsideBytes(value);
        // Control characters alone are not the empty text that clears: what the sender meant
        // is unknown, and the standing text stays.
        if (!text.empty() &&
            std::ranges::all_of(text, [](char16_t unit) { return IsControlCharacter(unit); })) {
            return {Answer::WrongValue, std::nullopt};
        }
        // An empty result is accepted too; Clears() reads it as the end of playout's text.
        return Accepted(Item::RT, ToCardRadiotext(text));
    }
    if (SameWord(word, "TA")) return Flag(Item::TA, value);
    if (SameWord(word, "TP")) return Flag(Item::TP, value);
    if (SameWord(word, "MS")) return Flag(Item::MS, value);
    if (SameWord(word, "PTY")) {
        const auto number = Number(value, 31);
        if (!number) return {Answer::WrongValue, std::nullopt};
        return Accepted(Item::PTY, rds::ProgrammeTypeValue(static_cast<int>(*number)));
    }
    // The value plays no part: "PI=" alone is refused as well.
    if (IsAnyOf(word, {"PS", "PI", "AF", "ECC", "DI"})) return {Answer::Refused, std::nullopt};
    return {Answer::Unknown, std::nullopt};
}

}  // namespace tarvix::playout
