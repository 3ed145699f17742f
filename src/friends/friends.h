// Friends and online players: the friends lists with location sharing, the
// friend requests (to a picked online player or a typed SteamID64), answers,
// sharing and removal, the online-player picker, and the one summary
// notification of pending requests after a session's first greeting.
#pragma once

#include "features/confirm.h"
#include "features/hold.h"
#include "features/merge.h"
#include "features/request.h"
#include "features/services.h"
#include "net/livemessages.h"

#include <set>

#include <QVariantList>

namespace features {

// The card's lists make only the rows in view: they show the first 64
// friends, and as many requests as are read of each list (incoming ones
// first); a longer list costs only its reading.
inline constexpr int kFriendRowsMax = 64;
inline constexpr int kFriendRequestRowsMax = kFriendRowsMax;

class Friends
{
public:
    Friends(Requests& requests, Confirmation& confirm, Notices& notices, SeenRequests& seen,
        AppBridgeFriendsView view);

    // The friends lists, then the online players (20 s timer, first hello,
    // "friend" live messages).
    // `ended` runs once the friends lists have answered or failed.
    void refresh(ChangeHold::ReadEnded ended = {});
    // Set by the first signed-in hello; the next list result consumes it.
    void set_announce_pending(bool on) { m_announce_pending = on; }
    bool announce_pending() const { return m_announce_pending; }
    // The live session's "friend" message: a request (remembered as seen)
    // or an acceptance is told to the player and the lists reloaded. The
    // messages of one interval are told, remembered and reloaded together
    // (features::MergeWindow): a flood of them costs a notification, a save
    // and a reload a second.
    void on_live_message(const net::FriendMessage& message);
    // The most request senders remembered as seen; the oldest go first.
    static constexpr int kSeenRequestsMax = 200;
    // The old account's lists must not show in the new session.
    void reset_session();

    void on_friend_request(int index, const QString& typed);
    void on_friend_respond(const QString& steam_id, bool accept);
    void on_friend_share(const QString& steam_id, bool on);
    void on_friend_remove(const QString& steam_id);
    // The online-player picker closed with row `chosen` picked: the players
    // who left go, all but the picked one.
    void on_online_picker_closed(int chosen);

    // The handlers of the friend actions.
    FriendsHandlers handlers();

    // The question asked before a removal: a friend is named; a request the
    // player sent is withdrawn with its own words.
    static Question removal_confirmation(
        const QString& steam_id, const QList<FriendRow>& friends, const QList<FriendRequestRow>& requests);
    // "SteamID ไม่ถูกต้อง" and the other texts of a failed action.
    static QString action_error_text(const net::ApiResult& r);
    // The picker rows after a refresh: players already listed keep their
    // place, so an index the user chose keeps meaning the same player; one
    // who has left stays there, marked, until the session ends. Newcomers
    // follow in the service's order.
    static QList<OnlinePlayerRow> merge_online_rows(
        const QList<OnlinePlayerRow>& shown, const net::Json& reply);

private:
    void post_action(const QString& path, net::Json body);
    void tell_unknown();
    void apply_lists(const net::Json& lists, const net::JsonListLengths& listed);
    void apply_list_result(const net::ApiResult& r);
    void apply_online_result(const net::ApiResult& r);
    void announce_new_requests(const net::Json& lists);
    void tell_live_news();
    void save_seen(QStringList seen);

    Requests& m_requests;
    Confirmation& m_confirm;
    Notices& m_notices;
    SeenRequests& m_seen_requests;
    AppBridgeFriendsView m_view;
    bool m_announce_pending = false;
    // An action of unknown outcome: no action goes before the lists are read again.
    ChangeHold m_hold;

    // The live messages not yet told.
    struct LiveNews
    {
        int requests = 0;
        QString request_name; // of the only request
        int accepted = 0;
        QString accepted_name;
        QStringList senders; // not yet remembered as seen, at most kSeenRequestsMax
        bool reload = false;
    };
    LiveNews m_news;
    MergeWindow m_live_merge { MergeWindow::kDefaultMs, [this] { tell_live_news(); } };
};

} // namespace features
