/*
 * Follows one file through change notices, a repeating poll and a one-shot timer, which all lead
 * to Read. Read passes the content to the settling step and calls the changed handler only when
 * that step releases it; until then the one-shot timer brings Read back at the due time. The last
 * stamp lets the poll skip a file that looks unchanged, and the last problem text keeps a lasting
 * failure from being reported again.
 */
#include "app/playout/NowPlayingWatch.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <variant>

#include "app/ErrorBoxes.h"
#include "platform/SmallFile.h"
#include "playout/Clock.h"

namespace tarvix {

NowPlayingWatch::NowPlayingWatch(const QString& path, const playout::Clock& clock,
                                 Handlers handlers)
    : path_(QFileInfo(path).absoluteFilePath()),
      clock_(clock),
      handlers_(std::move(handlers)),
      settled_(clock) {
    const auto soon = [this] {
        RunGuarded([this] {
            // The stamp is taken before the read, so a write that lands in between leaves a
            // different stamp for the next poll to find.
            stamp_ = CurrentStamp();
            Watch();
            Read();
        });
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, soon);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, soon);
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] { RunGuarded([this] { Read(); }); });
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { RunGuarded([this] { Poll(); }); });
    poll_.start();
    Watch();
    stamp_ = CurrentStamp();
    // This first read can call the problem handler while the constructor is still running, so the
    // handlers must be ready by then.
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
    // An unchanged stamp is not enough to skip: content may still be waiting to settle, and a
    // failed read is tried again until it works.
    if (now == stamp_ && !settled_.Due() && problem_.isEmpty()) return;
    stamp_ = now;
    Read();
}

void NowPlayingWatch::Watch() {
    // A file replaced by rename drops out of the watcher; it is taken up again when it is back.
    const QFileInfo info(path_);
    if (!watcher_.directories().contains(info.absolutePath()) && info.dir().exists()) {
        watcher_.addPath(info.absolutePath());
    }
    if (!watcher_.files().contains(path_) && info.isFile()) watcher_.addPath(path_);
}

void NowPlayingWatch::Read() {
    const auto read = ReadSmallFile(std::filesystem::path(path_.toStdWString()),
                                    static_cast<std::size_t>(kLargest));
    if (const auto* problem = std::get_if<SmallFileProblem>(&read)) {
        settled_.Lost();
        due_.stop();
        Report(QStringLiteral("the now-playing file %1 cannot be read: %2")
                   .arg(path_, QString::fromLocal8Bit(problem->text.c_str())));
        return;
    }
    Report({});
    settled_.Saw(std::get<std::string>(read));
    if (const std::optional<std::string> content = settled_.Take()) {
        handlers_.changed(QByteArray::fromStdString(*content));
    }
    // Read again when it may have settled, in case no notice or check comes before.
    if (const auto due = settled_.Due()) {
        // Rounded up, as a timer that fires a fraction of a millisecond early would find the
        // content still unsettled: 999.4 ms waits 1000. A due time already past waits 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - clock_.Steady());
        due_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
    } else {
        due_.stop();
    }
}

void NowPlayingWatch::Report(const QString& problem) {
    if (problem == problem_) return;
    problem_ = problem;
    handlers_.problem(problem);
}

}  // namespace tarvix
