// The season pass rewards page in the bag's third tab, in the signed-in
// window under Xvfb: which blocks stand in its column for each pass state,
// the claim-all button, the season card, the reward track and its cells,
// the membership pills, the check card and the ways to the shop.
#include "page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

PassRewardCell reward(bool has, bool claimed, bool unlocked, const QString& label = QStringLiteral(u"กวาง"))
{
    return { QStringLiteral(u"🍖"), label, claimed, has, unlocked };
}

QList<PassLevelRow> levels(int n, int reached)
{
    QList<PassLevelRow> rows;
    for (int i = 1; i <= n; ++i) {
        PassLevelRow r;
        r.level = i;
        r.reached = i <= reached;
        r.rewards = { QVariant::fromValue(reward(true, i == 1, true)),
            QVariant::fromValue(reward(i % 2 == 0, false, false)),
            QVariant::fromValue(reward(false, false, false)),
            QVariant::fromValue(reward(true, false, false)) };
        rows << r;
    }
    return rows;
}

class Pass : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        if (HasFatalFailure())
            return;
        bridge.set_bag_tab(2);
        ASSERT_NE(open("bag", "BagPageHost"), nullptr);
        ASSERT_TRUE(wait_until([&] { return in_host("KemrapassPage") != nullptr; }));
    }
    void load(int tier, const QString& name = QString())
    {
        bridge.set_pass_tier(tier);
        bridge.set_pass_tier_name(name);
        bridge.set_pass_loaded(true);
    }
    QString text_of(const char* name) const { return in_host(name)->property("text").toString(); }
    // The blocks of the page's column that exist, top to bottom, with their heights.
    QStringList blocks() const
    {
        QStringList out;
        for (const char* name : { "KemrapassMembershipCard", "KemrapassCheckState", "KemrapassUpsell",
                 "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" })
            if (in_host(name))
                out << QString::fromLatin1(name);
        return out;
    }
};

struct StateCase
{
    bool loaded;
    int tier;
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
    bridge.set_pass_loaded(c.loaded);
    ASSERT_TRUE(wait_until([&] { return blocks() == c.blocks; })) << blocks().join(",").toStdString();
    EXPECT_EQ(in_host("KemrapassPage")->property("tier_index").toInt(), c.tier_index);
    qreal bottom = -1;
    for (const QString& name : c.blocks) {
        const QRectF r = rect_of(in_host(name.toLatin1().constData()));
        EXPECT_EQ(r.x(), 20) << name.toStdString();
        if (name == "KemrapassMembershipCard") {
            EXPECT_EQ(r.height(), 246);
        } else if (name == "KemrapassShopLink") {
            EXPECT_EQ(r.height(), 36);
        } else if (name == "KemrapassUpsell") {
            EXPECT_EQ(r.height(), 154);
        } else if (name == "KemrapassCheckState") {
            EXPECT_GE(r.height(), 110);
        }
        if (bottom >= 0) {
            EXPECT_NEAR(r.y(), bottom + 14, 0.5) << name.toStdString();
        }
        bottom = r.bottom();
    }
    // The level card grows by a lane per held track.
    const qreal track = in_host("passTrack")->height();
    EXPECT_EQ(track, (c.tier_index + 1) * 52 + 44);
}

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
        StateCase { true, 7,
            { "KemrapassMembershipCard", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" },
            3 }),
    [](const auto& info) { return "state" + std::to_string(info.index); });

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

TEST_P(Claim, LabelOpacityAndClickFollowTheClaimableCount)
{
    const ClaimCase& c = GetParam();
    bridge.set_pass_loaded(c.loaded);
    bridge.set_pass_busy(c.busy);
    bridge.set_pass_claimable(c.count);
    int claims = 0;
    bridge.on_pass_claim_all([&] { ++claims; });
    QQuickItem* button = in_host("passClaimButton");
    ASSERT_TRUE(wait_until([&] { return text_of("passClaimLabel") == QString::fromUtf16(c.label); }));
    EXPECT_DOUBLE_EQ(button->opacity(), c.enabled ? 1.0 : 0.45);
    EXPECT_NEAR(button->width(), in_host("passClaimLabel")->implicitWidth() + 30, 0.5);
    EXPECT_EQ(button->height(), 36);
    click(button);
    page_hosts::PageHostTest::a11y(in_host("passClaimFace"));
    page_test::press_action(in_host("passClaimFace"));
    EXPECT_EQ(claims, c.enabled ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Claim,
    ::testing::Values(ClaimCase { true, false, 3, u"🎁 รับรางวัลทั้งหมด (3)", true },
        ClaimCase { true, true, 3, u"🎁 รับรางวัลทั้งหมด (3)", false },
        ClaimCase { true, false, 0, u"ยังไม่มีรางวัลให้รับ", false },
        ClaimCase { false, false, 5, u"🎁 รับรางวัลทั้งหมด (5)", false }),
    [](const auto& info) { return "claim" + std::to_string(info.index); });

TEST_F(Pass, SeasonCardShowsTitleLevelXpAndRules)
{
    bridge.set_pass_season(1);
    bridge.set_pass_level(4);
    bridge.set_pass_max_level(30);
    bridge.set_pass_xp(15);
    bridge.set_pass_xp_per_level(60);
    EXPECT_TRUE(wait_until([&] { return text_of("passLevelLabel") == QStringLiteral(u"เลเวลซีซัน 4 / 30"); }));
    EXPECT_EQ(text_of("passSeasonTitle"), QStringLiteral(u"KEMRAPASS · ซีซัน 1"));
    EXPECT_EQ(text_of("passXpText"), QStringLiteral("15 / 60 XP"));
    EXPECT_TRUE(near_colour(colour_of(in_host("passLevelLabel")), QColor("#F2A93B")));
    QQuickItem* bar = in_host("passXpBar");
    EXPECT_DOUBLE_EQ(bar->property("fraction").toReal(), 0.25);
    EXPECT_EQ(bar->height(), 10);
    EXPECT_EQ(text_of("passXpRules"),
        QStringLiteral(
            u"ได้ 1 XP ทุกนาทีที่อยู่ในเกมพร้อมไดโน · 60 XP = 1 เลเวล (ราว 1 ชั่วโมง) · รางวัลเป็นซากเข้ากระเป๋า"));
    bridge.set_pass_level(30);
    EXPECT_TRUE(wait_until([&] { return text_of("passXpText") == QStringLiteral(u"เต็มแล้ว 👑"); }));
    bridge.set_pass_xp_per_level(0);
    EXPECT_TRUE(wait_until([&] { return bar->property("fraction").toReal() == 0; }));
}

TEST_F(Pass, PillsFollowTheLoadAndTheTierName)
{
    EXPECT_EQ(text_of("KemrapassWaitingNote"), QStringLiteral(u"รอตรวจสอบสมาชิก"));
    bridge.set_pass_slots(4);
    load(2, QStringLiteral("Premium"));
    ASSERT_TRUE(wait_until([&] { return in_host("KemrapassSlotBonusBadge") != nullptr; }));
    EXPECT_EQ(text_of("KemrapassSlotBonusBadge"), QStringLiteral(u"✨ Premium · +4 ช่องเก็บไดโน"));
    EXPECT_EQ(in_host("KemrapassSlotBonusBadge")->height(), 24);
    bridge.set_pass_slots(0);
    EXPECT_TRUE(
        wait_until([&] { return text_of("KemrapassSlotBonusBadge") == QStringLiteral(u"✨ Premium"); }));
    bridge.set_pass_tier_name(QString());
    ASSERT_TRUE(wait_until([&] { return in_host("KemrapassFreeOnlyNote") != nullptr; }));
    EXPECT_EQ(text_of("KemrapassFreeOnlyNote"), QStringLiteral(u"ยังไม่มีแพส · ได้แต่รางวัลฟรี"));
    EXPECT_EQ(in_host("KemrapassSlotBonusBadge"), nullptr);
}

TEST_F(Pass, CheckCardRetriesAfterAFailedLoad)
{
    EXPECT_EQ(text_of("passCheckTitle"), QStringLiteral(u"กำลังตรวจสอบ Kemrapass ของคุณ…"));
    EXPECT_EQ(text_of("passCheckDetail"), QString());
    EXPECT_EQ(in_host("passRetryButton"), nullptr);
    bridge.set_pass_status(QStringLiteral(u"เชื่อมต่อไม่ได้"));
    bridge.set_pass_status_bad(true);
    ASSERT_TRUE(wait_until([&] { return in_host("passRetryButton") != nullptr; }));
    EXPECT_EQ(text_of("passCheckTitle"), QStringLiteral(u"ตรวจสอบ Kemrapass ไม่สำเร็จ"));
    EXPECT_EQ(text_of("passCheckDetail"), QStringLiteral(u"เชื่อมต่อไม่ได้"));
    EXPECT_EQ(in_host("passRetryButton")->width(), 1000 - 40);
    // The same message stands red beside the claim button.
    EXPECT_TRUE(near_colour(colour_of(in_host("KemrapassErrorLine")), QColor("#FF5A64")));
    int retries = 0;
    bridge.on_shop_refresh([&] { ++retries; });
    click(in_host("passRetryButton"));
    click(in_host("passRetryButton"));
    EXPECT_EQ(retries, 2);
}

struct ShopWayCase
{
    int tier;
    const char* button;
};
class ShopWay : public Pass, public ::testing::WithParamInterface<ShopWayCase>
{
};

TEST_P(ShopWay, OpensTheShopOnItsPassTab)
{
    load(GetParam().tier, QStringLiteral("Pass"));
    ASSERT_TRUE(wait_until([&] { return in_host(GetParam().button) != nullptr; }));
    bridge.set_shop_tab(1);
    QList<int> tab_at_navigate;
    bridge.on_navigate([&](const QString& p) {
        EXPECT_EQ(p, "shop");
        tab_at_navigate << bridge.shop_tab();
    });
    click(in_host(GetParam().button));
    EXPECT_EQ(tab_at_navigate, QList<int> { 5 });
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopWay,
    ::testing::Values(ShopWayCase { 0, "passUpsellButton" }, ShopWayCase { 2, "passShopLinkButton" }),
    [](const auto& info) { return "tier" + std::to_string(info.param.tier); });

TEST_F(Pass, TrackOpensAtTheLevelAndCellsShowTheirState)
{
    load(3, QStringLiteral("Premium+"));
    bridge.set_pass_level(12);
    bridge.set_pass_level_rows(levels(30, 12));
    // A fresh page opens at the bound position.
    bridge.set_bag_tab(0);
    bridge.set_bag_tab(2);
    ASSERT_TRUE(wait_until([&] { return in_host("passLevel29") != nullptr; }));
    QQuickItem* track = in_host("passTrack");
    EXPECT_EQ(track->height(), 252);
    auto* flick = track->property("contentItem").value<QQuickItem*>();
    EXPECT_TRUE(wait_until([&] { return flick->property("contentX").toReal() == 10 * 86; }));
    EXPECT_EQ(flick->property("contentWidth").toReal(), 30 * 86);
    EXPECT_EQ(in_host("passLevel11")->x(), 11 * 86);
    EXPECT_EQ(in_host("passLevel11")->width(), 80);

    QQuickItem* current = in_host("passLevel11");
    QQuickItem* badge = quick_test::find_item(current, "levelBadge");
    EXPECT_EQ(badge->property("border").value<QObject*>()->property("width").toReal(), 2);
    EXPECT_TRUE(near_colour(colour_of(badge), QColor("#40F2A93B")));
    EXPECT_EQ(quick_test::find_item(current, "levelLabel")->property("text").toString(),
        QStringLiteral(u"เลเวล 12"));
    QQuickItem* later = in_host("passLevel20");
    EXPECT_EQ(quick_test::find_item(later, "levelBadge")
                  ->property("border")
                  .value<QObject*>()
                  ->property("width")
                  .toReal(),
        0);
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(later, "levelLabel")), QColor("#BCB1CF")));

    // Level 1: free claimed (green), pass nothing ("·"), premium+ locked.
    QQuickItem* first = in_host("passLevel0");
    QQuickItem* claimed = quick_test::find_item(first, "rewardCell0");
    EXPECT_TRUE(near_colour(colour_of(claimed), QColor("#1F3DDC84")));
    EXPECT_EQ(quick_test::find_item(claimed, "rewardCaption")->property("text").toString(),
        QStringLiteral(u"✓ รับแล้ว"));
    EXPECT_NE(quick_test::find_item(quick_test::find_item(first, "rewardCell1"), "rewardEmpty"), nullptr);
    QQuickItem* locked = quick_test::find_item(first, "rewardCell3");
    EXPECT_DOUBLE_EQ(locked->opacity(), 0.4);
    EXPECT_EQ(quick_test::find_item(locked, "rewardCaption")->property("text").toString(),
        QStringLiteral(u"🔒 กวาง"));
    EXPECT_TRUE(near_colour(colour_of(locked), QColor("#33B46BFF")));
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(later, "rewardCell3")), QColor("#14B46BFF")));
    EXPECT_EQ(locked->height(), 46);

    // A free player: only the free lane; the others take no height.
    bridge.set_pass_tier(0);
    EXPECT_TRUE(wait_until([&] { return track->height() == 96; }));
    EXPECT_EQ(quick_test::find_item(first, "rewardCell3")->height(), 0);
    EXPECT_FALSE(quick_test::find_item(first, "rewardCell3")->isVisible());
}

// A level past the last column opens on the last columns, not empty space.
TEST_F(Pass, TrackPastTheLastLevelShowsTheLastColumns)
{
    load(0);
    bridge.set_pass_level(40);
    bridge.set_pass_level_rows(levels(30, 30));
    bridge.set_bag_tab(0);
    bridge.set_bag_tab(2);
    ASSERT_TRUE(wait_until([&] { return in_host("passLevel29") != nullptr; }));
    QQuickItem* track = in_host("passTrack");
    auto* flick = track->property("contentItem").value<QQuickItem*>();
    EXPECT_TRUE(wait_until([&] { return flick->property("contentX").toReal() == 30 * 86 - track->width(); }));
}

TEST_F(Pass, ServiceStringsShowLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"y.png\">");
    bridge.set_pass_status(markup);
    bridge.set_pass_ends_text(markup);
    load(1, markup);
    QList<PassLevelRow> rows = levels(1, 1);
    rows[0].rewards[1] = QVariant::fromValue(reward(true, false, true, markup));
    bridge.set_pass_level_rows(rows);
    ASSERT_TRUE(
        wait_until([&] { return in_host("KemrapassSlotBonusBadge") != nullptr && in_host("passLevel0"); }));
    EXPECT_EQ(text_of("KemrapassErrorLine"), markup);
    EXPECT_EQ(text_of("passTimeLeft"), markup);
    EXPECT_EQ(text_of("KemrapassSlotBonusBadge"), QStringLiteral(u"✨ ") + markup);
    EXPECT_EQ(
        quick_test::find_item(quick_test::find_item(in_host("passLevel0"), "rewardCell1"), "rewardCaption")
            ->property("text")
            .toString(),
        markup);
    for (QQuickItem* t : page_test::items_below(
             in_host("KemrapassPage"), [](QQuickItem* i) { return i->inherits("QQuickText"); }))
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->objectName().toStdString();
}
