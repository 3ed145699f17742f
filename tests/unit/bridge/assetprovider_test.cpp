// The program's pictures: decoded once, fitted to the asked size without
// growing, and nothing outside a picture folder is ever read.
#include "pictures/assetprovider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

struct Folder
{
    QTemporaryDir dir;

    Folder()
    {
        QDir(dir.path()).mkpath("pictures");
        QImage wide(400, 200, QImage::Format_RGB32);
        wide.fill(QColor(200, 40, 40));
        wide.save(dir.filePath("pictures/wide.jpg"), "JPEG", 95);
        QImage clear(40, 40, QImage::Format_ARGB32);
        clear.fill(QColor(0, 0, 255, 128));
        clear.save(dir.filePath("pictures/half-clear.png"));
        QImage hole(40, 40, QImage::Format_ARGB32);
        hole.fill(QColor(10, 200, 10));
        hole.setPixelColor(39, 39, QColor(10, 200, 10, 254));
        hole.save(dir.filePath("pictures/one-hole.png"));
        // Outside every folder: an id must never reach it.
        wide.save(dir.filePath("secret.png"));
    }
};

bool clear_pixel_image(const QImage& picture)
{
    return picture.size() == QSize(1, 1) && qAlpha(picture.pixel(0, 0)) == 0;
}

TEST(AssetProvider, DecodesOnceAndFitsTheAskedSize)
{
    Folder folder;
    AssetImageProvider provider(folder.dir.path() + "/");
    QSize size;
    const QImage full = provider.requestImage("pictures/wide.jpg", &size, {});
    EXPECT_EQ(full.size(), QSize(400, 200));
    EXPECT_EQ(size, full.size());
    EXPECT_NEAR(qRed(full.pixel(200, 100)), 200, 3);
    EXPECT_EQ(provider.requestImage("pictures/wide.jpg", nullptr, {}).cacheKey(), full.cacheKey());

    struct Case
    {
        QSize asked, got;
    } cases[] = {
        { { 100, 100 }, { 100, 50 } }, // fits inside, aspect kept
        { { 100, 0 }, { 100, 50 } }, // one side asked
        { { 0, 20 }, { 40, 20 } },
        { { 800, 800 }, { 400, 200 } }, // never grown
        { { -1, -1 }, { 400, 200 } },
    };
    for (const Case& c : cases) {
        provider.requestImage("pictures/wide.jpg", &size, c.asked);
        EXPECT_EQ(size, c.got) << c.asked.width() << "x" << c.asked.height();
    }

    const QImage clear = provider.requestImage("pictures/half-clear.png", nullptr, {});
    EXPECT_EQ(clear.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_NEAR(qAlpha(clear.pixel(5, 5)), 128, 1);
}

// A picture that lets nothing through comes without alpha, so the CPU
// renderer copies it rather than blending it; its pixels are what they were.
TEST(AssetProvider, APictureWithoutASeeThroughPixelComesWithoutAlpha)
{
    Folder folder;
    AssetImageProvider provider(folder.dir.path() + "/");
    const struct
    {
        const char* id;
        bool opaque;
        QPoint at;
        QColor colour; // at `at`, within a few steps of JPEG rounding
    } cases[] = {
        { "pictures/wide.jpg", true, { 200, 100 }, QColor(200, 40, 40) },
        { "shade/400D0915/C00D0915/cover/300x200/0/0/pictures/wide.jpg", true, { 150, 0 },
            QColor(153, 32, 35) }, // a quarter of #0D0915 over the red
        { "tint/3DDC84/pictures/wide.jpg", true, { 10, 10 }, QColor("#3DDC84") },
        // Rounded corners, a half-clear picture, a single pixel short of opaque.
        { "cover/300x200/12/0/pictures/wide.jpg", false, { 150, 100 }, QColor(200, 40, 40) },
        { "pictures/half-clear.png", false, { 5, 5 }, QColor(0, 0, 255, 128) },
        { "pictures/one-hole.png", false, { 5, 5 }, QColor(10, 200, 10) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QImage picture = provider.requestImage(c.id, nullptr, {});
        EXPECT_EQ(picture.format(), c.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        const QColor got = picture.pixelColor(c.at);
        EXPECT_NEAR(got.red(), c.colour.red(), 3);
        EXPECT_NEAR(got.green(), c.colour.green(), 3);
        EXPECT_NEAR(got.blue(), c.colour.blue(), 3);
        EXPECT_NEAR(got.alpha(), c.colour.alpha(), 1);
    }
}

TEST(AssetProvider, AnIdOutsideThePictureFoldersGivesAClearPixel)
{
    Folder folder;
    AssetImageProvider provider(folder.dir.path() + "/pictures/");
    const char* ids[] = { "../secret.png", "pictures/../../secret.png", "/secret.png", "secret.png",
        "pictures/Wide.jpg", "pictures/wide.JPG", "pictures/wide.jpg?x", "pictures/wide.svg", "pictures/.jpg",
        "pictures/sub/wide.jpg", "pictures/missing.png", "" };
    for (const char* id : ids) {
        QSize size;
        EXPECT_TRUE(clear_pixel_image(provider.requestImage(id, &size, {}))) << id;
        EXPECT_EQ(size, QSize(1, 1)) << id;
    }
    EXPECT_TRUE(AssetImageProvider::plain_id(u"sides/tyrannosaurus-mirrored.png"));
}

} // namespace
