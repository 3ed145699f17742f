#include "net/dispatch.h"

#include "bridge/appbridge.h"
#include "bridge/appbridge_views.h"
#include "net/client.h"

#include <QDateTime>

#include <cmath>
#include <deque>
#include <mutex>

namespace net {

namespace {

std::optional<double> number_of(const Json& obj, const char* key)
{
    return json_number(json_member(obj, key));
}

QString upper_first(const QString& name)
{
    if (name.isEmpty())
        return QString();
    int len = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(len).toUpper();
}

bool banner_allowed(const LiveHost& host, const QString& topic)
{
    return host.notify_switch(topic) && host.notify_switch(QStringLiteral("banner"));
}

void apply_hello(LiveContext& ctx, const Json& msg)
{
    AppBridgeNetView view(ctx.bridge);
    LiveSessionState& st = ctx.state;
    const bool first = !st.last_hello.has_value();
    view.set_server_name(json_text(msg, "server"));
    const Json& me = json_member(msg, "me");
    if (me.is_null()) {
        if (ctx.host.token_stored()) {
            // The service no longer knows the stored token: the session ends.
            ctx.host.announcements_cancel();
            ctx.host.forget_token_and_save();
            ctx.host.restart_session();
            return;
        }
    } else if (me.is_object()) {
        QString steam_id = json_text(me, "steamId");
        bool admin = json_flag(me, "isAdmin");
        st.is_admin = admin;
        view.set_account_name(
            QStringLiteral("Steam %1%2").arg(steam_id, admin ? QStringLiteral(" · แอดมิน") : QString()));
        QString name = hello_display_name(me, steam_id);
        view.set_player_name(name);
        view.set_player_initial(name.isEmpty() ? QStringLiteral("?") : upper_first(name));
        view.set_role_label(admin ? QStringLiteral("แอดมิน") : QStringLiteral("ผู้เล่น"));
        view.set_is_admin(admin);
        st.my_steam_id = steam_id;
    }
    if (msg.is_object() && msg.contains("voice")) {
        const Json& voice = msg["voice"];
        double range = number_of(voice, "rangeMeters").value_or(1.0);
        double full = number_of(voice, "fullVolumeMeters").value_or(0.0);
        st.voice_range_m = float(range) > 1.0f ? float(range) : 1.0f;
        st.voice_full_volume_m = float(full) > 0.0f ? float(full) : 0.0f;
        view.set_voice_mode_text(QStringLiteral("(ระยะ %1 ม.)").arg(float_to_int64(st.voice_range_m)));
    }
    st.last_hello = msg;
    const bool start_session = first && st.my_steam_id.has_value();
    if (start_session) {
        st.friends_announce_pending = true;
        ctx.host.wallet_fetch_coins();
        QStringList ids { QStringLiteral("default") };
        QList<TextRow> names { TextRow { QStringLiteral("ไมค์เริ่มต้นของ Windows") } };
        if (auto devices = ctx.host.voice_list_input_devices()) {
            for (const auto& [id, label] : *devices) {
                ids << id;
                names << TextRow { label };
            }
        }
        st.mic_ids = ids;
        view.set_mic_devices(names);
        view.set_voice_range(std::max<int>(0, int(ids.indexOf(ctx.host.saved_mic_id()))));
        ctx.host.mic_start();
        ctx.host.friends_refresh();
        ctx.host.stash_refresh();
        ctx.host.pass_refresh();
    }
    ctx.host.map_reload();
    ctx.host.sharedpins_rebuild_rows();
    if (start_session)
        ctx.host.sharedpins_fetch();
}

void update_heading(LiveSessionState& st, const Json& self)
{
    auto x = number_of(self, "x"), y = number_of(self, "y");
    if (!st.map_info || !x || !y)
        return;
    const MapInfo& m = *st.map_info;
    double px = (*x - m.min_x) / (m.max_x - m.min_x) * m.width;
    double py = (*y - m.min_y) / (m.max_y - m.min_y) * m.height;
    if (!st.last_map_pos) {
        st.last_map_pos = { px, py };
        return;
    }
    double dx = px - st.last_map_pos->first, dy = py - st.last_map_pos->second;
    if (std::hypot(dx, dy) < 0.6)
        return;
    double angle = std::atan2(dx, -dy) * 180.0 / M_PI;
    double delta = std::fmod(angle - double(st.heading_deg) + 540.0, 360.0);
    if (delta < 0)
        delta += 360.0;
    delta -= 180.0;
    st.heading_deg = float(double(st.heading_deg) + delta);
    st.last_map_pos = { px, py };
}

void stat_warnings(LiveContext& ctx, const Json& self)
{
    struct Stat
    {
        const char* key;
        double low, rearm;
        const char* title;
        const char* body;
    };
    static const Stat stats[] = {
        { "health", 0.3, 0.4, "เลือดต่ำ!", "เหลือ %1%" },
        { "hunger", 0.25, 0.35, "หิวแล้ว", "อาหารเหลือ %1%" },
        { "thirst", 0.25, 0.35, "กระหายน้ำ", "น้ำเหลือ %1%" },
        { "stamina", 0.05, 0.3, "สตามินาหมด", "พักก่อนนะ" },
    };
    for (const Stat& s : stats) {
        double value = number_of(self, s.key).value_or(-1.0);
        if (stat_warning_check(ctx.state, QLatin1String(s.key), value, s.low, s.rearm)) {
            QString body = QString::fromUtf8(s.body);
            if (body.contains(QLatin1String("%1")))
                body = body.arg(round_half_away(value * 100.0));
            ctx.host.notify_user(QLatin1String(s.key), QString::fromUtf8(s.title), body);
        }
    }
}

void growth_milestones(LiveContext& ctx, const Json& self)
{
    LiveSessionState& st = ctx.state;
    QString species = json_text(self, "species");
    float growth = float(number_of(self, "growth").value_or(-1.0));
    QString rank = json_text(self, "rank");
    if (st.growth_tracker && st.growth_tracker->species == species) {
        float previous = st.growth_tracker->growth;
        for (float mark : { 0.25f, 0.5f, 0.75f })
            if (growth >= mark && previous < mark)
                ctx.host.notify_user(QStringLiteral("growth"),
                    QStringLiteral("โตแล้ว %1%").arg(int(std::lround(mark * 100))), species);
        if (growth >= 0.99f && previous < 0.99f)
            ctx.host.notify_user(QStringLiteral("growth"), QStringLiteral("โตเต็มวัยแล้ว! 🎉"), species);
        if (rank != st.growth_tracker->rank) {
            if (rank == QLatin1String("prime"))
                ctx.host.notify_user(QStringLiteral("rank"), QStringLiteral("ขึ้น Prime แล้ว! ⭐"), species);
            else if (rank == QLatin1String("elder"))
                ctx.host.notify_user(QStringLiteral("rank"), QStringLiteral("ขึ้น Elder แล้ว! 👑"), species);
        }
    }
    st.growth_tracker = GrowthTracker { species, growth, rank };
}

void restart_warnings(LiveContext& ctx, const Json& msg)
{
    auto next = json_as_int64(json_member(msg, "nextRestartAt"));
    if (!next || !ctx.state.last_hello)
        return;
    double minutes_left = double(*next - ctx.host.now_ms()) / 60000.0;
    const Json& marks = json_member(json_member(*ctx.state.last_hello, "restart"), "warnMinutes");
    for (int64_t m : json_collect_integers(marks)) {
        QString key = QStringLiteral("%1:%2").arg(*next).arg(m);
        if (double(m) - 1.0 < minutes_left && minutes_left <= double(m)
            && !ctx.state.restart_warned.count(key)) {
            ctx.state.restart_warned.insert(key);
            ctx.host.notify_user(QStringLiteral("restart"), QStringLiteral("เซิร์ฟจะรีสตาร์ทใน %1 นาที").arg(m),
                QStringLiteral("หาที่ปลอดภัยแล้วออกจากเกม"));
        }
    }
}

void apply_state(LiveContext& ctx, const Json& msg)
{
    AppBridgeNetView view(ctx.bridge);
    LiveSessionState& st = ctx.state;
    bool online = json_flag(msg, "serverOnline");
    view.set_server_online(online);
    view.set_connection_text(online ? QStringLiteral("SERVER ONLINE") : QStringLiteral("SERVER OFFLINE"));
    view.set_online_count_text(online ? json_text(msg, "count") : QStringLiteral("–"));
    const Json& self_value = json_member(msg, "self");
    const Json* self = self_value.is_null() ? nullptr : &self_value;
    // A state without the player's dinosaur cannot be in the game, whatever the flag says.
    view.set_in_game(json_flag(msg, "inGame") && self);
    if (self) {
        const Json& name = json_member(*self, "name");
        if (name.is_string()) {
            QString n = QString::fromStdString(name.get<std::string>());
            view.set_player_name(n);
            view.set_player_initial(upper_first(n));
        }
    }
    if (msg.contains("voiceStats")) {
        const Json& vs = msg["voiceStats"];
        st.voice_in_count = json_as_int64(json_member(vs, "in")).value_or(0);
        st.voice_out_count = json_as_int64(json_member(vs, "out")).value_or(0);
    }
    ctx.host.home_apply_dino_progress(self);
    st.last_state = msg;
    if (self)
        update_heading(st, *self);
    const Json& members = json_member(json_member(msg, "party"), "members");
    view.set_party_rows(members.is_array() && members.size() >= 2
            ? ctx.host.party_collect_member_rows(members)
            : QList<PartyMemberRow> {});
    st.nearby_rows = ctx.host.nearby_collect_rows(json_member(msg, "nearby"));
    std::map<QString, float> gains;
    for (const NearbyPlayerRow& row : st.nearby_rows)
        gains[row.steam_id] = nearby_gain_from_distance(row.dist, st.voice_full_volume_m, st.voice_range_m);
    for (const auto& [id, gain] : gains)
        ctx.host.voice_set_peer_gain(id, gain);
    {
        std::lock_guard lock(ctx.peers.mutex);
        for (auto it = ctx.peers.last_heard.begin(); it != ctx.peers.last_heard.end();)
            it = gains.count(it->first) ? std::next(it) : ctx.peers.last_heard.erase(it);
        ctx.peers.peer_gains = gains;
    }
    if (self) {
        stat_warnings(ctx, *self);
        growth_milestones(ctx, *self);
    } else {
        st.growth_tracker.reset();
    }
    restart_warnings(ctx, msg);
    if (ctx.host.current_page() == QLatin1String("map"))
        ctx.host.map_update_view();
}

void apply_quest(LiveContext& ctx, const Json& msg)
{
    QString label = json_text(msg, "label");
    auto count = [&](const char* key) {
        auto n = number_of(msg, key);
        return n ? float_to_int64(*n) : int64_t(-1);
    };
    int64_t done = count("done"), total = count("total"), need = count("need");
    ctx.host.notify_user(QStringLiteral("prime"), QStringLiteral("เควส Prime สำเร็จ: %1").arg(label),
        QStringLiteral("%1/%2 · ต้องผ่าน %3 ข้อ").arg(done).arg(total).arg(need));
    if (banner_allowed(ctx.host, QStringLiteral("prime"))) {
        QString suffix = done >= need ? QStringLiteral(" · ได้ Prime แล้ว 🎉") : QString();
        ctx.host.banner_queue_push(QStringLiteral("quest"), QStringLiteral("⭐"),
            QStringLiteral("เควส Prime สำเร็จ!"),
            QStringLiteral("%1 · %2/%3%4").arg(label).arg(done).arg(total).arg(suffix), 5500);
    }
}

void apply_zone(LiveContext& ctx, const Json& msg)
{
    const Json& zone = json_member(msg, "zone");
    QString kind = json_text(zone, "type");
    bool first = json_flag(msg, "first");
    static const QMap<QString, QString> labels = { { QStringLiteral("place"), QStringLiteral("ชื่อพื้นที่") },
        { QStringLiteral("patrol"), QStringLiteral("Patrol") },
        { QStringLiteral("sanctuary"), QStringLiteral("Sanctuary") },
        { QStringLiteral("migration"), QStringLiteral("Migration") },
        { QStringLiteral("massmigration"), QStringLiteral("Mass Migration") } };
    static const QMap<QString, QString> icons = { { QStringLiteral("patrol"), QStringLiteral("🛡️") },
        { QStringLiteral("massmigration"), QStringLiteral("🦕") },
        { QStringLiteral("migration"), QStringLiteral("🧭") },
        { QStringLiteral("sanctuary"), QStringLiteral("🌿") } };
    QString label = labels.value(kind, QStringLiteral("อื่น ๆ"));
    QString name = json_text(zone, "name");
    QString title = QStringLiteral("เข้าโซน %1").arg(name.isEmpty() ? label : name);
    QString body = QStringLiteral("%1 · %2").arg(
        label, first ? QStringLiteral("เช็กอินแล้ว ✓") : QStringLiteral("เคยมาแล้ว"));
    ctx.host.notify_user(QStringLiteral("zone"), title, body);
    if (banner_allowed(ctx.host, QStringLiteral("zone")))
        ctx.host.banner_queue_push(kind, icons.value(kind, QStringLiteral("📍")), title, body, 4200);
}

void apply_friend(LiveContext& ctx, const Json& msg)
{
    QString kind = json_text(msg, "kind");
    QString from = json_text(msg, "from");
    QString name = json_text(msg, "name");
    QString shown = name.isEmpty() ? steam_short_name(from) : name;
    if (kind == QLatin1String("request")) {
        ctx.host.notify_user(QStringLiteral("friend"), QStringLiteral("👥 %1 ขอเป็นเพื่อน").arg(shown),
            QStringLiteral("ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
        if (!from.isEmpty())
            ctx.host.remember_seen_request(from);
        ctx.host.friends_refresh();
    } else if (kind == QLatin1String("accepted")) {
        ctx.host.notify_user(QStringLiteral("friend"), QStringLiteral("✅ %1 รับเป็นเพื่อนแล้ว").arg(shown),
            QStringLiteral("แชร์ตำแหน่งกันได้ที่หน้าหลัก"));
        ctx.host.friends_refresh();
    }
}

bool is_hex32(const QString& id)
{
    if (id.size() != 32)
        return false;
    for (QChar c : id)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

void apply_announcement(LiveContext& ctx, const Json& msg)
{
    if (!ctx.host.notify_switch(QStringLiteral("announcement")))
        return;
    QString text = json_text(msg, "text");
    QString audio = json_text(msg, "audioUrl");
    if (text.toUcs4().size() > 300 || !net_is_announcement_audio_path(audio))
        return;
    QString id = json_text(msg, "id");
    if (!is_hex32(id) || !announcement_id_is_new(id))
        return;
    ctx.host.notify_user(QStringLiteral("announcement"), QStringLiteral("📣 ประกาศจากแอดมิน"), text);
    ctx.host.announcement_audio_task(audio, net_base_url(), ctx.state.my_steam_id);
}

} // namespace

int64_t LiveHost::now_ms() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString hello_display_name(const Json& me, const QString& steam_id)
{
    const Json& name = json_member(me, "name");
    if (name.is_string())
        return QString::fromStdString(name.get<std::string>());
    return steam_short_name(steam_id);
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

bool stat_warning_check(LiveSessionState& state, const QString& key, double value, double low, double rearm)
{
    if (value < 0)
        return false;
    auto it = state.stat_armed.find(key);
    bool armed = it == state.stat_armed.end() || it->second;
    if (value < low && armed) {
        state.stat_armed[key] = false;
        return true;
    }
    if (value > rearm)
        state.stat_armed[key] = true;
    return false;
}

bool announcement_id_is_new(const QString& id)
{
    static std::mutex mutex;
    static std::deque<QString> recent;
    std::lock_guard lock(mutex);
    if (std::find(recent.begin(), recent.end(), id) != recent.end())
        return false;
    if (recent.size() >= 128)
        recent.pop_front();
    recent.push_back(id);
    return true;
}

void live_dispatch_message(LiveContext& ctx, const Json& message)
{
    const Json& type = json_member(message, "type");
    if (!type.is_string())
        return;
    const std::string& t = type.get_ref<const std::string&>();
    if (t == "hello")
        apply_hello(ctx, message);
    else if (t == "state")
        apply_state(ctx, message);
    else if (t == "quest")
        apply_quest(ctx, message);
    else if (t == "zone")
        apply_zone(ctx, message);
    else if (t == "friend")
        apply_friend(ctx, message);
    else if (t == "mapPins")
        ctx.host.sharedpins_apply_snapshot(message);
    else if (t == "killfeed")
        ctx.host.killfeed_on_message(message);
    else if (t == "announcement")
        apply_announcement(ctx, message);
}

void live_on_disconnected(LiveContext& ctx)
{
    AppBridgeNetView view(ctx.bridge);
    view.set_server_online(false);
    view.set_connection_text(QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));
    ctx.host.sharedpins_reset();
    ctx.bridge.set_map_hint_text(QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่"));
}

void app_restart_session(LiveContext& ctx, const ResetInput& input)
{
    AppBridgeNetView view(ctx.bridge);
    ctx.host.sharedpins_reset();
    ctx.host.reset_feature_session_state();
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
    ctx.host.announcements_cancel();
    // Nothing of the old account may show in the next one's session.
    view.set_party_rows({});
    view.set_account_name(QString());
    view.set_player_name(QStringLiteral("–"));
    view.set_player_initial(QStringLiteral("?"));
    view.set_role_label(QStringLiteral("ผู้เล่น"));
    net_stop_session();
    ctx.host.audio_stop();
    {
        std::lock_guard lock(ctx.peers.mutex);
        ctx.peers.active = false;
    }
    view.set_voice_ready(false);
    ctx.state.last_hello.reset();
    ctx.state.last_state.reset();
    ctx.state.my_steam_id.reset();
    ctx.state.is_admin = false;
    view.set_is_admin(false);
    view.set_coin_balance_text(QString());
    ctx.host.home_apply_dino_progress(nullptr);
    QString site = input.site_url;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    net_configure(site, input.token);
    view.set_signed_in(input.token.has_value());
    if (input.token)
        net_start_session(input.voice, input.peers);
}

} // namespace net
