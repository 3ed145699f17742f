// A request that changes something, against a service that carries it out
// and closes the connection before it answers: the main window signed in to
// the stand-in as its owner, one action of each kind through the bridge the
// window's buttons call. The request reaches the service once, the service
// makes the change once, the player is told that the outcome is unknown (no
// success, no plain failure), and what the change touches is loaded again, so
// that the window shows what the service holds.
#include "windowed_wiring.h"

#include "net/client.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

class ChangesOnce;

struct ChangeCase
{
    const char* name;
    const char* path; // the POST
    std::function<void(ChangesOnce&)> prepare; // brings the page and what it acts on
    std::function<void(ChangesOnce&)> act; // the player's action
    std::function<QString(ChangesOnce&)> told; // where its outcome is told
    const char* reload; // the GET that loads again what it touches (none: nothing is shown of it)
    // What the change moves, read from the service and as the window shows
    // it, and how much one change moves it (none: the one request is the one change).
    std::function<qint64(ChangesOnce&)> held = {};
    std::function<qint64(ChangesOnce&)> shown = {};
    std::function<qint64(ChangesOnce&)> delta = {};
    // What the window tells once the state is loaded again, as the service
    // says it (none: that the outcome is unknown).
    std::function<QString(ChangesOnce&)> service_told = {};
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case against a drop of the next answer only, and of every answer.
class ChangesOnce : public wiringtest::WindowedWiring,
                    public testing::WithParamInterface<std::tuple<ChangeCase, int>>
{
public:
    // The cases act through the bridge the window's buttons call.
    using wiringtest::Wiring::bridge;
    using wiringtest::Wiring::standin;
    const char* token() const override { return kOwnerToken; }

    // The owner on the admin page with DemoRex chosen and his balance shown.
    void choose_demo()
    {
        open_admin();
        bridge.admin_select_player(QString::fromLatin1(kDemoId));
        ASSERT_TRUE(wait_for([&] { return bridge.admin_player_coins() != QStringLiteral("–"); }));
    }
    void open_admin()
    {
        bridge.navigate(QStringLiteral("admin"));
        ASSERT_TRUE(wait_for([&] {
            return bridge.admin_player_rows()->rowCount() > 1 && bridge.topup_review_rows()->rowCount() > 0;
        }));
    }
    void open_shop()
    {
        bridge.navigate(QStringLiteral("shop"));
        ASSERT_TRUE(wait_for([&] {
            return bridge.corpse_rows()->rowCount() > 0 && bridge.lootbox_rows()->rowCount() > 0
                && bridge.pass_loaded();
        }));
    }
    qint64 service_coins(const QString& path)
    {
        return standin.get(path, QString::fromLatin1(kOwnerToken)).json().value("coins").toInteger(-1);
    }
    // The map page with a pin of the owner's own saved and listed.
    void save_own_pin()
    {
        bridge.navigate(QStringLiteral("map"));
        ASSERT_TRUE(
            wait_for([&] { return bridge.map_image_ready() && requests_to("GET", "/api/map/pins") > 0; }));
        bridge.set_pin_armed(true);
        bridge.map_point_chosen(1024, 512);
        bridge.set_pin_name(QStringLiteral("รังไข่"));
        bridge.map_pin_save();
        ASSERT_TRUE(wait_for([&] { return !own_pin().isEmpty() && !bridge.pin_saving(); }));
    }
    QString own_pin() const
    {
        for (const SharedPinRow& r : bridge.shared_pin_rows()->rows())
            if (r.mine)
                return r.id;
        return {};
    }
    QString last_toast() const
    {
        const auto toasts = app->notices.toasts();
        return toasts.isEmpty() ? QString() : toasts.last().text;
    }
    // The owner's balance at the service and in the window's header.
    static qint64 own_coins(ChangesOnce& t) { return t.service_coins(QStringLiteral("/api/wallet")); }
    static qint64 shown_coins(ChangesOnce& t) { return number_in(t.bridge.coin_balance_text()); }
    static qint64 number_in(const QString& shown)
    {
        QString digits;
        for (const QChar ch : shown)
            if (ch.isDigit() || ch == QLatin1Char('-'))
                digits += ch;
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        return ok ? n : -1;
    }
    // Whether a GET of `get` went out after the last POST of `post` and was answered.
    bool loaded_after(const QString& post, const QString& get)
    {
        const QJsonArray posts = request_log(QStringLiteral("POST"), post);
        if (posts.isEmpty())
            return false;
        const qint64 sent = posts.last().toObject().value("seq").toInteger();
        for (const auto& r : request_log(QStringLiteral("GET"), get))
            if (r.toObject().value("seq").toInteger() > sent && r.toObject().value("answered").toBool())
                return true;
        return false;
    }
};

TEST_P(ChangesOnce, ALostAnswerMakesOneChangeAndIsToldAsUnknown)
{
    const auto& [c, drops] = GetParam();
    c.prepare(*this);
    if (HasFatalFailure())
        return;
    const QString path = QString::fromLatin1(c.path);
    const qint64 before = c.held ? c.held(*this) : 0;
    const int posts = requests_to(QStringLiteral("POST"), path);
    script(path, QJsonObject { { "drop", true }, { "times", drops } });
    c.act(*this);
    ASSERT_TRUE(wait_for([&] { return answered(QStringLiteral("POST"), path); }));
    // Whatever else the toolkit might send has had its chance.
    EXPECT_TRUE(count_stays(QStringLiteral("POST"), path, posts + 1))
        << requests_to(QStringLiteral("POST"), path);
    if (c.reload) {
        EXPECT_TRUE(wait_for([&] { return loaded_after(path, QString::fromLatin1(c.reload)); }));
    }
    // Neither a success nor a failure to try again after: the outcome is
    // unknown, or, where what was loaded again tells it, what the service says.
    const auto told_as_it_is = [&] {
        const QString now = c.told(*this);
        return (now.startsWith(QStringLiteral("⚠️")) && now.contains(net::kTextOutcomeUnknown))
            || (c.service_told && !now.isEmpty() && now == c.service_told(*this));
    };
    EXPECT_TRUE(wait_for(told_as_it_is)) << c.told(*this).toStdString();
    // And so it stays once what was loaded again is shown.
    EXPECT_TRUE(stays_true_for(told_as_it_is, 300)) << c.told(*this).toStdString();
    if (c.held) {
        const qint64 after = before + c.delta(*this);
        EXPECT_EQ(c.held(*this), after);
        EXPECT_TRUE(wait_for([&] { return c.shown(*this) == after; })) << c.shown(*this);
    }
}

const QString kDemoWallet = QStringLiteral("/api/admin/wallet/") + QString::fromLatin1(kDemoId);

INSTANTIATE_TEST_SUITE_P(Changes, ChangesOnce,
    testing::Combine(
        testing::Values(
            ChangeCase { "AdminCoins", "/api/admin/coins", [](ChangesOnce& t) { t.choose_demo(); },
                [](ChangesOnce& t) { t.bridge.admin_adjust_coins(QStringLiteral("50")); },
                [](ChangesOnce& t) { return t.bridge.admin_coin_status(); },
                "/api/admin/wallet/76561190000000011",
                [](ChangesOnce& t) { return t.service_coins(kDemoWallet); },
                [](ChangesOnce& t) { return ChangesOnce::number_in(t.bridge.admin_player_coins()); },
                [](ChangesOnce&) { return qint64(50); } },
            ChangeCase { "AdminGameCommand", "/api/admin/game", [](ChangesOnce& t) { t.choose_demo(); },
                [](ChangesOnce& t) { t.bridge.admin_player_action(QStringLiteral("heal")); },
                [](ChangesOnce& t) { return t.bridge.game_required_hint(); }, "/api/admin/players" },
            ChangeCase { "TopUpApproval", "/api/admin/topups/tu-seed-1",
                [](ChangesOnce& t) { t.open_admin(); },
                [](ChangesOnce& t) { t.bridge.admin_topup_decide(QStringLiteral("tu-seed-1"), true); },
                [](ChangesOnce& t) { return t.bridge.game_required_hint(); }, "/api/admin/topups" },
            ChangeCase { "PromptPayNumber", "/api/admin/economy", [](ChangesOnce& t) { t.open_admin(); },
                [](ChangesOnce& t) { t.bridge.admin_save_promptpay(QStringLiteral("0812345678")); },
                [](ChangesOnce& t) { return t.bridge.game_required_hint(); }, "/api/admin/topups" },
            ChangeCase { "Broadcast", "/api/admin/announcements/broadcast",
                [](ChangesOnce& t) {
                    t.open_admin();
                    t.bridge.announce_preview(QStringLiteral("ทดสอบประกาศ"), 0);
                    ASSERT_TRUE(wait_for([&] { return t.bridge.announce_ready(); }));
                },
                [](ChangesOnce& t) {
                    t.bridge.announce_broadcast();
                    t.bridge.dialog_accept(true);
                },
                [](ChangesOnce& t) { return t.bridge.announce_status(); }, nullptr },
            ChangeCase { "CorpsePurchase", "/api/shop/corpse", [](ChangesOnce& t) { t.open_shop(); },
                [](ChangesOnce& t) {
                    t.bridge.shop_buy_corpse(t.bridge.corpse_rows()->rows()[0].id);
                    t.bridge.dialog_accept(true);
                },
                [](ChangesOnce& t) { return t.bridge.corpse_bag_hint(); }, "/api/wallet",
                &ChangesOnce::own_coins, &ChangesOnce::shown_coins,
                [](ChangesOnce& t) { return -qint64(t.bridge.corpse_rows()->rows()[0].price); } },
            ChangeCase { "LootBox", "/api/shop/lootbox", [](ChangesOnce& t) { t.open_shop(); },
                [](ChangesOnce& t) {
                    t.bridge.lootbox_open(t.bridge.lootbox_rows()->rows()[0].id);
                    if (t.bridge.dlg_open())
                        t.bridge.dialog_accept(true);
                },
                [](ChangesOnce& t) { return t.bridge.loot_title(); }, "/api/wallet", &ChangesOnce::own_coins,
                &ChangesOnce::shown_coins,
                [](ChangesOnce& t) { return -qint64(t.bridge.lootbox_rows()->rows()[0].price); } },
            ChangeCase { "DailyReward", "/api/wallet/daily", [](ChangesOnce& t) { t.open_shop(); },
                [](ChangesOnce& t) { t.bridge.daily_claim(); },
                [](ChangesOnce& t) { return t.bridge.corpse_bag_hint(); }, "/api/wallet" },
            ChangeCase { "PassClaim", "/api/pass/claim", [](ChangesOnce& t) { t.open_shop(); },
                [](ChangesOnce& t) { t.bridge.pass_claim_all(); },
                [](ChangesOnce& t) { return t.bridge.pass_status(); }, "/api/pass" },
            ChangeCase { "FriendRequest", "/api/friends/request", [](ChangesOnce&) {},
                [](ChangesOnce& t) { t.bridge.friend_request(-1, QStringLiteral("76561190000000044")); },
                [](ChangesOnce& t) { return t.bridge.friend_status(); }, "/api/friends" },
            ChangeCase { "PinRemoval", "/api/map/pins/delete", [](ChangesOnce& t) { t.save_own_pin(); },
                [](ChangesOnce& t) { t.bridge.map_action_c(t.own_pin()); },
                [](ChangesOnce& t) { return t.bridge.map_hint_text(); }, "/api/map/pins",
                [](ChangesOnce& t) {
                    return qint64(
                        t.standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(kOwnerToken))
                            .json()
                            .value("pins")
                            .toArray()
                            .size());
                },
                [](ChangesOnce& t) { return qint64(t.bridge.shared_pin_rows()->rowCount()); },
                [](ChangesOnce&) { return qint64(-1); } },
            ChangeCase { "StashStore", "/api/stash/start",
                [](ChangesOnce& t) {
                    ASSERT_TRUE(wait_for([&] { return t.bridge.stash_slot_rows()->rowCount() > 0; }));
                },
                [](ChangesOnce& t) {
                    t.bridge.stash_slot_action(0, QStringLiteral("store"));
                    t.bridge.dialog_accept(true);
                },
                [](ChangesOnce& t) { return t.last_toast(); }, "/api/stash" },
            ChangeCase { "HelpTool", "/api/help/start", [](ChangesOnce&) {},
                [](ChangesOnce& t) { t.bridge.help_start(QStringLiteral("drop")); },
                [](ChangesOnce& t) { return t.bridge.help_status(); }, "/api/help", {}, {}, {},
                [](ChangesOnce& t) {
                    const QJsonObject help
                        = t.standin.get(QStringLiteral("/api/help"), QString::fromLatin1(kOwnerToken)).json();
                    return help.value("op").toObject().value("msg").toString();
                } }),
        testing::Values(1, -1)),
    [](const auto& info) {
        const int drops = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name)
            + (drops < 0 ? "_EveryAnswerDropped" : "_OneAnswerDropped");
    });

} // namespace
