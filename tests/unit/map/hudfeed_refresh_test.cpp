// When a HUD feed tick writes, and the window it asks for: the change key,
// the five-second refresh, a reset, nothing while nothing is open, the party
// rows and key hints written with the HUD closed or on every tick, and the
// window's size for each look and scale.
#include "hudfeed_fixture.h"

using namespace hudtest;

namespace {

// The first tick writes everything that is open, and 250 and 4999 ms find the same key. At 5000 ms
// the refresh is due without a change. Party and big map rows are held back in the same way while
// unchanged.
TEST_F(HudFeeder, UnchangedTicksWriteNothingSaveEveryFiveSeconds)
{
    live.last_state = Json { { "self", at(100, 100) }, { "party", { { "members", Json::array() } } } };
    in.party_open = true;
    in.bigmap_open = true;
    tick(0);
    tick(250);
    tick(4999);
    EXPECT_EQ(sink.huds.size(), 1u);
    EXPECT_EQ(sink.parties.size(), 1u);
    EXPECT_EQ(sink.bigmaps.size(), 1u);
    tick(5000);
    EXPECT_EQ(sink.huds.size(), 2u);
    // The difference to the last refresh is -1000 ms here, which must not count as five seconds
    // gone.
    tick(4000); // the clock reads earlier than the last refresh
    EXPECT_EQ(sink.huds.size(), 2u);
    EXPECT_EQ(feed.feed_count, 2u);
}

struct ChangeCase
{
    const char* name;
    // Changes the session, the map state or the input between two ticks; a case touches only the
    // one it is about.
    std::function<void(net::LiveSessionState&, map::MapState&, map::HudFeedInput&)> change;
    bool refreshes;
};
class HudChanges : public HudFeeder, public ::testing::WithParamInterface<ChangeCase>
{
};
// The second tick comes after 250 ms, too early for the timed refresh, so a second write can only
// come from a changed key.
TEST_P(HudChanges, ChangeKeyDecidesTheRefresh)
{
    live.last_state = Json { { "self", at(100, 100) }, { "party", { { "members", Json::array() } } },
        { "count", 3 }, { "serverOnline", true }, { "friends", Json::array() } };
    tick(0);
    GetParam().change(live, state, in);
    tick(250);
    EXPECT_EQ(sink.huds.size(), GetParam().refreshes ? 2u : 1u);
}
// Friends are left out of the key, so their movement alone waits for the next refresh. For
// "online" the field is erased and not set to false: a missing value must also differ from true.
INSTANTIATE_TEST_SUITE_P(Cases, HudChanges,
    ::testing::Values(ChangeCase { "nothing", [](auto&, auto&, auto&) {}, false },
        ChangeCase { "friends_alone_do_not_count",
            [](auto& l, auto&, auto&) {
                (*l.last_state)["friends"] = Json::array({ { { "x", 0 }, { "y", 0 } } });
            },
            false },
        ChangeCase { "self", [](auto& l, auto&, auto&) { (*l.last_state)["self"]["growth"] = 0.1; }, true },
        ChangeCase { "party",
            [](auto& l, auto&, auto&) { (*l.last_state)["party"]["members"] = Json::array({ 1 }); }, true },
        ChangeCase { "talking", [](auto&, auto&, auto& in) { in.talking = true; }, true },
        ChangeCase { "count", [](auto& l, auto&, auto&) { (*l.last_state)["count"] = 4; }, true },
        ChangeCase { "online", [](auto& l, auto&, auto&) { (*l.last_state).erase("serverOnline"); }, true },
        ChangeCase {
            "zone_rows", [](auto&, auto& m, auto&) { m.zone_path_rows.append(ZonePathRow {}); }, true },
        ChangeCase { "emptied_key", [](auto&, auto& m, auto&) { m.hud_change_key.clear(); }, true }),
    [](const auto& info) { return std::string(info.param.name); });

// QString::arg fills the lowest numbered marker it finds, even one inside text that an earlier
// call put in. A key built by chained calls could lose the player's "%4" to a later value, so the
// text must still be there, and a count of 1 or 2 must still give different keys.
TEST_F(HudFeeder, ServiceTextThatLooksLikeAPlaceholderStaysInTheKey)
{
    const Json a { { "self", { { "name", "%4" } } }, { "count", 1 } };
    const Json b { { "self", { { "name", "%4" } } }, { "count", 2 } };
    EXPECT_NE(map::hud_change_key(a, false, 0), map::hud_change_key(b, false, 0));
    EXPECT_TRUE(map::hud_change_key(a, false, 0).contains(QStringLiteral("%4")));
}

// Key hints are switched on, yet with the HUD closed they are not written either, and the feed
// counts no refresh.
TEST_F(HudFeeder, NothingOpenDoesNothing)
{
    in.hud_open = false;
    in.key_hints_open = true;
    live.last_state = Json { { "self", at(100, 100) } };
    tick();
    EXPECT_TRUE(sink.huds.empty());
    EXPECT_TRUE(sink.key_hints.empty());
    EXPECT_EQ(feed.feed_count, 0u);
}

// Of the two members the one marked as "me" is left out, so only Ana gets a row, and her text says
// that she is not in the game.
TEST_F(HudFeeder, PartyRowsAlsoWithTheHudClosed)
{
    in.hud_open = false;
    in.party_open = true;
    live.last_state = Json { { "party",
        { { "members",
            Json::array(
                { { { "name", "Me" }, { "me", true } }, { { "name", "Ana" }, { "inGame", false } } }) } } } };
    tick();
    EXPECT_TRUE(sink.huds.empty());
    ASSERT_EQ(sink.parties.size(), 1u);
    ASSERT_EQ(sink.parties[0].size(), 1);
    EXPECT_EQ(sink.parties[0][0].name_text, QStringLiteral("Ana"));
    EXPECT_EQ(sink.parties[0][0].stats_text, QStringLiteral("ไม่ได้อยู่ในเกม"));

    (*live.last_state)["party"] = Json { { "members", "nobody" } };
    tick(10);
    ASSERT_EQ(sink.parties.size(), 2u);
    EXPECT_TRUE(sink.parties[1].isEmpty());
}

// The ticks are 10 ms apart, so nothing here comes from the timed refresh. The test sets only the
// talk and map keys; F4 and F3 are the input's defaults.
TEST_F(HudFeeder, KeyHintsOnEveryTick)
{
    in.key_hints_open = true;
    in.settings.ptt_key = QStringLiteral("V");
    in.settings.map_key = QStringLiteral("Tab");
    tick(0);
    in.talking = true;
    tick(10);
    in.talking = false;
    tick(20);
    ASSERT_EQ(sink.key_hints.size(), 3u);
    EXPECT_EQ(sink.key_hints[0].ptt_key_name, QStringLiteral("V"));
    EXPECT_EQ(sink.key_hints[0].map_key_name, QStringLiteral("Tab"));
    EXPECT_EQ(sink.key_hints[0].overlay_key_name, QStringLiteral("F4"));
    EXPECT_EQ(sink.key_hints[0].app_key_name, QStringLiteral("F3"));
    EXPECT_TRUE(sink.key_hints[1].transmitting);
    EXPECT_FALSE(sink.key_hints[2].transmitting);
    ASSERT_EQ(sink.huds.size(), 3u); // talking is part of the change key
    EXPECT_TRUE(sink.huds[1].transmitting);
    EXPECT_FALSE(sink.huds[2].transmitting);
}

// The second state has no own player. Without the reset's return to the defaults, the species
// "Rex" could linger from the first write.
TEST_F(HudFeeder, ResetStartsFromTheDefaultsAndRefreshes)
{
    live.last_state = Json { { "self", { { "species", "Rex" } } } };
    tick(0);
    map::hud_feed_reset(ctx, feed);
    live.last_state = Json::object();
    tick(10);
    ASSERT_EQ(sink.huds.size(), 2u);
    EXPECT_TRUE(last().species.isEmpty());
}

// The size is that of the whole window, margins included, in pixels.
struct SizeCase
{
    const char* style;
    double scale;
    QSizeF size;
};
class HudSizes : public ::testing::TestWithParam<SizeCase>
{
};
TEST_P(HudSizes, WindowFollowsLookAndScale)
{
    const QSizeF s = map::hud_window_size(QString::fromUtf8(GetParam().style), GetParam().scale);
    EXPECT_NEAR(s.width(), GetParam().size.width(), 1e-3);
    EXPECT_NEAR(s.height(), GetParam().size.height(), 1e-3);
}
// One unit is 1.4 times the scale, and the window adds 12 px to the width and 62 px to the height.
// For "numbers" at 0.75 the unit is 1.05, so 440 * 1.05 + 12 = 474 and 186 * 1.05 + 62 = 257.3.
// "Numbers" with a capital must find the same look.
INSTANTIATE_TEST_SUITE_P(Cases, HudSizes,
    ::testing::Values(SizeCase { "numbers", 0.75, { 474, 257.3 } },
        SizeCase { "strip", 1.6, { 1499.36, 286 } }, SizeCase { "compass", 0.6, { 264, 314 } },
        SizeCase { "Numbers", 1.0, { 440 * 1.4 + 12, 186 * 1.4 + 62 } },
        SizeCase { "hex", 1.0, { 614, 308.4 } }, SizeCase { "panel", 1.0, { 614, 305.6 } },
        SizeCase { "minimal", 1.0, { 412.4, 227.2 } }, SizeCase { "classic", 1.0, { 378.8, 566 } }));

TEST_F(HudFeeder, LookAndScaleAreCheckedAndSizeTheWindow)
{
    in.settings.style = QStringLiteral("Numbers");
    in.settings.scale = 3.0;
    tick();
    EXPECT_EQ(last().frame.style, QStringLiteral("numbers"));
    EXPECT_FLOAT_EQ(last().frame.scale, 1.6f);
    EXPECT_NEAR(last().frame.window_w, 440 * 2.24 + 12, 1e-3);
    EXPECT_NEAR(last().frame.content_w, 440 * 2.24, 1e-3);
    EXPECT_NEAR(last().frame.content_h, 186 * 2.24, 1e-3);
    EXPECT_NEAR(last().frame.unit, 2.24, 1e-6);
}

} // namespace
