/*
 * Pins the texts, indexes and picture addresses the bag page rules return, as tables of input and
 * expected output. The rules are called directly with plain values, so no window or bridge object
 * is set up. The stash note runs as a parameterized suite, one test per row; the other tests loop
 * over a local table and stream the input, so a failure names its row.
 */
#include "bridge/bagrules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ui_rules;

struct NoteCase
{
    bool online, failed;
    const char16_t* text;
};
class StashNote : public ::testing::TestWithParam<NoteCase>
{
};
// A failed load says so whatever the game server does.
TEST_P(StashNote, FollowsTheLoadThenTheServer)
{
    EXPECT_EQ(stash_note_text(GetParam().online, GetParam().failed), QString::fromUtf16(GetParam().text));
}
// The last two rows expect the same text: once the load has failed, the online flag no longer
// matters.
INSTANTIATE_TEST_SUITE_P(Cases, StashNote,
    ::testing::Values(NoteCase { false, false, u"เชื่อมต่อเว็บไซต์ไม่ได้ · ข้อมูลช่องเก็บจะขึ้นเมื่อเชื่อมต่อได้" },
        NoteCase { true, false, u"กำลังโหลดช่องเก็บไดโน…" },
        NoteCase { true, true, u"โหลดช่องเก็บไดโนไม่ได้ · ลองเปิดหน้านี้ใหม่" },
        NoteCase { false, true, u"โหลดช่องเก็บไดโนไม่ได้ · ลองเปิดหน้านี้ใหม่" }));

TEST(BagRules, SlotLabelAndIndex)
{
    // The badge picks the suffix and the slot only supplies the number. The match is
    // case-sensitive: "P" adds the pass name, while "p" gives the plain label, as do "1" and an
    // empty badge.
    const struct
    {
        int slot;
        const char16_t* badge;
        const char16_t* label;
    } labels[] = { { 1, u"1", u"ช่อง 1" }, { 3, u"P", u"ช่อง 3 · KEMRAPASS" }, { 5, u"★", u"ช่อง 5 · ช่องพิเศษ" },
        { 2, u"p", u"ช่อง 2" }, { 0, u"", u"ช่อง 0" } };
    for (const auto& c : labels)
        EXPECT_EQ(stash_slot_label(c.slot, QString::fromUtf16(c.badge)), QString::fromUtf16(c.label))
            << c.slot;

    // Slots count from 1 and indexes from 0, so 7 gives 6 and 0 gives -1. Converting NaN or an
    // out-of-range double to int is undefined in C++, so these rows fix the results: 0 for NaN,
    // the nearest int limit for 1e12 and -1e12.
    const struct
    {
        double slot;
        int index;
    } indices[] = { { 1, 0 }, { 7, 6 }, { 0, -1 }, { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 1e12, std::numeric_limits<int>::max() }, { -1e12, std::numeric_limits<int>::min() } };
    for (const auto& c : indices)
        EXPECT_EQ(slot_index(c.slot), c.index) << c.slot;
}

// Only the fixed keys name a picture; a key never becomes a path of its own.
TEST(BagRules, SpeciesPictureByFixedTable)
{
    // Keys match exactly: a capital letter or a leading space falls back to none.png. The fallback
    // has no mirrored form, so an unlisted key with mirrored set still gets the plain one.
    const struct
    {
        const char* key;
        bool mirrored;
        const char* source;
    } cases[] = {
        { "tyrannosaurus", false, "image://asset/sides/tyrannosaurus.png" },
        { "tyrannosaurus", true, "image://asset/sides/tyrannosaurus-mirrored.png" },
        { "triceratops", false, "image://asset/sides/triceratops.png" },
        { "Tyrannosaurus", false, "image://asset/sides/none.png" },
        { " tyrannosaurus", false, "image://asset/sides/none.png" },
        { "austroraptor", true, "image://asset/sides/none.png" },
        { "", false, "image://asset/sides/none.png" },
        { "../pictures/logo", false, "image://asset/sides/none.png" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(species_image_source(QString::fromLatin1(c.key), c.mirrored), QString::fromLatin1(c.source))
            << c.key;
}

TEST(BagRules, CorpseCardLines)
{
    // A count above zero makes the card active and adds "× count" to the name, even for 1. At zero
    // or below the name stands alone. Large counts are written without digit grouping.
    const struct
    {
        const char* id;
        const char16_t* name;
        int count;
        bool active;
        const char16_t* line;
    } cards[] = { { "deer", u"กวาง", 2, true, u"กวาง × 2" }, { "deer", u"กวาง", 1, true, u"กวาง × 1" },
        { "boar", u"หมูป่า", 12345, true, u"หมูป่า × 12345" }, { "boar", u"หมูป่า", -1, false, u"หมูป่า" },
        { "boar", u"หมูป่า", 0, false, u"หมูป่า" }, { "", u"", 0, false, u"" } };
    for (const auto& c : cards) {
        EXPECT_EQ(corpse_card_active(QString::fromLatin1(c.id), c.count), c.active) << c.count;
        EXPECT_EQ(corpse_name_line(QString::fromUtf16(c.name), c.count), QString::fromUtf16(c.line))
            << c.count;
    }
}
