#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "playout/Clock.h"

namespace tarvix::playout {

// Which of a now-playing file's reads goes on the air: one that has stayed the same for a
// while. Playout systems write one update in more than one go (the artist, then half a second
// later the title), and a half-written file must never reach the air; a second of quiet is
// longer than the pause between the writes of one update and short beside a track.
class SettledFile {
public:
    static constexpr std::chrono::milliseconds kQuiet{1000};

    explicit SettledFile(const Clock& clock, std::chrono::milliseconds quiet = kQuiet);

    // The file read now; its quiet time starts anew when it differs from the read before.
    void Saw(const std::string& content);
    // The file cannot be read: what waited for its quiet is forgotten.
    void Lost();
    // The content to take now: the one seen unchanged for the quiet time, once, and only
    // when it differs from the one taken before.
    std::optional<std::string> Take();
    // When Take may give something next; empty while nothing waits.
    std::optional<std::chrono::steady_clock::time_point> Due() const;

private:
    const Clock& clock_;
    std::chrono::milliseconds quiet_;
    std::optional<std::string> waiting_;
    std::chrono::steady_clock::time_point changed_{};
    std::optional<std::string> taken_;
};

}  // namespace tarvix::playout
