// The "numbers" and "panel" HUD looks in the real HUD window under Xvfb,
// written through the window's wrapper as the feeder writes it: geometry at
// several scales, the style switch, plain text and the pictures for a review.
// Their column and stats are checked in hud_looks_column_test.cpp, their
// minimap in hud_looks_minimap_test.cpp.
#include "category_log.h"
#include "hud_looks_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::HudLook;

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

// Each look made in a HUD window of its own, as each showing of the HUD
// makes one, out of the game and then in it, and then hidden: no text is
// ever made at a size it cannot have, nor laid out again while its size is
// read (Qt warns of each).
TEST_F(HudLook, NoLookMakesATextAtASizeItCannotHave)
{
    const CategoryLog log("default");
    for (const auto& each : hud_looks()) {
        QString error;
        hud = map::HudOverlay::create(engine, &error);
        ASSERT_TRUE(hud) << error.toStdString();
        hud->set_stat_rows({ row("เลือด", 0.8f, false), row("น้ำ", 0.2f, true) });
        open(each.id);
        ASSERT_TRUE(look(each.id)) << each.id;
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = QStringLiteral("Tyrannosaurus");
            h.growth_text = QStringLiteral("46% · กำลังโต");
            h.world_w = h.world_h = 4096;
            h.player_x = h.player_y = 2000;
            h.view_span = 800;
        });
        ASSERT_TRUE(wait_for_frame(hud->window()));
        hud->hide();
    }
    QStringList sizeless;
    for (const QString& line : log.lines())
        if (line.contains(QLatin1String("size <= 0")) || line.contains(QLatin1String("Binding loop")))
            sizeless << line;
    EXPECT_EQ(sizeless.size(), 0) << sizeless.join('\n').toStdString();
}

// Both looks in and out of the game, saved under the build folder for a look.
TEST_F(HudLook, LooksAreSavedForAReview)
{
    save_review_shots({ "numbers", "panel" }, "growthStat");
}

} // namespace
