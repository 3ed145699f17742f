// The season pass rewards page in the bag's third tab, in the signed-in
// window under Xvfb (the page is 1000 px wide there): which blocks stand in
// its column for each pass state, the claim-all button, the season card, the
// membership pills, the check card, the membership card, the ways to the
// shop and service texts shown as plain text. The reward track is in
// pass_track_cells_test.cpp and pass_track_opening_test.cpp.
#include "pass_page_fixture.h"

#include <QtQml/qqmlextensionplugin.h>

// Puts the season pass page into one state at a time through bridge setters and checks what it
// builds and where. A test sets the values, waits until the expected block or text appears,
// renders a frame where positions matter, and then measures. Lookups go by object name inside the
// bag host, and on_page() gives positions in page coordinates. The loaded flag, the tier and the
// tier name select which blocks and pills exist, while handlers registered on the bridge count
// what the clicks ask for.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace pass_page;

// ---- the column by pass state --------------------------------------------------

namespace {
// tier is the raw value given to the bridge, tier_index what the page makes of it: 0 while the
// pass is not loaded, otherwise the tier held to 0..3, so -1 gives 0 and 7 gives 3.
struct StateCase
{
    bool loaded;
    int tier;
    // Compared with blocks(), which lists names in its own fixed order. Entries have to follow
    // that order, which is also the order from top to bottom.
    QStringList blocks;
    int tier_index;
};
class PassStates : public Pass, public ::testing::WithParamInterface<StateCase>
{
};

} // namespace

TEST_P(PassStates, ColumnHoldsTheBlocksOfTheStateFourteenPixelsApart)
{
    const StateCase& c = GetParam();
    bridge.set_pass_tier(c.tier);
    bridge.set_pass_tier_name(QStringLiteral("Premium"));
    bridge.set_pass_loaded(c.loaded);
    // The match is exact, so it asks for the listed blocks and for the absence of the others known
    // to blocks().
    ASSERT_TRUE(wait_until([&] { return blocks() == c.blocks; })) << blocks().join(",").toStdString();
    ASSERT_TRUE(page_test::next_frame(window()));
    EXPECT_EQ(page()->property("tier_index").toInt(), c.tier_index);
    // Negative until the first block is measured, then the bottom edge of the block above.
    qreal bottom = -1;
    for (const QString& name : c.blocks) {
        const QRectF r = on_page(in_host(name.toLatin1().constData()));
        EXPECT_EQ(r.x(), 0) << name.toStdString();
        EXPECT_EQ(r.width(), 1000) << name.toStdString();
        if (name == "KemrapassMembershipCard") {
            EXPECT_EQ(r.height(), 246);
        } else if (name == "KemrapassShopLink") {
            EXPECT_EQ(r.height(), 36);
        } else if (name == "KemrapassUpsell") {
            EXPECT_EQ(r.height(), 154);
        } else if (name == "KemrapassCheckState") {
            // A lower bound, because this card grows with its detail text and retry button.
            EXPECT_GE(r.height(), 110);
        }
        if (bottom < 0) {
            EXPECT_EQ(r.y(), 0) << name.toStdString();
        } else {
            // With tier 1 the membership card ends at 246, the shop link runs from 260 to 296 and
            // the progress card starts at 310.
            EXPECT_NEAR(r.y(), bottom + 14, 0.5) << name.toStdString();
        }
        bottom = r.bottom();
    }
    // No gap follows the last block.
    EXPECT_NEAR(page()->height(), bottom, 0.5);
    // Each step of the tier index adds 52: 96 at 0, 148 at 1, 200 at 2 and 252 at 3.
    EXPECT_EQ(flick()->height(), (c.tier_index + 1) * 52 + 44);
}

// Cases are named by position, state0 to state6, so one added in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(Cases, PassStates,
    ::testing::Values(
        StateCase { false, 2, { "KemrapassCheckState", "KemrapassProgressCard", "KemrapassLevelCard" }, 0 },
        StateCase { true, 0, { "KemrapassUpsell", "KemrapassProgressCard", "KemrapassLevelCard" }, 0 },
        StateCase { true, -1, { "KemrapassUpsell", "KemrapassProgressCard", "KemrapassLevelCard" }, 0 },
        StateCase { true, 1,
            { "KemrapassMembershipCard", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" },
            1 },
        StateCase { true, 2,
            { "KemrapassMembershipCard", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" },
            2 },
        StateCase { true, 3,
            { "KemrapassMembershipCard", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" },
            3 },
        StateCase { true, 7,
            { "KemrapassMembershipCard", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" },
            3 }),
    [](const auto& info) { return "state" + std::to_string(info.index); });

// ---- claim-all -----------------------------------------------------------------

namespace {
// The label follows the count alone, while the button also needs the pass loaded and not busy: a
// count of 5 with nothing loaded still reads (5) but stays disabled. Counts of 0 and -1 share one
// label and are disabled.
struct ClaimCase
{
    bool loaded, busy;
    int count;
    const char16_t* label;
    bool enabled;
};
class Claim : public Pass, public ::testing::WithParamInterface<ClaimCase>
{
};
} // namespace

TEST_P(Claim, LabelOpacityWidthAndClickFollowTheClaimableCount)
{
    const ClaimCase& c = GetParam();
    bridge.set_pass_loaded(c.loaded);
    bridge.set_pass_busy(c.busy);
    bridge.set_pass_claimable(c.count);
    int claims = 0;
    bridge.on_pass_claim_all([&] { ++claims; });
    QQuickItem* button = in_host("passClaimButton");
    QQuickItem* label = find_item(button, "label");
    // The width check below reads the label's implicit width, so the new text has to be in place
    // first.
    ASSERT_TRUE(
        wait_until([&] { return label->property("text").toString() == QString::fromUtf16(c.label); }));
    EXPECT_EQ(page()->property("claim_label").toString(), QString::fromUtf16(c.label));
    EXPECT_EQ(page()->property("claim_enabled").toBool(), c.enabled);
    EXPECT_DOUBLE_EQ(button->opacity(), c.enabled ? 1.0 : 0.45);
    EXPECT_NEAR(button->width(), label->implicitWidth() + 30, 0.5);
    EXPECT_EQ(button->height(), 36);
    EXPECT_EQ(on_page(button).x(), 18);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#1A1206")));
    EXPECT_EQ(label->property("font").value<QFont>().weight(), 600);

    // Over the button: the brighter face only while it can claim.
    ASSERT_TRUE(page_test::next_frame(window()));
    // hover() first moves the pointer away to (5, 400), so the button sees it enter.
    hover(kit::centre_of(button));
    EXPECT_TRUE(wait_until([&] {
        return near_colour(colour_of(page(), "claim_color"), QColor(c.enabled ? "#FFBD42" : "#F2A93B"));
    }));
    // The page chooses claim_color and the button shows it through its own property, so the two
    // are waited for in turn.
    EXPECT_TRUE(wait_until(
        [&] { return near_colour(colour_of(button, "shown"), colour_of(page(), "claim_color")); }));
    click(button);
    // Called for its side effect: a11y() switches accessibility on, which press_action() does not
    // do itself. The returned interface is not needed.
    page_hosts::PageHostTest::a11y(find_item(button, "face"));
    page_test::press_action(find_item(button, "face"));
    // The mouse click and the accessible press count one each when the button is enabled; when it
    // is disabled neither may reach the handler.
    EXPECT_EQ(claims, c.enabled ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Claim,
    ::testing::Values(ClaimCase { true, false, 3, u"🎁 รับรางวัลทั้งหมด (3)", true },
        ClaimCase { true, true, 3, u"🎁 รับรางวัลทั้งหมด (3)", false },
        ClaimCase { true, false, 0, u"ยังไม่มีรางวัลให้รับ", false },
        ClaimCase { true, false, -1, u"ยังไม่มีรางวัลให้รับ", false },
        ClaimCase { false, false, 5, u"🎁 รับรางวัลทั้งหมด (5)", false }),
    [](const auto& info) { return "claim" + std::to_string(info.index); });

// ---- the progress card ---------------------------------------------------------

TEST_F(Pass, SeasonCardShowsTitleLevelXpAndRules)
{
    bridge.set_pass_season(1);
    bridge.set_pass_level(4);
    bridge.set_pass_max_level(30);
    bridge.set_pass_xp(15);
    bridge.set_pass_xp_per_level(60);
    ASSERT_TRUE(wait_until([&] { return text_of("passLevelLabel") == QStringLiteral(u"เลเวลซีซัน 4 / 30"); }));
    QQuickItem* title = in_host("passSeasonTitle");
    EXPECT_EQ(text_of("passSeasonTitle"), QStringLiteral(u"KEMRAPASS · ซีซัน 1"));
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 20);
    EXPECT_EQ(title->property("font").value<QFont>().weight(), 800);
    EXPECT_EQ(page_test::item_rect(title, in_host("KemrapassProgressCard")).topLeft(), QPointF(18, 18));
    EXPECT_EQ(text_of("passXpText"), QStringLiteral("15 / 60 XP"));
    EXPECT_TRUE(near_colour(colour_of(in_host("passLevelLabel")), QColor("#F2A93B")));
    EXPECT_TRUE(near_colour(colour_of(in_host("passXpText")), QColor("#BCB1CF")));

    // The bar fills the room between the two texts, 12 px from each.
    QQuickItem* bar = in_host("passXpBar");
    QQuickItem* label = in_host("passLevelLabel");
    QQuickItem* xp = in_host("passXpText");
    EXPECT_EQ(bar->height(), 10);
    // Card padding, label, gap: with a 160 px label and a 70 px XP text the bar runs from 18 + 160
    // + 12 = 190 to 1000 - 18 - 70 - 12 = 900.
    EXPECT_NEAR(on_page(bar).x(), 18 + label->implicitWidth() + 12, 0.5);
    EXPECT_NEAR(on_page(bar).right(), 1000 - 18 - xp->implicitWidth() - 12, 0.5);
    EXPECT_TRUE(near_colour(colour_of(bar, "fill_color"), QColor("#F2A93B")));
    QQuickItem* fill = find_item(bar, "fill");
    // 15 of 60 XP is a quarter of the bar. The wait allows for a fill that reaches its width over
    // several frames.
    EXPECT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width() / 4) < 0.5; }));
    EXPECT_EQ(text_of("passXpRules"),
        QStringLiteral(
            u"ได้ 1 XP ทุกนาทีที่อยู่ในเกมพร้อมไดโน · 60 XP = 1 เลเวล (ราว 1 ชั่วโมง) · รางวัลเป็นซากเข้ากระเป๋า"));

    // At the maximum level the XP text gives way to a note that the pass is full, although 15 of
    // 60 XP is still set.
    bridge.set_pass_level(30);
    EXPECT_TRUE(wait_until([&] { return text_of("passXpText") == QStringLiteral(u"เต็มแล้ว 👑"); }));
    // 90 of 60 would be one and a half bars; the fill stops at the bar's width.
    bridge.set_pass_xp(90);
    EXPECT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width()) < 0.5; }));
    // Zero XP per level leaves no ratio to compute, and the fill is then empty.
    bridge.set_pass_xp_per_level(0);
    EXPECT_TRUE(wait_until([&] { return fill->width() == 0; }));
}

// The last pass message follows the button 10 px to its right, red for a
// failure and muted otherwise; no message, no line.
TEST_F(Pass, ErrorLineFollowsTheClaimButton)
{
    load(2, QStringLiteral("Premium"));
    EXPECT_EQ(in_host("KemrapassErrorLine"), nullptr);
    const struct
    {
        bool bad;
        const char* colour;
    } cases[] = { { true, "#FF5A64" }, { false, "#BCB1CF" } };
    for (const auto& c : cases) {
        bridge.set_pass_status(QStringLiteral(u"❌ เหรียญไม่พอ"));
        bridge.set_pass_status_bad(c.bad);
        ASSERT_TRUE(wait_until([&] { return in_host("KemrapassErrorLine") != nullptr; }));
        QQuickItem* line = in_host("KemrapassErrorLine");
        // In the second round the line still exists from the first, so it is this wait that
        // notices the changed flag.
        EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(line), QColor(c.colour)); })) << c.colour;
        EXPECT_NEAR(on_page(line).x(), on_page(in_host("passClaimButton")).right() + 10, 0.5);
        EXPECT_EQ(line->property("font").value<QFont>().pixelSize(), 12);
        // 0 is Text.NoWrap: the message stays on one line.
        EXPECT_EQ(line->property("wrapMode").toInt(), 0);
    }
    bridge.set_pass_status(QString());
    EXPECT_TRUE(wait_until([&] { return in_host("KemrapassErrorLine") == nullptr; }));
}

// ---- the status pill -----------------------------------------------------------

namespace {
// While not loaded, the waiting note stands there even with a name set. Once loaded, an empty name
// gives the free note and a filled one the bonus badge. slot_count only feeds the "+4" part of the
// badge, and 0 leaves that part out. The tier number plays no role in these cases.
struct PillCase
{
    bool loaded;
    const char* name;
    int slot_count;
    const char* pill;
    const char16_t* text;
    const char* tint;
};
class Pills : public Pass, public ::testing::WithParamInterface<PillCase>
{
};
} // namespace

TEST_P(Pills, OneOfThreeStandsAtTheEndOfTheStatusRow)
{
    const PillCase& c = GetParam();
    bridge.set_pass_slots(c.slot_count);
    bridge.set_pass_tier_name(QString::fromUtf8(c.name));
    bridge.set_pass_loaded(c.loaded);
    static const char* const all[]
        = { "KemrapassSlotBonusBadge", "KemrapassFreeOnlyNote", "KemrapassWaitingNote" };
    // present() returns each of the names it finds, so a list of one also shows that the other two
    // pills are absent.
    ASSERT_TRUE(wait_until([&] { return present(all) == QStringList { QString::fromLatin1(c.pill) }; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    QQuickItem* pill = in_host(c.pill);
    EXPECT_EQ(pill->property("text").toString(), QString::fromUtf16(c.text));
    EXPECT_TRUE(near_colour(colour_of(pill, "tint"), QColor(c.tint)));
    EXPECT_EQ(pill->height(), 24);
    EXPECT_NEAR(pill->width(), find_item(pill, "badgeLabel")->implicitWidth() + 20, 0.5);
    const QRectF row = on_page(in_host("passStatusRow"));
    const QRectF r = on_page(pill);
    EXPECT_NEAR(r.right(), 1000 - 18, 0.5);
    // Centres are compared because the row need not be as high as the 24 px pill.
    EXPECT_NEAR(r.center().y(), row.center().y(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pills,
    ::testing::Values(PillCase { false, "Premium", 4, "KemrapassWaitingNote", u"รอตรวจสอบสมาชิก", "#BCB1CF" },
        PillCase { true, "Premium", 4, "KemrapassSlotBonusBadge", u"✨ Premium · +4 ช่องเก็บไดโน", "#F2A93B" },
        PillCase { true, "Premium", 0, "KemrapassSlotBonusBadge", u"✨ Premium", "#F2A93B" },
        PillCase { true, "", 4, "KemrapassFreeOnlyNote", u"ยังไม่มีแพส · ได้แต่รางวัลฟรี", "#BCB1CF" }),
    [](const auto& info) { return "pill" + std::to_string(info.index); });

// ---- the check card ------------------------------------------------------------

TEST_F(Pass, CheckCardRetriesAfterAFailedLoad)
{
    // The fixture does not load a pass, so the page opens in its waiting state and the card is
    // there without a wait.
    QQuickItem* card = in_host("KemrapassCheckState");
    EXPECT_EQ(text_of("passCheckTitle"), QStringLiteral(u"กำลังตรวจสอบ Kemrapass ของคุณ…"));
    EXPECT_EQ(text_of("passCheckDetail"), QString());
    EXPECT_EQ(in_host("passRetryButton"), nullptr);
    EXPECT_EQ(card->height(), 110);
    EXPECT_EQ(on_page(in_host("passCheckTitle")).topLeft(), QPointF(20, 20));

    // The message and the bad flag together turn the waiting card into the failed one with its
    // retry button.
    bridge.set_pass_status(QStringLiteral(u"โหลดซีซันพาสไม่ได้: เชื่อมต่อไม่ได้"));
    bridge.set_pass_status_bad(true);
    ASSERT_TRUE(wait_until([&] { return in_host("passRetryButton") != nullptr; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    EXPECT_EQ(text_of("passCheckTitle"), QStringLiteral(u"ตรวจสอบ Kemrapass ไม่สำเร็จ"));
    EXPECT_EQ(text_of("passCheckDetail"), QStringLiteral(u"โหลดซีซันพาสไม่ได้: เชื่อมต่อไม่ได้"));
    QQuickItem* retry = in_host("passRetryButton");
    const QRectF detail = on_page(in_host("passCheckDetail"));
    const QRectF button = on_page(retry);
    EXPECT_EQ(button.x(), 20);
    EXPECT_EQ(button.width(), 1000 - 40);
    EXPECT_EQ(button.height(), 36);
    EXPECT_NEAR(button.y(), detail.bottom() + 8, 0.5);
    // The card keeps a minimum of 110 and otherwise ends 20 px below the button. Page coordinates
    // serve here because the card is the first block, at y 0.
    EXPECT_NEAR(card->height(), std::max(110.0, button.bottom() + 20), 0.5);
    EXPECT_EQ(retry->property("text").toString(), QStringLiteral(u"ลองใหม่"));
    // The same message stands red beside the claim button.
    EXPECT_TRUE(near_colour(colour_of(in_host("KemrapassErrorLine")), QColor("#FF5A64")));
    int retries = 0;
    bridge.on_shop_refresh([&] { ++retries; });
    click(retry);
    // click() waits out the click spacing first, so these are two single clicks and not a double
    // click. The button has to stay usable after the first.
    click(retry);
    EXPECT_EQ(retries, 2);
}

// ---- the ways to the shop ------------------------------------------------------

namespace {
struct ShopWayCase
{
    int tier;
    const char* button;
    const char16_t* text;
    qreal width; // 0: label + 30
};
class ShopWay : public Pass, public ::testing::WithParamInterface<ShopWayCase>
{
};
} // namespace

TEST_P(ShopWay, OpensTheShopOnItsPassTab)
{
    load(GetParam().tier, QStringLiteral("Pass"));
    ASSERT_TRUE(wait_until([&] { return in_host(GetParam().button) != nullptr; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    QQuickItem* button = in_host(GetParam().button);
    EXPECT_EQ(button->property("text").toString(), QString::fromUtf16(GetParam().text));
    // The case's own width where it gives one, 960 for the upsell button, otherwise the label plus
    // 30 px.
    EXPECT_NEAR(button->width(),
        GetParam().width > 0 ? GetParam().width : find_item(button, "label")->implicitWidth() + 30, 0.5);
    EXPECT_EQ(button->height(), 36);
    // The events entry is the shop's pass tab (the shell's navigation test).
    QStringList asked;
    // Registered just before the click, so the list holds what that click asked for: one request
    // and no more.
    bridge.on_navigate([&](const QString& p) { asked << p; });
    click(button);
    EXPECT_EQ(asked, QStringList { "events" });
}

// Tier 0 has its button inside the upsell card, tier 2 the separate link under the membership
// card.
INSTANTIATE_TEST_SUITE_P(Cases, ShopWay,
    ::testing::Values(ShopWayCase { 0, "passUpsellButton", u"ไปซื้อ Kemrapass ในร้านค้า", 1000 - 40 },
        ShopWayCase { 2, "passShopLinkButton", u"ดูแพสและอัปเกรดในร้านค้า", 0 }),
    [](const auto& info) { return "tier" + std::to_string(info.param.tier); });

// ---- the membership card -------------------------------------------------------

TEST_F(Pass, MembershipCardAtTierTwo)
{
    bridge.set_pass_level(12);
    bridge.set_pass_max_level(30);
    bridge.set_pass_season(1);
    bridge.set_pass_slots(4);
    bridge.set_pass_ends_text(QStringLiteral(u"เหลือ 3 วัน 4 ชม. · จบ 20/12 18:00"));
    // Comes last because it sets the loaded flag that brings the card up. The checks after the
    // wait read the texts directly, so the other values have to be in place by then.
    load(2, QStringLiteral("Premium"));
    ASSERT_TRUE(wait_until([&] { return in_host("KemrapassMembershipCard") != nullptr; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    QQuickItem* card = in_host("KemrapassMembershipCard");
    // Searches again at each call and gives the rectangle in card coordinates. The named item has
    // to exist, since a null result is not checked.
    const auto at = [&](const char* name) { return page_test::item_rect(in_host(name), card); };
    EXPECT_TRUE(near_colour(border_colour(in_host("membershipFrame")), QColor("#F2A93B")));
    EXPECT_EQ(border_width(in_host("membershipFrame")), 2);
    EXPECT_EQ(text_of("membershipTitle"), QStringLiteral(u"KEMRAPASS  /  ระดับสมาชิกของคุณ"));
    EXPECT_TRUE(near_colour(colour_of(in_host("membershipTitle")), QColor("#F2A93B")));
    EXPECT_EQ(text_of("membershipNumeral"), QStringLiteral("II"));
    EXPECT_EQ(at("membershipNumeralBox").size(), QSizeF(42, 42));
    // The frame's amber with an alpha of 0x29, about 16 percent.
    EXPECT_TRUE(near_colour(colour_of(in_host("membershipNumeralBox")), QColor("#29F2A93B")));
    EXPECT_EQ(text_of("membershipTierName"), QStringLiteral("Premium"));
    // The 26 px margin of the column, then the 42 px numeral box and a 12 px gap.
    EXPECT_NEAR(at("membershipTierName").x(), 26 + 54, 0.5);
    EXPECT_EQ(text_of("membershipActiveBadge"), QStringLiteral(u"กำลังใช้งาน · ระดับ 2 / 3"));
    EXPECT_EQ(in_host("membershipTopBadge"), nullptr);
    EXPECT_EQ(text_of("membershipSlots"), QStringLiteral(u"+4 ช่องฝากไดโนเสาร์ · สิทธิ์ตามแพสปัจจุบัน"));
    EXPECT_EQ(text_of("membershipSeason"), QStringLiteral(u"เลเวลซีซัน 12 / 30  ·  ซีซัน 1"));
    EXPECT_EQ(text_of("membershipNote"), QStringLiteral(u"เหลือ 3 วัน 4 ชม. · จบ 20/12 18:00"));
    // 246 less 20 px above and below leaves 206.
    EXPECT_EQ(at("membershipColumn"), QRectF(26, 20, 600, 206));
    EXPECT_EQ(at("membershipArtSlot"), QRectF(570, 0, 430, 246));
    // The scrim reaches past the text column, which ends at 26 + 600 = 626, and overlaps the first
    // 60 px of the artwork, which starts at 570.
    EXPECT_EQ(at("membershipScrim"), QRectF(0, 0, 630, 246));
    // The column: 7 px between cells, and one gap more before the season line.
    EXPECT_NEAR(at("membershipStatusRow").y(), 20 + at("membershipTitle").height() + 7, 0.5);
    EXPECT_NEAR(at("membershipBadgeRow").y(), at("membershipStatusRow").bottom() + 7, 0.5);
    EXPECT_NEAR(at("membershipSlots").y(), at("membershipBadgeRow").y() + 24 + 7, 0.5);
    EXPECT_NEAR(at("membershipSeason").y(), at("membershipSlots").bottom() + 14, 0.5);
    EXPECT_NEAR(at("membershipNote").y(), at("membershipSeason").bottom() + 7, 0.5);
    EXPECT_EQ(in_host("membershipGlow"), nullptr);
    // The sparkle slot is there at this tier too, so its item property is read for null; the glow
    // is missing by name.
    EXPECT_EQ(in_host("membershipSparkleSlot")->property("item").value<QObject*>(), nullptr);
    // The tier's face under everything, its artwork on the right.
    EXPECT_EQ(at("membershipFace"), QRectF(0, 0, 1000, 246));
    EXPECT_EQ(in_host("membershipFace")->property("tier_number").toInt(), 2);
    EXPECT_DOUBLE_EQ(in_host("membershipFace")->opacity(), 0.9);
    QQuickItem* art = in_host("membershipArt");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(at("membershipArt"), QRectF(570, 0, 430, 246));
    EXPECT_EQ(art->property("tier_number").toInt(), 2);
    bridge.set_pass_anim_frame(5);
    EXPECT_TRUE(wait_until([&] { return art->property("frame").toInt() == 5; }));
}

TEST_F(Pass, MembershipCardAtTheTopTierAddsBadgeGlowAndSparkles)
{
    load(3, QStringLiteral("Premium+"));
    ASSERT_TRUE(wait_until([&] { return in_host("membershipTopBadge") != nullptr; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    QQuickItem* card = in_host("KemrapassMembershipCard");
    const auto at = [&](const char* name) { return page_test::item_rect(in_host(name), card); };
    EXPECT_EQ(text_of("membershipNumeral"), QStringLiteral("III"));
    EXPECT_EQ(text_of("membershipTopBadge"), QStringLiteral(u"◆ ระดับสูงสุด"));
    EXPECT_TRUE(near_colour(colour_of(in_host("membershipTopBadge"), "tint"), QColor("#FFE7A8")));
    // The two badges stand side by side without a gap.
    EXPECT_NEAR(at("membershipTopBadge").x(), at("membershipActiveBadge").right(), 0.5);
    EXPECT_EQ(at("membershipGlowSlot"), QRectF(480, 0, 520, 246));
    EXPECT_EQ(at("membershipGlow"), QRectF(480, 0, 520, 246));
    EXPECT_NE(in_host("membershipSparkleSlot")->property("item").value<QObject*>(), nullptr);
    EXPECT_NEAR(in_host("membershipGlowSlot")->opacity(), 0.48, 1e-6);

    // The light sweep crosses the card with the motion counter, then goes.
    const struct
    {
        // The sweep is 140 wide, so at x 860 its right edge meets the card's at 1000. Ticks 23 and
        // 24 share that position and differ in opacity alone, 1 and then 0.
        int tick;
        qreal x, opacity;
    } cases[] = { { 0, 0, 1 }, { 12, 410, 1 }, { 23, 860, 1 }, { 24, 860, 0 } };
    for (const auto& c : cases) {
        bridge.set_pass_anim_tick(c.tick);
        ASSERT_TRUE(wait_until([&] { return std::abs(at("membershipSweepSlot").x() - c.x) < 0.5; }))
            << c.tick;
        EXPECT_EQ(at("membershipSweepSlot").y(), 10);
        EXPECT_EQ(at("membershipSweepSlot").size(), QSizeF(140, 226));
        EXPECT_DOUBLE_EQ(in_host("membershipSweepSlot")->opacity(), c.opacity) << c.tick;
    }
    // Going down to tier 1 in the same window shows that the extras are taken away again, not just
    // left out when a lower tier comes first.
    bridge.set_pass_anim_tick(0);
    load(1, QStringLiteral("Pass"));
    EXPECT_TRUE(wait_until([&] { return in_host("membershipTopBadge") == nullptr; }));
    EXPECT_TRUE(near_colour(border_colour(in_host("membershipFrame")), QColor("#4FB3FF")));
    EXPECT_EQ(in_host("membershipSparkleSlot")->property("item").value<QObject*>(), nullptr);
}

// ---- plain text ----------------------------------------------------------------

// Service and player strings show as they are: markup in any of them is text.
TEST_F(Pass, ServiceStringsShowLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"y.png\">");
    bridge.set_pass_status(markup);
    bridge.set_pass_ends_text(markup);
    load(3, markup);
    QList<PassLevelRow> rows = levels(1, 1);
    // levels() gives the pass track nothing on level 1, because 1 is odd. A reward is put into
    // that cell so there is a caption to carry the markup, and this has to happen before the rows
    // go to the bridge.
    rows[0].rewards[1] = QVariant::fromValue(reward(true, false, true, markup));
    bridge.set_pass_level_rows(rows);
    // Waits for both before the table below is filled, because the table stores the item pointers
    // once.
    ASSERT_TRUE(wait_until([&] { return in_host("KemrapassSlotBonusBadge") && in_host("passLevel0"); }));
    const struct
    {
        QQuickItem* item;
        QString text;
    } cases[] = { { in_host("KemrapassErrorLine"), markup }, { in_host("passTimeLeft"), markup },
        { find_item(in_host("KemrapassSlotBonusBadge"), "badgeLabel"), QStringLiteral(u"✨ ") + markup },
        { in_host("membershipTierName"), markup }, { in_host("membershipNote"), markup },
        { find_item(find_item(in_host("passLevel0"), "rewardCell1"), "rewardCaption"), markup } };
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(c.item->property("text").toString(), c.text) << c.item->objectName().toStdString();
        // The text property returns the markup under any format, so equal strings are not enough;
        // the format tells whether the tags are shown or parsed.
        EXPECT_EQ(c.item->property("textFormat").toInt(), int(Qt::PlainText))
            << c.item->objectName().toStdString();
    }
    // The check card's detail, once the load has failed.
    bridge.set_pass_loaded(false);
    // The status still holds the markup set at the start, so with the load undone the bad flag is
    // enough to bring it into the detail.
    bridge.set_pass_status_bad(true);
    ASSERT_TRUE(wait_until([&] { return in_host("passCheckDetail") != nullptr; }));
    EXPECT_EQ(text_of("passCheckDetail"), markup);
    EXPECT_EQ(in_host("passCheckDetail")->property("textFormat").toInt(), int(Qt::PlainText));
    // Goes through the whole page in the failed state, so texts not named in the table are checked
    // as well.
    for (QQuickItem* t :
        page_test::items_below(page(), [](QQuickItem* i) { return i->inherits("QQuickText"); }))
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->objectName().toStdString();
}
