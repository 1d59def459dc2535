/*
 * Turns a card call into one line of text and back. The readers take their parts off the front of
 * one shared view, in the order JournalLine writes them, and anything left at the end is an error.
 * Each argument's reader also takes the single blank before it.
 */
#include "sim/JournalLine.h"

#include <charconv>

#include "sim/JournalText.h"

namespace tarvix::sim {
namespace {

constexpr std::string_view kSetFrequency = "SetFrequency";
constexpr std::string_view kSetRds = "SetRDS";

// The next word of the line up to a blank or its end, taken off the front.
std::string_view Word(std::string_view& rest) {
    const std::size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    // The blank stays in `rest` for the next reader to check: "SetFrequency 100000 2" leaves "
    // 100000 2".
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

void Blank(std::string_view& rest, std::string_view what) {
    if (rest.empty())
        throw JournalLineError("line cut short: " + std::string(what) + " is missing");
    if (rest.front() != ' ')
        throw JournalLineError("a blank must come before " + std::string(what));
    rest.remove_prefix(1);
}

std::uint32_t Number(std::string_view& rest, std::string_view what) {
    Blank(rest, what);
    const std::string_view digits = Word(rest);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops quietly at the first character that is no digit, so `end` must be the end
    // of the word: "12a" is refused. 4294967296 fails with a range error, and a second blank in a
    // row gives an empty word.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw JournalLineError(std::string(what) +
                               " is not a 32-bit decimal number: " + QuoteForJournal(digits));
    }
    return number;
}

std::string Text(std::string_view& rest, std::string_view what) {
    Blank(rest, what);
    try {
        // Word would stop at a blank inside the quotes; ReadQuoted goes on to the closing quote
        // and moves `rest` past it.
        return ReadQuoted(rest);
    } catch (const std::invalid_argument& error) {
        // Rethrown as JournalLineError, the one type that readers of whole lines, such as Parse in
        // CardMemory.cpp, catch for a bad line.
        throw JournalLineError(std::string(what) + ": " + error.what());
    }
}

}  // namespace

std::string JournalLine(const CardCall& call) {
    switch (call.entry) {
        case CardCall::Entry::IsTarvix2007:
            return "IsTarvix2007";
        case CardCall::Entry::SetFrequency:
            return std::string(kSetFrequency) + " " + std::to_string(call.frequencyKHz) + " " +
                   std::to_string(call.level);
        case CardCall::Entry::SetMono:
            return "SetMono";
        case CardCall::Entry::SetStereo:
            return "SetStereo";
        case CardCall::Entry::SetRds:
            return std::string(kSetRds) + " " + QuoteForJournal(call.name) + " " +
                   QuoteForJournal(call.value);
    }
    // Reached only when `entry` holds none of the enum's named values.
    return {};
}

CardCall ParseJournalLine(std::string_view line) {
    std::string_view rest = line;
    // A line that begins with a blank gives an empty word here and is refused as no card call.
    const std::string_view entry = Word(rest);
    CardCall call;
    if (entry == "IsTarvix2007") {
        call.entry = CardCall::Entry::IsTarvix2007;
    } else if (entry == kSetFrequency) {
        call.entry = CardCall::Entry::SetFrequency;
        call.frequencyKHz = Number(rest, "the frequency");
        call.level = Number(rest, "the level");
    } else if (entry == "SetMono") {
        call.entry = CardCall::Entry::SetMono;
    } else if (entry == "SetStereo") {
        call.entry = CardCall::Entry::SetStereo;
    } else if (entry == kSetRds) {
        call.entry = CardCall::Entry::SetRds;
        call.name = Text(rest, "the item name");
        call.value = Text(rest, "the item value");
    } else {
        throw JournalLineError("not a card call: " + QuoteForJournal(line));
    }
    // Even one trailing blank is refused, as in "SetMono ".
    if (!rest.empty()) {
        throw JournalLineError("unexpected text after the call: " + QuoteForJournal(rest));
    }
    return call;
}

}  // namespace tarvix::sim
