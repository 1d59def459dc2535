// The schedule's dialog in the real window: its errors by line as the text is typed, what Apply
// stores, import and export of UTF-8 files, and the coming day's changes at the test's instant
// in a zone the test sets.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/controls/TButton.h"
#include "app/controls/TLineNumberEdit.h"
#include "app/controls/TVrCheckLed.h"
#include "app/schedule/ScheduleDialog.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"
#include "tests/support/ZoneScope.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The result is the part's length times the count: the two bytes of an accented letter repeated 65
// * 1024 times make 133120 bytes, but only 66560 characters. Zero times gives an empty string.
std::string Repeated(const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) whole += part;
    return whole;
}

// The window's start in the test's clock, 2026-12-16 00:00 UTC, is 01:00 on a Wednesday here.
constexpr const char* kZone = "Europe/Berlin";

// A test stores its settings first, then starts the window, since the window and its dialog show
// what was stored before them. The zone is a member, so it is already set when a test's body
// starts the window.
class ScheduleWindow : public test::PlayoutFixture {
protected:
    // Starts the window before asking it for the dialog, so a test that needs a stored schedule
    // has to store it before this call.
    ScheduleDialog& Open() {
        Start();
        window->OpenScheduleDialog();
        ScheduleDialog* dialog = window->ScheduleWindow();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The rows from top to bottom as UTF-8 strings, so that one comparison checks the texts, their
    // order and that no row is left over.
    static std::vector<std::string> Items(const QListWidget& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
        return items;
    }
    // Binary mode keeps CR LF and bytes that are not UTF-8 as the test wrote them. The stream is a
    // temporary, closed at the end of its statement, so the file is complete before its path is
    // returned.
    std::string File(const char* name, const std::string& bytes) const {
        const std::filesystem::path path = machine.folder() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Opened without the text flag, so line ends come back untranslated and an export is compared
    // byte for byte. A file that does not open fails the test and reads as empty.
    static std::string Read(const std::string& path) {
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        return file.readAll().toStdString();
    }

    test::ZoneScope zone{kZone};
};

TEST_F(ScheduleWindow, TheContextMenuOpensItBesideTheLinksEntryWithWhatIsStored) {
    Store("Schedule", "[daily 06:00]\nPTY=5\n");
    Store("ScheduleOn", "Yes");
    Start();
    QStringList entries;
    QTimer poll(window.get());
    // The entries are compared straight after sendEvent, with the timer stopped, so this has to
    // run while sendEvent is still busy with the open menu. Code placed after sendEvent would come
    // too late to press anything in it.
    QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Early turns may find no popup, or one not yet on the screen; the timer simply tries
        // again 10 ms later.
        if (!menu || !menu->isVisible()) return;
        // Stopped before the action is triggered: if that runs events, another turn would append
        // the entries a second time.
        poll.stop();
        for (const QAction* action : menu->actions()) entries.append(action->objectName());
        auto* action = menu->findChild<QAction*>(QStringLiteral("ScheduleAction"));
        if (action) action->trigger();
        menu->close();
    });
    poll.start(10);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              window->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(window.get(), &menuKey);
    // If no menu ever came up, the timer ends here and the empty list of entries fails the
    // comparison below.
    poll.stop();
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("PlayoutLinkAction"), QStringLiteral("ScheduleAction")}));
    ScheduleDialog* dialog = window->ScheduleWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Editor->Text(), QStringLiteral("[daily 06:00]\nPTY=5\n"));
    EXPECT_TRUE(dialog->ScheduleSwitch->Checked());
    EXPECT_THAT(Items(*dialog->ErrorList), IsEmpty());
    EXPECT_TRUE(dialog->ApplyButton->isEnabled());
}

TEST_F(ScheduleWindow, AWrongLineTypedShowsItsErrorByNumberAndApplyStoresNothing) {
    ScheduleDialog& dialog = Open();
    QSignalSpy applied(&dialog, &ScheduleDialog::applied);
    dialog.Editor->setFocus();
    // Typed key by key, so the text is read in every half-finished state on the way. Only the
    // states after a whole line are checked.
    QTest::keyClicks(dialog.Editor, QStringLiteral("[daily 00:00]"));
    QTest::keyClick(dialog.Editor, Qt::Key_Return);
    QTest::keyClicks(dialog.Editor, QStringLiteral("PTY=10"));
    QTest::keyClick(dialog.Editor, Qt::Key_Return);
    EXPECT_THAT(Items(*dialog.ErrorList), IsEmpty());
    EXPECT_TRUE(dialog.ApplyButton->isEnabled());
    QTest::keyClicks(dialog.Editor, QStringLiteral("[daily 25:00]"));
    EXPECT_THAT(Items(*dialog.ErrorList), ElementsAre("line 3: 25:00 is not a time"));
    EXPECT_FALSE(dialog.ApplyButton->isEnabled());
    // The switch is turned too, so that an Apply which stored the switch but refused the text
    // would be caught.
    QTest::mouseClick(dialog.ScheduleSwitch, Qt::LeftButton);
    // Called directly because a click on the disabled button would do nothing: the method itself
    // has to refuse.
    dialog.Apply();
    EXPECT_THAT(dialog.StatusText->text().toStdString(), HasSubstr("Not applied"));
    EXPECT_EQ(Stored("Schedule"), "<absent>");
    EXPECT_EQ(Stored("ScheduleOn"), "<absent>");
    EXPECT_EQ(applied.count(), 0);
    // Taking the closing bracket away and typing it again must bring back the one error, not add a
    // second row to the old one.
    QTest::keyClick(dialog.Editor, Qt::Key_Backspace);
    QTest::keyClicks(dialog.Editor, QStringLiteral("]"));
    EXPECT_THAT(Items(*dialog.ErrorList), ElementsAre("line 3: 25:00 is not a time"));
    // A header with no commands under it, as on the third line here, is no error.
    dialog.Editor->SetText(QStringLiteral("[daily 00:00]\nPTY=10\n[daily 23:00]"));
    EXPECT_THAT(Items(*dialog.ErrorList), IsEmpty());
    EXPECT_TRUE(dialog.ApplyButton->isEnabled());
}

TEST_F(ScheduleWindow, EveryWrongLineIsListedInOrderAndNothingIsStored) {
    struct Case {
        QString text;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        // No single-byte code page has the character.
        {QStringLiteral("[daily 06:00]\nTEXT=Caf\u00E9 \u8A9E"),
         {"line 2: \"\u8A9E\" (U+8A9E) has no place in the system's code page"}},
        {QStringLiteral("[daily 25:00]\nPTY=1\n[daily 07:00]\nTEXT=\u8A9E\nPS=RADIO"),
         {"line 1: 25:00 is not a time",
          "line 4: \"\u8A9E\" (U+8A9E) has no place in the system's code page",
          "line 5: PS= is refused: the station's identity stays the operator's"}},
        {QString(QStringLiteral("[daily 06:00]\n#") + QString(64 * 1024, QLatin1Char('x'))),
         {"the schedule is longer than 64 KiB"}},
    };
    // One dialog serves all the cases, so each must also clear away the errors of the one before.
    ScheduleDialog& dialog = Open();
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.errors.front());
        dialog.Editor->SetText(wrong.text);
        EXPECT_EQ(Items(*dialog.ErrorList), wrong.errors);
        EXPECT_FALSE(dialog.ApplyButton->isEnabled());
        // One wrong line empties the whole list of changes, even where other entries in the text
        // are right.
        EXPECT_THAT(Items(*dialog.ChangeList), IsEmpty());
        dialog.Apply();
        EXPECT_EQ(Stored("Schedule"), "<absent>");
        EXPECT_EQ(Stored("ScheduleOn"), "<absent>");
    }
}

TEST_F(ScheduleWindow, ARightScheduleIsStoredInTheCodePageWithItsSwitch) {
    ScheduleDialog& dialog = Open();
    QSignalSpy applied(&dialog, &ScheduleDialog::applied);
    dialog.Editor->SetText(QStringLiteral("[daily 06:00-07:00]\nTEXT=Caf\u00E9\n"));
    QTest::mouseClick(dialog.ScheduleSwitch, Qt::LeftButton);
    EXPECT_EQ(Stored("ScheduleOn"), "<absent>") << "stored before Apply";
    QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    // The accented letter is the single byte E9 here; stored as UTF-8 it would be C3 A9.
    EXPECT_EQ(Stored("Schedule"), "[daily 06:00-07:00]\nTEXT=Caf\xE9\n");
    EXPECT_EQ(Stored("ScheduleOn"), "Yes");
    EXPECT_EQ(applied.count(), 1);
    // Only the switch differs now, yet Apply stores it as "No" rather than removing it, and
    // signals a second time.
    QTest::mouseClick(dialog.ScheduleSwitch, Qt::LeftButton);
    QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(Stored("ScheduleOn"), "No");
    EXPECT_EQ(applied.count(), 2);
    EXPECT_THAT(boxes.application, IsEmpty());
}

TEST_F(ScheduleWindow, AnImportTakesUtf8AndRefusesOtherOrLongerFilesChangingNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        QString text;         // the editor's text after the import
        const char* message;  // in the status
    };
    const QString before = QStringLiteral("[daily 00:00]\nPTY=10\n");
    // The good file loses its byte order mark and its CRs. E9 before a line end, and C3 before
    // "(", each lack the continuation byte UTF-8 requires. "long.txt" is 65537 bytes, one over 64
    // KiB.
    const Case cases[] = {
        {"utf8.txt", "\xEF\xBB\xBF[daily 06:00]\r\nTEXT=Caf\xC3\xA9\r\n",
         QStringLiteral("[daily 06:00]\nTEXT=Caf\u00E9\n"), "not applied yet"},
        {"latin1.txt", "[daily 06:00]\nTEXT=Caf\xE9\n", before, "is not UTF-8"},
        {"broken.txt", "[daily 06:00]\nTEXT=\xC3(\n", before, "is not UTF-8"},
        {"long.txt", "#" + std::string(64 * 1024, 'x'), before, "is longer than a schedule"},
        // Within three UTF-8 bytes a character, but over 64 KiB in the code page.
        {"long-accents.txt", Repeated("\xC3\xA9", 65 * 1024), before, "is longer than a schedule"},
    };
    Store("Schedule", "[daily 00:00]\nPTY=10\n");
    ScheduleDialog& dialog = Open();
    for (const Case& import : cases) {
        SCOPED_TRACE(import.name);
        // Put back before each import, so that a refused file has a known text to leave alone and
        // no case depends on the one before.
        dialog.Editor->SetText(before);
        const std::string path = File(import.name, import.bytes);
        dialog.ImportFrom(QString::fromStdString(path));
        EXPECT_EQ(dialog.Editor->Text(), import.text);
        EXPECT_THAT(dialog.StatusText->text().toStdString(), HasSubstr(import.message));
        EXPECT_EQ(Stored("Schedule"), "[daily 00:00]\nPTY=10\n") << "an import stores nothing";
    }
    // Neither a file that is not there nor a named pipe without a writer holds the window.
    const std::filesystem::path pipe = machine.folder() / "pipe.txt";
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the import
    // has to look at the kind of file before it reads.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path folder = machine.folder() / "folder.txt";
    std::filesystem::create_directory(folder);
    const std::pair<std::filesystem::path, const char*> unreadable[] = {
        {machine.folder() / "absent.txt", "cannot be read"},
        {pipe, "is not a regular file"},
        {folder, "is a folder"}};
    for (const auto& [path, message] : unreadable) {
        SCOPED_TRACE(path);
        dialog.ImportFrom(QString::fromStdString(path.string()));
        EXPECT_THAT(dialog.StatusText->text().toStdString(), HasSubstr(message));
        // The last case of the table was refused, so the editor still holds this text when the
        // loop begins.
        EXPECT_EQ(dialog.Editor->Text(), before);
    }
}

TEST_F(ScheduleWindow, AnExportWritesTheTextAsUtf8) {
    ScheduleDialog& dialog = Open();
    dialog.Editor->SetText(QStringLiteral("[daily 06:00]\nTEXT=Caf\u00E9 \u00BD\n"));
    const std::string path = (machine.folder() / "export.txt").string();
    dialog.ExportTo(QString::fromStdString(path));
    // No byte order mark is written and the line ends stay LF. Both accented characters become two
    // bytes each.
    EXPECT_EQ(Read(path), "[daily 06:00]\nTEXT=Caf\xC3\xA9 \xC2\xBD\n");
    EXPECT_THAT(dialog.StatusText->text().toStdString(), HasSubstr("Exported"));
    // The folder in this path was never created, and the export does not create it: the failure
    // shows only in the status.
    dialog.ExportTo(QString::fromStdString((machine.folder() / "no-folder" / "x.txt").string()));
    EXPECT_THAT(dialog.StatusText->text().toStdString(), HasSubstr("cannot be written"));
}

TEST_F(ScheduleWindow, TheComingDaysChangesFollowTheTextAndTheClock) {
    const char* text =
        "[daily 06:00-07:00]\n"  // 1
        "PTY=5\n"                // 2
        "[2026-12-16 12:00]\n"   // 3
        "TEXT=Noon\n";           // 4
    // Only the text is stored, not the switch: the coming changes are listed all the same.
    Store("Schedule", text);
    ScheduleDialog& dialog = Open();
    // The list looks a day ahead from 01:00. At 07:00 the window ends and no other entry sets PTY,
    // so the change reads as no longer scheduled.
    EXPECT_THAT(Items(*dialog.ChangeList),
                ElementsAre("06:00 PTY 5 Educate, line 2", "07:00 PTY no longer scheduled",
                            "12:00 RT \"Noon\", line 4"));
    // The first two lines are still right, but the wrong third one leaves no changes to show.
    dialog.Editor->SetText(QStringLiteral("[daily 06:00-07:00]\nPTY=5\n[daily 99:00]\n"));
    EXPECT_THAT(Items(*dialog.ChangeList), IsEmpty());
    dialog.Editor->SetText(QString::fromLatin1(text));
    // 06:01 here: the first has passed and tomorrow's 06:00 has come within the day.
    clock.Advance(std::chrono::hours(5) + std::chrono::minutes(1));
    // Nothing is edited after the clock moves, so the dialog has to renew the list by itself, and
    // the test waits for that. Rows go by time to come, which puts tomorrow's 06:00 after today's
    // 12:00.
    EXPECT_TRUE(WaitUntil([&] {
        return Items(*dialog.ChangeList) ==
               std::vector<std::string>{"07:00 PTY no longer scheduled",
                                        "12:00 RT \"Noon\", line 4", "06:00 PTY 5 Educate, line 2"};
    })) << ::testing::PrintToString(Items(*dialog.ChangeList));
}

}  // namespace
}  // namespace tarvix
