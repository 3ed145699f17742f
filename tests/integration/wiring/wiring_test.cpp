// The running client's wiring of the community features: the shell's own
// AppState with the real service client and feature services, signed in
// to a fresh stand-in with the demo player's token, driven through the
// AppBridge callbacks the UI fires.
#include "wiring_fixture.h"

#include "app/communitymodule.h"
#include "config/log.h"
#include "friends/friends.h"
#include "platform/urlopen.h"
#include "shop/shop.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace wiringtest;

namespace {

// Every callback has exactly one handler in the running client, and each
// runs with neutral arguments against the service without harm or a
// stand-in's log line.
TEST_F(Wiring, EveryCallbackHasOneHandlerAndRunsWithNeutralArguments)
{
    EXPECT_EQ(bridge.callbacks_without_handler(), QStringList {});
    EXPECT_EQ(bridge.callbacks_installed_twice(), QStringList {});
    // Quitting ends the test's process, the slip picker is a modal file
    // dialog, and the skin editor needs the browser engine, which only the
    // skin editor's own tests set up.
    EXPECT_EQ(invoke_every_callback(bridge, { "restart_app", "topup_pick_slip", "skin_editor_retry" }),
        QStringList {});
    for (const char* page : { "home", "dino", "map", "voice", "shop", "bag", "notify", "help", "settings",
             "admin", "events", "community" })
        bridge.navigate(QString::fromLatin1(page));
    // The answers of what the handlers asked come in meanwhile.
    const auto log_clean = [] {
        QFile log(config_path(QStringLiteral("native.log")));
        return log.open(QIODevice::ReadOnly) && !log.readAll().contains("not built");
    };
    EXPECT_TRUE(stays_true_for(log_clean, 300)) << "a stand-in answered";
}

TEST_F(Wiring, FirstHelloAnnouncesUnseenFriendRequestsOnceAndRemembersThem)
{
    EXPECT_EQ(bridge.coin_balance_text(), QStringLiteral("1,250"));
    // The third player's request to the demo player is pending in the stand-in.
    ASSERT_TRUE(wait_for([&] { return bridge.friend_request_rows()->rowCount() > 0; }));
    ASSERT_TRUE(wait_for([&] {
        return read_state<bool>(
            [](AppState& s) { return s.prefs.seenRequests.contains(QStringLiteral("76561190000000033")); });
    }));
    const auto announced = [&] {
        return read_state<int>([](AppState& s) {
            int n = 0;
            for (const auto& e : s.notices.entries())
                n += e.text.startsWith(QStringLiteral("👥 มีคำขอเป็นเพื่อน 1 คน"));
            return n;
        });
    };
    EXPECT_EQ(announced(), 1);
    // The shell's own 20 s refresh knows who is signed in; a later list does
    // not announce the same request again.
    EXPECT_EQ(read_state<QString>([](AppState& s) { return s.session.my_steam_id.value_or(QString()); }),
        QString::fromLatin1(kDemoId));
    const int lists = requests_to("GET", "/api/friends");
    app->features.community->features.friends_refresh();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/friends") > lists; }));
    EXPECT_TRUE(stays_true_for([&] { return announced() == 1; }, 300));
}

// The home page, the first one a player sees, counts the bag without the
// shop or the bag page having been opened; opening it again asks afresh.
TEST_F(Wiring, TheHomePageCountsTheBagFromTheFirstGreeting)
{
    EXPECT_EQ(bridge.page(), QStringLiteral("home"));
    EXPECT_TRUE(wait_for([&] { return bridge.bag_corpse_count() == 3; })) << bridge.bag_corpse_count();
    EXPECT_EQ(requests_to("GET", "/api/shop"), 0);
    const int asked = requests_to("GET", "/api/wallet");
    bridge.navigate(QStringLiteral("map"));
    bridge.navigate(QStringLiteral("home"));
    EXPECT_TRUE(wait_for([&] { return requests_to("GET", "/api/wallet") == asked + 1; }));
}

// Floods through the stand-in's live session: twenty thousand friend
// requests, each from another sender, then two thousand announcements, each
// its own. What they trigger is merged per second: a handful of list reloads
// and speech downloads, a few notifications, and a bounded list of the
// senders remembered.
TEST_F(Wiring, LiveFloodsTriggerAHandfulOfRequests)
{
    ASSERT_TRUE(wait_for([&] { return bridge.friend_request_rows()->rowCount() > 0; }));
    const auto requests_under = [&](const QString& prefix) {
        int n = 0;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray())
            n += r.toObject().value("method").toString() == "GET"
                && r.toObject().value("path").toString().startsWith(prefix);
        return n;
    };
    const auto notices_starting = [&](const QString& start) {
        return read_state<int>([&](AppState& s) {
            int n = 0;
            for (const auto& e : s.notices.entries())
                n += e.text.startsWith(start);
            return n;
        });
    };
    // Settled once nothing more is asked for a while.
    const auto settles = [&](const QString& prefix, int before) {
        return wait_for([&] { return requests_under(prefix) > before; }, 30000)
            && wait_for(
                [&] {
                    const int now = requests_under(prefix);
                    return stays_true_for([&] { return requests_under(prefix) == now; }, 1500);
                },
                60000);
    };

    const int lists = requests_under("/api/friends");
    const int told = notices_starting(QStringLiteral("👥"));
    ASSERT_EQ(
        standin
            .post_json("/_standin/ws/send",
                QJsonObject { { "steamId", kDemoId }, { "repeat", 20000 },
                    { "raw",
                        R"({"type":"friend","kind":"request","from":"7656119000{i}","name":"Flood {i}"})" } })
            .status,
        200);
    ASSERT_TRUE(settles("/api/friends", lists));
    EXPECT_LE(requests_under("/api/friends") - lists, 12);
    EXPECT_LE(notices_starting(QStringLiteral("👥")) - told, 12);
    EXPECT_LE(read_state<int>([](AppState& s) { return int(s.prefs.seenRequests.size()); }),
        features::Friends::kSeenRequestsMax);

    const int audio = requests_under("/api/announcements/");
    ASSERT_EQ(
        standin
            .post_json("/_standin/ws/send",
                QJsonObject { { "steamId", kDemoId }, { "repeat", 2000 },
                    { "raw",
                        R"({"type":"announcement","text":"ประกาศ {i}","id":"0123456789abcdef01234567{i}",)"
                        R"("audioUrl":"/api/announcements/0123456789abcdef01234567{i}.wav"})" } })
            .status,
        200);
    ASSERT_TRUE(settles("/api/announcements/", audio));
    EXPECT_LE(requests_under("/api/announcements/") - audio, 4);
    EXPECT_LE(notices_starting(QStringLiteral("📣")), 6);
}

// The microphone ids the choice picks from are the rows the page shows.
TEST_F(Wiring, MicrophoneIdsFollowTheShownChoices)
{
    const QStringList ids = read_state<QStringList>([](AppState& s) { return s.session.mic_ids; });
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.first(), "default");
    EXPECT_EQ(ids.size(), bridge.mic_devices()->rowCount());
}

// A sign-out ends capture; signing in again opens the microphone afresh.
TEST_F(Wiring, SignOutStopsTheMicrophoneAndTheNextGreetingStartsItAgain)
{
    ASSERT_TRUE(wait_for([&] { return voice->running && bridge.voice_ready(); }));
    EXPECT_EQ(voice->prepared.size(), 1);
    bridge.account_action();
    EXPECT_FALSE(voice->running);
    EXPECT_GE(voice->stops, 1);
    EXPECT_FALSE(bridge.voice_ready());
    signin_token_received(*app, QString::fromLatin1(kDemoToken));
    ASSERT_TRUE(wait_for([&] { return voice->prepared.size() == 2; }));
    EXPECT_TRUE(wait_for([&] { return voice->running && bridge.voice_ready(); }));
}

TEST_F(Wiring, ShopPageDailyClaimAndConfirmedPurchaseChangeTheBalance)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_rows()->rowCount() > 0; }));

    bridge.daily_claim();
    ASSERT_TRUE(wait_for([&] { return bridge.daily_claimed(); }));
    ASSERT_TRUE(wait_for([&] { return bridge.coin_balance_text() != QStringLiteral("1,250"); }));
    const QString after_daily = bridge.coin_balance_text();

    // The purchase runs from the confirmation, inside dialog_accept's handler.
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    ASSERT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.coin_balance_text() != after_daily; }));
    EXPECT_EQ(requests_to("POST", "/api/shop/corpse"), 1);
}

// The desktop keyring answers only when the test lets it.
class SlowKeyringWiring : public Wiring
{
protected:
    SecretStore& secrets() override { return slow_secrets; }
    // The state goes before the store it saves through.
    void TearDown() override { app.reset(); }
    // Saves the settings (a changed HUD look), which queues a keyring job.
    void save_settings_now()
    {
        bridge.hud_option_a(
            bridge.hud_style() == "compass" ? QStringLiteral("panel") : QStringLiteral("compass"));
        ASSERT_TRUE(slow_secrets.busy());
    }

    SlowKeyring* keyring = new SlowKeyring(SlowKeyring::kHeld);
    DesktopSecretStore slow_secrets { std::unique_ptr<Keyring>(keyring), 60000 };
};

TEST_F(SlowKeyringWiring, AClickWhileASaveWaitsForTheKeyringRuns)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_rows()->rowCount() > 0; }));
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    ASSERT_TRUE(bridge.dlg_open());
    save_settings_now();
    bridge.dialog_accept(true);
    EXPECT_FALSE(bridge.dlg_open());
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/shop/corpse") == 1; }));
    EXPECT_TRUE(slow_secrets.busy()); // all of it before the keyring answered
    EXPECT_TRUE(wait_for([&] {
        keyring->release();
        return !slow_secrets.busy();
    }));
    EXPECT_EQ(keyring->stored(), std::optional<QString>(QString::fromLatin1(kDemoToken)));
}

TEST_F(SlowKeyringWiring, AResultArrivingWhileTheKeyringIsSlowAppliesAndClearsItsBusyFlag)
{
    save_settings_now();
    bridge.pass_claim_all();
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait_for([&] { return !bridge.pass_busy(); }));
    EXPECT_TRUE(slow_secrets.busy());
    EXPECT_EQ(requests_to("POST", "/api/pass/claim"), 1);
    EXPECT_TRUE(wait_for([&] {
        keyring->release();
        return !slow_secrets.busy();
    }));
}

// The keyring holds the demo player's token and answers the start-up's read
// only after the start went on without it.
class LateKeyringWiring : public Wiring
{
protected:
    LateKeyringWiring()
    {
        keyring->write({}, QString::fromLatin1(kDemoToken), [](bool) {});
        keyring->release();
        late_secrets.read_ahead(QStringLiteral("protected:keyring"), [this] { started = true; });
        wait_for([&] { return started; });
    }
    QJsonObject stored_settings() const override { return { { "token", "protected:keyring" } }; }
    SecretStore& secrets() override { return late_secrets; }
    bool signs_in() const override { return false; }
    void TearDown() override { app.reset(); }

    SlowKeyring* keyring = new SlowKeyring(SlowKeyring::kHeld);
    DesktopSecretStore late_secrets { std::unique_ptr<Keyring>(keyring), 100 };
    bool started = false;
};

TEST_F(LateKeyringWiring, TheLateAnswerSignsInAndASaveBeforeItErasesNothing)
{
    ASSERT_TRUE(started);
    EXPECT_FALSE(bridge.signed_in());
    // A change saved before the keyring answers.
    bridge.hud_option_a(
        bridge.hud_style() == "compass" ? QStringLiteral("panel") : QStringLiteral("compass"));
    keyring->release();
    ASSERT_TRUE(wait_for([&] { return bridge.signed_in() && !bridge.coin_balance_text().isEmpty(); }));
    EXPECT_EQ(app->session.my_steam_id, std::optional<QString>(QString::fromLatin1(kDemoId)));
    EXPECT_TRUE(dir.read("settings.json").contains(R"("token": "protected:keyring")"));
    EXPECT_FALSE(late_secrets.busy());
    EXPECT_EQ(keyring->stored(), std::optional<QString>(QString::fromLatin1(kDemoToken)));
}

// The keyring holds the demo player's token, but its start-up read fails (a
// wallet that did not open): the marker stays through a save, and the
// player's press of sign-in asks the keyring again, which signs him in.
class FailedKeyringReadWiring : public LateKeyringWiring
{
protected:
    FailedKeyringReadWiring() { keyring->failing_reads = 1; }
};

TEST_F(FailedKeyringReadWiring, TheMarkerStaysAndSignInAsksTheKeyringAgain)
{
    ASSERT_TRUE(started);
    keyring->release();
    ASSERT_TRUE(wait_for([&] { return keyring->reads_answered() == 1; }));
    EXPECT_FALSE(bridge.signed_in());
    bridge.hud_option_a(
        bridge.hud_style() == "compass" ? QStringLiteral("panel") : QStringLiteral("compass"));
    EXPECT_TRUE(dir.read("settings.json").contains(R"("token": "protected:keyring")"))
        << dir.read("settings.json").constData();
    bridge.steam_login();
    EXPECT_TRUE(wait_for([&] {
        keyring->release();
        return bridge.signed_in() && !bridge.coin_balance_text().isEmpty();
    }));
    EXPECT_EQ(keyring->reads_answered(), 2);
    EXPECT_TRUE(dir.read("settings.json").contains(R"("token": "protected:keyring")"));
}

TEST_F(Wiring, FriendRequestByTypedIdReachesTheService)
{
    bridge.friend_request(-1, QStringLiteral(" 76561190000000044 "));
    ASSERT_TRUE(
        wait_for([&] { return requests_to("POST", "/api/friends/request", "76561190000000044") == 1; }));
}

TEST_F(Wiring, LiveStateDrivesTheDinosaurCardAndJoinUsesTheSettingsAddress)
{
    ASSERT_TRUE(wait_for([&] { return bridge.dino_known(); }));
    EXPECT_TRUE(bridge.in_game());
    EXPECT_FALSE(bridge.dino_species_name().isEmpty());

    standin.post_json(QStringLiteral("/_standin/player"),
        QJsonObject { { "steamId", QString::fromLatin1(kDemoId) }, { "inGame", false } });
    ASSERT_TRUE(wait_for([&] { return !bridge.dino_known(); }));
    EXPECT_FALSE(bridge.in_game());

    QStringList opened;
    open_address = [&](const QUrl& u, OpenVerdict done) {
        opened << u.toString();
        done(OpenResult::Opened);
    };
    bridge.join_game();
    const QString toast = read_state<QString>([](AppState& s) {
        return s.notices.toasts().isEmpty() ? QString() : s.notices.toasts().last().text;
    });
    EXPECT_TRUE(toast.contains(QStringLiteral("203.0.113.10"))) << toast.toStdString();
    bridge.navigate(QStringLiteral("community"));
    EXPECT_EQ(opened, (QStringList { "steam://run/376210", "https://voice.selvarmouth.th/invite" }));
}

TEST_F(Wiring, UpdateCheckFetchesTheFeedOfTheSettingsAddress)
{
    // The check runs inside the callback's handler; the feed must be asked.
    // (Which addresses are asked is the updater's own rule.)
    const QByteArray feed = qgetenv("MORKALIN_FEED_URL");
    qputenv("MORKALIN_FEED_URL", (standin.base() + "/downloads/latest.json").toUtf8());
    bridge.update_check();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/downloads/latest.json") >= 1; }, 30000));
    ASSERT_TRUE(wait_for([&] { return bridge.update_available(); }, 10000))
        << bridge.update_status_text().toStdString();
    EXPECT_TRUE(bridge.update_status_text().startsWith(QStringLiteral("⬆ มีเวอร์ชันใหม่")))
        << bridge.update_status_text().toStdString();
    qputenv("MORKALIN_FEED_URL", feed);
}

// Each request of the shop that holds a busy flag, answered after the player
// signed out with the account button: the answer is dropped, and the flag is
// down.
enum class Busy { DailyClaim, LootBox, SlipUpload };
struct LateCase
{
    const char* name;
    Busy busy;
    const char* path;
};
class LateShopAnswer : public Wiring, public ::testing::WithParamInterface<LateCase>
{
protected:
    features::Shop& shop() { return app->features.community->features.shop; }
    void open_shop()
    {
        bridge.navigate(QStringLiteral("shop"));
        ASSERT_TRUE(wait_for(
            [&] { return bridge.shop_packages()->rowCount() > 0 && bridge.lootbox_rows()->rowCount() > 0; }));
    }
    void ask()
    {
        switch (GetParam().busy) {
        case Busy::DailyClaim:
            bridge.daily_claim();
            return;
        case Busy::LootBox:
            open_shop();
            bridge.lootbox_open(bridge.lootbox_rows()->rows()[0].id);
            bridge.dialog_accept(true);
            return;
        case Busy::SlipUpload: {
            open_shop();
            const QString slip = slips.filePath("slip.jpg");
            QImage(40, 30, QImage::Format_RGB32).save(slip, "JPEG");
            pick_slip = [slip](QObject*, std::function<void(const QString&)> chosen) { chosen(slip); };
            bridge.topup_select_package(0);
            bridge.topup_pick_slip();
            // Read when chosen: the upload starts from the slip read.
            if (wait_for([&] { return shop().slip_ready(); }))
                bridge.topup_send_slip();
            return;
        }
        }
    }
    bool busy()
    {
        switch (GetParam().busy) {
        case Busy::DailyClaim:
            return shop().daily_busy();
        case Busy::LootBox:
            return bridge.lootbox_spinning();
        case Busy::SlipUpload:
            return shop().upload_busy();
        }
        return false;
    }
    bool answered(const QString& path)
    {
        int asked = 0, answers = 0;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray()) {
            const QJsonObject o = r.toObject();
            if (o.value("method").toString() != QLatin1String("POST") || o.value("path").toString() != path)
                continue;
            ++asked;
            answers += o.value("answered").toBool();
        }
        return asked > 0 && answers == asked;
    }

    QTemporaryDir slips;
};

TEST_P(LateShopAnswer, FromBeforeASignOutIsDroppedAndItsBusyFlagIsDown)
{
    standin.fault(QJsonObject { { "path", GetParam().path }, { "delayMs", 500 } });
    ask();
    ASSERT_TRUE(busy());
    bridge.account_action(); // the sign-out while the answer is on its way
    ASSERT_FALSE(bridge.signed_in());
    const QString hint = bridge.corpse_bag_hint();
    const QString loot = bridge.loot_title();
    const qsizetype toasts = bridge.toast_rows()->rows().size();
    const qsizetype notices = read_state<qsizetype>([](AppState& s) { return s.notices.entries().size(); });
    const bool banner = read_state<bool>([](AppState& s) { return s.notices.banner_showing(); });
    ASSERT_TRUE(wait_for([&] { return !busy(); }));
    ASSERT_TRUE(wait_for([&] { return answered(QString::fromLatin1(GetParam().path)); }));
    EXPECT_TRUE(stays_true_for(
        [&] {
            return bridge.corpse_bag_hint() == hint && bridge.loot_title() == loot
                && !bridge.loot_result_open() && bridge.toast_rows()->rows().size() == toasts
                && read_state<qsizetype>([](AppState& s) { return s.notices.entries().size(); }) == notices
                && read_state<bool>([](AppState& s) { return s.notices.banner_showing(); }) == banner
                && !busy();
        },
        300));
}
INSTANTIATE_TEST_SUITE_P(Requests, LateShopAnswer,
    ::testing::Values(LateCase { "daily_claim", Busy::DailyClaim, "/api/wallet/daily" },
        LateCase { "loot_box", Busy::LootBox, "/api/shop/lootbox" },
        LateCase { "slip_upload", Busy::SlipUpload, "/api/topup" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wiring, SignOutForgetsTheOldAccountsFeatures)
{
    ASSERT_TRUE(wait_for([&] {
        return bridge.friend_rows()->rowCount() > 0 && bridge.dino_known()
            && bridge.stash_slot_rows()->rowCount() == 2;
    }));
    bridge.account_action();
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_TRUE(bridge.coin_balance_text().isEmpty());
    EXPECT_FALSE(read_state<bool>([](AppState& s) { return s.session.my_steam_id.has_value(); }));
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.pass_loaded());
    // The account line shows no one until the next account's greeting.
    EXPECT_EQ(bridge.account_name(), QString());
    EXPECT_EQ(bridge.player_name(), QStringLiteral("–"));
    EXPECT_EQ(bridge.player_initial(), QStringLiteral("?"));
    EXPECT_EQ(bridge.role_label(), QStringLiteral("ผู้เล่น"));
}

// The member look's frame runs while a Premium+ account is signed in and the
// window is shown, and goes back to 0 when the look ends.
TEST_F(Wiring, TheMemberLooksFrameRunsAndGoesBackToZeroWhenTheLookEnds)
{
    sign_in_as(kOwnerToken, "76561190000000001");
    main_window_show(*app);
    ASSERT_TRUE(wait_for([&] { return bridge.premium_shell() && bridge.premium_shell_frame() >= 2; }));
    bridge.account_action();
    EXPECT_FALSE(bridge.premium_shell());
    ASSERT_TRUE(wait_for([&] { return bridge.premium_shell_frame() == 0; }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.premium_shell_frame() == 0; }, 400));
}

// The pass tab's decorations move with the fast tick while the tab is on
// screen; the tier artwork keeps its first frame all the while.
TEST_F(Wiring, ThePassTabsTickMovesTheDecorationsAndLeavesTheArtworkAtItsFirstFrame)
{
    main_window_show(*app);
    bridge.set_shop_tab(5);
    bridge.navigate(QStringLiteral("shop"));
    int frames_seen = 0;
    ASSERT_TRUE(wait_for([&] {
        frames_seen = std::max(frames_seen, bridge.pass_anim_frame());
        return bridge.pass_anim_tick() >= 9;
    }));
    EXPECT_EQ(frames_seen, 0);
    EXPECT_EQ(bridge.pass_anim_frame(), 0);
}

// What the announcement player's thread logs once it took a job off its queue.
struct PlayerLog
{
    static inline std::mutex mutex;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && QLatin1String(context.category) == QLatin1String("morkalin.voice")
            && text.startsWith(QLatin1String("announcement"))) {
            std::lock_guard lock(mutex);
            lines << text;
        }
        if (previous)
            previous(type, context, text);
    }
    PlayerLog() { previous = qInstallMessageHandler(handler); }
    ~PlayerLog() { qInstallMessageHandler(previous); }
    bool played() const
    {
        std::lock_guard lock(mutex);
        return !lines.isEmpty();
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        lines.clear();
    }
};

// An announcement the service pushes is downloaded with the player's token;
// good audio reaches the player's queue, a failed download or bad audio
// shows on the status line.
TEST_F(Wiring, PushedAnnouncementAudioReachesThePlayerOrTheStatusLine)
{
    PlayerLog player;
    QStringList shown;
    QObject::connect(
        &bridge, &AppBridge::connection_text_changed, &bridge, [&] { shown << bridge.connection_text(); });
    struct Case
    {
        const char* name;
        QJsonObject fault; // of the audio download
        bool played;
    };
    const Case cases[] = {
        { "not a wav file", QJsonObject { { "body", "RIFF but not really" } }, false },
        { "service error", QJsonObject { { "status", 500 }, { "error", "broken" } }, false },
        { "real audio", {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        player.clear();
        const QJsonObject preview = standin
                                        .post_json(QStringLiteral("/api/admin/announcements/preview"),
                                            QJsonObject { { "text", QStringLiteral("ประกาศ %1").arg(c.name) },
                                                { "voice", "female" } },
                                            QString::fromLatin1(kAdminToken))
                                        .json();
        const QString audio = preview.value("audioUrl").toString();
        ASSERT_FALSE(audio.isEmpty());
        if (!c.fault.isEmpty()) {
            QJsonObject f = c.fault;
            f.insert("path", audio);
            standin.fault(f);
        }
        standin.post_json(QStringLiteral("/api/admin/announcements/broadcast"),
            QJsonObject { { "previewId", preview.value("id") } }, QString::fromLatin1(kAdminToken));
        ASSERT_TRUE(wait_for([&] { return requests_to("GET", audio) == 1; }));
        const auto failed = [&] { return shown.join('\n').contains(QStringLiteral("เล่นเสียงประกาศไม่ได้")); };
        if (c.played) {
            EXPECT_TRUE(wait_for([&] { return player.played(); }));
        } else {
            EXPECT_TRUE(wait_for(failed));
            EXPECT_TRUE(stays_true_for([&] { return !player.played(); }, 200));
        }
    }
}

// Six announcements within half a second: the first is told at once, and
// of those that follow within the interval the client holds three, each
// notified with its own text and its speech downloaded and played, in the
// order they came; the two past them are neither shown nor fetched.
TEST_F(Wiring, AnnouncementsCloseTogetherAreEachShownAndPlayedInOrder)
{
    constexpr int kShown = 4, kSent = 6;
    PlayerLog player;
    QStringList audio, texts;
    for (int i = 1; i <= kSent; ++i) {
        texts << QStringLiteral("ประกาศที่ %1 ของชุดนี้").arg(i);
        const QJsonObject preview = standin
                                        .post_json(QStringLiteral("/api/admin/announcements/preview"),
                                            QJsonObject { { "text", texts.last() }, { "voice", "female" } },
                                            QString::fromLatin1(kAdminToken))
                                        .json();
        audio << preview.value("audioUrl").toString();
        ASSERT_FALSE(audio.last().isEmpty());
        texts.last() = preview.value("id").toString() + u'\n' + texts.last();
    }
    // Back to back: a few milliseconds apart, well within the client's merge interval.
    for (const QString& entry : texts)
        standin.post_json(QStringLiteral("/api/admin/announcements/broadcast"),
            QJsonObject { { "previewId", entry.section(u'\n', 0, 0) } }, QString::fromLatin1(kAdminToken));

    const auto notified = [&](const QString& text) {
        return read_state<int>([&](AppState& s) {
            return int(std::count_if(s.notices.entries().begin(), s.notices.entries().end(),
                [&](const auto& e) { return e.text == QStringLiteral("📣 ประกาศจากแอดมิน — ") + text; }));
        });
    };
    const auto finished = [&] {
        std::lock_guard lock(PlayerLog::mutex);
        return int(PlayerLog::lines.count(QStringLiteral("announcement output complete")));
    };
    QStringList downloads;
    const auto downloaded = [&] {
        downloads.clear();
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray())
            if (r.toObject().value("path").toString().startsWith("/api/announcements/"))
                downloads << r.toObject().value("path").toString();
        return downloads;
    };
    // Three speeches at most wait or download at once: the first one's may
    // still be under way when the three held come.
    ASSERT_TRUE(
        wait_for([&] { return downloaded().size() >= kShown - 1 && finished() == downloads.size(); }, 30000))
        << finished();
    for (int i = 0; i < kSent; ++i)
        EXPECT_EQ(notified(texts[i].section(u'\n', 1)), i < kShown ? 1 : 0) << texts[i].toStdString();
    EXPECT_EQ(audio.mid(0, downloads.size()), downloads);
}

// Speeches still waiting when the player signs out belong to the session
// they came in: the first one's download is slow, the two behind it wait;
// after the sign-out none is downloaded or played, and no refusal of a
// token-less download reaches the status line.
TEST_F(Wiring, SpeechesWaitingAtASignOutAreNeverPlayed)
{
    PlayerLog player;
    QStringList shown;
    QObject::connect(
        &bridge, &AppBridge::connection_text_changed, &bridge, [&] { shown << bridge.connection_text(); });
    QStringList audio, ids;
    for (int i = 1; i <= 3; ++i) {
        const QJsonObject preview
            = standin
                  .post_json(QStringLiteral("/api/admin/announcements/preview"),
                      QJsonObject {
                          { "text", QStringLiteral("ก่อนออกจากระบบ %1").arg(i) }, { "voice", "female" } },
                      QString::fromLatin1(kAdminToken))
                  .json();
        audio << preview.value("audioUrl").toString();
        ids << preview.value("id").toString();
        ASSERT_FALSE(audio.last().isEmpty());
    }
    standin.fault({ { "path", audio[0] }, { "delayMs", 2000 } });
    for (const QString& id : ids)
        standin.post_json(QStringLiteral("/api/admin/announcements/broadcast"),
            QJsonObject { { "previewId", id } }, QString::fromLatin1(kAdminToken));
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", audio[0]) == 1; }, 30000));
    bridge.account_action();
    ASSERT_FALSE(bridge.signed_in());
    EXPECT_TRUE(stays_true_for(
        [&] { return requests_to("GET", audio[1]) + requests_to("GET", audio[2]) == 0 && !player.played(); },
        3500));
    EXPECT_FALSE(shown.join('\n').contains(QStringLiteral("เล่นเสียงประกาศไม่ได้")))
        << shown.join('\n').toStdString();
}

// Stash and season pass of a player, from the first hello on.
TEST_F(Wiring, FirstHelloLoadsStashAndPassAndTheirCallbacksReachTheService)
{
    ASSERT_TRUE(wait_for([&] { return bridge.stash_slot_rows()->rowCount() == 2 && bridge.pass_loaded(); }));
    EXPECT_EQ(bridge.pass_level(), 5);

    const int loads = requests_to("GET", "/api/pass");
    bridge.navigate(QStringLiteral("bag"));
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/pass") == loads + 1; }));
    bridge.shop_refresh();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/pass") == loads + 2; }));

    // The claimed carcasses land in the bag of the shop's link.
    ASSERT_TRUE(wait_for([&] { return bridge.bag_corpse_count() == 3; }));
    bridge.pass_claim_all();
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait_for([&] { return !bridge.pass_busy(); }));
    EXPECT_EQ(requests_to("POST", "/api/pass/claim"), 1);
    EXPECT_FALSE(bridge.pass_status_bad()) << bridge.pass_status().toStdString();
    EXPECT_TRUE(bridge.pass_claim_result_open());
    EXPECT_EQ(bridge.bag_corpse_count(), 5);

    bridge.stash_slot_action(0, QStringLiteral("store"));
    ASSERT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.stash_waiting(); }));
    EXPECT_EQ(requests_to("POST", "/api/stash/start", "store"), 1);
}

// A second press while the first is on its way sends nothing more.
struct OnePostCase
{
    const char* name;
    std::function<void(AppBridge&)> press;
    const char* path;
};
class OnePost : public Wiring, public ::testing::WithParamInterface<OnePostCase>
{
};
TEST_P(OnePost, TwoPressesSendOneRequest)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wait_for([&] { return bridge.lootbox_rows()->rowCount() > 0 && bridge.pass_loaded(); }));
    GetParam().press(bridge);
    GetParam().press(bridge);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", QString::fromLatin1(GetParam().path)) > 0; }));
    EXPECT_TRUE(
        stays_true_for([&] { return requests_to("POST", QString::fromLatin1(GetParam().path)) == 1; }, 300));
}
INSTANTIATE_TEST_SUITE_P(Presses, OnePost,
    ::testing::Values(
        OnePostCase { "pass_claim", [](AppBridge& b) { b.pass_claim_all(); }, "/api/pass/claim" },
        OnePostCase { "daily", [](AppBridge& b) { b.daily_claim(); }, "/api/wallet/daily" },
        OnePostCase { "lootbox",
            [](AppBridge& b) {
                b.lootbox_open(b.lootbox_rows()->rows()[0].id);
                if (b.dlg_open())
                    b.dialog_accept(true);
            },
            "/api/shop/lootbox" }),
    [](const auto& info) { return std::string(info.param.name); });

// The admin centre shows only for staff, so a player on the "admin" page has
// nothing to load: the three lists are not asked for.
TEST_F(Wiring, PlayerOnTheAdminPageAsksForNoAdminLists)
{
    bridge.navigate(QStringLiteral("admin"));
    ASSERT_EQ(bridge.page(), QStringLiteral("admin"));
    const auto asked = [&] {
        return requests_to("GET", "/api/admin/players") + requests_to("GET", "/api/admin/admins")
            + requests_to("GET", "/api/admin/topups");
    };
    // A request sent after the page opened has reached the service, so any
    // list request of the navigation would have too.
    bridge.admin_save_server();
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/admin/action") == 1; }));
    EXPECT_TRUE(stays_true_for([&] { return asked() == 0; }, 300));
}

TEST_F(Wiring, PlayerIsRefusedAdminCallsAndSeesTheFailure)
{
    bridge.navigate(QStringLiteral("admin"));
    EXPECT_EQ(bridge.admin_player_rows()->rowCount(), 0);

    bridge.admin_save_server();
    ASSERT_TRUE(
        wait_for([&] { return bridge.game_required_hint().startsWith(QStringLiteral("❌ เซฟเซิร์ฟ")); }));
    EXPECT_TRUE(bridge.adm_bad());
    EXPECT_EQ(requests_to("POST", "/api/admin/action"), 1);

    // The admin page's timer asks nothing for a player.
    const int lists = requests_to("GET", "/api/admin/players");
    admin_tick(*app);
    EXPECT_TRUE(stays_true_for([&] { return requests_to("GET", "/api/admin/players") == lists; }, 300));
}

class AdminWiring : public Wiring
{
protected:
    const char* token() const override { return kAdminToken; }
};

TEST_F(AdminWiring, AdminCallbacksReachTheServiceAndTheRepliesLandInTheBridge)
{
    bridge.navigate(QStringLiteral("admin"));
    ASSERT_TRUE(wait_for([&] { return bridge.admin_player_rows()->rowCount() > 1; }));
    EXPECT_FALSE(bridge.adm_bad());

    bridge.admin_select_player(QString::fromLatin1(kDemoId));
    ASSERT_TRUE(bridge.admin_player_selected());
    bridge.admin_player_action(QStringLiteral("heal"));
    ASSERT_TRUE(wait_for([&] { return bridge.game_required_hint() == QStringLiteral("✅ ฮีล DemoRex สำเร็จ"); }))
        << bridge.game_required_hint().toStdString();
    EXPECT_EQ(requests_to("POST", "/api/admin/game", "heal"), 1);

    // The 5 s timer reloads the lists on the admin page only.
    const int lists = requests_to("GET", "/api/admin/players");
    admin_tick(*app);
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/admin/players") == lists + 1; }));
    bridge.navigate(QStringLiteral("home"));
    admin_tick(*app);
    EXPECT_TRUE(stays_true_for([&] { return requests_to("GET", "/api/admin/players") == lists + 1; }, 300));

    // Signing out empties the admin page and the account line.
    EXPECT_EQ(bridge.role_label(), QStringLiteral("แอดมิน"));
    bridge.account_action();
    EXPECT_EQ(bridge.admin_player_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.admin_player_selected());
    EXPECT_EQ(bridge.account_name(), QString());
    EXPECT_EQ(bridge.role_label(), QStringLiteral("ผู้เล่น"));
    EXPECT_EQ(bridge.player_name(), QStringLiteral("–"));
}

// The one confirm dialog: a second question drops the first unanswered one,
// whichever features asked.
struct TwoQuestionsCase
{
    const char* name;
    bool stash_first;
};
class TwoQuestions : public Wiring, public ::testing::WithParamInterface<TwoQuestionsCase>
{
};
TEST_P(TwoQuestions, AcceptRunsOnlyTheSecondAction)
{
    ASSERT_TRUE(wait_for([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    const auto remove_friend = [&] { bridge.friend_remove(QString::fromLatin1(kSecondId)); };
    const auto store_dino = [&] { bridge.stash_slot_action(0, QStringLiteral("store")); };
    if (GetParam().stash_first) {
        store_dino();
        remove_friend();
    } else {
        remove_friend();
        store_dino();
    }
    bridge.dialog_accept(true);
    const char* ran = GetParam().stash_first ? "/api/friends/remove" : "/api/stash/start";
    const char* dropped = GetParam().stash_first ? "/api/stash/start" : "/api/friends/remove";
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", ran) == 1; }));
    EXPECT_TRUE(stays_true_for([&] { return requests_to("POST", dropped) == 0; }, 300));
    EXPECT_FALSE(bridge.dlg_open());
}
INSTANTIATE_TEST_SUITE_P(Orders, TwoQuestions,
    ::testing::Values(
        TwoQuestionsCase { "stash_then_friend", true }, TwoQuestionsCase { "friend_then_stash", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wiring, SkinPageWhoseViewCannotBeMadeShowsItsPanelUntilRetried)
{
    // This window has no QML engine, so no browser view can ever be made.
    const auto failures = [&] {
        return QString::fromUtf8(dir.read("native.log"))
            .count(QStringLiteral("pelmora webview: the main window has no QML engine"));
    };
    bridge.navigate(QStringLiteral("skin"));
    EXPECT_FALSE(bridge.skin_editor_failed());
    ASSERT_TRUE(wait_for([&] { return bridge.skin_editor_failed(); }, 5000));
    EXPECT_EQ(failures(), 4);
    EXPECT_FALSE(bridge.skin_editor_ready());

    bridge.skin_editor_retry();
    EXPECT_FALSE(bridge.skin_editor_failed());
    ASSERT_TRUE(wait_for([&] { return bridge.skin_editor_failed(); }, 5000));
    EXPECT_EQ(failures(), 8);

    bridge.navigate(QStringLiteral("home"));
    EXPECT_FALSE(bridge.skin_editor_failed());
    // Longer than the editor's retry delay.
    EXPECT_TRUE(stays_true_for([&] { return failures() == 8; }, 800));
}

// Every feature's status line, signed in as the owner, each with the GET
// that loads it.
class StatusTexts : public Wiring
{
protected:
    const char* token() const override { return kOwnerToken; }
    struct Line
    {
        const char* name;
        const char* path; // the GET that loads it
        std::function<void()> load;
        std::function<QString()> shown;
        const char* prefix; // of a failed load
        std::function<void()> prepare = [] {};
    };
    bool help_ended = false; // the drop the help line begins with has been made
    std::vector<Line> lines()
    {
        const auto open = [this](const char* page) {
            return [this, page] {
                bridge.navigate(QStringLiteral("home"));
                bridge.navigate(QString::fromLatin1(page));
            };
        };
        return {
            // The shop's first load has answered: a success of it coming after
            // the failure would take the failure away.
            { "shop", "/api/shop", open("shop"), [this] { return bridge.corpse_bag_hint(); },
                "โหลดร้านค้าไม่ได้: ",
                [this, open] {
                    open("shop")();
                    ASSERT_TRUE(wait_for([&] { return bridge.corpse_rows()->rowCount() > 0; }));
                } },
            { "pass", "/api/pass", open("shop"), [this] { return bridge.pass_status(); },
                "โหลดซีซันพาสไม่ได้: " },
            { "friends", "/api/friends", [this] { app->features.community->features.friends_refresh(); },
                [this] { return bridge.friend_status(); }, "โหลดรายชื่อเพื่อนไม่ได้: " },
            // The page polls; an operation has ended first, which the state
            // read again still holds.
            { "help", "/api/help", [] {}, [this] { return bridge.help_status(); }, "รอตรวจสถานะ: ",
                [this, open] {
                    open("help")();
                    if (std::exchange(help_ended, true))
                        return;
                    bridge.help_start(QStringLiteral("drop"));
                    ASSERT_TRUE(wait_for([&] { return bridge.help_status() == QStringLiteral("เรียบร้อย"); }))
                        << bridge.help_status().toStdString();
                } },
            { "pins", "/api/map/pins", open("map"), [this] { return bridge.map_hint_text(); },
                "โหลดจุดแชร์ไม่ได้: " },
            { "admin", "/api/admin/players", open("admin"), [this] { return bridge.game_required_hint(); },
                "โหลดผู้เล่นไม่ได้: " },
        };
    }
};

// Against a gateway's page for its load: the Thai reason with the number,
// never the number alone.
TEST_F(StatusTexts, AGatewaysPageIsToldWithItsReasonOnEveryStatusLine)
{
    const struct
    {
        int status;
        const char* page;
        const char* reason;
    } replies[] = {
        { 502, "<html><h1>502 Bad Gateway</h1></html>", "เกตเวย์ติดต่อเซิร์ฟไม่ได้ (502)" },
        { 503, "<html><h1>503 Service Unavailable</h1></html>", "เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)" },
        { 504, "<html><h1>504 Gateway Timeout</h1></html>", "เกตเวย์รอเซิร์ฟนานเกินไป (504)" },
    };
    for (const Line& line : lines())
        for (const auto& reply : replies) {
            SCOPED_TRACE(std::string(line.name) + " " + std::to_string(reply.status));
            standin.reset();
            line.prepare();
            if (HasFatalFailure())
                return;
            script(QString::fromLatin1(line.path),
                { { "status", reply.status }, { "body", QString::fromLatin1(reply.page) }, { "times", -1 } });
            line.load();
            const QString told = QString::fromUtf8(line.prefix) + QString::fromUtf8(reply.reason);
            EXPECT_TRUE(wait_for([&] { return line.shown() == told; })) << line.shown().toStdString();
        }
    standin.reset();
}

// A failed load, then the page's next load that succeeds: the failure goes.
TEST_F(StatusTexts, AFailedLoadGoesWithThePagesNextSuccess)
{
    for (const Line& line : lines()) {
        SCOPED_TRACE(line.name);
        standin.reset();
        line.prepare();
        if (HasFatalFailure())
            return;
        const QString failed = QString::fromUtf8(line.prefix);
        script(QString::fromLatin1(line.path),
            { { "status", 503 }, { "body", "<html>busy</html>" }, { "times", -1 } });
        line.load();
        ASSERT_TRUE(wait_for([&] { return line.shown().startsWith(failed); })) << line.shown().toStdString();
        standin.reset();
        line.load();
        EXPECT_TRUE(wait_for([&] { return !line.shown().startsWith(failed); })) << line.shown().toStdString();
    }
    standin.reset();
}

// The shop's line tells of a failed purchase until the shop's next success,
// here a loot box's prize, which has no line of its own.
TEST_F(Wiring, TheShopsNextSuccessClearsItsFailure)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wait_for(
        [&] { return bridge.corpse_rows()->rowCount() > 0 && bridge.lootbox_rows()->rowCount() > 0; }));
    const QString idle = bridge.corpse_bag_hint();
    script(QStringLiteral("/api/shop/corpse"), { { "status", 503 }, { "body", "<html>busy</html>" } });
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] {
        return bridge.corpse_bag_hint() == QStringLiteral("❌ เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)");
    })) << bridge.corpse_bag_hint().toStdString();
    EXPECT_TRUE(bridge.shop_error());
    // The balance read after it is no success of the player's: the line stays.
    EXPECT_TRUE(stays_true_for([&] { return bridge.shop_error(); }, 300));
    bridge.lootbox_open(bridge.lootbox_rows()->rows()[0].id);
    bridge.dialog_accept(true);
    ASSERT_TRUE(
        wait_for([&] { return !bridge.lootbox_spinning() && !bridge.lootbox_best_size().isEmpty(); }));
    EXPECT_EQ(bridge.corpse_bag_hint(), idle);
    EXPECT_FALSE(bridge.shop_error());
}

} // namespace
