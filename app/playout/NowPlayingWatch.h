#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/FileStamp.h"

namespace tarvix {

// Watches the now-playing file that the station's playout rewrites at each track and hands on
// its bytes each time they change. Change notices come for the file and for its folder, so a
// file replaced by rename or deleted and made again is seen; a check about once a second
// catches what notices miss (network shares). A file is handed on only once two reads a short
// time apart agree, so a half-written one never is.
class NowPlayingWatch final : public QObject {
public:
    struct Handlers {
        std::function<void(const QByteArray& content)> changed;
        // Empty once the file reads again.
        std::function<void(const QString& problem)> problem;
    };

    NowPlayingWatch(const QString& path, Handlers handlers);

    const QString& Path() const { return path_; }

    // Longest file taken; a now-playing file holds a line or two.
    static constexpr qint64 kLargest = qint64{64} * 1024;
    static constexpr int kPollMilliseconds = 1000;
    static constexpr int kSettleMilliseconds = 150;

private:
    // What the once-a-second check compares, without reading the file: empty while there is
    // no file. Not QFileInfo's times, which are converted to local time at every look.
    std::optional<FileStamp> CurrentStamp() const;

    void Poll();
    void Read();
    void Watch();
    void Report(const QString& problem);

    QString path_;
    Handlers handlers_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    QTimer settle_;
    std::optional<FileStamp> stamp_;
    std::optional<QByteArray> candidate_;  // the read waiting for a second that agrees
    std::optional<QByteArray> delivered_;
    QString problem_;
};

}  // namespace tarvix
