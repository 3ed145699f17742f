// A request that changes something, against a service that carries it out
// and closes the connection before it answers: the main window signed in to
// the stand-in as its owner, one action of each kind through the bridge the
// window's buttons call. The request reaches the service once, the service
// makes the change once, the player is told that the outcome is unknown (no
// success, no plain failure), and what the change touches is loaded again, so
// that the window shows what the service holds. The changes that hold
// themselves back are tried again while that read is on its way, and send
// nothing; each of them is also tried against every other way of losing the
// answer: a reset connection, an answer after the time-out, a 2xx that
// cannot be read, a gateway's 502 or 504 page, and one whose read again
// fails once (it is asked again, and the change waits for its answer).
#include "windowed_wiring.h"

#include "features/session.h"
#include "net/client.h"

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

constexpr char kOwnerId[] = "76561190000000001";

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
    // The change holds itself back until what it touches has been read
    // again: pressed once more meanwhile, it sends nothing; `offered` says
    // whether the window offers it (none: the window has no sign of it),
    // `offered_again` whether it does once the read has answered.
    bool holds = false;
    std::function<bool(ChangesOnce&)> offered = {};
    bool offered_again = true;
    // The unknown outcome's own words, where they are not the common ones.
    const char* unknown_told = nullptr;
    // Whether they stay (a status line) or go after a while (a toast).
    bool told_lasts = true;
    // How many of the other losses the holding round tries, in their order,
    // where what it acts on runs out (none: every one).
    int rounds = 0;
};

// Ways of losing a change's answer after the service has made the change:
// each a fault of the stand-in, and the client's time-out it needs.
struct Loss
{
    const char* name;
    QJsonObject fault;
    bool late = false;
    // The first read of what the change touched fails too.
    bool read_fails = false;
};

const QList<Loss>& every_other_loss()
{
    static const QList<Loss> losses {
        { "reset", QJsonObject { { "reset", true } } },
        { "late answer", QJsonObject { { "delayMs", 7000 } }, true },
        { "the read again fails once", QJsonObject { { "status", 200 }, { "malformed", true } }, false,
            true },
        { "unreadable 2xx", QJsonObject { { "status", 200 }, { "malformed", true } } },
        { "gateway 502",
            QJsonObject { { "status", 502 }, { "body", "<html><h1>502 Bad Gateway</h1></html>" } } },
        { "gateway 504",
            QJsonObject { { "status", 504 }, { "body", "<html><h1>504 Gateway Timeout</h1></html>" } } },
    };
    return losses;
}
// The client's time-out in a round with a late answer: the answer comes
// after it, the read again before it.
constexpr int kShortTimeoutMs = 4000;
// A gateway's page for the read again that fails.
const QJsonObject kReadFailure { { "status", 502 }, { "body", "<html><h1>502 Bad Gateway</h1></html>" } };

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case against a drop of the next answer only, and of every answer;
// the changes that hold themselves back also against every other loss, in
// one entry (0).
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
    // The shop open and a corpse bought into the bag, its purchase settled.
    void corpse_in_bag()
    {
        open_shop();
        if (HasFatalFailure())
            return;
        bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
        bridge.dialog_accept(true);
        ASSERT_TRUE(wait_for([&] {
            return !bridge.corpse_bag_empty() && bridge.corpse_bag_rows()->rowCount() > 0
                && !bridge.shop_reloading() && bridge.corpse_bag_hint().startsWith(QStringLiteral("✅"));
        }));
    }
    qint64 service_coins(const QString& path)
    {
        return standin.get(path, QString::fromLatin1(kOwnerToken)).json().value("coins").toInteger(-1);
    }
    // The map page with a pin of the owner's own saved and listed.
    void save_own_pin()
    {
        choose_pin_point();
        if (HasFatalFailure())
            return;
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
    // The Prime steps of the demo player, signed in as him, with an open one.
    void open_prime_steps()
    {
        if (app->session.my_steam_id != QString::fromLatin1(kDemoId))
            sign_in_as(kDemoToken, kDemoId);
        ASSERT_TRUE(wait_for([&] { return open_step() && !bridge.prime_steps_held(); }));
    }
    void SetUp() override
    {
        wiringtest::WindowedWiring::SetUp();
        if (HasFatalFailure())
            return;
        QAbstractItemModel* toasts = bridge.toast_rows();
        const auto note = [this] { note_toasts(); };
        QObject::connect(toasts, &QAbstractItemModel::modelReset, toasts, note);
        QObject::connect(toasts, &QAbstractItemModel::rowsInserted, toasts, note);
        QObject::connect(toasts, &QAbstractItemModel::dataChanged, toasts, note);
    }
    // The toasts told since this round began, as they came: a toast goes
    // after a while, the round's checks may come later.
    void note_toasts()
    {
        for (const auto& toast : app->notices.toasts())
            if (toast.created >= round_started
                && std::none_of(round_toasts.begin(), round_toasts.end(),
                    [&](const ToastEntry& t) { return t.created == toast.created && t.text == toast.text; }))
                round_toasts.append(toast);
    }
    // The first toast since this round began that tells an unknown outcome,
    // else the last one: the operation's own toasts may follow it.
    QString unknown_toast_since_round()
    {
        note_toasts();
        for (const auto& toast : round_toasts)
            if (toast.text.startsWith(QStringLiteral("⚠️")))
                return toast.text;
        return round_toasts.isEmpty() ? QString() : round_toasts.last().text;
    }
    void start_round()
    {
        round_started = SteadyClock::now();
        round_toasts.clear();
    }
    SteadyClock::time_point round_started;
    QList<ToastEntry> round_toasts;
    std::optional<PrimeQuestStepRow> open_step() const
    {
        for (const PrimeQuestStepRow& r : bridge.prime_step_rows()->rows())
            if (r.id == QLatin1String("mud"))
                return r;
        return std::nullopt;
    }
    // The steps done, as the service's last live state says and as shown.
    static qint64 service_steps_done(ChangesOnce& t)
    {
        const net::Json* state = features::session_last_state(t.app->session);
        qint64 done = 0;
        if (state)
            for (const net::Json& c : net::json_elements(
                     net::json_member(net::json_member(net::json_member(*state, "self"), "prime"), "conds")))
                done += net::json_flag(c, "done");
        return done;
    }
    static qint64 shown_steps_done(ChangesOnce& t)
    {
        qint64 done = 0;
        for (const PrimeQuestStepRow& r : t.bridge.prime_step_rows()->rows())
            done += r.done;
        return done;
    }
    qint64 prime_delta = 0; // what the last tick moves the count by
    // The owner's friends at the service.
    static qint64 own_friends(ChangesOnce& t) { return t.service_count("/api/friends", "friends"); }
    // The length of a list the service holds for the owner.
    qint64 service_count(const char* path, const char* list)
    {
        return standin.get(QString::fromLatin1(path), QString::fromLatin1(kOwnerToken))
            .json()
            .value(QLatin1String(list))
            .toArray()
            .size();
    }
    // A request to the owner from the second player, a friend of his no
    // longer, listed on the owner's page as it comes over the live link.
    void request_from_second()
    {
        const QJsonObject owner { { "steamId", QString::fromLatin1(kOwnerId) } };
        standin.post_json(QStringLiteral("/api/friends/remove"), owner, QString::fromLatin1(kSecondToken));
        ASSERT_EQ(
            standin
                .post_json(QStringLiteral("/api/friends/request"), owner, QString::fromLatin1(kSecondToken))
                .status,
            200);
        ASSERT_TRUE(wait_for([&] {
            for (const FriendRequestRow& r : bridge.friend_request_rows()->rows())
                if (r.incoming && r.steam_id == QString::fromLatin1(kSecondId))
                    return true;
            return false;
        }));
    }
    // The map page with a point chosen and named for a new pin.
    void choose_pin_point()
    {
        bridge.navigate(QStringLiteral("map"));
        ASSERT_TRUE(
            wait_for([&] { return bridge.map_image_ready() && requests_to("GET", "/api/map/pins") > 0; }));
        bridge.set_pin_armed(true);
        bridge.map_point_chosen(1024, 512);
        bridge.set_pin_name(QStringLiteral("แหล่งน้ำ"));
        ASSERT_TRUE(wait_for([&] { return bridge.pin_picked(); }));
    }
    static qint64 service_pins(ChangesOnce& t) { return t.service_count("/api/map/pins", "pins"); }
    // The demo player's shop, whose pass has tiers still to buy.
    void open_demo_pass()
    {
        if (app->session.my_steam_id != QString::fromLatin1(kDemoId))
            sign_in_as(kDemoToken, kDemoId);
        open_shop();
    }
    // The cheapest tier not yet owned, and what it costs.
    std::optional<PassTierRow> tier_to_buy() const
    {
        for (const PassTierRow& r : bridge.pass_tier_rows()->rows())
            if (!r.owned && r.cost >= 0 && r.price > 0)
                return r;
        return std::nullopt;
    }
    qint64 pass_delta = 0; // what the last purchase costs
    static qint64 demo_coins(ChangesOnce& t)
    {
        return t.standin.get(QStringLiteral("/api/wallet"), QString::fromLatin1(kDemoToken))
            .json()
            .value("coins")
            .toInteger(-1);
    }
    // The top-up tab with its first package and a slip chosen.
    void choose_slip()
    {
        open_shop();
        const QString slip = dir.path("slip.jpg");
        QImage picture(64, 64, QImage::Format_RGB888);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(slip, "JPEG"));
        pick_slip = [slip](QObject*, std::function<void(const QString&)> chosen) { chosen(slip); };
        bridge.topup_select_package(0);
        bridge.topup_pick_slip();
        ASSERT_TRUE(wait_for([&] { return bridge.topup_slip_status() == QStringLiteral("slip.jpg"); }));
    }
    // The player's top-ups, at the service and as the tab lists them.
    static qint64 own_topups(ChangesOnce& t) { return t.service_count("/api/shop", "myTopups"); }
    static qint64 shown_topups(ChangesOnce& t) { return t.bridge.topup_history_rows()->rowCount(); }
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
    // One change whose answer is lost after the service made it: what the
    // window tells, the read again, and no repeat before it.
    void lose_one_answer(const ChangeCase& c, const Loss& loss);
    // The GETs of `get` that came after the last POST of `post`.
    QList<QJsonObject> reads_after(const QString& post, const QString& get)
    {
        const QJsonArray posts = request_log(QStringLiteral("POST"), post);
        QList<QJsonObject> out;
        if (posts.isEmpty())
            return out;
        const qint64 sent = posts.last().toObject().value("seq").toInteger();
        for (const auto& r : request_log(QStringLiteral("GET"), get))
            if (r.toObject().value("seq").toInteger() > sent)
                out.append(r.toObject());
        return out;
    }
    // Whether such GETs went out and every one was answered.
    bool loaded_after(const QString& post, const QString& get)
    {
        const auto reads = reads_after(post, get);
        return !reads.isEmpty() && std::all_of(reads.begin(), reads.end(), [](const QJsonObject& r) {
            return r.value("answered").toBool();
        });
    }
    // Whether such a GET waits at the stand-in, after `failed` that were answered.
    bool read_waits_after(const QString& post, const QString& get, int failed)
    {
        const auto reads = reads_after(post, get);
        const auto answered = std::count_if(
            reads.begin(), reads.end(), [](const QJsonObject& r) { return r.value("answered").toBool(); });
        return answered >= failed && answered < reads.size();
    }
};

TEST_P(ChangesOnce, ALostAnswerMakesOneChangeAndIsToldAsUnknown)
{
    const auto& [c, drops] = GetParam();
    QList<Loss> losses;
    if (drops != 0)
        losses.append({ "drop", QJsonObject { { "drop", true }, { "times", drops } } });
    else
        losses = every_other_loss().mid(0, c.rounds > 0 ? c.rounds : -1);
    for (const Loss& loss : losses) {
        // What is read again of a change with nothing to read can fail nowhere.
        if (loss.read_fails && !c.reload)
            continue;
        SCOPED_TRACE(loss.name);
        lose_one_answer(c, loss);
        if (HasFatalFailure())
            return;
    }
}

void ChangesOnce::lose_one_answer(const ChangeCase& c, const Loss& loss)
{
    c.prepare(*this);
    if (HasFatalFailure())
        return;
    const QString path = QString::fromLatin1(c.path);
    const QString reload = c.reload ? QString::fromLatin1(c.reload) : QString();
    const qint64 before = c.held ? c.held(*this) : 0;
    const int posts = requests_to(QStringLiteral("POST"), path);
    // The reads again after the change wait at the stand-in until the
    // round has pressed and looked; the first fails where the loss says so.
    const bool reads_wait = c.holds && c.reload;
    if (reads_wait) {
        const QJsonObject after { { "method", "POST" }, { "path", path } };
        if (loss.read_fails) {
            QJsonObject failure = kReadFailure;
            failure.insert("method", "GET");
            failure.insert("after", after);
            script(reload, failure);
        }
        script(reload,
            QJsonObject { { "method", "GET" }, { "hold", true }, { "times", -1 }, { "after", after } });
    }
    QJsonObject fault = loss.fault;
    fault.insert("method", "POST");
    script(path, fault);
    if (loss.late)
        app->client.set_timeouts(kShortTimeoutMs, kShortTimeoutMs);
    start_round();
    c.act(*this);
    // Neither a success nor a failure to try again after: the outcome is
    // unknown, or, where what was loaded again tells it, what the service says.
    const QString unknown = c.unknown_told ? QString::fromUtf8(c.unknown_told) : net::kTextOutcomeUnknown;
    const auto told_unknown = [&] {
        const QString now = c.told(*this);
        return now.startsWith(QStringLiteral("⚠️")) && now.contains(unknown);
    };
    const auto told_as_it_is = [&] {
        const QString now = c.told(*this);
        return told_unknown() || (c.service_told && !now.isEmpty() && now == c.service_told(*this));
    };
    if (c.holds) {
        // Nothing is read again yet (nor asked of the service here, whose
        // reads wait): the outcome is unknown.
        EXPECT_TRUE(wait_for(told_unknown)) << c.told(*this).toStdString();
        ASSERT_TRUE(wait_for([&] { return requests_to(QStringLiteral("POST"), path) == posts + 1; }));
        // The read again waits at the stand-in (after the one that failed,
        // which is asked again).
        if (reads_wait) {
            ASSERT_TRUE(wait_for([&] { return read_waits_after(path, reload, loss.read_fails ? 1 : 0); }))
                << reads_after(path, reload).size() << " reads after the change";
        }
        // Before what it touches has been read, the window offers no repeat
        // of the change, still tells that its outcome is unknown, and a press
        // sends nothing.
        if (c.offered) {
            ASSERT_TRUE(wait_for([&] { return !c.offered(*this); }));
        }
        EXPECT_TRUE(told_unknown()) << c.told(*this).toStdString();
        c.act(*this);
        EXPECT_TRUE(count_stays(QStringLiteral("POST"), path, posts + 1))
            << requests_to(QStringLiteral("POST"), path);
        if (reads_wait)
            standin.post_json(
                QStringLiteral("/_standin/release"), QJsonObject { { "method", "GET" }, { "path", reload } });
    }
    ASSERT_TRUE(wait_for([&] { return answered(QStringLiteral("POST"), path); }));
    if (loss.late)
        app->client.set_timeouts(20000, 50000);
    // Whatever else the toolkit might send has had its chance.
    EXPECT_TRUE(count_stays(QStringLiteral("POST"), path, posts + 1))
        << requests_to(QStringLiteral("POST"), path);
    if (c.reload) {
        EXPECT_TRUE(wait_for([&] { return loaded_after(path, reload); }));
    }
    EXPECT_TRUE(wait_for(told_as_it_is)) << c.told(*this).toStdString();
    // And so it stays once what was loaded again is shown.
    if (c.told_lasts) {
        EXPECT_TRUE(stays_true_for(told_as_it_is, 300)) << c.told(*this).toStdString();
    }
    if (c.held) {
        const qint64 after = before + c.delta(*this);
        EXPECT_TRUE(wait_for([&] { return c.held(*this) == after; })) << c.held(*this);
        EXPECT_TRUE(wait_for([&] { return c.shown(*this) == after; })) << c.shown(*this);
    }
    if (c.offered && c.holds) {
        if (c.offered_again) {
            EXPECT_TRUE(wait_for([&] { return c.offered(*this); }));
        } else {
            EXPECT_TRUE(stays_true_for([&] { return !c.offered(*this); }, 300));
        }
    }
}

const QString kDemoWallet = QStringLiteral("/api/admin/wallet/") + QString::fromLatin1(kDemoId);

const ChangeCase kChanges[] = {
    ChangeCase { "AdminCoins", "/api/admin/coins", [](ChangesOnce& t) { t.choose_demo(); },
        [](ChangesOnce& t) { t.bridge.admin_adjust_coins(QStringLiteral("50")); },
        [](ChangesOnce& t) { return t.bridge.admin_coin_status(); }, "/api/admin/wallet/76561190000000011",
        [](ChangesOnce& t) { return t.service_coins(kDemoWallet); },
        [](ChangesOnce& t) { return ChangesOnce::number_in(t.bridge.admin_player_coins()); },
        [](ChangesOnce&) { return qint64(50); }, {}, true },
    ChangeCase { "AdminGameCommand", "/api/admin/game", [](ChangesOnce& t) { t.choose_demo(); },
        [](ChangesOnce& t) { t.bridge.admin_player_action(QStringLiteral("heal")); },
        [](ChangesOnce& t) { return t.bridge.game_required_hint(); }, "/api/admin/players" },
    ChangeCase { "TopUpApproval", "/api/admin/topups/tu-seed-1", [](ChangesOnce& t) { t.open_admin(); },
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
        // A broadcast leaves nothing to read back: the preview it may have
        // used up is not offered again.
        [](ChangesOnce& t) { return t.bridge.announce_status(); }, nullptr, {}, {}, {}, {}, true,
        [](ChangesOnce& t) { return t.bridge.announce_ready(); }, false,
        "ประกาศอาจส่งถึงผู้เล่นแล้ว ฟังตัวอย่างใหม่ก่อนส่งอีกครั้ง" },
    // The Prime quest comes with the live states: those after the answer
    // are its reading again.
    ChangeCase { "PrimeStep", "/api/prime", [](ChangesOnce& t) { t.open_prime_steps(); },
        [](ChangesOnce& t) {
            const auto step = t.open_step();
            ASSERT_TRUE(step);
            // A press the steps hold back moves nothing.
            if (!t.bridge.prime_steps_held())
                t.prime_delta = step->done ? -1 : 1;
            t.bridge.prime_step_toggle(step->id, !step->done);
        },
        [](ChangesOnce& t) { return t.unknown_toast_since_round(); }, nullptr,
        &ChangesOnce::service_steps_done, &ChangesOnce::shown_steps_done,
        [](ChangesOnce& t) { return t.prime_delta; }, {}, true,
        [](ChangesOnce& t) { return !t.bridge.prime_steps_held(); }, true, nullptr, false },
    ChangeCase { "CorpsePurchase", "/api/shop/corpse", [](ChangesOnce& t) { t.open_shop(); },
        [](ChangesOnce& t) {
            t.bridge.shop_buy_corpse(t.bridge.corpse_rows()->rows()[0].id);
            t.bridge.dialog_accept(true);
        },
        [](ChangesOnce& t) { return t.bridge.corpse_bag_hint(); }, "/api/wallet", &ChangesOnce::own_coins,
        &ChangesOnce::shown_coins,
        [](ChangesOnce& t) { return -qint64(t.bridge.corpse_rows()->rows()[0].price); }, {}, true,
        [](ChangesOnce& t) { return !t.bridge.shop_reloading(); } },
    ChangeCase { "LootBox", "/api/shop/lootbox", [](ChangesOnce& t) { t.open_shop(); },
        [](ChangesOnce& t) {
            t.bridge.lootbox_open(t.bridge.lootbox_rows()->rows()[0].id);
            if (t.bridge.dlg_open())
                t.bridge.dialog_accept(true);
        },
        [](ChangesOnce& t) { return t.bridge.loot_title(); }, "/api/wallet", &ChangesOnce::own_coins,
        &ChangesOnce::shown_coins,
        [](ChangesOnce& t) { return -qint64(t.bridge.lootbox_rows()->rows()[0].price); }, {}, true,
        [](ChangesOnce& t) { return !t.bridge.shop_reloading() && !t.bridge.lootbox_spinning(); } },
    ChangeCase { "TopUpSlip", "/api/topup", [](ChangesOnce& t) { t.choose_slip(); },
        [](ChangesOnce& t) { t.bridge.topup_send_slip(); },
        [](ChangesOnce& t) { return t.bridge.corpse_bag_hint(); }, "/api/shop", &ChangesOnce::own_topups,
        &ChangesOnce::shown_topups, [](ChangesOnce&) { return qint64(1); }, {}, true,
        [](ChangesOnce& t) { return !t.bridge.shop_reloading(); } },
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
        [](ChangesOnce& t) { return t.bridge.map_hint_text(); }, "/api/map/pins", &ChangesOnce::service_pins,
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
        [](ChangesOnce& t) { return t.unknown_toast_since_round(); }, "/api/stash", {}, {}, {}, {}, true,
        [](ChangesOnce& t) { return !t.bridge.stash_reloading(); }, true, nullptr, false },
    ChangeCase { "HelpTool", "/api/help/start", [](ChangesOnce&) {},
        [](ChangesOnce& t) { t.bridge.help_start(QStringLiteral("drop")); },
        [](ChangesOnce& t) { return t.bridge.help_status(); }, "/api/help", {}, {}, {},
        [](ChangesOnce& t) {
            const QJsonObject help
                = t.standin.get(QStringLiteral("/api/help"), QString::fromLatin1(kOwnerToken)).json();
            // A drop refused for its cooldown leaves no operation: the idle line.
            const QString msg = help.value("op").toObject().value("msg").toString();
            return help.value("op").toObject().isEmpty() ? QStringLiteral("เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ")
                                                         : msg;
        },
        true, [](ChangesOnce& t) { return !t.bridge.help_busy() && !t.bridge.help_reloading(); }, true,
        nullptr,
        // The operation goes on at the service: its line moves on with the
        // polls, so it is checked once, not held.
        false },
};

// The holding changes tried only against the other losses.
const ChangeCase kHeldChanges[] = {
    ChangeCase { "FriendAccept", "/api/friends/respond", [](ChangesOnce& t) { t.request_from_second(); },
        [](ChangesOnce& t) { t.bridge.friend_respond(QString::fromLatin1(kSecondId), true); },
        // The card's line, which the toasts may cover: told in a toast too.
        [](ChangesOnce& t) {
            const QString toast = t.unknown_toast_since_round();
            return toast.startsWith(QStringLiteral("⚠️")) ? t.bridge.friend_status() : toast;
        },
        "/api/friends", &ChangesOnce::own_friends,
        [](ChangesOnce& t) { return qint64(t.bridge.friend_count()); },
        [](ChangesOnce&) { return qint64(1); }, {}, true,
        [](ChangesOnce& t) { return !t.bridge.friends_reloading(); } },
    ChangeCase { "PinSave", "/api/map/pins", [](ChangesOnce& t) { t.choose_pin_point(); },
        [](ChangesOnce& t) { t.bridge.map_pin_save(); },
        [](ChangesOnce& t) { return t.bridge.map_hint_text(); }, "/api/map/pins", &ChangesOnce::service_pins,
        [](ChangesOnce& t) { return qint64(t.bridge.shared_pin_rows()->rowCount()); },
        [](ChangesOnce&) { return qint64(1); }, {}, true,
        [](ChangesOnce& t) {
            return t.bridge.pin_picked() && !t.bridge.pin_saving() && !t.bridge.pins_reloading();
        } },
    // A corpse bought into the bag for each round, then spawned.
    ChangeCase { "BagSpawn", "/api/bag/spawn", [](ChangesOnce& t) { t.corpse_in_bag(); },
        [](ChangesOnce& t) {
            t.bridge.bag_spawn_corpse(t.bridge.corpse_bag_rows()->rows()[0].id);
            if (t.bridge.dlg_open())
                t.bridge.dialog_accept(true);
        },
        [](ChangesOnce& t) { return t.bridge.corpse_bag_hint(); }, "/api/wallet", {}, {}, {}, {}, true,
        [](ChangesOnce& t) { return !t.bridge.shop_reloading(); } },
    // Three tiers to buy: three rounds.
    ChangeCase { "PassPurchase", "/api/pass/buy", [](ChangesOnce& t) { t.open_demo_pass(); },
        [](ChangesOnce& t) {
            const auto tier = t.tier_to_buy();
            ASSERT_TRUE(tier);
            // A press the pass holds back moves nothing.
            if (!t.bridge.pass_busy() && !t.bridge.pass_reloading())
                t.pass_delta = -qint64(tier->cost);
            t.bridge.pass_buy(tier->id);
            if (t.bridge.dlg_open())
                t.bridge.dialog_accept(true);
        },
        [](ChangesOnce& t) { return t.bridge.pass_status(); }, "/api/pass", &ChangesOnce::demo_coins,
        &ChangesOnce::shown_coins, [](ChangesOnce& t) { return t.pass_delta; }, {}, true,
        [](ChangesOnce& t) {
            return t.bridge.pass_loaded() && !t.bridge.pass_busy() && !t.bridge.pass_reloading();
        },
        true, nullptr, true, 3 },
};

std::string change_name(const testing::TestParamInfo<std::tuple<ChangeCase, int>>& info)
{
    const int drops = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name)
        + (drops < 0        ? "_EveryAnswerDropped"
                : drops > 0 ? "_OneAnswerDropped"
                            : "_EveryOtherLoss");
}

std::vector<ChangeCase> holding_changes()
{
    std::vector<ChangeCase> out;
    for (const ChangeCase& c : kChanges)
        if (c.holds)
            out.push_back(c);
    out.insert(out.end(), std::begin(kHeldChanges), std::end(kHeldChanges));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangesOnce, testing::Combine(testing::ValuesIn(kChanges), testing::Values(1, -1)), change_name);
INSTANTIATE_TEST_SUITE_P(Holding, ChangesOnce,
    testing::Combine(testing::ValuesIn(holding_changes()), testing::Values(0)), change_name);

} // namespace
