// The program's real error boxes, read while they are up: every message shows as exactly the
// characters it holds, whatever markup stored data puts into it.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "app/ErrorBoxes.h"

namespace tarvix {
namespace {

// What the box held, copied out because the checks run after it has closed. The defaults differ
// from what the test expects (NoIcon against Critical, AutoText against PlainText), so a field
// that was never read fails its check.
struct SeenBox {
    bool found = false;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;  // what the box's label shows
    Qt::TextFormat labelFormat = Qt::AutoText;
};

// Runs `show`, reads the box that it puts up, and presses the box's OK button.
SeenBox ShowAndRead(const std::function<void()>& show) {
    SeenBox seen;
    // Runs in the box's own loop, once the box is up.
    QTimer::singleShot(0, [&seen] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            // Other top-level widgets may exist, so only a visible message box counts; without
            // one, found stays false.
            if (!box || !box->isVisible()) continue;
            seen.found = true;
            seen.caption = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.text = box->text();
            seen.format = box->textFormat();
            // The label is looked up by the object name Qt gives it inside a message box. If the
            // lookup fails, labelText stays empty and the label checks fail.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                seen.labelText = label->text();
                seen.labelFormat = label->textFormat();
            }
            // The click closes the box, which lets show() return; without it the test would wait
            // for a user.
            box->button(QMessageBox::Ok)->click();
        }
    });
    show();
    return seen;
}

TEST(ErrorBoxes, EveryBoxShowsItsMessageAsPlainText) {
    MessageErrorBoxes boxes;
    // The RunGuarded case holds no reference to boxes, so its error reaches them through this
    // registration.
    SetApplicationErrorBoxes(&boxes);
    const struct {
        const char* label;
        std::function<void()> show;
        QString caption;
        QString text;
    } cases[] = {
        {"fatal box", [&boxes] { boxes.Show("<b>ON AIR</b>"); }, QStringLiteral("Error"),
         QStringLiteral("<b>ON AIR</b>")},
        {"fatal box with 8-bit text", [&boxes] { boxes.Show("Kan\xE4l &amp; <i>1</i>"); },
         QStringLiteral("Error"), QString::fromLatin1("Kan\xE4l &amp; <i>1</i>")},
        {"standard box", [&boxes] { boxes.ShowApplicationError(QStringLiteral("<b>ON AIR</b>")); },
         QStringLiteral("Tarvix 2007/RDS"), QStringLiteral("<b>ON AIR</b>")},
        {"standard box of an error raised in a handler",
         [] {
             // The thrown message has no full stop at its end, but the expected box text has one,
             // added on the way to the box.
             RunGuarded([] {
                 throw std::runtime_error(
                     "'<img src=\"/etc/hostname\">' is not a valid integer value");
             });
         },
         QStringLiteral("Tarvix 2007/RDS"),
         QStringLiteral("'<img src=\"/etc/hostname\">' is not a valid integer value.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const SeenBox seen = ShowAndRead(c.show);
        EXPECT_TRUE(seen.found) << "no box was shown";
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // In the 8-bit case the single byte E4 must arrive as that Latin-1 letter, and the
        // ampersand entity must stay five characters long.
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.labelText, c.text);
        EXPECT_EQ(seen.labelFormat, Qt::PlainText);
    }
    // boxes is a local object, so its registration has to end before it goes out of scope.
    SetApplicationErrorBoxes(nullptr);
}

}  // namespace
}  // namespace tarvix
