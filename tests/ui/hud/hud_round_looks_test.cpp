// The "compass" and "minimal" HUD looks in the real HUD window under Xvfb,
// written through the window's wrapper as the feeder writes it: geometry at
// several scales, the map window and its picture, the stat segments, the
// text rows in and out of the game, the stat lines, the markers on the round
// map, the north mark and plain text.
#include "hud_window_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

class RoundLook : public hud_test::HudWindowTest
{
protected:
    // The own dinosaur in the game with the view window (409.6, 409.6,
    // 204.8, 204.8) on a 1024 map.
    void in_game_at_centre()
    {
        content([](HudContent& h) {
            h.in_game = true;
            h.player_x = 512;
            h.player_y = 512;
            h.view_span = 204.8f;
        });
    }
};

bool is_compass(const char* style)
{
    return QLatin1String(style) == QLatin1String("compass");
}

// --- geometry -------------------------------------------------------------------

struct RoundGeometryCase
{
    const char* style;
    double scale;
    double look_w, look_h;
    double map, map_x, map_y;
    double north_px;
};

class Geometry : public RoundLook, public ::testing::WithParamInterface<RoundGeometryCase>
{
};

TEST_P(Geometry, MapRingNorthAndColumnFollowTheScale)
{
    const RoundGeometryCase& c = GetParam();
    QQuickItem* l = open_filling(c.style, c.scale, c.look_w, c.look_h);
    ASSERT_TRUE(l);
    EXPECT_NEAR(l->property("map_size").toDouble(), c.map, 1e-3);

    QQuickItem* disc = in_look(c.style, "minimapDisc");
    ASSERT_TRUE(disc);
    EXPECT_NEAR(at(c.style, disc).x(), c.map_x, 1e-3);
    EXPECT_NEAR(at(c.style, disc).y(), c.map_y, 1e-3);
    EXPECT_NEAR(disc->width(), c.map, 1e-3);
    EXPECT_NEAR(disc->height(), c.map, 1e-3);
    EXPECT_NEAR(disc->property("radius").toDouble(), c.map / 2, 1e-3);
    EXPECT_TRUE(near_colour(colour_of(disc), QColor("#0B1D16")));

    QQuickItem* ring = in_look(c.style, "minimapRing");
    EXPECT_NEAR(ring->width(), c.map, 1e-3);
    EXPECT_NEAR(ring->property("radius").toDouble(), c.map / 2, 1e-3);
    EXPECT_NEAR(ring->property("border").value<QObject*>()->property("width").toDouble(), 2, 1e-9);
    EXPECT_TRUE(near_colour(
        ring->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#70FFFFFF")));

    QQuickItem* north = in_look(c.style, "minimapMark");
    EXPECT_EQ(north->property("text").toString(), QStringLiteral("N"));
    EXPECT_NEAR(north->property("px").toDouble(), c.north_px, 1e-4);
    EXPECT_NEAR(north->y(), 3, 1e-9);
    EXPECT_NEAR(north->x() + north->width() / 2, c.map / 2, 1e-3);
    // Drawn over the marker layers and the ring.
    const QList<QQuickItem*> over = disc->childItems();
    EXPECT_GT(over.indexOf(north), over.indexOf(find_item(disc, "minimapClip")));
    EXPECT_GT(over.indexOf(north), over.indexOf(ring));

    const double u = c.scale * 1.4;
    if (is_compass(c.style)) {
        QQuickItem* block = in_look(c.style, "compassBlock");
        EXPECT_NEAR(at(c.style, block).x(), 10 * u, 1e-3);
        EXPECT_NEAR(at(c.style, block).y(), 28 * u, 1e-3);
        EXPECT_NEAR(block->width(), 196 * u, 1e-3);
        EXPECT_NEAR(block->height(), 196 * u, 1e-3);
        QQuickItem* notice = loaded_in(c.style, "notInGame");
        ASSERT_TRUE(notice);
        EXPECT_NEAR(at(c.style, notice).y(), 228 * u, 1e-3);
        EXPECT_NEAR(at(c.style, notice).x(), 10 * u, 1e-3);
        EXPECT_NEAR(notice->width(), 280 * u, 1e-3);
    } else {
        QQuickItem* column = in_look(c.style, "textColumn");
        EXPECT_NEAR(at(c.style, column).x(), 9 * u + c.map + 12 * u, 1e-3);
        EXPECT_NEAR(at(c.style, column).y(), 9 * u, 1e-3);
        EXPECT_NEAR(column->width(), 160 * u, 1e-3);
        EXPECT_NEAR(column->height(), 100 * u, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Geometry,
    ::testing::Values(RoundGeometryCase { "compass", 0.75, 315, 315, 172.2, 27.3, 46.2, 10.7625 },
        RoundGeometryCase { "compass", 1.0, 420, 420, 229.6, 36.4, 61.6, 14.35 },
        RoundGeometryCase { "compass", 1.6, 672, 672, 367.36, 58.24, 98.56, 22.96 },
        RoundGeometryCase { "minimal", 0.75, 300.3, 123.9, 100.8, 9.45, 9.45, 9 },
        RoundGeometryCase { "minimal", 1.0, 400.4, 165.2, 134.4, 12.6, 12.6, 9 },
        RoundGeometryCase { "minimal", 1.6, 640.64, 264.32, 215.04, 20.16, 20.16, 13.44 }),
    [](const auto& info) {
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- the compass's stat segments ------------------------------------------------------

struct SegmentCase
{
    int rows;
    QList<double> starts;
    double sweep;
};

class Segments : public RoundLook, public ::testing::WithParamInterface<SegmentCase>
{
};

TEST_P(Segments, OnePerStatRowClockwiseFromTheTop)
{
    const SegmentCase& c = GetParam();
    QList<HudStatRow> rows;
    for (int i = 0; i < c.rows; ++i)
        rows << row("❤", QColor("#4FB3FF"), 0.5f, i == 1);
    hud->set_stat_rows(rows);
    open("compass");
    in_game_at_centre();
    QQuickItem* block = in_look("compass", "compassBlock");
    for (int i = 0; i < c.rows; ++i) {
        QQuickItem* s = nullptr;
        ASSERT_TRUE(wait_until([&] {
            return (s = find_item(block, QStringLiteral("statSegment%1").arg(i))) != nullptr;
        })) << i;
        EXPECT_NEAR(s->property("start_angle").toDouble(), c.starts[i], 1e-6) << i;
        EXPECT_NEAR(s->property("sweep").toDouble(), c.sweep, 1e-6) << i;
        EXPECT_NEAR(s->property("thickness").toDouble(), 7, 1e-9);
        EXPECT_NEAR(s->width(), 205.8, 1e-3);
        EXPECT_EQ(s->position(), QPointF(0, 0));
        EXPECT_TRUE(near_colour(colour_of(s), QColor(i == 1 ? "#FF5A5F" : "#4FB3FF"))) << i;
    }
    EXPECT_FALSE(find_item(block, QStringLiteral("statSegment%1").arg(c.rows)));
    // Out of the game the feeder empties the rows: no segment is left.
    hud->set_stat_rows({});
    EXPECT_TRUE(wait_until([&] { return find_item(block, QStringLiteral("statSegment0")) == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments,
    ::testing::Values(SegmentCase { 4, { -86, 4, 94, 184 }, 82 },
        SegmentCase { 5, { -86, -14, 58, 130, 202 }, 64 }, SegmentCase { 1, { -86 }, 352 }));

// --- the text rows in and out of the game ----------------------------------------------

struct RowsCase
{
    const char* style;
    bool centred;
    double notice_px, species_px, growth_px;
    double width;
};

class TextRows : public RoundLook, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(TextRows, TheNoticeOrSpeciesGrowthAndStats)
{
    const RowsCase& c = GetParam();
    open(c.style);
    const int align = int(c.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QQuickItem* notice = loaded_in(c.style, "notInGame");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(loaded_in(c.style, "speciesLine"));
    EXPECT_FALSE(loaded_in(c.style, "growthLine"));
    EXPECT_FALSE(loaded_in(c.style, "statLine"));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->property("px").toDouble(), c.notice_px, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), align);
    EXPECT_NEAR(notice->width(), c.width, 1e-3);
    EXPECT_NEAR(notice->height(), notice->implicitHeight(), 1e-6);
    if (!is_compass(c.style)) {
        // Alone, centred in the 105 px column.
        const double top = scene_pos(notice).y() - scene_pos(in_look(c.style, "textColumn")).y();
        EXPECT_NEAR(top + notice->height() / 2, 105.0 / 2, 0.01);
    }

    hud->set_stat_rows({ row("❤", QColor("#FF5D5D"), 0.5f, false) });
    content([](HudContent& h) {
        h.in_game = true;
        h.species = QStringLiteral("Carnotaurus");
        h.growth_text = QStringLiteral("46% · กำลังโต");
    });
    QQuickItem* species = nullptr;
    ASSERT_TRUE(wait_until([&] { return (species = loaded_in(c.style, "speciesLine")) != nullptr; }));
    EXPECT_FALSE(loaded_in(c.style, "notInGame"));
    QQuickItem* growth = loaded_in(c.style, "growthLine");
    QQuickItem* stats = loaded_in(c.style, "statLine");
    ASSERT_TRUE(growth && stats);
    EXPECT_EQ(species->property("text").toString(), QStringLiteral("Carnotaurus"));
    EXPECT_NEAR(species->property("px").toDouble(), c.species_px, 1e-4);
    EXPECT_EQ(species->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(near_colour(colour_of(species), QColor("#F3F5F2")));
    EXPECT_EQ(species->property("horizontalAlignment").toInt(), align);
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("46% · กำลังโต"));
    EXPECT_NEAR(growth->property("px").toDouble(), c.growth_px, 1e-4);
    EXPECT_TRUE(near_colour(colour_of(growth), QColor("#FFCF7A")));
    EXPECT_EQ(growth->property("horizontalAlignment").toInt(), align);
    for (QQuickItem* item : { species, growth, stats })
        EXPECT_NEAR(item->width(), c.width, 1e-3);
    // One under the other at their natural heights, 4 u apart.
    ASSERT_TRUE(wait_until([&] {
        return std::abs(at(c.style, growth).y() - (at(c.style, species).y() + species->height() + 4.2)) < 0.01
            && std::abs(at(c.style, stats).y() - (at(c.style, growth).y() + growth->height() + 4.2)) < 0.01;
    }));
    if (is_compass(c.style)) {
        EXPECT_NEAR(at(c.style, species).y(), 239.4, 1e-3);
    } else {
        QQuickItem* column = in_look(c.style, "textColumn");
        const double top = scene_pos(species).y() - scene_pos(column).y();
        const double bottom = scene_pos(stats).y() + stats->height() - scene_pos(column).y();
        EXPECT_NEAR(top, 105 - bottom, 0.01);
        EXPECT_NEAR(stats->height(), 28.35, 1e-3);
    }

    content([](HudContent& h) { h.in_game = false; });
    EXPECT_TRUE(loaded_in(c.style, "notInGame"));
    EXPECT_FALSE(loaded_in(c.style, "speciesLine"));
    EXPECT_FALSE(loaded_in(c.style, "statLine"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRows,
    ::testing::Values(RowsCase { "compass", true, 12.6, 14.7, 11.025, 294 },
        RowsCase { "minimal", false, 12.6, 14.7, 10.5, 168 }),
    [](const auto& info) { return std::string(info.param.style); });

// --- the stat lines -------------------------------------------------------------------

struct FigureCase
{
    const char* name;
    float value;
    bool warn;
    const char* figure;
    bool arc;
};

class StatFigures : public RoundLook, public ::testing::WithParamInterface<FigureCase>
{
};

TEST_P(StatFigures, CompassTextAndMinimalRing)
{
    const FigureCase& c = GetParam();
    hud->set_stat_rows({ row("❤", QColor("#4FB3FF"), c.value, c.warn) });
    open("compass");
    in_game_at_centre();
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(wait_until([&] { return (entry = in_look("compass", "statEntry0")) != nullptr; }));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("❤ ") + QString::fromUtf8(c.figure));
    EXPECT_TRUE(near_colour(colour_of(entry), QColor(c.warn ? "#FF8A8E" : "#F3F5F2")));
    EXPECT_NEAR(entry->property("px").toDouble(), 12.075, 1e-4);
    EXPECT_EQ(entry->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(entry->property("textFormat").toInt(), 0);

    open("minimal");
    in_game_at_centre();
    QQuickItem* ring = nullptr;
    ASSERT_TRUE(wait_until([&] { return (ring = in_look("minimal", "statRing0")) != nullptr; }));
    QQuickItem* figure = find_item(ring, "figure");
    EXPECT_EQ(figure->property("text").toString(), QString::fromUtf8(c.figure));
    EXPECT_TRUE(near_colour(colour_of(figure), QColor(c.warn ? "#FF9A9D" : "#FFFFFF")));
    EXPECT_NEAR(figure->property("px").toDouble(), 8.925, 1e-4);
    EXPECT_EQ(figure->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_NEAR(figure->x() + figure->width() / 2, 28.35 / 2, 1e-3);
    EXPECT_NEAR(figure->y() + figure->height() / 2, 28.35 / 2, 1e-3);
    QQuickItem* gauge = find_item(ring, "ring");
    EXPECT_NEAR(gauge->property("start_angle").toDouble(), -90, 1e-9);
    EXPECT_NEAR(gauge->property("sweep").toDouble(), 360, 1e-9);
    EXPECT_NEAR(gauge->property("thickness").toDouble(), 11, 1e-9);
    EXPECT_TRUE(near_colour(colour_of(gauge), QColor(c.warn ? "#FF5A5F" : "#4FB3FF")));
    EXPECT_EQ(loaded(find_item(gauge, "ringArc")) != nullptr, c.arc);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatFigures,
    ::testing::Values(FigureCase { "three_quarters", 0.75f, false, "75", true },
        FigureCase { "stored_below_half", 0.755f, false, "75", true },
        FigureCase { "missing", -1, false, "–", false }, FigureCase { "low", 0.2f, true, "20", true },
        FigureCase { "almost_none", 0.004f, false, "0", false },
        FigureCase { "a_little", 0.006f, false, "1", true },
        FigureCase { "over_full", 1.5f, false, "150", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundLook, CompassEntriesAreCentredAsAGroup)
{
    hud->set_stat_rows({ row("❤", QColor("#FF5D5D"), 0.8f, false), row("⚡", QColor("#FFD23F"), 0.2f, true),
        row("🍖", QColor("#F29A4A"), 0.6f, false), row("💧", QColor("#4FB3FF"), -1, false) });
    open("compass");
    in_game_at_centre();
    QQuickItem* line = nullptr;
    ASSERT_TRUE(wait_until(
        [&] { return (line = loaded_in("compass", "statLine")) && in_look("compass", "statEntry3"); }));
    EXPECT_NEAR(line->width(), 294, 1e-3);
    double total = 0;
    QList<QQuickItem*> entries;
    for (int i = 0; i < 4; ++i)
        entries << in_look("compass", qPrintable(QStringLiteral("statEntry%1").arg(i)));
    ASSERT_TRUE(wait_until([&] {
        for (QQuickItem* e : entries)
            if (std::abs(e->width() - e->implicitWidth()) > 1e-3)
                return false;
        return true;
    }));
    for (int i = 0; i < 4; ++i) {
        total += entries[i]->width();
        EXPECT_NEAR(entries[i]->height(), line->height(), 1e-6);
        if (i > 0) {
            EXPECT_NEAR(entries[i]->x(), entries[i - 1]->x() + entries[i - 1]->width() + 10.5, 1e-3) << i;
        }
    }
    total += 3 * 10.5;
    EXPECT_NEAR(entries[0]->x(), (294 - total) / 2, 1e-3);
    EXPECT_NEAR(line->implicitHeight(), entries[0]->implicitHeight(), 1e-6);
}

TEST_F(RoundLook, MinimalRingsStandFromTheLeft)
{
    QList<HudStatRow> rows;
    for (int i = 0; i < 5; ++i)
        rows << row("❤", QColor("#FF5D5D"), 0.5f, false);
    hud->set_stat_rows(rows);
    open("minimal", 1.0);
    in_game_at_centre();
    for (int i = 0; i < 5; ++i) {
        QQuickItem* ring = nullptr;
        ASSERT_TRUE(wait_until([&] {
            return (ring = in_look("minimal", qPrintable(QStringLiteral("statRing%1").arg(i)))) != nullptr;
        }));
        EXPECT_NEAR(ring->x(), i * 44.8, 1e-3) << i;
        EXPECT_NEAR(ring->width(), 37.8, 1e-3);
        EXPECT_NEAR(ring->height(), 37.8, 1e-3);
    }
}

// --- the markers on the round map ------------------------------------------------------

struct MarkerCase
{
    const char* style;
    double group_box; // the disc's left and top
    double arrow_box, arrow_side;
    double centre;
};

class Markers : public RoundLook, public ::testing::WithParamInterface<MarkerCase>
{
};

TEST_P(Markers, GroupArrowZoneAndLabelMeetOnTheMap)
{
    const MarkerCase& c = GetParam();
    hud->set_map_groups(
        { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 512, 512, true } });
    hud->set_map_players({ { QStringLiteral("คุณ"), {}, 30, 512, 512, true } });
    hud->set_map_shapes(
        { { QStringLiteral("M 512 512 L 600 512 L 600 560 Z"), QColor("#3034C759"), QColor("#34C759") } });
    hud->set_map_labels({ { QStringLiteral("บึง"), QColor("#8BD25F"), 512, 512, false },
        { QStringLiteral("ลำธาร"), QColor("#8BD25F"), 512, 512, true } });
    open(c.style);
    in_game_at_centre();
    QQuickItem* layers = in_look(c.style, "minimapLayers");
    QQuickItem* disc = nullptr;
    QQuickItem* arrow = nullptr;
    QQuickItem* shape = nullptr;
    ASSERT_TRUE(wait_until([&] {
        disc = find_item(layers, "disc");
        arrow = find_item(layers, "MapPlayerArrow");
        shape = find_item(layers, "shape");
        return disc && arrow && shape;
    }));
    const auto on_map = [&](const QQuickItem* item) { return item->mapToItem(layers, QPointF(0, 0)); };
    ASSERT_TRUE(wait_until([&] { return std::abs(on_map(disc).x() - c.group_box) < 1e-3; }));
    EXPECT_NEAR(on_map(disc).y(), c.group_box, 1e-3);
    EXPECT_NEAR(disc->width(), 10.5, 1e-3);
    EXPECT_NEAR(on_map(arrow).x(), c.arrow_box, 1e-3);
    EXPECT_NEAR(on_map(arrow).y(), c.arrow_box, 1e-3);
    EXPECT_NEAR(arrow->width(), c.arrow_side, 1e-3);
    EXPECT_NEAR(arrow->height(), c.arrow_side, 1e-3);
    QPointF place;
    QMetaObject::invokeMethod(
        shape, "place", Q_RETURN_ARG(QPointF, place), Q_ARG(double, 512.0), Q_ARG(double, 512.0));
    const QPointF corner = shape->mapToItem(layers, place);
    EXPECT_NEAR(corner.x(), c.centre, 0.01);
    EXPECT_NEAR(corner.y(), c.centre, 0.01);
    // The one label shown is the plain one, centred on the same point.
    QList<QQuickItem*> pills;
    for (QQuickItem* row : layers->childItems())
        if (QQuickItem* pill = find_item(row, "pill"); pill && row->isVisible())
            pills << pill;
    ASSERT_EQ(pills.size(), 1);
    EXPECT_EQ(find_item(pills[0], "text")->property("text").toString(), QStringLiteral("บึง"));
    EXPECT_NEAR(on_map(pills[0]).x() + pills[0]->width() / 2, c.centre, 0.01);
    EXPECT_NEAR(on_map(pills[0]).y() + 9, c.centre, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, Markers,
    ::testing::Values(MarkerCase { "compass", 80.85, 78.225, 15.75, 86.1 },
        MarkerCase { "minimal", 45.15, 44.1, 12.6, 50.4 }),
    [](const auto& info) { return std::string(info.param.style); });

// Just outside the square view a group point is hidden, just inside shown.
TEST_F(RoundLook, MinimalGroupsCulledTwentyPixelsOutside)
{
    const double k = 204.8 / 100.8; // map pixels per view pixel
    const auto place = [&](double px) {
        hud->set_map_groups({ { QStringLiteral("💧"), QStringLiteral("บ่อ"), QColor("#4FB3FF"),
            float(409.6 + px * k), 512, true } });
    };
    place(-20.01);
    open("minimal");
    in_game_at_centre();
    QQuickItem* layers = in_look("minimal", "minimapLayers");
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] { return (disc = find_item(layers, "disc")) != nullptr; }));
    EXPECT_FALSE(disc->isVisible());
    place(-19.99);
    EXPECT_TRUE(disc->isVisible());
    place(100.8 + 20.01);
    EXPECT_FALSE(disc->isVisible());
}

// --- the style switch and plain text ------------------------------------------------------

TEST_F(RoundLook, EachLookLivesOnlyWhileChosen)
{
    open("compass");
    QPointer<QQuickItem> compass = look("compass");
    ASSERT_TRUE(compass);
    EXPECT_EQ(compass->objectName(), QStringLiteral("hudCompassStyle"));
    hud->set_frame(hud_frame(QStringLiteral("minimal"), 0.75, false));
    ASSERT_TRUE(wait_until([&] { return compass.isNull(); }));
    ASSERT_TRUE(look("minimal"));
    EXPECT_EQ(look("minimal")->objectName(), QStringLiteral("hudMinimalStyle"));
    hud->set_frame(hud_frame(QStringLiteral("numbers"), 0.75, false));
    ASSERT_TRUE(wait_until([&] { return !look("minimal"); }));
}

TEST_F(RoundLook, ServiceTextsShowLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/a.png\">");
    hud->set_stat_rows({ { markup, markup, QColor("#FF5D5D"), 0.5f, false } });
    for (const char* style : { "compass", "minimal" }) {
        open(style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = markup;
            h.growth_text = markup;
        });
        ASSERT_TRUE(
            wait_until([&] { return loaded_in(style, "speciesLine") && loaded_in(style, "statLine"); }));
        QList<std::pair<QQuickItem*, QString>> texts { { loaded_in(style, "speciesLine"), markup },
            { loaded_in(style, "growthLine"), markup } };
        if (is_compass(style)) {
            ASSERT_TRUE(wait_until([&] { return in_look(style, "statEntry0") != nullptr; }));
            texts.append({ in_look(style, "statEntry0"), markup + QStringLiteral(" 50") });
        }
        for (const auto& [item, text] : texts) {
            ASSERT_TRUE(item) << style;
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << style; // Text.PlainText
            EXPECT_EQ(item->property("text").toString(), text) << style;
        }
    }
}

// Both looks in and out of the game, saved under the build folder for a look.
TEST_F(RoundLook, LooksAreSavedForAReview)
{
    save_review_shots({ "compass", "minimal" }, "statLine");
}

} // namespace
