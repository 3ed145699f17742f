/*
 * Turns kill messages into feed entries and rows, and checks which messages are refused. Messages
 * come from kill(), go through killfeed_entry_from_message with a viewer and a KillfeedSeen, and
 * accepted entries become rows through killfeed_row_from_record. The KillfeedSeen carries the
 * known ids from one call to the next, so each test makes its own.
 */
#include "overlay/killfeed.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

const std::optional<QString> kViewer = QStringLiteral("765");

// The id is Json so that tests can pass text, numbers or objects. A null killer is written as a
// null member, while a discarded one leaves the member out.
Json kill(Json id, Json killer = Json { { "name", "Rex" }, { "species", "Allosaurus" } },
    const char* cause = "player", Json victim = Json { { "name", "Trike" }, { "species", "Triceratops" } })
{
    Json m { { "id", id }, { "cause", cause }, { "victim", victim } };
    if (!killer.is_discarded())
        m["killer"] = killer;
    return m;
}

TEST(Killfeed, EntryFields)
{
    map::KillfeedSeen seen;
    const auto e = map::killfeed_entry_from_message(kill("k1"), kViewer, seen);
    ASSERT_TRUE(e);
    const KillFeedRow row = map::killfeed_row_from_record(*e);
    EXPECT_EQ(row.id, "k1");
    // The key is the species in lower case; the victim's species below keeps its spelling.
    EXPECT_EQ(row.killer_species_key, "allosaurus");
    EXPECT_EQ(row.victim_species, "Triceratops");
    EXPECT_TRUE(row.has_killer);
    EXPECT_FALSE(row.revealed);
}

// The names of a kill are names: a U+202E in one stays inside it (between
// FSI and PDI) and the markup and control characters it carries are text.
TEST(Killfeed, NamesKeepTheirDirectionInsideAndLoseControlCharacters)
{
    map::KillfeedSeen seen;
    const auto e = map::killfeed_entry_from_message(
        kill("k9", Json { { "name", "Rex\x1b\x07" }, { "species", "Allosaurus" } }, "player",
            Json { { "name", "Vic\u202etim <b>x</b>" }, { "species", "Triceratops" } }),
        kViewer, seen);
    ASSERT_TRUE(e);
    const KillFeedRow row = map::killfeed_row_from_record(*e);
    // Escape and bell are removed. A plain name gets no isolates around it, unlike the victim's.
    EXPECT_EQ(row.killer_name, "Rex");
    EXPECT_EQ(row.victim_name, QStringLiteral(u"\u2068Vic\u202etim <b>x</b>\u2069"));
}

struct DropCase
{
    const char* name;
    Json message;
    bool viewer;
    bool accepted;
    // Kept apart from accepted because a refused message must not use up its id: a later valid
    // message with the same id would then be dropped as a repeat.
    bool marks_seen;
};
class KillfeedDrop : public ::testing::TestWithParam<DropCase>
{
};
TEST_P(KillfeedDrop, MalformedMessagesAreDroppedWithoutMarkingTheId)
{
    map::KillfeedSeen seen;
    const auto& c = GetParam();
    const auto e = map::killfeed_entry_from_message(c.message, c.viewer ? kViewer : std::nullopt, seen);
    EXPECT_EQ(e.has_value(), c.accepted);
    EXPECT_EQ(seen.contains("k"), c.marks_seen);
}
// The null killer in the two victim cases is not what refuses them, since KillfeedKiller shows
// such a kill being accepted. The victim has to be an object with a name.
INSTANTIATE_TEST_SUITE_P(Cases, KillfeedDrop,
    ::testing::Values(DropCase { "ok", kill("k"), true, true, true },
        DropCase { "before_greeting", kill("k"), false, false, false },
        DropCase {
            "victim_no_name", kill("k", Json(), "player", Json { { "species", "x" } }), true, false, false },
        DropCase { "victim_string", kill("k", Json(), "player", Json("Trike")), true, false, false },
        DropCase { "empty_id", kill(""), true, false, false },
        DropCase { "id_object", kill(Json::object()), true, false, false }),
    [](const auto& info) { return info.param.name; });

// Ids are compared as text, so the number 42 marks "42" as seen.
TEST(Killfeed, NumberAndStringIdAreTheSame)
{
    map::KillfeedSeen seen;
    EXPECT_TRUE(map::killfeed_entry_from_message(kill(42), kViewer, seen));
    EXPECT_FALSE(map::killfeed_entry_from_message(kill("42"), kViewer, seen));
}

TEST(Killfeed, RepeatAcceptedAgainAfter128OtherKills)
{
    map::KillfeedSeen seen;
    EXPECT_TRUE(map::killfeed_entry_from_message(kill("first"), kViewer, seen));
    // With "first" this makes 128 ids, all still remembered.
    for (int i = 0; i < 127; ++i)
        map::killfeed_entry_from_message(kill(i), kViewer, seen);
    EXPECT_FALSE(map::killfeed_entry_from_message(kill("first"), kViewer, seen));
    // The 129th id pushes out "first". The refused repeat just before did not renew its place.
    map::killfeed_entry_from_message(kill("one more"), kViewer, seen);
    EXPECT_TRUE(map::killfeed_entry_from_message(kill("first"), kViewer, seen));
}

struct KillerCase
{
    Json killer;
    const char* cause;
    bool has_killer;
};
class KillfeedKiller : public ::testing::TestWithParam<KillerCase>
{
};
// A row has a killer only when the cause is "player" and the killer is an object; the kill is
// accepted either way.
TEST_P(KillfeedKiller, PlayerKillNeedsAKiller)
{
    map::KillfeedSeen seen;
    const auto e
        = map::killfeed_entry_from_message(kill("k", GetParam().killer, GetParam().cause), kViewer, seen);
    ASSERT_TRUE(e);
    const KillFeedRow row = map::killfeed_row_from_record(*e);
    EXPECT_EQ(row.has_killer, GetParam().has_killer);
    if (!GetParam().killer.is_object()) {
        EXPECT_TRUE(row.killer_name.isEmpty());
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, KillfeedKiller,
    ::testing::Values(KillerCase { Json(), "player", false },
        KillerCase { Json(Json::value_t::discarded), "player", false },
        KillerCase { Json { { "name", "R" } }, "starve", false },
        KillerCase { Json { { "name", "R" } }, "player", true }));

} // namespace
