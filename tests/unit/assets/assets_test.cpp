// Checks the committed pictures (drawn by tools/gen-pictures) against what the
// UI expects of them: format, exact size, alpha channel, JPEG kind and weight,
// and that every species picture is a flat SVG in its 130 x 80 frame.

#include "bridge/dinorules.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The path is decoded as Latin-1, so names passed in must stay within that range. The callers pass
// paths relative to the assets folder, with forward slashes.
QString assetPath(const char* rel)
{
    return morkalin_source_path("assets/") + QString::fromLatin1(rel);
}

// The start-of-frame marker of a JPEG: 0xC0 baseline, 0xC2 progressive, 0 if none.
int jpegFrameMarker(const QByteArray& data)
{
    // Four bytes are the least that hold the FF D8 start of a JPEG and one more marker. Shorter
    // data gives 0, as any other kind of file does.
    if (data.size() < 4 || quint8(data[0]) != 0xFF || quint8(data[1]) != 0xD8)
        return 0;
    qsizetype i = 2;
    // The four bytes are the marker pair and the two length bytes, so every read in the body stays
    // inside the data.
    while (i + 4 <= data.size()) {
        // Each segment must begin with 0xFF. Anything else means the walk is no longer on a
        // marker, and it gives up with 0.
        if (quint8(data[i]) != 0xFF)
            return 0;
        const int marker = quint8(data[i + 1]);
        // C0 to CF are the start-of-frame markers, except C4 (Huffman tables), C8 (reserved) and
        // CC (arithmetic coding settings), which have to be walked over like any other segment.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        // The length is big-endian and counts its own two bytes but not the marker's two, hence
        // the 2 added to the step. A segment FF E0 00 10 at offset 2 has length 16, so the next
        // marker is at 20. Even a length of 0 moves the walk on by 2, so the loop ends.
        const int len = (quint8(data[i + 2]) << 8) | quint8(data[i + 3]);
        i += 2 + len;
    }
    return 0;
}

struct PictureCase
{
    const char* file;
    // Compared with the name the image reader reports, so a .jpg file needs "jpeg" here. The same
    // string also switches on the baseline check.
    const char* format;
    int width;
    int height;
    bool alpha;
    int minKb; // 0: no limit
    int maxKb;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase. Without it a failing case would print its parameter as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.file;
}

class Picture : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(Picture, HasItsFormatSizeAndAlpha)
{
    const PictureCase& c = GetParam();
    const QString path = assetPath(c.file);
    // Stops the case on a missing file, so the failure names the file and not a row of format and
    // size mismatches.
    ASSERT_TRUE(QFileInfo::exists(path)) << c.file;

    QImageReader reader(path);
    // Format and size are asked before the picture is decoded, from what the file declares. The
    // size is checked again on the decoded image, which also catches a file that declares one
    // thing and yields another.
    EXPECT_EQ(reader.format().toStdString(), c.format);
    EXPECT_EQ(reader.size(), QSize(c.width, c.height));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.size(), QSize(c.width, c.height));
    EXPECT_EQ(img.hasAlphaChannel(), c.alpha);

    const qint64 bytes = QFileInfo(path).size();
    // Limits are in units of 1024 bytes and both ends are allowed: the portraits' 30 and 50 accept
    // 30720 to 51200 bytes.
    if (c.minKb > 0) {
        EXPECT_GE(bytes, c.minKb * 1024);
    }
    if (c.maxKb > 0) {
        EXPECT_LE(bytes, c.maxKb * 1024);
    }

    if (QByteArray(c.format) == "jpeg") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(jpegFrameMarker(f.readAll()), 0xC0) << "not a baseline JPEG";
    }
}

// Sizes are exact, so a redrawn picture with other dimensions needs its row changed too. Base
// names must differ across folders, because the test names are made from them alone.
constexpr PictureCase kPictures[] = {
    { "pictures/logo.png", "png", 512, 512, true, 0, 0 },
    { "pictures/claw-marks.png", "png", 400, 240, true, 0, 0 },
    { "pictures/background.jpg", "jpeg", 1280, 720, false, 0, 0 },
    { "pictures/home-hero.jpg", "jpeg", 1672, 941, false, 0, 0 },
    { "pictures/home-slide-patch.jpg", "jpeg", 1344, 576, false, 0, 0 },
    { "pictures/home-slide-season.jpg", "jpeg", 1344, 576, false, 0, 0 },
    { "pictures/home-account-banner.jpg", "jpeg", 900, 675, false, 0, 0 },
    { "pictures/species-sheet.png", "png", 1918, 820, true, 0, 0 },
    { "portraits/tyrannosaurus.jpg", "jpeg", 360, 356, false, 30, 50 },
    { "portraits/allosaurus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/carnotaurus.jpg", "jpeg", 354, 360, false, 30, 50 },
    { "portraits/ceratosaurus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/deinosuchus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/dilophosaurus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/herrerasaurus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/omniraptor.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/troodon.jpg", "jpeg", 358, 360, false, 30, 50 },
    { "portraits/pteranodon.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/triceratops.jpg", "jpeg", 360, 356, false, 30, 50 },
    { "portraits/stegosaurus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/diabloceratops.jpg", "jpeg", 358, 360, false, 30, 50 },
    { "portraits/kentrosaurus.jpg", "jpeg", 358, 360, false, 30, 50 },
    { "portraits/maiasaura.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/tenontosaurus.jpg", "jpeg", 360, 360, false, 30, 50 },
    { "portraits/pachycephalosaurus.jpg", "jpeg", 360, 358, false, 30, 50 },
    { "portraits/dryosaurus.jpg", "jpeg", 360, 360, false, 30, 50 },
    { "portraits/hypsilophodon.jpg", "jpeg", 359, 360, false, 30, 50 },
    { "portraits/gallimimus.jpg", "jpeg", 360, 359, false, 30, 50 },
    { "portraits/beipiaosaurus.jpg", "jpeg", 359, 360, false, 30, 50 },
};

// GoogleTest allows only letters, digits and underscores in a parameter's name, and each name once
// per suite. The folder and extension are dropped and dashes replaced:
// pictures/home-slide-patch.jpg becomes home_slide_patch.
INSTANTIATE_TEST_SUITE_P(Assets, Picture, ::testing::ValuesIn(kPictures), [](const auto& info) {
    QString name = QFileInfo(QString::fromLatin1(info.param.file)).completeBaseName();
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name.toStdString();
});

// The largest alpha along the picture's border.
int edge_alpha(const QImage& img)
{
    // An empty image also gives 0, which reads as a clear border, so callers check that the
    // picture loaded before they trust the result.
    int edge = 0;
    // First the top and bottom rows, then the left and right columns. The corners are looked at
    // twice, which does not change a maximum.
    for (int x = 0; x < img.width(); ++x)
        edge = std::max({ edge, qAlpha(img.pixel(x, 0)), qAlpha(img.pixel(x, img.height() - 1)) });
    for (int y = 0; y < img.height(); ++y)
        edge = std::max({ edge, qAlpha(img.pixel(0, y)), qAlpha(img.pixel(img.width() - 1, y)) });
    return edge;
}

// Both transparent pictures are laid over other content: their edges must
// not carry a visible frame, and the marks themselves must be there.
struct TransparencyCase
{
    const char* file;
};

class Transparency : public ::testing::TestWithParam<TransparencyCase>
{
};

TEST_P(Transparency, EdgesAreClearAndTheMarkIsOpaque)
{
    // Converting a null image gives a null image, so the check after this line still catches a
    // file that did not load.
    const QImage img = QImage(assetPath(GetParam().file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(edge_alpha(img), 0);
    int opaque = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            opaque += qAlpha(img.pixel(x, y)) == 255;
    // More than a fiftieth of the area must be fully opaque: over 5242 pixels of the 512 x 512
    // logo and over 1920 of the 400 x 240 claw marks. An empty transparent picture would pass the
    // edge check but not this one.
    EXPECT_GT(opaque, img.width() * img.height() / 50);
}

INSTANTIATE_TEST_SUITE_P(Assets, Transparency,
    ::testing::Values(
        TransparencyCase { "pictures/logo.png" }, TransparencyCase { "pictures/claw-marks.png" }));

TEST(ClawMarks, AreEightBitRgba)
{
    // The image is used just as the reader returns it. A conversion, as in the other tests, would
    // hide the stored channel depth this test is about.
    QImageReader reader(assetPath("pictures/claw-marks.png"));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull());
    // Qt reads an 8-bit RGBA PNG as 32-bit ARGB; 16-bit channels would come as RGBA64.
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    EXPECT_EQ(img.depth(), 32);
}

// The status card cuts each painting out of the species sheet by its cell:
// every painting lies inside its cell with clear pixels along the cell's
// edges, and nothing is drawn outside the cells.
TEST(SpeciesSheet, PaintingsStayInsideTheirCells)
{
    const QImage img = QImage(assetPath("pictures/species-sheet.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(1918, 820));
    // A working copy from which each cell is wiped in turn. What is left after the loop is
    // whatever was painted outside the cells.
    QImage outside = img;
    for (int i = 0; i < 21; ++i) {
        const QRect cell = dino_rules::sheet_cell(i);
        // The cell has to lie within the sheet before its pixels are read and wiped below.
        ASSERT_TRUE(QRect(0, 0, 1918, 820).contains(cell)) << i;
        int opaque = 0;
        int edge = 0;
        // bottom() and right() of a QRect are the last row and column inside it, so both loops run
        // up to and including them.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                opaque += a == 255;
                // The band to be kept clear is three pixels wide on each side: offsets 0, 1 and 2
                // from the cell's first and last row and column.
                if (x - cell.left() < 3 || cell.right() - x < 3 || y - cell.top() < 3
                    || cell.bottom() - y < 3)
                    edge = std::max(edge, a);
                // Wiped only in the copy. The alpha values are read from the untouched sheet, so
                // the order of the cells does not affect the checks.
                outside.setPixel(x, y, 0);
            }
        EXPECT_EQ(edge, 0) << i;
        // At least a twentieth of the cell must be opaque, or an empty cell would pass as one with
        // clean edges.
        EXPECT_GT(opaque, cell.width() * cell.height() / 20) << i;
    }
    EXPECT_EQ(edge_alpha(outside), 0);
    int stray = 0;
    for (int y = 0; y < outside.height(); ++y)
        for (int x = 0; x < outside.width(); ++x)
            stray += qAlpha(outside.pixel(x, y)) != 0;
    EXPECT_EQ(stray, 0);
}

// The shop's pictures: 8-bit RGBA PNGs of one size each, laid over cards, so
// clear at the edges with the capsule or chest itself opaque.
struct ShopPictureCase
{
    // Owns its text, unlike the pointer in PictureCase, because these paths are put together at
    // run time and a pointer into a temporary string would dangle.
    std::string file;
    int width;
    int height;
};

void PrintTo(const ShopPictureCase& c, std::ostream* os)
{
    *os << c.file;
}

std::vector<ShopPictureCase> shop_pictures()
{
    std::vector<ShopPictureCase> out;
    // Each id becomes one row, so "deer" gives carcasses/deer.png at 512 x 256. The pterodactylus
    // picture is the exception, one pixel lower at 255.
    for (const char* id : { "deer", "boar", "goat", "rabbit", "chicken", "seaturtle", "crab", "bullfrog",
             "compsognathus", "psittacosaurus", "hypsilophodon", "dryosaurus", "troodon", "beipiaosaurus",
             "pterodactylus", "gallimimus", "pachycephalosaurus", "tenontosaurus", "maiasaura",
             "kentrosaurus", "diabloceratops", "dilophosaurus", "herrerasaurus", "omniraptor", "austroraptor",
             "pteranodon", "stegosaurus", "triceratops", "ceratosaurus", "carnotaurus", "allosaurus",
             "deinosuchus", "tyrannosaurus" })
        out.push_back(
            { std::string("carcasses/") + id + ".png", 512, std::string(id) == "pterodactylus" ? 255 : 256 });
    for (const char* key : { "big", "medium", "small" })
        out.push_back({ std::string("lootboxes/") + key + ".png", 480, 320 });
    return out;
}

class ShopPicture : public ::testing::TestWithParam<ShopPictureCase>
{
};

TEST_P(ShopPicture, IsAnEightBitRgbaPngClearAtItsEdges)
{
    const ShopPictureCase& c = GetParam();
    QImageReader reader(assetPath(c.file.c_str()));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << c.file;
    EXPECT_EQ(img.size(), QSize(c.width, c.height));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    // A faint edge of up to 8 out of 255 is let through here, where the logo and claw marks must
    // be at exactly 0.
    EXPECT_LE(edge_alpha(img), 8);
    // One probe, centred across and two thirds down: (256, 170) in a 512 x 256 carcass and (240,
    // 213) in a 480 x 320 chest. A redrawn picture must cover that point with full opacity.
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() * 2 / 3)), 255);
}

INSTANTIATE_TEST_SUITE_P(Assets, ShopPicture, ::testing::ValuesIn(shop_pictures()), [](const auto& info) {
    return QFileInfo(QString::fromStdString(info.param.file)).completeBaseName().toStdString();
});

// The pass mascot sheets: eight 256 x 256 frames in two rows of four, each
// frame an animal on its own, clear along the frame's border (a frame is cut
// out and scaled on its own) and solid in its lower middle.
class MascotSheet : public ::testing::TestWithParam<const char*>
{
};

TEST_P(MascotSheet, HoldsEightSeparateFrames)
{
    QImageReader reader(assetPath(GetParam()));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << GetParam();
    // Must hold before the frames are cut, since copy() fills any part outside the sheet with
    // transparent pixels and a short sheet would then seem to have clear borders.
    ASSERT_EQ(img.size(), QSize(1024, 512));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    for (int c = 0; c < 8; ++c) {
        // Frames count along the rows: frame 6 is column 2 of row 1, cut from (512, 256).
        const QImage cell = img.copy((c % 4) * 256, (c / 4) * 256, 256, 256);
        EXPECT_LE(edge_alpha(cell), 8) << "frame " << c;
        EXPECT_EQ(qAlpha(cell.pixel(128, 200)), 255) << "frame " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, MascotSheet,
    ::testing::Values("mascots/hatchling.png", "mascots/juvenile.png", "mascots/grown.png"),
    [](const auto& info) {
        return QFileInfo(QString::fromLatin1(info.param)).completeBaseName().toStdString();
    });

// Drives the per-file test and also the file count in NoStrayFiles, so a silhouette added to or
// removed from the folder needs the same change here, without duplicates.
const char* const kSilhouettes[] = {
    "tyrannosaurus",
    "carnotaurus",
    "ceratosaurus",
    "allosaurus",
    "dilophosaurus",
    "omniraptor",
    "austroraptor",
    "herrerasaurus",
    "troodon",
    "compsognathus",
    "triceratops",
    "diabloceratops",
    "stegosaurus",
    "kentrosaurus",
    "ankylosaurus",
    "tenontosaurus",
    "maiasaura",
    "pachycephalosaurus",
    "gallimimus",
    "dryosaurus",
    "hypsilophodon",
    "psittacosaurus",
    "beipiaosaurus",
    "camarasaurus",
    "deinosuchus",
    "pteranodon",
    "pterodactylus",
    "default",
};

class Silhouette : public ::testing::TestWithParam<const char*>
{
};

// A flat picture in the 130 x 80 frame, without its own size: a sand body
// with a dark brown outline (one or two paths in one group), or the grey
// "?" disc of an unknown id.
TEST_P(Silhouette, IsFlatSandPictureInItsFrame)
{
    const bool unknown = std::string(GetParam()) == "default";
    const QString path = assetPath("silhouettes/") + QString::fromLatin1(GetParam()) + ".svg";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray data = f.readAll();
    EXPECT_LT(data.size(), 1024);

    QXmlStreamReader xml(data);
    bool sawRoot = false;
    int paths = 0, groups = 0;
    while (!xml.atEnd()) {
        // Only opening tags matter. Broken XML ends the loop, and the error is reported by the
        // hasError check after it.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first element is the root and gets its own checks, so it is never counted as a group
        // or path.
        if (!sawRoot) {
            sawRoot = true;
            EXPECT_EQ(xml.name().toString(), "svg");
            EXPECT_EQ(xml.attributes().value("viewBox").toString(), "0 0 130 80");
            EXPECT_FALSE(xml.attributes().hasAttribute("width"));
            EXPECT_FALSE(xml.attributes().hasAttribute("height"));
        } else if (xml.name() == QLatin1String("g")) {
            ++groups;
            // These are text comparisons: the same colour written in lower case would fail.
            EXPECT_EQ(xml.attributes().value("fill").toString(), "#EABD64");
            EXPECT_EQ(xml.attributes().value("stroke").toString(), "#3C2915");
            EXPECT_EQ(xml.attributes().value("stroke-width").toString(), "0.8");
        } else if (xml.name() == QLatin1String("path")) {
            ++paths;
            EXPECT_FALSE(xml.attributes().value("d").isEmpty());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(sawRoot);
    // The placeholder picture must hold no group and no path at all, while a species has exactly
    // one group with one or two paths.
    EXPECT_EQ(groups, unknown ? 0 : 1);
    EXPECT_GE(paths, unknown ? 0 : 1);
    EXPECT_LE(paths, unknown ? 0 : 2);

    QImageReader reader(path, "svg");
    // Drawn at twice the 130 x 80 frame. The pixel thresholds below are shares of this 260 x 160
    // area and have to change with it.
    reader.setScaledSize(QSize(260, 160));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    int sand = 0, outline = 0, grey = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = QColor::fromRgba(img.pixel(x, y));
            // Half-transparent pixels at the rim are left out, so the counts cover only fully
            // opaque ones.
            if (px.alpha() < 255)
                continue;
            // Each channel may be off by up to 11, so sand accepts a red of 223 to 245. The
            // outline and the grey lie 31 apart in blue, so no pixel counts as both.
            const auto near = [&](int r, int g, int b) {
                return std::abs(px.red() - r) < 12 && std::abs(px.green() - g) < 12
                    && std::abs(px.blue() - b) < 12;
            };
            sand += near(0xEA, 0xBD, 0x64);
            outline += near(0x3C, 0x29, 0x15);
            grey += near(0x30, 0x36, 0x34);
        }
    }
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    if (unknown) {
        // Of 41600 pixels the grey must cover more than 5200, with a little sand on it. A species
        // needs more than 3466 sand pixels and over 50 of outline.
        EXPECT_GT(grey, 260 * 160 / 8);
        EXPECT_GT(sand, 20);
    } else {
        EXPECT_GT(sand, 260 * 160 / 12);
        EXPECT_GT(outline, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, Silhouette, ::testing::ValuesIn(kSilhouettes),
    [](const auto& info) { return std::string(info.param); });

TEST(Silhouettes, NoStrayFiles)
{
    const QStringList files = QDir(assetPath("silhouettes")).entryList({ "*.svg" }, QDir::Files);
    // Comparing counts is enough, because the Silhouette cases already fail for a listed file that
    // cannot be opened. With those passing, one extra SVG makes the numbers differ.
    EXPECT_EQ(files.size(), int(std::size(kSilhouettes)));
}

TEST(Pictures, StayLight)
{
    qint64 total = 0;
    // One shared budget of 3145728 bytes for these three folders, without subfolders. The other
    // picture folders do not count towards it.
    for (const char* dir : { "pictures", "portraits", "silhouettes" }) {
        const QDir d(assetPath(dir));
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files))
            total += fi.size();
    }
    EXPECT_LT(total, 3 * 1024 * 1024);
}

} // namespace

// The bag's side views: 492 x 164 RGBA per species, the mirrored file its exact
// mirror image, the bulk of a normal view right of the middle; and the 1 x 1
// transparent blank for every other key.
class SideView : public ::testing::TestWithParam<const char*>
{
};

TEST_P(SideView, IsA492By164PictureWithItsExactMirror)
{
    const QString key = QString::fromLatin1(GetParam());
    const QImage normal(assetPath("sides/") + key + QStringLiteral(".png"));
    const QImage mirror(assetPath("sides/") + key + QStringLiteral("-mirrored.png"));
    ASSERT_FALSE(normal.isNull()) << GetParam();
    ASSERT_FALSE(mirror.isNull()) << GetParam();
    EXPECT_EQ(normal.size(), QSize(492, 164));
    EXPECT_TRUE(normal.hasAlphaChannel());
    const QImage a = normal.convertToFormat(QImage::Format_ARGB32);
    // Both sides are brought to one pixel format first, so a difference in how the two files are
    // stored does not count, only a difference in pixels.
    EXPECT_EQ(a.mirrored(true, false), mirror.convertToFormat(QImage::Format_ARGB32));
    // Finds the horizontal centre of the picture, each pixel weighted by its alpha, so transparent
    // areas have no pull.
    double weight = 0, moment = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int alpha = qAlpha(a.pixel(x, y));
            weight += alpha;
            // The half puts the weight at the pixel's centre. An evenly filled 492-pixel row then
            // balances at exactly 246, the middle used as the lower bound.
            moment += alpha * (x + 0.5);
        }
    ASSERT_GT(weight, 0);
    // Tells a swapped pair apart: mirroring moves a centre at 270 to 222, which fails here
    // although the two files still mirror each other.
    EXPECT_GE(moment / weight, 246);
    EXPECT_LE(moment / weight, 299);
}

INSTANTIATE_TEST_SUITE_P(Assets, SideView,
    ::testing::Values("allosaurus", "beipiaosaurus", "carnotaurus", "ceratosaurus", "deinosuchus",
        "diabloceratops", "dilophosaurus", "dryosaurus", "gallimimus", "herrerasaurus", "hypsilophodon",
        "kentrosaurus", "maiasaura", "omniraptor", "pachycephalosaurus", "pteranodon", "stegosaurus",
        "tenontosaurus", "triceratops", "troodon", "tyrannosaurus"),
    [](const auto& info) { return std::string(info.param); });

// The parameterised cases are registered as Assets/SideView, so this plain test can share the name
// without mixing two fixtures in one suite.
TEST(SideView, BlankIsOneTransparentPixel)
{
    const QImage blank(assetPath("sides/none.png"));
    // Also catches a file that did not load, since a null image has size 0 x 0, and keeps the
    // pixel read below in range.
    ASSERT_EQ(blank.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(blank.pixel(0, 0)), 0);
}
