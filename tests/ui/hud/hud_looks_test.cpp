// The "numbers" and "panel" HUD looks in the real HUD window under Xvfb,
// written through the window's wrapper as the feeder writes it: geometry at
// several scales, the column in and out of the game, the stat tiles and
// lines from the feeder's rows, the minimap's view window and picture, the
// style switch and plain text.
#include "hud_window_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

class HudLook : public hud_test::HudWindowTest
{
protected:
    QQuickItem* look(const char* style = "numbers") const
    {
        return loaded(find_item(root(), QStringLiteral("style_") + QLatin1String(style)));
    }
    QQuickItem* in_look(const char* name, const char* style = "numbers") const
    {
        return find_item(look(style), QString::fromLatin1(name));
    }
    // Position relative to the look's top-left corner.
    QPointF at(const QQuickItem* item, const char* style = "numbers") const
    {
        return scene_pos(item) - scene_pos(look(style));
    }
    static HudStatRow row(const char* label, float value, bool warn)
    {
        return { QStringLiteral("❤"), QString::fromUtf8(label), QColor("#FF5D5D"), value, warn };
    }
};

// --- geometry -----------------------------------------------------------------

struct GeometryCase
{
    const char* style;
    double scale;
    double window_w, window_h;
    double disc;
    double column_x, column_w, column_h;
    double tab_px;
};

class LookGeometry : public HudLook, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(LookGeometry, DiscColumnAndKeyHintFollowTheScale)
{
    const GeometryCase& c = GetParam();
    open(c.style, c.scale);
    const HudFrame frame = hud->view().frame;
    EXPECT_NEAR(frame.window_w, c.window_w, 1e-3);
    EXPECT_NEAR(frame.window_h, c.window_h, 1e-3);
    QQuickItem* l = look(c.style);
    ASSERT_TRUE(l);
    EXPECT_EQ(scene_pos(l), QPointF(6, 56));
    EXPECT_NEAR(l->width(), c.window_w - 12, 1e-3);
    EXPECT_NEAR(l->height(), c.window_h - 62, 1e-3);
    EXPECT_NEAR(l->property("disc_size").toDouble(), c.disc, 1e-3);

    const double u = c.scale * 1.4;
    QQuickItem* disc = in_look("minimapDisc", c.style);
    ASSERT_TRUE(disc);
    EXPECT_NEAR(at(disc, c.style).x(), 10 * u, 1e-3);
    EXPECT_NEAR(at(disc, c.style).y(), 10 * u, 1e-3);
    EXPECT_NEAR(disc->width(), c.disc, 1e-3);
    EXPECT_NEAR(disc->height(), c.disc, 1e-3);
    EXPECT_NEAR(disc->property("radius").toDouble(), c.disc / 2, 1e-3);
    EXPECT_TRUE(near_colour(colour_of(disc), QColor("#0B1D16")));

    QQuickItem* column = in_look("statsColumn", c.style);
    EXPECT_NEAR(at(column, c.style).x(), c.column_x, 1e-3);
    EXPECT_NEAR(at(column, c.style).y(), 10 * u, 1e-3);
    EXPECT_NEAR(column->width(), c.column_w, 1e-3);
    EXPECT_NEAR(column->height(), c.column_h, 1e-3);

    QQuickItem* ring = in_look("minimapRing", c.style);
    EXPECT_NEAR(ring->width(), c.disc, 1e-3);
    EXPECT_NEAR(ring->property("radius").toDouble(), c.disc / 2, 1e-3);
    EXPECT_TRUE(near_colour(
        ring->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#70FFFFFF")));

    QQuickItem* tab = in_look("minimapMark", c.style);
    EXPECT_NEAR(tab->property("px").toDouble(), c.tab_px, 1e-4);
    EXPECT_EQ(tab->property("text").toString(), QStringLiteral("Tab"));
    EXPECT_NEAR(tab->y(), 3, 1e-9);
    EXPECT_NEAR(tab->x() + tab->width() / 2, c.disc / 2, 1e-3);
    EXPECT_NEAR(tab->width(), tab->property("implicitWidth").toDouble(), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookGeometry,
    ::testing::Values(GeometryCase { "numbers", 0.75, 474, 257.3, 157.5, 180.6, 270.9, 174.3, 9.84375 },
        GeometryCase { "numbers", 1.6, 997.6, 478.64, 336, 385.28, 577.92, 371.84, 21 },
        GeometryCase { "numbers", 0.6, 381.6, 218.24, 126, 144.48, 216.72, 139.44, 9 },
        GeometryCase { "numbers", 1.0, 628, 322.4, 210, 240.8, 361.2, 232.4, 13.125 },
        GeometryCase { "panel", 0.75, 463.5, 244.7, 161.7, 184.8, 256.2, 161.7, 10.10625 },
        GeometryCase { "panel", 0.6, 373.2, 208.16, 129.36, 147.84, 204.96, 129.36, 9 },
        GeometryCase { "panel", 1.6, 975.2, 451.76, 344.96, 394.24, 546.56, 344.96, 21.56 }));

// --- both looks at three scales, as measured over a desktop -------------------------

struct ScaleCase
{
    const char* style;
    double scale;
};
class LookAtScale : public HudLook, public ::testing::WithParamInterface<ScaleCase>
{
};

// The window takes the nearest whole size of its frame, as it is logged and
// placed; the Tab hint is outlined all round; the panel's icons are light;
// the numbers tiles share the row equally and show their figures at one
// size whatever the digits.
TEST_P(LookAtScale, WindowTabHintIconsAndTilesFollowTheirRules)
{
    const ScaleCase& c = GetParam();
    net::Json self { { "health", 1.0 }, { "stamina", 0.5 }, { "hunger", 0.07 }, { "thirst", 0.42 },
        { "boneBreak", 0.0 } };
    hud->set_stat_rows(map::hud_stat_rows(self, false));
    open(c.style, c.scale);
    content([](HudContent& h) { h.in_game = true; });
    const HudFrame frame = hud->view().frame;
    EXPECT_EQ(
        hud->window()->size(), QSize(int(std::lround(frame.window_w)), int(std::lround(frame.window_h))));

    QQuickItem* picture = find_item(in_look("minimapMark", c.style), "tabHintPicture");
    ASSERT_TRUE(picture);
    const QString source = picture->property("source").toString();
    EXPECT_TRUE(source.startsWith(QStringLiteral("image://outlined/"))) << source.toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral("/FFFFFF/C0000000/1.5/"))) << source.toStdString();

    const double u = c.scale * 1.4;
    if (QLatin1String(c.style) == QLatin1String("panel")) {
        ASSERT_TRUE(wait_until([&] { return in_look("statLine4", "panel") != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            QQuickItem* icon
                = find_item(in_look(qPrintable(QStringLiteral("statLine%1").arg(i)), "panel"), "recordIcon");
            EXPECT_TRUE(near_colour(colour_of(icon), QColor("#F3F5F2"))) << i;
        }
        return;
    }
    ASSERT_TRUE(wait_until([&] { return in_look("statTile4") != nullptr; }));
    const double share = (in_look("statsColumn")->width() - 4 * 6 * u) / 5;
    double px = -1;
    for (int i = 0; i < 5; ++i) {
        QQuickItem* tile = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        ASSERT_TRUE(wait_until([&] { return std::abs(tile->width() - share) < 1e-3; }))
            << i << " " << tile->width();
        QQuickItem* percent = find_item(tile, "recordPercent");
        if (px < 0)
            px = percent->property("px").toDouble();
        EXPECT_NEAR(percent->property("px").toDouble(), px, 1e-6) << i;
        EXPECT_FALSE(percent->property("truncated").toBool()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LookAtScale,
    ::testing::Values(ScaleCase { "numbers", 0.6 }, ScaleCase { "numbers", 0.75 },
        ScaleCase { "numbers", 1.6 }, ScaleCase { "panel", 0.6 }, ScaleCase { "panel", 0.75 },
        ScaleCase { "panel", 1.6 }),
    [](const auto& info) {
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- the column out of and in the game ------------------------------------------

TEST_F(HudLook, OutOfTheGameTheNumbersColumnHoldsOnlyTheNotice)
{
    open("numbers");
    QQuickItem* notice = loaded(in_look("notInGame"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(loaded(in_look("growthStat")));
    EXPECT_FALSE(loaded(in_look("chipRow")));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->property("px").toDouble(), 13.65, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    // One line at its natural height, centred in the 174.3 px column.
    QQuickItem* column = in_look("statsColumn");
    EXPECT_NEAR(notice->height(), notice->property("implicitHeight").toDouble(), 1e-6);
    EXPECT_NEAR(notice->width(), 270.9, 1e-3);
    const double top = scene_pos(notice).y() - scene_pos(column).y();
    EXPECT_NEAR(top + notice->height() / 2, 174.3 / 2, 0.01);

    content([](HudContent& c) { c.in_game = true; });
    ASSERT_TRUE(wait_until([&] { return loaded(in_look("growthStat")) != nullptr; }));
    EXPECT_FALSE(loaded(in_look("notInGame")));
    EXPECT_TRUE(loaded(in_look("chipRow")));
    content([](HudContent& c) { c.in_game = false; });
    EXPECT_TRUE(loaded(in_look("notInGame")));
    EXPECT_FALSE(loaded(in_look("chipRow")));
}

TEST_F(HudLook, ThePanelListsItsStatLinesInAndOutOfTheGame)
{
    hud->set_stat_rows({ row("เลือด", 0.5f, false), row("น้ำ", 0.1f, true), row("อาหาร", -1, false) });
    open("panel");
    ASSERT_TRUE(loaded(in_look("notInGame", "panel")));
    EXPECT_FALSE(loaded(in_look("growthStat", "panel")));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(in_look(qPrintable(QStringLiteral("statLine%1").arg(i)), "panel")) << i;
    EXPECT_FALSE(in_look("statLine3", "panel"));

    content([](HudContent& c) {
        c.in_game = true;
        c.species = QStringLiteral("Rex");
    });
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded(in_look("growthStat", "panel"))) != nullptr; }));
    EXPECT_FALSE(loaded(in_look("notInGame", "panel")));
    // The stack is centred in the column with 6 u between its parts.
    const double u = 1.05;
    QQuickItem* column = in_look("statsColumn", "panel");
    QQuickItem* first = in_look("statLine0", "panel");
    QQuickItem* last = in_look("statLine2", "panel");
    ASSERT_TRUE(wait_until([&] {
        return std::abs(scene_pos(first).y() - (scene_pos(growth).y() + growth->height() + 6 * u)) < 0.01;
    }));
    const double top = scene_pos(growth).y() - scene_pos(column).y();
    const double bottom = scene_pos(last).y() + last->height() - scene_pos(column).y();
    EXPECT_NEAR(top, 161.7 - bottom, 0.01);
    EXPECT_NEAR(first->width(), 256.2, 1e-3);
    EXPECT_NEAR(growth->width(), 256.2, 1e-3);
    EXPECT_EQ(find_item(first, "recordPercent")->property("text").toString(), QStringLiteral("50%"));
    EXPECT_TRUE(
        near_colour(colour_of(find_item(in_look("statLine1", "panel"), "recordPercent")), QColor("#FF8A8E")));
    EXPECT_EQ(find_item(last, "recordPercent")->property("text").toString(), QStringLiteral("–%"));
}

// --- the stat tiles from the feeder's rows ----------------------------------------

struct ChipCase
{
    const char* name;
    bool bone;
    QStringList names;
};

class Chips : public HudLook, public ::testing::WithParamInterface<ChipCase>
{
};

TEST_P(Chips, OneTilePerFeederRowInItsOrder)
{
    net::Json self { { "health", 1.0 }, { "stamina", 0.2 }, { "thirst", 0.5 } };
    if (GetParam().bone)
        self["boneBreak"] = 0.0;
    hud->set_stat_rows(map::hud_stat_rows(self, false));
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    QStringList names;
    ASSERT_TRUE(wait_until([&] {
        names.clear();
        for (int i = 0; i < 6; ++i)
            if (QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i))))
                names << find_item(t, "recordName")->property("text").toString();
        return names == GetParam().names;
    })) << names.join(", ").toStdString();

    QQuickItem* stamina = in_look("statTile1");
    EXPECT_TRUE(near_colour(colour_of(stamina), QColor("#3DE5393E")));
    EXPECT_TRUE(near_colour(
        stamina->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#FF6B70")));
    EXPECT_TRUE(near_colour(colour_of(find_item(stamina, "recordPercent")), QColor("#FF9A9D")));
    EXPECT_EQ(find_item(stamina, "recordPercent")->property("text").toString(), QStringLiteral("20%"));
    EXPECT_EQ(
        find_item(in_look("statTile2"), "recordPercent")->property("text").toString(), QStringLiteral("–%"));
    // The tiles fill the column 6 u apart, each as high as the row.
    const int n = int(GetParam().names.size());
    QQuickItem* row = loaded(in_look("chipRow"));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        sum += t->width();
        EXPECT_NEAR(t->height(), row->height(), 1e-6);
        if (i > 0) {
            QQuickItem* prev = in_look(qPrintable(QStringLiteral("statTile%1").arg(i - 1)));
            EXPECT_NEAR(t->x(), prev->x() + prev->width() + 6.3, 1e-3);
        }
    }
    EXPECT_NEAR(sum + 6.3 * (n - 1), 270.9, 1e-3);
    // However many tiles share the row, their figures show whole.
    for (int i = 0; i < n; ++i) {
        QQuickItem* percent
            = find_item(in_look(qPrintable(QStringLiteral("statTile%1").arg(i))), "recordPercent");
        EXPECT_FALSE(percent->property("truncated").toBool()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Chips,
    ::testing::Values(ChipCase { "four", false, { "❤ เลือด", "⚡ สตามิน่า", "🍖 อาหาร", "💧 น้ำ" } },
        ChipCase {
            "bone", true, { "❤ เลือด", "⚡ สตามิน่า", "🍖 อาหาร", "💧 น้ำ", "🦴 กระดูกหัก" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudLook, LikeTilesShareTheColumnEqually)
{
    hud->set_stat_rows({ row("ก", 0.5f, false), row("ก", 0.5f, false), row("ก", 0.5f, false) });
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    ASSERT_TRUE(wait_until([&] { return in_look("statTile2") != nullptr; }));
    for (int i = 0; i < 3; ++i) {
        QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        ASSERT_TRUE(wait_until([&] { return std::abs(t->width() - 82 * 1.05) < 1e-3; })) << t->width();
        EXPECT_NEAR(t->x(), i * (82 + 6) * 1.05, 1e-3);
    }
    // The growth stat and the row sit as a pair in the middle, 8 u apart.
    QQuickItem* growth = loaded(in_look("growthStat"));
    QQuickItem* row_item = loaded(in_look("chipRow"));
    QQuickItem* column = in_look("statsColumn");
    EXPECT_NEAR(scene_pos(row_item).y() - scene_pos(growth).y() - growth->height(), 8 * 1.05, 1e-3);
    const double top = scene_pos(growth).y() - scene_pos(column).y();
    const double bottom = scene_pos(row_item).y() + row_item->height() - scene_pos(column).y();
    EXPECT_NEAR(top, 174.3 - bottom, 0.01);
}

TEST_F(HudLook, AnEmptyRowKeepsItsGapBelowTheGrowthStat)
{
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded(in_look("growthStat"))) != nullptr; }));
    QQuickItem* column = in_look("statsColumn");
    // The growth stat's middle sits 4 u above the column's.
    const auto middle = [&] { return scene_pos(growth).y() + growth->height() / 2 - scene_pos(column).y(); };
    EXPECT_TRUE(wait_until([&] { return std::abs(middle() - (174.3 / 2 - 4 * 1.05)) < 0.01; })) << middle();
}

// --- growth -------------------------------------------------------------------------

struct GrowthCase
{
    float growth;
    const char* stage;
    const char* percent;
};

class Growth : public HudLook, public ::testing::WithParamInterface<GrowthCase>
{
};

TEST_P(Growth, PercentAndBadgeFromTheWindow)
{
    const GrowthCase& c = GetParam();
    for (const char* style : { "numbers", "panel" }) {
        open(style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = QStringLiteral("Tyrannosaurus");
            h.growth = c.growth;
            h.stage_text = QString::fromUtf8(c.stage);
        });
        QQuickItem* g = nullptr;
        ASSERT_TRUE(wait_until([&] { return (g = loaded(in_look("growthStat", style))) != nullptr; }));
        EXPECT_EQ(find_item(g, "growthPercent")->property("text").toString(), QString::fromUtf8(c.percent));
        EXPECT_EQ(find_item(g, "growthTitle")->property("text").toString(), QStringLiteral("Tyrannosaurus"));
        QQuickItem* badge = loaded(find_item(g, "growthBadge"));
        EXPECT_EQ(badge != nullptr, *c.stage != 0) << style;
        if (badge) {
            EXPECT_EQ(
                find_item(badge, "growthBadgeText")->property("text").toString(), QString::fromUtf8(c.stage));
        }
        EXPECT_NEAR(g->property("unit").toDouble(), 1.05, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Growth,
    ::testing::Values(GrowthCase { 0, "กำลังโต", "0%" }, GrowthCase { 0.456f, "Prime", "46%" },
        GrowthCase { 1, "", "100%" }));

// --- the minimap's view window and picture ---------------------------------------------

struct ViewCase
{
    const char* style;
    float world_w, world_h, player_x, player_y, span, picture_scale;
    double x, y, w, h;
    QRect source;
};

class MinimapView : public HudLook, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(MinimapView, ShowsThePlayersSurroundingsInsideTheMap)
{
    const ViewCase& c = GetParam();
    open(c.style);
    content([&](HudContent& h) {
        h.world_w = c.world_w;
        h.world_h = c.world_h;
        h.player_x = c.player_x;
        h.player_y = c.player_y;
        h.view_span = c.span;
        h.map_image_scale = c.picture_scale;
    });
    QQuickItem* l = look(c.style);
    EXPECT_NEAR(l->property("view_x").toDouble(), c.x, 1e-3);
    EXPECT_NEAR(l->property("view_y").toDouble(), c.y, 1e-3);
    EXPECT_NEAR(l->property("view_w").toDouble(), c.w, 1e-3);
    EXPECT_NEAR(l->property("view_h").toDouble(), c.h, 1e-3);
    QQuickItem* minimap = in_look("minimap", c.style);
    ASSERT_TRUE(minimap);
    EXPECT_EQ(minimap->property("source_rect").toRectF().toRect(), c.source);
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimapView,
    ::testing::Values(
        ViewCase { "numbers", 1024, 1024, 512, 512, 1024, 1, 0, 0, 1024, 1024, { 0, 0, 1024, 1024 } },
        ViewCase { "numbers", 1024, 1024, 100, 900, 204.8f, 1, 0, 797.6, 204.8, 204.8, { 0, 797, 204, 204 } },
        ViewCase {
            "panel", 1024, 1024, 1020, 900, 204.8f, 1, 819.2, 797.6, 204.8, 204.8, { 819, 797, 204, 204 } },
        ViewCase { "numbers", 1024, 600, 512, 300, 1024, 1, 0, 0, 1024, 600, { 0, 0, 1024, 600 } },
        ViewCase {
            "panel", 1024, 1024, 900, 512, 204.8f, 0.5f, 797.6, 409.6, 204.8, 204.8, { 398, 204, 102, 102 } },
        ViewCase { "numbers", 1024, 1024, 512, 512, 1024, 0.0001f, 0, 0, 1024, 1024, { 0, 0, 0, 0 } },
        // The round looks of the compass and minimal styles take the same window.
        ViewCase { "compass", 1024, 1024, 100, 900, 204.8f, 1, 0, 797.6, 204.8, 204.8, { 0, 797, 204, 204 } },
        ViewCase { "minimal", 1024, 1024, 1000, 20, 204.8f, 1, 819.2, 0, 204.8, 204.8, { 819, 0, 204, 204 } },
        ViewCase { "compass", 1024, 1024, 512, 512, 1024, 1, 0, 0, 1024, 1024, { 0, 0, 1024, 1024 } },
        ViewCase {
            "minimal", 1024, 1024, 100, 900, 204.8f, 0.5f, 0, 797.6, 204.8, 204.8, { 0, 398, 102, 102 } },
        // The classic and strip maps too: pushed back from −2.4 at the corner,
        // a picture at twice the map's size cropped at twice the view.
        ViewCase { "classic", 1024, 1024, 100, 100, 204.8f, 1, 0, 0, 204.8, 204.8, { 0, 0, 204, 204 } },
        ViewCase { "classic", 1024, 1024, 100, 100, 204.8f, 2, 0, 0, 204.8, 204.8, { 0, 0, 409, 409 } },
        ViewCase {
            "strip", 1024, 1024, 1024, 1024, 204.8f, 1, 819.2, 819.2, 204.8, 204.8, { 819, 819, 204, 204 } },
        ViewCase { "classic", 1024, 1400, 512, 700, 1024, 1, 0, 188, 1024, 1024, { 0, 188, 1024, 1024 } },
        // A centre that is not a number gives the far edge.
        ViewCase { "compass", 1024, 1024, std::numeric_limits<float>::quiet_NaN(), 512, 204.8f, 1, 819.2,
            409.6, 204.8, 204.8, { 819, 409, 204, 204 } }));

// The picture is loaded once, at the size shown; following the player moves it so
// that the view window fills the disc.
TEST_F(HudLook, FollowingThePlayerMovesThePictureWithoutReloadingIt)
{
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(QColor("#335533"));
    hud->set_minimap_image(picture);
    open("numbers");
    content([](HudContent& h) {
        h.map_image_scale = 0.5f; // a half-size copy of the 1024 map
        h.view_span = 204.8f;
        h.player_x = 300;
        h.player_y = 400;
    });
    QQuickItem* image = in_look("minimapPicture");
    ASSERT_TRUE(wait_until([&] { return image->property("status").toInt() == 1; })); // Image.Ready
    const QString source = image->property("source").toString();
    const auto check = [&](double view_x, double view_y) {
        const double k = 157.5 / 204.8;
        EXPECT_NEAR(image->x(), -view_x * k, 1e-3);
        EXPECT_NEAR(image->y(), -view_y * k, 1e-3);
        EXPECT_NEAR(image->width(), 1024 * k, 1e-3);
        EXPECT_NEAR(image->height(), 1024 * k, 1e-3);
        // Made at the size shown, so no frame shrinks it.
        EXPECT_EQ(image->property("sourceSize").toSize(),
            QSize(int(std::ceil(1024 * k)), int(std::ceil(1024 * k))));
    };
    check(300 - 102.4, 400 - 102.4);
    content([](HudContent& h) { h.player_x = 700; });
    check(700 - 102.4, 400 - 102.4);
    EXPECT_EQ(image->property("source").toString(), source);
    EXPECT_EQ(image->property("status").toInt(), 1);
}

// --- the marker layers -------------------------------------------------------------------

// The disc's own coordinates of an item's top-left corner.
QPointF on_disc(const QQuickItem* item, const QQuickItem* disc)
{
    return item->mapToItem(disc, QPointF(0, 0));
}

struct LabelCase
{
    double ax, ay; // centre on the 157.5 px disc
    bool small;
    bool shown;
};

class Labels : public HudLook, public ::testing::WithParamInterface<LabelCase>
{
};

// The whole 1024 map in view: map x = disc x × 1024 / 157.5.
TEST_P(Labels, CulledJustOutsideTheDisc)
{
    const LabelCase& c = GetParam();
    const double k = 1024.0 / 157.5;
    hud->set_map_labels(
        { { QStringLiteral("บึง"), QColor("#8BD25F"), float(c.ax * k), float(c.ay * k), c.small } });
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    ASSERT_TRUE(wait_until([&] { return find_item(layer, "pill") != nullptr; }));
    QQuickItem* row = find_item(layer, "pill")->parentItem();
    EXPECT_EQ(row->isVisible(), c.shown) << c.ax << "," << c.ay;
}

INSTANTIATE_TEST_SUITE_P(Cases, Labels,
    // Map points do not land exactly on a margin: a hundredth either side.
    ::testing::Values(LabelCase { -79.99, 78.75, false, true }, LabelCase { -80.01, 78.75, false, false },
        LabelCase { 237.51, 78.75, false, false }, LabelCase { 237.49, 78.75, false, true },
        LabelCase { 78.75, -20.01, false, false }, LabelCase { 78.75, -19.99, false, true },
        LabelCase { 78.75, 177.51, false, false }, LabelCase { 78.75, 78.75, true, false }));

TEST_F(HudLook, LabelPillCentredOnItsPoint)
{
    hud->set_map_labels({ { QStringLiteral("<b>ทะเลสาบ</b>"), QColor("#8BD25F"), 512, 512, false } });
    for (const auto& [style, centre] : { std::pair { "numbers", 78.75 }, std::pair { "panel", 80.85 } }) {
        open(style);
        QQuickItem* layer = in_look("minimapLayers", style);
        QQuickItem* pill = nullptr;
        ASSERT_TRUE(wait_until([&] { return (pill = find_item(layer, "pill")) != nullptr; }));
        QQuickItem* text = find_item(pill, "text");
        const double w = text->implicitWidth() + 10;
        EXPECT_NEAR(pill->width(), w, 0.5);
        EXPECT_NEAR(pill->height(), 18, 1e-9);
        EXPECT_NEAR(on_disc(pill, layer).x(), centre - w / 2, 0.01) << style;
        EXPECT_NEAR(on_disc(pill, layer).y(), centre - 9, 0.01) << style;
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>ทะเลสาบ</b>"));
        EXPECT_EQ(text->property("textFormat").toInt(), 0); // plain text
        EXPECT_TRUE(near_colour(colour_of(pill), QColor("#A0000000")));
    }
}

struct PlayerCase
{
    const char* name;
    bool self;
    const char* species;
    double box; // arrow or dot side
    double border;
};

class Players : public HudLook, public ::testing::WithParamInterface<PlayerCase>
{
};

TEST_P(Players, ArrowForTheOwnRowDotsForOthers)
{
    const PlayerCase& c = GetParam();
    hud->set_map_players({ { QStringLiteral("Me"), QString::fromLatin1(c.species), 30, 512, 512, c.self } });
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* mark = nullptr;
    const char* name = c.self ? "MapPlayerArrow" : "MapPlayerDot";
    ASSERT_TRUE(wait_until([&] { return (mark = find_item(layer, name)) != nullptr; }));
    EXPECT_FALSE(find_item(layer, c.self ? "MapPlayerDot" : "MapPlayerArrow"));
    EXPECT_NEAR(mark->width(), c.box, 1e-3);
    EXPECT_NEAR(mark->height(), c.box, 1e-3);
    EXPECT_NEAR(on_disc(mark, layer).x() + c.box / 2, 78.75, 1e-3);
    EXPECT_NEAR(on_disc(mark, layer).y() + c.box / 2, 78.75, 1e-3);
    EXPECT_FALSE(find_item(layer, "MapPlayerName"));
    if (!c.self) {
        QQuickItem* disc = find_item(mark, "disc");
        EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), c.border, 1e-3);
        QQuickItem* badge = find_item(mark, "MapPlayerBadge");
        EXPECT_EQ(badge != nullptr, *c.species != 0);
        if (badge) {
            EXPECT_NEAR(badge->width(), c.box - 4, 1e-3);
            EXPECT_EQ(on_disc(badge, mark), QPointF(2, 2));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Players,
    ::testing::Values(PlayerCase { "own", true, "tyrannosaurus", 15.75, 0 },
        PlayerCase { "species", false, "tyrannosaurus", 21, 4.2 }, PlayerCase { "plain", false, "", 8.4, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudLook, MarkersJustOutsideTheDiscAreHidden)
{
    const double k = 1024.0 / 157.5;
    const auto place = [&](double ax) {
        hud->set_map_players({ { QStringLiteral("Me"), {}, 0, float(ax * k), 512, true } });
        hud->set_map_groups(
            { { QStringLiteral("💧"), QStringLiteral("บ่อ"), QColor("#4FB3FF"), float(ax * k), 512, true } });
    };
    // Map points do not land exactly on a margin: a hundredth either side.
    place(-20.01);
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* arrow = nullptr;
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] {
        arrow = find_item(layer, "MapPlayerArrow");
        disc = find_item(layer, "disc");
        return arrow && disc;
    }));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(disc->isVisible());
    place(-19.99);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_TRUE(disc->isVisible());
    place(157.5 + 20.01);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(disc->isVisible());
    place(157.5 + 19.99);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_TRUE(disc->isVisible());
}

TEST_F(HudLook, LayerPointsAreFullDiscsAtTheHudSize)
{
    hud->set_map_groups(
        { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 512, 512, false } });
    for (const auto& [scale, side] : { std::pair { 0.75, 10.5 }, std::pair { 1.6, 22.4 } }) {
        open("numbers", scale);
        QQuickItem* layer = in_look("minimapLayers");
        QQuickItem* disc = nullptr;
        ASSERT_TRUE(wait_until([&, side = side] {
            disc = find_item(layer, "disc");
            return disc && std::abs(disc->width() - side) < 1e-3;
        }));
        EXPECT_NEAR(disc->height(), side, 1e-3);
        EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), 2, 1e-9);
        EXPECT_TRUE(near_colour(disc->property("border").value<QObject*>()->property("color").value<QColor>(),
            QColor("#4FB3FF")));
        QQuickItem* glyph = find_item(disc, "MapGroupIconRow");
        ASSERT_TRUE(glyph);
        EXPECT_NEAR(glyph->property("pixelSize").toDouble(), side / 2, 1e-3);
        const double d = 157.5 * scale / 0.75;
        EXPECT_NEAR(on_disc(disc, layer).x() + side / 2, d / 2, 1e-3);
    }
}

// Shapes use the labels' mapping: a zone corner and a label at the same map
// point meet on the disc, also when the view window is not square.
TEST_F(HudLook, ZonesAndLabelsShareOneMapping)
{
    hud->set_map_shapes(
        { { QStringLiteral("M 512 512 L 600 512 L 600 560 Z"), QColor("#3034C759"), QColor("#34C759") } });
    hud->set_map_labels({ { QStringLiteral("x"), QColor("#FFFFFF"), 512, 512, false } });
    open("numbers");
    content([](HudContent& h) {
        h.world_w = 1024;
        h.world_h = 600; // the whole map: a window 1024 wide and 600 high
        h.view_span = 1024;
        h.player_x = 512;
        h.player_y = 300;
    });
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* shape = nullptr;
    QQuickItem* pill = nullptr;
    ASSERT_TRUE(
        wait_until([&] { return (shape = find_item(layer, "shape")) && (pill = find_item(layer, "pill")); }));
    const auto corner = [&] {
        QPointF place;
        QMetaObject::invokeMethod(
            shape, "place", Q_RETURN_ARG(QPointF, place), Q_ARG(double, 512.0), Q_ARG(double, 512.0));
        return shape->mapToItem(layer, place);
    };
    ASSERT_TRUE(wait_until([&] { return std::abs(corner().y() - 512.0 / 600 * 157.5) < 0.01; }));
    const QPointF label_centre = on_disc(pill, layer) + QPointF(pill->width() / 2, 9);
    EXPECT_NEAR(corner().x(), label_centre.x(), 0.01);
    EXPECT_NEAR(corner().y(), label_centre.y(), 0.01);
    EXPECT_EQ(shape->property("drawn_count").toInt(), 1);

    // A view of no width draws no shape (and no label).
    content([](HudContent& h) { h.world_w = 0; });
    EXPECT_EQ(shape->property("drawn_count").toInt(), 0);
    EXPECT_FALSE(pill->parentItem()->isVisible());
}

// --- the style switch --------------------------------------------------------------------

TEST_F(HudLook, SwitchingTheStyleReplacesTheLook)
{
    open("numbers");
    QPointer<QQuickItem> numbers = look("numbers");
    ASSERT_TRUE(numbers);
    hud->set_frame(hud_frame(QStringLiteral("panel"), 0.75, false));
    ASSERT_TRUE(wait_until([&] { return numbers.isNull(); }));
    EXPECT_FALSE(find_item(root(), QStringLiteral("hudNumbersStyle")));
    EXPECT_TRUE(look("panel"));
    EXPECT_EQ(look("panel")->objectName(), QStringLiteral("hudPanelStyle"));

    HudFrame exact = hud_frame(QStringLiteral("numbers"), 0.75, false);
    exact.style = QStringLiteral("Numbers"); // only the exact id shows a look
    hud->set_frame(exact);
    ASSERT_TRUE(wait_until([&] { return !look("panel"); }));
    EXPECT_FALSE(look("numbers"));
}

// --- plain text ----------------------------------------------------------------------------

TEST_F(HudLook, ServiceTextsShowLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/a.png\">");
    hud->set_stat_rows({ { markup, markup, QColor("#FF5D5D"), 0.5f, false } });
    for (const char* style : { "numbers", "panel" }) {
        open(style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = markup;
            h.stage_text = markup;
        });
        QQuickItem* g = nullptr;
        ASSERT_TRUE(wait_until([&] { return (g = loaded(in_look("growthStat", style))) != nullptr; }));
        QQuickItem* stat = in_look(std::string(style) == "numbers" ? "statTile0" : "statLine0", style);
        ASSERT_TRUE(wait_until([&] {
            return (stat = in_look(std::string(style) == "numbers" ? "statTile0" : "statLine0", style))
                != nullptr;
        }));
        const QList<std::pair<QQuickItem*, QString>> texts {
            { find_item(g, "growthTitle"), markup },
            { find_item(loaded(find_item(g, "growthBadge")), "growthBadgeText"), markup },
            { find_item(stat, std::string(style) == "numbers" ? "recordName" : "recordIcon"),
                std::string(style) == "numbers" ? markup + QLatin1Char(' ') + markup : markup },
        };
        for (const auto& [item, text] : texts) {
            ASSERT_TRUE(item) << style;
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << style; // Text.PlainText
            EXPECT_EQ(item->property("text").toString(), text) << style;
        }
    }
}

// Both looks in and out of the game, saved under the build folder for a look.
TEST_F(HudLook, LooksAreSavedForAReview)
{
    save_review_shots({ "numbers", "panel" }, "growthStat");
}

} // namespace
