/*
 * Pins how a pass tier turns into colours, mascot art, card texts and a buy button. The offer
 * tests follow the path of the data: a list of tier rows is filtered into offers, and each offer's
 * id and place then give the tier number that the other rules take. Those rules treat a tier
 * outside 1 to 3 differently, so each table carries such values.
 */
#include "bridge/kemrapassrules.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace kemrapass_rules;

// The face compares the tier as a real: only 3 and 2 have palettes of their
// own, everything else (1, 0, 4, negatives, near misses) looks like tier 1.
TEST(KemrapassFace, PaletteByTier)
{
    const struct
    {
        double tier;
        const char* accent;
        const char* stops[3];
        // Position of the second gradient stop; the fallback palette has it at 0.55, the other two
        // at 0.5.
        double middle;
    } cases[] = {
        { 3, "#d5b6f5", { "#152c32", "#293d48", "#352a48" }, 0.5 },
        { 3.0000005, "#d5b6f5", { "#152c32", "#293d48", "#352a48" }, 0.5 },
        { 2, "#e7cb87", { "#182922", "#334735", "#4b4228" }, 0.5 },
        { 1, "#97def0", { "#112534", "#224351", "#163344" }, 0.55 },
        { 0, "#97def0", { "#112534", "#224351", "#163344" }, 0.55 },
        { 4, "#97def0", { "#112534", "#224351", "#163344" }, 0.55 },
        { -3, "#97def0", { "#112534", "#224351", "#163344" }, 0.55 },
        { 2.01, "#97def0", { "#112534", "#224351", "#163344" }, 0.55 },
    };
    for (const auto& c : cases) {
        // The comparison has a small tolerance: 3.0000005 still gets the palette of 3, while 2.01
        // already falls back. QColor::name() writes lower-case hex, so the expected strings must
        // be lower case.
        EXPECT_EQ(face_accent(c.tier).name(), QLatin1String(c.accent)) << c.tier;
        const QVariantList stops = face_stops(c.tier);
        // The checks below index three stops, so a shorter list must end the test here.
        ASSERT_EQ(stops.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stops[i].toMap().value("color").value<QColor>().name(), QLatin1String(c.stops[i]))
                << c.tier;
        EXPECT_DOUBLE_EQ(stops[0].toMap().value("position").toDouble(), 0);
        EXPECT_DOUBLE_EQ(stops[1].toMap().value("position").toDouble(), c.middle);
        EXPECT_DOUBLE_EQ(stops[2].toMap().value("position").toDouble(), 1);
    }
}

TEST(KemrapassArt, SheetAndScaleByTier)
{
    const struct
    {
        int tier;
        const char* sheet;
        // The two fallbacks differ: tiers 0, 4 and -1 borrow the sheet of tier 1 but are drawn at
        // full size, not at its 0.8.
        double scale;
    } cases[] = { { 3, "grown", 1.0 }, { 2, "juvenile", 0.92 }, { 1, "hatchling", 0.8 },
        { 0, "hatchling", 1.0 }, { 4, "hatchling", 1.0 }, { -1, "hatchling", 1.0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(mascot_source(c.tier),
            QStringLiteral("image://asset/mascots/%1.png").arg(QLatin1String(c.sheet)));
        EXPECT_DOUBLE_EQ(mascot_scale(c.tier), c.scale) << c.tier;
    }
}

TEST(KemrapassArt, FrameCellClampsToTheSheet)
{
    const struct
    {
        int frame;
        QRect cell;
    } cases[] = { { 0, { 0, 0, 256, 256 } }, { 3, { 768, 0, 256, 256 } }, { 4, { 0, 256, 256, 256 } },
        { 7, { 768, 256, 256, 256 } }, { 8, { 768, 256, 256, 256 } }, { 100, { 768, 256, 256, 256 } },
        { -3, { 0, 0, 256, 256 } }, { 5, { 256, 256, 256, 256 } } };
    for (const auto& c : cases)
        EXPECT_EQ(mascot_cell(c.frame), c.cell) << c.frame;
}

// The tier of an offer follows its id, not its place: a list that starts with
// the free tier or lists premium first still marks the right cards. The
// free tier gets no card, and no more offers than the row shows do.
TEST(KemrapassOffers, TierFromIdAndTheOffersThatGetACard)
{
    const struct
    {
        QStringList ids;
        QStringList offers;
        QList<int> tiers;
    } cases[] = {
        { { "pass", "premium", "premiumplus" }, { "pass", "premium", "premiumplus" }, { 1, 2, 3 } },
        { { "free", "pass", "premium", "premiumplus" }, { "pass", "premium", "premiumplus" }, { 1, 2, 3 } },
        { { "premium", "pass", "premiumplus" }, { "premium", "pass", "premiumplus" }, { 2, 1, 3 } },
        { { "pass", "gold", "premiumplus", "" }, { "pass", "gold", "premiumplus", "" }, { 1, 2, 3, 4 } },
        { { "free", "a", "free", "b", "c", "d", "e", "f" }, { "a", "b", "c", "d" }, { 1, 2, 3, 4 } },
        { { "free", "free" }, {}, {} },
        { {}, {}, {} },
    };
    for (const auto& c : cases) {
        QList<PassTierRow> tiers;
        for (const QString& id : c.ids) {
            PassTierRow t;
            t.id = id;
            // A name derived from the id shows below that filtering keeps each row's fields
            // together.
            t.name = id + QStringLiteral(" name");
            tiers.append(t);
        }
        const QList<PassTierRow> offers = offer_rows(tiers);
        QStringList ids;
        for (int i = 0; i < offers.size(); ++i) {
            ids << offers[i].id;
            EXPECT_EQ(offers[i].name, offers[i].id + QStringLiteral(" name"));
            EXPECT_TRUE(is_offer(offers[i].id));
            // An unknown id takes its place among the offers plus one: "gold" at index 1 gives 2,
            // and "a", second in the input after "free", is offer 0 and gives 1. value(i) yields 0
            // past the end, so a surplus offer fails the check instead of reading outside the
            // list.
            EXPECT_EQ(offer_tier(offers[i].id, i), c.tiers.value(i)) << offers[i].id.toStdString();
        }
        EXPECT_EQ(ids, c.offers) << c.ids.join(',').toStdString();
    }
}

TEST(KemrapassOffers, CardTexts)
{
    EXPECT_EQ(tier_line(1), QStringLiteral(u"ระดับ 1 / 3"));
    // The tier is written as given, without a clamp to 3.
    EXPECT_EQ(tier_line(4), QStringLiteral(u"ระดับ 4 / 3"));
    const struct
    {
        bool loaded, current, owned;
        // The order of precedence is loaded, current, owned: until membership is loaded the other
        // two flags are ignored, and a current tier that is also owned reads as current.
        const char16_t* text;
    } states[] = { { false, false, false, u"รอตรวจสอบสมาชิก" }, { false, true, true, u"รอตรวจสอบสมาชิก" },
        { true, true, false, u"ระดับปัจจุบันของคุณ" }, { true, true, true, u"ระดับปัจจุบันของคุณ" },
        { true, false, true, u"สิทธิ์รวมอยู่ในแพสของคุณ" }, { true, false, false, u"ยังไม่ปลดล็อก" } };
    for (const auto& s : states)
        EXPECT_EQ(state_line(s.loaded, s.current, s.owned), QString::fromUtf16(s.text));
    const struct
    {
        int tier;
        const char16_t* text;
    } coverage[]
        = { { 1, u"รางวัลแถว Pass" }, { 2, u"รางวัล Pass + Premium" }, { 3, u"รางวัลทุกแถว รวม Premium+" },
              { 0, u"รางวัลทุกแถว รวม Premium+" }, { 4, u"รางวัลทุกแถว รวม Premium+" } };
    for (const auto& c : coverage)
        EXPECT_EQ(coverage_line(c.tier), QString::fromUtf16(c.text)) << c.tier;
    EXPECT_EQ(price_line(500), QStringLiteral(u"500 เหรียญ"));
    EXPECT_EQ(price_line(0), QStringLiteral(u"0 เหรียญ"));
    // A negative number stands for an unknown value and prints as a dash, while 0 is a real price.
    EXPECT_EQ(price_line(-1), QStringLiteral(u"– เหรียญ"));
    EXPECT_EQ(slots_line(2), QStringLiteral(u"+2 ช่องฝากไดโนเสาร์"));
    EXPECT_EQ(slots_line(-1), QStringLiteral(u"+– ช่องฝากไดโนเสาร์"));
}

// Without a known price or cost an offer has no button (it would read
// "ซื้อ · -1 เหรียญ" and ask to pay -1).
TEST(KemrapassOffers, BuyButtonAndLabel)
{
    const struct
    {
        bool owned, current;
        int price, cost;
        bool shown;
        // The wording turns to upgrade when the cost is below the price: 100 of 150 is an upgrade,
        // 150 or 200 a purchase. An unknown cost of -1 also counts as below, which is why that row
        // has the upgrade wording with a dash.
        const char16_t* label;
    } cases[] = {
        { false, false, 150, 100, true, u"อัปเกรด · 100 เหรียญ" },
        { false, false, 150, 150, true, u"ซื้อ · 150 เหรียญ" },
        { false, false, 150, 200, true, u"ซื้อ · 200 เหรียญ" },
        { false, false, 0, 0, true, u"ซื้อ · 0 เหรียญ" },
        { true, false, 150, 0, false, u"อัปเกรด · 0 เหรียญ" },
        { false, true, 150, 150, false, u"ซื้อ · 150 เหรียญ" },
        { false, false, -1, 100, false, u"ซื้อ · 100 เหรียญ" },
        { false, false, 150, -1, false, u"อัปเกรด · – เหรียญ" },
    };
    for (const auto& c : cases) {
        // The label is checked for hidden buttons too, since it does not depend on whether the
        // button shows. Mind the argument order: buy_shown takes price before cost, buy_label cost
        // before price, and as both are ints a swap would still compile.
        EXPECT_EQ(buy_shown(c.owned, c.current, c.price, c.cost), c.shown) << c.price << "/" << c.cost;
        EXPECT_EQ(buy_label(c.cost, c.price), QString::fromUtf16(c.label)) << c.price << "/" << c.cost;
    }
}
