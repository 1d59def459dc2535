#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <filesystem>
#include <optional>

namespace tarvix {

// The link's log, for a station engineer reading afterwards what happened while nobody watched:
// one line per event in a file in the program's state folder, which moves aside to "<name>.1"
// when it reaches 1 MiB (one older file kept). Bounded whatever arrives: a file that cannot move
// aside is said so and starts anew, and standard error gets the lines the station must see
// (Report), a few a minute at most, with a count of the lines left out.
class PlayoutLog {
public:
    // The file named by TARVIX_PLAYOUT_LOG, else "tarvix/playout.log" in the user's state
    // folder; none when neither names a place.
    static std::optional<std::filesystem::path> DefaultFile();

    explicit PlayoutLog(std::optional<std::filesystem::path> file = DefaultFile(),
                        qint64 rotateAt = kRotateAt);

    // Writes one line with the time in front, to the file. Control characters
    // (IsControlCharacter() in playout/ControlCharacters.h) become \xNN or \uNNNN, so that
    // nothing a peer sent can forge a line of its own.
    void Write(const QString& line);
    // Writes one line that the station should see at once (the port, the file, a failure): to
    // the file and to standard error.
    void Report(const QString& line);

    const std::optional<std::filesystem::path>& File() const { return path_; }

    static constexpr qint64 kRotateAt = qint64{1024} * 1024;
    // Lines on standard error in one minute; the rest are counted.
    static constexpr int kReportsPerMinute = 20;

private:
    void ToFile(const QByteArray& text);
    void ToStandardError(const QByteArray& text);
    bool OpenFile();
    void Rotate();

    std::optional<std::filesystem::path> path_;
    qint64 rotateAt_;
    QFile file_;
    bool failureReported_ = false;
    bool rotationFailed_ = false;
    std::chrono::steady_clock::time_point minuteStart_{};
    int reportsThisMinute_ = 0;
    long long leftOut_ = 0;  // lines not on standard error since the last one there
};

}  // namespace tarvix
