#include "app/controls/Palette.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace tarvix {
namespace {

bool Listed(const QString& family) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::hasFamily(family);
#else
    return QFontDatabase().hasFamily(family);
#endif
}

// Installed, and what the toolkit draws when asked for it: a font is loaded to see.
bool Installed(const QString& family) {
    return !family.isEmpty() &&
           QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0;
}

// The platform's sans-serif. The toolkit's own substitution for a missing family does not do:
// on Windows it falls to the first family installed, which is as often a serif one, and so does
// the style hint's family where the toolkit reads its fonts from a folder ("DejaVu Math TeX
// Gyre" before "DejaVu Sans"). So the sans-serif families the platforms carry are asked for by
// name, Windows' TrueType form of "MS Sans Serif" first, and the style hint's family last.
QString FindSansSerifFamily() {
    QFont hinted;
    hinted.setStyleHint(QFont::SansSerif);
    const QString candidates[] = {QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Arial"),
                                  QStringLiteral("Tahoma"),
                                  QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Liberation Sans"),
                                  hinted.defaultFamily()};
    // The font database's list rules out a missing candidate without loading a font, which
    // costs about as much as measuring twenty captions.
    for (const QString& family : candidates) {
        if (Listed(family) && Installed(family)) return family;
    }
    return hinted.defaultFamily();
}

QString SansSerifFamily() {
    static const QString family = FindSansSerifFamily();
    return family;
}

// The family the panel draws with for a design family: itself where installed.
QString ShownFamily(const char* family) {
    // Asked once per family: the lookups load fonts, and the window asks for every control.
    static QHash<QString, QString> chosen;
    const QString wanted = QString::fromLatin1(family);
    if (const auto found = chosen.constFind(wanted); found != chosen.constEnd()) return *found;
    return *chosen.insert(wanted, Installed(wanted) ? wanted : SansSerifFamily());
}

}  // namespace

QFont PanelFont(const char* family, int pixelHeight, bool bold) {
    QFont font(ShownFamily(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace tarvix
