// The link's parts on their own: its stored settings, the allowed peers and its log.
#include <gmock/gmock.h>

#include <QFile>
#include <QHostAddress>

#include "app/playout/AllowList.h"
#include "app/playout/PlayoutLog.h"
#include "app/playout/PlayoutSettings.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using test::Store;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The isolated machine starts with an empty store. Reading must not write the defaults into it,
// which the last check makes sure of.
TEST(PlayoutSettings, NothingStoredGivesTheDefaults) {
    test::IsolatedMachine machine;
    const PlayoutSettingsRead read = ReadPlayoutSettings();
    EXPECT_THAT(read.problems, IsEmpty());
    EXPECT_FALSE(read.settings.link);
    EXPECT_EQ(read.settings.file, "");
    EXPECT_EQ(read.settings.textTemplate, "%s");
    EXPECT_EQ(read.settings.port, 0);
    EXPECT_EQ(read.settings.allow, "");
    EXPECT_EQ(read.settings.holdSeconds, 10);
    EXPECT_EQ(read.settings.expirySeconds, 0);
    EXPECT_FALSE(machine.AnythingStored());
}

// An empty template and a hold of 0 are values in their own right: they are kept as stored and not
// replaced by the defaults %s and 10.
TEST(PlayoutSettings, StoredValuesAreRead) {
    test::IsolatedMachine machine;
    Store("PlayoutLink", "Yes");
    Store("PlayoutFile", "C:\\Playout\\now.txt");
    Store("PlayoutTemplate", "");
    Store("PlayoutPort", "5001");
    Store("PlayoutAllow", "10.0.0.0/24");
    Store("PlayoutHold", "0");
    Store("PlayoutExpiry", "600");
    const PlayoutSettingsRead read = ReadPlayoutSettings();
    EXPECT_THAT(read.problems, IsEmpty());
    EXPECT_TRUE(read.settings.link);
    EXPECT_EQ(read.settings.file, "C:\\Playout\\now.txt");
    EXPECT_EQ(read.settings.textTemplate, "");
    EXPECT_EQ(read.settings.port, 5001);
    EXPECT_EQ(read.settings.allow, "10.0.0.0/24");
    EXPECT_EQ(read.settings.holdSeconds, 0);
    EXPECT_EQ(read.settings.expirySeconds, 600);
}

// A setting's key with a text that must be refused for it.
struct Nonsense {
    const char* name;
    const char* stored;
};

TEST(PlayoutSettings, AStoredValueThatMakesNoSenseIsAProblemAndItsDefaultIsUsed) {
    // Matching is strict: Yes is accepted but yes is not, and numbers may carry no sign, blank,
    // exponent or trailing letter. 65536 is one more than the highest port, and the last number
    // does not fit 32 bits.
    const Nonsense cases[] = {{"PlayoutLink", "yes"},          {"PlayoutLink", "1"},
                              {"PlayoutPort", "65536"},        {"PlayoutPort", "-1"},
                              {"PlayoutPort", "80x"},          {"PlayoutPort", ""},
                              {"PlayoutHold", "ten"},          {"PlayoutHold", " 5"},
                              {"PlayoutExpiry", "-60"},        {"PlayoutExpiry", "1e3"},
                              {"PlayoutExpiry", "99999999999"}};
    for (const Nonsense& nonsense : cases) {
        // A new machine per case, so that one bad value is stored at a time and exactly one
        // problem is expected.
        test::IsolatedMachine machine;
        Store(nonsense.name, nonsense.stored);
        const PlayoutSettingsRead read = ReadPlayoutSettings();
        ASSERT_THAT(read.problems, SizeIs(1)) << nonsense.name << " " << nonsense.stored;
        // The message has to name the setting, since the default used in its place does not show
        // which one was refused.
        EXPECT_NE(read.problems[0].find(nonsense.name), std::string::npos);
        const PlayoutSettings defaults;
        EXPECT_EQ(read.settings.link, defaults.link);
        EXPECT_EQ(read.settings.port, defaults.port);
        EXPECT_EQ(read.settings.holdSeconds, defaults.holdSeconds);
        EXPECT_EQ(read.settings.expirySeconds, defaults.expirySeconds);
    }
}

TEST(PlayoutAllowList, AddressesAndNetworksSeparatedByCommasOrBlanks) {
    const AllowList allow(QStringLiteral("192.168.1.20, 10.0.0.0/24  fd00::/8,bogus 300.1.1.1"));
    EXPECT_TRUE(allow.OpensEveryInterface());
    EXPECT_EQ(allow.Rejected(),
              QStringList({QStringLiteral("bogus"), QStringLiteral("300.1.1.1")}));
    EXPECT_TRUE(allow.Allows(QHostAddress(QStringLiteral("192.168.1.20"))));
    EXPECT_FALSE(allow.Allows(QHostAddress(QStringLiteral("192.168.1.21"))));
    EXPECT_TRUE(allow.Allows(QHostAddress(QStringLiteral("10.0.0.255"))));
    EXPECT_FALSE(allow.Allows(QHostAddress(QStringLiteral("10.0.1.0"))));
    // A /8 compares only the first eight bits, the fd, so fd12::1 belongs to fd00::/8.
    EXPECT_TRUE(allow.Allows(QHostAddress(QStringLiteral("fd12::1"))));
    // An IPv4 peer as a dual-stack socket reports it.
    EXPECT_TRUE(allow.Allows(QHostAddress(QStringLiteral("::ffff:10.0.0.7"))));
    EXPECT_FALSE(AllowList(QString()).OpensEveryInterface());
}

TEST(PlayoutAllowList, LoopbackEntriesAloneOpenNoOtherInterface) {
    EXPECT_FALSE(AllowList(QStringLiteral("127.0.0.1 ::1, 127.0.0.0/8")).OpensEveryInterface());
    EXPECT_TRUE(AllowList(QStringLiteral("127.0.0.1, 192.168.1.20")).OpensEveryInterface());
    EXPECT_TRUE(AllowList(QStringLiteral("0.0.0.0/0")).OpensEveryInterface());
}

// The bound differs by family: for IPv4 a /8 is named and a /9 is not, for IPv6 a /32 is named and
// a /48 is not. Entries come back as they were written and in their order, so 0/0 is not spelled
// out.
TEST(PlayoutAllowList, EntriesThatLetInAWholeNetworkOfTheWorldAreNamed) {
    const AllowList allow(
        QStringLiteral("0/0 ::/0 10.0.0.0/8 11.0.0.0/9 2001:db8::/32 2001:db8::/48 192.168.1.20"));
    EXPECT_EQ(allow.TooWide(),
              QStringList({QStringLiteral("0/0"), QStringLiteral("::/0"),
                           QStringLiteral("10.0.0.0/8"), QStringLiteral("2001:db8::/32")}));
}

TEST(PlayoutAllowList, ThisMachineIsAlwaysLetInAndAListAddsPeers) {
    const AllowList none{QString()};
    const AllowList some(QStringLiteral("192.168.1.20"));
    for (const char* loopback : {"127.0.0.1", "127.3.2.1", "::1", "::ffff:127.0.0.1"}) {
        SCOPED_TRACE(loopback);
        EXPECT_TRUE(none.Allows(QHostAddress(QString::fromLatin1(loopback))));
        EXPECT_TRUE(some.Allows(QHostAddress(QString::fromLatin1(loopback))));
    }
    EXPECT_FALSE(none.Allows(QHostAddress(QStringLiteral("192.168.1.20"))));
    EXPECT_TRUE(some.Allows(QHostAddress(QStringLiteral("192.168.1.20"))));
    EXPECT_FALSE(some.Allows(QHostAddress(QStringLiteral("128.0.0.1"))));
    EXPECT_FALSE(some.Allows(QHostAddress(QStringLiteral("::2"))));
}

TEST(PlayoutLog, LinesAreTimedEscapedAndTheFileRotatesKeepingOneOlder) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "playout.log";
    PlayoutLog log(path, 200);
    // The line break inside the text must come out as \x0D\x0A, or a peer could write a line of
    // its own into the log.
    log.Write(QStringLiteral("from 127.0.0.1 TCP: TEXT=a\r\nforged line"));
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // One line and the empty rest after its line end; an unescaped break would give a third part.
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_TRUE(lines[0].endsWith("TEXT=a\\x0D\\x0Aforged line")) << lines[0].toStdString();
    // Ten lines of at least 22 bytes each make 220 bytes even without their times, so the limit of
    // 200 is passed and the file has to rotate.
    for (int i = 0; i < 10; ++i) log.Write(QStringLiteral("line %1 of some length").arg(i));
    EXPECT_LE(std::filesystem::file_size(path), 200u);
    const std::filesystem::path older = folder / "playout.log.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), 200u);
    EXPECT_FALSE(std::filesystem::exists(folder / "playout.log.2"));
}

TEST(PlayoutLog, AnEarlierRunsLinesAreKeptAndCountTowardsTheRotation) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "playout.log";
    const QString name = QString::fromStdString(path.string());
    const QByteArray earlier = "earlier run's line\n";
    {
        // The inner scope closes the file, so its bytes are on disk before the log opens it.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    {
        PlayoutLog log(path, 1000);
        // The line is read back while the log is still open, so Write must have handed it to the
        // file by the time it returns.
        log.Write(QStringLiteral("link on"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray content = file.readAll();
        EXPECT_TRUE(content.startsWith(earlier)) << content.toStdString();
        EXPECT_TRUE(content.endsWith(" link on\n")) << content.toStdString();
        EXPECT_EQ(content.count('\n'), 2);
    }
    // A file already at the limit moves aside at the next run's first line.
    PlayoutLog full(path, static_cast<qint64>(std::filesystem::file_size(path)));
    full.Write(QStringLiteral("link on again"));
    QFile older(name + QStringLiteral(".1"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_TRUE(older.readAll().startsWith(earlier));
    QFile current(name);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray content = current.readAll();
    EXPECT_TRUE(content.endsWith(" link on again\n")) << content.toStdString();
    // Only the new line is in the current file; both earlier ones went with the file that moved
    // aside.
    EXPECT_EQ(content.count('\n'), 1);
}

}  // namespace
}  // namespace tarvix
