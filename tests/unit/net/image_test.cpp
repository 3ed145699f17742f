// Downloaded pictures: formats recognised by content, scaled to fit, refused
// when they are anything else or damaged.
#include "picture_fixtures.h"

#include "net/client.h"
#include "net/image.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

struct ScaleCase
{
    int w, h;
    quint32 max_side;
    const char* format;
    int out_w, out_h;
};
class ImageScaleTest : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(ImageScaleTest, FitsInsideMaxSide)
{
    const ScaleCase c = GetParam();
    if (!QImageWriter::supportedImageFormats().contains(c.format))
        GTEST_SKIP() << c.format << " writer missing";
    auto pic = net::image_decode_scaled(encode(c.w, c.h, c.format), c.max_side);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->image.size(), QSize(c.out_w, c.out_h));
    EXPECT_EQ(pic->source_width, c.w);
    // The sources have no alpha channel: the pictures stay opaque.
    EXPECT_EQ(pic->image.format(), QImage::Format_RGB32);
}

TEST(ImageDecode, APictureWithAnAlphaChannelKeepsIt)
{
    QImage img(20, 10, QImage::Format_ARGB32);
    img.fill(QColor(10, 200, 30, 128));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "png"));
    auto pic = net::image_decode_scaled(png, 1600);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(pic->image.pixel(3, 3)), 128);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImageScaleTest,
    testing::Values(ScaleCase { 4000, 3000, 1600, "jpeg", 1600, 1200 },
        ScaleCase { 100, 50, 1600, "png", 100, 50 }, ScaleCase { 1600, 1600, 1600, "png", 1600, 1600 },
        ScaleCase { 10000, 1, 600, "png", 600, 1 }, ScaleCase { 1000, 3, 600, "png", 600, 2 },
        ScaleCase { 300, 200, 600, "webp", 300, 200 }));

TEST(ImageDecode, RefusesOtherFormatsAndDamage)
{
    QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    EXPECT_FALSE(net::image_decode_scaled(gif, 600));
    EXPECT_FALSE(net::image_decode_scaled("just some text, not a picture", 600));
    QByteArray png = encode(200, 200, "png");
    EXPECT_FALSE(net::image_decode_scaled(png.left(png.size() / 2), 600));
    EXPECT_FALSE(net::image_decode_scaled(QByteArray(), 600));
}

// The dimensions are read from the header and refused above the caps before
// a single pixel is decoded.
TEST(ImageDecode, HugeDimensionsAreRefusedFromTheHeader)
{
    const QByteArray png = huge_mono_png(10000);
    const QByteArray jpeg = jpeg_claiming(60000);
    ASSERT_FALSE(jpeg.isEmpty());
    for (const QByteArray& fixture : { png, jpeg }) {
        QBuffer buffer;
        buffer.setData(fixture);
        QImageReader reader(&buffer);
        const QSize claimed = reader.size(); // what the header says
        ASSERT_GT(qint64(claimed.width()) * claimed.height(), net::kPictureMaxPixels);
        EXPECT_FALSE(net::image_decode_scaled(fixture, 600));
    }
    // At the caps a picture is still taken.
    const QByteArray wide = encode(net::kPictureMaxSide, 2, "png");
    auto pic = net::image_decode_scaled(wide, 600);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->source_width, net::kPictureMaxSide);
}

struct SegmentCase
{
    const char* id;
    const char* segment;
};
class PathSegmentTest : public testing::TestWithParam<SegmentCase>
{
};

TEST_P(PathSegmentTest, IdsFromServiceData)
{
    auto s = net::net_path_segment(QString::fromUtf8(GetParam().id));
    if (GetParam().segment)
        EXPECT_EQ(s, QString::fromUtf8(GetParam().segment));
    else
        EXPECT_FALSE(s) << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSegmentTest,
    testing::Values(SegmentCase { "76561190000000011", "76561190000000011" },
        SegmentCase { "tp-3f.a_b", "tp-3f.a_b" }, SegmentCase { "a:b@c", "a%3Ab%40c" },
        SegmentCase { "..", nullptr }, SegmentCase { ".", nullptr }, SegmentCase { "a/b", nullptr },
        SegmentCase { "a?b", nullptr }, SegmentCase { "", nullptr }, SegmentCase { "id#1", nullptr },
        SegmentCase { "กข", nullptr }));

} // namespace
