// The live session on the UI thread: each inbound message decoded once,
// what is the session's own applied (who is signed in, the voice range, the
// connection and player lines, the last hello and state), then the typed
// value handed to the modules that subscribed to its kind (net::LiveMessages,
// subscribed where the modules are composed). Also the loss of the
// connection, the microphone choices and the session reset.
#pragma once

#include "bridge/appbridge_views.h"
#include "net/json.h"
#include "net/live.h"
#include "net/livemessages.h"
#include "net/readers.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <utility>

namespace net {

struct MapInfo
{
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0, width = 0, height = 0;
};

// The session record of the running client, held once by the UI state and
// read by every module: written by the live session (who is signed in and
// whether an admin, the voice range, the voice counters the service reports
// for this player, the last hello and state), by the microphone listing and
// by the map logic.
struct LiveSessionState
{
    std::optional<Json> last_hello;
    std::optional<Json> last_state;
    std::optional<QString> my_steam_id;
    bool is_admin = false;
    float voice_range_m = 1.0f;
    float voice_full_volume_m = 0.0f;
    // The service's counts of this player's frames: received from it ("in")
    // and forwarded to the others ("out"), from the latest state.
    int64_t voice_in_count = 0;
    int64_t voice_out_count = 0;
    QList<NearbyPlayerRow> nearby_rows;
    std::optional<MapInfo> map_info; // written by the map logic
    float heading_deg = 0.0f; // written by the map logic
    std::optional<std::pair<double, double>> last_map_pos; // written by the map logic
    // The ids behind the voice page's microphone rows; until the devices
    // are listed, only the system's own, like the page's default row.
    QStringList mic_ids { QStringLiteral("default") };
};

// What the session itself asks of the shell: whether a token is stored
// when a hello names nobody, and the parts of a session reset that belong
// to the modules outside this one.
class LiveHost
{
public:
    virtual ~LiveHost() = default;

    virtual bool token_stored() const { return false; }
    // The service no longer knows the stored token: announcements stop, the
    // token is forgotten and the client starts again signed out.
    virtual void session_refused() { }

    // Session reset: the shared pins, then each feature forgets what belonged
    // to the old session (pass, admin map, loot box, party window, kill feed,
    // help, stash, announcements preview, admin colour, the second timer
    // slot) and every list and cache of the old account (friends, admin
    // lists, payment slips).
    virtual void reset_feature_session_state() { }
    virtual void announcements_cancel() { }
    virtual void audio_stop() { }
    // The dinosaur card without a dinosaur.
    virtual void dino_progress_clear() { }
};

struct ResetInput
{
    QString site_url; // the settings' address; trailing "/" removed here
    std::optional<QString> token; // the stored session token
    std::shared_ptr<VoiceFrameSink> voice;
    std::shared_ptr<VoicePeerState> peers;
};

class LiveSession
{
public:
    // `link` carries the connection that restart() stops and starts again.
    LiveSession(
        LiveLink& link, LiveSessionState& state, AppBridge& bridge, LiveHost& host, VoicePeerState& peers);

    // Decodes the message once, applies the session's part and delivers the
    // value to the subscribers of its kind; a malformed message is dropped,
    // and a hello refusing the stored token ends the session instead.
    void receive(const Json& message);
    void disconnected();
    // Back to a clean signed-in or signed-out start without restarting the process.
    void restart(const ResetInput& input);

    LiveMessages& messages() { return m_messages; }
    LiveSessionState& state() { return m_state; }

private:
    bool apply_hello(HelloMessage& hello);
    void apply_state(const StateMessage& state);

    LiveLink& m_link;
    LiveSessionState& m_state;
    AppBridge& m_bridge;
    LiveHost& m_host;
    VoicePeerState& m_peers;
    LiveMessages m_messages;
};

// The microphone choices of the voice page: "default" first, then each
// listed device (id, label); only "default" when the listing failed. The
// saved microphone is the one shown chosen.
void live_apply_input_devices(LiveSessionState& state, AppBridge& bridge, const QString& saved_mic_id,
    const std::optional<QList<std::pair<QString, QString>>>& devices);

float nearby_gain_from_distance(int64_t dist, float full, float range);
// The gain of each nearby player by distance (a player listed twice: the
// later row), and the voice gate that lets through only their frames.
std::map<QString, float> nearby_gains(const QList<NearbyPlayerRow>& rows, float full, float range);
void voice_peers_follow(VoicePeerState& peers, const std::map<QString, float>& gains);
// The ids of the announcements already shown (the latest 128), so that one
// sent again, after a reconnection for example, is shown once. UI thread.
class ShownAnnouncements
{
public:
    // Whether to show it: switched on and not shown before; the id counts as
    // shown only then.
    bool accept(const AnnouncementMessage& announcement, bool switched_on);

private:
    std::deque<QString> m_recent;
};

} // namespace net
