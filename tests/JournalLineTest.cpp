// The journal's line format, as the virtual card writes it and tarvix-rds reads it.
#include <gtest/gtest.h>

#include "sim/JournalLine.h"

namespace tarvix {
namespace {

using sim::CardCall;

// Checks JournalLine and ParseJournalLine against each other and against literal lines, so that
// writer and reader cannot drift together into another format. The first test takes each call
// through both directions. The later ones give bad lines to the parser alone and look for a
// fragment of the text in the JournalLineError it must throw. No window or card library takes
// part, and the tests share no state.
TEST(JournalLine, EveryCallReadsBackAsWritten) {
    std::vector<CardCall> calls(6);
    calls[0].entry = CardCall::Entry::IsTarvix2007;
    calls[1].entry = CardCall::Entry::SetFrequency;
    calls[1].frequencyKHz = 100000;
    calls[1].level = 2;
    calls[2].entry = CardCall::Entry::SetMono;
    calls[3].entry = CardCall::Entry::SetStereo;
    calls[4].entry = CardCall::Entry::SetRds;
    calls[4].name = "PS00";
    calls[4].value = "ROCK";
    calls[5].entry = CardCall::Entry::SetRds;
    calls[5].name = "RT";
    // The literal is in two parts because a hex escape takes in all the hex digits that follow it:
    // in one piece, \xF6 would swallow the b and e of "bel".
    calls[5].value = std::string(
        "\"M\xF6"
        "bel\\\x01\xFF",
        9);
    const std::vector<std::string> lines{"IsTarvix2007",
                                         "SetFrequency 100000 2",
                                         "SetMono",
                                         "SetStereo",
                                         "SetRDS \"PS00\" \"ROCK\"",
                                         "SetRDS \"RT\" \"\\x22M\\xF6bel\\x5C\\x01\\xFF\""};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(sim::JournalLine(calls[i]), lines[i]);
        const CardCall read = sim::ParseJournalLine(lines[i]);
        EXPECT_EQ(read.entry, calls[i].entry);
        // Fields that a call does not use are compared too, so the parser must leave them as they
        // are in a new CardCall.
        EXPECT_EQ(read.frequencyKHz, calls[i].frequencyKHz);
        EXPECT_EQ(read.level, calls[i].level);
        EXPECT_EQ(read.name, calls[i].name);
        EXPECT_EQ(read.value, calls[i].value);
    }
    // The largest 32-bit value, 2^32 - 1, still parses; the next test has one more refused.
    EXPECT_EQ(sim::ParseJournalLine("SetFrequency 4294967295 0").frequencyKHz, 4294967295u);
}

TEST(JournalLine, WhatIsWrongWithABadLine) {
    // Near misses count as bad: the call's name is case-sensitive, \xe4 fails for its lower-case
    // digits, and in the last line the second space stands where the quote is due.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Hello", "not a card call"},
        {"setmono", "not a card call"},
        {"SetMono now", "unexpected text after the call"},
        {"SetFrequency 100000", "line cut short: the level is missing"},
        {"SetFrequency", "line cut short: the frequency is missing"},
        {"SetFrequency 100000 x", "the level is not a 32-bit decimal number"},
        {"SetFrequency 4294967296 2", "the frequency is not a 32-bit decimal number"},
        {"SetFrequency -1 2", "the frequency is not a 32-bit decimal number"},
        {"SetRDS \"PS00\"", "line cut short: the item value is missing"},
        {"SetRDS \"PS00\" \"ROC", "no double quote closes the text"},
        {"SetRDS \"PS00\" ROCK", "a double quote must open the text"},
        {"SetRDS \"PS00\" \"\\x4\"", "broken escape"},
        {"SetRDS \"PS00\" \"\\xe4\"", "broken escape"},
        {"SetRDS \"PS00\" \"\\n\"", "broken escape"},
        {"SetRDS \"PS00\" \"M\xC3\xB6\"", "the byte 0xC3 must be written as \\xC3"},
        {"SetRDS \"PS00\" \"A\" \"B\"", "unexpected text after the call"},
        {"SetRDS  \"PS00\" \"A\"", "a double quote must open the text"}};
    for (const auto& [line, problem] : cases) {
        try {
            sim::ParseJournalLine(line);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const sim::JournalLineError& error) {
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos)
                << line << ": " << error.what();
        }
    }
}

// The message shows the line's bytes as the journal writes them: whole, whoever prints it.
TEST(JournalLine, ABadLineShowsInTheMessageByteForByte) {
    // The lengths are given because a literal would otherwise end at its first NUL, leaving only
    // "Set" of the first line. In the last line the number's text runs up to the space, so the NUL
    // is part of it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {std::string("Set\0Mono", 8), "not a card call: \"Set\\x00Mono\""},
        {std::string("SetMono \0\x01\"", 11), "after the call: \" \\x00\\x01\\x22\""},
        {std::string("SetFrequency 1\0 2", 17), "not a 32-bit decimal number: \"1\\x00\""}};
    for (const auto& [line, message] : cases) {
        try {
            sim::ParseJournalLine(line);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const sim::JournalLineError& error) {
            // what() is a C string, which a raw NUL would cut short; only escaped bytes let the
            // whole message be found.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tarvix
