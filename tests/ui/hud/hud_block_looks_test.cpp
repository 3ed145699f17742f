// The "classic", "strip" and "hex" HUD looks in the real HUD window under
// Xvfb, written through the window's wrapper as the feeder writes it: their
// geometry at several scales, the style switch, plain text and the pictures
// for a review. The classic and strip rows and markers are checked in
// hud_classic_strip_looks_test.cpp, the hex look's in hud_hex_look_test.cpp.
#include "hud_block_looks_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::BlockLook;

// --- geometry -------------------------------------------------------------------

struct BlockGeometryCase
{
    // Map, look and column sizes are pixels after scaling: the 338.8 classic column at 1.0 becomes
    // 254.1 at 0.75. Some hex figures are rounded to two decimals (176 * 2 / √3 = 203.227 is
    // written 203.23), so the test compares these sizes within 0.005 and not more tightly.
    const char* style;
    double scale;
    double look_w, look_h;
    const char* map_name; // the disc or the hex block
    double map_x, map_y, map_w, map_h;
    // For the two disc looks the letter size is a sixteenth of the disc with a floor of 9: 358.4 /
    // 16 gives 22.4, while the strip's 117.6 / 16 = 7.35 is held at 9. In the hex cases it is 10
    // times the scale, so 0.6 gives 6 with no floor.
    double north_px, north_y;
    const char* column_name;
    double column_x, column_w;
};

class BlockGeometry : public BlockLook, public ::testing::WithParamInterface<BlockGeometryCase>
{
};

TEST_P(BlockGeometry, MapNorthAndColumnFollowTheScale)
{
    const BlockGeometryCase& c = GetParam();
    QQuickItem* l = open_filling(c.style, c.scale, c.look_w, c.look_h);
    ASSERT_TRUE(l);

    QQuickItem* map = in_look(c.style, c.map_name);
    ASSERT_TRUE(map);
    EXPECT_NEAR(at(c.style, map).x(), c.map_x, 0.005);
    EXPECT_NEAR(at(c.style, map).y(), c.map_y, 0.005);
    EXPECT_NEAR(map->width(), c.map_w, 0.005);
    EXPECT_NEAR(map->height(), c.map_h, 0.005);

    // The hex look has its own object name for the north mark; the checks below are the same for
    // both kinds.
    QQuickItem* north
        = in_look(c.style, QLatin1String(c.style) == QLatin1String("hex") ? "hexNorth" : "minimapMark");
    ASSERT_TRUE(north);
    EXPECT_EQ(north->property("text").toString(), QStringLiteral("N"));
    EXPECT_NEAR(north->property("px").toDouble(), c.north_px, 1e-4);
    EXPECT_NEAR(north->y(), c.north_y, 1e-4);
    // The mark's x counts from the map's left edge, not the look's, so its centre must be 84 on a
    // 168 disc, without the disc's own 53.55 offset.
    EXPECT_NEAR(north->x() + north->width() / 2, c.map_w / 2, 1e-3);

    QQuickItem* column = in_look(c.style, c.column_name);
    ASSERT_TRUE(column);
    EXPECT_NEAR(at(c.style, column).x(), c.column_x, 0.005);
    EXPECT_NEAR(column->width(), c.column_w, 0.005);
}

// The strip and hex numbers add up in the same way. Strip at 0.75: 8.4 + 88.2 + 8.4 = 105 high,
// and the text column starts at 8.4 + 88.2 + 14.7 = 111.3. Hex at 0.6: the block is centred
// vertically, 2 * 12.95 + 121.94 = 147.84.
INSTANTIATE_TEST_SUITE_P(Cases, BlockGeometry,
    ::testing::Values(
        // Classic: the 168 disc centred in the 254.1 column (43.05 each side)
        // under the 10.5 padding, the 13.65 spacer and the 7.35 gap.
        BlockGeometryCase { "classic", 0.75, 275.1, 378, "minimapDisc", 53.55, 31.5, 168, 168, 10.5, 3,
            "notInGame", 10.5, 254.1 },
        BlockGeometryCase {
            "classic", 1.0, 366.8, 504, "minimapDisc", 71.4, 42, 224, 224, 14, 3, "notInGame", 14, 338.8 },
        BlockGeometryCase { "classic", 1.6, 586.88, 806.4, "minimapDisc", 114.24, 67.2, 358.4, 358.4, 22.4, 3,
            "notInGame", 22.4, 542.08 },
        BlockGeometryCase { "strip", 0.75, 697.2, 105, "minimapDisc", 8.4, 8.4, 88.2, 88.2, 9, 3,
            "textColumn", 111.3, 157.5 },
        BlockGeometryCase { "strip", 1.0, 929.6, 140, "minimapDisc", 11.2, 11.2, 117.6, 117.6, 9, 3,
            "textColumn", 148.4, 210 },
        BlockGeometryCase { "strip", 1.6, 1487.36, 224, "minimapDisc", 17.92, 17.92, 188.16, 188.16, 11.76, 3,
            "textColumn", 237.44, 336 },
        BlockGeometryCase { "hex", 0.6, 361.2, 147.84, "hexBlock", 8.4, 12.95, 105.6, 121.94, 6, 12,
            "infoColumn", 125.76, 225.36 },
        BlockGeometryCase { "hex", 0.75, 451.5, 184.8, "hexBlock", 10.5, 16.19, 132, 152.42, 7.5, 15,
            "infoColumn", 157.2, 281.7 },
        BlockGeometryCase {
            "hex", 1.0, 602, 246.4, "hexBlock", 14, 21.59, 176, 203.23, 10, 20, "infoColumn", 209.6, 375.6 },
        BlockGeometryCase { "hex", 1.6, 963.2, 394.24, "hexBlock", 22.4, 34.54, 281.6, 325.16, 16, 32,
            "infoColumn", 335.36, 600.96 }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so 0.75 becomes 75, as in
        // classic_75. The cast truncates, so a new scale whose product lands just under a whole
        // number gets the lower one, and two cases must not end up with the same name.
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- the style switch and plain text ------------------------------------------------------

TEST_F(BlockLook, EachLookLivesOnlyWhileChosen)
{
    // A QPointer turns null when its item is destroyed, which lets the loop see that the former
    // look is really gone and not just hidden. It starts null, so the first pass has nothing to
    // wait for.
    QPointer<QQuickItem> previous;
    for (const auto& [style, name] : { std::pair { "classic", "hudClassicStyle" },
             std::pair { "strip", "hudStripStyle" }, std::pair { "hex", "hudHexStyle" } }) {
        hud->set_frame(hud_frame(QString::fromLatin1(style), 0.75, false));
        // The window is opened on the first pass; later passes switch the style of a window that
        // is already showing.
        if (!hud->window()->isVisible())
            open(style);
        // The init capture copies style because C++17 does not let a lambda capture a structured
        // binding directly.
        ASSERT_TRUE(wait_until([&, style = style] { return previous.isNull() && look(style); })) << style;
        EXPECT_EQ(look(style)->objectName(), QLatin1String(name));
        previous = look(style);
    }
    // A style outside the loop's three comes last, so the hex look has to be unloaded too.
    hud->set_frame(hud_frame(QStringLiteral("numbers"), 0.75, false));
    EXPECT_TRUE(wait_until([&] { return previous.isNull(); }));
}

TEST_F(BlockLook, ServiceTextsShowLiterally)
{
    // A rich text item would turn these tags into bold type and an image request, so the string
    // shows at once whether an item interprets markup. The same string goes into the rows, zone,
    // labels and groups once, and stays set while the loop changes looks.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/a.png\">");
    hud->set_stat_rows({ { markup, markup, QColor("#FF5D5D"), 0.5f, false } });
    hud->set_zone_text(markup);
    hud->set_hex_map_labels({ { markup, QColor("#FFFFFF"), 40, 40, false } });
    hud->set_hex_map_groups({ { markup, markup, QColor("#FFFFFF"), 60, 60, true } });
    struct Seen
    {
        const char* style;
        const char* loader;
        const char* text;
    };
    // A null text means that the named item, or what it loaded, is itself the text; otherwise the
    // text is searched for by name inside it.
    for (const Seen& s :
        { Seen { "classic", "growthStat", "growthTitle" }, Seen { "classic", "statLine0", "recordIcon" },
            Seen { "strip", "statBlock0", "recordName" }, Seen { "strip", "speciesLine", nullptr },
            Seen { "strip", "growthLine", nullptr }, Seen { "hex", "speciesLine", nullptr },
            Seen { "hex", "statusLine", nullptr }, Seen { "hex", "statTile0", "tileIcon" },
            Seen { "hex", "hexBlock", "groupIcon" }, Seen { "hex", "hexBlock", "hexLabelText" } }) {
        open(s.style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = markup;
            h.growth_text = markup;
        });
        QQuickItem* item = nullptr;
        ASSERT_TRUE(wait_until([&] {
            QQuickItem* host = in_look(s.style, s.loader);
            // The name may belong to a loader or to a plain item: the loaded item is taken when
            // there is one, else the host itself. The lookup is repeated on each poll because the
            // look and its loaders may not be ready yet.
            QQuickItem* inner = host ? (loaded(host) ? loaded(host) : host) : nullptr;
            item = inner && s.text ? find_item(inner, s.text) : inner;
            return item != nullptr;
        })) << s.style
            << " " << s.loader;
        EXPECT_EQ(item->property("textFormat").toInt(), 0) << s.loader; // Text.PlainText
        // Containment is enough here, since a line may put other text around the string; the tags
        // must still be there unchanged.
        EXPECT_TRUE(item->property("text").toString().contains(markup)) << s.loader;
    }
}

// The three looks in and out of the game, saved under the build folder for a look.
TEST_F(BlockLook, LooksAreSavedForAReview)
{
    save_review_shots({ "classic" }, "growthStat");
    save_review_shots({ "strip" }, "growthLine", "speciesLine");
    save_review_shots({ "hex" }, "speciesLine");
}

} // namespace
