// The virtual card: the five entry points of the maker's transmitter library, for machines
// without the card. Every call is journalled (TARVIX_SIM_JOURNAL) and traced
// (TARVIX_SIM_TRACE=1), and the transmitter and its RDS encoder keep their state as a real
// card would; the encoder's notes on items it cannot use go to the trace. The encoder's data
// outlives the program, as the card's outlives the panel while the machine runs (CardMemory).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/CallingConvention.h"
#include "platform/CodePage.h"
#include "rds/CardState.h"
#include "sim/CardMemory.h"
#include "sim/JournalLine.h"

#if defined(_WIN32)
#define TARVIX_EXPORT extern "C" __declspec(dllexport)
#else
#define TARVIX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A variant built wrong on purpose leaves the arguments to the caller (cdecl), so that the check
// of the stack discipline on 32-bit Windows can show that it tells the two apart.
#if defined(TARVIX_SIM_CALLER_POPS)
#define TARVIX_ENTRY __attribute__((__cdecl__))
#else
#define TARVIX_ENTRY TARVIX_STDCALL
#endif

namespace {

using tarvix::sim::CardCall;

CardCall Call(CardCall::Entry entry) {
    CardCall call;
    call.entry = entry;
    return call;
}

// A failure of the card's own, not of a call: on standard error whether traced or not.
void Report(const std::string& text) {
    std::fprintf(stderr, "tarvixapi: %s\n", text.c_str());
    std::fflush(stderr);
}

// The card's memory of its RDS data, when the environment names a place for it.
std::optional<tarvix::sim::CardMemory>& Memory() {
    static std::optional<tarvix::sim::CardMemory> memory = [] {
        std::optional<tarvix::sim::CardMemory> kept;
        if (auto file = tarvix::sim::CardMemory::DefaultFile()) kept.emplace(std::move(*file));
        return kept;
    }();
    return memory;
}

// The card as it comes up: its texts read in the code page the panel writes them in, its
// encoder holding the data an earlier run gave it.
tarvix::rds::CardState StartedCard() {
    tarvix::rds::CardState card([](std::string_view bytes) { return tarvix::FromCodePage(bytes); });
    if (!Memory()) {
        Report("no folder to keep the RDS data in: set TARVIX_SIM_STATE");
        return card;
    }
    try {
        for (const auto& [name, value] : Memory()->Recall()) card.SetRds(name, value);
    } catch (const tarvix::sim::CardMemoryError& error) {
        Report(std::string(error.what()) + "; the card starts without the RDS data it kept");
    }
    return card;
}

tarvix::rds::CardState& State() {
    static tarvix::rds::CardState state = StartedCard();
    return state;
}

std::string DescribeState() {
    const tarvix::rds::CardState& s = State();
    std::string text = s.OnAir() ? "on air " + std::to_string(s.FrequencyKHz()) + " kHz level " +
                                       std::to_string(s.Level())
                                 : std::string("off");
    text += s.Stereo() ? ", stereo" : ", mono";
    text += s.programme().encoderOn ? ", RDS on" : ", RDS off";
    char pi[16];
    std::snprintf(pi, sizeof pi, ", PI %04X", unsigned{s.programme().Pi()});
    text += s.programme().HasPi() ? pi : ", no PI";
    return text + ", " + std::to_string(s.ItemNamesReceived()) + " RDS items";
}

// One line per call: appended and flushed at once to the journal, echoed to stderr when traced,
// followed there by the encoder's notes.
void Record(const CardCall& call, const std::vector<std::string>& notes = {}) {
    const std::string line = tarvix::sim::JournalLine(call);
    if (const char* journal = std::getenv("TARVIX_SIM_JOURNAL"); journal && *journal) {
        if (std::FILE* file = std::fopen(journal, "ab")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
    if (const char* trace = std::getenv("TARVIX_SIM_TRACE"); trace && std::string(trace) == "1") {
        std::fprintf(stderr, "tarvixapi: %-40s [%s]\n", line.c_str(), DescribeState().c_str());
        for (const std::string& note : notes)
            std::fprintf(stderr, "tarvixapi:   %s\n", note.c_str());
        std::fflush(stderr);
    }
}

}  // namespace

TARVIX_EXPORT std::int32_t TARVIX_ENTRY IsTarvix2007() {
    Record(Call(CardCall::Entry::IsTarvix2007));
    const char* present = std::getenv("TARVIX_SIM_PRESENT");
    return present && *present ? static_cast<std::int32_t>(std::strtol(present, nullptr, 10)) : 1;
}

TARVIX_EXPORT void TARVIX_ENTRY SetFrequency(std::uint32_t frequencyKHz, std::uint32_t level) {
    State().SetFrequency(frequencyKHz, level);
    CardCall call = Call(CardCall::Entry::SetFrequency);
    call.frequencyKHz = frequencyKHz;
    call.level = level;
    Record(call);
}

TARVIX_EXPORT void TARVIX_ENTRY SetMono() {
    State().SetMono();
    Record(Call(CardCall::Entry::SetMono));
}

TARVIX_EXPORT void TARVIX_ENTRY SetStereo() {
    State().SetStereo();
    Record(Call(CardCall::Entry::SetStereo));
}

#ifndef TARVIX_SIM_WITHOUT_SETRDS
TARVIX_EXPORT void TARVIX_ENTRY SetRDS(const char* name, const char* value) {
    const std::vector<std::string> notes = State().SetRds(name, value);
    if (Memory()) {
        try {
            Memory()->Keep(State().ItemsTaken());
        } catch (const tarvix::sim::CardMemoryError& error) {
            Report(std::string(error.what()) + "; the card forgets it when the program ends");
        }
    }
    CardCall call = Call(CardCall::Entry::SetRds);
    call.name = name;
    call.value = value;
    Record(call, notes);
}
#endif
