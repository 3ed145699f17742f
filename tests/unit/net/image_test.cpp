// Downloaded pictures: formats recognised by content, scaled to fit, refused
// when they are anything else or damaged.
#include "net/image.h"
#include "net/client.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

QByteArray encode(int w, int h, const char* format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

struct ScaleCase { int w, h; quint32 max_side; const char* format; int out_w, out_h; };
class ImageScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ImageScaleTest, FitsInsideMaxSide)
{
    const ScaleCase c = GetParam();
    if (!QImageWriter::supportedImageFormats().contains(c.format))
        GTEST_SKIP() << c.format << " writer missing";
    auto pic = net::image_decode_scaled(encode(c.w, c.h, c.format), c.max_side);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->image.size(), QSize(c.out_w, c.out_h));
    EXPECT_EQ(pic->source_width, c.w);
    EXPECT_EQ(pic->image.format(), QImage::Format_RGBA8888);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImageScaleTest, testing::Values(
    ScaleCase{4000, 3000, 1600, "jpeg", 1600, 1200}, ScaleCase{100, 50, 1600, "png", 100, 50},
    ScaleCase{1600, 1600, 1600, "png", 1600, 1600}, ScaleCase{10000, 1, 600, "png", 600, 1},
    ScaleCase{1000, 3, 600, "png", 600, 2}, ScaleCase{300, 200, 600, "webp", 300, 200}));

TEST(ImageDecode, RefusesOtherFormatsAndDamage)
{
    QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    EXPECT_FALSE(net::image_decode_scaled(gif, 600));
    EXPECT_FALSE(net::image_decode_scaled("just some text, not a picture", 600));
    QByteArray png = encode(200, 200, "png");
    EXPECT_FALSE(net::image_decode_scaled(png.left(png.size() / 2), 600));
    EXPECT_FALSE(net::image_decode_scaled(QByteArray(), 600));
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray be32(quint32 v)
{
    const char bytes[] = { char(v >> 24), char(v >> 16), char(v >> 8), char(v) };
    return QByteArray(bytes, 4);
}

QByteArray png_chunk(const QByteArray& type, const QByteArray& data)
{
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

// A real, complete 1-bit grey PNG of side × side black pixels: tiny on the
// wire (12 KB for 10000 × 10000), a large decode (about 400 MB and a second)
// that still fits the decoder's own limit, so only the header check refuses it.
QByteArray huge_mono_png(int side)
{
    const QByteArray ihdr = be32(quint32(side)) + be32(quint32(side)) + QByteArray("\x01\x00\x00\x00\x00", 5);
    const qsizetype row = 1 + (side + 7) / 8;
    const QByteArray zlib
        = qCompress(QByteArray(row * side, '\0'), 9).mid(4); // qCompress prefixes the length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", zlib)
        + png_chunk("IEND", {});
}

// A small JPEG whose frame header is made to claim side × side: the decoder
// would allocate for the claim and fill the missing data with grey.
QByteArray jpeg_claiming(int side)
{
    QByteArray jpeg = encode(16, 16, "jpeg");
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    jpeg[sof + 5] = char(side >> 8);
    jpeg[sof + 6] = char(side);
    jpeg[sof + 7] = char(side >> 8);
    jpeg[sof + 8] = char(side);
    return jpeg;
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

struct SegmentCase { const char* id; const char* segment; };
class PathSegmentTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(PathSegmentTest, IdsFromServiceData)
{
    auto s = net::net_path_segment(QString::fromUtf8(GetParam().id));
    if (GetParam().segment)
        EXPECT_EQ(s, QString::fromUtf8(GetParam().segment));
    else
        EXPECT_FALSE(s) << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSegmentTest, testing::Values(
    SegmentCase{"76561190000000011", "76561190000000011"}, SegmentCase{"tp-3f.a_b", "tp-3f.a_b"},
    SegmentCase{"a:b@c", "a%3Ab%40c"}, SegmentCase{"..", nullptr}, SegmentCase{".", nullptr},
    SegmentCase{"a/b", nullptr}, SegmentCase{"a?b", nullptr}, SegmentCase{"", nullptr},
    SegmentCase{"id#1", nullptr}, SegmentCase{"กข", nullptr}));

} // namespace
