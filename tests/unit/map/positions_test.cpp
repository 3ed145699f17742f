/*
 * Checks how the last state of a session becomes player rows in picture coordinates, and how the
 * own heading follows movement. Rows need both a usable map and a state. The heading is kept in
 * the session between calls, so the steps of its test build on each other and cannot be reordered.
 */
#include "map/positions.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

// 200 world units cover 1000 pixels, so a world value v lands at (v + 100) * 5.
net::LiveSessionState with_map()
{
    net::LiveSessionState live;
    live.map_info = net::MapInfo { -100, 100, -100, 100, 1000, 1000 };
    return live;
}

TEST(PlayerPositions, EmptyBeforeMapOrState)
{
    net::LiveSessionState live;
    live.last_state = Json { { "self", { { "x", 0 }, { "y", 0 } } } };
    EXPECT_TRUE(map::player_positions(live, true).isEmpty());
    // Replaces the whole session, so now the map is there and the state is gone: the opposite
    // case.
    live = with_map();
    EXPECT_TRUE(map::player_positions(live, true).isEmpty());
}

TEST(PlayerPositions, OwnRowFirstThenFriendsInOrder)
{
    auto live = with_map();
    live.heading_deg = 370;
    // Of the four friends only two give rows: "junk" is no object and the last one has no y.
    live.last_state = Json { { "self", { { "x", 0 }, { "y", 50 }, { "species", "Tyrannosaurus" } } },
        { "friends",
            Json::array({ { { "x", -100 }, { "y", -100 }, { "name", "Rex" }, { "species", "Carnotaurus" } },
                { { "x", 300 }, { "y", 0 }, { "species", 7 } }, "junk", { { "x", 1 } } }) } };
    const auto rows = map::player_positions(live, true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].label, "คุณ");
    EXPECT_EQ(rows[0].species, "tyrannosaurus");
    // The heading is passed on as it is, not wrapped to 10.
    EXPECT_FLOAT_EQ(rows[0].heading, 370);
    EXPECT_FLOAT_EQ(rows[0].x, 500);
    EXPECT_FLOAT_EQ(rows[0].y, 750);
    EXPECT_TRUE(rows[0].own);
    // The label keeps the spelling that was sent, while the species field is in lower case.
    EXPECT_EQ(rows[1].label, "Rex · Carnotaurus");
    EXPECT_EQ(rows[1].species, "carnotaurus");
    EXPECT_FLOAT_EQ(rows[1].x, 0);
    // A missing name leaves the part before the separator empty, and a numeric species is turned
    // into text.
    EXPECT_EQ(rows[2].label, " · 7");
    EXPECT_FLOAT_EQ(rows[2].x, 2000); // outside the picture, not clamped
    EXPECT_FALSE(rows[2].own);
}

TEST(PlayerPositions, SelfWithoutYGivesNoOwnRow)
{
    auto live = with_map();
    live.last_state
        = Json { { "self", { { "x", 0 } } }, { "friends", Json::array({ { { "x", 0 }, { "y", 0 } } }) } };
    const auto rows = map::player_positions(live, true);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].own);
}

struct ListCase
{
    bool admin;
    bool show_all;
    QStringList labels;
};
class PositionList : public ::testing::TestWithParam<ListCase>
{
};
// Only the administrator flag and show_all together switch from "friends" to "positions"; the two
// lists are not merged. The entry marked isMe is skipped there, which is why "Me" is not expected.
TEST_P(PositionList, AdministratorWithShowAllReadsPositions)
{
    auto live = with_map();
    live.is_admin = GetParam().admin;
    live.last_state = Json {
        { "friends", Json::array({ { { "x", 0 }, { "y", 0 }, { "name", "F" }, { "species", "s" } } }) },
        { "positions",
            Json::array({ { { "x", 0 }, { "y", 0 }, { "name", "Me" }, { "species", "s" }, { "isMe", true } },
                { { "x", 0 }, { "y", 0 }, { "name", "P" }, { "species", "s" } } }) }
    };
    QStringList labels;
    for (const auto& r : map::player_positions(live, GetParam().show_all))
        labels << r.label;
    EXPECT_EQ(labels, GetParam().labels);
}
INSTANTIATE_TEST_SUITE_P(Cases, PositionList,
    ::testing::Values(ListCase { true, true, { "P · s" } }, ListCase { true, false, { "F · s" } },
        ListCase { false, true, { "F · s" } }, ListCase { false, false, { "F · s" } }));

TEST(PlayerPositions, UnusableBoundsGiveNoRows)
{
    auto live = with_map();
    // A world without width would mean dividing by zero when scaling, so no row is made at all.
    live.map_info->max_x = live.map_info->min_x;
    live.last_state = Json { { "self", { { "x", 0 }, { "y", 0 } } } };
    EXPECT_TRUE(map::player_positions(live, true).isEmpty());
}

// The own marker turns the short way to where it moved; a step under 0.6
// picture units or a position before the map is known changes nothing.
TEST(Heading, TurnsTheShortWay)
{
    // One session is used throughout, because each turn is measured from the heading and position
    // left by the call before.
    net::LiveSessionState live;
    auto at = [&](double x, double y) {
        net::StateSelf self;
        self.x = x;
        self.y = y;
        map::heading_follow(live, self);
    };
    at(50, 50);
    EXPECT_FALSE(live.last_map_pos);
    live.map_info = net::MapInfo { 0, 100, 0, 100, 100, 100 };
    // The first position with a map only sets the starting point; the turn comes with the next
    // move.
    at(50, 50);
    at(50, 40); // up
    EXPECT_FLOAT_EQ(live.heading_deg, 0.0f);
    at(40, 40); // left: -90, not 270
    EXPECT_FLOAT_EQ(live.heading_deg, -90.0f);
    at(40.3, 40); // too small a move
    EXPECT_FLOAT_EQ(live.heading_deg, -90.0f);
    // The exact -180 also shows that the small step did not move the reference point: measured
    // from (40.3, 40) the direction would be about 1.7 degrees off. The value runs on from -90
    // rather than jumping to 180.
    at(40, 50); // down: -180
    EXPECT_FLOAT_EQ(live.heading_deg, -180.0f);
    net::StateSelf nowhere; // no position: kept
    map::heading_follow(live, nowhere);
    EXPECT_FLOAT_EQ(live.heading_deg, -180.0f);
}

} // namespace
