#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/FileStamp.h"
#include "playout/SettledFile.h"

namespace tarvix {

namespace playout {
class Clock;
}

// Watches the now-playing file that the station's playout rewrites at each track and hands on
// its bytes each time they change. Change notices come for the file and for its folder, so a
// file replaced by rename or deleted and made again is seen; a check about once a second
// catches what notices miss (network shares). A file is handed on only once it has stayed the
// same for a second (playout/SettledFile.h), so a half-written one never is. Only a regular file
// is read, and no read waits: a named pipe or a device in its place is a problem, not a wait.
class NowPlayingWatch final : public QObject {
public:
    struct Handlers {
        std::function<void(const QByteArray& content)> changed;
        // Empty once the file reads again.
        std::function<void(const QString& problem)> problem;
    };

    // `clock` must outlive the watch.
    NowPlayingWatch(const QString& path, const playout::Clock& clock, Handlers handlers);

    const QString& Path() const { return path_; }

    // Longest file taken; a now-playing file holds a line or two.
    static constexpr qint64 kLargest = qint64{64} * 1024;
    static constexpr int kPollMilliseconds = 1000;

private:
    // What the once-a-second check compares, without reading the file: empty while there is
    // no file. Not QFileInfo's times, which are converted to local time at every look.
    std::optional<FileStamp> CurrentStamp() const;

    void Poll();
    void Read();
    void Watch();
    void Report(const QString& problem);

    QString path_;
    const playout::Clock& clock_;
    Handlers handlers_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QTimer due_;
    std::optional<FileStamp> stamp_;
    playout::SettledFile settled_;
    QString problem_;
};

}  // namespace tarvix
