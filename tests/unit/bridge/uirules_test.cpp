/*
 * Covers the pure functions that supply the interface with its wording, SVG paths, colours,
 * picture addresses and small layout sums. Each test feeds plain values in and compares the
 * finished string or number, so the Thai texts and path formats here are exact expectations.
 * Larger tables run as parameterised suites, smaller ones as loops inside a test. Two themes
 * recur: keys are matched exactly, with a fallback for the rest, and numbers out of range or not
 * finite must still give a usable result.
 */
#include "bridge/uirules.h"

#include <QEasingCurve>
#include <QPointF>
#include <QRegularExpression>
#include <cmath>

#include <gtest/gtest.h>

using namespace ui_rules;

TEST(UiRules, ServerStatusText)
{
    // The first flag is whether the server is online, the second whether the player is in the
    // game. Offline wins, so the second flag has no effect then.
    EXPECT_EQ(server_status_text(false, true), QStringLiteral(u"เซิร์ฟเวอร์ออฟไลน์"));
    EXPECT_EQ(server_status_text(false, false), QStringLiteral(u"เซิร์ฟเวอร์ออฟไลน์"));
    EXPECT_EQ(server_status_text(true, false), QStringLiteral(u"เซิร์ฟเวอร์ออนไลน์ - พร้อมให้บริการ"));
    EXPECT_EQ(server_status_text(true, true), QStringLiteral(u"ออนไลน์ · คุณอยู่ในเกม"));
}

struct LabelCase
{
    // A fraction, where a value below 0 stands for no download in progress.
    double progress;
    const char16_t* text;
};

class UpdateLabel : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(UpdateLabel, ReadsAsThePercentOfTheDownload)
{
    EXPECT_EQ(update_progress_label(GetParam().progress), QString::fromUtf16(GetParam().text));
}

// The percentage reaches 100 at 0.95, not at 1: 0.5 / 0.95 is 52.6 and shows as 53%. From 1
// upwards the finished wording replaces the number, and below 0 the plain update label is shown.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateLabel,
    ::testing::Values(LabelCase { -1, u"อัปเดต" }, LabelCase { -0.01, u"อัปเดต" }, LabelCase { 0, u"0%" },
        LabelCase { 0.5, u"53%" }, LabelCase { 0.95, u"100%" }, LabelCase { 1, u"ฟักแล้ว!" },
        LabelCase { 1.5, u"ฟักแล้ว!" }));

namespace {
// The parts of an arc path that vary: the large-arc flag and the end point.
struct Arc
{
    int large;
    double x, y;
};
Arc parse_arc(const QString& path)
{
    // The start at the top (50, 4), the radius of 46 and the clockwise sweep are fixed in the
    // pattern, so a change to them fails the match.
    static const QRegularExpression re(R"(^M 50 4 A 46 46 0 ([01]) 1 (\S+) (\S+)$)");
    const auto m = re.match(path);
    // A failed match is reported but does not stop the test; the captures are then empty and read
    // as zeros.
    EXPECT_TRUE(m.hasMatch()) << path.toStdString();
    return { m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble() };
}
} // namespace

TEST(UiRules, EggArcLargeFlagAndEndPoint)
{
    // Just above 0: a tiny sliver at the top, still drawn.
    Arc a = parse_arc(egg_arc_path(0));
    EXPECT_EQ(a.large, 0);
    EXPECT_NEAR(a.x, 50.0, 0.05);
    EXPECT_NEAR(a.y, 4.0, 0.01);
    // Half way: no large-arc flag; end at the bottom.
    a = parse_arc(egg_arc_path(0.5));
    // Exactly half a circle still takes the small flag and ends at the bottom, 50 + 46 = 96. Just
    // beyond half the flag must become 1, or SVG would draw the shorter way round.
    EXPECT_EQ(a.large, 0);
    EXPECT_NEAR(a.y, 96.0, 0.1);
    EXPECT_EQ(parse_arc(egg_arc_path(0.5001)).large, 1);
    // Full: nearly closed, never exactly at the start.
    a = parse_arc(egg_arc_path(1.7));
    // Progress is capped, so 1.7 draws like a full ring. The end stays slightly left of the top
    // because SVG draws nothing for an arc whose start and end points are the same.
    EXPECT_EQ(a.large, 1);
    EXPECT_LT(a.x, 50.0);
    EXPECT_NEAR(a.y, 4.0, 0.01);
}

TEST(UiRules, HeadingTurnFollowsTheEaseOutCurve)
{
    // The same curve as the animation framework's cubic-bezier(0, 0, 0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    // A turn lasts 350 ms. Sampling it every 25 ms against Qt's own Bezier solver checks the shape
    // of the curve, not just its ends.
    for (int ms = 0; ms <= 350; ms += 25)
        EXPECT_NEAR(heading_turn(0, 100, ms), 100 * curve.valueForProgress(ms / 350.0), 0.05) << ms;
    EXPECT_NEAR(heading_turn(0, 100, 175), 68.4, 0.1); // ahead of the clock: an ease-out
    struct Case
    {
        double from, to, elapsed, shown;
    };
    for (const Case& c : {
             Case { 350, 10, 0, 350 }, // not started
             Case { 350, 10, -5, 350 }, // a clock that went back
             Case { 350, 10, 350, 10 }, // done
             Case { 350, 10, 1e9, 10 },
             Case { 350, 10, std::nan(""), 10 }, // nothing to go on: the end
             Case { std::nan(""), 10, 100, 10 },
         })
        EXPECT_DOUBLE_EQ(heading_turn(c.from, c.to, c.elapsed), c.shown) << c.from << " " << c.elapsed;
    // 350 to 10 turns back through 180, never through 0.
    for (int ms = 0; ms <= 350; ms += 10) {
        // The turn runs straight between the two numbers and never overshoots them.
        const double h = heading_turn(350, 10, ms);
        EXPECT_GE(h, 10);
        EXPECT_LE(h, 350);
    }
}

TEST(UiRules, OnlyATurnThatMovesTheTipIsAnimated)
{
    struct Case
    {
        // The size is the arrow's side in pixels. The tip lies 0.46 of it from the centre, and a
        // turn counts as visible when the tip travels at least about one pixel. At 24 px, 5
        // degrees moves it 0.96 px and 5.2 degrees 1.002 px. At 100 px the tip is 46 px out, so 3
        // degrees already moves it 2.4 px.
        double from, to, size;
        bool visible;
    };
    // A 24 px arrow's tip is 11.04 px from its centre: a pixel is 5.19 degrees.
    for (const Case& c : {
             Case { 0, 5, 24, false },
             Case { 0, 5.2, 24, true },
             Case { 350, 10, 24, true }, // the way the numbers go: 340 degrees
             Case { 10, 10, 24, false },
             Case { 0, 90, 0, false }, // no arrow to see
             Case { 0, std::nan(""), 24, false },
             Case { 0, 3, 100, true },
         })
        EXPECT_EQ(heading_turn_visible(c.from, c.to, c.size), c.visible)
            << c.from << " " << c.to << " " << c.size;
}

TEST(UiRules, HeadingArrowCorners)
{
    // The four corners are the nose, one tail corner, the notch and the other tail corner, turned
    // clockwise around (50, 50). At 90 degrees the nose moves from (50, 4) to (96, 50). The
    // strings are compared whole, so the rounding left in 11.360002 belongs to the expected text.
    EXPECT_EQ(heading_arrow_path(0), "M 50 4 L 88.64 88.64 L 50 68.4 L 11.360002 88.64 Z");
    EXPECT_EQ(heading_arrow_path(90), "M 96 50 L 11.360002 88.64 L 31.6 50 L 11.360002 11.360002 Z");
    // The nose at south and west; headings outside 0..360 draw like their remainder.
    EXPECT_TRUE(heading_arrow_path(180).startsWith("M 50 96 ")) << heading_arrow_path(180).toStdString();
    // The space after the second number matters: it rules out a value such as 50.000002.
    EXPECT_TRUE(heading_arrow_path(270).startsWith("M 4 50 ")) << heading_arrow_path(270).toStdString();
    EXPECT_TRUE(heading_arrow_path(-90).startsWith("M 4 50 ")) << heading_arrow_path(-90).toStdString();
}

TEST(UiRules, SlantedCardOutline)
{
    // The slant takes 14 px and the height is 74: the top edge runs from 14 to the width, the
    // bottom edge from the width less 14 back to 0.
    EXPECT_EQ(slanted_card_path(300), "M 14 0 L 300 0 L 286 74 L 0 74 Z");
    EXPECT_EQ(slanted_card_path(100), "M 14 0 L 100 0 L 86 74 L 0 74 Z");
    EXPECT_EQ(slanted_card_path(212.5), "M 14 0 L 212.5 0 L 198.5 74 L 0 74 Z");
    EXPECT_EQ(slanted_card_path(273.5), "M 14 0 L 273.5 0 L 259.5 74 L 0 74 Z");
    // The width is not clamped, so 0 gives a corner at -14 instead of an empty path.
    EXPECT_EQ(slanted_card_path(0), "M 14 0 L 0 0 L -14 74 L 0 74 Z");
}

struct ShareCase
{
    const char* name;
    // Both lists hold one width for each cell, in the same order.
    QList<double> minimum, preferred;
    // The total includes the gaps, and the spacing counts between cells only: three cells have two
    // gaps.
    double total, spacing;
    QList<double> expected;
};

class ShareWidths : public ::testing::TestWithParam<ShareCase>
{
};

TEST_P(ShareWidths, SpareRoomIsSharedEqually)
{
    const ShareCase& c = GetParam();
    // For "tabs" the room is 300 - 12 = 288, the cells take 180, and the spare 108 is split three
    // ways. For "buttons" it is 346 less the minimums of 180, so each gets 83 more. In "crowded"
    // the spare is negative and is not taken away from the cells, which then run past the total.
    const QList<double> got = share_widths(c.minimum, c.preferred, c.total, c.spacing);
    // The lengths must agree before the loop indexes both lists.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-9) << c.name << " cell " << i;
}

// The "empty" case makes sure that no cells means an empty result, with no division of the spare
// room by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ShareWidths,
    ::testing::Values(
        // Tabs of 40, 60 and 80 px in 300 px: 36 px more each.
        ShareCase { "tabs", { 40, 60, 80 }, { 40, 60, 80 }, 300, 6, { 76, 96, 116 } },
        // Dialog buttons start at their minimum (label + 30), not the label.
        ShareCase { "buttons", { 70, 110 }, { 40, 80 }, 356, 10, { 153, 193 } },
        // Too little room: nobody goes below the minimum.
        ShareCase { "crowded", { 200, 200 }, { 200, 200 }, 356, 10, { 200, 200 } },
        ShareCase { "empty", {}, {}, 300, 6, {} }),
    [](const auto& info) { return std::string(info.param.name); });

struct SettingsTabCase
{
    int section;
    int chip;
};

class SettingsTabs : public ::testing::TestWithParam<SettingsTabCase>
{
};

TEST_P(SettingsTabs, SectionHighlightsItsChip)
{
    EXPECT_EQ(settings_chip_for_section(GetParam().section), GetParam().chip) << GetParam().section;
}

// Sections and chips are numbered differently: section 4 is the first chip, and chip 3 is skipped
// as no section leads to it. Unknown sections, here 9 and -1, highlight chip 5.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsTabs,
    ::testing::Values(SettingsTabCase { 4, 0 }, SettingsTabCase { 0, 1 }, SettingsTabCase { 1, 2 },
        SettingsTabCase { 2, 4 }, SettingsTabCase { 3, 5 }, SettingsTabCase { 9, 5 },
        SettingsTabCase { -1, 5 }));

TEST(UiRules, SettingsChipsChooseTheirSectionAndTheSkinChipNone)
{
    // Chip 3 is the skin chip and gives -1, meaning no section to switch to. Chips out of range
    // give section 3. The round trip below leaves chip 3 out because its -1 would come back as
    // chip 5.
    const int expected[] = { 4, 0, 1, -1, 2, 3, 3, 3 };
    const int chips[] = { 0, 1, 2, 3, 4, 5, 6, -1 };
    for (size_t i = 0; i < std::size(chips); ++i)
        EXPECT_EQ(settings_section_for_chip(chips[i]), expected[i]) << chips[i];
    // Every chip but the skin one highlights itself once its section is set.
    for (int chip : { 0, 1, 2, 4, 5 })
        EXPECT_EQ(settings_chip_for_section(settings_section_for_chip(chip)), chip) << chip;
}

// The size slider sends multiples of 5 (halves away from zero) and shows a
// whole percent.
TEST(UiRules, HudScaleStepsAndText)
{
    const struct
    {
        // The step is what gets stored or sent, the text follows the raw value, so 83 reads "83%"
        // while its step is 85. A half rounds away from zero in both: 82.5 / 5 = 16.5 becomes 17
        // and gives 85, and -2.5 gives a step of -5 and a text of -3%.
        double value, step;
        const char* text;
    } cases[] = { { 83, 85, "83%" }, { 82.4, 80, "82%" }, { 82.5, 85, "83%" }, { 72.5, 75, "73%" },
        { 60, 60, "60%" }, { 160, 160, "160%" }, { -2.5, -5, "-3%" }, { 0, 0, "0%" } };
    for (const auto& c : cases) {
        EXPECT_EQ(hud_scale_step(c.value), c.step) << c.value;
        EXPECT_EQ(hud_scale_text(c.value), c.text) << c.value;
    }
    // NaN gives 0, so it cannot spread into the scale.
    EXPECT_EQ(hud_scale_step(std::nan("")), 0);
}

// Only the eight codes start a resize, each with the pointer of its edges.
TEST(UiRules, ResizeGripCodesNameTheirEdgesAndPointer)
{
    const struct
    {
        const char* code;
        // Empty when the code is not a grip, which keeps "no resize" apart from a set of edges.
        std::optional<Qt::Edges> edges;
        Qt::CursorShape cursor;
    } cases[] = {
        { "n", Qt::TopEdge, Qt::SizeVerCursor },
        { "s", Qt::BottomEdge, Qt::SizeVerCursor },
        { "e", Qt::RightEdge, Qt::SizeHorCursor },
        { "w", Qt::LeftEdge, Qt::SizeHorCursor },
        { "ne", Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor },
        { "sw", Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor },
        { "nw", Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor },
        { "se", Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor },
        { "SW", std::nullopt, Qt::ArrowCursor },
        { "N", std::nullopt, Qt::ArrowCursor },
        { "", std::nullopt, Qt::ArrowCursor },
        { "x", std::nullopt, Qt::ArrowCursor },
        { "nne", std::nullopt, Qt::ArrowCursor },
        { "north", std::nullopt, Qt::ArrowCursor },
    };
    for (const auto& c : cases) {
        // The codes are matched whole and by case, so "SW" and "nne" give no edges and the plain
        // arrow. Opposite corners share a diagonal: "ne" and "sw" use one, "nw" and "se" the
        // other.
        EXPECT_EQ(resize_edges(c.code), c.edges) << c.code;
        EXPECT_EQ(resize_cursor(c.code), c.cursor) << c.code;
    }
}

TEST(UiRules, ShopCoinLineReadsZeroWhileTheBalanceIsUnknown)
{
    // The balance arrives as text that is already formatted. An empty one reads as 0, and the
    // comma in "1,250" passes through untouched.
    EXPECT_EQ(shop_coin_line(QString()), QStringLiteral(u"🪙 0 เหรียญ"));
    EXPECT_EQ(shop_coin_line(QStringLiteral("1,250")), QStringLiteral(u"🪙 1,250 เหรียญ"));
}

TEST(UiRules, BagTabLabelsCountOnlyWhatThereIs)
{
    const struct
    {
        // The first number goes to the second tab and the other to the third. Zero and negative
        // counts drop the brackets altogether.
        int corpses, claimable;
        const char16_t* second;
        const char16_t* third;
    } cases[] = { { 0, 0, u"🍖 ซากที่เก็บ", u"Kemrapass" }, { -3, -1, u"🍖 ซากที่เก็บ", u"Kemrapass" },
        { 12, 2, u"🍖 ซากที่เก็บ (12)", u"Kemrapass (2)" }, { 1000, 0, u"🍖 ซากที่เก็บ (1000)", u"Kemrapass" } };
    for (const auto& c : cases) {
        const QStringList labels = bag_tab_labels(c.corpses, c.claimable);
        // Guards the three index reads that follow.
        ASSERT_EQ(labels.size(), 3);
        EXPECT_EQ(labels[0], QStringLiteral(u"🦖 ไดโนที่เก็บ"));
        EXPECT_EQ(labels[1], QString::fromUtf16(c.second)) << c.corpses;
        EXPECT_EQ(labels[2], QString::fromUtf16(c.third)) << c.claimable;
    }
}

TEST(UiRules, PictureFallbacks)
{
    // Portraits are found by exact key, and a different case, a trailing space or an empty key
    // falls back to the tyrannosaurus picture. A species may have a silhouette and still no
    // portrait, as "ankylosaurus" shows.
    EXPECT_EQ(portrait_source("triceratops"), "image://asset/portraits/triceratops.jpg");
    for (const char* other : { "", "Triceratops", "triceratops ", "ankylosaurus", "pterodactylus" })
        EXPECT_EQ(portrait_source(other), "image://asset/portraits/tyrannosaurus.jpg") << other;
    // Silhouettes have a neutral default of their own instead of borrowing a species.
    EXPECT_EQ(silhouette_source("ankylosaurus"), "qrc:/assets/silhouettes/ankylosaurus.svg");
    EXPECT_EQ(silhouette_source(""), "qrc:/assets/silhouettes/default.svg");
    EXPECT_EQ(silhouette_source("rex"), "qrc:/assets/silhouettes/default.svg");
}

// A list that shows all it was sent says nothing; one cut says how far.
TEST(UiRules, ListCutNoteOnlyWhenFewerShowThanWereSent)
{
    EXPECT_EQ(list_cut_note(0, 0, QStringLiteral("คน")), QString());
    EXPECT_EQ(list_cut_note(3, 3, QStringLiteral("คน")), QString());
    EXPECT_EQ(list_cut_note(500, 100000, QStringLiteral("คน")),
        QStringLiteral("แสดง 500 คนแรก จากทั้งหมด 100000 คน"));
    // The unit word is passed in and appears twice in the note, after the shown number and after
    // the total.
    EXPECT_EQ(
        list_cut_note(1000, 1200, QStringLiteral("จุด")), QStringLiteral("แสดง 1000 จุดแรก จากทั้งหมด 1200 จุด"));
}

TEST(UiRules, ShopPicturesMatchTheKeyExactly)
{
    const struct
    {
        // Each key goes through both functions although it belongs to one of them at most. That
        // way each row also checks a fallback: "deer" is no box and gives the small one, "big" is
        // no animal and gives the tyrannosaurus carcass.
        const char* key;
        const char* carcass;
        const char* box;
    } cases[] = {
        { "deer", "deer", "small" },
        { "Deer", "tyrannosaurus", "small" },
        { "deer ", "tyrannosaurus", "small" },
        { "", "tyrannosaurus", "small" },
        { "spinosaurus", "tyrannosaurus", "small" },
        { "pterodactylus", "pterodactylus", "small" },
        { "bullfrog", "bullfrog", "small" },
        { "big", "tyrannosaurus", "big" },
        { "medium", "tyrannosaurus", "medium" },
        { "Big", "tyrannosaurus", "small" },
        { "large", "tyrannosaurus", "small" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(carcass_source(c.key), QStringLiteral("image://asset/carcasses/%1.png").arg(c.carcass))
            << c.key;
        EXPECT_EQ(lootbox_source(c.key), QStringLiteral("image://asset/lootboxes/%1.png").arg(c.box))
            << c.key;
    }
}

TEST(UiRules, CorpseCardLines)
{
    const struct
    {
        // Sizes that are not exactly "large" or "medium" read as small, including the empty
        // string.
        const char* size;
        const char16_t* line;
    } sizes[] = { { "large", u"ซากขนาดใหญ่" }, { "medium", u"ซากขนาดกลาง" }, { "small", u"ซากขนาดเล็ก" },
        { "", u"ซากขนาดเล็ก" }, { "Large", u"ซากขนาดเล็ก" }, { "medium ", u"ซากขนาดเล็ก" } };
    for (const auto& c : sizes)
        EXPECT_EQ(corpse_size_line(c.size), QString::fromUtf16(c.line)) << c.size;
    const struct
    {
        const char* size;
        // Qt reads eight digits as alpha first, so the leading 80, 66 and 3D set how strong the
        // border is. Unknown sizes take the small border, in step with the size line.
        const char* colour;
    } borders[] = { { "large", "#809B4DFF" }, { "medium", "#66F2A93B" }, { "small", "#3DB48CFF" },
        { "", "#3DB48CFF" }, { "Large", "#3DB48CFF" } };
    for (const auto& c : borders)
        EXPECT_EQ(corpse_border_colour(c.size), QString::fromLatin1(c.colour)) << c.size;
    const struct
    {
        // A negative price means unknown and shows a dash, while 0 is a real price and stays a
        // number.
        int price;
        const char16_t* line;
    } prices[] = { { 1500, u"🪙 1500" }, { 0, u"🪙 0" }, { -1, u"🪙 –" }, { -20, u"🪙 –" },
        { 2147483647, u"🪙 2147483647" } };
    for (const auto& c : prices)
        EXPECT_EQ(corpse_price_line(c.price), QString::fromUtf16(c.line)) << c.price;
    // The count has no such rule: a negative number is printed as it is.
    EXPECT_EQ(corpse_count_line(12), QStringLiteral(u"12 รายการ"));
    EXPECT_EQ(corpse_count_line(0), QStringLiteral(u"0 รายการ"));
    EXPECT_EQ(corpse_count_line(-3), QStringLiteral(u"-3 รายการ"));
    EXPECT_EQ(page_line(0, 1), QStringLiteral(u"หน้า 1 / 1"));
    EXPECT_EQ(page_line(1, 4), QStringLiteral(u"หน้า 2 / 4"));
    // The page is counted from 0 and shown from 1. Adding 1 to the largest int would overflow, so
    // the sum has to be made in a wider type.
    EXPECT_EQ(page_line(2147483647, 2147483647), QStringLiteral(u"หน้า 2147483648 / 2147483647"));
}

TEST(UiRules, PagedListPages)
{
    const struct
    {
        // A page holds five rows: 5 rows fit on one, 6 need two, and an empty list still has one
        // page. The wanted page is clamped to the pages there are, so page 2 of 7 rows shows page
        // 1 and -4 shows page 0. The largest row count checks that rounding up does not overflow.
        int rows, page, pages, shown;
    } cases[] = { { 0, 0, 1, 0 }, { 5, 0, 1, 0 }, { 6, 0, 2, 0 }, { 6, 1, 2, 1 }, { 10, 1, 2, 1 },
        { 11, 2, 3, 2 }, { 7, 2, 2, 1 }, { 0, 1, 1, 0 }, { 3, -4, 1, 0 }, { 2147483647, 0, 429496730, 0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(list_page_count(c.rows), c.pages) << c.rows;
        EXPECT_EQ(list_shown_page(c.page, c.rows), c.shown) << c.rows << " " << c.page;
    }
}

TEST(UiRules, LootBoxTierAndDailyLines)
{
    const struct
    {
        // Matched exactly; other ids, among them "Big" and the empty string, get the basic tier.
        const char* id;
        const char* colour;
        const char16_t* line;
        int width;
        // Only the top tier has a style of its own, "gold"; the other two share "primary".
        const char* kind;
    } cases[] = { { "big", "#FFC65C", u"ระดับทอง · รางวัลใหญ่", 116, "gold" },
        { "medium", "#BC91FF", u"ระดับม่วง · รางวัลกลาง", 104, "primary" },
        { "small", "#68D5FF", u"ระดับฟ้า · กล่องพื้นฐาน", 92, "primary" },
        { "Big", "#68D5FF", u"ระดับฟ้า · กล่องพื้นฐาน", 92, "primary" },
        { "", "#68D5FF", u"ระดับฟ้า · กล่องพื้นฐาน", 92, "primary" } };
    for (const auto& c : cases) {
        const LootBoxTier t = lootbox_tier(c.id);
        EXPECT_EQ(t.colour, c.colour) << c.id;
        EXPECT_EQ(t.line, QString::fromUtf16(c.line)) << c.id;
        EXPECT_EQ(t.picture_width, c.width) << c.id;
        EXPECT_EQ(t.kind, c.kind) << c.id;
    }
    // The price is printed without checks, so a negative one shows with its sign.
    EXPECT_EQ(lootbox_open_text(150), QStringLiteral(u"เปิด 150 เหรียญ"));
    EXPECT_EQ(lootbox_open_text(0), QStringLiteral(u"เปิด 0 เหรียญ"));
    EXPECT_EQ(lootbox_open_text(-1), QStringLiteral(u"เปิด -1 เหรียญ"));
    // The flag marks a reward already taken: a tick then stands where the coin was, and the amount
    // stays.
    EXPECT_EQ(daily_reward_text(true, QStringLiteral("10")), QStringLiteral(u"✓ 10"));
    EXPECT_EQ(daily_reward_text(false, QStringLiteral("1000")), QStringLiteral(u"🪙 1000"));
}

// ---- home dashboard ---------------------------------------------------------

TEST(UiRules, HomePreviousSlideCyclesBackwardsAndFoldsAnyIndex)
{
    const struct
    {
        // There are three slides. The index is first folded into 0..2, then moved one back: 7
        // folds to 1 and gives 0, while -1 folds to 2 and gives 1. A plain remainder would leave
        // negative indexes negative.
        int from, to;
    } cases[] = { { 0, 2 }, { 2, 1 }, { 1, 0 }, { 3, 2 }, { -1, 1 }, { -3, 2 }, { 7, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(home_previous_slide(c.from), c.to) << c.from;
}

// One slide with the inputs of both functions. Each slide uses just some of them, so the others
// hold filler such as "x" and "y" that would show up in the text if the wrong one were used.
struct SlideCase
{
    int slide;
    const char* version;
    int season;
    const char16_t* notes;
    const char16_t* ends;
    const char* address;
    const char16_t* title;
    const char16_t* description;
};

class HomeSlides : public ::testing::TestWithParam<SlideCase>
{
};

TEST_P(HomeSlides, TitleAndDescription)
{
    // The title depends on the version or the season, the description on the notes, the season's
    // end or the address, according to the slide.
    const SlideCase& c = GetParam();
    const QString notes = QString::fromUtf16(c.notes), ends = QString::fromUtf16(c.ends);
    EXPECT_EQ(home_slide_title(c.slide, c.version, c.season), QString::fromUtf16(c.title));
    EXPECT_EQ(home_slide_description(c.slide, notes, ends, c.address), QString::fromUtf16(c.description));
}

// Slide 0 shows the patch notes, 1 the season pass and 2 the server; an index past them, here 9,
// is treated like 2. Empty inputs leave the fixed wording standing, with its trailing space or
// separator.
INSTANTIATE_TEST_SUITE_P(Cases, HomeSlides,
    ::testing::Values(SlideCase { 0, "v0.7", 3, u"แก้บั๊ก", u"", "1.2.3.4", u"PATCH v0.7", u"แก้บั๊ก" },
        SlideCase { 0, "", 3, u"", u"", "", u"PATCH ", u"" },
        SlideCase { 1, "v0.7", 3, u"x", u"", "", u"KEMRAPASS S3", u"เล่นไดโนรับ XP · ปลดล็อกรางวัลทุกเลเวล · " },
        SlideCase { 1, "v0.7", 12, u"x", u"เหลือ 5 วัน 3 ชม. · จบ 12/01 18:00", "", u"KEMRAPASS S12",
            u"เล่นไดโนรับ XP · ปลดล็อกรางวัลทุกเลเวล · เหลือ 5 วัน 3 ชม. · จบ 12/01 18:00" },
        SlideCase { 1, "v0.7", 12, u"x", u"ซีซันนี้จบแล้ว", "", u"KEMRAPASS S12",
            u"เล่นไดโนรับ XP · ปลดล็อกรางวัลทุกเลเวล · ซีซันนี้จบแล้ว" },
        SlideCase { 2, "v0.7", 3, u"x", u"y", "203.0.113.10", u"[TH] MORKALIN",
            u"Survival · Realistic · Community · IP 203.0.113.10" },
        SlideCase {
            9, "v0.7", 3, u"x", u"y", "", u"[TH] MORKALIN", u"Survival · Realistic · Community · IP " }));

TEST(UiRules, HomeAccountLines)
{
    EXPECT_EQ(home_coin_value(""), "0");
    EXPECT_EQ(home_coin_value("12,500"), "12,500");
    const struct
    {
        // The total is the XP in the current level plus the XP per level times the level: 15 + 40
        // * 3 = 135. An infinite step gives infinity at level 1 and NaN at level 0, and both must
        // read "0".
        double xp, per_level, level;
        const char* text;
    } points[] = { { 15, 40, 3, "135" }, { 0, 60, 0, "0" }, { 0, 0, 7, "0" },
        // Far past 32 bits and still plain digits.
        { 2147483647.0, 2147483647.0, 2147483647.0, "4611686016279904256" }, { std::nan(""), 60, 1, "0" },
        { 1, INFINITY, 1, "0" }, { 1, INFINITY, 0, "0" } };
    // The large case comes to 2^62 - 2^31, which a double holds exactly, so each digit can be
    // compared. It must not switch to an exponent.
    for (const auto& p : points)
        EXPECT_EQ(home_pass_points(p.xp, p.per_level, p.level), p.text) << p.xp << ' ' << p.per_level;
    EXPECT_EQ(home_bag_label(0), QStringLiteral(u"กระเป๋าของฉัน"));
    // A count of zero or less leaves the label bare, as on the bag tabs.
    EXPECT_EQ(home_bag_label(-2), QStringLiteral(u"กระเป๋าของฉัน"));
    EXPECT_EQ(home_bag_label(3), QStringLiteral(u"กระเป๋าของฉัน (3)"));
}

TEST(UiRules, SymbolsRunFromASpaceToTheNextSpace)
{
    // Each text's cuts, written head|symbol|tail and joined by commas.
    const struct
    {
        // A symbol is cut out only when it starts the text or follows a space, and also ends at a
        // space or at the end of the text. "12 🪙" is cut, "12🪙 ติด" is not. Neighbouring symbols
        // such as two stars stay one cut. Plain marks such as the tick, the box and the arrows are
        // left in the text.
        const char16_t* text;
        const char16_t* cuts;
    } cases[] = { { u"🚀 วาปไปหา", u"|🚀| วาปไปหา" },
        { u"❤️ ฮีลเต็ม", u"|❤️| ฮีลเต็ม" }, { u"✔ อนุมัติ", u"" },
        { u"☐  2. x", u"" }, { u"↖ ซ้ายบน", u"" }, { u"💾", u"|💾|" }, { u"⭐⭐ สอง", u"|⭐⭐| สอง" },
        { u"ตั้ง", u"" }, { u"<b>x</b>", u"" }, { u" 🚀 เว้น", u" |🚀| เว้น" }, { u"", u"" },
        { u"12 🪙", u"12 |🪙|" }, { u"12🪙 ติด", u"" },
        { u"DemoRex · 100 ฿ → 🪙 120", u"DemoRex · 100 ฿ → |🪙| 120" },
        { u"⏳ รอ ✅ แล้ว", u"|⏳| รอ ✅ แล้ว,⏳ รอ |✅| แล้ว" }, { u"a  💧", u"a  |💧|" } };
    for (const auto& c : cases) {
        QStringList cuts;
        // Each cut covers the whole text, so head, symbol and tail joined give it back. With two
        // symbols there are two cuts, and each keeps the other symbol in its head or tail.
        for (const SymbolCut& cut : symbol_cuts(QString::fromUtf16(c.text)))
            cuts << cut.head + '|' + cut.symbol + '|' + cut.tail;
        // No case text contains a comma or a bar, so the joined form stays unambiguous. An empty
        // string means that nothing was cut.
        EXPECT_EQ(cuts.join(','), QString::fromUtf16(c.cuts)) << QString::fromUtf16(c.text).toStdString();
    }
}
