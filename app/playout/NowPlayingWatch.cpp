#include "app/playout/NowPlayingWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace tarvix {

NowPlayingWatch::NowPlayingWatch(const QString& path, Handlers handlers)
    : path_(QFileInfo(path).absoluteFilePath()), handlers_(std::move(handlers)) {
    const auto soon = [this] {
        stamp_ = CurrentStamp();
        Watch();
        if (!settle_.isActive()) settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, soon);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, soon);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { Read(); });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start();
    Watch();
    stamp_ = CurrentStamp();
    Read();
}

std::optional<FileStamp> NowPlayingWatch::CurrentStamp() const {
    try {
        return StampOf(std::filesystem::path(path_.toStdWString()));
    } catch (const std::system_error&) {
        // A path that cannot be looked at has no stamp; the read that follows says why.
        return std::nullopt;
    }
}

void NowPlayingWatch::Poll() {
    Watch();
    const std::optional<FileStamp> now = CurrentStamp();
    if (now == stamp_ && !candidate_ && problem_.isEmpty()) return;
    stamp_ = now;
    if (!settle_.isActive()) Read();
}

void NowPlayingWatch::Watch() {
    // A file replaced by rename drops out of the watcher; it is taken up again when it is back.
    const QFileInfo info(path_);
    if (!watcher_.directories().contains(info.absolutePath()) && info.dir().exists()) {
        watcher_.addPath(info.absolutePath());
    }
    if (!watcher_.files().contains(path_) && info.exists()) watcher_.addPath(path_);
}

void NowPlayingWatch::Read() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        candidate_.reset();
        Report(QStringLiteral("the now-playing file %1 cannot be read: %2")
                   .arg(path_, file.errorString()));
        return;
    }
    const QByteArray content = file.read(kLargest + 1);
    if (content.size() > kLargest) {
        candidate_.reset();
        Report(QStringLiteral("the now-playing file %1 is larger than %2 bytes")
                   .arg(path_)
                   .arg(kLargest));
        return;
    }
    if (candidate_ != content) {
        candidate_ = content;
        settle_.start();
        return;
    }
    candidate_.reset();
    Report({});
    if (delivered_ == content) return;
    delivered_ = content;
    handlers_.changed(content);
}

void NowPlayingWatch::Report(const QString& problem) {
    if (problem == problem_) return;
    problem_ = problem;
    handlers_.problem(problem);
}

}  // namespace tarvix
