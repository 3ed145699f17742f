// The live session: one websocket to the service while a player is signed in.
// It reconnects 3 s after every failure, after an opening that took too long,
// and after a connection on which the service fell silent or left our pings
// unanswered, for as long as it is current (its generation still holds), hands voice frames of
// nearby players straight to the voice engine on the network thread, and every other message to the UI
// thread. Outbound it carries the player's voice frames.
#pragma once

#include "net/json.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace net {

// Which inbound voice frames are accepted and with what gain. Shared between
// the UI thread (gains, active) and the network thread (lookups, counters).
struct VoicePeerState
{
    std::mutex mutex;
    std::map<QString, float> peer_gains;
    std::map<QString, std::chrono::steady_clock::time_point> last_heard;
    uint64_t accepted_frames = 0;
    uint64_t dropped_frames = 0;
    bool active = false;
};

// Where accepted voice frames go: the voice engine's receive queues. Called on
// the network thread, never with the peer lock held.
class VoiceFrameSink
{
public:
    virtual ~VoiceFrameSink() = default;
    virtual void voice_receive_frame(const QString& from, const QString& payload, float gain) = 0;
};

// The UI-thread ends of the session: every non-voice message in arrival order
// (while the UI keeps up; see kLiveBacklog), and each lost or failed connection. Dropped when owner is gone.
// A message is handed over shared and read-only: the parsed tree is never copied between threads.
using LiveMessage = std::shared_ptr<const Json>;
struct LiveUiHandlers
{
    QPointer<QObject> owner;
    std::function<void(const LiveMessage&)> on_message;
    std::function<void()> on_disconnected;
};

// How long a connected session may hear nothing before it pings the service
// itself, and before it takes the connection as lost (and reconnects as for a
// dropped one). Both follow the service's state period, measured on the
// connection: a ping after three states missed, lost after ten. The service
// also pings every 15 s, but the websocket answers those itself unseen, so
// only its states, its other messages and the pongs to our pings are heard.
// States flowing in say nothing of what we send: the session also pings
// while it hears them, once per lost bound, and a ping whose pong has not
// come within the lost bound is a lost connection too, so a link that
// carries only the service's side is taken as lost within twice the bound.
struct LiveQuietBounds
{
    int ping_ms = 0; // quiet this long: ping
    int lost_ms = 0; // quiet this long: lost
    int ping_every_ms = 0; // while messages come: a ping when the last is this old
    int pong_ms = 0; // a ping unanswered this long: lost
};
// The period assumed until three gaps between states were timed, and the
// range a measured one is kept in: however fast the states come, a link is
// not given up within 5 s, which a busy machine may stall a process for.
inline constexpr int kLiveStatePeriodMs = 1000;
inline constexpr int kLiveStatePeriodMinMs = 500;
inline constexpr int kLiveStatePeriodMaxMs = 3000;
LiveQuietBounds live_quiet_bounds(int state_period_ms);
// How long the opening of a connection (name look-up, TCP, TLS and the
// websocket handshake) may take before it is dropped and tried again as a
// lost connection is; the websocket itself gives up on none of its steps.
// On a usable network the opening takes a few round trips, well under a
// second; 15 s also leaves room for three lost TCP SYNs (sent again after
// 1, 3 and 7 s) and for a slow TLS handshake, and with the 3 s pause a new
// opening starts within 18 s of the network carrying bytes again.
inline constexpr int kLiveOpeningMs = 15000;

// The largest live message taken in; a larger one ends the connection.
inline constexpr quint64 kLiveMessageLimit = 4 * 1024 * 1024;
// What is read off the connection ahead of the frame being read: a frame of
// the largest size and its header fit.
inline constexpr quint64 kLiveReadBuffer = kLiveMessageLimit + 64 * 1024;
// What one live message may hold, whatever its size: entries of each list
// (nearby players, party, pins, kills) and bytes of each text (names,
// labels, announcement texts); the rest is dropped while it is parsed. The
// longest list read is a pins snapshot's thousand; the readers of the other
// lists keep to their own rows.
inline constexpr JsonBounds kLiveBounds { 1000, kServiceTextBytes };
// The member a pins snapshot is given on its way in: how many pins it held as
// sent, also those past the bound (set on every snapshot, whatever the
// service put there).
inline constexpr const char* kLivePinsSentKey = "client.pinsSent";
// The messages that may wait for the UI thread (see LiveInbox).
inline constexpr int kLiveBacklog = 256;
// A second of more messages or text than this is a burst (ordinary traffic
// is a few states and voice frames a second); after one, the first second
// within these bounds gives the memory the burst freed back to the system.
inline constexpr int kLiveBurstMessages = 2000;
inline constexpr qint64 kLiveBurstUnits = 4 * 1024 * 1024;

// The hand-over of one session's messages to the UI thread: the network
// thread puts each one in, the UI thread takes all that wait in one go (one
// drain is posted when the first one waits, however many follow). A newer
// state replaces the older one still waiting; other messages beyond
// kLiveBacklog are dropped, with one log line per flood, so a flood costs
// the UI thread a bounded amount of work and memory.
class LiveInbox
{
public:
    // FirstWaiting: nothing was waiting to be taken since the last take; the
    // caller posts the drain.
    enum class Put { FirstWaiting, Waiting, Dropped };
    Put put(LiveMessage message);
    // Everything that waits, in arrival order.
    std::deque<LiveMessage> take();
    // The session saw a calm second: the next drop starts a new flood and is
    // logged. The UI taking what waits between the waves of one flood is not
    // its end.
    void flood_passed();
    uint64_t dropped() const;

private:
    mutable std::mutex m_mutex;
    std::deque<LiveMessage> m_waiting;
    bool m_drain_posted = false;
    bool m_dropping = false; // this flood's drop was logged
    uint64_t m_dropped = 0;
};

// base with its first "http" turned into "ws", then "/ws?token=…&speech=1&appVersion=<version>".
QString live_session_address(const QString& base, const QString& token);
// application/x-www-form-urlencoded: letters, digits and *-._ kept, space "+",
// every other byte %XX.
QByteArray form_urlencode(const QString& text);
// {"payload":"…","type":"voice-audio"}
QString live_voice_message(const QString& payload);

class ServiceClient;
struct LiveLinkShared;

// The player's voice frames on their way out: any thread may send some, the
// connected session takes them. A frame sent while none is connected is dropped.
class VoiceOutbox
{
public:
    virtual ~VoiceOutbox() = default;
    // Never blocks. The frames of one call leave in one write to the socket.
    virtual void send_voice_frames(const QStringList& payloads) = 0;
};

// The live session of one service client: at most one current connection,
// on the client's network thread, with the address and token the client has
// when it connects. The composition root owns it beside the client, which
// outlives it; sessions still on the network thread when it goes are stale
// and end there.
class LiveLink
{
public:
    explicit LiveLink(ServiceClient& client);
    ~LiveLink();
    LiveLink(const LiveLink&) = delete;
    LiveLink& operator=(const LiveLink&) = delete;

    ServiceClient& client() { return m_client; }
    void set_ui_handlers(LiveUiHandlers handlers);

    // UI thread. Starts a new session with a new generation; the older one ends.
    void start_session(std::shared_ptr<VoiceFrameSink> voice, std::shared_ptr<VoicePeerState> peers);
    // UI thread. Makes the running session stale, renews the client's session
    // token and drops the outbound queue: voice frames are discarded until a
    // new session connects.
    void stop_session();
    // Where the voice engine sends the player's frames; it may outlive the link.
    std::shared_ptr<VoiceOutbox> voice_outbox() const;
    // The generation of the newest session started (0 before the first).
    uint64_t generation() const;

    // Tests shorten the 3 s pause before a reconnect.
    void set_reconnect_ms(int reconnect_ms);
    // How many of this link's sessions exist on the network thread (tests:
    // exactly one current).
    int session_count() const;
    // How often a session gave freed memory back after a burst.
    int memory_releases() const;

private:
    void nudge_sessions();

    ServiceClient& m_client;
    std::shared_ptr<LiveLinkShared> m_shared;
};

} // namespace net
