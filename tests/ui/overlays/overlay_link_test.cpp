// The overlay link in the shell's own AppState: the HUD key and button, a
// changed HUD setting, the map key, the banner queue and the stash status
// with its notice switch reach the overlay windows; with the map link in
// front, the 250 ms feed fills them from the live state.
#include "../../unit/shell/shell_test_support.h"

#include "app/app.h"
#include "app/communitymodule.h"
#include "app/mapmodule.h"
#include "app/overlaymodule.h"
#include "bridge/appbridge.h"
#include "net/dispatch.h"
#include "overlay/overlaylogic.h"
#include "stash/stash.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

class OverlayLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
        // Any window the engine made serves as the main window.
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/Morkalin/Ui/overlays/KeyHintsWindow.qml")));
        main_window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(main_window);
        app = app_state_init(bridge, main_window.get(), notifier, secrets,
            [this](AppState& s) {
                s.features.overlay = std::make_unique<OverlayModule>(s, &engine);
                more_modules(s);
                return quiet_services();
            },
            { "morkalin-voice" });
    }
    // The modules the running client makes beside the overlay windows.
    virtual void more_modules(AppState&) { }

    map::OverlayDriver* overlays() { return &app->features.overlay->windows(); }

    ConfigDirFixture dir;
    QQmlEngine engine;
    AppBridge bridge;
    std::unique_ptr<QQuickWindow> main_window;
    QuietNotifier notifier;
    MemorySecretStore secrets;
    std::unique_ptr<AppState> app;
};

TEST_F(OverlayLinkTest, HudButtonAndSettingsOpenAndRebuildTheHud)
{
    ASSERT_TRUE(overlays());
    bridge.hud_show();
    ASSERT_TRUE(overlays()->hud_open());
    EXPECT_TRUE(overlays()->key_hints() && overlays()->party());
    QPointer<QQuickWindow> first = overlays()->hud()->window();

    bridge.hud_option_a(QStringLiteral("strip")); // a changed look reopens the HUD
    ASSERT_TRUE(overlays()->hud_open());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(overlays()->hud()->view().frame.style, QStringLiteral("strip"));

    hotkey_action(*app, HotkeyAction::Overlay, true); // the HUD key closes it
    EXPECT_FALSE(overlays()->hud_open());
    bridge.hud_option_a(QStringLiteral("hex")); // closed: stays closed
    EXPECT_FALSE(overlays()->hud_open());
}

TEST_F(OverlayLinkTest, MapKeyHoldsTheBigMapOpen)
{
    hotkey_action(*app, HotkeyAction::Map, true);
    ASSERT_TRUE(overlays()->bigmap());
    EXPECT_TRUE(overlays()->bigmap_shown());
    ASSERT_SOON_WITHIN(overlays()->bigmap()->view().is_open, kWaitDeadlineMs);
    hotkey_action(*app, HotkeyAction::Map, false);
    EXPECT_FALSE(overlays()->bigmap()->view().is_open);
    EXPECT_TRUE(wait_until([&] { return !overlays()->bigmap(); })); // gone once faded out
}

TEST_F(OverlayLinkTest, QueuedBannersPlayOnTheEventBanner)
{
    app->notices.banner_push({ "coins", "🪙", "ได้เหรียญ", "+50", 100 });
    app->notices.banner_push({ "quest", "⭐", "เควส", "", 100 });
    ASSERT_SOON_WITHIN(overlays()->event_banner(), kWaitDeadlineMs);
    EXPECT_EQ(overlays()->event_banner()->view().banner_title, QStringLiteral("ได้เหรียญ")); // waits its turn
    ASSERT_SOON_EQ_WITHIN(
        overlays()->event_banner()->view().banner_title, QStringLiteral("เควส"), kWaitDeadlineMs);
    ASSERT_SOON_WITHIN(!overlays()->event_banner()->window()->isVisible(), kWaitDeadlineMs);
    bool showing = true;
    showing = app->notices.banner_showing();
    EXPECT_FALSE(showing);
}

TEST_F(OverlayLinkTest, StashNoticesSwitchedOffHideTheStatusBanner)
{
    const auto status = [this](int state) {
        app->features.overlay->stash_overlay_show_status("⏳", "กำลังเก็บตัว", "รอ", state, false);
    };
    status(0);
    ASSERT_TRUE(overlays()->status_banner());
    EXPECT_TRUE(overlays()->status_banner()->window()->isVisible());
    bridge.notify_setting(QStringLiteral("stash"), false);
    EXPECT_FALSE(overlays()->status_banner()->window()->isVisible());
    status(1);
    EXPECT_FALSE(overlays()->status_banner()->window()->isVisible());
    bridge.notify_setting(QStringLiteral("stash"), true);
    status(1);
    EXPECT_TRUE(overlays()->status_banner()->window()->isVisible());
    EXPECT_EQ(overlays()->status_banner()->view().banner_color, QColor("#64DC8C"));
}

// The stash's own status card and the help requests' status share the one
// status banner, each taking it over from the other.
TEST_F(OverlayLinkTest, StashStatusCardsDrawOnTheSharedStatusBanner)
{
    features::Requests requests(app->client);
    StashFeature stash(requests, app->session, app->confirmation, app->shell_services,
        AppBridgeStashView(bridge), stash_status_banner_factory(overlays()));
    features::StatusOverlay& status = *app->features.overlay;
    stash.set_final_hide_ms(50);
    const auto stash_status = [&](const char* title, quint8 state, bool final) {
        stash.stash_overlay_show_status("⏳", title, "รอ", state, final);
    };
    const auto help_status = [&status](const char* title) {
        status.stash_overlay_show_status("…", title, "รอเชื่อมต่อเซิร์ฟเวอร์", 2, false);
    };

    stash_status("กำลังเก็บตัว", 0, false);
    map::BannerOverlay* banner = overlays()->status_banner();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->window()->isVisible());
    EXPECT_TRUE(banner->window()->flags() & Qt::WindowTransparentForInput);
    EXPECT_EQ(banner->view().banner_title, QStringLiteral("กำลังเก็บตัว"));
    EXPECT_EQ(banner->view().banner_color, stash_accent(0));
    EXPECT_TRUE(banner->view().banner_shown);

    help_status("กำลังตรวจสถานะช่วยเหลือ");
    EXPECT_EQ(overlays()->status_banner(), banner);
    EXPECT_EQ(banner->view().banner_title, QStringLiteral("กำลังตรวจสถานะช่วยเหลือ"));

    // The stash's final result takes the banner back and hides it after its
    // delay; the help status shown before it shows again afterwards.
    stash_status("เก็บตัวสำเร็จ", 1, true);
    EXPECT_EQ(banner->view().banner_title, QStringLiteral("เก็บตัวสำเร็จ"));
    EXPECT_EQ(banner->view().banner_color, stash_accent(1));
    ASSERT_SOON_WITHIN(!banner->window()->isVisible(), kWaitDeadlineMs);
    help_status("กำลังตรวจสถานะช่วยเหลือ");
    EXPECT_TRUE(banner->window()->isVisible());
    EXPECT_EQ(banner->view().banner_title, QStringLiteral("กำลังตรวจสถานะช่วยเหลือ"));
}

class HudFeedLinkTest : public OverlayLinkTest
{
protected:
    void more_modules(AppState& s) override
    {
        s.session.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 };
        s.features.map = std::make_unique<MapModule>(s, s.client, s.features.overlay.get());
    }
    // A state message with the own dinosaur at a point of the 4096² picture.
    void state(const char* rank, double px, double py, const QStringList& others)
    {
        const auto world = [](double p) { return p / 4096.0 * 800000.0 - 400000.0; };
        net::Json members = net::Json::array({ { { "name", "Me" }, { "me", true } } });
        for (const QString& name : others)
            members.push_back({ { "name", name.toStdString() }, { "inGame", false } });
        app->session.last_state = net::Json { { "self",
                                                  { { "rank", rank }, { "health", 0.8 }, { "stamina", 0.1 },
                                                      { "x", world(px) }, { "y", world(py) } } },
            { "party", { { "members", members } } } };
    }
    static QStringList names(const QList<HudPartyRow>& rows)
    {
        QStringList out;
        for (const HudPartyRow& r : rows)
            out << r.name_text;
        return out;
    }
};

TEST_F(HudFeedLinkTest, TimerFeedsTheOpenHudAndPartyWindowsFromTheLiveState)
{
    state("adult", 1024, 512, { QStringLiteral("Ana") });
    bridge.hud_show(); // the new windows are fed at once
    ASSERT_TRUE(overlays()->hud_open());
    map::HudOverlay* hud = overlays()->hud();
    EXPECT_EQ(hud->view().content.stage_text, QStringLiteral("โตเต็มวัย"));
    EXPECT_EQ(hud->stat_rows().size(), 4);
    EXPECT_TRUE(hud->stat_rows()[1].warn); // stamina below a quarter
    EXPECT_DOUBLE_EQ(hud->view().content.player_x, 1024);
    EXPECT_DOUBLE_EQ(hud->view().content.player_y, 512);
    // The party window opens just after that feed; the next tick fills it
    // without waiting for the 5 s refresh.
    ASSERT_SOON_EQ_WITHIN(
        names(overlays()->party()->members()), QStringList { QStringLiteral("Ana") }, kWaitDeadlineMs);
    EXPECT_EQ(overlays()->key_hints()->view().ptt_key_name, QStringLiteral("T"));

    // A later state reaches the same windows on the next tick.
    state("prime", 2048, 3072, { QStringLiteral("Ana"), QStringLiteral("Bo") });
    ASSERT_SOON_EQ_WITHIN(hud->view().content.stage_text, QStringLiteral("Prime"), kWaitDeadlineMs);
    EXPECT_DOUBLE_EQ(hud->view().content.player_x, 2048);
    EXPECT_DOUBLE_EQ(hud->view().content.player_y, 3072);
    EXPECT_EQ(
        names(overlays()->party()->members()), (QStringList { QStringLiteral("Ana"), QStringLiteral("Bo") }));

    // A reopened HUD starts from its defaults and is filled again at once,
    // although the state did not change.
    const quint64 opened = overlays()->hud_generation();
    bridge.hud_option_a(QStringLiteral("strip"));
    ASSERT_TRUE(overlays()->hud_open());
    ASSERT_GT(overlays()->hud_generation(), opened); // a new window, which may sit where the old one was
    EXPECT_EQ(overlays()->hud()->view().content.stage_text, QStringLiteral("Prime"));
    EXPECT_DOUBLE_EQ(overlays()->hud()->view().content.player_x, 2048);
}

TEST_F(HudFeedLinkTest, BigMapShowsTheDiscAroundTheOwnDinosaur)
{
    state("adult", 1024, 512, {});
    hotkey_action(*app, HotkeyAction::Map, true);
    ASSERT_TRUE(overlays()->bigmap());
    map::BigMapOverlay* big = overlays()->bigmap();
    EXPECT_FALSE(big->view().map_crop.isEmpty());
    EXPECT_TRUE(big->view().heading_visible);
    hotkey_action(*app, HotkeyAction::Map, false);
}

} // namespace
