// The HUD looks table and the window size rules that QML reads.
#include "bridge/hudlooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(HudLooks, SevenDistinctLooksListedThreeToARow)
{
    const QList<HudStyleRow> rows = hud_style_rows();
    // Stops the test here on a wrong count, because first() and last() below need a list that is
    // not empty.
    ASSERT_EQ(rows.size(), 7);
    std::set<QString> ids;
    for (int i = 0; i < rows.size(); ++i) {
        ids.insert(rows[i].id);
        EXPECT_EQ(rows[i].number, i + 1);
        // Integer division fills the groups in order: rows 0 to 2 give 0, rows 3 to 5 give 1, and
        // row 6 stands alone in group 2.
        EXPECT_EQ(rows[i].group, i / 3);
        EXPECT_FALSE(rows[i].text.isEmpty());
        EXPECT_FALSE(rows[i].description.isEmpty());
        // Every listed look is one the window accepts as it is.
        EXPECT_EQ(hud_style_checked(rows[i].id), rows[i].id);
    }
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(rows.first().id, "hex");
    EXPECT_EQ(rows.last().id, "strip");
}

struct FrameCase
{
    const char* style;
    double scale;
    bool move_mode;
    const char* checked;
    // The scale after checking: 9.0 comes down to 1.6, and a scale that is not a number becomes
    // 0.75.
    float scale_used;
    double width;
    double height;
};

class HudFrames : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(HudFrames, CheckLookAndScaleAndKeepTheContentInsideTheFrame)
{
    const FrameCase c = GetParam();
    const HudFrame f = hud_frame(QString::fromUtf8(c.style), c.scale, c.move_mode);
    EXPECT_EQ(f.style, QString::fromUtf8(c.checked));
    EXPECT_FLOAT_EQ(f.scale, c.scale_used);
    EXPECT_EQ(f.move_mode, c.move_mode);
    EXPECT_NEAR(f.unit, c.scale_used * 1.4, 1e-6);
    // Only the content grows with the unit; the 12 and 62 around it are fixed. For "numbers" at
    // 0.75 the unit is 1.05, so the width is 440 * 1.05 + 12 = 474 and the height 186 * 1.05 + 62
    // = 257.3.
    EXPECT_NEAR(f.window_w, c.width, 1e-3);
    EXPECT_NEAR(f.window_h, c.height, 1e-3);
    EXPECT_NEAR(f.content_w, c.width - 12, 1e-3);
    EXPECT_NEAR(f.content_h, c.height - 62, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Looks, HudFrames,
    ::testing::Values(FrameCase { "numbers", 0.75, false, "numbers", 0.75f, 474, 257.3 },
        FrameCase { "strip", 1.6, true, "strip", 1.6f, 1499.36, 286 },
        FrameCase { "compass", 0.6, false, "compass", 0.6f, 264, 314 },
        FrameCase { "HEX", 1.0, false, "numbers", 1.0f, 440 * 1.4 + 12, 186 * 1.4 + 62 },
        FrameCase { "classic", 9.0, false, "classic", 1.6f, 262 * 2.24 + 12, 360 * 2.24 + 62 },
        FrameCase { "panel", std::nan(""), false, "panel", 0.75f, 430 * 1.05 + 12, 174 * 1.05 + 62 }));

struct PartyCase
{
    double scale;
    int width;
    int height;
};

class PartyFrames : public ::testing::TestWithParam<PartyCase>
{
};

TEST_P(PartyFrames, HoldTheScaledPanelInWholePixels)
{
    const PartyFrame f = party_frame(GetParam().scale);
    EXPECT_EQ(f.window_w, GetParam().width);
    EXPECT_EQ(f.window_h, GetParam().height);
    // Sizes round up, so the panel is not cut off: at 1.6 the unit is 1.92, and 310 * 1.92 = 595.2
    // needs 596 pixels. The small allowance absorbs floating-point error where the product is
    // already whole, as with 372 at scale 1.0.
    EXPECT_GE(f.window_w, 310 * f.unit - 0.001);
    EXPECT_GE(f.window_h, 470 * f.unit - 0.001);
}

INSTANTIATE_TEST_SUITE_P(Scales, PartyFrames,
    ::testing::Values(PartyCase { 0.75, 279, 423 }, PartyCase { 1.0, 372, 564 }, PartyCase { 1.6, 596, 903 },
        PartyCase { 0.6, 224, 339 }, PartyCase { 0.1, 224, 339 }, PartyCase { std::nan(""), 279, 423 }));

} // namespace
