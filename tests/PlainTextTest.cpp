// Texts from outside the program reach the toolkit as plain text wherever they are shown: PS00
// in the notification area's tip, as typed or as stored, and every caption and tooltip of the
// window. The toolkit's tooltips take a text that looks like markup for markup.
#include <gmock/gmock.h>

#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include "app/controls/TVrMediaButton.h"
#include "app/controls/TVrStrEdit.h"
#include "app/controls/TVrTrayIcon.h"
#include "app/rds/RdsPanel.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using test::Store;

// The characters a tooltip of the toolkit shows for `tip`, decided as its label decides:
// markup where the text looks like it, else the text itself.
QString ShownAsToolTip(const QString& tip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tip)) {
        document.setHtml(tip);
    } else {
        document.setPlainText(tip);
    }
    // A blank kept from collapsing shows as a blank.
    return document.toPlainText().replace(QChar(0xA0), QLatin1Char(' '));
}

class PlainText : public test::PanelFixture {
protected:
    // "Increase by 50kHz", which puts PS00 into the tip anew.
    void StepUp() { QTest::mouseClick(window->VrMediaButton2, Qt::LeftButton); }
    QString Tip() const { return ShownAsToolTip(window->VrTrayIcon2->Tip()); }
};

TEST_F(PlainText, TrayTipShowsPs00AsTyped) {
    Start();
    TVrStrEdit* ps00 = window->Rds().Edit("VrStrEdit1");
    ps00->clear();
    QTest::keyClicks(ps00, QStringLiteral("<u>ROCK"));
    StepUp();
    EXPECT_EQ(Tip(), QStringLiteral("Freq=100.050MHz Mode=Mono PS00=<u>ROCK"));
}

TEST_F(PlainText, TrayTipShowsAStoredPs00AsItIs) {
    Store("PS00", "<img src=picture.png>");
    Start();
    StepUp();
    EXPECT_EQ(Tip(), QStringLiteral("Freq=100.050MHz Mode=Mono PS00=<img src=picture.png>"));
}

// Captions are fixed texts, but a label takes any text that looks like markup for markup.
TEST_F(PlainText, CaptionsAreShownAsText) {
    Start();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // the logo, a picture
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

}  // namespace
}  // namespace tarvix
