/*
 * Decodes groups into what a receiver would display. Take copies the PI, programme type and
 * traffic programme bit from every group, then passes the rest on by group type. The PS name,
 * radiotext and AF list arrive in pieces: each gathers in its own buffer and is copied to the view
 * only once complete, so the view keeps the previous one meanwhile.
 */
#include "rds/Receiver.h"

#include "rds/Programme.h"

namespace tarvix::rds {
namespace {

constexpr char kEndOfText = 0x0D;
constexpr std::uint8_t kLastFrequency = 204;
constexpr int kMostAfs = 25;  // the largest count method A can announce

char High(std::uint16_t word) {
    return static_cast<char>(word >> 8);
}

char Low(std::uint16_t word) {
    return static_cast<char>(word & 0xFF);
}

}  // namespace

void Receiver::Take(const Group& group) {
    view_.pi = group.blocks[0];
    const std::uint16_t b = group.blocks[1];
    view_.programmeType = static_cast<std::uint8_t>((b >> 5) & 0x1F);
    view_.trafficProgramme = (b & 0x0400) != 0;
    const bool versionA = !group.IsVersionB();
    if (group.Type() == 0) {
        TakeBasicTuning(group);
    } else if (group.Type() == 1 && versionA && ((group.blocks[2] >> 12) & 0x7) == 0) {
        view_.extendedCountry = static_cast<std::uint8_t>(group.blocks[2] & 0xFF);
    } else if (group.Type() == 2 && versionA) {
        TakeRadiotext(group);
    }
}

void Receiver::TakeBasicTuning(const Group& group) {
    const std::uint16_t b = group.blocks[1];
    view_.trafficAnnouncement = (b & 0x10) != 0;
    view_.music = (b & 0x08) != 0;
    const std::size_t segment = b & 0x3;
    // Segment 0 restarts the count, so a name with a lost segment is dropped: 0, 1, 3 gives the
    // mask 0xB, not 0xF, and the next 0 clears it.
    if (segment == 0) psSegments_ = 0;
    psSegments_ |= 1u << segment;
    psBuffer_[segment * 2] = High(group.blocks[3]);
    psBuffer_[segment * 2 + 1] = Low(group.blocks[3]);
    // The DI bits come highest first: segment 0 carries d3, segment 3 d0.
    diBuffer_[3 - segment] = (b & 0x04) != 0;
    if (psSegments_ == 0xF) {
        view_.ps = psBuffer_;
        view_.decoderId = diBuffer_;
        psSegments_ = 0;
    }
    if (!group.IsVersionB()) TakeAfPair(group.blocks[2]);
}

void Receiver::TakeAfPair(std::uint16_t pair) {
    const auto first = static_cast<std::uint8_t>(pair >> 8);
    const auto second = static_cast<std::uint8_t>(pair);
    if (first >= kNoAf && first <= kNoAf + kMostAfs) {
        afExpected_ = static_cast<std::size_t>(first - kNoAf);
        afList_.clear();
        afListing_ = true;
        TakeAf(second);
    } else if (afListing_) {
        TakeAf(first);
        TakeAf(second);
    }
    // A count of 224 expects nothing, so with a filler beside it an empty list is published at
    // once.
    if (afListing_ && afList_.size() >= afExpected_) {
        view_.afs = afList_;
        afListing_ = false;
    }
}

void Receiver::TakeAf(std::uint8_t code) {
    // Fillers (205) are skipped and so do not count towards afExpected_.
    if (code != 0 && code <= kLastFrequency) afList_.push_back(code);
}

void Receiver::TakeRadiotext(const Group& group) {
    const bool flag = (group.blocks[1] & 0x10) != 0;
    // rtFlag_ is empty at first and so differs from either flag.
    if (flag != rtFlag_) {
        rtFlag_ = flag;
        rtBuffer_.assign(64, ' ');
        rtSegments_ = 0;
    }
    const std::size_t segment = group.blocks[1] & 0xF;
    rtSegments_ |= 1u << segment;
    const std::size_t at = segment * 4;
    rtBuffer_[at] = High(group.blocks[2]);
    rtBuffer_[at + 1] = Low(group.blocks[2]);
    rtBuffer_[at + 2] = High(group.blocks[3]);
    rtBuffer_[at + 3] = Low(group.blocks[3]);
    // Walks the segments from the first and stops at a gap. The mark is looked for only within
    // segment s, which has come: with 0x0D at position 5, segments 0 and 1 are enough and the text
    // is the first 5 characters.
    for (std::size_t s = 0; s < 16; ++s) {
        if ((rtSegments_ & (1u << s)) == 0) return;  // not whole yet
        const auto end = rtBuffer_.find(kEndOfText, s * 4);
        if (end != std::string::npos && end < s * 4 + 4) {
            view_.radiotext = rtBuffer_.substr(0, end);
            return;
        }
    }
    view_.radiotext = rtBuffer_;
}

}  // namespace tarvix::rds
