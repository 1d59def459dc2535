// The banner as a link to the support web site, on the real window. The test takes the
// desktop's place as the handler of the address's scheme, so no browser starts.
#include <gmock/gmock.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "app/Branding.h"
#include "app/controls/TVrScrollText.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the desktop's web browser and notes every address it is asked to open.
class AddressRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

class WebLink : public test::PanelFixture {
protected:
    void SetUp() override {
        QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
        Start();
        machine.ClearJournal();
        storedBefore = machine.StoredState();
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(scheme); }

    QPoint BannerMiddle() const { return window->VrScrollText1->rect().center(); }

    const QString scheme = QUrl(QString::fromLatin1(kSupportAddress)).scheme();
    AddressRecorder recorder;
    std::string storedBefore;
};

TEST_F(WebLink, ClickOnTheBannerOpensTheSupportAddressAndTouchesNothingElse) {
    QTest::mouseClick(window->VrScrollText1, Qt::LeftButton, {}, BannerMiddle());
    EXPECT_THAT(recorder.opened, ElementsAre(kSupportAddress));
    EXPECT_EQ(machine.StoredState(), storedBefore) << "nothing may be stored";
    EXPECT_THAT(machine.Journal(), IsEmpty()) << "the card must not be called";
    EXPECT_THAT(boxes.application, IsEmpty());
}

TEST_F(WebLink, TheAddressOpensOnTheReleaseOfTheLeftButtonOnTheBanner) {
    QTest::mousePress(window->VrScrollText1, Qt::LeftButton, {}, BannerMiddle());
    EXPECT_THAT(recorder.opened, IsEmpty()) << "opened on the press already";
    // Released outside the banner: the operator changed their mind.
    QTest::mouseRelease(window->VrScrollText1, Qt::LeftButton, {},
                        window->VrScrollText1->rect().bottomRight() + QPoint(5, 5));
    EXPECT_THAT(recorder.opened, IsEmpty());
    QTest::mouseClick(window->VrScrollText1, Qt::RightButton, {}, BannerMiddle());
    EXPECT_THAT(recorder.opened, IsEmpty()) << "only the left button follows the link";

    QTest::mouseClick(window->VrScrollText1, Qt::LeftButton, {}, BannerMiddle());
    EXPECT_THAT(recorder.opened, ElementsAre(kSupportAddress));
}

}  // namespace
}  // namespace tarvix

#include "WebLinkTest.moc"
