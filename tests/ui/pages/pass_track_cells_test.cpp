// The season pass page's reward track, in the signed-in window under Xvfb
// (the page is 1000 px wide there): a lane per held track, and the level
// columns with their badges and reward cells.
#include "pass_page_fixture.h"

using namespace pass_page;

// ---- the reward track ----------------------------------------------------------

namespace {
// One tier with the sizes it should give. Tier n shows n + 1 lanes, so tier 0 has one and tier 3
// has four.
struct TrackCase
{
    int tier;
    // Heights in px. The track grows by 52 a lane, a 46 px box and a 6 px gap (96 + 3 × 52 = 252).
    // A column's content grows by 46 a lane on a fixed 46, the 22 px badge and four 6 px gaps (46
    // + 4 × 46 = 230).
    qreal track_height, column_content;
    int shown_labels;
};
class TrackHeights : public Pass, public ::testing::WithParamInterface<TrackCase>
{
};
} // namespace

TEST_P(TrackHeights, TheTrackHasALanePerHeldTrack)
{
    const TrackCase& c = GetParam();
    load(c.tier, QStringLiteral("x"));
    bridge.set_pass_level(1);
    bridge.set_pass_level_rows(levels(30, 4));
    // The tier, level and rows reach the page through bindings, so the test waits for the columns,
    // the lane height and the full content width together before it measures anything.
    ASSERT_TRUE(wait_until([&] {
        return in_host("passLevel1") && flick()->height() == c.track_height
            && flick()->property("contentWidth").toReal() == 30 * 86;
    }));
    ASSERT_TRUE(page_test::next_frame(window()));
    const QRectF card = on_page(in_host("KemrapassLevelCard"));
    const QRectF area = on_page(flick());
    // The lane labels take 86 px inside a 14 px margin: 14 + 86 = 100. The track's 886 px then end
    // at 986, which leaves the same margin on the right.
    EXPECT_EQ(area.x(), 100);
    EXPECT_EQ(area.width(), 1000 - 28 - 86);
    EXPECT_NEAR(card.bottom(), area.bottom() + 14, 0.5);
    EXPECT_EQ(flick()->property("contentWidth").toReal(), 30 * 86);
    // The far column has to lie in the 886 px view to be sure to exist. Column 9 starts at 9 × 86
    // = 774.
    for (int i : { 0, 1, 9 }) {
        QQuickItem* column = in_host(("passLevel" + std::to_string(i)).c_str());
        ASSERT_NE(column, nullptr) << i;
        // Columns are 80 px wide at a pitch of 86, so 6 px stay free between neighbours.
        EXPECT_EQ(column->x(), i * 86);
        EXPECT_EQ(column->width(), 80);
        EXPECT_EQ(column->implicitHeight(), c.column_content);
    }
    // Label k lines up with box k of every column.
    QQuickItem* first = in_host("passLevel0");
    // Counts visible labels and doubles as the lane index of the box to compare with. This needs
    // the labels to come in lane order, with the hidden ones skipped.
    int shown = 0;
    for (QQuickItem* label : page_test::named_below(in_host("passTrackLabels"), "trackName")) {
        if (!label->isVisible())
            continue;
        QQuickItem* box = find_item(first, QStringLiteral("rewardCell%1").arg(shown));
        // The label's parent is the 46 px row that matches the box. The text's own y inside that
        // row is not compared.
        EXPECT_NEAR(on_page(label->parentItem()).y(), on_page(box).y(), 0.5);
        EXPECT_EQ(label->parentItem()->height(), 46);
        ++shown;
    }
    EXPECT_EQ(shown, c.shown_labels);
    QQuickItem* bar = find_item(flick(), "trackBar");
    EXPECT_TRUE(bar->isVisible());
    // The scroll bar keeps to the lowest 16 px of the track, below the boxes.
    EXPECT_GE(on_page(bar).y(), area.bottom() - 16 - 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackHeights,
    ::testing::Values(TrackCase { 0, 96, 92, 1 }, TrackCase { 1, 148, 138, 2 }, TrackCase { 2, 200, 184, 3 },
        TrackCase { 3, 252, 230, 4 }),
    [](const auto& info) { return "tier" + std::to_string(info.param.tier); });

// ---- columns and cells ---------------------------------------------------------

TEST_F(Pass, LevelBadgesMarkReachedLevelsAndOutlineTheCurrentOne)
{
    load(3, QStringLiteral("Premium+"));
    bridge.set_pass_level(12);
    bridge.set_pass_level_rows(levels(30, 12));
    // At level 12 the view starts at 10 × 86 = 860 and ends at 1746. Column 19, at 1634, is
    // therefore inside it and gets created.
    ASSERT_TRUE(wait_until([&] { return in_host("passLevel19") != nullptr; }));
    const struct
    {
        // Counts from zero, so index 11 is level 12.
        int index;
        const char16_t* text;
        qreal border;
        const char* fill;
        const char* label;
    } cases[] = { { 11, u"เลเวล 12", 2, "#40F2A93B", "#FFC65C" },
        { 10, u"เลเวล 11", 0, "#40F2A93B", "#FFC65C" }, { 19, u"เลเวล 20", 0, "#0CFFFFFF", "#BCB1CF" } };
    // The rows cover the current level, a reached one and one not reached. The last two differ in
    // fill and text colour, and the current level differs from a reached one just by its outline.
    for (const auto& c : cases) {
        QQuickItem* column = in_host(("passLevel" + std::to_string(c.index)).c_str());
        ASSERT_NE(column, nullptr) << c.index;
        QQuickItem* badge = find_item(column, "levelBadge");
        QQuickItem* label = find_item(column, "levelLabel");
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf16(c.text));
        EXPECT_EQ(badge->size(), QSizeF(80, 22));
        EXPECT_EQ(border_width(badge), c.border) << c.index;
        // The border colour is the same for every badge, even at width 0. The width alone turns
        // the outline on.
        EXPECT_TRUE(near_colour(border_colour(badge), QColor("#F2A93B")));
        EXPECT_TRUE(near_colour(colour_of(badge), QColor(c.fill))) << c.index;
        EXPECT_TRUE(near_colour(colour_of(label), QColor(c.label))) << c.index;
        EXPECT_NEAR(label->x(), (80 - label->width()) / 2, 0.5);
    }
    // The outline follows the level without rebuilding the columns.
    QPointer<QQuickItem> column = in_host("passLevel19");
    bridge.set_pass_level(20);
    // The QPointer was taken before the level changed and clears itself if its item is destroyed,
    // so the outline must appear on that same column.
    EXPECT_TRUE(wait_until([&] { return border_width(find_item(column, "levelBadge")) == 2; }));
    ASSERT_NE(in_host("passLevel18"), nullptr);
    EXPECT_EQ(border_width(find_item(in_host("passLevel18"), "levelBadge")), 0);
}

namespace {
// One box, picked by zero-based level and lane, with the look it should have. Colours are
// #AARRGGBB, so the first two digits are the opacity of the fill or border.
struct CellCase
{
    int level_index, track;
    const char* fill;
    const char* border; // nullptr: no border
    qreal opacity;
    const char16_t* caption; // nullptr: the "·" of no reward
};
class Cells : public Pass, public ::testing::WithParamInterface<CellCase>
{
};
} // namespace

TEST_P(Cells, BoxesShowTheirRewardState)
{
    const CellCase& c = GetParam();
    load(3, QStringLiteral("Premium+"));
    // The player's level stays at 1 while the rows mark two levels reached. Level 2's box must
    // still get the reached fill, so boxes follow their row and not this value.
    bridge.set_pass_level(1);
    bridge.set_pass_level_rows(levels(30, 2));
    ASSERT_TRUE(wait_until([&] { return in_host("passLevel9") != nullptr; }));
    QQuickItem* column = in_host(("passLevel" + std::to_string(c.level_index)).c_str());
    QQuickItem* box = find_item(column, QStringLiteral("rewardCell%1").arg(c.track));
    EXPECT_EQ(box->size(), QSizeF(80, 46));
    // The first box starts below the 22 px badge and a 6 px gap, and each lane adds 52. Lane 3
    // starts at 28 + 156 = 184.
    EXPECT_NEAR(box->mapToItem(column, QPointF(0, 0)).y(), 28 + 52 * c.track, 0.5);
    EXPECT_TRUE(near_colour(colour_of(box), QColor(c.fill)));
    if (c.border) {
        EXPECT_EQ(border_width(box), 1);
        EXPECT_TRUE(near_colour(border_colour(box), QColor(c.border)));
    } else {
        EXPECT_EQ(border_width(box), 0);
    }
    EXPECT_DOUBLE_EQ(box->opacity(), c.opacity);
    if (c.caption) {
        QQuickItem* caption = find_item(box, "rewardCaption");
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->property("text").toString(), QString::fromUtf16(c.caption));
        EXPECT_EQ(caption->x(), 3);
        EXPECT_EQ(caption->width(), 74);
        // The two kinds of box are not symmetric: one with a reward has no empty mark at all,
        // while an empty one keeps its caption and icon as hidden items.
        EXPECT_EQ(find_item(box, "rewardEmpty"), nullptr);
        // The reward's emoji is drawn from its picture, a line of the text
        // high, centred over the caption.
        QQuickItem* icon = find_item(box, "rewardIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->property("status").toInt(), 1); // Image.Ready
        EXPECT_EQ(icon->property("text").toString(), QStringLiteral(u"🍖"));
        EXPECT_GT(icon->height(), 14);
        // Centred in the 80 px box: x + width / 2 = 40, doubled on both sides.
        EXPECT_NEAR(icon->x() * 2 + icon->width(), 80, 0.5);
        EXPECT_NEAR(caption->y(), icon->y() + icon->height(), 0.5);
        // Icon and caption are centred as one stack: the space above the icon equals the space
        // below the caption, both measured from a 3 px inset.
        EXPECT_NEAR(icon->y() - 3, 46 - 3 - (caption->y() + caption->implicitHeight()), 0.5);
    } else {
        QQuickItem* mark = find_item(box, "rewardEmpty");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->property("text").toString(), QStringLiteral(u"·"));
        EXPECT_TRUE(near_colour(colour_of(mark), QColor("#30FFFFFF")));
        // Nothing else shows in an empty box.
        EXPECT_FALSE(find_item(box, "rewardCaption")->isVisible());
        EXPECT_FALSE(find_item(box, "rewardIcon")->isVisible());
    }
}

// Test names use the position in this list, so the locked box is cell4. It keeps the fill and
// border strength of a reached level, and the lock shows in the opacity and the caption.
INSTANTIATE_TEST_SUITE_P(Cases, Cells,
    ::testing::Values(
        // Level 1, free: claimed, green.
        CellCase { 0, 0, "#1F3DDC84", "#993DDC84", 1, u"✓ รับแล้ว" },
        // Level 2 (reached), pass: unclaimed, the track colour at 0x33.
        CellCase { 1, 1, "#334FB3FF", "#994FB3FF", 1, u"กวาง" },
        // Level 10 (not reached), pass: 0x14.
        CellCase { 9, 1, "#144FB3FF", "#994FB3FF", 1, u"กวาง" },
        // Level 1, pass: nothing.
        CellCase { 0, 1, "#00000000", nullptr, 1, nullptr },
        // Premium+ locked: dimmed, behind a padlock.
        CellCase { 1, 3, "#33B46BFF", "#99B46BFF", 0.4, u"🔒 กวาง" }),
    [](const auto& info) { return "cell" + std::to_string(info.index); });

TEST_F(Pass, AFreePlayerSeesOnlyTheFreeLane)
{
    load(3, QStringLiteral("Premium+"));
    bridge.set_pass_level_rows(levels(3, 1));
    ASSERT_TRUE(wait_until([&] { return in_host("passLevel2") != nullptr; }));
    // This one column is read through both tier changes below, so the checks rely on it staying
    // alive while its boxes come and go.
    QQuickItem* first = in_host("passLevel0");
    bridge.set_pass_tier(0);
    ASSERT_TRUE(wait_until([&] { return flick()->height() == 96; }));
    EXPECT_TRUE(find_item(first, "rewardCell0")->isVisible());
    // The lanes the player does not hold have no boxes at all.
    for (int track : { 1, 2, 3 })
        EXPECT_EQ(find_item(first, QStringLiteral("rewardCell%1").arg(track)), nullptr) << track;
    // One box is left: 46 + 46 = 92, the same as the tier 0 case above.
    EXPECT_EQ(first->implicitHeight(), 92);
    // Back at the top tier, every lane has its box again.
    bridge.set_pass_tier(3);
    // Waits for the last lane's box before looking at all four.
    ASSERT_TRUE(wait_until([&] { return find_item(first, "rewardCell3") != nullptr; }));
    for (int track : { 0, 1, 2, 3 })
        EXPECT_TRUE(find_item(first, QStringLiteral("rewardCell%1").arg(track))->isVisible()) << track;
}
