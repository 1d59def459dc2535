/*
 * Splits the radiotext into numbered four-character segments, sent round and round, and starts
 * over when the text changes.
 */
#include "rds/RadiotextSender.h"

#include "rds/Vocabulary.h"

namespace tarvix::rds {
namespace {

constexpr char kEndOfText = 0x0D;

// Even an empty text gives one segment (the end mark and three blanks), so Next's modulo is never
// by zero; 5 characters become 8, and 64 stay 64 with no mark.
std::string Framed(std::string text) {
    if (text.size() < kRadiotextLength) text += kEndOfText;
    text.resize((text.size() + 3) / 4 * 4, ' ');
    return text;
}

}  // namespace

RadiotextSender::Segment RadiotextSender::Next(const std::string& radiotext) {
    std::string framed = Framed(radiotext);
    if (framed != text_) {
        if (text_) abFlag_ = !abFlag_;
        text_ = std::move(framed);
        nextSegment_ = 0;
    }
    const auto at = static_cast<std::size_t>(nextSegment_) * 4;
    const Segment segment{abFlag_,
                          nextSegment_,
                          {(*text_)[at], (*text_)[at + 1], (*text_)[at + 2], (*text_)[at + 3]}};
    nextSegment_ = (nextSegment_ + 1) % static_cast<int>(text_->size() / 4);
    return segment;
}

}  // namespace tarvix::rds
