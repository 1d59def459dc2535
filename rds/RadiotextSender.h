#pragma once

#include <array>
#include <optional>
#include <string>

namespace tarvix::rds {

// The radiotext in 2A segments of four characters, 16 at most. A text shorter than 64
// characters ends with 0x0D, so that a receiver knows it has it all; the A/B flag changes
// whenever the text does, telling receivers to clear the old one.
class RadiotextSender {
public:
    struct Segment {
        bool abFlag;
        int index;
        std::array<char, 4> codes;
    };

    Segment Next(const std::string& radiotext);

private:
    std::optional<std::string> text_;  // the text on the air, as framed
    bool abFlag_ = false;
    int nextSegment_ = 0;
};

}  // namespace tarvix::rds
