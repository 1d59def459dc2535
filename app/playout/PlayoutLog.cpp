#include "app/playout/PlayoutLog.h"

#include <QDateTime>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "platform/StateFolder.h"
#include "playout/ControlCharacters.h"

namespace tarvix {
namespace {

QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (playout::IsControlCharacter(c.unicode())) {
            out += QString::fromStdString(playout::EscapedControl(c.unicode()));
        } else {
            out += c;
        }
    }
    return out;
}

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdWString(path.wstring());
}

QByteArray Stamped(const QString& line) {
    return (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
            Escaped(line) + QLatin1Char('\n'))
        .toUtf8();
}

}  // namespace

std::optional<std::filesystem::path> PlayoutLog::DefaultFile() {
    if (const char* file = std::getenv("TARVIX_PLAYOUT_LOG"); file && *file) {
        return std::filesystem::path(file);
    }
    const std::optional<std::filesystem::path> folder = UserStateFolder();
    if (!folder) return std::nullopt;
    return *folder / "tarvix" / "playout.log";
}

PlayoutLog::PlayoutLog(std::optional<std::filesystem::path> file, qint64 rotateAt)
    : path_(std::move(file)), rotateAt_(rotateAt) {}

void PlayoutLog::Write(const QString& line) {
    ++leftOut_;
    ToFile(Stamped(line));
}

void PlayoutLog::Report(const QString& line) {
    const QByteArray text = Stamped(line);
    ToFile(text);
    ToStandardError(text);
}

void PlayoutLog::ToStandardError(const QByteArray& text) {
    const auto now = std::chrono::steady_clock::now();
    if (now - minuteStart_ >= std::chrono::minutes(1)) {
        minuteStart_ = now;
        reportsThisMinute_ = 0;
    }
    if (reportsThisMinute_ >= kReportsPerMinute) {
        ++leftOut_;
        return;
    }
    ++reportsThisMinute_;
    if (leftOut_ > 0) {
        std::fprintf(stderr, "playout: %lld more lines in the log only\n", leftOut_);
        leftOut_ = 0;
    }
    std::fputs("playout: ", stderr);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

void PlayoutLog::ToFile(const QByteArray& text) {
    if (!OpenFile()) return;
    // The position is the file's length: it was opened at its end and is only written to.
    if (file_.pos() + text.size() > rotateAt_) {
        Rotate();
        if (!OpenFile()) return;
    }
    file_.write(text);
    file_.flush();
}

bool PlayoutLog::OpenFile() {
    if (!path_) return false;
    if (file_.isOpen()) return true;
    file_.setFileName(PathText(*path_));
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // Not QIODevice::Append: that asks the open file for its size, which on Windows also asks
    // its volume for a serial number, a request Wine hands to another process; under the 32-bit
    // emulation the answer interrupting this thread ends the emulated program. Read-write keeps
    // what is there, and the length by the file's name puts the new lines after it.
    if (file_.open(QIODevice::ReadWrite | QIODevice::Text)) {
        if (file_.seek(QFileInfo(file_.fileName()).size())) return true;
        file_.close();
    }
    // Said once on standard error; the log goes on there.
    if (!failureReported_) {
        failureReported_ = true;
        std::fprintf(stderr, "playout: cannot write the log file %s: %s\n",
                     file_.fileName().toLocal8Bit().constData(),
                     file_.errorString().toLocal8Bit().constData());
    }
    return false;
}

void PlayoutLog::Rotate() {
    file_.close();
    const QString current = PathText(*path_);
    const QString older = current + QStringLiteral(".1");
    QFile::remove(older);
    if (QFile::rename(current, older)) {
        rotationFailed_ = false;
        return;
    }
    // The older file is in the way (a folder of that name, a viewer holding it open): the
    // file starts anew rather than growing without end. Said once until a rotation works.
    const QByteArray said =
        Stamped(QStringLiteral("the log could not move aside to %1; it starts anew").arg(older));
    QFile anew(current);
    if (anew.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        anew.write(said);
    }
    if (!rotationFailed_) ToStandardError(said);
    rotationFailed_ = true;
}

}  // namespace tarvix
