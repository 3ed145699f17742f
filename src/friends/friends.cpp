/*
 * Keeps the friends card and the online-player picker in step with the service. Player actions
 * pass through post_action, whose successful reply carries the new lists and is applied like a
 * read; refresh reads the lists and the online players separately. Live messages collect in m_news
 * until the merge window lets tell_live_news tell them, remember their senders and reload. The
 * rows live in the view, which the code reads back to find picked players, names and earlier
 * picker rows. While m_hold is held after an unknown outcome, no further action is sent.
 */
#include "friends/friends.h"

#include "features/confirm.h"
#include "features/request.h"
#include "net/readers.h"

namespace features {

namespace {

const QString kPlaceholder = QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —");
// The mark at the end of the label is the sole record that a player has left: merge_online_rows
// adds it and on_online_picker_closed looks for it. A change to how labels end must keep both
// working.
const QString kLeftMark = QStringLiteral(" · ออฟไลน์");

// The empty steam_id is what tells this row from a player: on_friend_request falls back to the
// typed text on it, and merge_online_rows skips it.
OnlinePlayerRow placeholder_row()
{
    return OnlinePlayerRow { QString(), kPlaceholder };
}

// One label per row in the same order, so that an index into the names is also an index into the
// player rows.
QList<TextRow> labels_of(const QList<OnlinePlayerRow>& rows)
{
    QList<TextRow> out;
    for (const OnlinePlayerRow& r : rows)
        out.append(TextRow { r.label });
    return out;
}

} // namespace

Friends::Friends(Requests& requests, Confirmation& confirm, Notices& notices, SeenRequests& seen,
    AppBridgeFriendsView view)
    : m_requests(requests)
    , m_confirm(confirm)
    , m_notices(notices)
    , m_seen_requests(seen)
    , m_view(view)
{
}

void Friends::refresh(ChangeHold::ReadEnded ended)
{
    // `ended` follows this request alone. It hears Answered or Failed after the result has been
    // applied to the card, and Gone when the session changed meanwhile, so whoever waits for it
    // gets an end in each of these cases.
    feature_request(
        m_requests, { QStringLiteral("/api/friends"), std::nullopt, size_t(kFriendRowsMax) },
        [this, ended](const net::ApiResult& r) {
            apply_list_result(r);
            read_ended(ended, hold_read(r));
        },
        [ended] { read_ended(ended, ChangeHold::Read::Gone); });
    feature_request(m_requests,
        { QStringLiteral("/api/players/online"), std::nullopt, size_t(net::kRowsMax) },
        [this](const net::ApiResult& r) { apply_online_result(r); });
}

void Friends::on_live_message(const net::FriendMessage& m)
{
    const QString shown = m.name.isEmpty() ? net::steam_short_name(m.from) : m.name;
    if (m.kind == QLatin1String("request")) {
        ++m_news.requests;
        // The name of the latest request overwrites the one before; it is shown only when the
        // batch counts exactly one.
        m_news.request_name = shown;
        if (!m.from.isEmpty() && !m_news.senders.contains(m.from)) {
            m_news.senders.append(m.from);
            while (m_news.senders.size() > kSeenRequestsMax)
                m_news.senders.removeFirst();
        }
    } else if (m.kind == QLatin1String("accepted")) {
        ++m_news.accepted;
        m_news.accepted_name = shown;
    } else {
        // Other kinds leave before the poke, so they cause neither a notification nor a reload.
        return;
    }
    m_news.reload = true;
    // Must come last: after a quiet spell poke runs tell_live_news at once, and it takes m_news as
    // it stands then.
    m_live_merge.poke();
}

void Friends::tell_live_news()
{
    // Takes the batch and empties the member in one step, so the next interval counts from zero.
    const LiveNews news = std::exchange(m_news, {});
    // One request is told by name; three are told as a count of 3, without names.
    if (news.requests > 0)
        m_notices.notify_user(QStringLiteral("friend"),
            news.requests == 1 ? QStringLiteral("👥 %1 ขอเป็นเพื่อน").arg(news.request_name)
                               : QStringLiteral("👥 มีคำขอเป็นเพื่อน %1 คน").arg(news.requests),
            QStringLiteral("ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"), false);
    if (news.accepted > 0)
        m_notices.notify_user(QStringLiteral("friend"),
            news.accepted == 1 ? QStringLiteral("✅ %1 รับเป็นเพื่อนแล้ว").arg(news.accepted_name)
                               : QStringLiteral("✅ รับเป็นเพื่อนแล้ว %1 คน").arg(news.accepted),
            QStringLiteral("แชร์ตำแหน่งกันได้ที่หน้าหลัก"), false);
    QStringList seen = m_seen_requests.seen_requests();
    bool grew = false;
    for (const QString& id : news.senders)
        if (!seen.contains(id)) {
            seen.append(id);
            grew = true;
        }
    // Written only when an id was added, and before the reload, so that a summary still pending
    // for the next list result does not announce these senders again.
    if (grew)
        save_seen(seen);
    if (news.reload)
        refresh();
}

void Friends::save_seen(QStringList seen)
{
    // New ids are appended, so the front holds the oldest: of 203 ids the first three go.
    while (seen.size() > kSeenRequestsMax)
        seen.removeFirst();
    m_seen_requests.save_seen_requests(seen);
}

void Friends::reset_session()
{
    m_announce_pending = false;
    // Stops the waiting batch before it is cleared, so nothing gathered for the old account is
    // told in the new session.
    m_live_merge.cancel();
    m_news = {};
    m_hold.reset();
    // The rows must be emptied here, since later replies would not do it: apply_lists leaves a
    // missing list alone, and merge_online_rows carries earlier players over as marked rows.
    m_view.set_friend_rows({});
    m_view.set_friend_count(0);
    m_view.set_friend_request_rows({});
    m_view.set_friend_request_sent(0);
    m_view.set_online_player_rows({});
    m_view.set_online_player_names({});
    m_view.set_friend_status(QString());
}

void Friends::on_friend_request(int index, const QString& typed)
{
    const QList<OnlinePlayerRow> rows = m_view.online_player_rows()->rows();
    // An index of -1 becomes row 0, the placeholder, whose empty id leads to the typed text. A
    // real row wins over typed text, and an index past the end falls back to it.
    const int i = std::max(index, 0);
    QString target;
    if (i < rows.size() && !rows.at(i).steam_id.isEmpty())
        target = rows.at(i).steam_id;
    else
        target = typed.trimmed();
    if (target.isEmpty())
        return;
    post_action(QStringLiteral("/api/friends/request"), net::Json { { "steamId", target.toStdString() } });
}

// Nothing is asked about nobody.
void Friends::on_friend_respond(const QString& steam_id, bool accept)
{
    if (steam_id.trimmed().isEmpty())
        return;
    post_action(QStringLiteral("/api/friends/respond"),
        net::Json { { "steamId", steam_id.toStdString() }, { "accept", accept } });
}

void Friends::on_friend_share(const QString& steam_id, bool on)
{
    if (steam_id.trimmed().isEmpty())
        return;
    post_action(QStringLiteral("/api/friends/share"),
        net::Json { { "steamId", steam_id.toStdString() }, { "on", on } });
}

void Friends::on_friend_remove(const QString& steam_id)
{
    // Tested before asking, so the player is not asked about a removal that post_action would then
    // drop.
    if (steam_id.trimmed().isEmpty() || m_hold.held())
        return;
    const Question c
        = removal_confirmation(steam_id, m_view.friend_rows()->rows(), m_view.friend_request_rows()->rows());
    // The id is captured by value because the answer comes later, when the rows may have been
    // replaced.
    m_confirm.ask(c, [this, steam_id] {
        post_action(
            QStringLiteral("/api/friends/remove"), net::Json { { "steamId", steam_id.toStdString() } });
    });
}

Question Friends::removal_confirmation(
    const QString& steam_id, const QList<FriendRow>& friends, const QList<FriendRequestRow>& requests)
{
    // The same callback withdraws a request the player sent; it must not
    // read as removing a friend, and either way the player is named.
    for (const FriendRequestRow& r : requests) {
        // An incoming request from the same player does not count as a withdrawal, so the search
        // goes on.
        if (r.steam_id != steam_id || r.incoming)
            continue;
        const QString body = r.name.isEmpty() ? QStringLiteral("คำขอที่ส่งไปจะถูกยกเลิก")
                                              : QStringLiteral("ยกเลิกคำขอที่ส่งถึง %1").arg(r.name);
        return { QString(), QStringLiteral("ยกเลิกคำขอเป็นเพื่อน?"), body, QStringLiteral("ยกเลิกคำขอ"), true };
    }
    // Stays as the body when the friend has no name or is not among the rows given.
    QString body = QStringLiteral("จะเลิกแชร์ตำแหน่งกันด้วย");
    for (const FriendRow& f : friends) {
        if (f.steam_id == steam_id && !f.name.isEmpty()) {
            body = QStringLiteral("ลบ %1 ออกจากเพื่อน · จะเลิกแชร์ตำแหน่งกันด้วย").arg(f.name);
            break;
        }
    }
    return { QString(), QStringLiteral("ลบเพื่อนคนนี้?"), body, QStringLiteral("ลบเพื่อน"), true };
}

FriendsHandlers Friends::handlers()
{
    // The handlers capture this, so they must not be called after the Friends object is gone.
    return {
        .friend_remove = [this](const QString& id) { on_friend_remove(id); },
        .friend_request = [this](int index, const QString& typed) { on_friend_request(index, typed); },
        .friend_respond = [this](const QString& id, bool accept) { on_friend_respond(id, accept); },
        .friend_share = [this](const QString& id, bool on) { on_friend_share(id, on); },
        .online_picker_closed = [this](int chosen) { on_online_picker_closed(chosen); },
    };
}

QString Friends::action_error_text(const net::ApiResult& r)
{
    if (r.bare_status == 400)
        return QStringLiteral("SteamID ไม่ถูกต้อง");
    if (r.bare_status == 404)
        return QStringLiteral("ไม่พบคำขอนี้");
    if (r.bare_status == 429)
        return QStringLiteral("ส่งคำขอถึงคนนี้มากเกินไป");
    // Any other status gets the general try-again text.
    return QStringLiteral("ทำไม่สำเร็จ ลองใหม่");
}

void Friends::post_action(const QString& path, net::Json body)
{
    // A removal's question may be answered after another action's outcome
    // turned out unknown.
    if (m_hold.held())
        return;
    // Clears the line of an earlier action, so an old failure does not stand beside the new
    // attempt.
    m_view.set_friend_status(QString());
    feature_change(
        m_requests, { path, std::move(body), size_t(kFriendRowsMax) },
        [this](const net::ApiResult& r) {
            if (r.ok())
                apply_lists(*r.value, r.listed);
            else if (r.outcome_unknown)
                tell_unknown();
            else
                m_view.set_friend_status(failure_text(r, action_error_text(r)));
        },
        [this] {
            // Reached only for an unknown outcome, after the callback above has told the player.
            // The hold is given refresh as its read, and refresh reports back through `ended` how
            // that read went.
            m_hold.begin(
                { [this](bool on) { m_view.set_friends_reloading(on); }, [this] { tell_unknown(); } },
                { [this](ChangeHold::ReadEnded ended) { refresh(ended); } });
        });
}

// The card's line sits where the toasts stack, and may be covered by them:
// an outcome that is not known is a toast too.
void Friends::tell_unknown()
{
    m_view.set_friend_status(unknown_outcome_text());
    m_notices.push_toast(unknown_outcome_text(), 1);
}

void Friends::apply_lists(const net::Json& lists, const net::JsonListLengths& listed)
{
    // A reply that carries no list leaves the one on screen alone: an empty
    // answer must not look like "no friends".
    const net::Json& incoming = net::json_member(lists, "incoming");
    const net::Json& outgoing = net::json_member(lists, "outgoing");
    // Incoming and outgoing requests share one row list, so one array is enough to rebuild it
    // whole.
    if (incoming.is_array() || outgoing.is_array()) {
        QList<FriendRequestRow> requests = net::friend_incoming_rows_from_json(incoming);
        requests += net::friend_outgoing_rows_from_json(outgoing);
        // Incoming rows come first, so the cut takes outgoing ones first: 40 of each give 40
        // incoming and 24 outgoing rows.
        m_view.set_friend_request_rows(requests.mid(0, kFriendRequestRowsMax));
        // The card says so when it lists fewer than were sent.
        const size_t sent = net::listed_length(listed, "incoming", incoming)
            + net::listed_length(listed, "outgoing", outgoing);
        // Capped before the cast, as a size_t above INT32_MAX would not fit an int.
        m_view.set_friend_request_sent(int(std::min<size_t>(sent, INT32_MAX)));
    }
    const net::Json& friends = net::json_member(lists, "friends");
    if (friends.is_array()) {
        m_view.set_friend_rows(net::friend_rows_from_json(friends).mid(0, kFriendRowsMax));
        // The count is of every friend the service listed, not of the rows
        // shown.
        const size_t count = net::listed_length(listed, "friends", friends);
        m_view.set_friend_count(int(std::min<size_t>(count, INT32_MAX)));
    }
}

void Friends::apply_list_result(const net::ApiResult& r)
{
    // A list that could not be read says so, instead of looking like no
    // friends; the rows on screen stay.
    if (!r.ok()) {
        m_view.set_friend_status(QStringLiteral("โหลดรายชื่อเพื่อนไม่ได้: ") + r.error);
        return;
    }
    // Clears only the load failure written above, known by its prefix because the error text after
    // it varies; the message of a failed action stays.
    if (m_view.friend_status().startsWith(QStringLiteral("โหลดรายชื่อเพื่อนไม่ได้")))
        m_view.set_friend_status(QString());
    apply_lists(*r.value, r.listed);
    const bool pending = m_announce_pending;
    // Used up by the first successful read. A failed one returned earlier and left it set, so the
    // summary waits for the next success.
    m_announce_pending = false;
    if (pending)
        announce_new_requests(*r.value);
}

void Friends::announce_new_requests(const net::Json& lists)
{
    QStringList ids;
    for (const net::Json& item : net::json_elements(net::json_member(lists, "incoming")))
        ids.append(net::json_text(item, "steamId"));
    QStringList seen = m_seen_requests.seen_requests();
    QStringList fresh;
    for (const QString& id : ids)
        if (!seen.contains(id))
            fresh.append(id);
    // Forgets ids that are no longer pending, so a request withdrawn and sent again counts as new.
    // With A and B seen and B and C incoming, C is announced and B and C are remembered.
    seen.removeIf([&](const QString& id) { return !ids.contains(id); });
    if (!fresh.isEmpty()) {
        m_notices.notify_user(QStringLiteral("friend"),
            QStringLiteral("👥 มีคำขอเป็นเพื่อน %1 คน").arg(fresh.size()),
            QStringLiteral("ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"), false);
        seen += fresh;
    }
    // Saved even without new requests, since ids may have been dropped above.
    save_seen(seen);
}

QList<OnlinePlayerRow> Friends::merge_online_rows(const QList<OnlinePlayerRow>& shown, const net::Json& reply)
{
    QList<OnlinePlayerRow> fresh;
    for (const net::Json& p : net::json_elements(net::json_member(reply, "players")))
        fresh.append({ net::json_text(p, "steamId"),
            net::json_name(p, "name") + QStringLiteral(" · ") + net::json_name(p, "species") });
    // Row 0 is rebuilt each time and the old placeholder skipped below. Shown A, B, C with a reply
    // of D, C, A gives placeholder, A, B marked as left, C, D.
    QList<OnlinePlayerRow> out { placeholder_row() };
    auto find = [](const QList<OnlinePlayerRow>& list, const QString& id) {
        return std::find_if(
            list.begin(), list.end(), [&](const OnlinePlayerRow& r) { return r.steam_id == id; });
    };
    for (const OnlinePlayerRow& old : shown) {
        if (old.steam_id.isEmpty())
            continue;
        auto it = find(fresh, old.steam_id);
        if (it != fresh.end()) {
            // The fresh row takes the old place, which updates the label and removes the mark of a
            // player who came back.
            out.append(*it);
            // Taken out once placed, so what remains in fresh at the end is the newcomers.
            fresh.erase(it);
        } else {
            // Removing the row would move every later player up one index.
            OnlinePlayerRow left = old;
            // A player may stay away over several refreshes; the mark is added once.
            if (!left.label.endsWith(kLeftMark))
                left.label += kLeftMark;
            out.append(left);
        }
    }
    out += fresh;
    return out;
}

void Friends::on_online_picker_closed(int chosen)
{
    const QList<OnlinePlayerRow> shown = m_view.online_player_rows()->rows();
    QList<OnlinePlayerRow> rows;
    // The picked row is kept by its index even when marked, so the choice does not vanish from the
    // list.
    for (int i = 0; i < shown.size(); ++i)
        if (i == chosen || !shown.at(i).label.endsWith(kLeftMark))
            rows.append(shown.at(i));
    // Nothing was dropped, so the view is left untouched.
    if (rows.size() == shown.size())
        return;
    m_view.set_online_player_rows(rows);
    m_view.set_online_player_names(labels_of(rows));
}

void Friends::apply_online_result(const net::ApiResult& r)
{
    // A failed read keeps the picker as it is and shows no message.
    if (!r.ok())
        return;
    const QList<OnlinePlayerRow> rows = merge_online_rows(m_view.online_player_rows()->rows(), *r.value);
    m_view.set_online_player_rows(rows);
    m_view.set_online_player_names(labels_of(rows));
}

} // namespace features
