// The RDS fields, their restore and the upload, on the real window and card.
#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "app/Branding.h"
#include "app/Text8.h"
#include "app/controls/TButton.h"
#include "app/controls/TComboBox.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrStrEdit.h"
#include "app/rds/RdsPanel.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each test first puts settings into the store, if it needs some, and then calls Start(), which
// restores them into the window. Changes made to the store before Start() are what the restore
// sees. The window, the card's journal and the message boxes come from the base fixture.
class RdsPanel : public test::PanelFixture {
protected:
    TVrStrEdit* Edit(const std::string& name) const { return window->Rds().Edit(name); }
    TComboBox* List(const std::string& name) const { return window->Rds().List(name); }
    // The programme-service name edits 00 to 16: VrStrEdit1, then VrStrEdit3 to VrStrEdit18.
    std::vector<TVrStrEdit*> NameEdits() const {
        // The result is indexed like the names, PS00 first. VrStrEdit2 is skipped because it holds
        // the radiotext, so from PS01 on the control number is the name number plus two: PS03 is
        // VrStrEdit5.
        std::vector<TVrStrEdit*> edits{Edit("VrStrEdit1")};
        for (int n = 3; n <= 18; ++n) edits.push_back(Edit("VrStrEdit" + std::to_string(n)));
        return edits;
    }
    // The lists ComboBox<first> to ComboBox<last>.
    std::vector<TComboBox*> Lists(int first, int last) const {
        std::vector<TComboBox*> lists;
        for (int n = first; n <= last; ++n) lists.push_back(List("ComboBox" + std::to_string(n)));
        return lists;
    }
    std::string Entry(const TComboBox* list) const {
        // The index is asked first because a list can show typed text while no entry is selected;
        // currentText() alone would pass that text off as an entry.
        return list->ItemIndex() < 0 ? "<none>" : list->currentText().toStdString();
    }
    // The card calls made by one press of "Update RDS".
    std::vector<std::string> Upload() {
        // The journal is cleared so that calls made at start or by an earlier press do not mix in.
        // The click runs the button's handler before it returns, so the journal is complete when
        // it is read.
        machine.ClearJournal();
        QTest::mouseClick(window->Rds().Button1, Qt::LeftButton);
        return machine.Journal();
    }
};

TEST_F(RdsPanel, FirstStartShowsTheDefaults) {
    Start();
    // Nothing was stored, so each control shows the default of its field.
    for (const TVrStrEdit* edit : NameEdits()) EXPECT_EQ(edit->Text(), QStringLiteral("PC RADIO"));
    EXPECT_EQ(Edit("VrStrEdit2")->Text(), QString::fromLatin1(kDefaultRadiotext));
    EXPECT_EQ(Entry(List("ComboBox1")), "News");
    EXPECT_EQ(Entry(List("ComboBox2")), "2");
    EXPECT_EQ(Entry(List("ComboBox3")), "R1");
    EXPECT_EQ(Entry(List("ComboBox4")), "1");
    EXPECT_EQ(Entry(List("ComboBox24")), "E1");
    for (const TComboBox* flag : {List("ComboBox5"), List("ComboBox25"), List("ComboBox26"),
                                  List("ComboBox27"), List("ComboBox6")}) {
        EXPECT_EQ(Entry(flag), "1") << flag->objectName().toStdString();
    }
    // These seventeen lists are the durations PD00 to PD16, one for each name edit.
    for (const TComboBox* list : Lists(7, 23)) EXPECT_EQ(Entry(list), "1");
    EXPECT_EQ(Entry(List("ComboBox28")), "87.7");
    // The further frequency lists hold one placeholder entry and are disabled, so the operator can
    // choose in ComboBox28 only.
    for (const TComboBox* list : Lists(29, 34)) {
        EXPECT_EQ(Entry(list), "empty");
        EXPECT_FALSE(list->isEnabled());
    }
    // Filling a list and selecting its default must not pass for a choice of the operator, or
    // defaults would be written into the store at first start.
    EXPECT_EQ(Stored("PTY"), "<absent>") << "restoring a list stores nothing";
}

TEST_F(RdsPanel, EditsStoreEveryKeystroke) {
    Start();
    TVrStrEdit* ps03 = Edit("VrStrEdit5");
    // The default name already fills the eight characters, so the edit is emptied before there is
    // room to type.
    ps03->clear();
    std::vector<std::string> stored;
    for (const char c : std::string("ROCK")) {
        QTest::keyClick(ps03, c);
        // The setting is read after each key, which shows that the store does not wait for Enter
        // or for the focus to leave.
        stored.push_back(Stored("PS03"));
    }
    EXPECT_THAT(stored, ElementsAre("R", "RO", "ROC", "ROCK"));
    // Four of the eight places are taken, so ABCD still enters and EFGH is dropped.
    QTest::keyClicks(ps03, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(ps03->Text(), QStringLiteral("ROCKABCD")) << "a ninth character cannot be typed";
    EXPECT_EQ(Stored("PS03"), "ROCKABCD");
    // After the restore the cursor stands before the first character; End moves it so that the
    // typing goes on behind the default text. Seventy characters are more than the limit of 64
    // whatever the default's length.
    QTest::keyClick(Edit("VrStrEdit2"), Qt::Key_End);
    QTest::keyClicks(Edit("VrStrEdit2"), QString(70, QLatin1Char('x')));
    EXPECT_EQ(Edit("VrStrEdit2")->Text().size(), 64);
    EXPECT_EQ(Stored("RT").size(), 64u);
}

// A single-line edit holds one line of printable text, whether it comes pasted or from an
// input method: line breaks and tabs become blanks, other control characters do not enter.
// The screen, the store and the card get the same text.
TEST_F(RdsPanel, EditsHoldOneLineOfPrintableTextHoweverItComesIn) {
    Start();
    enum class Way { Pasted, InputMethod };
    // The label names the case in a failure, the setting is both the store key and the card item
    // of the edit, and held is the text expected in all three places. CR LF counts as one line
    // break and gives one blank, not two.
    const struct {
        const char* label;
        Way way;
        const char* edit;
        const char* setting;
        QString input;
        std::string held;
    } cases[] = {
        {"line break and tab", Way::Pasted, "VrStrEdit7", "PS05", QStringLiteral("AB\nCD\tEF"),
         "AB CD EF"},
        {"CR LF into the radiotext", Way::Pasted, "VrStrEdit2", "RT",
         QStringLiteral("ON AIR\r\nNOW"), "ON AIR NOW"},
        {"zero", Way::Pasted, "VrStrEdit7", "PS05",
         QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), "ABCD"},
        {"escape, delete and C1", Way::Pasted, "VrStrEdit2", "RT",
         QString::fromLatin1("A\x1B"
                             "B\x7F"
                             "C\x85\x9F"
                             "D"),
         "ABCD"},
        {"from an input method", Way::InputMethod, "VrStrEdit7", "PS05",
         QStringLiteral("X\tY\x01Z"), "X YZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TVrStrEdit* edit = Edit(c.edit);
        edit->setFocus();
        // A name edit at its limit would take nothing in, and leftovers of the previous case would
        // join the new text.
        edit->clear();
        if (c.way == Way::Pasted) {
            // The text goes through the clipboard and the paste key, the way an operator brings it
            // in, so that the edit's own handling of pasted text is run.
            QGuiApplication::clipboard()->setText(c.input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A commit string reaches the edit without any key event, so a filter that looks at
            // keys alone would let its control characters through. sendEvent delivers it before
            // returning.
            QInputMethodEvent commit;
            commit.setCommitString(c.input);
            QCoreApplication::sendEvent(edit, &commit);
        }
        EXPECT_EQ(ToText8(edit->Text()), c.held);
        EXPECT_EQ(Stored(c.setting), c.held);
        // The held texts are plain printable ASCII without quotes or backslashes, so the journal
        // shows them without escapes.
        EXPECT_THAT(Upload(),
                    Contains("SetRDS \"" + std::string(c.setting) + "\" \"" + c.held + "\""));
    }
}

// Put into the store by an outside tool, control characters are not shown, not sent and, so
// that the three agree, no longer stored.
TEST_F(RdsPanel, StoredTextWithControlCharactersIsRestoredAsOneLine) {
    // The values go in before Start(), past the edits, so only the restore can clean them.
    Store("PS03", "AB\nCD");
    Store("RT", "ON\r\nAIR\x01!");
    Start();
    EXPECT_EQ(Edit("VrStrEdit5")->Text(), QStringLiteral("AB CD"));
    EXPECT_EQ(Edit("VrStrEdit2")->Text(), QStringLiteral("ON AIR!"));
    // No key was pressed: the restore itself writes the cleaned text back. A line feed becomes one
    // blank and the \x01 is dropped.
    EXPECT_EQ(Stored("PS03"), "AB CD");
    EXPECT_EQ(Stored("RT"), "ON AIR!");
    const auto upload = Upload();
    EXPECT_THAT(upload, Contains("SetRDS \"PS03\" \"AB CD\""));
    EXPECT_THAT(upload, Contains("SetRDS \"RT\" \"ON AIR!\""));
}

// Texts put into the edits at start show from their first character, however long.
TEST_F(RdsPanel, RestoredTextsShowFromTheirFirstCharacter) {
    // Sixty-four wide letters are the longest radiotext that can be typed, so this edit is the
    // likeliest to scroll to its end.
    Store("RT", std::string(64, 'R'));
    Start();
    std::vector<TVrStrEdit*> edits = NameEdits();
    edits.push_back(Edit("VrStrEdit2"));
    for (const TVrStrEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // An edit scrolls to keep its cursor in sight, so a cursor left at the end would hide the
        // beginning of a long text.
        EXPECT_EQ(edit->cursorPosition(), 0);
        // The text is not scrolled: its first character sits at the left edge.
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
                  edit->fontMetrics().averageCharWidth());
    }
}

TEST_F(RdsPanel, ChoosingEntriesStoresTheirIndex) {
    Start();
    // Each press of Down moves the selection by one entry, starting from the restored default.
    const auto choose = [](TComboBox* list, int presses) {
        list->setFocus();
        for (int i = 0; i < presses; ++i) QTest::keyClick(list, Qt::Key_Down);
    };
    choose(List("ComboBox24"), 2);  // E1 → E3
    choose(List("ComboBox3"), 11);  // R1 → R12
    choose(List("ComboBox1"), 30);  // News → Alarm
    // The setting is the index and not the entry's text. E1 has index 1, and two presses give 3;
    // R1 has index 4, and eleven presses give 15; News has index 1, and thirty presses give 31.
    EXPECT_EQ(Stored("ECC"), "3");
    EXPECT_EQ(Stored("PIA"), "15");
    EXPECT_EQ(Stored("PTY"), "31");
    EXPECT_EQ(Entry(List("ComboBox1")), "Alarm");
}

TEST_F(RdsPanel, TypingIntoAListLeavesNoEntrySelected) {
    Start();
    TComboBox* tp = List("ComboBox5");
    // With the whole text selected, the key replaces the default entry; otherwise 7 would be added
    // to it.
    tp->lineEdit()->selectAll();
    QTest::keyClicks(tp->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(tp->ItemIndex(), -1);
    EXPECT_EQ(tp->currentText(), QStringLiteral("7")) << "the typed text stays visible";
    // The lost selection is stored as well, as index -1, so the next start restores a list without
    // an entry.
    EXPECT_EQ(Stored("TP"), "-1");
}

TEST_F(RdsPanel, RestoresStoredValuesAndLeavesOutOfRangeOnesUnselected) {
    Store("PS00", "ROCK");
    // The limit of eight characters holds for typing; a longer text from the store is shown whole.
    Store("PS16", "A LONGER NAME THAN EIGHT");
    // A setting that is there but empty is a value of its own: the edit stays empty and does not
    // fall back to the default radiotext.
    Store("RT", "");
    Store("PTY", "31");
    // PD05 belongs to ComboBox12, whose ten entries have the indices 0 to 9, so 12 selects
    // nothing. The next value, -1, is the one that a list without an entry stores.
    Store("PD05", "12");
    Store("PIC", "-1");
    // 203 is the last valid index of the 204 frequencies and selects 107.9.
    Store("AF1", "203");
    Store("MS", "0");
    Start();
    // A number outside the list is no error and brings no message, unlike a value that is no
    // number.
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_EQ(Edit("VrStrEdit1")->Text(), QStringLiteral("ROCK"));
    EXPECT_EQ(Edit("VrStrEdit18")->Text(), QStringLiteral("A LONGER NAME THAN EIGHT"));
    EXPECT_EQ(Edit("VrStrEdit2")->Text(), QString());
    EXPECT_EQ(Entry(List("ComboBox1")), "Alarm");
    EXPECT_EQ(List("ComboBox12")->ItemIndex(), -1);
    EXPECT_EQ(List("ComboBox2")->ItemIndex(), -1);
    EXPECT_EQ(Entry(List("ComboBox28")), "107.9");
    EXPECT_EQ(Entry(List("ComboBox6")), "0");
    // The value is left as it was found. Writing -1 here would lose it although nobody had touched
    // the list.
    EXPECT_EQ(Stored("PD05"), "12") << "nothing is stored until the operator chooses";
}

TEST_F(RdsPanel, StoredListValueThatIsNoNumberEndsTheRestoreThere) {
    // TP belongs to ComboBox5, which stands in the middle of the restore order, so the test can
    // see lists on both sides of it.
    Store("TP", "x");
    Store("MoveToTray", "Yes");
    Start();
    EXPECT_THAT(boxes.application, ElementsAre("'x' is not a valid integer value."));
    EXPECT_EQ(List("ComboBox4")->count(), 256) << "lists before it are restored";
    // The list is filled before its stored value is read: both entries are there, but the bad
    // value leaves none selected.
    EXPECT_EQ(List("ComboBox5")->count(), 2);
    EXPECT_EQ(List("ComboBox5")->ItemIndex(), -1);
    EXPECT_EQ(List("ComboBox6")->count(), 0) << "lists after it stay empty";
    EXPECT_TRUE(window->isVisible()) << "the tray option is not applied";
}

TEST_F(RdsPanel, ListsAreFilledOnceHoweverOftenTheWindowIsActivated) {
    Start();
    for (int i = 0; i < 3; ++i) {
        window->hide();
        // The events are processed after each step so that hiding and activation really reach the
        // window before the next round.
        ProcessEvents(10);
        window->show();
        window->activateWindow();
        ProcessEvents(20);
    }
    // A second filling would append the entries again and double these counts; the placeholder
    // list would then hold two.
    EXPECT_EQ(List("ComboBox1")->count(), 32);
    EXPECT_EQ(List("ComboBox28")->count(), 204);
    EXPECT_EQ(List("ComboBox29")->count(), 1);
}

// The 100 items of an upload, built independently from the rules.
std::vector<std::string> ExpectedUpload(const std::vector<std::string>& names,
                                        const std::vector<int>& durations,
                                        const std::string& tail) {
    // The order is 17 names, 23 blank names, 17 durations, 23 zero durations and then the tail,
    // one line for each item: 17 + 23 + 17 + 23 = 80, and the test's 20 tail lines make 100. Names
    // and durations must hold 17 values each, and names must already be written with the journal's
    // escapes.
    std::vector<std::string> items;
    char number[12];  // room for any int, which the compiler cannot rule out at every level
    for (int k = 0; k < 17; ++k) {
        // Two digits with a leading zero: 3 becomes PS03. From 17 on the number has two digits by
        // itself.
        std::snprintf(number, sizeof number, "%02d", k);
        items.push_back("SetRDS \"PS" + std::string(number) + "\" \"" +
                        names[static_cast<std::size_t>(k)] + "\"");
    }
    for (int n = 17; n < 40; ++n)
        items.push_back("SetRDS \"PS" + std::to_string(n) + "\" \"        \"");
    for (int k = 0; k < 17; ++k) {
        std::snprintf(number, sizeof number, "%02d", k);
        items.push_back("SetRDS \"PD" + std::string(number) + "\" \"" +
                        std::to_string(durations[static_cast<std::size_t>(k)]) + "\"");
    }
    for (int n = 17; n < 40; ++n) items.push_back("SetRDS \"PD" + std::to_string(n) + "\" \"0\"");
    // The newline after the last line of the tail gives no empty item, as getline then finds
    // nothing more to read.
    std::istringstream lines(tail);
    for (std::string line; std::getline(lines, line);) items.push_back(line);
    return items;
}

TEST_F(RdsPanel, UploadSendsTheWholeDataSetInOrder) {
    Store("PS00", "ROCK");
    // An empty name is sent as empty text; the default must not take its place.
    Store("PS01", "");
    // The bytes outside ASCII, the quote and the backslash appear in the journal as \xC4, \xD6,
    // \x22 and \x5C, which is how the expected name is spelled.
    Store("PS02", "\xC4\xD6 \"\\");
    Store("PD03", "9");
    Store("RT", "Now: news");
    Store("PTY", "9");
    Store("TP", "0");
    Store("TA", "1");
    Store("MS", "0");
    // The country and the area are joined into CCAC: index 14 is the entry F, or 15, and 15 × 16 +
    // 15 = 255.
    Store("PIC", "14");
    Store("PIA", "15");
    // Index 4 goes out as the byte \x09, not as a digit, here and for AF1 below.
    Store("ECC", "4");
    // The programme reference is padded to three digits, 042, while the programme type gets two,
    // 09.
    Store("PIP", "42");
    Store("DID0", "0");
    Store("DID2", "1");
    Store("AF1", "4");
    Start();
    std::vector<std::string> names(17, "PC RADIO");
    names[0] = "ROCK";
    names[1] = "";
    names[2] = "\\xC4\\xD6 \\x22\\x5C";
    std::vector<int> durations(17, 1);
    durations[3] = 9;
    const auto expected = ExpectedUpload(names, durations,
                                         "SetRDS \"RT\" \"Now: news\"\n"
                                         "SetRDS \"PTY\" \"09\"\n"
                                         "SetRDS \"TP\" \"0\"\n"
                                         "SetRDS \"TA\" \"1\"\n"
                                         "SetRDS \"MS\" \"0\"\n"
                                         "SetRDS \"CCAC\" \"255\"\n"
                                         "SetRDS \"ECC\" \"\\x09\"\n"
                                         "SetRDS \"PREF\" \"042\"\n"
                                         "SetRDS \"DID0\" \"0\"\n"
                                         "SetRDS \"DID1\" \"1\"\n"
                                         "SetRDS \"DID2\" \"1\"\n"
                                         "SetRDS \"DID3\" \"1\"\n"
                                         "SetRDS \"AF0\" \"\\xE5\"\n"
                                         "SetRDS \"AF1\" \"\\x09\"\n"
                                         "SetRDS \"AF2\" \"\\xD1\"\n"
                                         "SetRDS \"AF3\" \"\\xD1\"\n"
                                         "SetRDS \"AF4\" \"\\xD1\"\n"
                                         "SetRDS \"AF5\" \"\\xD1\"\n"
                                         "SetRDS \"AF6\" \"\\xD1\"\n"
                                         "SetRDS \"AF7\" \"\\xD1\"\n");
    ASSERT_EQ(expected.size(), 100u);
    // The matcher compares position by position, so an item that is absent, added or out of place
    // fails.
    EXPECT_THAT(Upload(), ElementsAreArray(expected));
    EXPECT_EQ(window->Rds().Button1->Caption(), QStringLiteral("Update RDS"));
}

// Records the captions the button shows on screen while its handler runs.
class CaptionPaints final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The cast holds only because this filter is installed on a TButton and on nothing
            // else.
            const QString caption = static_cast<TButton*>(watched)->Caption();
            // Several paints of the same caption in a row count once, so the recorded list shows
            // changes and not the number of repaints.
            if (captions.empty() || captions.back() != caption) captions.push_back(caption);
        }
        // False passes the event on; with true the button would not be painted at all.
        return false;
    }
    std::vector<QString> captions;
};

TEST_F(RdsPanel, CaptionShowsEachItemWhileTheUploadRuns) {
    Start();
    // The button is on screen in the expanded view with RDS only.
    QTest::mouseClick(window->VrCheckLed7, Qt::LeftButton);
    // A hidden button gets no paint events, and the test would then record nothing.
    QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
    ProcessEvents(20);
    CaptionPaints paints;
    window->Rds().Button1->installEventFilter(&paints);
    Upload();
    // From here on, later repaints of the resting button no longer count.
    window->Rds().Button1->removeEventFilter(&paints);
    std::vector<QString> expected;
    for (int n = 0; n < 40; ++n)
        expected.push_back(QStringLiteral("PS%1").arg(n, 2, 10, QLatin1Char('0')));
    for (int n = 0; n < 40; ++n)
        expected.push_back(QStringLiteral("PD%1").arg(n, 2, 10, QLatin1Char('0')));
    // Some captions differ from the item name: PREF shows as ProgRef, and DID0 as Did0. The
    // resting caption closes the list, since the handler puts it back at the end.
    for (const char* caption :
         {"RT",   "PTY", "TP",  "TA",  "MS",  "CCAC", "ECC", "ProgRef", "Did0", "Did1",      "Did2",
          "Did3", "AF0", "AF1", "AF2", "AF3", "AF4",  "AF5", "AF6",     "AF7",  "Update RDS"}) {
        expected.push_back(QString::fromLatin1(caption));
    }
    ASSERT_FALSE(paints.captions.empty());
    // The press itself may repaint the resting caption first.
    if (paints.captions.front() == QStringLiteral("Update RDS"))
        paints.captions.erase(paints.captions.begin());
    // Each caption must have been painted while the handler was still running. If painting waited
    // for the event loop, the repaints would merge and only the last caption would appear.
    EXPECT_EQ(paints.captions, expected);
}

TEST_F(RdsPanel, UploadWithAListWithoutEntryIsRefusedWhole) {
    // This list loses its entry through the store, and TP below through typing; the message must
    // name both.
    Store("PD05", "12");
    Start();
    TComboBox* tp = List("ComboBox5");
    tp->lineEdit()->selectAll();
    QTest::keyClicks(tp->lineEdit(), QStringLiteral("x"));
    // All lists are checked before the first card call, so the card keeps its previous data and
    // does not get a part of the new.
    EXPECT_THAT(Upload(), IsEmpty());
    EXPECT_THAT(boxes.application,
                ElementsAre("RDS was not updated: select a value for PD05, Traffic Program."));
    EXPECT_EQ(window->Rds().Button1->Caption(), QStringLiteral("Update RDS"));
}

}  // namespace
}  // namespace tarvix
