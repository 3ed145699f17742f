// The inbound messages of the live session, each decoded once into a value
// of its kind, and the dispatcher that hands that value to every module that
// subscribed to the kind, in the order they subscribed.
//
// A value holds what its readers use; where a reader needs the whole object
// (the greeting kept as the last hello, a pins snapshot, a kill) it keeps the
// message itself, valid while the value is being delivered.
#pragma once

#include "bridge/rows.h"
#include "net/json.h"
#include "net/readers.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

namespace net {

struct HelloIdentity
{
    QString steam_id;
    bool is_admin = false;
    QString display_name; // "Steam …" + the last four digits when "name" is no string
};

struct HelloVoice
{
    double range_m = 1.0;
    double full_volume_m = 0.0;
};

// The message itself, for readers that need the whole object.
struct WholeMessage
{
    explicit WholeMessage(const Json& message)
        : raw(message)
    {
    }

    const Json& raw;
};

struct HelloMessage : WholeMessage
{
    using WholeMessage::WholeMessage;

    QString server;
    // "me" null or missing: the service knows no player for our token.
    bool signed_out = false;
    std::optional<HelloIdentity> me; // "me" an object
    std::optional<HelloVoice> voice; // "voice" present
    // Not the message's but the session's: the first hello of the session
    // that names the player, which starts what a signed-in session loads.
    bool starts_session = false;
    // A later hello of the same signed-in session: the connection was made
    // again, and what the live pushes keep current is read again, since
    // pushes of the gap were lost.
    bool resumes_session = false;
};

// What the session and the notices read of the player's dinosaur; a missing
// or non-number stat is -1.
struct StateSelf
{
    std::optional<QString> name; // only when a string
    std::optional<double> x, y;
    double health = -1, hunger = -1, thirst = -1, stamina = -1;
    QString species;
    float growth = -1;
    QString rank;
};

struct VoiceStats
{
    int64_t in = 0;
    int64_t out = 0;
};

struct StateMessage : WholeMessage
{
    using WholeMessage::WholeMessage;

    bool server_online = false;
    QString count;
    bool in_game = false; // the flag, and only with a dinosaur
    const Json* self = nullptr; // none when missing or null
    StateSelf self_stats;
    std::optional<VoiceStats> voice_stats;
    QList<PartyMemberRow> party; // empty for fewer than two members
    QList<NearbyPlayerRow> nearby;
    std::optional<int64_t> next_restart_at;
};

struct QuestMessage
{
    QString label;
    int64_t done = -1, total = -1, need = -1; // -1 when no number
};

struct ZoneMessage
{
    QString kind; // the zone's "type"
    QString name;
    bool first = false;
};

struct FriendMessage
{
    QString kind; // "request" or "accepted"; others mean nothing
    QString from;
    QString name;
};

struct MapPinsMessage : WholeMessage
{
    using WholeMessage::WholeMessage;
};

struct KillfeedMessage : WholeMessage
{
    using WholeMessage::WholeMessage;
};

// Only announcements fit to be shown are decoded: at most 300 characters,
// an audio path of the service's own, a 32-digit hexadecimal id.
struct AnnouncementMessage
{
    QString text;
    QString audio_url;
    QString id;
};

using LiveValue = std::variant<HelloMessage, StateMessage, QuestMessage, ZoneMessage, FriendMessage,
    MapPinsMessage, KillfeedMessage, AnnouncementMessage>;

// None for a message without a string "type", of a kind nobody reads, or an
// announcement unfit to be shown.
std::optional<LiveValue> decode_live_message(const Json& message);

// "Steam …" + the last four characters when the name is no string.
QString hello_display_name(const Json& me, const QString& steam_id);

class LiveMessages
{
public:
    template <class M> using Handler = std::function<void(const M&)>;

    void on_hello(Handler<HelloMessage> fn) { subscribe(std::move(fn)); }
    void on_state(Handler<StateMessage> fn) { subscribe(std::move(fn)); }
    void on_quest(Handler<QuestMessage> fn) { subscribe(std::move(fn)); }
    void on_zone(Handler<ZoneMessage> fn) { subscribe(std::move(fn)); }
    void on_friend(Handler<FriendMessage> fn) { subscribe(std::move(fn)); }
    void on_map_pins(Handler<MapPinsMessage> fn) { subscribe(std::move(fn)); }
    void on_killfeed(Handler<KillfeedMessage> fn) { subscribe(std::move(fn)); }
    void on_announcement(Handler<AnnouncementMessage> fn) { subscribe(std::move(fn)); }
    // The connection was lost; the session reconnects on its own.
    void on_disconnected(std::function<void()> fn) { m_disconnected.push_back(std::move(fn)); }

    template <class M> void subscribe(Handler<M> fn) { std::get<List<M>>(m_lists).push_back(std::move(fn)); }

    // Each subscriber of the value's kind, in subscription order; the
    // subscriptions are all made where the modules are composed.
    void deliver(const LiveValue& value) const;
    void deliver_disconnected() const;

private:
    template <class M> using List = std::vector<Handler<M>>;
    template <class... M> using Lists = std::tuple<List<M>...>;

    Lists<HelloMessage, StateMessage, QuestMessage, ZoneMessage, FriendMessage, MapPinsMessage,
        KillfeedMessage, AnnouncementMessage>
        m_lists;
    std::vector<std::function<void()>> m_disconnected;
};

} // namespace net
