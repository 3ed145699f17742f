#include "net/dispatch.h"

#include "bridge/appbridge.h"
#include "bridge/appbridge_views.h"
#include "net/client.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace net {

namespace {

QString upper_first(const QString& name)
{
    if (name.isEmpty())
        return QString();
    int len = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(len).toUpper();
}

} // namespace

LiveSession::LiveSession(
    LiveLink& link, LiveSessionState& state, AppBridge& bridge, LiveHost& host, VoicePeerState& peers)
    : m_link(link)
    , m_state(state)
    , m_bridge(bridge)
    , m_host(host)
    , m_peers(peers)
{
}

void LiveSession::receive(const Json& message)
{
    std::optional<LiveValue> value = decode_live_message(message);
    if (!value)
        return;
    if (auto* hello = std::get_if<HelloMessage>(&*value)) {
        if (!apply_hello(*hello))
            return;
    } else if (const auto* state = std::get_if<StateMessage>(&*value)) {
        apply_state(*state);
    }
    m_messages.deliver(*value);
}

// False when the hello ended the session: nobody else hears of it.
bool LiveSession::apply_hello(HelloMessage& hello)
{
    AppBridgeNetView view(m_bridge);
    LiveSessionState& st = m_state;
    const bool first = !st.last_hello.has_value();
    view.set_server_name(hello.server);
    if (hello.signed_out && m_host.token_stored()) {
        m_host.session_refused();
        return false;
    }
    if (hello.me) {
        const HelloIdentity& me = *hello.me;
        st.is_admin = me.is_admin;
        view.set_account_name(QStringLiteral("Steam %1%2")
                                  .arg(me.steam_id, me.is_admin ? QStringLiteral(" · แอดมิน") : QString()));
        view.set_player_name(me.display_name);
        view.set_player_initial(
            me.display_name.isEmpty() ? QStringLiteral("?") : upper_first(me.display_name));
        view.set_role_label(me.is_admin ? QStringLiteral("แอดมิน") : QStringLiteral("ผู้เล่น"));
        view.set_is_admin(me.is_admin);
        st.my_steam_id = me.steam_id;
    }
    if (hello.voice) {
        st.voice_range_m = float(hello.voice->range_m) > 1.0f ? float(hello.voice->range_m) : 1.0f;
        st.voice_full_volume_m
            = float(hello.voice->full_volume_m) > 0.0f ? float(hello.voice->full_volume_m) : 0.0f;
        view.set_voice_mode_text(QStringLiteral("(ระยะ %1 ม.)").arg(float_to_int64(st.voice_range_m)));
    }
    st.last_hello = hello.raw;
    hello.starts_session = first && st.my_steam_id.has_value();
    hello.resumes_session = !first && st.my_steam_id.has_value();
    return true;
}

void LiveSession::apply_state(const StateMessage& msg)
{
    AppBridgeNetView view(m_bridge);
    LiveSessionState& st = m_state;
    view.set_server_online(msg.server_online);
    view.set_connection_text(
        msg.server_online ? QStringLiteral("SERVER ONLINE") : QStringLiteral("SERVER OFFLINE"));
    view.set_online_count_text(msg.server_online ? msg.count : QStringLiteral("–"));
    // A state without the player's dinosaur cannot be in the game, whatever the flag says.
    view.set_in_game(msg.in_game);
    if (msg.self && msg.self_stats.name) {
        view.set_player_name(*msg.self_stats.name);
        view.set_player_initial(upper_first(*msg.self_stats.name));
    }
    if (msg.voice_stats) {
        st.voice_in_count = msg.voice_stats->in;
        st.voice_out_count = msg.voice_stats->out;
    }
    st.last_state = msg.raw;
    view.set_party_rows(msg.party);
    st.nearby_rows = msg.nearby;
}

void LiveSession::disconnected()
{
    AppBridgeNetView view(m_bridge);
    view.set_server_online(false);
    view.set_connection_text(QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));
    m_messages.deliver_disconnected();
}

float nearby_gain_from_distance(int64_t dist, float full, float range)
{
    float d = float(dist);
    if (d <= full)
        return 1.0f;
    float g = 1.0f - (d - full) / std::max(range - full, 1.0f);
    g = std::max(g, 0.0f);
    return g * g;
}

std::map<QString, float> nearby_gains(const QList<NearbyPlayerRow>& rows, float full, float range)
{
    std::map<QString, float> gains;
    for (const NearbyPlayerRow& row : rows)
        gains[row.steam_id] = nearby_gain_from_distance(row.dist, full, range);
    return gains;
}

void voice_peers_follow(VoicePeerState& peers, const std::map<QString, float>& gains)
{
    std::lock_guard lock(peers.mutex);
    for (auto it = peers.last_heard.begin(); it != peers.last_heard.end();)
        it = gains.count(it->first) ? std::next(it) : peers.last_heard.erase(it);
    peers.peer_gains = gains;
}

bool ShownAnnouncements::accept(const AnnouncementMessage& announcement, bool switched_on)
{
    if (!switched_on || std::find(m_recent.begin(), m_recent.end(), announcement.id) != m_recent.end())
        return false;
    if (m_recent.size() >= 128)
        m_recent.pop_front();
    m_recent.push_back(announcement.id);
    return true;
}

void live_apply_input_devices(LiveSessionState& state, AppBridge& bridge, const QString& saved_mic_id,
    const std::optional<QList<std::pair<QString, QString>>>& devices)
{
    AppBridgeNetView view(bridge);
    QStringList ids { QStringLiteral("default") };
    QList<TextRow> names { TextRow { QStringLiteral("ไมค์เริ่มต้นของระบบ") } };
    if (devices) {
        for (const auto& [id, label] : *devices) {
            ids << id;
            names << TextRow { label };
        }
    }
    state.mic_ids = ids;
    view.set_mic_devices(names);
    view.set_voice_range(std::max<int>(0, int(ids.indexOf(saved_mic_id))));
}

void LiveSession::restart(const ResetInput& input)
{
    AppBridgeNetView view(m_bridge);
    m_host.reset_feature_session_state();
    // The properties of the old session that this module's view writes.
    view.set_pass_loaded(false);
    view.set_pass_tier(0);
    view.set_pass_slots(0);
    view.set_pass_tier_name(QString());
    view.set_adminmap_busy(false);
    view.set_adminmap_control(false);
    view.set_adminmap_hidden(false);
    view.set_adminmap_fly(false);
    view.set_adminmap_warp_mode(false);
    view.set_lootbox_spinning(false);
    view.set_loot_result_open(false);
    view.set_help_open(false);
    view.set_stash_in_game(false);
    view.set_rainbow_saving(false);
    view.set_rainbow_known(false);
    m_host.announcements_cancel();
    // Nothing of the old account may show in the next one's session.
    view.set_party_rows({});
    view.set_account_name(QString());
    view.set_player_name(QStringLiteral("–"));
    view.set_player_initial(QStringLiteral("?"));
    view.set_role_label(QStringLiteral("ผู้เล่น"));
    m_link.stop_session();
    m_host.audio_stop();
    {
        std::lock_guard lock(m_peers.mutex);
        m_peers.active = false;
    }
    view.set_voice_ready(false);
    m_state.last_hello.reset();
    m_state.last_state.reset();
    m_state.my_steam_id.reset();
    m_state.is_admin = false;
    m_state.voice_in_count = 0;
    m_state.voice_out_count = 0;
    view.set_is_admin(false);
    view.set_coin_balance_text(QString());
    m_host.dino_progress_clear();
    QString site = input.site_url;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    m_link.client().configure(site, input.token);
    view.set_signed_in(input.token.has_value());
    if (input.token)
        m_link.start_session(input.voice, input.peers);
}

} // namespace net
