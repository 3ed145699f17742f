// Stand-ins for modules that are not part of this build yet. They act on
// nothing and write one log line per kind of request, so a missing module is
// visible in native.log instead of looking like a working feature.
#include "bridge/appbridge.h"
#include "shell/log.h"
#include "shell/services.h"

#include <QVariantList>

#include <mutex>
#include <set>

namespace {
// The text itself is the key, kept for the life of the process. start_session and restart_session
// both pass "live session" and so share one line. log_line runs with the mutex held, and the mutex
// is not recursive, so nothing below log_line may come back here.
void log_once(const QString& what)
{
    static std::mutex m;
    static std::set<QString> seen;
    std::lock_guard lock(m);
    if (seen.insert(what).second)
        log_line(QStringLiteral("not built yet: ") + what);
}

class UnbuiltNet final : public NetServices
{
public:
    void configure(const QString&, const std::optional<QString>&) override { log_once("service client"); }
    void start_session() override { log_once("live session"); }
    void restart_session(AppState&) override { log_once("live session"); }
    // The callback is dropped without a call. ping_apply in the wiring therefore never runs, and
    // the ping text keeps the value it had.
    void latency_probe(std::function<void(std::optional<qint64>)>) override { log_once("latency probe"); }
    // Reached from the start-up shot, the five-minute timer and the update button alike; log_once
    // keeps that to a single line.
    void update_check_start(AppState&, bool) override { log_once("update check"); }
    void update_install_start(AppState&) override { log_once("update install"); }
    void zones_refresh(AppState&) override { log_once("zones"); }
    // Without a service client nothing can ask; the token is taken as given.
    void check_signin_token(const QString&, std::function<void(bool)> verdict) override
    {
        log_once("sign-in token check");
        // The verdict arrives inside the call, before check_signin_token returns, so a caller must
        // have its own state in order before it asks.
        verdict(true);
    }
};

class UnbuiltVoice final : public VoiceServices
{
public:
    // Constantly false, even after mark_running, so picking another microphone in the wiring
    // stores the choice and skips the engine restart.
    bool engine_running() const override { return false; }
    void mark_running() override { }
    void engine_stop() override { }
    void mic_prepare(const QString&, std::function<void(QString)> done) override
    {
        log_once("voice engine");
        // The request is answered at once with a Thai text saying that voice is not ready in this
        // release, so the caller is not left waiting for done.
        done(QStringLiteral("ระบบเสียงยังไม่พร้อมในรุ่นนี้"));
    }
    void controls_apply(bool, bool, bool, float) override { }
    float input_level() const override { return 0; }
    quint64 frames_sent() const override { return 0; }
    quint64 frames_heard() const override { return 0; }
    quint64 frames_dropped() const override { return 0; }
    void announce_configure(float, bool) override { }
    void announce_cancel() override { }
};

// Gives a callback a handler that only logs its name, then reports the name through record. The
// arguments after the name are bare parameter types, since the values are not used:
// map_pick_point, float, float becomes a lambda taking (float, float). The expansion is two
// statements and expects bridge and record in scope, so it cannot be the body of an if without
// braces.
#define MORKALIN_UNBUILT(name, ...)                                                                          \
    bridge.on_##name([](__VA_ARGS__) { log_once(QStringLiteral(#name)); });                                  \
    record(#name)

class UnbuiltFeatures final : public FeatureServices
{
public:
    // Covers the callbacks that the shell leaves to the feature module. Those the shell wires
    // itself with FORWARD must not be repeated here; they arrive through on_callback. The types
    // listed must fit the bridge's signature, or the lambda does not compile.
    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override
    {
        // map view
        MORKALIN_UNBUILT(adminmap_action);
        MORKALIN_UNBUILT(map_pick_point, float, float);
        MORKALIN_UNBUILT(adminmap_tool, QString, bool);
        // map pins
        MORKALIN_UNBUILT(map_point_chosen, float, float);
        MORKALIN_UNBUILT(map_pin_save);
        MORKALIN_UNBUILT(map_action_c, QString);
        MORKALIN_UNBUILT(map_action_d);
        // shop
        MORKALIN_UNBUILT(shop_set_corpse_filter, int);
        MORKALIN_UNBUILT(shop_change_corpse_page, int);
        MORKALIN_UNBUILT(daily_claim);
        MORKALIN_UNBUILT(shop_buy_corpse, QString);
        MORKALIN_UNBUILT(bag_spawn_corpse, QString);
        MORKALIN_UNBUILT(lootbox_ack_opening);
        MORKALIN_UNBUILT(lootbox_open, QString);
        MORKALIN_UNBUILT(topup_select_package, int);
        MORKALIN_UNBUILT(topup_pick_slip);
        MORKALIN_UNBUILT(topup_send_slip);
        // admin
        MORKALIN_UNBUILT(admin_add_admin, int, QString);
        MORKALIN_UNBUILT(admin_remove_admin, QString, QString);
        MORKALIN_UNBUILT(admin_announce_text, QString);
        MORKALIN_UNBUILT(admin_adjust_coins, QString);
        MORKALIN_UNBUILT(admin_spawn_corpse, int);
        MORKALIN_UNBUILT(admin_message_player, QString);
        MORKALIN_UNBUILT(admin_player_action, QString);
        MORKALIN_UNBUILT(admin_set_growth, int);
        MORKALIN_UNBUILT(admin_kick_player);
        MORKALIN_UNBUILT(admin_spawn_nest);
        MORKALIN_UNBUILT(admin_select_player, QString);
        MORKALIN_UNBUILT(admin_prime_state, int, bool);
        MORKALIN_UNBUILT(admin_set_prime_bits, QString);
        MORKALIN_UNBUILT(admin_save_promptpay, QString);
        MORKALIN_UNBUILT(admin_toggle_rainbow, bool);
        MORKALIN_UNBUILT(admin_save_server);
        MORKALIN_UNBUILT(admin_kill_player);
        MORKALIN_UNBUILT(admin_topup_action, QString);
        MORKALIN_UNBUILT(announce_text_edited);
        MORKALIN_UNBUILT(announce_preview, QString, int);
        MORKALIN_UNBUILT(announce_broadcast);
        MORKALIN_UNBUILT(announce_stop);
        MORKALIN_UNBUILT(admin_wipe_corpses);
        MORKALIN_UNBUILT(admin_topup_decide, QString, bool);
        // stash
        MORKALIN_UNBUILT(stash_delete, int);
        MORKALIN_UNBUILT(stash_slot_action, int, QString);
        MORKALIN_UNBUILT(stash_cancel);
        // help
        MORKALIN_UNBUILT(help_start, QString);
        MORKALIN_UNBUILT(help_cancel);
        // home
        MORKALIN_UNBUILT(join_game);
        MORKALIN_UNBUILT(open_community_invite);
    }
    void on_callback(AppState&, const char* name, const QVariantList&) override
    {
        // The callback name is the log text and the arguments are ignored, so friend_request for
        // ten different players still gives one line.
        log_once(QString::fromLatin1(name));
    }
    void home_refresh_status_texts(AppState&) override { }
    void page_loaders(AppState&, const QString& page) override
    {
        // The page is part of the key, so each page opened logs once: "loaders of shop" and
        // "loaders of bag" are two lines.
        log_once(QStringLiteral("loaders of ") + page);
    }
    void friends_refresh(AppState&) override { }
    void admin_tick(AppState&) override { }
    // The timer in ui_setup calls this every 250 ms. An empty body spares the string, the lock and
    // the lookup that log_once would cost on each tick.
    void hud_party_feed(AppState&) override { }
    void hud_reopen_overlay(AppState&) override { log_once("HUD overlay"); }
    // Called after every HUD setting change, whether or not an overlay is up, so it stays silent;
    // the explicit request to reopen the overlay is the one that logs.
    void hud_recreate_if_shown(AppState&) override { }
    void bigmap_overlay_set_visible(AppState&, bool) override { log_once("big map overlay"); }
    void stash_overlay_set(AppState&, bool) override { }
    void pelmora_show(AppState&, bool) override { }
    void pelmora_reset_attempts(AppState&) override { }
    void map_layers_rebuild(AppState&) override { }
    void map_update_view(AppState&) override { }
    void sharedpins_reset(AppState&) override { }
    void party_window_place(AppState&, int) override { }
    void banner_display(AppState&) override { log_once("banner overlay"); }
    // With false here the one-minute timer in ui_setup never goes on to zones_refresh.
    bool map_info_loaded(const AppState&) const override { return false; }
};
} // namespace

ShellServices unbuilt_services()
{
    // The braces fill ShellServices by position: net, voice, features, and an empty fourth member.
    // A change to the order of its fields has to be followed here.
    return { std::make_shared<UnbuiltNet>(), std::make_shared<UnbuiltVoice>(),
        std::make_shared<UnbuiltFeatures>(), {} };
}
