// The Windows program's icon file as tarvix-icon-export writes it, read back by Qt's own icon
// file reader: every size in order, each the picture the window's icon shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/controls/Artwork.h"
#include "app/icon-export/IcoFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

// The pixels as the file stores them (straight alpha), then premultiplied, so that transparent
// pixels compare equal whatever colour they carry.
QImage Comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(IconFile, HoldsEverySizeAsTheWindowsIconDrawsIt) {
    const test::TempFolder folder;
    const std::vector<int> sizes = {16, 32, 48, 256};
    std::vector<std::string> args = {"--ico", (folder / "panel.ico").string()};
    for (const int size : sizes) args.push_back(std::to_string(size));
    const test::CapturedRun run = test::RunCapturing(test::BinaryFolder() / "tarvix-icon-export",
                                                     args, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    QImageReader reader(QString::fromStdString((folder / "panel.ico").string()), "ico");
    ASSERT_EQ(reader.imageCount(), static_cast<int>(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        ASSERT_TRUE(reader.jumpToImage(static_cast<int>(i)));
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(read.size(), QSize(sizes[i], sizes[i]));
        EXPECT_TRUE(read.hasAlphaChannel());
        EXPECT_EQ(Comparable(read), Comparable(PanelIconImage(sizes[i]).toImage()));
    }
}

TEST(IconFile, RefusesPicturesItCannotHold) {
    struct Case {
        const char* what;
        IconPicture picture;
    };
    const std::vector<Case> cases = {
        {"no pixels wide", {0, {}}},
        {"wider than 256 pixels", {257, std::vector<std::uint32_t>(257 * 257)}},
        {"fewer pixels than its size", {16, std::vector<std::uint32_t>(16 * 15)}},
        {"more pixels than its size", {2, std::vector<std::uint32_t>(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(IcoFile({IconPicture{16, std::vector<std::uint32_t>(256)}, c.picture}),
                     std::invalid_argument);
    }
}

}  // namespace
}  // namespace tarvix
