#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <optional>

namespace tarvix {

// The link's log, for a station engineer reading afterwards what happened while nobody watched:
// one line per event, to standard error and to a file in the program's state folder, which
// moves aside to "<name>.1" when it reaches 1 MiB (one older file kept).
class PlayoutLog {
public:
    // The file named by TARVIX_PLAYOUT_LOG, else "tarvix/playout.log" in the user's state
    // folder; none when neither names a place.
    static std::optional<std::filesystem::path> DefaultFile();

    explicit PlayoutLog(std::optional<std::filesystem::path> file = DefaultFile(),
                        qint64 rotateAt = kRotateAt);

    // Writes one line with the time in front. Control characters (IsControlCharacter() in
    // playout/ControlCharacters.h) become \xNN or \uNNNN, so that nothing a peer sent can
    // forge a line of its own.
    void Write(const QString& line);

    const std::optional<std::filesystem::path>& File() const { return path_; }

    static constexpr qint64 kRotateAt = qint64{1024} * 1024;

private:
    bool OpenFile();
    void Rotate();

    std::optional<std::filesystem::path> path_;
    qint64 rotateAt_;
    QFile file_;
    bool failureReported_ = false;
};

}  // namespace tarvix
