/*
 * Builds the shell's service bundle: it joins the network client, the voice engine and the chain
 * of feature links, and passes the live session's calls on to them. A message arrives in a handler
 * that borrows AppState, points the host at it, dispatches, copies the results back and clears the
 * pointer. The voice and network objects share one peer record, and the live session record is
 * also given to the community and map links. The voice object has to be built before the network
 * object, which takes its controls and peers.
 */
#include "shell/realservices.h"

#include "bridge/appbridge_views.h"
#include "net/client.h"
#include "net/dispatch.h"
#include "net/live.h"
#include "net/post.h"
#include "net/update.h"
#include "shell/accountlink.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/killfeedlink.h"
#include "shell/log.h"
#include "shell/maplink.h"
#include "shell/overlaylink.h"
#include "shell/skineditorlink.h"
#include "voice/native_voice.h"
#include "voice/speech.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <atomic>
#include <thread>

namespace {

// The live session's calls into the shell. Dispatch runs inside a borrow of
// AppState, which is handed in for the length of that call.
class ShellLiveHost final : public net::LiveHost
{
public:
    // Set by RealNet::context() and cleared after the net:: call, so it is null between
    // dispatches.
    AppState* state = nullptr;
    std::function<void()> restart;

    bool token_stored() const override { return state && session_token(state->settings).has_value(); }
    void forget_token_and_save() override
    {
        if (!state)
            return;
        // The token leaves memory first, so the save that follows writes settings without it.
        state->settings.token.reset();
        save_settings(state->settings, state->secrets);
    }
    void restart_session() override
    {
        if (state)
            app_restart_session(*state);
    }
    bool notify_switch(const QString& topic) const override
    {
        // With no state to ask, a topic counts as switched on.
        return !state || state->prefs.notify_on(topic);
    }
    void notify_user(const QString& category, const QString& title, const QString& body) override
    {
        if (state)
            ::notify_user(*state, category, title, body, false);
    }
    void banner_queue_push(const QString& kind, const QString& icon, const QString& title,
        const QString& body, int duration_ms) override
    {
        // Negative durations become 0 before the cast; -5 converted straight to quint64 would be
        // 18446744073709551611.
        if (state)
            state->notices.banner_push({ kind, icon, title, body, quint64(std::max(0, duration_ms)) });
    }
    QString saved_mic_id() const override { return state ? state->prefs.micId : QStringLiteral("default"); }
    void remember_seen_request(const QString& id) override
    {
        // An id already in the list returns here, so it is not added twice and the file is not
        // rewritten for it.
        if (!state || state->prefs.seenRequests.contains(id))
            return;
        state->prefs.seenRequests << id;
        save_ui_prefs(state->prefs);
    }
    void mic_start() override
    {
        if (state)
            ::mic_start(*state);
    }
    // A reset or sign-out ends capture; the next greeting starts the microphone afresh.
    void audio_stop() override
    {
        if (!state)
            return;
        state->services.voice->engine_stop();
        state->mic_starting = false;
        state->view.set_voice_ready(false);
    }
    QString current_page() const override { return state ? state->bridge.page() : QString(); }
    std::optional<QList<std::pair<QString, QString>>> voice_list_input_devices() override
    {
        if (!controls)
            return std::nullopt;
        auto listed = ::voice_list_input_devices(*controls);
        // The call answers with a variant. Anything but the device list becomes nullopt, so a
        // caller can tell a failed listing from an empty one.
        auto* entries = std::get_if<std::vector<InputDeviceEntry>>(&listed);
        if (!entries)
            return std::nullopt;
        QList<std::pair<QString, QString>> out;
        for (const auto& e : *entries)
            out.append({ e.id, e.label });
        return out;
    }
    void voice_set_peer_gain(const QString& id, float gain) override
    {
        if (controls)
            ::voice_set_peer_gain(*controls, id.toStdString(), gain);
    }
    void announcements_cancel() override { announcement_player_init().cancel(); }
    // Downloads on the network thread; the bytes are queued on the UI thread
    // only while the same account is signed in to the same service.
    void announcement_audio_task(
        const QString& path, const QString& base_url, const std::optional<QString>& steam_id) override
    {
        // Service and account at the moment of asking. The second context given to
        // announcement_apply_audio is read on arrival, so a change of account during the download
        // shows as a difference between the two.
        const AnnouncementContext started { base_url, steam_id };
        auto live_state = live;
        net::net_spawn([path, started, live_state] {
            net::net_fetch_announcement_audio(path, [started, live_state](net::ByteResult b) {
                net::post_to_ui([started, live_state, b = std::move(b)] {
                    // The closure holds its own copies, because a repost runs it after the
                    // enclosing one has returned.
                    with_state_or_repost([started, live_state, b](AppState& s) {
                        AppBridgeVoiceView v(s.bridge);
                        // A failed fetch travels on as its error text, so success and failure go
                        // through the same call.
                        const std::variant<QByteArray, QString> outcome
                            = b.ok() ? std::variant<QByteArray, QString>(*b.bytes) : b.error;
                        announcement_apply_audio(v, announcement_player_init(), outcome, started,
                            { net::net_base_url(), live_state ? live_state->my_steam_id : std::nullopt });
                    });
                });
            });
        });
    }

    void wallet_fetch_coins() override
    {
        if (state)
            state->services.features->wallet_fetch_coins(*state);
    }
    // The first signed-in hello arms the announcement of unseen requests for
    // the next friends list.
    void friends_refresh() override
    {
        if (!state)
            return;
        if (live && live->friends_announce_pending) {
            // Cleared before the call, so one hello arms one announcement. Arming comes ahead of
            // friends_refresh() because it concerns the list that refresh asks for.
            live->friends_announce_pending = false;
            state->services.features->friends_announce_next(*state);
        }
        state->services.features->friends_refresh(*state);
    }
    void home_apply_dino_progress(const net::Json* self) override
    {
        if (state)
            state->services.features->home_apply_dino_progress(*state, self);
    }
    void reset_feature_session_state() override
    {
        if (state)
            state->services.features->reset_feature_session_state(*state);
    }
    // The greeting being handled has just named the account; these features
    // read it from AppState, which learns it only after the dispatch.
    void stash_refresh() override
    {
        if (!state)
            return;
        state->me = live->my_steam_id;
        state->services.features->stash_refresh(*state);
    }
    void pass_refresh() override
    {
        if (!state)
            return;
        state->me = live->my_steam_id;
        state->services.features->pass_refresh(*state);
    }

    void map_reload() override { to_features(&FeatureServices::map_reload); }
    void sharedpins_rebuild_rows() override { to_features(&FeatureServices::sharedpins_rebuild_rows); }
    void sharedpins_fetch() override { to_features(&FeatureServices::sharedpins_fetch); }
    void sharedpins_reset() override { to_features(&FeatureServices::sharedpins_reset); }
    void map_update_view() override { to_features(&FeatureServices::map_update_view); }
    void sharedpins_apply_snapshot(const net::Json& message) override
    {
        if (state)
            state->services.features->sharedpins_apply_snapshot(*state, message);
    }
    void killfeed_on_message(const net::Json& message) override
    {
        if (state)
            killfeed_accept(*state, message, live ? live->my_steam_id : std::nullopt, killfeed_seen);
    }

    // Both pointers are borrowed and set in RealNet's constructor. RealNet holds the owners, and
    // its host member is destroyed before them.
    const VoiceControls* controls = nullptr;
    net::LiveSessionState* live = nullptr;
    // Kills already shown, kept across sessions like the queue.
    map::KillfeedSeen killfeed_seen;

private:
    // Lets the calls that need nothing but AppState share one null test. Calling through a member
    // pointer is still virtual, so it reaches the head of the feature chain.
    void to_features(void (FeatureServices::*call)(AppState&))
    {
        if (state)
            (state->services.features.get()->*call)(*state);
    }
};

// Hands inbound frames to the voice engine with its own copy of the controls, so it needs no
// reference back to RealVoice.
class InboundVoice final : public net::VoiceFrameSink
{
public:
    explicit InboundVoice(VoiceControls c)
        : m_controls(std::move(c))
    {
    }
    void voice_receive_frame(const QString& from, const QString& payload, float gain) override
    {
        ::voice_receive_frame(m_controls, from.toStdString(), payload.toStdString(), gain);
    }

private:
    VoiceControls m_controls;
};

// Adapts the voice engine's free functions to VoiceServices. The counters come from two places:
// sent frames from an atomic that the microphone sink raises, heard and dropped frames from the
// peer record under its mutex.
class RealVoice final : public VoiceServices
{
public:
    RealVoice()
        : controls(voice_controls_new())
        , m_sent(std::make_shared<std::atomic<quint64>>(0))
    {
    }

    // The engine-ready flag is the one the live session reads before it lets
    // an inbound frame through: there is no second copy to fall out of step.
    bool engine_running() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->active;
    }
    void mark_running() override { set_active(true); }
    void engine_stop() override
    {
        // The flag goes down first, so inbound frames are already turned away while the engine is
        // stopping.
        set_active(false);
        voice_engine_stop(controls);
    }
    void mic_prepare(const QString& mic_id, std::function<void(QString)> done) override
    {
        // The sink captures the counter's shared pointer and not `this`, so a frame that arrives
        // after this object is gone still has a counter to raise.
        auto sent = m_sent;
        VoiceFrameSink sink = [sent](std::string_view payload) {
            // Counts frames handed to the sender, before the outcome of sending is known.
            sent->fetch_add(1);
            // A string_view need not end in a zero byte, so the length is passed along with the
            // data.
            net::net_send_voice_frame(QString::fromLatin1(payload.data(), qsizetype(payload.size())));
        };
        // Opening the devices runs on a detached thread, so the caller does not wait. Nothing
        // joins that thread, hence the copies of everything it uses. A good result becomes an
        // empty text, a failure its error text.
        std::thread([mic_id, sink, c = controls, done] {
            mic_prepare_thread(mic_id, sink, c, [done](VoiceResult r) { done(r.ok ? QString() : r.error); });
        }).detach();
    }
    void controls_apply(bool running, bool muted, bool transmit, float gain) override
    {
        voice_controls_apply(controls, running, muted, transmit, gain);
    }
    // A null level pointer reads as 0.
    float input_level() const override { return controls.level ? controls.level->load() : 0.0f; }
    quint64 frames_sent() const override { return m_sent->load(); }
    quint64 frames_heard() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->accepted_frames;
    }
    quint64 frames_dropped() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->dropped_frames;
    }
    void announce_configure(float volume, bool enabled) override
    {
        // The player is given the volume scaled by a hundred: 0.8 is passed on as 80.
        announcement_player_init().sync_prefs(volume * 100.0f, enabled);
    }
    void announce_cancel() override { announcement_player_init().cancel(); }

    VoiceControls controls;
    // RealNet passes this same record to the network session and to each dispatch context. The
    // methods of this class touch its fields only while holding its mutex.
    std::shared_ptr<net::VoicePeerState> peers = std::make_shared<net::VoicePeerState>();

private:
    void set_active(bool on)
    {
        std::lock_guard lock(peers->mutex);
        peers->active = on;
    }

    std::shared_ptr<std::atomic<quint64>> m_sent;
};

// Connects the network client to the shell. It registers one UI handler for messages and one for
// disconnects; both call context(), make one net:: call and then clear the host's state.
class RealNet final : public NetServices
{
public:
    RealNet(AppBridge& bridge, std::shared_ptr<RealVoice> voice)
        : m_bridge(bridge)
        , m_voice(std::move(voice))
        , m_inbound(std::make_shared<InboundVoice>(m_voice->controls))
        , m_updater(bridge, updater_hooks())
    {
        m_host.controls = &m_voice->controls;
        m_host.live = m_live.get();
        net::live_set_ui_handlers({ &m_ui_owner,
            [this](const net::LiveMessage& msg) {
                // msg is held by value: a repost runs this closure after the handler has returned.
                with_state_or_repost([this, msg](AppState& s) {
                    auto ctx = context(s);
                    net::live_dispatch_message(ctx, *msg);
                    // The shell's own timers ask who is signed in.
                    s.me = m_live->my_steam_id;
                    s.is_admin = m_live->is_admin;
                    // The same list the UI's microphone choice indexes, "default" first.
                    s.mic_devices = m_live->mic_ids;
                    // Cleared while s is still borrowed, so the host keeps no pointer to a state
                    // outside its borrow.
                    m_host.state = nullptr;
                });
            },
            [this] {
                with_state_or_repost([this](AppState& s) {
                    auto ctx = context(s);
                    net::live_on_disconnected(ctx);
                    m_host.state = nullptr;
                });
            } });
    }

    void configure(const QString& base, const std::optional<QString>& token) override
    {
        net::net_configure(base, token);
    }
    // No address or token is passed here; the session uses what configure() was last given.
    void start_session() override { net::net_start_session(m_inbound, m_voice->peers); }
    void restart_session(AppState& s) override
    {
        auto ctx = context(s);
        // Address and token are read from the settings at this moment, so the new session follows
        // changes made before the restart without a separate configure() call here.
        net::app_restart_session(
            ctx, { s.settings.siteUrl, session_token(s.settings), m_inbound, m_voice->peers });
        m_host.state = nullptr;
    }
    void latency_probe(std::function<void(std::optional<qint64>)> done) override
    {
        net::latency_probe_task(QCoreApplication::instance(), std::move(done));
    }
    void update_check_start(AppState& s, bool announce) override
    {
        m_updater.check_start(announce, s.settings.siteUrl);
    }
    void update_install_start(AppState&) override { m_updater.start_download(); }
    // Goes back into the feature chain: the shell asks the network interface, but the feature
    // links do the refresh.
    void zones_refresh(AppState& s) override { s.services.features->zones_refresh(s); }
    void check_signin_token(const QString& token, std::function<void(bool)> verdict) override
    {
        // Two hops: the check starts on the network side, and its answer is posted back so that
        // verdict runs on the UI thread. Each closure keeps its own verdict, since it can outlive
        // the one that made it.
        net::net_spawn([token, verdict = std::move(verdict)] {
            net::net_check_token(token,
                [verdict](bool accepted) { net::post_to_ui([verdict, accepted] { verdict(accepted); }); });
        });
    }

    // The live session's record, which the features read and the map writes.
    std::shared_ptr<net::LiveSessionState> live() const { return m_live; }

private:
    // Also points the host at s. A caller must set m_host.state back to null once its net:: call
    // has returned, while s is still valid.
    net::LiveContext context(AppState& s)
    {
        m_host.state = &s;
        return net::LiveContext { *m_live, m_bridge, m_host, *m_voice->peers };
    }
    net::Updater::Hooks updater_hooks()
    {
        net::Updater::Hooks h;
        h.default_site = QString::fromLatin1(kDefaultSiteUrl);
        h.push_toast
            = [](const QString& text) { with_state([&](AppState& s) { s.notices.push_toast(text, 1); }); };
        h.log_line = [](const QString& line) { log_line(line); };
        h.quit = [] { QCoreApplication::quit(); };
        h.relaunch = [](const QString& program) { return relaunch_program(program); };
        return h;
    }

    // Owns what the live session posts to the UI thread: once this object is
    // gone, nothing posted for it runs (the handlers capture this).
    QObject m_ui_owner;
    AppBridge& m_bridge;
    // Declared before m_inbound, whose initialiser reads m_voice->controls; members are
    // initialised in declaration order, whatever order the constructor lists.
    std::shared_ptr<RealVoice> m_voice;
    std::shared_ptr<InboundVoice> m_inbound;
    std::shared_ptr<net::LiveSessionState> m_live = std::make_shared<net::LiveSessionState>();
    ShellLiveHost m_host;
    net::Updater m_updater;
};

} // namespace

ShellServices real_services(AppBridge& bridge, QQmlEngine* ui_engine)
{
    ShellServices sv = unbuilt_services();
    // Output failures of announcements show on the status lines.
    announcement_player_init().set_error_handler([](QString error) {
        // The post moves the error to the UI thread; the borrow there gives the bridge whose
        // status lines show it.
        net::post_to_ui([error] {
            with_state_or_repost([error](AppState& s) {
                AppBridgeVoiceView v(s.bridge);
                announcement_show_error(v, error);
            });
        });
    });
    auto voice = std::make_shared<RealVoice>();
    sv.voice = voice;
    auto net = std::make_shared<RealNet>(bridge, voice);
    // Innermost first: the stand-ins, the account features, the overlay
    // windows, the community features, the skin editor view, then the map,
    // which answers first.
    // The stash draws its status on the overlay link's banner, which is
    // made after it: the factory finds the link through this slot.
    auto overlay_link = std::make_shared<std::weak_ptr<FeatureServices>>();
    // Each call wraps the chain built so far and returns its new head. The factory gets the slot
    // while it is still empty and looks into it later. The slot is weak because the overlay link
    // holds the account link, which is given the factory: a strong pointer could close a cycle
    // that is never freed.
    sv.features = account_feature_services(sv.features, stash_status_banner_factory(overlay_link));
    sv.features = overlay_feature_services(sv.features, ui_engine);
    *overlay_link = sv.features;
    // The slot must be filled before this call; afterwards sv.features is the community link and
    // no longer the overlay link.
    sv.features = community_feature_services(bridge, net->live(), sv.features);
    sv.features = skin_editor_services(sv.features);
    sv.features = map_feature_services(bridge, net->live(), sv.features);
    sv.net = net;
    // QPointer turns null when the engine is destroyed, so a later call of the factory sees null
    // and not a dangling pointer.
    if (ui_engine)
        sv.killfeed_window
            = killfeed_window_factory([engine = QPointer<QQmlEngine>(ui_engine)] { return engine.data(); });
    return sv;
}
