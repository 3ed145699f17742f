// The UI-thread end of the live session: what each inbound message means
// ("hello", "state", "quest", "zone", "friend", "mapPins", "killfeed",
// "announcement"), the loss of the connection, and the session reset.
//
// What these call in the shell, the voice engine, the community features and
// the map/HUD logic goes through LiveHost; each of those modules fills its
// part (the defaults do nothing and build rows with this module's readers).
#pragma once

#include "net/json.h"
#include "net/live.h"
#include "net/readers.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <utility>

class AppBridge;

namespace net {

struct MapInfo
{
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0, width = 0, height = 0;
};

struct GrowthTracker
{
    QString species;
    float growth = -1;
    QString rank;
};

// The members of the UI state object that the live messages keep.
struct LiveSessionState
{
    std::optional<Json> last_hello;
    std::optional<Json> last_state;
    std::optional<QString> my_steam_id;
    bool is_admin = false;
    float voice_range_m = 1.0f;
    float voice_full_volume_m = 0.0f;
    int64_t voice_in_count = 0;
    int64_t voice_out_count = 0;
    QList<NearbyPlayerRow> nearby_rows;
    std::optional<MapInfo> map_info; // written by the map logic
    float heading_deg = 0.0f;
    std::optional<std::pair<double, double>> last_map_pos;
    std::optional<GrowthTracker> growth_tracker;
    std::map<QString, bool> stat_armed;
    std::set<QString> restart_warned;
    bool friends_announce_pending = false;
    QStringList mic_ids;
};

class LiveHost
{
public:
    virtual ~LiveHost() = default;

    // Shell: settings, preferences, notifications and banners.
    virtual bool token_stored() const { return false; }
    virtual void forget_token_and_save() { }
    virtual void restart_session() { }
    virtual bool notify_switch(const QString& topic) const { return true; } // a missing topic counts as on
    virtual void notify_user(const QString& category, const QString& title, const QString& body) { }
    virtual void banner_queue_push(
        const QString& kind, const QString& icon, const QString& title, const QString& body, int duration_ms)
    {
    }
    virtual QString saved_mic_id() const { return QStringLiteral("default"); }
    // Appends to "seenRequests" and saves the preferences when it is new.
    virtual void remember_seen_request(const QString& steam_id) { }
    virtual void mic_start() { }
    virtual QString current_page() const { return QString(); }
    virtual int64_t now_ms() const;

    // Voice engine.
    virtual std::optional<QList<std::pair<QString, QString>>> voice_list_input_devices()
    {
        return std::nullopt;
    }
    virtual void voice_set_peer_gain(const QString& steam_id, float gain) { }
    virtual void announcements_cancel() { }
    virtual void announcement_audio_task(
        const QString& path, const QString& base_url, const std::optional<QString>& steam_id)
    {
    }

    // Community features.
    virtual void wallet_fetch_coins() { }
    virtual void friends_refresh() { }
    virtual void stash_refresh() { }
    virtual void pass_refresh() { }
    virtual void home_apply_dino_progress(const Json* self) { }
    virtual QList<PartyMemberRow> party_collect_member_rows(const Json& members)
    {
        return party_member_rows_from_json(members);
    }
    virtual QList<NearbyPlayerRow> nearby_collect_rows(const Json& nearby)
    {
        return nearby_rows_from_json(nearby);
    }

    // Map, HUD and overlays.
    virtual void map_reload() { }
    virtual void sharedpins_rebuild_rows() { }
    virtual void sharedpins_fetch() { }
    virtual void sharedpins_apply_snapshot(const Json& message) { }
    virtual void sharedpins_reset() { }
    virtual void killfeed_on_message(const Json& message) { }
    virtual void map_update_view() { }

    // Session reset: each feature forgets what belonged to the old session
    // (pass, admin map, loot box, party window, kill feed, help, stash,
    // announcements preview, admin colour, the second timer slot) and every
    // list and cache of the old account (friends, admin lists, payment slips).
    virtual void reset_feature_session_state() { }
    virtual void audio_stop() { }
};

struct LiveContext
{
    LiveSessionState& state;
    AppBridge& bridge;
    LiveHost& host;
    VoicePeerState& peers;
};

void live_dispatch_message(LiveContext& ctx, const Json& message);
void live_on_disconnected(LiveContext& ctx);

// "Steam …" + the last four characters when the name is no string.
QString hello_display_name(const Json& me, const QString& steam_id);
float nearby_gain_from_distance(int64_t dist, float full, float range);
// Returns true when the stat crossed below its low mark while armed.
bool stat_warning_check(LiveSessionState& state, const QString& key, double value, double low, double rearm);
// The process-wide list of announcement ids already shown (at most 128).
bool announcement_id_is_new(const QString& id);

struct ResetInput
{
    QString site_url; // the settings' address; trailing "/" removed here
    std::optional<QString> token; // the stored session token
    std::shared_ptr<VoiceFrameSink> voice;
    std::shared_ptr<VoicePeerState> peers;
};
// Back to a clean signed-in or signed-out start without restarting the process.
void app_restart_session(LiveContext& ctx, const ResetInput& input);

} // namespace net
