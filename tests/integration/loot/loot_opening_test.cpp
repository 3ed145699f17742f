// Whole loot-box openings in the main window, signed in to the stand-in: the
// player opens a box on the shop's loot-box tab and confirms, the reel spins
// for at least the minimum time, the confirmed prize shows and "รับทราบ"
// closes the panel; a refused or cut-off opening stops the reel and shows
// the failure; a session restart removes a spinning panel; a reward claim
// lists what it put into the bag.
#include "../wiring/windowed_wiring.h"
#include "widget_fixture.h"

#include "bridge/lootrules.h"
#include "shop/shop.h"

#include <QElapsedTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

class LootOpening : public wiringtest::WindowedWiring
{
protected:
    QQuickItem* opening() const { return quick_test::loaded(find("lootOpening")); }
    QQuickItem* in_opening(const char* name) const
    {
        QQuickItem* panel = opening();
        return panel ? quick_test::find_item(panel, name) : nullptr;
    }
    QString shown(const char* name) const
    {
        QQuickItem* it = in_opening(name);
        return it ? it->property("text").toString() : QString();
    }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    // A point of the dimmed area beside the card.
    void click_backdrop()
    {
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, QPoint(60, 400), kit::click_spacing());
    }
    // The shop's loot-box tab with the stand-in's boxes, then a click on the
    // open button of `box` and on the confirmation's accept button.
    void open_box(const QString& box)
    {
        bridge.set_shop_tab(1);
        bridge.navigate(QStringLiteral("shop"));
        ASSERT_TRUE(
            wait_for([&] { return bridge.lootbox_rows()->rowCount() == 2 && find("box1") != nullptr; }));
        const QList<LootBoxRow> rows = bridge.lootbox_rows()->rows();
        const int index = rows[0].id == box ? 0 : 1;
        ASSERT_EQ(rows[index].id, box);
        QQuickItem* card = find(qPrintable(QStringLiteral("box%1").arg(index)));
        click(quick_test::find_item(quick_test::find_item(card, "openButton"), "face"));
        ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr; }));
        click(find("dialogAccept"));
    }
    bool spin_stopped() const
    {
        if (!opening() || !in_opening("lootAck") || quick_test::loaded(in_opening("lootAck")) == nullptr)
            return false;
        for (int i = 0; i < 8; ++i)
            if (in_opening(qPrintable(QStringLiteral("lootDot%1").arg(i)))->isVisible())
                return false;
        return quick_test::loaded(in_opening("lootBoxPicture")) == nullptr
            && quick_test::loaded(in_opening("lootNote")) == nullptr;
    }
};

} // namespace

TEST_F(LootOpening, SpinsAtLeastTheMinimumThenShowsTheConfirmedPrize)
{
    const QString balance = bridge.coin_balance_text();
    QElapsedTimer since_open;
    qint64 stopped_at = -1;
    QObject::connect(&bridge, &AppBridge::loot_result_open_changed, [&] {
        if (bridge.loot_result_open())
            since_open.start();
    });
    QObject::connect(&bridge, &AppBridge::lootbox_spinning_changed, [&] {
        if (!bridge.lootbox_spinning() && since_open.isValid())
            stopped_at = since_open.elapsed();
    });
    open_box(QStringLiteral("big"));
    ASSERT_TRUE(wait_for([&] { return opening() != nullptr; }));

    // The opening view in the box's gold, the reel moving with the phase.
    EXPECT_EQ(shown("lootTitle"), QStringLiteral(u"กำลังเปิดกล่องรางวัล"));
    EXPECT_TRUE(kit::near_colour(kit::colour_of(in_opening("lootTitle")), QColor("#FFCD64")));
    EXPECT_EQ(shown("lootStatus"), QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
    EXPECT_EQ(shown("lootDetail"), QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
    EXPECT_NE(quick_test::loaded(in_opening("lootNote")), nullptr);
    EXPECT_EQ(quick_test::loaded(in_opening("lootAck")), nullptr);
    QQuickItem* box = quick_test::loaded(in_opening("lootBoxPicture"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("key").toString(), "big");
    const double dot_x = in_opening("lootDot0")->x();
    EXPECT_TRUE(wait_for([&] { return bridge.lootbox_spinning() && in_opening("lootDot0")->x() != dot_x; }));
    // Nothing on the panel closes it while the box spins.
    click_backdrop();
    EXPECT_NE(opening(), nullptr);

    ASSERT_TRUE(wait_for([&] { return spin_stopped(); }));
    EXPECT_GE(stopped_at, features::Shop::kLootboxMinMs - 10);
    EXPECT_EQ(shown("lootTitle"), QStringLiteral(u"ได้รับรางวัลแล้ว!"));
    const QString size = bridge.lootbox_best_size();
    EXPECT_TRUE(QStringList({ "small", "medium", "large" }).contains(size)) << size.toStdString();
    EXPECT_TRUE(kit::near_colour(
        kit::colour_of(in_opening("lootTitle")), QColor(loot_rules::accent(false, "big", size))));
    EXPECT_TRUE(shown("lootStatus").startsWith(QStringLiteral(u"ได้ "))) << shown("lootStatus").toStdString();
    EXPECT_TRUE(shown("lootDetail").endsWith(QStringLiteral(u" · เข้ากระเป๋าแล้ว")));
    QQuickItem* prize = quick_test::loaded(in_opening("lootPrizePicture"));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->property("key").toString(), bridge.loot_picture());
    EXPECT_FALSE(bridge.loot_picture().isEmpty());
    EXPECT_EQ(quick_test::loaded(in_opening("lootFailMark")), nullptr);
    EXPECT_EQ(wiringtest::Wiring::requests_to("POST", "/api/shop/lootbox", "big"), 1);
    EXPECT_TRUE(wait_for([&] { return bridge.coin_balance_text() != balance; }));

    click(quick_test::loaded(in_opening("lootAck")));
    EXPECT_TRUE(wait_for([&] { return opening() == nullptr; }));
    EXPECT_FALSE(bridge.loot_result_open());
}

const char16_t* const kUnknownTitle = u"ไม่แน่ใจว่าเปิดกล่องสำเร็จหรือไม่";

struct FailCase
{
    const char* name;
    QJsonObject fault;
    const char16_t* headline; // its start
    // The heading: a sure failure, or a draw that may have been made.
    const char16_t* title = u"เปิดกล่องไม่สำเร็จ";
};

void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.name;
}

class LootFailure : public LootOpening, public ::testing::WithParamInterface<FailCase>
{
};

TEST_P(LootFailure, StopsTheReelAndShowsTheFailure)
{
    QJsonObject fault = GetParam().fault;
    fault.insert("path", "/api/shop/lootbox");
    standin.fault(fault);
    open_box(QStringLiteral("small"));
    ASSERT_TRUE(wait_for([&] { return opening() != nullptr; }));
    EXPECT_NE(quick_test::loaded(in_opening("lootBoxPicture")), nullptr);

    ASSERT_TRUE(wait_for([&] { return spin_stopped(); }, 20000));
    EXPECT_FALSE(bridge.lootbox_spinning());
    EXPECT_EQ(shown("lootTitle"), QString::fromUtf16(GetParam().title));
    EXPECT_TRUE(kit::near_colour(kit::colour_of(in_opening("lootTitle")), QColor("#78DCFF")));
    EXPECT_TRUE(shown("lootStatus").startsWith(QString::fromUtf16(GetParam().headline)))
        << shown("lootStatus").toStdString();
    // Nothing is awaited any more.
    EXPECT_EQ(shown("lootDetail"), QString());
    EXPECT_NE(quick_test::loaded(in_opening("lootFailMark")), nullptr);
    EXPECT_EQ(quick_test::loaded(in_opening("lootPrizePicture")), nullptr);

    // The dimmed area acknowledges a finished opening too.
    click_backdrop();
    EXPECT_TRUE(wait_for([&] { return opening() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LootFailure,
    ::testing::Values(
        FailCase { "refused", QJsonObject { { "status", 400 }, { "error", "เหรียญไม่พอ" } }, u"❌ เหรียญไม่พอ" },
        FailCase { "server_error", QJsonObject { { "status", 503 } }, u"❌ เซิร์ฟเวอร์ยังไม่พร้อม" },
        // The draw went out and no answer of the service's came: it may
        // have been made.
        FailCase { "dropped", QJsonObject { { "drop", true }, { "times", -1 } },
            u"⚠️ ไม่แน่ใจว่าคำขอถึงเซิร์ฟ",
            kUnknownTitle },
        FailCase { "reset", QJsonObject { { "reset", true } },
            u"⚠️ ไม่แน่ใจว่าคำขอถึงเซิร์ฟ",
            kUnknownTitle },
        FailCase { "unreadable", QJsonObject { { "status", 200 }, { "malformed", true } },
            u"⚠️ ไม่แน่ใจว่าคำขอถึงเซิร์ฟ",
            kUnknownTitle },
        FailCase { "gateway", QJsonObject { { "status", 502 }, { "body", "<html>Bad Gateway</html>" } },
            u"⚠️ ไม่แน่ใจว่าคำขอถึงเซิร์ฟ",
            kUnknownTitle }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LootOpening, ASessionRestartRemovesASpinningPanel)
{
    standin.fault({ { "path", "/api/shop/lootbox" }, { "delayMs", 3000 } });
    open_box(QStringLiteral("small"));
    ASSERT_TRUE(wait_for([&] { return opening() != nullptr && bridge.lootbox_spinning(); }));
    app_restart_session(*app);
    EXPECT_TRUE(wait_for([&] { return opening() == nullptr; }));
    EXPECT_FALSE(bridge.lootbox_spinning());
    // The late answer belongs to the old session: the panel stays away.
    EXPECT_TRUE(stays_true_for([&] { return opening() == nullptr; }, 3500));
}

TEST_F(LootOpening, AClaimWithItemsListsThemAndOneWithoutOpensNothing)
{
    ASSERT_TRUE(wait_for([&] { return bridge.pass_loaded(); }));
    bridge.pass_claim_all();
    ASSERT_TRUE(wait_for([&] { return !bridge.pass_busy() && bridge.pass_claim_result_open(); }));
    QQuickItem* panel = quick_test::loaded(find("rewardResult"));
    ASSERT_NE(panel, nullptr);
    const QList<TextRow> rows = bridge.pass_claim_rows()->rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(quick_test::find_item(panel, "rewardTitle")->property("text").toString(),
        QStringLiteral(u"🎉 ได้รางวัล %1 ชิ้น").arg(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QQuickItem* chip = quick_test::find_item(panel, QStringLiteral("rewardChip%1").arg(i));
        ASSERT_NE(chip, nullptr) << i;
        const QString line = quick_test::find_item(chip, "chipText")->property("text").toString();
        EXPECT_EQ(line, rows[i].text);
        EXPECT_TRUE(line.startsWith(QStringLiteral(u"🍖 ")) && line.contains(QStringLiteral(u" (ซาก"))
            && line.contains(QStringLiteral(u") · พาสเลเวล ")))
            << line.toStdString();
    }
    click(quick_test::find_item(panel, "rewardClose"));
    EXPECT_TRUE(wait_for([&] { return quick_test::loaded(find("rewardResult")) == nullptr; }));

    // Everything reached is claimed: the second claim lists nothing.
    const int claims = requests_to("POST", "/api/pass/claim");
    bridge.pass_claim_all();
    ASSERT_TRUE(wait_for(
        [&] { return requests_to("POST", "/api/pass/claim") == claims + 1 && !bridge.pass_busy(); }));
    EXPECT_TRUE(stays_true_for([&] { return !bridge.pass_claim_result_open(); }, 300));
}
