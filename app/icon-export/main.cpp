// Draws the program's icon with the drawing code of the window's own icon, so that the
// desktop's launcher and the Windows program show the same picture as the window:
//   tarvix-icon-export FOLDER SIZE...      FOLDER/<SIZE>x<SIZE>/apps/tarvix-panel.png each
//   tarvix-icon-export --ico FILE SIZE...  one Windows icon file with every size
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/controls/Artwork.h"
#include "app/icon-export/IcoFile.h"

namespace {

// All or nothing: the first text that is not a whole number from 1 to 256 ends the run before
// anything is written. The bounds are those IcoFile accepts.
std::optional<std::vector<int>> Sizes(const QStringList& texts) {
    std::vector<int> sizes;
    for (const QString& text : texts) {
        bool isNumber = false;
        const int size = text.toInt(&isNumber);
        if (!isNumber || size < 1 || size > 256) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(text));
            return std::nullopt;
        }
        sizes.push_back(size);
    }
    return sizes;
}

bool WriteThemeIcons(const QDir& root, const std::vector<int>& sizes) {
    for (const int size : sizes) {
        // One arg() call fills both places: 48 gives "48x48/apps".
        const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = folder + QStringLiteral("/tarvix-panel.png");
        // mkpath also succeeds for a folder that already exists. A failure stops the loop, and the
        // sizes written before it stay on disk.
        if (!QDir().mkpath(folder) || !tarvix::PanelIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

tarvix::IconPicture Picture(int size) {
    // Format_ARGB32 holds straight alpha, as IconPicture requires; a premultiplied format would
    // darken the half-transparent edges in the icon file.
    const QImage image =
        tarvix::PanelIconImage(size).toImage().convertToFormat(QImage::Format_ARGB32);
    tarvix::IconPicture picture{size, {}};
    picture.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) picture.pixels.push_back(image.pixel(x, y));
    }
    return picture;
}

bool WriteIcoFile(const QString& path, const std::vector<int>& sizes) {
    std::vector<tarvix::IconPicture> pictures;
    pictures.reserve(sizes.size());
    for (const int size : sizes) pictures.push_back(Picture(size));
    // The whole file is built in memory before the target is opened, so an exception from IcoFile
    // leaves an existing file as it was.
    const std::vector<std::uint8_t> bytes = tarvix::IcoFile(pictures);
    QFile file(path);
    const auto length = static_cast<qint64>(bytes.size());
    // QFile buffers its writes, so a full count from write() does not yet mean the system took the
    // bytes; a full disk may show only at flush().
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), length) != length ||
        !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must exist before any icon is drawn, since pixmaps need a running QGuiApplication.
    const QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    const bool ico = args.size() > 1 && args.at(1) == QStringLiteral("--ico");
    // Index of the first size: after the program name and FOLDER, or after the program name,
    // "--ico" and FILE. The test below therefore demands at least one size in either form.
    const int first = ico ? 3 : 2;
    if (args.size() <= first) {
        std::fprintf(stderr,
                     "usage: tarvix-icon-export FOLDER SIZE...\n"
                     "       tarvix-icon-export --ico FILE SIZE...\n");
        // Exit code 2 means unusable arguments, 1 a failed write.
        return 2;
    }
    const std::optional<std::vector<int>> sizes = Sizes(args.mid(first));
    if (!sizes) return 2;
    const bool written =
        ico ? WriteIcoFile(args.at(2), *sizes) : WriteThemeIcons(QDir(args.at(1)), *sizes);
    return written ? 0 : 1;
}
