// Draws the program's icon into PNG files for the desktop's icon theme, with the drawing code
// of the window's own icon, so that the launcher and the window show the same picture:
//   tarvix-icon-export FOLDER SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/tarvix-panel.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/controls/Artwork.h"

int main(int argc, char* argv[]) {
    const QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tarvix-icon-export FOLDER SIZE...\n");
        return 2;
    }
    const QDir root(args.at(1));
    for (const QString& sizeText : args.mid(2)) {
        bool isNumber = false;
        const int size = sizeText.toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = folder + QStringLiteral("/tarvix-panel.png");
        if (!QDir().mkpath(folder) || !tarvix::PanelIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
