// The HUD feed's texts: the header and growth lines, and the stat rows with
// their warnings and looks.
#include "hudfeed_fixture.h"

using namespace hudtest;

namespace {

// Each case is one feed state and what a single tick must make of it. The name also becomes the
// test's suffix, so it has to be unique and hold only letters, digits and underscores.
struct TextCase
{
    const char* name;
    const char* state;
    const char* online;
    const char* prime;
    // True only when the state says eligible or gamePrime. Finished counts are not enough: 5 of 5
    // done still gives false.
    bool ready;
    const char* growth_text;
    // Follows the presence of a non-null self, whatever its type: an empty object and the number 3
    // both count as in game, null does not.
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
    // Stops the test here if the tick published nothing, before last() is read.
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

// Losing self clears in_game and the stat rows, but species, stage and growth stay as the first
// tick set them.
TEST_F(HudFeeder, WithoutSelfTheDinoTextsKeepTheirValues)
{
    live.last_state
        = Json { { "self", { { "species", "Carnotaurus" }, { "growth", 0.5 }, { "rank", "adult" } } } };
    tick();
    // The whole state is replaced, so self is absent here, not null.
    live.last_state = Json { { "serverOnline", true } };
    tick(100);
    // Two entries show that the second tick published again, so the values below belong to the
    // state without self.
    ASSERT_EQ(sink.huds.size(), 2u);
    EXPECT_FALSE(last().in_game);
    EXPECT_TRUE(last().stat_rows.isEmpty());
    EXPECT_EQ(last().species, QStringLiteral("Carnotaurus"));
    EXPECT_EQ(last().stage_text, QStringLiteral("โตเต็มวัย"));
    EXPECT_EQ(last().growth_text, QStringLiteral("50% · โตเต็มวัย"));
    EXPECT_FLOAT_EQ(last().growth, 0.5f);
}

// One self object, given without the state around it, and the rows expected from it in order:
// health, stamina, hunger, thirst, then boneBreak and growth when they have a row.
struct StatCase
{
    const char* name;
    const char* self;
    // True adds the growth row at the end.
    bool hex;
    // A value of -1 stands for no usable reading. It never warns, although it lies below the
    // warning limit.
    std::vector<std::pair<float, bool>> rows; // value, warn
};
class HudStats : public ::testing::TestWithParam<StatCase>
{
};
TEST_P(HudStats, RowsValuesAndWarnings)
{
    const auto rows = map::hud_stat_rows(Json::parse(GetParam().self), GetParam().hex);
    // The loop indexes rows by the expected count, so a different size must end the test first.
    ASSERT_EQ(rows.size(), qsizetype(GetParam().rows.size()));
    for (size_t i = 0; i < GetParam().rows.size(); ++i) {
        // The index is printed on failure, since the case name alone does not tell which row was
        // wrong.
        EXPECT_FLOAT_EQ(rows[qsizetype(i)].value, GetParam().rows[i].first) << i;
        EXPECT_EQ(rows[qsizetype(i)].warn, GetParam().rows[i].second) << i;
    }
}
// The four standing rows warn strictly below 0.25: 0.249 warns, 0.25 does not. Text, null, a
// missing member or a number beyond float range gives -1. The boneBreak row works the other way
// round: 0 shows it without a warning, 0.2 or 0.5 warns, and a negative or text value leaves the
// row out. Growth never warns, and -2 is raised to 0.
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
    // A boneBreak of 0 is enough to get its row, and true adds growth, so this gives the longest
    // list: 4 + 1 + 1 = 6 rows.
    const auto rows = map::hud_stat_rows(Json { { "boneBreak", 0 } }, true);
    const std::vector<std::tuple<const char*, const char*, QRgb>> expected { { "❤", "เลือด", 0xFF5D5D },
        { "⚡", "สตามิน่า", 0xFFD23F }, { "🍖", "อาหาร", 0xF29A4A }, { "💧", "น้ำ", 0x4FB3FF },
        { "🦴", "กระดูกหัก", 0xD9D2C3 }, { "📈", "โต", 0xA6E35B } };
    ASSERT_EQ(rows.size(), 6);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[qsizetype(i)].icon, QString::fromUtf8(std::get<0>(expected[i])));
        EXPECT_EQ(rows[qsizetype(i)].label, QString::fromUtf8(std::get<1>(expected[i])));
        // The expected colours carry no alpha byte. fromRgb ignores alpha and makes them opaque,
        // so the rows' colours must be opaque as well.
        EXPECT_EQ(rows[qsizetype(i)].color, QColor::fromRgb(std::get<2>(expected[i])));
    }
}

} // namespace
