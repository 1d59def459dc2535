#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rds/Group.h"

namespace tarvix::rds {

// What a receiver shows. Texts are in RDS codes (Charset.h turns them into characters).
struct ReceiverView {
    std::optional<std::uint16_t> pi;
    std::optional<std::uint8_t> programmeType;
    bool trafficProgramme = false;
    bool trafficAnnouncement = false;
    bool music = false;
    std::string ps;         // the latest name received whole; empty before the first
    std::string radiotext;  // the latest text received whole, without its end mark
    std::optional<std::array<bool, 4>> decoderId;  // d0 … d3, once all four segments came
    std::vector<std::uint8_t> afs;                 // the latest AF list received whole
    std::optional<std::uint8_t> extendedCountry;
};

// A receiver's reading of groups 0A, 0B, 1A (variant 0) and 2A; other groups leave it as it is.
// A PS counts once its four segments came in order from the first; a radiotext once every
// segment up to its end mark (or all 16) came under the same A/B flag; an AF list (method A)
// once as many frequencies came after its count as the count announces.
class Receiver {
public:
    void Take(const Group& group);
    const ReceiverView& View() const { return view_; }

private:
    void TakeBasicTuning(const Group& group);
    void TakeRadiotext(const Group& group);
    void TakeAfPair(std::uint16_t pair);
    void TakeAf(std::uint8_t code);

    ReceiverView view_;
    std::string psBuffer_ = std::string(8, ' ');
    std::array<bool, 4> diBuffer_{};
    unsigned psSegments_ = 0;  // bit n: segment n came since the latest segment 0
    std::string rtBuffer_ = std::string(64, ' ');
    unsigned rtSegments_ = 0;
    std::optional<bool> rtFlag_;
    std::vector<std::uint8_t> afList_;  // the list being received
    std::size_t afExpected_ = 0;
    bool afListing_ = false;
};

}  // namespace tarvix::rds
