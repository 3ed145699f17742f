#include "app/realservices.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "app/communitymodule.h"
#include "app/killfeedlink.h"
#include "app/mapmodule.h"
#include "bridge/appbridge_views.h"
#include "config/log.h"
#include "features/merge.h"
#include "net/client.h"
#include "net/dispatch.h"
#include "net/live.h"
#include "net/post.h"
#include "net/update.h"
#include "overlay/livenotices.h"
#include "platform/renderer.h"
#include "platform/singleinstance.h"
#include "voice/realvoice.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <deque>
#include <utility>
#include <vector>

namespace {

// What the live session itself asks of the shell.
class ShellLiveHost final : public net::LiveHost
{
public:
    explicit ShellLiveHost(AppState& app)
        : m_app(app)
    {
    }

    bool token_stored() const override { return session_token(m_app.settings).has_value(); }
    void session_refused() override
    {
        m_app.services.voice->announce_cancel();
        token_forget(m_app);
        app_save_settings(m_app);
        app_restart_session(m_app);
    }
    void reset_feature_session_state() override { m_app.features.reset_session(); }
    void announcements_cancel() override
    {
        m_app.services.voice->announce_cancel();
        if (drop_queued)
            drop_queued();
    }
    // Drops the announcements and speeches that wait for their turn.
    std::function<void()> drop_queued;
    // A reset or sign-out ends capture; the next greeting starts the microphone afresh.
    void audio_stop() override { mic_stop(m_app); }
    // The dinosaur card without a dinosaur.
    void dino_progress_clear() override
    {
        if (m_app.features.community)
            m_app.features.community->features.on_state(nullptr);
    }

private:
    AppState& m_app;
};

// A speech waiting for its download, with the session it came in.
struct AudioWaiting
{
    QString path;
    AnnouncementContext session;
};

class RealNet final : public NetServices
{
public:
    RealNet(AppState& app, std::shared_ptr<RealVoice> voice)
        : m_app(app)
        , m_client(app.client)
        , m_link(app.live)
        , m_voice(std::move(voice))
        , m_inbound(std::make_shared<InboundVoice>(m_voice->controls))
        , m_live(app.session)
        , m_host(app)
        , m_session(m_link, m_live, app.bridge, m_host, *m_voice->peers)
        , m_notices(app.notices, app.prefs, m_live)
        , m_updater(m_client, app.bridge, updater_hooks())
    {
        m_voice->send_frames_to(m_link.voice_outbox());
        // What waits belongs to the session it came in: a session change
        // (a sign-out, another account) drops it.
        m_host.drop_queued = [this] {
            m_announcements.clear();
            m_announcements_dropped = 0;
            m_audio_waiting.clear();
        };
        subscribe_shell();
        // The microphones the first signed-in hello asked for.
        QObject::connect(&m_voice->engine, &VoiceEngineThread::input_devices_listed, &m_ui_owner,
            [this](const InputDeviceListing& listing) {
                std::optional<QList<std::pair<QString, QString>>> devices;
                if (const auto* entries = std::get_if<std::vector<InputDeviceEntry>>(&listing)) {
                    devices.emplace();
                    for (const InputDeviceEntry& e : *entries)
                        devices->append({ e.id, e.label });
                }
                mic_devices_listed(m_app, devices);
            });
        // A microphone plugged in or out: listed again while signed in, which
        // moves the engine to the device it should be on.
        QObject::connect(&m_voice->engine, &VoiceEngineThread::input_devices_changed, &m_ui_owner, [this] {
            if (m_app.session.my_steam_id)
                m_voice->engine.list_input_devices();
        });
        m_link.set_ui_handlers(
            { &m_ui_owner, [this](const net::LiveMessage& msg) { m_session.receive(*msg); },
                [this] { m_session.disconnected(); } });
    }

    void configure(const QString& base, const std::optional<QString>& token) override
    {
        m_client.configure(base, token);
    }
    void start_session() override { m_link.start_session(m_inbound, m_voice->peers); }
    void restart_session(AppState& s) override
    {
        m_session.restart({ s.settings.siteUrl, session_token(s.settings), m_inbound, m_voice->peers });
    }
    void latency_probe(std::function<void(std::optional<qint64>)> done) override
    {
        m_client.latency_probe(QCoreApplication::instance(), std::move(done));
    }
    void update_check_start(AppState& s, bool announce) override
    {
        m_updater.check_start(announce, s.settings.siteUrl);
    }
    void update_install_start(AppState&) override { m_updater.start_download(); }
    void zones_refresh(AppState& s) override
    {
        if (s.features.map)
            s.features.map->zones_refresh();
    }
    void check_signin_token(const QString& token, std::function<void(bool)> verdict) override
    {
        m_client.spawn([this, token, verdict = std::move(verdict)] {
            m_client.check_token(token,
                [verdict](bool accepted) { net::post_to_ui([verdict, accepted] { verdict(accepted); }); });
        });
    }

    void live_dispatch_message(const net::Json& message) override
    {
        if (auto value = net::decode_live_message(message))
            m_session.messages().deliver(*value);
    }
    // The feature modules subscribe here when they are composed.
    net::LiveMessages& messages() { return m_session.messages(); }

private:
    // The shell's own answers, ahead of the feature modules': the voice glue
    // opens the microphone, follows the nearby players and plays
    // announcements; the notices and the kill feed show theirs.
    void subscribe_shell()
    {
        net::LiveMessages& messages = m_session.messages();
        // The answer of the listing comes back to the connection above,
        // which opens the microphone: the one the list shows chosen.
        messages.on_hello([this](const net::HelloMessage& m) {
            if (!m.starts_session)
                return;
            m_voice->engine.list_input_devices();
            m_voice->engine.follow_input_devices();
        });
        messages.on_state([this](const net::StateMessage& m) {
            const auto gains = net::nearby_gains(m.nearby, m_live.voice_full_volume_m, m_live.voice_range_m);
            for (const auto& [id, gain] : gains)
                m_voice->engine.set_peer_gain(id, gain);
            net::voice_peers_follow(*m_voice->peers, gains);
        });
        messages.on_announcement([this](const net::AnnouncementMessage& m) {
            if (!m_shown_announcements.accept(m, m_app.prefs.notify_on(QStringLiteral("announcement"))))
                return;
            if (m_announcements.size() < kAnnouncementsHeld)
                m_announcements.push_back({ m.text, m.audio_url, announcement_context() });
            else
                ++m_announcements_dropped;
            m_announcement_merge.poke();
        });
        messages.on_state([this](const net::StateMessage& m) { m_notices.on_state(m); });
        messages.on_quest([this](const net::QuestMessage& m) { m_notices.on_quest(m); });
        messages.on_zone([this](const net::ZoneMessage& m) { m_notices.on_zone(m); });
        messages.on_killfeed([this](const net::KillfeedMessage& m) {
            killfeed_accept(m_app, m.raw, m_live.my_steam_id, m_killfeed_seen);
        });
    }

    // The announcements of one interval are told together: each of the
    // first three with its own notification and speech, in the order they
    // came; a flood past them is only logged.
    void tell_announcements()
    {
        const std::vector<AnnouncementNews> news = std::exchange(m_announcements, {});
        if (const int dropped = std::exchange(m_announcements_dropped, 0))
            log_line(QStringLiteral("announcements: %1 more within a second were neither shown nor played")
                         .arg(dropped));
        for (const AnnouncementNews& n : news) {
            if (n.session != announcement_context())
                continue;
            ::notify_user(
                m_app, QStringLiteral("announcement"), QStringLiteral("📣 ประกาศจากแอดมิน"), n.text, false);
            announcement_audio_queue({ n.audio_url, n.session });
        }
    }

    // The service and the account an announcement came in.
    AnnouncementContext announcement_context() const { return { m_client.base_url(), m_live.my_steam_id }; }

    // One speech download at a time, at most three waiting or under way.
    void announcement_audio_queue(const AudioWaiting& speech)
    {
        if (int(m_audio_waiting.size()) + int(m_audio_busy) >= kAnnouncementsHeld) {
            log_line(QStringLiteral("announcements: three speeches already wait; ") + speech.path
                + QStringLiteral(" is not played"));
            return;
        }
        if (m_audio_busy)
            m_audio_waiting.push_back(speech);
        else
            announcement_audio_fetch(speech);
    }

    // Downloads on the network thread; the bytes are queued on the UI thread
    // only while the same account is signed in to the same service.
    void announcement_audio_fetch(const AudioWaiting& speech)
    {
        // A speech of another session is never asked for, nor sent a token.
        if (speech.session != announcement_context())
            return announcement_audio_next();
        m_audio_busy = true;
        const AnnouncementContext started = speech.session;
        const QPointer<QObject> owner(&m_ui_owner);
        m_client.spawn([this, path = speech.path, started, owner] {
            m_client.fetch_announcement_audio(path, [this, started, owner](net::ByteResult b) {
                net::post_to_ui(owner, [this, started, b = std::move(b)] {
                    AppBridgeVoiceView v(m_app.bridge);
                    const std::variant<QByteArray, QString> outcome
                        = b.ok() ? std::variant<QByteArray, QString>(*b.bytes) : b.error;
                    announcement_apply_audio(v, m_voice->announcer, outcome, started, announcement_context());
                    m_audio_busy = false;
                    announcement_audio_next();
                });
            });
        });
    }

    void announcement_audio_next()
    {
        if (m_audio_waiting.empty())
            return;
        const AudioWaiting next = m_audio_waiting.front();
        m_audio_waiting.pop_front();
        announcement_audio_fetch(next);
    }

    net::Updater::Hooks updater_hooks()
    {
        net::Updater::Hooks h;
        h.default_site = QString::fromLatin1(kDefaultSiteUrl);
        // News of a release, not a warning: the normal kind.
        h.push_toast = [this](const QString& text) { m_app.notices.push_toast(text, 0); };
        h.log_line = [](const QString& line) { log_line(line); };
        h.quit = [] { QCoreApplication::quit(); };
        h.relaunch = [](const QString& program, const QString& program_file, qint64* pid) {
            return relaunch_program(program, pid, program_file);
        };
        h.started_marker = config_path(QString::fromLatin1(net::kUpdateStartedMarker));
        h.hand_over = [this] {
            gpu_start_guard_hand_over();
            if (m_app.instance)
                m_app.instance->hand_over();
        };
        h.take_back = [this] {
            if (m_app.instance && !m_app.instance->take_back())
                log_line(
                    QStringLiteral("single instance: the lock could not be taken back after the update"));
        };
        return h;
    }

    // Owns what the live session posts to the UI thread: once this object is
    // gone, nothing posted for it runs (the handlers capture this).
    QObject m_ui_owner;
    AppState& m_app;
    // The state's service client and live session, which outlive this.
    net::ServiceClient& m_client;
    net::LiveLink& m_link;
    std::shared_ptr<RealVoice> m_voice;
    std::shared_ptr<InboundVoice> m_inbound;
    // The state's session record, which the live session writes.
    net::LiveSessionState& m_live;
    ShellLiveHost m_host;
    net::LiveSession m_session;
    LiveNotices m_notices;
    // Kills already shown, kept across sessions like the queue.
    map::KillfeedSeen m_killfeed_seen;
    net::Updater m_updater;
    net::ShownAnnouncements m_shown_announcements;
    // The announcements not yet told, and their speech downloads.
    static constexpr int kAnnouncementsHeld = 3;
    struct AnnouncementNews
    {
        QString text, audio_url;
        AnnouncementContext session;
    };
    std::vector<AnnouncementNews> m_announcements;
    int m_announcements_dropped = 0;
    features::MergeWindow m_announcement_merge { features::MergeWindow::kDefaultMs,
        [this] { tell_announcements(); } };
    bool m_audio_busy = false;
    std::deque<AudioWaiting> m_audio_waiting;
};

} // namespace

ShellServices real_services(AppState& app, QQmlEngine* ui_engine)
{
    ShellServices sv;
    auto voice = std::make_shared<RealVoice>();
    // Output failures of announcements show on the connection line; only
    // the admin's own preview speaks for the announcement tab, so a
    // broadcast's copy failing here leaves the tab's result standing.
    voice->announcer.set_error_handler([&app, owner = QPointer<QObject>(&app.context)](AnnouncementFault f) {
        net::post_to_ui(owner, [&app, f] {
            const QString text = announcement_error_text(f.shown);
            AppBridgeVoiceView(app.bridge).set_connection_text(text);
            if (f.preview && app.features.account)
                app.features.account->admin().admin_preview_failed(text);
        });
    });
    sv.voice = voice;
    auto net = std::make_shared<RealNet>(app, voice);
    app.features.compose(app, app.client, net->messages(), ui_engine);
    sv.net = net;
    if (ui_engine)
        sv.killfeed_window
            = killfeed_window_factory([engine = QPointer<QQmlEngine>(ui_engine)] { return engine.data(); });
    return sv;
}
