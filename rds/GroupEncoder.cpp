#include "rds/GroupEncoder.h"

#include <array>
#include <vector>

namespace tarvix::rds {
namespace {

enum class Slot { BasicTuning, Radiotext, ExtendedCountry };
constexpr std::array<Slot, 11> kSchedule{Slot::BasicTuning, Slot::BasicTuning,    Slot::BasicTuning,
                                         Slot::BasicTuning, Slot::Radiotext,      Slot::BasicTuning,
                                         Slot::BasicTuning, Slot::BasicTuning,    Slot::BasicTuning,
                                         Slot::Radiotext,   Slot::ExtendedCountry};

// Type and version, TP and PTY: the part of block 2 that every group shares.
std::uint16_t BlockTwo(int type, bool versionB, const Programme& p) {
    return static_cast<std::uint16_t>(type << 12 | (versionB ? 1 : 0) << 11 |
                                      (p.trafficProgramme ? 1 : 0) << 10 | p.programmeType << 5);
}

std::uint16_t TwoCodes(char first, char second) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(first) << 8 |
                                      static_cast<unsigned char>(second));
}

// Method A: the count of the frequencies, then the frequencies, in pairs, the last pair filled
// up. The count says how many frequencies follow, so it counts those that are there: a
// receiver waits for as many as the count announces, and never completes a list that
// announces more.
std::vector<std::uint16_t> AfPairs(const Programme& p) {
    std::vector<std::uint8_t> codes{kNoAf};
    for (int i = 0; i < p.afCount - kNoAf; ++i) {
        const std::uint8_t code = p.afs[static_cast<std::size_t>(i)];
        if (code != kAfFiller) codes.push_back(code);
    }
    codes.front() = static_cast<std::uint8_t>(kNoAf + codes.size() - 1);
    if (codes.size() % 2 != 0) codes.push_back(kAfFiller);
    std::vector<std::uint16_t> pairs;
    for (std::size_t i = 0; i < codes.size(); i += 2) {
        pairs.push_back(static_cast<std::uint16_t>(codes[i] << 8 | codes[i + 1]));
    }
    return pairs;
}

}  // namespace

Group GroupEncoder::Next(const Programme& programme) {
    const Slot slot = kSchedule[static_cast<std::size_t>(sent_ % kSchedule.size())];
    const Group group = slot == Slot::Radiotext ? Radiotext(programme)
                        : slot == Slot::ExtendedCountry && programme.extendedCountry
                            ? ExtendedCountry(programme)
                            : BasicTuning(programme);
    ++sent_;
    return group;
}

Group GroupEncoder::BasicTuning(const Programme& p) {
    const PsRotation::Segment segment = rotation_.Next(p, sent_);
    psSlot_ = segment.slot;
    const std::vector<std::uint16_t> pairs = AfPairs(p);
    const bool withoutAf = pairs.front() >> 8 == kNoAf;
    const bool di = p.decoderId[static_cast<std::size_t>(3 - segment.index)];
    const auto blockTwo = static_cast<std::uint16_t>(
        BlockTwo(0, withoutAf, p) | (p.trafficAnnouncement ? 1 : 0) << 4 | (p.music ? 1 : 0) << 3 |
        (di ? 1 : 0) << 2 | segment.index);
    std::uint16_t blockThree = p.Pi();
    if (!withoutAf) {
        blockThree = pairs[afPair_ % pairs.size()];
        afPair_ = (afPair_ + 1) % pairs.size();
    }
    const std::string& name = p.psNames[static_cast<std::size_t>(segment.slot)];
    const auto at = static_cast<std::size_t>(segment.index) * 2;
    return Group{{p.Pi(), blockTwo, blockThree, TwoCodes(name[at], name[at + 1])}};
}

Group GroupEncoder::Radiotext(const Programme& p) {
    const RadiotextSender::Segment segment = radiotext_.Next(p.radiotext);
    const auto blockTwo = static_cast<std::uint16_t>(BlockTwo(2, false, p) |
                                                     (segment.abFlag ? 1 : 0) << 4 | segment.index);
    return Group{{p.Pi(), blockTwo, TwoCodes(segment.codes[0], segment.codes[1]),
                  TwoCodes(segment.codes[2], segment.codes[3])}};
}

Group GroupEncoder::ExtendedCountry(const Programme& p) {
    // Variant 0 in block 3 with no paging; no programme item number in block 4.
    return Group{{p.Pi(), BlockTwo(1, false, p), p.extendedCountry.value_or(0), 0}};
}

}  // namespace tarvix::rds
