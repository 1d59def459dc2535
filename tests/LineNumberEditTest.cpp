// The schedule's editor on its own, outside the window: the line-number margin's width, where
// the text starts, the numbers painted, and its change events.
#include <gmock/gmock.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/controls/TLineNumberEdit.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;

// Drives a TLineNumberEdit in a bare window and measures it from outside: its geometry, the pixels
// it paints and the change events it raises. The fixture shows the window and gives the editor the
// focus before a test body runs, and it records the text at each event. The tests then change the
// text through SetText or simulated keys and compare the margin with MarginWidthFor or with the
// rows found in a screenshot.
class LineNumberEdit : public ::testing::Test {
protected:
    LineNumberEdit() : window_(std::make_unique<QWidget>()) {
        window_->resize(320, 220);
        edit = new TLineNumberEdit(window_.get());
        edit->setGeometry(10, 10, 300, 200);
        edit->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, edit);
            seen.push_back(edit->Text().toStdString());
        };
        window_->show();
        window_->activateWindow();
        // EXPECT rather than ASSERT, because googletest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        edit->setFocus();
    }
    // There is no break after the last line, so the count is exact: Lines(9) has eight breaks, and
    // one typed Return starts the tenth line.
    static QString Lines(int count) {
        QStringList lines;
        for (int i = 0; i < count; ++i) lines.append(QStringLiteral("PTY=1"));
        return lines.join(QLatin1Char('\n'));
    }
    // Where the text's area starts, which the margin must leave free.
    int TextLeft() const { return edit->viewport()->geometry().left(); }
    // The lowest row of the margin with a number's green on it; -1 for none.
    int LowestNumberRow() const {
        const QImage image = edit->grab().toImage();
        const int left = edit->contentsRect().left();
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = left; x < left + edit->MarginWidth(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Green must exceed 80 and be more than twice red and twice blue. White fails, as
                // 255 is not above 510, and so does every grey; (0, 128, 0) passes.
                if (pixel.green() > 80 && pixel.green() > 2 * pixel.red() &&
                    pixel.green() > 2 * pixel.blue()) {
                    lowest = y;
                }
            }
        }
        return lowest;
    }

    std::vector<std::string> seen;  // the text at each change event

private:
    // Owns the editor as its Qt child. Being declared after seen, it is destroyed first, so a
    // change raised during teardown would still find the vector.
    std::unique_ptr<QWidget> window_;

protected:
    TLineNumberEdit* edit = nullptr;
};

TEST_F(LineNumberEdit, TheMarginHasRoomForTheWidestNumberAndTheTextStartsBesideIt) {
    const int digit = edit->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    const int oneDigit = edit->MarginWidthFor(9);
    EXPECT_GT(oneDigit, digit) << "no gap around the number";
    EXPECT_EQ(edit->MarginWidthFor(1), oneDigit);
    EXPECT_EQ(edit->MarginWidthFor(10), oneDigit + digit);
    EXPECT_EQ(edit->MarginWidthFor(99), oneDigit + digit);
    // 1000 has three digits more than 9, hence three more digit widths; the gap stays the same.
    EXPECT_EQ(edit->MarginWidthFor(1000), oneDigit + 3 * digit);
    for (const int lines : {9, 10, 1000}) {
        edit->SetText(Lines(lines));
        EXPECT_EQ(edit->MarginWidth(), edit->MarginWidthFor(lines)) << lines;
        EXPECT_EQ(TextLeft(), edit->contentsRect().left() + edit->MarginWidth()) << lines;
    }
}

TEST_F(LineNumberEdit, ATypedLineBreakWidensTheMarginAtTheTenthLine) {
    edit->SetText(Lines(9));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("MS=1"));
    EXPECT_EQ(edit->Text(), QString(Lines(9) + QStringLiteral("\nMS=1")));
    EXPECT_EQ(edit->MarginWidth(), edit->MarginWidthFor(10));
    EXPECT_EQ(TextLeft(), edit->contentsRect().left() + edit->MarginWidth());
}

TEST_F(LineNumberEdit, EachLineHasItsNumberPaintedInTheMargin) {
    edit->SetText(Lines(1));
    const int oneLine = LowestNumberRow();
    edit->SetText(Lines(5));
    const int fiveLines = LowestNumberRow();
    ASSERT_GT(oneLine, 0) << "no number painted";
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // The 5 stands four lines below the 1, and 4 pixels either way allow for the digits' different
    // shapes: with a line spacing of 15, the difference must be 56 to 64.
    EXPECT_GE(fiveLines - oneLine, 4 * lineHeight - 4);
    EXPECT_LE(fiveLines - oneLine, 4 * lineHeight + 4);
}

TEST_F(LineNumberEdit, RaisesAChangeForEachEditAndFromCodeOnlyOnARealChange) {
    edit->SetText(QStringLiteral("PTY=1"));
    // The same text again must raise nothing, so the four changes attempted here leave three
    // entries in seen.
    edit->SetText(QStringLiteral("PTY=1"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("0"));
    edit->SetText(QString());
    EXPECT_THAT(seen, ElementsAre("PTY=1", "PTY=10", ""));
}

}  // namespace
}  // namespace tarvix
