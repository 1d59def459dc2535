// The virtual card: the five entry points of the maker's transmitter library, for machines
// without the card. Every call is journalled (TARVIX_SIM_JOURNAL) and traced
// (TARVIX_SIM_TRACE=1), and the transmitter's state is kept as a real card would keep it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "CallingConvention.h"
#include "JournalText.h"

#if defined(_WIN32)
#define TARVIX_EXPORT extern "C" __declspec(dllexport)
#else
#define TARVIX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct TransmitterState {
    bool onAir = false;
    std::uint32_t frequencyKHz = 0;
    std::uint32_t level = 0;
    bool stereo = false;
    bool encoderOn = false;
    std::map<std::string, std::string> rdsItems;
};

TransmitterState& State() {
    static TransmitterState state;
    return state;
}

std::string DescribeState() {
    const TransmitterState& s = State();
    std::string text = s.onAir ? "on air " + std::to_string(s.frequencyKHz) + " kHz level " +
                                     std::to_string(s.level)
                               : std::string("off");
    text += s.stereo ? ", stereo" : ", mono";
    text += s.encoderOn ? ", RDS on" : ", RDS off";
    return text + ", " + std::to_string(s.rdsItems.size()) + " RDS items";
}

// One line per call: appended and flushed at once to the journal, echoed to stderr when traced.
void Record(const std::string& line) {
    if (const char* journal = std::getenv("TARVIX_SIM_JOURNAL"); journal && *journal) {
        if (std::FILE* file = std::fopen(journal, "ab")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
    if (const char* trace = std::getenv("TARVIX_SIM_TRACE"); trace && std::string(trace) == "1") {
        std::fprintf(stderr, "tarvixapi: %-40s [%s]\n", line.c_str(), DescribeState().c_str());
        std::fflush(stderr);
    }
}

}  // namespace

TARVIX_EXPORT std::int32_t TARVIX_STDCALL IsTarvix2007() {
    Record("IsTarvix2007");
    const char* present = std::getenv("TARVIX_SIM_PRESENT");
    return present && *present ? static_cast<std::int32_t>(std::strtol(present, nullptr, 10)) : 1;
}

TARVIX_EXPORT void TARVIX_STDCALL SetFrequency(std::uint32_t frequencyKHz, std::uint32_t level) {
    TransmitterState& s = State();
    s.onAir = !(frequencyKHz == 86000 && level == 0);
    s.frequencyKHz = frequencyKHz;
    s.level = level;
    Record("SetFrequency " + std::to_string(frequencyKHz) + " " + std::to_string(level));
}

TARVIX_EXPORT void TARVIX_STDCALL SetMono() {
    State().stereo = false;
    Record("SetMono");
}

TARVIX_EXPORT void TARVIX_STDCALL SetStereo() {
    State().stereo = true;
    Record("SetStereo");
}

#ifndef TARVIX_SIM_WITHOUT_SETRDS
TARVIX_EXPORT void TARVIX_STDCALL SetRDS(const char* name, const char* value) {
    TransmitterState& s = State();
    s.rdsItems[name] = value;
    if (std::string(name) == "PWR") s.encoderOn = std::string(value) == "1";
    Record("SetRDS " + tarvix::sim::QuoteForJournal(name) + " " +
           tarvix::sim::QuoteForJournal(value));
}
#endif
