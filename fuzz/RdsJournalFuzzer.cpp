// Journal lines of any bytes, played on a card: a call reads back as the journal wrote it, an
// item the encoder cannot use changes nothing, and whatever the items, the air carries only
// groups that check, whose texts are RDS codes of the right length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "rds/AirStream.h"
#include "rds/Receiver.h"
#include "sim/JournalLine.h"

namespace {

using tarvix::fuzz::Require;
using tarvix::sim::CardCall;

// Plays the call; true when the encoder ignored it.
bool Play(const CardCall& call, tarvix::rds::CardState& card) {
    switch (call.entry) {
        case CardCall::Entry::SetFrequency:
            card.SetFrequency(call.frequencyKHz, call.level);
            break;
        case CardCall::Entry::SetMono:
            card.SetMono();
            break;
        case CardCall::Entry::SetStereo:
            card.SetStereo();
            break;
        case CardCall::Entry::IsTarvix2007:
            break;
        case CardCall::Entry::SetRds:
            for (const std::string& note : card.SetRds(call.name, call.value)) {
                if (note.find(" ignored") != std::string::npos) return true;
            }
            break;
    }
    return false;
}

// The first groups a fresh stream sends for the card.
std::vector<tarvix::rds::Group> FirstGroups(const tarvix::rds::CardState& card) {
    tarvix::rds::AirStream air;
    std::vector<tarvix::rds::Group> groups;
    for (int slot = 0; slot < 24; ++slot) {
        if (const auto group = air.Next(card).group) groups.push_back(*group);
    }
    return groups;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    tarvix::rds::CardState card;
    card.SetFrequency(100000, 2);
    card.SetRds("PWR", "1");
    // With a PI from the start, so that every input puts groups on the air.
    card.SetRds("CCAC", "016");
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        try {
            const CardCall call = tarvix::sim::ParseJournalLine(line);
            const CardCall again = tarvix::sim::ParseJournalLine(tarvix::sim::JournalLine(call));
            Require(again.entry == call.entry && again.frequencyKHz == call.frequencyKHz &&
                        again.level == call.level && again.name == call.name &&
                        again.value == call.value,
                    "a call reads back as it was written");
            const tarvix::rds::CardState before = card;
            if (Play(call, card)) {
                Require(FirstGroups(card) == FirstGroups(before),
                        "an ignored item changes nothing");
            }
        } catch (const tarvix::sim::JournalLineError&) {
        }
    }
    const tarvix::rds::Programme& programme = card.programme();
    for (const std::string& name : programme.psNames)
        Require(name.size() == 8, "PS of eight codes");
    Require(programme.radiotext.size() <= 64, "radiotext of at most 64 codes");

    tarvix::rds::AirStream air;
    tarvix::rds::Receiver receiver;
    for (int slot = 0; slot < 120; ++slot) {
        const tarvix::rds::AirSlot onAir = air.Next(card);
        Require(onAir.group.has_value() == card.RdsOnAir(),
                "groups exactly while RDS is on the air");
        if (!onAir.group) continue;
        const auto bits = tarvix::rds::BitsOf(*onAir.group);
        for (int index = 0; index < tarvix::rds::kBlocksPerGroup; ++index) {
            std::uint32_t block = 0;
            for (int bit = 0; bit < tarvix::rds::kBitsPerBlock; ++bit) {
                block = block << 1 | (bits[static_cast<std::size_t>(index * 26 + bit)] ? 1u : 0u);
            }
            Require(tarvix::rds::OffsetOf(block) == onAir.group->OffsetOfBlock(index),
                    "every block checks with its offset");
        }
        Require(onAir.group->blocks[0] == programme.Pi(), "block 1 is the PI");
        receiver.Take(*onAir.group);
    }
    return 0;
}
