/*
 * Describes in text what a receiver would show for a card's present state. A fresh AirStream
 * produces groups from the card, and a Receiver and a PsSequence follow each of them until the PS
 * turn is complete and enough groups have passed for the radiotext, or the limit is reached. Only
 * then is the receiver's view read and put into lines, with a default where a value never arrived.
 */
#include "tools/tarvix-rds/ReceiverSummary.h"

#include <cstdio>

#include "rds/AirTime.h"
#include "rds/Charset.h"
#include "rds/ProgrammeTypes.h"
#include "rds/Receiver.h"
#include "tools/tarvix-rds/PsSequence.h"

namespace tarvix::tool {
namespace {

// Long enough for a whole radiotext: 16 segments, two 2A groups in every 11.
constexpr std::uint64_t kLeastGroups = 200;
// Longer than any rotation: 40 slots of 9 seconds each.
constexpr std::uint64_t kMostGroups = rds::GroupsIn(40 * 10 + 10);

std::string Format(const char* format, double number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string Quoted(const std::string& rdsCodes) {
    return "\"" + rds::ToUtf8(rdsCodes) + "\"";
}

std::string Frequencies(const std::vector<std::uint8_t>& afs) {
    if (afs.empty()) return "none";
    std::string text;
    for (const std::uint8_t code : afs) {
        text += (text.empty() ? "" : ", ") + Format("%.1f", rds::AfTenthsOfMegahertz(code) / 10.0);
    }
    return text + " MHz";
}

std::string DecoderId(const std::optional<std::array<bool, 4>>& di) {
    if (!di) return "(not received)";
    std::string text = (*di)[0] ? "stereo" : "mono";
    if ((*di)[1]) text += ", artificial head";
    if ((*di)[2]) text += ", compressed";
    if ((*di)[3]) text += ", dynamic PTY";
    return text;
}

std::string PsLines(const std::vector<PsShown>& names) {
    // A single name comes from PsSequence with 0 groups, so it is caught before the lines that
    // print a time.
    if (names.size() == 1) return "PS:  " + Quoted(names.front().name) + " all the time\n";
    std::string text;
    for (const PsShown& shown : names) {
        text += (text.empty() ? "PS:  " : "     ") + Quoted(shown.name) + " for " +
                Format("%.1f", rds::SecondsAt(shown.groups)) + " s\n";
    }
    return text + "     then again from the first\n";
}

}  // namespace

// Meant for a card whose RdsOnAir() is false. The missing PI is not tested itself: it is the
// reason left when neither the transmitter nor the encoder is off.
std::string WhyNoRds(const rds::CardState& card) {
    if (!card.OnAir()) return "the transmitter is switched off";
    if (!card.programme().encoderOn) return "the encoder is switched off";
    return "the encoder has no PI, since no \"CCAC\" came, and sends nothing without one; "
           "\"Update RDS\" gives it its data";
}

std::string ReceiverSummary(const rds::CardState& card) {
    if (!card.OnAir()) return "Nothing on the air: the transmitter is switched off.\n";
    std::string text = "Tuned to " + Format("%.3f", card.FrequencyKHz() / 1000.0) + " MHz, " +
                       (card.Stereo() ? "stereo" : "mono") + ".\n";
    if (!card.RdsOnAir()) return text + "No RDS: " + WhyNoRds(card) + ".\n";

    rds::AirStream air;
    rds::Receiver receiver;
    PsSequence sequence;
    for (std::uint64_t slot = 0; slot < kMostGroups; ++slot) {
        // The group is dereferenced without a test, so the RdsOnAir() return above must stay ahead
        // of this loop.
        receiver.Take(*air.Next(card).group);
        // Runs after Next, because it reads the encoder's state as that slot left it; slot + 1
        // counts the groups sent so far.
        sequence.Watch(air, card.programme(), slot + 1);
        // The earliest break is at slot 200, after 201 groups. A rotation that stays on one PS
        // slot never completes, since Watch returns early while the slot is unchanged; kMostGroups
        // ends the loop then.
        if (slot >= kLeastGroups && sequence.Complete()) break;
    }
    const rds::ReceiverView& view = receiver.View();
    char pi[8];
    std::snprintf(pi, sizeof pi, "%04X", unsigned{view.pi.value_or(0)});
    const std::uint8_t pty = view.programmeType.value_or(0);
    text += std::string("PI:  ") + pi + "\n";
    text += PsLines(sequence.Names());
    text += "RT:  " + Quoted(view.radiotext) + "\n";
    text += "PTY: " + std::to_string(pty) + " " + rds::ProgrammeTypeName(pty) + "\n";
    text += std::string("TP:  ") + (view.trafficProgramme ? "1" : "0") +
            "    TA: " + (view.trafficAnnouncement ? "1" : "0") +
            "    MS: " + (view.music ? "music" : "speech") + "\n";
    text += "DI:  " + DecoderId(view.decoderId) + "\n";
    text += "AF:  " + Frequencies(view.afs) + "\n";
    char ecc[8];
    std::snprintf(ecc, sizeof ecc, "%02X", unsigned{view.extendedCountry.value_or(0)});
    // The buffer holds 00 when no code came, so the test here keeps that from showing as a
    // received one.
    text += std::string("ECC: ") + (view.extendedCountry ? ecc : "none") + "\n";
    return text;
}

}  // namespace tarvix::tool
