// The real window on a screen of twice the design's pixel density (the run sets
// QT_SCALE_FACTOR=2): laid out in the design's pixels, twice as large on the screen, and every
// picture it keeps drawn in the screen's own pixels rather than stretched.
#include <gtest/gtest.h>
#include <qpa/qplatformwindow.h>

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <set>

#include "app/controls/Artwork.h"
#include "app/controls/TImage.h"
#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrGradient.h"
#include "settings/Settings.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

constexpr qreal kScale = 2;

class Scaling : public test::PanelFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(qApp->devicePixelRatio(), kScale) << "run with QT_SCALE_FACTOR=2";
    }
    // The client area as the window system holds it, in the screen's pixels.
    QSize ClientOnScreen() const { return window->windowHandle()->handle()->geometry().size(); }
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, {12, 12});
        ProcessEvents(20);
    }
};

TEST_F(Scaling, EveryViewIsItsDesignSizeTimesTheScaleOnTheScreen) {
    Start();
    const struct {
        const char* view;
        QSize design;
    } views[] = {
        {"compact", {235, 160}}, {"expanded", {392, 160}}, {"expanded with RDS", {392, 618}}};
    // The design's sizes are outer ones, frame included; the client area is what the
    // toolkit scales.
    const auto expect = [this](const char* view, QSize design) {
        EXPECT_EQ(window->frameGeometry().size(), design) << view << ", in the design's pixels";
        EXPECT_EQ(ClientOnScreen(), window->size() * kScale) << view << ", on the screen";
    };
    expect(views[0].view, views[0].design);
    Click(window->VrArrow1);
    expect(views[1].view, views[1].design);
    Click(window->VrCheckLed7);
    Click(window->VrArrow1);
    Click(window->VrArrow1);
    expect(views[2].view, views[2].design);
}

TEST_F(Scaling, KeptPicturesAreDrawnAtTheScreensPixelRatio) {
    WriteSetting("Color", kSettingsSection, "clBlack");
    WriteSetting("EndColor", kSettingsSection, "clWhite");
    Start();
    Click(window->VrArrow1);

    auto* logo = window->findChild<TImage*>(QStringLiteral("Image1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Picture().devicePixelRatioF(), kScale);
    EXPECT_EQ(logo->Picture().size(), QSize(96, 24) * kScale);

    // A black-white-black gradient stretched from the design's pixels would have as many
    // shades as its half has design columns; drawn in the screen's, it has every grey there is.
    const QImage gradient = window->VrGradient1->grab().toImage();
    ASSERT_EQ(gradient.width(), window->VrGradient1->width() * kScale);
    std::set<QRgb> shades;
    for (int x = 0; x < gradient.width(); ++x) shades.insert(gradient.pixel(x, 0));
    const int designHalf = window->VrGradient1->width() / 2 + 1;
    EXPECT_GT(static_cast<int>(shades.size()), designHalf);

    // The icon at 16 design pixels is the 32-pixel drawing, not the 16-pixel one enlarged.
    const QPixmap icon = window->windowIcon().pixmap(QSize(16, 16));
    EXPECT_EQ(icon.devicePixelRatioF(), kScale);
    EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_ARGB32),
              PanelIconImage(32).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace tarvix
