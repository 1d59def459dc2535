#include "app/schedule/ScheduleFile.h"

#include <QSaveFile>
#include <filesystem>
#include <variant>

#include "app/Text8.h"
#include "platform/SmallFile.h"
#include "schedule/Reader.h"

namespace tarvix {
namespace {

// No character the code page holds takes more than three bytes in UTF-8, so a longer file
// cannot fit once converted, and is refused before it is read whole.
constexpr std::size_t kLongestFile = 3 * schedule::kLongestSchedule + 3;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

QString TooLong(const QString& path) {
    return QStringLiteral("%1 is longer than a schedule may be (%2 KiB); nothing was imported.")
        .arg(path)
        .arg(schedule::kLongestSchedule / 1024);
}

ImportedSchedule Refused(QString reason) {
    return {QString(), std::move(reason)};
}

}  // namespace

ImportedSchedule ImportScheduleFile(const QString& path) {
    // Read as the now-playing file is read: a pipe or a device chosen in its place is refused
    // at once instead of holding the window until a writer comes.
    const auto read = ReadSmallFile(std::filesystem::path(path.toStdWString()), kLongestFile);
    if (const auto* problem = std::get_if<SmallFileProblem>(&read)) {
        if (problem->tooLarge) return Refused(TooLong(path));
        return Refused(QStringLiteral("%1 cannot be read: %2; nothing was imported.")
                           .arg(path, QString::fromLocal8Bit(problem->text.c_str())));
    }
    QByteArray bytes = QByteArray::fromStdString(std::get<std::string>(read));
    if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, 3);
    // The conversion puts U+FFFD in place of whatever is not UTF-8, which then converts back
    // to other bytes: only UTF-8 comes back as it was.
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) {
        return Refused(
            QStringLiteral("%1 is not UTF-8 text; nothing was imported. Save it as UTF-8 first.")
                .arg(path));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ToText8(text).size() > schedule::kLongestSchedule) return Refused(TooLong(path));
    return {text, std::nullopt};
}

std::optional<QString> ExportScheduleFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        return QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
    }
    return std::nullopt;
}

}  // namespace tarvix
