// The HUD's shared widgets, each in a plain window under Xvfb: the growth
// stat, the stat tile and stat line, the ring gauge and the one-line label,
// against measured text sizes and colours within one step per channel.
#include "waits.h"
#include "widget_fixture.h"

#include <QFontMetricsF>
#include <QQuickImageProvider>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>

// Statically linked QML plugins have to be named like this to be registered; without it the
// imports in the scenes below would not find their types.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

// The imports come first, so a body may open with further import lines of its own, as the
// MapPicture scenes do, before its root item.
QByteArray scene(const char* body)
{
    return QByteArray("import QtQuick\nimport Morkalin.Ui\n") + body;
}

// A stat row as the models hand it to the widgets.
QByteArray record(double value, bool warn, const char* label = "เลือด")
{
    // The parentheses make QML read the braces as an object and not as a block of statements. The
    // label is pasted in unescaped, so it must not contain a double quote.
    return QByteArrayLiteral("({ icon: \"❤\", label: \"") + label + "\", color: \"#FF5D5D\", value: "
        + QByteArray::number(value, 'g', 10) + ", warn: " + (warn ? "true" : "false") + " })";
}

double font_px(const QQuickItem* text)
{
    // Reads the widget's own px property, which can be a fraction. On an item without that
    // property the result is 0, so a size check fails rather than passes.
    return text->property("px").toDouble();
}

double scene_pos_x(const QQuickItem* item)
{
    // Positions are in the scene, so tests subtract the position of the widget's root to get an
    // offset inside it.
    return quick_test::scene_pos(item).x();
}

double scene_pos_y(const QQuickItem* item)
{
    return quick_test::scene_pos(item).y();
}

double width_of(const QQuickItem* bar_or_fill)
{
    // A missing item gives -1, which no expected width can match, so the check fails with a number
    // instead of crashing on a null pointer.
    return bar_or_fill ? bar_or_fill->width() : -1;
}

// --- HudGrowthStat ----------------------------------------------------------

struct WidgetGrowthCase
{
    // A fraction, where 1 is full. It may lie outside 0 to 1, and the text and the bar treat that
    // differently.
    double value;
    const char* percent;
    double fill; // fraction of the bar
};

class GrowthStat : public Kit, public ::testing::WithParamInterface<WidgetGrowthCase>
{
};

// The text follows the value unclamped while the fill stays within the bar: -0.5 reads -50% over
// an empty bar, and 2 reads 200% over a bar that is just full.
TEST_P(GrowthStat, PercentAndBarFollowTheValue)
{
    const WidgetGrowthCase& c = GetParam();
    QQuickItem* g = show_qml(scene("HudGrowthStat { width: 270; unit: 1.05; title: \"Rex\"; value: "
        + QByteArray::number(c.value, 'g', 10) + " }"));
    ASSERT_TRUE(g);
    QQuickItem* percent = child(g, "growthPercent");
    QQuickItem* bar = child(g, "growthBar");
    QQuickItem* fill = child(bar, "barFill");
    EXPECT_EQ(percent->property("text").toString(), QString::fromUtf8(c.percent));
    // Compared with the measured bar, so the check holds whatever width the percentage slot leaves
    // to it.
    EXPECT_NEAR(fill->width(), bar->width() * c.fill, 0.01);
    // Reached by the 0.004 case: the text rounds down to 0% although the fill still has some
    // width.
    if (c.value > 0 && c.value < 0.01) {
        EXPECT_GT(fill->width(), 0); // a sliver still shows
    }
    EXPECT_TRUE(near_colour(colour_of(fill), QColor("#A6E35B")));
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowthStat,
    ::testing::Values(WidgetGrowthCase { 0, "0%", 0 }, WidgetGrowthCase { 0.004, "0%", 0.004 },
        WidgetGrowthCase { 0.456, "46%", 0.456 }, WidgetGrowthCase { 1, "100%", 1 },
        WidgetGrowthCase { -0.5, "-50%", 0 }, WidgetGrowthCase { 2, "200%", 1 }));

// Sizes are written as design units times S, so the numbers here can be compared directly with
// those in the widget. The width is 258 units, or 270.9 pixels.
TEST_F(Kit, GrowthStatGeometryAtUnit105)
{
    QQuickItem* g
        = show_qml(scene("HudGrowthStat { width: 270.9; unit: 1.05; title: \"Rex\"; badge: \"Prime\" }"));
    ASSERT_TRUE(g);
    const double S = 1.05;
    QQuickItem* title = child(g, "growthTitle");
    // The badge is created by a loader, so the loaded item is fetched first and its text is then
    // looked up inside it.
    QQuickItem* badge = quick_test::loaded(child(g, "growthBadge"));
    QQuickItem* badge_text = child(badge, "growthBadgeText");
    QQuickItem* bar = child(g, "growthBar");
    QQuickItem* percent = child(g, "growthPercent");
    ASSERT_TRUE(title && badge && badge_text && bar && percent);
    EXPECT_NEAR(font_px(title), 15 * S, 1e-9);
    EXPECT_EQ(title->property("font").value<QFont>().weight(), 700);
    EXPECT_NEAR(font_px(badge_text), 10 * S, 1e-9);
    EXPECT_NEAR(font_px(percent), 10.5 * S, 1e-9);
    EXPECT_EQ(percent->property("font").value<QFont>().weight(), 600);
    EXPECT_TRUE(near_colour(colour_of(badge_text), QColor("#FFCF7A")));
    EXPECT_TRUE(near_colour(colour_of(badge), QColor("#2EF2A93B")));
    EXPECT_NEAR(badge->height(), 18 * S, 0.01);
    EXPECT_NEAR(badge->property("radius").toDouble(), 9 * S, 0.01);
    // The pill holds its text with 6 S on each side and ends the first line.
    const QFontMetricsF prime(badge_text->property("font").value<QFont>());
    // The text is measured with the font the badge really uses, which keeps the check independent
    // of the fonts installed. Half a pixel is allowed for rounding in the text layout.
    EXPECT_NEAR(badge->width(), prime.horizontalAdvance(QStringLiteral("Prime")) + 12 * S, 0.5);
    EXPECT_NEAR(scene_pos_x(badge) - scene_pos_x(g) + badge->width(), 270.9, 0.01);
    // The title takes what the badge and a 6 S gap leave. A badge 40 wide would leave 270.9 - 40 -
    // 6.3 = 224.6.
    EXPECT_NEAR(title->width(), 270.9 - badge->width() - 6 * S, 0.01);
    // Second line: the percentage slot 32 S at the right, the bar between.
    EXPECT_NEAR(percent->width(), 32 * S, 0.01);
    EXPECT_NEAR(scene_pos_x(percent) - scene_pos_x(g) + percent->width(), 270.9, 0.01);
    EXPECT_NEAR(bar->height(), 6 * S, 0.01);
    // The bar's right edge plus its 6 S gap must meet the percentage slot: 270.9 - 33.6 = 237.3,
    // so the bar ends at 231.
    EXPECT_NEAR(scene_pos_x(bar) - scene_pos_x(g) + bar->width() + 6 * S, 270.9 - 32 * S, 0.01);
    // Two lines 4 S apart.
    const double line1 = std::max(title->property("implicitHeight").toDouble(), 18 * S);
    EXPECT_NEAR(g->implicitHeight(), line1 + 4 * S + percent->height(), 0.01);
}

// The badge is changed on a live widget, so the loader has to follow the property both when text
// arrives and when it goes.
TEST_F(Kit, GrowthBadgeExistsOnlyForText)
{
    QQuickItem* g = show_qml(scene("HudGrowthStat { width: 200; unit: 1.05; title: \"Rex\"; badge: \"\" }"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(quick_test::loaded(child(g, "growthBadge")));
    EXPECT_NEAR(child(g, "growthTitle")->width(), 200, 0.01);
    // A single space counts as text: the badge appears, as wide as that space plus the 6 S on
    // either side.
    g->setProperty("badge", " ");
    QQuickItem* badge = quick_test::loaded(child(g, "growthBadge"));
    ASSERT_TRUE(badge);
    const QFontMetricsF fm(child(badge, "growthBadgeText")->property("font").value<QFont>());
    EXPECT_NEAR(badge->width(), 12 * 1.05 + fm.horizontalAdvance(QStringLiteral(" ")), 0.5);
    g->setProperty("badge", "");
    EXPECT_FALSE(quick_test::loaded(child(g, "growthBadge")));
}

// --- HudRecordLine (tile) and HudRecordCard (line) ----------------------------

struct RecordCase
{
    double value;
    // Handed over with the record, not worked out from the value by the test; a missing value is
    // tried both with and without it.
    bool warn;
    // Shared by the tile and the line, which must word the same value alike.
    const char* percent;
    const char* tile_back;
    const char* tile_border;
    const char* tile_percent;
    const char* line_percent;
    const char* fill; // "" for the row's own colour
};

class Records : public Kit, public ::testing::WithParamInterface<RecordCase>
{
};

// Both widgets stand in one scene with the same record, so a difference between them comes from
// the widget and not from the data. Their children share object names, so each lookup starts from
// the tile or the line and not from the root.
TEST_P(Records, TileAndLineShowTheStat)
{
    const RecordCase& c = GetParam();
    const QByteArray rec = record(c.value, c.warn);
    QQuickItem* root
        = show_qml(scene("Item { width: 400; height: 200\n"
                         "  HudRecordLine { objectName: \"tile\"; width: 90; height: 70; unit: 1.05; record: "
            + rec
            + " }\n  HudRecordCard { objectName: \"line\"; y: 100; width: 260; height: implicitHeight; unit: "
              "1.05; record: "
            + rec + " } }"));
    ASSERT_TRUE(root);
    QQuickItem* tile = child(root, "tile");
    QQuickItem* line = child(root, "line");
    const QColor fill = QColor(*c.fill ? c.fill : "#FF5D5D");

    EXPECT_EQ(child(tile, "recordPercent")->property("text").toString(), QString::fromUtf8(c.percent));
    EXPECT_TRUE(near_colour(colour_of(tile), QColor(c.tile_back)));
    // The border is a grouped property: it comes back as an object of its own, and the colour is
    // then read from that.
    EXPECT_TRUE(near_colour(tile->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor(c.tile_border)));
    EXPECT_TRUE(near_colour(colour_of(child(tile, "recordPercent")), QColor(c.tile_percent)));
    QQuickItem* track = child(tile, "recordTrack");
    QQuickItem* tile_fill = child(tile, "recordFill");
    // The tile keeps 6 S free at the left and right: 90 - 12.6 = 77.4.
    EXPECT_NEAR(track->width(), 90 - 12 * 1.05, 0.01);
    // The fill is clamped although the text is not: 1.3 reads 130% on a full track, and -1 shows a
    // dash on an empty one.
    EXPECT_NEAR(tile_fill->width(), track->width() * std::clamp(c.value, 0.0, 1.0), 0.01);
    EXPECT_TRUE(near_colour(colour_of(tile_fill), fill));
    EXPECT_EQ(child(tile, "recordName")->property("text").toString(), QStringLiteral("❤ เลือด"));

    EXPECT_EQ(child(line, "recordPercent")->property("text").toString(), QString::fromUtf8(c.percent));
    EXPECT_TRUE(near_colour(colour_of(child(line, "recordPercent")), QColor(c.line_percent)));
    QQuickItem* bar = child(line, "recordBar");
    // The icon takes 16 units, the percentage 34 and the gaps 12 together, so the bar gets 260 -
    // 16.8 - 35.7 - 12.6 = 194.9.
    EXPECT_NEAR(bar->width(), 260 - 16 * 1.05 - 34 * 1.05 - 12 * 1.05, 0.01);
    EXPECT_NEAR(width_of(child(bar, "barFill")), bar->width() * std::clamp(c.value, 0.0, 1.0), 0.01);
    EXPECT_TRUE(near_colour(colour_of(child(bar, "barFill")), fill));
}

// 0.249 shows that the percentage is rounded and not cut off: it reads 25%. The warning cases
// share one set of colours whatever their value, the missing one included.
INSTANTIATE_TEST_SUITE_P(Cases, Records,
    ::testing::Values(RecordCase { 0.75, false, "75%", "#10FFFFFF", "#1CFFFFFF", "#FFFFFF", "#F3F5F2", "" },
        RecordCase { 0.249, true, "25%", "#3DE5393E", "#FF6B70", "#FF9A9D", "#FF8A8E", "#FF5A5F" },
        RecordCase { 0.2, true, "20%", "#3DE5393E", "#FF6B70", "#FF9A9D", "#FF8A8E", "#FF5A5F" },
        RecordCase { -1, false, "–%", "#10FFFFFF", "#1CFFFFFF", "#FFFFFF", "#F3F5F2", "" },
        RecordCase { -1, true, "–%", "#3DE5393E", "#FF6B70", "#FF9A9D", "#FF8A8E", "#FF5A5F" },
        RecordCase { 1.3, false, "130%", "#10FFFFFF", "#1CFFFFFF", "#FFFFFF", "#F3F5F2", "" }));

// The tile is made taller than its parts need, so that centring them leaves a visible margin to
// measure above and below.
TEST_F(Kit, RecordTileStacksItsPartsInTheMiddle)
{
    QQuickItem* tile = show_qml(
        scene("HudRecordLine { width: 90; height: 100; unit: 1.05; record: " + record(0.5, false) + " }"));
    ASSERT_TRUE(tile);
    const double S = 1.05;
    QQuickItem* name = child(tile, "recordName");
    QQuickItem* percent = child(tile, "recordPercent");
    QQuickItem* track = child(tile, "recordTrack");
    EXPECT_NEAR(font_px(name), 9.5 * S, 1e-9);
    EXPECT_NEAR(font_px(percent), 20 * S, 1e-9);
    EXPECT_EQ(percent->property("font").value<QFont>().weight(), 700);
    EXPECT_TRUE(near_colour(colour_of(name), QColor("#B6BDB9")));
    EXPECT_NEAR(tile->property("radius").toDouble(), 9 * S, 1e-6);
    EXPECT_NEAR(track->height(), 3 * S, 1e-6);
    EXPECT_NEAR(track->property("radius").toDouble(), 1.5 * S, 1e-6);
    const double top = scene_pos_y(name) - scene_pos_y(tile);
    // The stack is the name, the percentage and the track with 2 S between them. The text heights
    // are measured because they depend on the font.
    const double group = name->height() + 2 * S + percent->height() + 2 * S + track->height();
    EXPECT_NEAR(top, (100 - group) / 2, 0.01);
    // The top and the bottom of the stack are both checked: a wrong gap inside it could leave the
    // top in place and still move the track.
    EXPECT_NEAR(scene_pos_y(track) - scene_pos_y(tile) + track->height(), (100 + group) / 2, 0.01);
    EXPECT_NEAR(scene_pos_x(name) - scene_pos_x(tile), 6 * S, 0.01);
    // Its natural height is the stack and 6 S above and below it.
    EXPECT_NEAR(tile->implicitHeight(), group + 12 * S, 0.01);
}

// The width of 62 units is exactly what the icon, the percentage and the gaps need (16 + 34 + 12),
// so nothing is left for the bar while the other two keep their full width.
TEST_F(Kit, RecordLineTooNarrowForItsBar)
{
    const double S = 1.05;
    QQuickItem* line = show_qml(scene(
        "HudRecordCard { width: 62 * 1.05; height: 20; unit: 1.05; record: " + record(0.5, false) + " }"));
    ASSERT_TRUE(line);
    EXPECT_NEAR(child(line, "recordBar")->width(), 0, 1e-6);
    EXPECT_NEAR(child(line, "recordIcon")->width(), 16 * S, 1e-6);
    EXPECT_NEAR(child(line, "recordPercent")->width(), 34 * S, 1e-6);
    // Now the rest would be negative, 40 - 65.1 = -25.1; the bar has to stop at 0 and not take a
    // negative width.
    line->setWidth(40);
    EXPECT_NEAR(child(line, "recordBar")->width(), 0, 1e-6);
}

// --- HudStatRing -------------------------------------------------------------

struct RingCase
{
    double value;
    bool arc;
};

class Ring : public Kit, public ::testing::WithParamInterface<RingCase>
{
};

// The limit itself is excluded: 0.005 gives no arc and 0.006 does. A value outside 0 to 1 is
// accepted too, so 1.4 has an arc and -0.3 has none.
TEST_P(Ring, ArcOnlyAboveHalfAPercent)
{
    QQuickItem* ring = show_qml(scene("HudStatRing { width: 100; height: 100; color: \"#FF5D5D\"; value: "
        + QByteArray::number(GetParam().value, 'g', 10) + " }"));
    ASSERT_TRUE(ring);
    // The value is added to the message because the cases have no names of their own.
    EXPECT_EQ(quick_test::loaded(child(ring, "ringArc")) != nullptr, GetParam().arc) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, Ring,
    ::testing::Values(RingCase { 0, false }, RingCase { 0.005, false }, RingCase { 0.006, true },
        RingCase { 0.5, true }, RingCase { 1.4, true }, RingCase { -0.3, false }));

TEST_F(Kit, RingStrokeFollowsItsSizeInsideTheBox)
{
    // The window is made larger than the ring so that the whole ring fits in it.
    QQuickItem* ring
        = show_qml(scene("HudStatRing { width: 274.4; height: 274.4; value: 0.5 }"), { 300, 300 });
    ASSERT_TRUE(ring);
    // The stroke is 7 percent of the ring's size: 274.4 * 0.07 = 19.208.
    EXPECT_NEAR(ring->property("stroke_px").toDouble(), 19.208, 1e-6);
    QQuickItem* track = child(ring, "ringTrack");
    // The drawing box sits half a stroke in and spans the box less the stroke.
    EXPECT_NEAR(track->x(), 19.208 / 2, 1e-6);
    // The track may be laid out at one size and scaled to another, so the product of the two is
    // what counts: 255.192 here.
    EXPECT_NEAR(track->width() * track->scale(), 274.4 - 19.208, 1e-6);
    // The value crosses the half percent limit in both directions on a live ring, so the arc must
    // be removed and then made again.
    ring->setProperty("value", 0.004);
    EXPECT_FALSE(quick_test::loaded(child(ring, "ringArc")));
    ring->setProperty("value", 0.3);
    EXPECT_TRUE(quick_test::loaded(child(ring, "ringArc")));
}

// --- HudLabel ------------------------------------------------------------------

TEST_F(Kit, HudLabelIsOneElidedPlainLine)
{
    QQuickItem* label
        = show_qml(scene("HudLabel { width: 60; height: 20; px: 13.65; text: \"<b>ยังไม่ได้อยู่ในเกม</b>\" }"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#F3F5F2")));
    EXPECT_EQ(label->property("textFormat").toInt(), 0); // Text.PlainText
    // The tags must come back as typed: they are part of the text and are not turned into bold
    // type.
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("<b>ยังไม่ได้อยู่ในเกม</b>"));
    // The text is far wider than the 60 pixels given, so it has to be cut on its one line and must
    // not wrap.
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_EQ(label->property("lineCount").toInt(), 1);
    // 13.65 px survives as the point size the screen turns back into it.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // QFont holds pixel sizes as whole numbers, so a fraction lasts only as a point size. Points
    // are pixels * 72 / dpi: at 96 dpi, 13.65 pixels are 10.2375 points. The screen's real dpi is
    // used since it can differ.
    EXPECT_NEAR(label->property("font").value<QFont>().pointSizeF() * dpi / 72.0, 13.65, 1e-6);
}

} // namespace

namespace {

// Every item below `root` with this objectName.
QList<QQuickItem*> named_below(QQuickItem* root, const char* name)
{
    QList<QQuickItem*> out;
    // Walks the visual children, which include the items a repeater makes. The root itself is not
    // tested, and a match is listed before matches found below it.
    for (QQuickItem* c : root->childItems()) {
        if (c->objectName() == QLatin1String(name))
            out << c;
        out << named_below(c, name);
    }
    return out;
}

// A layer point's name shows beside it while the pointer rests on it; the
// HUD window itself lets the pointer through, so the layers are hosted here.
TEST_F(Kit, LayerPointNameShowsUnderThePointer)
{
    // The layers get a plain object in place of the real HUD model. The view spans 1024 map units
    // over 157.5 pixels, so the point at 512 lands 78.75 into the layers, or at 98.75 in the
    // window, and the one at 256 lands at 59.375.
    QQuickItem* root = show_qml(scene(R"(
Item {
    width: 300; height: 300
    ListModel {
        id: groups
        ListElement { icon: "💧"; name: "บ่อน้ำ"; color: "#4FB3FF"; x: 512; y: 512; major: true }
        ListElement { icon: "🧂"; name: ""; color: "#FFFFFF"; x: 256; y: 256; major: true }
    }
    HudMinimapLayers {
        objectName: "layers"
        x: 20; y: 20; width: 157.5; height: 157.5
        size: 157.5; view_x: 0; view_y: 0; view_w: 1024; view_h: 1024
        hud: ({ hud_frame: { scale: 0.75 }, content: { view_span: 1024, world_w: 1024 },
                map_shapes: null, map_labels: null, map_groups: groups, map_players: null })
    }
})"),
        { 300, 300 });
    ASSERT_TRUE(root);
    QQuickItem* layers = child(root, "layers");
    QQuickItem* named = nullptr;
    QQuickItem* unnamed = nullptr;
    ASSERT_TRUE(wait_until([&] {
        // Both discs carry the same object name, so they are told apart by place: the 80 lies
        // between the two points, and the named one is to the right of it.
        for (QQuickItem* d : named_below(layers, "disc"))
            (quick_test::scene_pos(d).x() > 80 ? named : unnamed) = d;
        return named && unnamed;
    }));
    EXPECT_NEAR(named->width(), 10.5, 1e-3);
    hover(centre_of(named));
    QQuickItem* tag = nullptr;
    ASSERT_TRUE(wait_until([&] { return (tag = child(named, "MapGroupTextRow")) != nullptr; }));
    EXPECT_NEAR(tag->height(), 20, 1e-9);
    // The tag starts 2 pixels past the disc's right edge, at 12.5.
    EXPECT_NEAR(tag->x(), 10.5 + 2, 1e-3);
    // Half the disc less half the tag's height of 20 puts their middles level, so the tag starts
    // 4.75 above the disc's top.
    EXPECT_NEAR(tag->y(), 10.5 / 2 - 10, 1e-3);
    EXPECT_EQ(child(tag, "caption")->property("text").toString(), QStringLiteral("บ่อน้ำ"));
    hover(centre_of(unnamed));
    // Waiting for the first tag to vanish shows that the pointer's move has been taken in; the
    // check that the unnamed point has no tag would otherwise prove little.
    ASSERT_TRUE(wait_until([&] { return child(named, "MapGroupTextRow") == nullptr; }));
    EXPECT_TRUE(unnamed->property("visible").toBool());
    EXPECT_FALSE(child(unnamed, "MapGroupTextRow"));
}

// --- MapPicture ---------------------------------------------------------------

// A picture with a different colour in every pixel, made at the size asked for.
class PatternProvider : public QQuickImageProvider
{
public:
    PatternProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString&, QSize* size, const QSize& requested) override
    {
        // Without a source size the request is invalid and a 300 by 300 picture is made, so the
        // loops below always have real bounds.
        const QSize at = requested.isValid() ? requested : QSize(300, 300);
        QImage picture(at, QImage::Format_ARGB32_Premultiplied);
        // Each channel wraps at 256 and changes by several steps from one pixel to the next, so a
        // picture shifted by one pixel is far more than one step off. The pixel at (40, 2) has red
        // 280 - 256 = 24, green 10 and blue 126.
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256));
        *size = at;
        return picture;
    }
};

// The window's pixels as the display shows them, after the frames drawn
// so far (a grab of the window would draw it whole again).
QImage on_screen(QQuickWindow* window)
{
    // Both sides of a comparison go through the same 32 bit format, and alpha plays no part in it.
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives the largest difference in any one colour channel, not a sum or an average, so a single
// wrong pixel is enough to fail. Images of unequal size count as fully different, 255, and are not
// read; this keeps the loop from reaching outside the smaller one.
int most_off(const QImage& a, const QImage& b)
{
    int most = a.size() == b.size() ? 0 : 255;
    // Stops at the next row once the difference cannot grow any more.
    for (int y = 0; most < 255 && y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({ most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return most;
}

// A map picture draws as the Image it stands for, placed whole at fractions
// of a pixel and seen through a square, also after it moves (only the part
// it shows is drawn again); a source no provider knows is an error.
TEST_F(Kit, MapPictureDrawsAsAnImageAndFollowsItsPlace)
{
    // Registered before the scene is loaded, because the pictures ask for their source while it
    // loads. The engine takes ownership of the provider, so the test must not delete it.
    engine.addImageProvider(QStringLiteral("pattern"), new PatternProvider);
    // The Image and the MapPicture share px and py and sit in equal clips, one at 0 and one at
    // 200, so their halves of the window should look the same. The picture's shown part is the
    // clip seen from the picture: at px -37.3 it starts 37.3 in.
    QQuickItem* root = show_qml(scene(R"(
import Morkalin.Items
Item {
    property real px: -37.3
    property real py: -21.7
    Item {
        width: 160; height: 160; clip: true
        Image {
            objectName: "image"
            x: px; y: py; width: 311.4; height: 305.2
            sourceSize: Qt.size(312, 306)
            source: "image://pattern/a"
            smooth: true
            cache: false
        }
    }
    Item {
        x: 200; width: 160; height: 160; clip: true
        MapPicture {
            objectName: "picture"
            x: px; y: py; width: 311.4; height: 305.2
            sourceSize: Qt.size(312, 306)
            source: "image://pattern/a"
            shown: Qt.rect(-x, -y, 160, 160)
            smooth: true
        }
    }
    MapPicture { objectName: "nowhere"; source: "image://nowhere/a"; width: 10; height: 10 }
})"),
        { 360, 160 });
    ASSERT_TRUE(root);
    QQuickItem* picture = child(root, "picture");
    EXPECT_EQ(picture->property("status").toInt(), 1); // MapPicture.Ready, as Image.Ready
    EXPECT_EQ(child(root, "image")->property("status").toInt(), 1);
    // An unknown provider ends in a status that can be read; the rest of the scene still loads and
    // draws.
    EXPECT_EQ(child(root, "nowhere")->property("status").toInt(), 3); // Error
    // Takes both halves from one grab, so they belong to the same moment. The left half is handed
    // back even when they do not match, and one step per channel is allowed for rounding.
    const auto halves_match = [&](QImage* left) {
        const QImage shot = on_screen(window);
        *left = shot.copy(0, 0, 160, 160);
        return most_off(*left, shot.copy(200, 0, 160, 160)) <= 1;
    };
    QImage before, after;
    EXPECT_TRUE(wait_until([&] { return halves_match(&before); }));
    // Both offsets change, again to fractions of a pixel, so the picture moves left and up at once
    // and new parts come in at the right and the bottom.
    root->setProperty("px", -80.6);
    root->setProperty("py", -50.2);
    // The old frame also has matching halves, so the match alone could pass before the move is
    // drawn. Requiring a difference from the earlier grab makes sure that the new place is what is
    // compared.
    EXPECT_TRUE(wait_until([&] { return halves_match(&after) && most_off(before, after) > 1; }));
}

// A map picture seen through a turned square, as the round map is through
// its disc: a change in the corner of the picture's box, wholly past the
// square, is all the window draws again, and of the picture nothing is
// drawn there (the part it is handed to draw is empty).
TEST_F(Kit, MapPictureDrawsNothingWhenAllItIsHandedLiesPastItsClip)
{
    engine.addImageProvider(QStringLiteral("pattern"), new PatternProvider);
    // The clip is turned by 45 degrees and the item inside it back by 45, so the picture stands
    // upright and is seen through a diamond. Its box covers the whole 160 by 160 window, the
    // corner rectangle included, though the clip hides it there.
    QQuickItem* root = show_qml(scene(R"(
import Morkalin.Items
Rectangle {
    width: 160; height: 160; color: "#000000"
    Rectangle { objectName: "corner"; width: 12; height: 12; color: "#203040" }
    Item {
        x: 40; y: 40; width: 80; height: 80; rotation: 45; clip: true
        Item {
            anchors.fill: parent
            rotation: -45
            MapPicture {
                x: -40; y: -40; width: 160; height: 160
                sourceSize: Qt.size(160, 160)
                source: "image://pattern/a"
            }
        }
    }
})"),
        { 160, 160 });
    ASSERT_TRUE(root);
    // The picture's pixels past the square (and off the corner) on screen.
    const auto past_square = [&](const QImage& shot) {
        int n = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                n += (x >= 12 || y >= 12) && std::abs(x + 0.5 - 80) + std::abs(y + 0.5 - 80) > 60
                    && shot.pixel(x, y) != qRgb(0, 0, 0);
        return n;
    };
    QImage shot;
    // The first frame counts as drawn when both the picture and the corner are on screen. The
    // pattern at (80, 80) is red 48, green 144, blue 224, so it cannot be mistaken for the black
    // background.
    ASSERT_TRUE(wait_until([&] {
        shot = on_screen(window);
        return shot.pixel(80, 80) != qRgb(0, 0, 0) && shot.pixel(6, 6) == qRgb(0x20, 0x30, 0x40);
    }));
    // Checked before the change too, so that a stray pixel found later can be put down to the
    // partial redraw.
    EXPECT_EQ(past_square(shot), 0);
    // Nothing else in the scene changes, which is what confines the redraw to the corner.
    child(root, "corner")->setProperty("color", QColor("#405060"));
    // Waits for any other colour, not for the expected one, so a picture drawn over the corner
    // shows up in the last check with its actual colour instead of as a timeout.
    ASSERT_TRUE(wait_until([&] {
        shot = on_screen(window);
        return shot.pixel(6, 6) != qRgb(0x20, 0x30, 0x40);
    }));
    EXPECT_EQ(past_square(shot), 0);
    EXPECT_EQ(shot.pixel(6, 6), qRgb(0x40, 0x50, 0x60)) << "the corner is drawn over";
}

} // namespace
