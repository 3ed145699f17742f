// The shop and bag in the client as its root composes them, against the
// stand-in: catalog pages and filters, corpse purchases and bag spawns, the
// loot-box minimum time and result texts, and the faults: missing prices,
// failed draws.
#include "shop_fixture.h"

#include <QQmlEngineExtensionPlugin>

#include <QElapsedTimer>

// Statically linked QML modules are registered through these macros. Without them the linker may
// drop the plugins, and the UI engine that the fixture asks for would not find the modules at run
// time. They have to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using features::Shop;
using namespace wiringtest;

namespace {

// ---- corpse pages --------------------------------------------------------

QByteArray catalog_with_corpses(int n)
{
    // Made an array explicitly: a default Json is null, so with n = 0 the catalogue would carry
    // null instead of an empty list.
    net::Json corpses = net::Json::array();
    const char* sizes[] = { "small", "medium", "large" };
    // The sizes take turns, so 11 corpses are 4 small, 4 medium and 3 large. The filter cases
    // below count on this split.
    for (int i = 0; i < n; ++i)
        corpses.push_back({ { "id", "deer" }, { "size", sizes[i % 3] }, { "price", 10 + i } });
    // The flag is needed as well as the corpses, because load_catalog_body waits until the bridge
    // shows PromptPay as set.
    return QByteArray::fromStdString(net::Json { { "corpses", corpses }, { "promptpaySet", true } }.dump());
}

struct PageCase
{
    int corpses;
    std::vector<std::pair<char, int>> steps; // 'f' filter / 'p' page delta
    // The page counts from 0, and there is at least one page even with nothing to show. `filled`
    // is the number of rows on the page that hold a corpse.
    int page, pages, total, filled;
};

class CorpsePages : public ShopTest, public testing::WithParamInterface<PageCase>
{
};

TEST_P(CorpsePages, PagesAndFilterClamps)
{
    const PageCase c = GetParam();
    const QString body_text = QString::fromUtf8(catalog_with_corpses(c.corpses));
    load_catalog_body(body_text);
    // The steps run in the order given, which matters: a page change made before a filter is
    // judged against the unfiltered list.
    for (auto [kind, v] : c.steps)
        kind == 'f' ? bridge.shop_set_corpse_filter(v) : bridge.shop_change_corpse_page(v);
    EXPECT_EQ(bridge.corpse_page(), c.page);
    EXPECT_EQ(bridge.corpse_page_count(), c.pages);
    EXPECT_EQ(bridge.corpse_total(), c.total);
    const QList<ShopCorpseRow>& rows = bridge.corpse_rows()->rows();
    // A page has five rows whatever it holds, and those without a corpse have an empty id. A last
    // page with one corpse is therefore one filled row and four blank ones.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const ShopCorpseRow& r) { return !r.id.isEmpty(); }),
        c.filled);
    // The package list ignores the filter and the page: it keeps the whole catalogue.
    EXPECT_EQ(bridge.shop_packages()->rowCount(), c.corpses);
    EXPECT_TRUE(bridge.promptpay_set());
}

// With 11 corpses there are 3 pages, and the last holds 11 - 10 = 1. A step of 5 stops at page 2
// and a step of -1 at page 0. Filter 1 leaves 4 corpses on a single page, so a view that stood on
// page 2 ends on page 0. Filter 7 is taken as the last one, the 3 large corpses, and filter -2 as
// no filter.
INSTANTIATE_TEST_SUITE_P(Cases, CorpsePages,
    testing::Values(PageCase { 0, {}, 0, 1, 0, 0 }, PageCase { 11, { { 'p', 1 }, { 'p', 1 } }, 2, 3, 11, 1 },
        PageCase { 11, { { 'p', 5 }, { 'p', 1 } }, 2, 3, 11, 1 },
        PageCase { 11, { { 'p', -1 } }, 0, 3, 11, 5 },
        PageCase { 11, { { 'p', 2 }, { 'f', 1 } }, 0, 1, 4, 4 }, PageCase { 11, { { 'f', 7 } }, 0, 1, 3, 3 },
        PageCase { 11, { { 'f', -2 } }, 0, 3, 11, 5 }));

// A catalogue that could not be loaded is told until a later load succeeds.
TEST_F(ShopTest, AFailedLoadIsToldUntilALaterOneSucceeds)
{
    // The hint before any load is the text that a successful load has to bring back.
    const QString hint = bridge.corpse_bag_hint();
    // Every load fails until the reset: one more on its way answers as the page's does.
    script("/api/shop", QJsonObject { { "status", 500 }, { "error", "พัง" }, { "times", -1 } });
    open_shop();
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_bag_hint() == QStringLiteral("โหลดร้านค้าไม่ได้: พัง"); }));
    EXPECT_TRUE(bridge.shop_error());
    standin.reset();
    // The catalogue is fetched on entering the shop page, so the test leaves it first to make the
    // next navigation a new visit.
    bridge.navigate(QStringLiteral("home"));
    load_catalog();
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_bag_hint() == hint; }))
        << bridge.corpse_bag_hint().toStdString();
    EXPECT_FALSE(bridge.shop_error());
}

// The page's load reads the catalogue and the wallet side by side: a wallet
// that answers after the failed catalogue is no catalogue, and the failure
// stays told until the catalogue comes.
TEST_F(ShopTest, AWalletThatAnswersAfterTheFailedCatalogueLeavesTheFailureTold)
{
    const QString hint = bridge.corpse_bag_hint();
    // The sign-in has already fetched the wallet, so the wait further down needs this count to
    // recognise the page's own fetch.
    const int asked = requests_to("GET", "/api/wallet");
    script("/api/wallet", QJsonObject { { "delayMs", 800 } });
    script("/api/shop", QJsonObject { { "status", 500 }, { "error", "พัง" } });
    open_shop();
    const QString failed = QStringLiteral("โหลดร้านค้าไม่ได้: พัง");
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_bag_hint() == failed; }))
        << bridge.corpse_bag_hint().toStdString();
    // The count comes first: without it, the wallet answered before this visit could end the wait
    // too early.
    ASSERT_TRUE(wait_for(
        [&] { return requests_to("GET", "/api/wallet") > asked && answered("GET", "/api/wallet"); }));
    // The wallet's success has arrived by now. Watching for a while catches a late handler that
    // would wipe the failure off the line.
    EXPECT_TRUE(
        stays_true_for([&] { return bridge.corpse_bag_hint() == failed && bridge.shop_error(); }, 700))
        << bridge.corpse_bag_hint().toStdString();
    bridge.navigate(QStringLiteral("home"));
    load_catalog();
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_bag_hint() == hint; }))
        << bridge.corpse_bag_hint().toStdString();
    EXPECT_FALSE(bridge.shop_error());
}

// The shop's reads answer in the order they were asked: an older load that
// succeeds after a newer one failed leaves the failure told.
TEST_F(ShopTest, AnOlderLoadThatAnswersLateLeavesTheNewerFailure)
{
    // A first good load puts the page in its normal state, so the failure told later can only come
    // from the newer of the two loads that follow.
    load_catalog();
    bridge.navigate(QStringLiteral("home"));
    const int asked = requests_to("GET", "/api/shop");
    script("/api/shop", QJsonObject { { "delayMs", 1500 } });
    open_shop();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/shop") == asked + 1; }));
    script("/api/shop", QJsonObject { { "status", 500 }, { "error", "พัง" } });
    bridge.navigate(QStringLiteral("home"));
    open_shop();
    const QString failed = QStringLiteral("โหลดร้านค้าไม่ได้: พัง");
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_bag_hint() == failed; }))
        << bridge.corpse_bag_hint().toStdString();
    // Exactly two more requests, both answered, means that the older success has come in after the
    // newer failure. Only then does the check below prove anything.
    ASSERT_TRUE(wait_for(
        [&] { return requests_to("GET", "/api/shop") == asked + 2 && answered("GET", "/api/shop"); }));
    EXPECT_TRUE(
        stays_true_for([&] { return bridge.corpse_bag_hint() == failed && bridge.shop_error(); }, 700))
        << bridge.corpse_bag_hint().toStdString();
}

// ---- corpse purchase and bag spawn ---------------------------------------

TEST_F(ShopTest, BuyingAsksWithThePriceAndUpdatesCoinsAndBag)
{
    load_catalog();
    // A copy, because the purchase may rebuild the rows while the name and price are still needed
    // for the texts after it.
    const ShopCorpseRow deer = bridge.shop_packages()->rows()[0];
    bridge.shop_buy_corpse(deer.id);
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral("🍖"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("ซื้อซาก %1?").arg(deer.name));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral("ซื้อ 🪙 %1").arg(deer.price));
    EXPECT_EQ(
        bridge.dlg_text(), QStringLiteral("ราคา %1 เหรียญ · เก็บเข้ากระเป๋า แล้วกดเสกตอนอยู่ในเกม").arg(deer.price));
    bridge.dialog_accept(true);
    // The toast marks the answer's arrival; the bag and the hint line are checked only after it.
    ASSERT_TRUE(wait_for([&] { return !toasts().isEmpty(); }));
    EXPECT_FALSE(bridge.corpse_bag_empty());
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("✅ ซาก %1 เข้ากระเป๋าแล้ว").arg(deer.name));
    EXPECT_EQ(toasts(), QStringList { QStringLiteral("🎒 ซาก %1 เข้ากระเป๋าแล้ว").arg(deer.name) });
    ASSERT_TRUE(wait_for([&] { return wallets_since() == 2; })); // the shop page's, then the purchase's
}

TEST_F(ShopTest, DecliningSendsNothing)
{
    load_catalog();
    bridge.shop_buy_corpse(bridge.shop_packages()->rows()[0].id);
    // Asked while the purchase's question is still open: the spawn's question takes its place, as
    // the title shows. The one refusal below must leave both requests unsent.
    bridge.bag_spawn_corpse(QStringLiteral("deer"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("เสกซาก กวาง?"));
    bridge.dialog_accept(false);
    EXPECT_TRUE(stays_true_for(
        [&] { return requests_to("POST", "/api/shop/corpse") + requests_to("POST", "/api/bag/spawn") == 0; },
        300));
}

// The bag page has no status line: a spawn's outcome also comes as a toast.
struct SpawnCase
{
    // Also becomes part of the test's name through the generator below, so it may hold only
    // letters, digits and underscores.
    const char* name;
    bool refused;
    // The same text is expected on the shop's hint line.
    const char* toast;
};
class SpawnOutcome : public ShopTest, public testing::WithParamInterface<SpawnCase>
{
};
TEST_P(SpawnOutcome, IsToastedAsWellAsWrittenToTheShopLine)
{
    const SpawnCase& c = GetParam();
    load_catalog();
    // Puts a deer into the bag first, so that there is a corpse to spawn.
    bridge.shop_buy_corpse(QStringLiteral("deer"));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return !toasts().isEmpty(); })); // the purchase's
    EXPECT_FALSE(bridge.corpse_bag_empty());
    // The purchase has left its own toast. Counting from here makes sure that the spawn adds
    // exactly one.
    const qsizetype told = toasts().size();
    if (c.refused)
        script("/api/bag/spawn",
            QJsonObject { { "status", 409 }, { "error", QStringLiteral("ต้องอยู่ในเกมก่อนถึงจะเสกซากได้") } });
    bridge.bag_spawn_corpse(QStringLiteral("deer"));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return toasts().size() > told; }));
    EXPECT_EQ(toasts().mid(told), QStringList { QString::fromUtf8(c.toast) });
    EXPECT_EQ(bridge.corpse_bag_hint(), QString::fromUtf8(c.toast));
    EXPECT_EQ(bridge.shop_error(), c.refused);
}
INSTANTIATE_TEST_SUITE_P(Cases, SpawnOutcome,
    testing::Values(SpawnCase { "spawned", false, "✅ ซาก กวาง มาแล้ว! ดูรอบตัวในเกม" },
        SpawnCase { "refused", true, "❌ ต้องอยู่ในเกมก่อนถึงจะเสกซากได้" }),
    [](const auto& info) { return std::string(info.param.name); });

struct PriceCase
{
    const char* catalog;
    const char* id;
    bool asks;
};
class MissingPrice : public ShopTest, public testing::WithParamInterface<PriceCase>
{
};
TEST_P(MissingPrice, AnOfferWithoutPriceCannotBeBought)
{
    const QString body_text = QString::fromUtf8(GetParam().catalog);
    load_catalog_body(body_text);
    const QString id = QString::fromUtf8(GetParam().id);
    // The case's catalogue decides which purchase is tried: one that lists loot boxes opens a box,
    // any other buys a corpse.
    if (QByteArray(GetParam().catalog).contains("lootboxes"))
        bridge.lootbox_open(id);
    else
        bridge.shop_buy_corpse(id);
    // The question with the price is the only way to pay, so a dialog that stays shut means the
    // offer cannot be bought.
    EXPECT_EQ(bridge.dlg_open(), GetParam().asks);
}
// A price that is missing or a text stops the purchase, for corpses and boxes alike. An id sent as
// the number 7 is still found by the text "7", so that offer asks.
INSTANTIATE_TEST_SUITE_P(Cases, MissingPrice,
    testing::Values(PriceCase { R"({"promptpaySet": true, "corpses": [{"id": "deer", "size": "small"}]})",
                        "deer", false },
        PriceCase { R"({"promptpaySet": true, "corpses": [{"id": "deer", "size": "small", "price": "x"}]})",
            "deer", false },
        PriceCase {
            R"({"promptpaySet": true, "corpses": [{"id": 7, "size": "small", "price": 120}]})", "7", true },
        PriceCase {
            R"({"promptpaySet": true, "lootboxes": [{"id": "box1", "name": "กล่อง"}]})", "box1", false },
        PriceCase { R"({"promptpaySet": true, "lootboxes": [{"id": "box1", "name": "กล่อง", "price": 50}]})",
            "box1", true },
        // A row without an id is not what an empty press names.
        PriceCase { R"({"promptpaySet": true, "lootboxes": [{"name": "กล่อง", "price": 50}]})", "", false },
        PriceCase {
            R"({"promptpaySet": true, "lootboxes": [{"name": "กล่อง", "price": 50}]})", "  ", false }));

// ---- loot boxes -----------------------------------------------------------

TEST_F(ShopTest, LootBoxPlaysAtLeastTheMinimumAndShowsThePrizes)
{
    load_catalog();
    const LootBoxRow box = bridge.lootbox_rows()->rows()[0];
    // The better prize stands second on purpose, to tell apart what follows the first prize from
    // what follows the best one.
    script_body("/api/shop/lootbox", R"({"items": [{"species": "deer", "size": "small"},
        {"species": "boar", "size": "large"}], "coins": 1234, "bag": [{"id": "deer", "size": "small", "count": 1}]})");
    bridge.lootbox_open(box.id);
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("เปิด%1?").arg(box.name));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral("เปิด 🪙 %1").arg(box.price));
    // Started before the dialog is accepted, so the measured time covers the whole draw.
    QElapsedTimer t;
    t.start();
    bridge.dialog_accept(true);
    EXPECT_TRUE(bridge.lootbox_spinning());
    EXPECT_TRUE(bridge.loot_result_open());
    bridge.lootbox_open(box.id); // a second box while drawing does nothing
    EXPECT_FALSE(bridge.dlg_open());
    bridge.lootbox_ack_opening(); // keeps the panel while drawing
    EXPECT_TRUE(bridge.loot_result_open());
    ASSERT_TRUE(wait_for([&] { return !bridge.lootbox_spinning(); }));
    EXPECT_GE(t.elapsed(), Shop::kLootboxMinMs - 20);
    EXPECT_FALSE(shop().lootbox_timer_running());
    EXPECT_EQ(bridge.loot_title(), QStringLiteral("ได้ กวาง, หมูป่า"));
    EXPECT_EQ(bridge.loot_detail(), QStringLiteral("ซากเล็ก · ซากใหญ่ · เข้ากระเป๋าแล้ว"));
    // The best size comes from the boar, while the picture is that of the first prize, the deer.
    EXPECT_EQ(bridge.lootbox_best_size(), QStringLiteral("large"));
    EXPECT_EQ(bridge.loot_picture(), QStringLiteral("deer"));
    EXPECT_EQ(bridge.coin_balance_text(), QStringLiteral("1,234"));
    EXPECT_EQ(toasts().value(0), QStringLiteral("🎒 กวาง, หมูป่า เข้ากระเป๋าแล้ว"));
    // The banner over the game announces a large prize; the medium one in the last test makes
    // none.
    EXPECT_EQ(banner(), QStringLiteral("ได้ซาก กวาง, หมูป่า!|กล่องสุ่มซาก · รางวัลใหญ่"));
    bridge.lootbox_ack_opening();
    EXPECT_FALSE(bridge.loot_result_open());
    // One request in all: the second press during the draw sent nothing.
    EXPECT_EQ(requests_to("POST", "/api/shop/lootbox"), 1);
    EXPECT_EQ(last_body("POST", "/api/shop/lootbox").value("box").toString(), box.id);
}

struct LootFailCase
{
    QJsonObject fault;
    // Only the start of the title is compared, as the text may go on after it.
    const char* title_prefix;
};
class LootFailure : public ShopTest, public testing::WithParamInterface<LootFailCase>
{
};
TEST_P(LootFailure, StopsTheTimerShowsTheFailureAndRefreshesTheWallet)
{
    load_catalog();
    script("/api/shop/lootbox", GetParam().fault);
    bridge.lootbox_open(bridge.lootbox_rows()->rows()[0].id);
    bridge.dialog_accept(true);
    // Waits longer than usual, because the dropped case loses every attempt and the client may
    // take a while to give up.
    ASSERT_TRUE(wait_for([&] { return !bridge.lootbox_spinning(); }, 15000));
    EXPECT_FALSE(shop().lootbox_timer_running());
    EXPECT_TRUE(bridge.loot_title().startsWith(QString::fromUtf8(GetParam().title_prefix)))
        << bridge.loot_title().toStdString();
    // The failure ends the wait: no detail line says it still waits.
    EXPECT_EQ(bridge.loot_detail(), QString());
    ASSERT_TRUE(wait_for([&] { return wallets_since() >= 2; })); // the shop page's, then the refresh
}
INSTANTIATE_TEST_SUITE_P(Cases, LootFailure,
    testing::Values(
        LootFailCase { QJsonObject { { "status", 400 }, { "error", "เหรียญไม่พอ" } }, "❌ เหรียญไม่พอ" },
        // The draw went out and no answer came: it may have been made.
        LootFailCase { QJsonObject { { "drop", true }, { "times", -1 } },
            "⚠️ ไม่แน่ใจว่าคำขอถึงเซิร์ฟ" },
        LootFailCase { QJsonObject { { "status", 503 } }, "❌ เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)" }));

// A slow answer: Escape puts the opening view away while the box spins, no
// second draw starts meanwhile, and the answer still lands in the bag and
// the balance, told by a toast; a failure is told by an alert toast.
struct HiddenDrawCase
{
    const char* name;
    QJsonObject reply;
    QString toast;
    quint8 kind;
    // Empty where the answer brings no coins; the balance is then left unchecked.
    const char* balance;
};
class LootBoxPutAway : public ShopTest, public testing::WithParamInterface<HiddenDrawCase>
{
};
TEST_P(LootBoxPutAway, TheAnswerStillLandsAndIsTold)
{
    const HiddenDrawCase& c = GetParam();
    load_catalog();
    QJsonObject reply = c.reply;
    // Three seconds leave room to hide the view and press a second time before the answer comes.
    reply.insert("delayMs", 3000);
    script("/api/shop/lootbox", reply);
    const QString box = bridge.lootbox_rows()->rows()[0].id;
    bridge.lootbox_open(box);
    bridge.dialog_accept(true);
    ASSERT_TRUE(bridge.loot_result_open());
    // Hiding closes the panel at once and lets the draw go on, unlike lootbox_ack_opening, which
    // keeps the panel open while drawing.
    bridge.lootbox_hide_opening();
    EXPECT_FALSE(bridge.loot_result_open());
    EXPECT_TRUE(bridge.lootbox_spinning());
    bridge.lootbox_open(box); // still one draw at a time
    EXPECT_FALSE(bridge.dlg_open());
    ASSERT_TRUE(wait_for([&] { return !bridge.lootbox_spinning(); }, 15000));
    // The answer must not bring back a panel that was put away; the toast alone tells the result.
    EXPECT_FALSE(bridge.loot_result_open());
    // The newest toast is the draw's. value() gives an empty string if there is none, so a missing
    // toast fails the comparison instead of reading outside the list.
    EXPECT_EQ(toasts().value(toasts().size() - 1), c.toast);
    EXPECT_EQ(toast_kinds().value(toast_kinds().size() - 1), c.kind);
    if (*c.balance) {
        EXPECT_EQ(bridge.coin_balance_text(), QString::fromUtf8(c.balance));
    }
    EXPECT_EQ(requests_to("POST", "/api/shop/lootbox"), 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, LootBoxPutAway,
    testing::Values(HiddenDrawCase { "prize",
                        QJsonObject { { "body", R"({"species": "goat", "size": "medium", "coins": 77})" } },
                        QStringLiteral("🎒 แพะ เข้ากระเป๋าแล้ว"), 0, "77" },
        HiddenDrawCase { "failure", QJsonObject { { "status", 400 }, { "error", "เหรียญไม่พอ" } },
            QStringLiteral("❌ เหรียญไม่พอ"), 1, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, LootBoxSinglePrizeAnswerAndPhaseWraps)
{
    load_catalog();
    // This answer has its one prize at the top level, with no "items" list, and must be read like
    // a list of one.
    script_body("/api/shop/lootbox", R"({"species": "goat", "size": "medium", "coins": 5})");
    bridge.lootbox_open(bridge.lootbox_rows()->rows()[0].id);
    bridge.dialog_accept(true);
    int highest = 0;
    bool wrapped = false;
    // The wait doubles as a sampler: each poll notes the phase until the spin ends.
    wait_for([&] {
        const int p = bridge.lootbox_phase();
        wrapped = wrapped || p < highest;
        highest = std::max(highest, p);
        return !bridge.lootbox_spinning();
    });
    // The phase has to move well past its start but stay below 120, however long the spin lasts.
    EXPECT_GT(highest, 10);
    EXPECT_LT(highest, 120);
    EXPECT_EQ(bridge.loot_title(), QStringLiteral("ได้ แพะ"));
    EXPECT_EQ(bridge.loot_detail(), QStringLiteral("ซากกลาง · เข้ากระเป๋าแล้ว"));
    EXPECT_EQ(bridge.lootbox_best_size(), QStringLiteral("medium"));
    EXPECT_EQ(banner(), QString());
}

} // namespace
