#include "app/app.h"
#include "app/communitymodule.h"
#include "config/laststeps.h"
#include "config/log.h"
#include "platform/urlopen.h"
#include "window/scenegraph.h"

#include "shell_test_support.h"
#include "version.h"
#include "waits.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class RecordingNotifier final : public DesktopNotifier
{
public:
    void show(const QString& title, const QString& body) override { shown << title + "|" + body; }
    QStringList shown;
};

class FakeVoice final : public VoiceServices
{
public:
    bool engine_running() const override { return running; }
    void mark_running() override { running = true; }
    void engine_stop() override { running = false; }
    void mic_prepare(const QString& id, std::function<void(QString)> done) override
    {
        prepared << id;
        pending = std::move(done);
    }
    void controls_apply(bool r, bool m, bool t, float g) override
    {
        transmit = t;
        transmits << t;
        gain = g;
        (void)r;
        (void)m;
    }
    float input_level() const override { return 0.2f; }
    quint64 frames_sent() const override { return 0; }
    quint64 frames_heard() const override { return 37; }
    quint64 frames_dropped() const override { return 5; }
    void announce_configure(float v, bool e) override
    {
        volume = v;
        enabled = e;
    }
    void announce_cancel() override { ++cancels; }
    QString announce_preview(const QByteArray&) override { return {}; }

    bool running = false, transmit = false, enabled = true;
    float gain = 0, volume = 0;
    int cancels = 0;
    QList<bool> transmits;
    QStringList prepared;
    std::function<void(QString)> pending;
};

class FakeNet final : public NetServices
{
public:
    void configure(const QString& base, const std::optional<QString>& token) override
    {
        configured << base + "|" + token.value_or("-");
    }
    void start_session() override { ++sessions; }
    void restart_session(AppState&) override { ++restarts; }
    void latency_probe(std::function<void(std::optional<qint64>)> done) override { done(0); }
    void update_check_start(AppState&, bool) override { }
    void update_install_start(AppState&) override { }
    void zones_refresh(AppState&) override { }
    void check_signin_token(const QString& token, std::function<void(bool)> verdict) override
    {
        checked << token;
        verdict(token != QLatin1String("refused"));
    }

    QStringList configured, checked;
    int sessions = 0, restarts = 0;
};

struct AppFixture : ::testing::Test
{
    ConfigDirFixture dir;
    AppBridge bridge;
    QQuickWindow window;
    RecordingNotifier notifier;
    MemorySecretStore secrets;
    std::shared_ptr<FakeNet> net = std::make_shared<FakeNet>();
    std::shared_ptr<FakeVoice> voice = std::make_shared<FakeVoice>();

    void start(const QByteArray& settings = {}, const QByteArray& prefs = {})
    {
        if (!settings.isEmpty())
            dir.write("settings.json", settings);
        if (!prefs.isEmpty())
            dir.write("ui-prefs.json", prefs);
        ShellServices sv = quiet_services();
        sv.net = net;
        sv.voice = voice;
        sv.url_opener = [this](const QUrl& u, OpenVerdict done) { open_address(u, std::move(done)); };
        m_state = app_state_init(
            bridge, &window, notifier, secrets, [sv](AppState&) { return sv; }, { "morkalin-voice" });
    }
    AppState& state() { return *m_state; }
    // Where the program's addresses go: nowhere outside the test.
    UrlOpener open_address = [](const QUrl&, OpenVerdict done) { done(OpenResult::Opened); };
    std::unique_ptr<AppState> m_state;
};

// The shell's own callbacks have their handler; those of the feature
// modules wait for them (the wiring tests check the whole client).
TEST_F(AppFixture, ShellCallbacksHaveTheirHandlerAfterSetUp)
{
    start();
    const QStringList missing = bridge.callbacks_without_handler();
    for (const char* name : { "navigate", "dialog_accept", "settings_action", "mic_prepare", "window_hide",
             "hud_option_a", "help_show", "lootbox_close_result" })
        EXPECT_FALSE(missing.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(missing.contains(QLatin1String("friend_request")));
    EXPECT_TRUE(bridge.callbacks_installed_twice().isEmpty());
    // Every handler runs with neutral arguments without harm.
    EXPECT_EQ(invoke_every_callback(bridge, { "restart_app" }), QStringList {});
}

TEST_F(AppFixture, SetUpWritesFirstValues)
{
    start({}, R"({"bagTab":7,"masterVol":150,"notify":{"announcement":false}})");
    EXPECT_EQ(bridge.app_version(), "v" MORKALIN_VERSION " · native");
    EXPECT_EQ(bridge.bag_tab(), 2);
    EXPECT_EQ(bridge.master_volume(), 150.0f);
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
    EXPECT_FALSE(voice->enabled);
    EXPECT_EQ(voice->cancels, 1);
    ASSERT_EQ(bridge.notify_topic_rows()->rows().size(), 14);
    EXPECT_EQ(bridge.notify_topic_rows()->at(0).id, "toast");
    EXPECT_FALSE(bridge.notify_topic_rows()->at(2).on);
    ASSERT_EQ(bridge.hud_style_rows()->rows().size(), 7);
    EXPECT_EQ(bridge.hud_style_rows()->at(6).group, 2);
    EXPECT_EQ(bridge.spawn_species_choices()->rows().size(), 35);
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_EQ(net->sessions, 0);
    EXPECT_EQ(state().app_timers.size(), 8u);
}

// The two start-up steps turn the start-up flip on at 0.8 s and off again at
// 2.5 s, timed from the UI set-up (its first write is the version text):
// never early, and late by no more than a busy machine's turn of the loop.
TEST_F(AppFixture, StartupFlipIsOnBetweenItsTwoSteps)
{
    QElapsedTimer since;
    QList<QPair<bool, qint64>> flips;
    QObject::connect(&bridge, &AppBridge::app_version_changed, &bridge, [&] { since.start(); });
    QObject::connect(&bridge, &AppBridge::startup_flip_changed, &bridge,
        [&] { flips << qMakePair(bridge.startup_flip(), since.elapsed()); });
    start();
    ASSERT_TRUE(since.isValid());
    EXPECT_FALSE(bridge.startup_flip());
    ASSERT_TRUE(wait_until([&] { return flips.size() == 2; }));
    EXPECT_TRUE(flips[0].first);
    EXPECT_GE(flips[0].second, 800);
    EXPECT_LT(flips[0].second, 800 + 60);
    EXPECT_FALSE(flips[1].first);
    EXPECT_GE(flips[1].second, 2500);
    EXPECT_LT(flips[1].second, 2500 + 60);
    EXPECT_TRUE(stays_true_for([&] { return flips.size() == 2; }, 200));
}

// The repeating timers that change only what the main window shows run only
// while it is on screen showing that; the clock catches up as it returns.
TEST_F(AppFixture, TimersRunOnlyWhileWhatTheyChangeIsOnScreen)
{
    start();
    window.show();
    const auto running = [&] {
        QList<int> ms;
        for (const AppTimer& t : state().app_timers)
            if (t.timer->isActive())
                ms << t.timer->interval();
        std::sort(ms.begin(), ms.end());
        return ms;
    };
    const QList<int> always { 20000, 60000, 300000 };
    const struct
    {
        const char* what;
        std::function<void(AppState&)> step;
        QList<int> extra;
    } cases[] = {
        { "home", [](AppState&) {}, { 1000, 15000 } },
        { "voice page", [&](AppState&) { bridge.navigate("voice"); }, { 100, 1000, 15000 } },
        { "bag, pass tab",
            [&](AppState&) {
                bridge.set_bag_tab(2);
                bridge.navigate("bag");
            },
            { 100, 1000, 15000 } },
        { "bag, other tab", [&](AppState&) { bridge.set_bag_tab(0); }, { 1000, 15000 } },
        { "map page", [&](AppState&) { bridge.navigate("map"); }, { 1000, 5000, 15000 } },
        { "hidden in the tray", main_window_hide, {} },
        { "shown again", main_window_show, { 1000, 5000, 15000 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bridge.set_clock_text(QStringLiteral("–"));
        c.step(state());
        QList<int> expected = always + c.extra;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(running(), expected);
    }
    EXPECT_NE(bridge.clock_text(), QStringLiteral("–"));
}

// The home page shows the game server's address from the settings file, at
// start and again after every save of the settings.
TEST_F(AppFixture, GameServerAddressFollowsTheSettings)
{
    const struct
    {
        QByteArray file;
        const char* address;
    } cases[] = { { {}, kDefaultGameServerAddress },
        { R"({"gameServerAddress":"198.51.100.4:7777"})", "198.51.100.4:7777" } };
    for (const auto& c : cases) {
        start(c.file);
        EXPECT_EQ(bridge.game_server_address(), QString::fromLatin1(c.address));
        bridge.set_game_server_address(QString());
        settings_action(state());
        EXPECT_EQ(bridge.game_server_address(), QString::fromLatin1(c.address));
        m_state.reset();
    }
}

TEST_F(AppFixture, TokenStartsTheSessionAndMigratesOutOfTheFile)
{
    start(R"({"token":"plain-tok","siteUrl":"http://127.0.0.1:8189/"})");
    EXPECT_TRUE(bridge.signed_in());
    EXPECT_EQ(net->sessions, 1);
    EXPECT_EQ(net->configured, QStringList { "http://127.0.0.1:8189|plain-tok" });
    EXPECT_FALSE(dir.read("settings.json").contains("plain-tok"));
}

TEST_F(AppFixture, PlainHttpAddressFromTheFileNeverGetsTheToken)
{
    start(R"({"token":"plain-tok","siteUrl":"http://voice.example.org/"})");
    EXPECT_EQ(net->configured, QStringList { "http://voice.example.org|-" });
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_EQ(net->sessions, 0);
    EXPECT_EQ(dir.read("native.log").count("is not https; the token is not sent to it"), 1);
}

// Nothing on the UI thread is ever "busy": a callback that a handler
// invokes runs at once.
TEST_F(AppFixture, CallbackInvokedInsideAHandlerRuns)
{
    start();
    bridge.on_notify_test([this] { bridge.navigate("map"); });
    bridge.notify_test();
    EXPECT_EQ(bridge.page(), "map");
}

struct NotifyCase
{
    const char* category;
    const char* prefs;
    bool force;
    bool desktop;
    bool listed;
    bool alert;
};
class Notify : public AppFixture, public ::testing::WithParamInterface<NotifyCase>
{
};
TEST_P(Notify, SwitchesForceAndKinds)
{
    const auto& c = GetParam();
    start({}, c.prefs);
    notify_user(state(), c.category, "T<i>", "B&b", c.force);
    EXPECT_EQ(notifier.shown.size(), c.desktop ? 1 : 0);
    ASSERT_EQ(bridge.notification_rows()->rows().size(), c.listed ? 1 : 0);
    if (c.listed) {
        EXPECT_EQ(bridge.notification_rows()->at(0).text, "T<i> — B&b");
        EXPECT_EQ(bridge.toast_rows()->at(0).alert, c.alert);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, Notify,
    ::testing::Values(NotifyCase { "friend", "{}", false, true, true, false },
        NotifyCase { "health", R"({"notify":{"health":false}})", false, false, false, false },
        NotifyCase { "health", R"({"notify":{"health":false}})", true, true, true, true },
        NotifyCase { "restart", R"({"notify":{"toast":false}})", false, false, true, true },
        NotifyCase { "test", "{}", false, true, true, false }));

TEST_F(AppFixture, ListKeepsThirtyAndToastsFourThatExpire)
{
    start();
    AppState& s = state();
    auto t0 = SteadyClock::now();
    s.notices.now = [&] { return t0; };
    for (int i = 0; i < 31; ++i)
        notify_user(s, "friend", QString::number(i), "b", false);
    ASSERT_EQ(bridge.notification_rows()->rows().size(), 30);
    EXPECT_EQ(bridge.notification_rows()->at(0).text, "30 — b");
    EXPECT_EQ(bridge.toast_rows()->rows().size(), 4);
    EXPECT_EQ(bridge.toast_rows()->at(0).text, "27 — b");
    s.notices.expire_toasts(t0 + std::chrono::milliseconds(4499));
    EXPECT_EQ(bridge.toast_rows()->rows().size(), 4);
    s.notices.expire_toasts(t0 + std::chrono::milliseconds(4500));
    EXPECT_EQ(bridge.toast_rows()->rows().size(), 0);
}

TEST_F(AppFixture, BannerQueueKeepsFour)
{
    start();
    AppState& s = state();
    s.notices.banner_take(); // a banner is showing
    s.notices.banner_push({ "a", "", "", "", 1 });
    for (int i = 0; i < 5; ++i)
        s.notices.banner_push({ QString::number(i), "", "", "", 1 });
    ASSERT_EQ(s.notices.banners().size(), 4u);
    EXPECT_EQ(s.notices.banners().front().kind, "1");
}

// Work handed to the state later runs in its order; once the state is
// gone, nothing of it runs.
TEST_F(AppFixture, LaterWorkKeepsItsOrderAndEndsWithTheState)
{
    start();
    QStringList ran;
    state_later(state(), 0, [&](AppState&) { ran << "first"; });
    state_later(state(), 0, [&](AppState&) { ran << "second"; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 2000));
    EXPECT_EQ(ran, (QStringList { "first", "second" }));

    state_later(state(), 0, [&](AppState&) { ran << "after the state"; });
    hotkey_post(state(), HotkeyAction::PushToTalk, true);
    auto handler = state_bound(state(), [&](AppState&) { ran << "bound"; });
    m_state.reset();
    handler();
    // the chance for anything left to run
    EXPECT_TRUE(stays_true_for([&] { return ran.size() == 2; }, 30));
}

TEST_F(AppFixture, PushToTalkPressAndReleaseFromTheKeyThreadArriveInOrder)
{
    start();
    voice->running = true;
    voice->transmits.clear();
    std::thread keys([&] {
        hotkey_post(state(), HotkeyAction::PushToTalk, true);
        hotkey_post(state(), HotkeyAction::PushToTalk, false);
    });
    keys.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->transmits.size() == 2; }, 2000));
    EXPECT_EQ(voice->transmits, (QList<bool> { true, false }));
    EXPECT_EQ(bridge.ptt_status_text(), "");
}

// Each id opens the page it names. The events entry is the shop on its pass
// tab, the community entry the invite page without a change of page; any
// other id changes nothing and is refused with a log line.
TEST_F(AppFixture, NavigateOpensThePageItsIdNames)
{
    start();
    int invites = 0;
    bridge.on_open_community_invite([&] { ++invites; });
    const struct
    {
        const char* id;
        const char* page;
        int shop_tab;
        int invites;
        bool refused;
    } cases[] = {
        { "map", "map", ShopTab::Daily, 0, false },
        { "voice", "voice", ShopTab::Daily, 0, false },
        { "events", "shop", ShopTab::Pass, 0, false },
        { "community", "home", ShopTab::Daily, 1, false },
        { "Shop", "home", ShopTab::Daily, 0, true },
        { "nowhere", "home", ShopTab::Daily, 0, true },
        { "", "home", ShopTab::Daily, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        bridge.navigate("home");
        bridge.set_shop_tab(ShopTab::Daily);
        invites = 0;
        const QString refusal = QStringLiteral("navigate: no page is named \"%1\"").arg(c.id);
        const qsizetype refusals = dir.read("native.log").count(refusal.toUtf8());
        bridge.navigate(c.id);
        EXPECT_EQ(bridge.page(), c.page);
        EXPECT_EQ(bridge.shop_tab(), c.shop_tab);
        EXPECT_EQ(invites, c.invites);
        EXPECT_EQ(dir.read("native.log").count(refusal.toUtf8()), refusals + (c.refused ? 1 : 0));
    }
}

// The first push starts the display, which takes its card at once; a push
// while a banner shows only queues.
TEST_F(AppFixture, BannerDisplayStartsAtTheFirstPushOnly)
{
    start();
    AppState& s = state();
    // Stands for the banner window: each step takes the next banner.
    QStringList shown;
    auto banner_display = [&] {
        const auto b = s.notices.banner_take();
        shown << (b ? b->title : QStringLiteral("none"));
    };
    s.notices.on_banner_display = banner_display;
    s.notices.banner_push({ "coins", "", "A", "", 10 });
    s.notices.banner_push({ "coins", "", "B", "", 10 });
    EXPECT_TRUE(s.notices.banner_showing());
    EXPECT_EQ(shown, QStringList { "A" }); // one display for both pushes
    // The display's own next steps: B, then the empty queue ends it.
    banner_display();
    banner_display();
    EXPECT_FALSE(s.notices.banner_showing());
    s.notices.banner_push({ "coins", "", "C", "", 10 });
    EXPECT_EQ(shown, (QStringList { "A", "B", "none", "C" }));
}

TEST_F(AppFixture, PushToTalkIsALevelAndMuteWins)
{
    start();
    AppState& s = state();
    voice->running = true;
    hotkey_action(s, HotkeyAction::PushToTalk, true);
    EXPECT_TRUE(voice->transmit);
    EXPECT_EQ(bridge.ptt_state(), 1);
    EXPECT_EQ(bridge.ptt_status_text(), "🔊 กำลังพูด…");
    hotkey_action(s, HotkeyAction::PushToTalk, false);
    EXPECT_FALSE(voice->transmit);
    EXPECT_EQ(bridge.ptt_status_text(), "");
    bridge.mic_mute_toggle();
    hotkey_action(s, HotkeyAction::PushToTalk, true);
    EXPECT_EQ(bridge.ptt_state(), 2);
    EXPECT_TRUE(bridge.mic_muted());
    EXPECT_FALSE(voice->transmit);
    // Unmuted while the key is still held: the voice goes out again.
    bridge.mic_mute_toggle();
    EXPECT_FALSE(bridge.mic_muted());
    EXPECT_EQ(bridge.ptt_state(), 1);
    EXPECT_TRUE(voice->transmit);
}

TEST_F(AppFixture, MicrophoneStartsOnceAndReadyReplacesThePreparingText)
{
    start();
    bridge.mic_prepare();
    bridge.mic_prepare();
    EXPECT_EQ(voice->prepared.size(), 1);
    EXPECT_EQ(bridge.mic_status_text(), "กำลังเตรียมไมค์ของระบบ…");
    voice->pending(QString());
    EXPECT_TRUE(bridge.voice_ready());
    EXPECT_NE(bridge.mic_status_text(), "กำลังเตรียมไมค์ของระบบ…");
}

// The choice indexes the list the page shows: "default" first, then the devices.
TEST_F(AppFixture, MicrophoneChoicePicksByTheShownIndex)
{
    start();
    struct Case
    {
        int index;
        const char* mic_id;
        int shown_index;
    };
    const Case cases[] = {
        { -1, "default", 0 },
        { 0, "default", 0 },
        { 1, "mic-a", 1 },
        { 2, "mic-b", 2 },
        { 3, "default", 0 },
    };
    // The listing the engine answers with, applied as the program applies it.
    net::live_apply_input_devices(state().session, bridge, state().prefs.micId,
        QList<std::pair<QString, QString>> { { "mic-a", "Mic A" }, { "mic-b", "Mic B" } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        voice->running = true;
        voice->prepared.clear();
        bridge.set_voice_range(7);
        bridge.voice_setting_b(c.index);
        EXPECT_EQ(state().prefs.micId, c.mic_id);
        EXPECT_EQ(bridge.voice_range(), c.shown_index);
        EXPECT_TRUE(dir.read("ui-prefs.json").contains(c.mic_id));
        EXPECT_EQ(voice->prepared, QStringList { c.mic_id }); // started again with it
        if (voice->pending)
            voice->pending(QString());
    }
}

TEST_F(AppFixture, LayerSwitchWithoutAKeyIsNotSaved)
{
    start();
    const QByteArray before = dir.read("ui-prefs.json");
    bridge.map_action_b(QString(), false);
    EXPECT_FALSE(state().prefs.mapLayers.contains(QString()));
    EXPECT_EQ(dir.read("ui-prefs.json"), before);
    bridge.map_action_b(QStringLiteral("zones"), false);
    EXPECT_FALSE(state().prefs.mapLayers.value(QStringLiteral("zones"), true));
}

double saved_volume(const ConfigDirFixture& dir)
{
    return QJsonDocument::fromJson(dir.read("ui-prefs.json")).object().value("masterVol").toDouble(-1);
}

// A drag of the volume slider applies every value at once but writes the
// preferences file at most once per interval, the last value included.
TEST_F(AppFixture, VolumeChangesApplyAtOnceAndSaveAtMostOncePerInterval)
{
    start();
    bridge.voice_setting_a(10);
    EXPECT_EQ(saved_volume(dir), 10); // the first change is written at once
    for (const float v : { 20.0f, 30.0f, 45.0f }) {
        bridge.set_master_volume(v);
        bridge.voice_setting_a(v);
        EXPECT_FLOAT_EQ(voice->gain, v / 100.0f);
        EXPECT_FLOAT_EQ(voice->volume, v / 100.0f);
    }
    EXPECT_EQ(saved_volume(dir), 10); // the later ones wait for the interval
    EXPECT_TRUE(wait_until([&] { return saved_volume(dir) == 45; }));

    // A change still waiting when the program ends is written then.
    bridge.voice_setting_a(60);
    bridge.voice_setting_a(70);
    m_state.reset();
    EXPECT_EQ(saved_volume(dir), 70);
}

// An end at once (the X server gone) while a volume change waits for its
// interval writes that volume through its prepared last step; a save of
// another choice meanwhile is never written over by an older copy.
TEST_F(AppFixture, AnEndAtOnceKeepsTheWaitingVolumeAndEveryLaterChoice)
{
    start();
    net::live_apply_input_devices(state().session, bridge, state().prefs.micId,
        QList<std::pair<QString, QString>> { { "mic-a", "Mic A" } });
    struct Case
    {
        const char* name;
        std::function<void()> change; // within the volume's interval
        const char* key; // the choice it made
        QJsonValue kept;
    };
    const Case cases[] = {
        { "volume alone", [] {}, nullptr, {} },
        { "microphone", [&] { bridge.voice_setting_b(1); }, "micId", "mic-a" },
        { "push-to-talk mode", [&] { bridge.voice_prefs_changed(false); }, "pttMode", false },
        { "map layer", [&] { bridge.map_action_b(QStringLiteral("zones"), false); }, "mapLayers",
            QJsonObject { { "zones", false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wait_until(
            [&] { return !state().volume_save_timer || !state().volume_save_timer->isActive(); }, 5000));
        bridge.voice_setting_a(60);
        bridge.voice_setting_a(70);
        c.change();
        last_steps_run(); // as the end at once does, the event loop gone
        const QJsonObject saved = QJsonDocument::fromJson(dir.read("ui-prefs.json")).object();
        EXPECT_EQ(saved.value("masterVol").toDouble(), 70);
        if (c.key) {
            EXPECT_TRUE(saved.value(c.key) == c.kept) << dir.read("ui-prefs.json").constData();
        }
        // Back to the defaults for the next case; the volume's interval runs out.
        bridge.voice_setting_b(0);
        bridge.voice_prefs_changed(true);
    }
}

// The meter and the self-test lines run wherever the voice page is shown.
TEST_F(AppFixture, VoiceMeterRunsOnTheVoicePageAndTheSettingsVoiceTab)
{
    start();
    voice->running = true;
    struct Case
    {
        const char* page;
        int settings_tab;
        bool runs;
    };
    const Case cases[] = {
        { "voice", SettingsTab::Keys, true },
        { "settings", SettingsTab::Voice, true },
        { "settings", SettingsTab::Keys, false },
        { "home", SettingsTab::Voice, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + std::string(" ") + std::to_string(c.settings_tab));
        bridge.set_page(c.page);
        bridge.set_settings_tab(c.settings_tab);
        bridge.set_mic_level(0);
        bridge.set_voice_check_rows({});
        state().voice_check_ticks = 0;
        voice_checks_tick(state());
        EXPECT_NEAR(bridge.mic_level(), c.runs ? 0.84 : 0.0, 1e-5);
        EXPECT_EQ(bridge.voice_check_rows()->rows().size(), c.runs ? 3 : 0);
    }
}

TEST_F(AppFixture, AppKeyTogglesAndLogs)
{
    start();
    window.show();
    AppState& s = state();
    hotkey_action(s, HotkeyAction::App, true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(s.window_shown);
    hotkey_action(s, HotkeyAction::App, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dir.read("native.log").contains("app key: shown=true minimized=false -> hide"));
    EXPECT_TRUE(dir.read("native.log").contains("app key: shown=false minimized=false -> show"));
}

// On a bare X server (no window manager, no tray) nothing can minimize the
// window: closing it hides it, the client knows it is hidden, and the app
// key brings it back at the first press.
TEST_F(AppFixture, ClosingWithoutWindowManagerOrTrayHidesAndTheAppKeyShows)
{
    start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AppState& s = state();
    main_window_close(s);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(s.window_shown);
    hotkey_action(s, HotkeyAction::App, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(s.window_shown);
    EXPECT_TRUE(dir.read("native.log").contains("app key: shown=false minimized=false -> show"));
}

TEST_F(AppFixture, MaximisedFlagFollowsTheWindowWhoeverChangesIt)
{
    start();
    follow_window_state(state());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bridge.window_toggle_maximize();
    EXPECT_TRUE(bridge.window_maximized());
    window.showNormal(); // not through the button
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bridge.window_maximized(); }, 2000));
}

TEST_F(AppFixture, SavingSettingsShowsTheTruthAndGuardsTheToken)
{
    start(R"({"token":"t1","siteUrl":"https://voice.example.org"})");
    AppState& s = state();
    bridge.set_site_url("http://evil.example.org");
    settings_action(s);
    EXPECT_EQ(s.settings.token, std::optional<QString>("t1"));
    EXPECT_TRUE(bridge.toast_rows()->rows().last().alert);

    bridge.set_site_url("http://127.0.0.1:8189/");
    bridge.set_sel_ptt_key(1);
    settings_action(s);
    EXPECT_EQ(bridge.toast_rows()->rows().last().text, "บันทึกแล้ว");
    EXPECT_FALSE(s.settings.token.has_value()); // a new address never gets the old token
    EXPECT_EQ(s.hotkeys.get().ptt, "V");
    EXPECT_EQ(bridge.ptt_key(), "V"); // the voice controls follow as well
    EXPECT_EQ(net->restarts, 1);

    // A folder in place of the file: the write fails and says so.
    QFile::remove(dir.path("settings.json"));
    QDir().mkpath(dir.path("settings.json"));
    settings_action(s);
    EXPECT_TRUE(bridge.toast_rows()->rows().last().text.startsWith("บันทึกไม่สำเร็จ: "));
}

// A save while two actions share a key stores nothing and says which keys,
// whichever button (or assistive tool) asked.
TEST_F(AppFixture, SavingRefusesClashingKeys)
{
    start(R"({"token":"t1","siteUrl":"https://voice.example.org"})");
    AppState& s = state();
    const QByteArray before = dir.read("settings.json");
    const struct
    {
        int ptt, overlay, app, map;
        const char* warning;
    } cases[] = {
        { 5, 2, 0, 0,
            "⚠️ ปุ่ม F5 ถูกใช้ซ้ำ เลือกปุ่มอื่น" },
        { 5, 2, 4, 3,
            "⚠️ ปุ่ม F5, F7 ถูกใช้ซ้ำ "
            "เลือกปุ่มอื่น" }
    };
    for (const auto& c : cases) {
        bridge.set_sel_ptt_key(c.ptt);
        bridge.set_sel_overlay_key(c.overlay);
        bridge.set_sel_app_key(c.app);
        bridge.set_sel_map_key(c.map);
        bridge.set_site_url("https://other.example.org");
        settings_action(s);
        EXPECT_EQ(dir.read("settings.json"), before);
        EXPECT_EQ(s.settings.token, std::optional<QString>("t1"));
        EXPECT_EQ(s.hotkeys.get().overlay, "F4");
        EXPECT_EQ(bridge.toast_rows()->rows().last().text, QString::fromUtf8(c.warning));
        EXPECT_TRUE(bridge.toast_rows()->rows().last().alert);
        EXPECT_EQ(bridge.hotkey_status(), QString::fromUtf8(c.warning));
        EXPECT_EQ(net->restarts, 0);
    }
}

// The HUD look and renderer handlers publish their own values only; an
// address being typed and unsaved key picks stay. A save and a sign-out
// publish everything again.
TEST_F(AppFixture, LookChangesKeepUnsavedEditsAndSavesReplaceThem)
{
    start(R"({"siteUrl":"https://voice.example.org"})");
    AppState& s = state();
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool replaces;
    } cases[] = {
        { "corner", [&] { bridge.hud_set_corner(1); }, false },
        { "style", [&] { bridge.hud_option_a("compass"); }, false },
        { "scale", [&] { bridge.hud_option_b(90); }, false },
        { "stats", [&] { bridge.hud_dev_set(true); }, false },
        { "renderer", [&] { set_render_mode(s, false, false); }, false },
        { "sign-out", [&] { bridge.account_action(); }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bridge.set_site_url("https://typed.example.org");
        bridge.set_sel_map_key(2);
        c.change();
        EXPECT_EQ(bridge.site_url(), c.replaces ? "https://voice.example.org" : "https://typed.example.org");
        EXPECT_EQ(bridge.sel_map_key(), c.replaces ? 0 : 2);
    }
    EXPECT_EQ(bridge.hud_corner_index(), 1);
    EXPECT_EQ(bridge.hud_style(), "compass");
    EXPECT_FALSE(bridge.gpu_rendering());
}

// A HUD look change whose write fails says so; what the page shows still
// follows the settings in memory.
TEST_F(AppFixture, HudChangeThatCannotBeWrittenIsTold)
{
    start();
    QFile::remove(dir.path("settings.json"));
    QDir().mkpath(dir.path("settings.json"));
    bridge.hud_set_corner(3);
    ASSERT_FALSE(bridge.toast_rows()->rows().isEmpty());
    EXPECT_TRUE(bridge.toast_rows()->rows().last().text.startsWith("บันทึกไม่สำเร็จ: "));
    // The player reads what it means, in Thai; the system's own words go to
    // the terminal and the log.
    EXPECT_EQ(QString(bridge.toast_rows()->rows().last().text)
                  .remove("settings.json")
                  .indexOf(QRegularExpression("[A-Za-z]")),
        -1)
        << bridge.toast_rows()->rows().last().text.toStdString();
    EXPECT_TRUE(dir.read("native.log").contains("save: settings.json could not be saved: "));
    EXPECT_TRUE(bridge.toast_rows()->rows().last().alert);
    EXPECT_EQ(bridge.hud_corner_index(), 3);
    // Told again at the next change, not only the first time.
    const QString first = bridge.toast_rows()->rows().last().text;
    QSignalSpy toasts(bridge.toast_rows(), &QAbstractItemModel::rowsInserted);
    bridge.hud_option_a("compass");
    EXPECT_GE(toasts.count(), 1);
    EXPECT_EQ(bridge.toast_rows()->rows().last().text, first);
    EXPECT_EQ(bridge.hud_style(), "compass");
}

// A damaged settings.json or ui-prefs.json puts the player's choices back at
// their defaults, a text in it that is not UTF-8 that value only: the start
// says so, and where the old file is kept.
TEST_F(AppFixture, ADamagedFileIsToldAtStart)
{
    struct Case
    {
        const char* file;
        QByteArray settings, prefs;
        bool values_only;
    };
    const Case cases[] = {
        { "settings.json", R"({"pttKey":"V","overlayStyle":"minimal")", {}, false },
        { "ui-prefs.json", {}, R"({"pttMode":false,)", false },
        { "settings.json", "{\"pttKey\":\"V\xff\",\"overlayStyle\":\"minimal\"}", {}, true },
        { "ui-prefs.json", {}, "{\"pttMode\":false,\"micId\":\"\xff\"}", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SCOPED_TRACE(c.values_only);
        m_state.reset();
        QFile::remove(dir.path("settings.json"));
        QFile::remove(dir.path("ui-prefs.json"));
        start(c.settings, c.prefs);
        const QString file = QString::fromLatin1(c.file);
        const QString told
            = (c.values_only ? QStringLiteral("บางค่าในไฟล์ %1 อ่านไม่ได้ จึงใช้ค่าเริ่มต้นแทนเฉพาะค่านั้น "
                                              "(เก็บไฟล์เดิมไว้เป็น %1.bad)")
                             : QStringLiteral("ไฟล์ %1 เสียหาย จึงใช้ค่าเริ่มต้นแทน (เก็บไฟล์เดิมไว้เป็น %1.bad)"))
                  .arg(file);
        QStringList texts;
        for (const auto& row : bridge.toast_rows()->rows())
            texts << row.text;
        EXPECT_EQ(texts, QStringList { told });
        EXPECT_TRUE(bridge.toast_rows()->rows().last().alert);
        EXPECT_TRUE(dir.exists(file + ".bad"));
        // The choices that could be read stay the player's.
        if (c.values_only && file == "settings.json") {
            EXPECT_EQ(bridge.hud_style(), "minimal");
        }
    }
}

// Where nothing opens an address or a folder (no browser or file manager,
// or one that failed), the player is told which, with what to open by hand,
// once the desktop's verdict comes.
TEST_F(AppFixture, WhatCannotBeOpenedIsToldWithItsPath)
{
    start(R"({"siteUrl":"https://voice.example.org"})");
    QStringList asked;
    OpenVerdict verdict;
    open_address = [&](const QUrl& u, OpenVerdict done) {
        asked << u.toString();
        verdict = std::move(done);
    };
    struct Case
    {
        const char* name;
        std::function<void()> press;
        OpenResult result;
        QString asked, told;
    };
    const QString folder = QUrl::fromLocalFile(config_dir()).toString();
    const QString page = QStringLiteral("https://voice.example.org/skins");
    const auto log_folder = [&] { bridge.open_log_folder(); };
    const auto skin_page = [&] { bridge.skin_editor_open_browser(); };
    const Case cases[] = {
        { "no folder opener", log_folder, OpenResult::NoOpener, folder,
            "เปิดโฟลเดอร์ไม่ได้ (ไม่พบโปรแกรมเปิดโฟลเดอร์บนเครื่องนี้) · เปิดเองได้ที่ " + config_dir() },
        { "folder opener failed", log_folder, OpenResult::Failed, folder,
            "เปิดโฟลเดอร์ไม่ได้ (โปรแกรมเปิดโฟลเดอร์เปิดไม่สำเร็จ) · เปิดเองได้ที่ " + config_dir() },
        { "no browser", skin_page, OpenResult::NoOpener, page,
            "เปิดลิงก์ไม่ได้ (ไม่พบเบราว์เซอร์บนเครื่องนี้) · เปิดเองได้ที่ " + page },
        { "browser failed", skin_page, OpenResult::Failed, page,
            "เปิดลิงก์ไม่ได้ (เบราว์เซอร์เปิดไม่สำเร็จ) · เปิดเองได้ที่ " + page },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        const qsizetype before = bridge.toast_rows()->rows().size();
        c.press();
        EXPECT_EQ(asked, QStringList { c.asked });
        EXPECT_EQ(bridge.toast_rows()->rows().size(), before) << "told before the verdict";
        ASSERT_TRUE(verdict);
        std::exchange(verdict, {})(c.result);
        ASSERT_FALSE(bridge.toast_rows()->rows().isEmpty());
        const auto& told = bridge.toast_rows()->rows().last();
        EXPECT_EQ(told.text, c.told) << told.text.toStdString();
        EXPECT_TRUE(told.alert);
    }
}

TEST_F(AppFixture, SessionRestartClearsConfirmationAndDialog)
{
    start();
    AppState& s = state();
    bool ran = false;
    s.confirmation.ask({ QStringLiteral("🗑"), QStringLiteral("ลบ?"), QString(), QStringLiteral("ลบ") },
        [&] { ran = true; });
    ASSERT_TRUE(bridge.dlg_open());
    app_restart_session(s);
    bridge.dialog_accept(true);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(bridge.dlg_open());
}

// The listener port and the one-time value of a sign-in page that was opened.
struct SigninPage
{
    quint16 port = 0;
    QByteArray state;
};

// Presses the sign-in button; the pages it opened.
QList<SigninPage> press_signin(AppBridge& bridge, UrlOpener& opener, int presses)
{
    QList<SigninPage> pages;
    opener = [&pages](const QUrl& u, OpenVerdict done) {
        const QUrlQuery q(u);
        pages << SigninPage { quint16(q.queryItemValue("port").toInt()), q.queryItemValue("state").toUtf8() };
        done(OpenResult::Opened);
    };
    for (int i = 0; i < presses; ++i)
        bridge.steam_login();
    return pages;
}

// The browser's callback with token (and the page's one-time value, as the
// service brings it back); none when nobody listens on the page's port.
std::unique_ptr<QTcpSocket> signin_callback(
    const SigninPage& page, const QByteArray& token, const QByteArray& extra_head = {})
{
    auto c = std::make_unique<QTcpSocket>();
    c->connectToHost(QHostAddress::LocalHost, page.port);
    if (!c->waitForConnected(2000))
        return {};
    const QByteArray state = page.state.isEmpty() ? QByteArray() : "&state=" + page.state;
    c->write("GET /done?token=" + token + state
        + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(page.port) + "\r\n" + extra_head + "\r\n");
    return c;
}

// The page the listener answered on c.
QByteArray signin_answer(QTcpSocket& c)
{
    QByteArray page;
    // A page cut short fails the caller's check of what it says.
    (void)QTest::qWaitFor(
        [&] {
            page += c.readAll();
            return page.contains("</body>");
        },
        3000);
    return page;
}

// The sign-in page's opener answers later. The listener waits from the press
// (the browser may come back before the verdict); a page that nothing opened
// is given to open by hand, with why, and the listener waits on for it; a
// verdict that comes once the client has gone is dropped.
TEST_F(AppFixture, ASignInPageThatNothingOpenedIsLeftToOpenByHand)
{
    const std::pair<OpenResult, QString> cases[] = {
        { OpenResult::NoOpener, QStringLiteral("ไม่พบเบราว์เซอร์บนเครื่องนี้") },
        { OpenResult::Failed, QStringLiteral("เบราว์เซอร์เปิดไม่สำเร็จ") },
    };
    for (const auto& [result, why] : cases) {
        SCOPED_TRACE(why.toStdString());
        QFile::remove(dir.path("settings.json"));
        secrets.m_token.reset();
        start();
        QUrl asked;
        OpenVerdict verdict;
        open_address = [&](const QUrl& u, OpenVerdict done) {
            asked = u;
            verdict = std::move(done);
        };
        bridge.steam_login();
        EXPECT_TRUE(bridge.steam_login_pending());
        ASSERT_TRUE(verdict);
        std::exchange(verdict, {})(result);
        EXPECT_TRUE(bridge.steam_login_pending());
        ASSERT_FALSE(bridge.toast_rows()->rows().isEmpty());
        EXPECT_EQ(bridge.toast_rows()->rows().last().text,
            QStringLiteral("เปิดหน้า Steam ไม่ได้: %1 · เปิดเองได้ที่ %2")
                .arg(why, QString::fromUtf8(asked.toEncoded())));
        // The sign-in screen says it too, with the address, while it waits.
        EXPECT_EQ(bridge.steam_login_failure(), why);
        EXPECT_EQ(bridge.steam_login_address(), QString::fromUtf8(asked.toEncoded()));
        const QUrlQuery q(asked);
        auto c = signin_callback(
            { quint16(q.queryItemValue("port").toInt()), q.queryItemValue("state").toUtf8() }, "by-hand");
        ASSERT_TRUE(c) << "the listener closed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.signed_in(); }, 3000));
        EXPECT_FALSE(bridge.steam_login_pending());
        EXPECT_EQ(bridge.steam_login_failure(), QString());
        EXPECT_EQ(bridge.steam_login_address(), QString());
        // A new press starts with a browser's page again.
        bridge.set_steam_login_failure(why);
        bridge.steam_login();
        EXPECT_EQ(bridge.steam_login_failure(), QString());
        ASSERT_TRUE(verdict);
        m_state.reset();
        verdict(result);
    }
}

TEST_F(AppFixture, SignInTokenIsStoredAndSignsIn)
{
    start();
    const QList<SigninPage> ports = press_signin(bridge, open_address, 1);
    EXPECT_TRUE(bridge.steam_login_pending());
    ASSERT_EQ(ports.size(), 1);
    auto c = signin_callback(ports[0], "fresh");
    ASSERT_TRUE(c);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.signed_in(); }, 3000));
    EXPECT_FALSE(bridge.steam_login_pending());
    EXPECT_EQ(secrets.m_token, std::optional<QString>("fresh"));
    EXPECT_EQ(net->restarts, 1);
}

// An account swap: two presses, then the first page's callback comes
// late. Only the newest listener exists; once it signed in, it is closed too,
// so no later callback can switch the account.
TEST_F(AppFixture, DoublePressKeepsOneListenerAndALateCallbackFindsNone)
{
    start();
    const QList<SigninPage> ports = press_signin(bridge, open_address, 2);
    ASSERT_EQ(ports.size(), 2);
    EXPECT_FALSE(signin_callback(ports[0], "owner-token")); // the first press's listener is gone
    auto signing = signin_callback(ports[1], "fresh");
    ASSERT_TRUE(signing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.signed_in(); }, 3000));
    EXPECT_EQ(secrets.m_token, std::optional<QString>("fresh"));
    EXPECT_FALSE(signin_callback(ports[1], "owner-token")); // a completed attempt listens no more
    EXPECT_FALSE(signin_callback(ports[0], "owner-token"));
    EXPECT_EQ(net->checked, QStringList { "fresh" });
    EXPECT_EQ(secrets.m_token, std::optional<QString>("fresh"));
    EXPECT_EQ(net->restarts, 1);
}

// A token the service does not accept signs nobody in; the wait goes on.
TEST_F(AppFixture, TokenRefusedByTheServiceKeepsWaiting)
{
    start();
    const QList<SigninPage> ports = press_signin(bridge, open_address, 1);
    ASSERT_EQ(ports.size(), 1);
    auto c = signin_callback(ports[0], "refused");
    ASSERT_TRUE(c);
    EXPECT_TRUE(signin_answer(*c).contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8()));
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_TRUE(bridge.steam_login_pending());
    EXPECT_EQ(secrets.m_token, std::nullopt);
}

// A login forgery: while the player's attempt waits, a web page sends the
// browser to the listener with another account's token, as a picture or as a
// navigation. It cannot know the attempt's one-time value, so the token never
// even reaches the service and nobody is signed in; the player's own
// callback still signs in afterwards.
TEST_F(AppFixture, ForgedCallbackWithoutTheAttemptsValueSignsNobodyIn)
{
    start();
    const QList<SigninPage> pages = press_signin(bridge, open_address, 1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].state.isEmpty());
    const struct
    {
        const char* name;
        QByteArray state;
        QByteArray head;
    } forgeries[] = {
        { "picture", {},
            "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\nReferer: https://evil.example/\r\n" },
        { "navigation", {},
            "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n" },
        { "guessed_value", "guess", "Sec-Fetch-Mode: navigate\r\n" },
        { "picture_with_the_value", pages[0].state, "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n" },
    };
    for (const auto& f : forgeries) {
        auto c = signin_callback({ pages[0].port, f.state }, "other-account", f.head);
        ASSERT_TRUE(c) << f.name;
        EXPECT_TRUE(signin_answer(*c).contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8())) << f.name;
    }
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_TRUE(bridge.steam_login_pending());
    EXPECT_EQ(secrets.m_token, std::nullopt);
    EXPECT_TRUE(net->checked.isEmpty());

    auto mine = signin_callback(pages[0], "fresh");
    ASSERT_TRUE(mine);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.signed_in(); }, 3000));
    EXPECT_EQ(secrets.m_token, std::optional<QString>("fresh"));
}

} // namespace

namespace {

// The test server's OpenGL is Mesa in software: the probe must get a context
// and read its name, and the name must count as a rasteriser.
TEST(GraphicsProbe, NamesTheTestServersRasteriser)
{
    const QString renderer = graphics_probe_system().gl_renderer();
    EXPECT_FALSE(renderer.isEmpty());
    EXPECT_TRUE(gl_renderer_is_software(renderer)) << renderer.toStdString();
}

} // namespace
