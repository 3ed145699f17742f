#include "map_fixture.h"

#include "map/hudfeed.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace maptest;

namespace {

class RecordingSink : public map::HudFeedSink
{
public:
    void hud_apply(const map::HudFeed& feed) override { huds.push_back(feed); }
    void hud_hex_apply(const map::HudHexMinimap& hex) override { hexes.push_back(hex); }
    void key_hints_apply(const map::KeyHintsFeed& hints) override { key_hints.push_back(hints); }
    void party_apply(const QList<HudPartyRow>& members) override { parties.push_back(members); }
    void bigmap_players_apply(const QList<PositionRow>& players) override { bigmaps.push_back(players); }

    std::vector<map::HudFeed> huds;
    std::vector<map::HudHexMinimap> hexes;
    std::vector<map::KeyHintsFeed> key_hints;
    std::vector<QList<HudPartyRow>> parties;
    std::vector<QList<PositionRow>> bigmaps;
};

class HudFeeder : public MapFixture
{
protected:
    RecordingSink sink;
    map::HudFeedState feed;
    map::HudFeedInput in;

    void SetUp() override
    {
        live.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 };
        in.hud_open = true;
    }
    // World coordinates of a picture point of the island.
    static double world(double picture) { return picture / 4096.0 * 800000.0 - 400000.0; }
    static Json at(double px, double py, Json self = Json::object())
    {
        self["x"] = world(px);
        self["y"] = world(py);
        return self;
    }
    void tick(qint64 now_ms = 0)
    {
        in.now_ms = now_ms;
        map::hud_feed(ctx, feed, in, sink);
    }
    const map::HudFeed& last() const { return sink.huds.back(); }
};

struct TextCase
{
    const char* name;
    const char* state;
    const char* online;
    const char* prime;
    bool ready;
    const char* growth_text;
    bool in_game;
};
class HudTexts : public HudFeeder, public ::testing::WithParamInterface<TextCase>
{
};
TEST_P(HudTexts, HeaderAndGrowthLines)
{
    const TextCase& c = GetParam();
    live.last_state = Json::parse(c.state);
    tick();
    ASSERT_EQ(sink.huds.size(), 1u);
    EXPECT_EQ(last().online_text, QString::fromUtf8(c.online));
    EXPECT_EQ(last().prime_text, QString::fromUtf8(c.prime));
    EXPECT_EQ(last().prime_ready, c.ready);
    EXPECT_EQ(last().growth_text, QString::fromUtf8(c.growth_text));
    EXPECT_EQ(last().in_game, c.in_game);
}
INSTANTIATE_TEST_SUITE_P(Cases, HudTexts,
    ::testing::Values(TextCase { "no_self", R"({"serverOnline": true, "count": 12})", "👥 12 ออนไลน์",
                          "Prime · รอข้อมูล", false, "", false },
        TextCase { "null_self", R"({"self": null})", "เซิร์ฟออฟไลน์", "Prime · รอข้อมูล", false, "", false },
        TextCase { "offline_whatever_the_count", R"({"serverOnline": false, "count": 40, "self": {}})",
            "เซิร์ฟออฟไลน์", "Prime · รอข้อมูล", false, "0% · ", true },
        TextCase { "online_as_text_is_not_true", R"({"serverOnline": "true", "count": 4})", "เซิร์ฟออฟไลน์",
            "Prime · รอข้อมูล", false, "", false },
        TextCase { "fractional_count", R"({"serverOnline": true, "count": 12.5})", "👥 0 ออนไลน์",
            "Prime · รอข้อมูล", false, "", false },
        TextCase { "negative_count", R"({"serverOnline": true, "count": -3})", "👥 0 ออนไลน์", "Prime · รอข้อมูล",
            false, "", false },
        TextCase { "all_done",
            R"({"self": {"prime": {"done": 5, "need": 5}, "growth": 0.574, "rank": "growing"}})",
            "เซิร์ฟออฟไลน์", "ครบ 5/5 · รอเกมยืนยัน", false, "57% · กำลังโต", true },
        TextCase { "more_than_needed",
            R"({"self": {"prime": {"done": 6, "need": 5}, "rank": "adult", "growth": 1}})", "เซิร์ฟออฟไลน์",
            "ครบ 6/5 · รอเกมยืนยัน", false, "100% · โตเต็มวัย", true },
        TextCase { "some_left",
            R"({"self": {"prime": {"done": 2, "need": 5}, "rank": "prime", "growth": -0.2}})", "เซิร์ฟออฟไลน์",
            "Prime 2/5 · อีก 3 ข้อ", false, "0% · Prime", true },
        TextCase { "nothing_needed",
            R"({"self": {"prime": {"done": 0, "need": 0}, "rank": "elder", "growth": 0.125}})", "เซิร์ฟออฟไลน์",
            "Prime · รอข้อมูล", false, "13% · Elder", true },
        TextCase { "eligible",
            R"({"self": {"prime": {"done": 1, "need": 5, "eligible": true}, "rank": "Adult"}})", "เซิร์ฟออฟไลน์",
            "★ Prime · 1/5 ข้อ", true, "0% · ", true },
        TextCase { "game_prime", R"({"self": {"prime": {"gamePrime": true}, "rank": 7, "growth": 1e300}})",
            "เซิร์ฟออฟไลน์", "★ Prime · 0/0 ข้อ", true, "0% · ", true },
        TextCase { "counts_not_whole", R"({"self": {"prime": {"done": 2.5, "need": "5"}}})", "เซิร์ฟออฟไลน์",
            "Prime · รอข้อมูล", false, "0% · ", true },
        TextCase {
            "self_is_a_number", R"({"self": 3})", "เซิร์ฟออฟไลน์", "Prime · รอข้อมูล", false, "0% · ", true },
        TextCase { "state_not_an_object", R"([1, 2])", "เซิร์ฟออฟไลน์", "Prime · รอข้อมูล", false, "", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFeeder, WithoutSelfTheDinoTextsKeepTheirValues)
{
    live.last_state
        = Json { { "self", { { "species", "Carnotaurus" }, { "growth", 0.5 }, { "rank", "adult" } } } };
    tick();
    live.last_state = Json { { "serverOnline", true } };
    tick(100);
    ASSERT_EQ(sink.huds.size(), 2u);
    EXPECT_FALSE(last().in_game);
    EXPECT_TRUE(last().stat_rows.isEmpty());
    EXPECT_EQ(last().species, QStringLiteral("Carnotaurus"));
    EXPECT_EQ(last().stage_text, QStringLiteral("โตเต็มวัย"));
    EXPECT_EQ(last().growth_text, QStringLiteral("50% · โตเต็มวัย"));
    EXPECT_FLOAT_EQ(last().growth, 0.5f);
}

struct StatCase
{
    const char* name;
    const char* self;
    bool hex;
    std::vector<std::pair<float, bool>> rows; // value, warn
};
class HudStats : public ::testing::TestWithParam<StatCase>
{
};
TEST_P(HudStats, RowsValuesAndWarnings)
{
    const auto rows = map::hud_stat_rows(Json::parse(GetParam().self), GetParam().hex);
    ASSERT_EQ(rows.size(), qsizetype(GetParam().rows.size()));
    for (size_t i = 0; i < GetParam().rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[qsizetype(i)].value, GetParam().rows[i].first) << i;
        EXPECT_EQ(rows[qsizetype(i)].warn, GetParam().rows[i].second) << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, HudStats,
    ::testing::Values(StatCase { "edges", R"({"health": 0.25, "stamina": 0.249, "hunger": 0, "thirst": 1})",
                          false, { { 0.25f, false }, { 0.249f, true }, { 0.0f, true }, { 1.0f, false } } },
        StatCase { "missing_or_text", R"({"health": "0.1", "thirst": null})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false } } },
        StatCase { "too_big_for_the_window", R"({"health": 1e300, "stamina": -1e300})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false } } },
        StatCase { "bone_zero", R"({"boneBreak": 0})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false }, { 0, false } } },
        StatCase { "bone_broken", R"({"boneBreak": 0.5})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false }, { 0.5f, true } } },
        StatCase { "bone_negative", R"({"boneBreak": -0.1})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false } } },
        StatCase { "bone_as_text", R"({"boneBreak": "0.5"})", false,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false } } },
        StatCase { "hex_growth_row", R"({"growth": 0.3, "boneBreak": 0.2})", true,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false }, { 0.2f, true }, { 0.3f, false } } },
        StatCase { "hex_growth_never_negative", R"({"growth": -2})", true,
            { { -1, false }, { -1, false }, { -1, false }, { -1, false }, { 0, false } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HudStatsLook, IconsLabelsAndColoursInOrder)
{
    const auto rows = map::hud_stat_rows(Json { { "boneBreak", 0 } }, true);
    const std::vector<std::tuple<const char*, const char*, QRgb>> expected { { "❤", "เลือด", 0xFF5D5D },
        { "⚡", "สตามิน่า", 0xFFD23F }, { "🍖", "อาหาร", 0xF29A4A }, { "💧", "น้ำ", 0x4FB3FF },
        { "🦴", "กระดูกหัก", 0xD9D2C3 }, { "📈", "โต", 0xA6E35B } };
    ASSERT_EQ(rows.size(), 6);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[qsizetype(i)].icon, QString::fromUtf8(std::get<0>(expected[i])));
        EXPECT_EQ(rows[qsizetype(i)].label, QString::fromUtf8(std::get<1>(expected[i])));
        EXPECT_EQ(rows[qsizetype(i)].color, QColor::fromRgb(std::get<2>(expected[i])));
    }
}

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
    tick(4000); // the clock reads earlier than the last refresh
    EXPECT_EQ(sink.huds.size(), 2u);
    EXPECT_EQ(feed.feed_count, 2u);
}

struct ChangeCase
{
    const char* name;
    std::function<void(net::LiveSessionState&, map::MapState&, map::HudFeedInput&)> change;
    bool refreshes;
};
class HudChanges : public HudFeeder, public ::testing::WithParamInterface<ChangeCase>
{
};
TEST_P(HudChanges, ChangeKeyDecidesTheRefresh)
{
    live.last_state = Json { { "self", at(100, 100) }, { "party", { { "members", Json::array() } } },
        { "count", 3 }, { "serverOnline", true }, { "friends", Json::array() } };
    tick(0);
    GetParam().change(live, state, in);
    tick(250);
    EXPECT_EQ(sink.huds.size(), GetParam().refreshes ? 2u : 1u);
}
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

TEST_F(HudFeeder, ServiceTextThatLooksLikeAPlaceholderStaysInTheKey)
{
    const Json a { { "self", { { "name", "%4" } } }, { "count", 1 } };
    const Json b { { "self", { { "name", "%4" } } }, { "count", 2 } };
    EXPECT_NE(map::hud_change_key(a, false, 0), map::hud_change_key(b, false, 0));
    EXPECT_TRUE(map::hud_change_key(a, false, 0).contains(QStringLiteral("%4")));
}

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

MapMarker spawn(const char* icon, float x, float y, bool animal)
{
    MapMarker m;
    m.icon = QString::fromUtf8(icon);
    m.text = QStringLiteral("spot");
    m.color = QColor(0xE8, 0xA6, 0x5A);
    m.x = x;
    m.y = y;
    m.animal = animal;
    return m;
}

TEST_F(HudFeeder, RoundMinimapFollowsTheOwnPlayer)
{
    live.last_state = Json { { "self", at(1000, 2000, { { "species", "Rex" } }) },
        { "friends", Json::array({ at(1010, 2000, { { "name", "Ana" } }) }) } };
    live.heading_deg = 45;
    // At scale 1.6 the disc shows 819.2 units on 336 px: twelve markers on
    // both sides of the player, far enough apart not to be spread, nearest first.
    in.settings.scale = 1.6;
    const float offsets[] = { 50, -60, 110, -120, 170, -180, 230, -240, 290, -300, 350, -360 };
    for (int i = 0; i < 12; ++i)
        state.layer_markers.append(spawn("🦌", 1000 + offsets[i], 2000, i % 2 == 0));
    state.layer_markers.append(spawn("💧", 3000, 3000, false)); // outside the view
    state.zone_path_rows
        = { ZonePathRow { QStringLiteral("M0 0 L1 1 Z"), QColor(1, 2, 3, 38), QColor(1, 2, 3) } };
    tick();
    const map::HudFeed& f = last();
    EXPECT_FLOAT_EQ(f.player_x, 1000);
    EXPECT_FLOAT_EQ(f.player_y, 2000);
    EXPECT_FLOAT_EQ(f.view_span, 4096.0f / 5);
    EXPECT_FLOAT_EQ(f.world_w, 4096);
    ASSERT_EQ(f.map_players.size(), 1);
    EXPECT_TRUE(f.map_players[0].is_self);
    EXPECT_EQ(f.map_players[0].species, QStringLiteral("rex"));
    EXPECT_FLOAT_EQ(f.map_players[0].heading, 45);
    ASSERT_EQ(f.map_groups.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // Back in picture units, within float rounding of where they lie.
        EXPECT_NEAR(f.map_groups[i].x, 1000 + offsets[i], 1e-2) << i;
        EXPECT_NEAR(f.map_groups[i].y, 2000, 1e-2);
        EXPECT_EQ(f.map_groups[i].major, i % 2 == 1);
    }
    ASSERT_EQ(f.map_shapes.size(), 1);
    EXPECT_EQ(f.map_shapes[0].commands, QStringLiteral("M0 0 L1 1 Z"));
}

struct LabelCase
{
    const char* name;
    QPointF offset; // from the own position, in px of the 210 px view
    std::optional<QPointF> shown; // where it is shown, from the view's centre
};

class HudLabels : public HudFeeder, public ::testing::WithParamInterface<LabelCase>
{
};

// A place label near the own arrow moves to 24 px above it; a label stays
// while it lies within 91 px (half the 210 px view less 14) of the centre.
TEST_P(HudLabels, NearTheArrowMoveUpAndOnlyThoseInsideTheRingStay)
{
    const LabelCase& c = GetParam();
    live.last_state = Json { { "self", at(1000, 2000, { { "species", "Rex" } }) } };
    in.settings.scale = 1.0;
    const double per_px = 4096.0 / 5 / 210; // picture units per view px
    state.map_labels = { MapLabel { QStringLiteral("Hot Springs"), QColor(Qt::white),
        float(1000 + c.offset.x() * per_px), float(2000 + c.offset.y() * per_px), false } };
    tick();
    const map::HudFeed& f = last();
    ASSERT_EQ(f.map_labels.size(), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_NEAR((f.map_labels[0].x - 1000) / per_px, c.shown->x(), 1e-3);
        EXPECT_NEAR((f.map_labels[0].y - 2000) / per_px, c.shown->y(), 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HudLabels,
    ::testing::Values(LabelCase { "OnTheArrow", { 0, 0 }, QPointF(0, -24) },
        LabelCase { "JustInsideTheBox", { -59.5, 21.5 }, QPointF(0, -24) },
        LabelCase { "BesideTheBox", { 60, 0 }, QPointF(60, 0) },
        LabelCase { "BelowTheBox", { 10, 22 }, QPointF(10, 22) },
        LabelCase { "InsideTheKeptEdge", { 0, -90.9 }, QPointF(0, -90.9) },
        LabelCase { "PastTheKeptEdge", { 91.5, 0 }, std::nullopt },
        LabelCase { "FarCorner", { 70, 60 }, std::nullopt },
        LabelCase { "NearCorner", { 70, 50 }, QPointF(70, 50) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFeeder, WithoutOwnPlayerTheWholeMapIsInView)
{
    tick();
    EXPECT_FLOAT_EQ(last().player_x, 2048);
    EXPECT_FLOAT_EQ(last().player_y, 2048);
    EXPECT_FLOAT_EQ(last().view_span, 4096);
    EXPECT_TRUE(last().map_players.isEmpty());

    live.map_info.reset();
    state.hud_change_key.clear();
    tick(10);
    EXPECT_FLOAT_EQ(last().world_w, 1024);
    EXPECT_FLOAT_EQ(last().player_x, 512);
    EXPECT_FLOAT_EQ(last().view_span, 1024);
}

void expect_all_finite(const map::HudFeed& f)
{
    for (float v : { f.frame.scale, f.frame.unit, f.frame.window_w, f.frame.window_h, f.frame.content_w,
             f.frame.content_h, f.growth, f.world_w, f.world_h, f.map_image_scale, f.player_x, f.player_y,
             f.view_span })
        EXPECT_TRUE(std::isfinite(v)) << v;
    for (const auto& r : f.stat_rows)
        EXPECT_TRUE(std::isfinite(r.value));
    for (const auto& r : f.map_labels)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    for (const auto& r : f.map_groups)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    for (const auto& r : f.map_players)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}

struct BoundsCase
{
    const char* name;
    net::MapInfo map;
};
class HudBadBounds : public HudFeeder, public ::testing::WithParamInterface<BoundsCase>
{
};
TEST_P(HudBadBounds, NoUsableMapAndNoNonFiniteNumbers)
{
    live.map_info = GetParam().map;
    live.last_state = Json { { "self", { { "x", 10 }, { "y", 10 } } },
        { "friends", Json::array({ { { "x", 5 }, { "y", 5 } } }) } };
    state.layer_markers = { spawn("🦌", 10, 10, true) };
    state.map_labels = { MapLabel { QStringLiteral("Ridge"), QColor(Qt::white), 10, 10, false } };
    in.bigmap_open = true;
    for (const char* style : { "numbers", "hex" }) {
        in.settings.style = QString::fromUtf8(style);
        state.hud_change_key.clear();
        tick();
        expect_all_finite(last());
        EXPECT_TRUE(last().map_players.isEmpty()) << style;
        EXPECT_TRUE(sink.bigmaps.back().isEmpty());
    }
    ASSERT_EQ(sink.hexes.size(), 1u);
    for (const auto& r : sink.hexes[0].hex_map_groups)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}
constexpr double kFeedNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFeedInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(Cases, HudBadBounds,
    ::testing::Values(BoundsCase { "equal_x", { 7, 7, 0, 100, 4096, 4096 } },
        BoundsCase { "equal_y", { 0, 100, 3, 3, 4096, 4096 } },
        BoundsCase { "nan_bound", { kFeedNaN, 100, 0, 100, 4096, 4096 } },
        BoundsCase { "infinite_bound", { 0, kFeedInf, 0, 100, 4096, 4096 } },
        BoundsCase { "nan_picture", { 0, 100, 0, 100, kFeedNaN, kFeedInf } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFeeder, HexStyleRedrawsOnlyWhenItsViewKeyChanges)
{
    in.settings.style = QStringLiteral("hex");
    in.settings.scale = 1.0;
    in.player_name = QStringLiteral("Rexy");
    live.last_state = Json { { "self", at(1000, 1000, { { "growth", 0.4 } }) },
        { "party", { { "members", Json::array({ 1, 2, 3 }) } } } };
    state.layer_markers = { spawn("🦌", 1010, 1000, true) };
    tick(0);
    tick(10); // same place
    ASSERT_EQ(sink.hexes.size(), 1u);
    const map::HudHexMinimap& hex = sink.hexes[0];
    EXPECT_EQ(hex.hex_minimap_image.size(), QSize(176, 203));
    ASSERT_EQ(hex.hex_map_groups.size(), 1);
    // On the hex picture: the window's centre plus 10 units at 176 px per 460.8 units.
    EXPECT_NEAR(hex.hex_map_groups[0].x, 88 + 10 * 176 / 460.8, 1e-3);

    (*live.last_state)["self"]["x"] = world(1000.3);
    tick(20); // less than half a unit: the same whole position
    EXPECT_EQ(sink.hexes.size(), 1u);
    (*live.last_state)["self"]["x"] = world(1001);
    tick(30);
    EXPECT_EQ(sink.hexes.size(), 2u);
    state.zone_shapes.push_back(map::ZoneShape {});
    tick(40);
    EXPECT_EQ(sink.hexes.size(), 3u);

    const map::HudFeed& f = last();
    EXPECT_EQ(f.area_text, QStringLiteral("Rexy"));
    EXPECT_EQ(f.party_count, 3);
    EXPECT_EQ(f.stat_rows.back().icon, QStringLiteral("📈"));
    EXPECT_TRUE(f.map_groups.isEmpty()); // the round minimap's lists are not fed in this look
}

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

TEST_F(HudFeeder, LabelsWithSurrogatePairsArriveWhole)
{
    const QString text = QStringLiteral("🦖🦖 ทะเลสาบ 🐊 Lake");
    state.map_labels = { MapLabel { text, QColor(Qt::white), 2048, 2048, false } };
    state.layer_markers = { spawn("🦌", 2048, 2048, true) };
    state.layer_markers[0].text = text;
    tick();
    ASSERT_EQ(last().map_labels.size(), 1);
    EXPECT_EQ(last().map_labels[0].text, text);
    ASSERT_EQ(last().map_groups.size(), 1);
    EXPECT_EQ(last().map_groups[0].name, text);
    EXPECT_EQ(last().map_groups[0].icon, QStringLiteral("🦌"));
}

TEST_F(HudFeeder, PictureAndScaleFromTheMap)
{
    tick(0);
    EXPECT_TRUE(last().minimap_image.isNull());
    state.picture = QImage(8, 8, QImage::Format_RGBA8888);
    state.picture_scale = 0.0;
    state.hud_change_key.clear();
    tick(10);
    EXPECT_EQ(last().minimap_image.size(), QSize(8, 8));
    EXPECT_FLOAT_EQ(last().map_image_scale, 0.0001f);
}

} // namespace
