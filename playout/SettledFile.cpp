/*
 * Holds back a file's content until Saw has reported no change for the quiet time; Take then gives
 * it once and remembers it, so that the same content is not given twice running.
 */
#include "playout/SettledFile.h"

namespace tarvix::playout {

SettledFile::SettledFile(const Clock& clock, std::chrono::milliseconds quiet)
    : clock_(clock), quiet_(quiet) {}

void SettledFile::Saw(const std::string& content) {
    // Back to what is on the air: nothing new waits.
    if (content == taken_) {
        waiting_.reset();
        return;
    }
    // Keeps changed_: with 1000 ms of quiet, content first seen at 200 ms is due at 1200 ms.
    if (waiting_ == content) return;
    waiting_ = content;
    changed_ = clock_.Steady();
}

void SettledFile::Lost() {
    waiting_.reset();
}

std::optional<std::string> SettledFile::Take() {
    if (!waiting_ || clock_.Steady() < changed_ + quiet_) return std::nullopt;
    std::optional<std::string> settled = std::move(waiting_);
    waiting_.reset();
    if (settled == taken_) return std::nullopt;
    taken_ = settled;
    return settled;
}

std::optional<std::chrono::steady_clock::time_point> SettledFile::Due() const {
    if (!waiting_) return std::nullopt;
    return changed_ + quiet_;
}

}  // namespace tarvix::playout
