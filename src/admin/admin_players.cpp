// The player list, the selected player's panel, the per-player actions and
// the Prime quest editor.
#include "admin/admin.h"

#include "bridge/verbtable.h"
#include "features/confirm.h"
#include "features/request.h"
#include "net/readers.h"

#include <cmath>

// Keeps the service's player list in m_players and the chosen row in m_selected, and writes what
// the panel shows to m_view. Choosing another player clears the previous one's balance and Prime
// data and asks for the new ones; a reply that arrives after the selection has moved on is not
// shown. Commands end in send_action, which sends one change, reports it on one of two status
// lines and drops a repeat of an action that is on hold. Prime ticks are edited locally in
// m_conditions and belong to the player named in m_conditions_for, so a load has to finish before
// they can be saved.
Q_LOGGING_CATEGORY(lcAdmin, "morkalin.admin")

using net::Json;
using net::json_member;
using net::json_text;
using net::round_half_away;

namespace {

// Joins the prefix and the id as one path segment. An id that net_path_segment refuses gives an
// empty path, so callers test for that before they send anything.
QString path_with_id(const char* prefix, const QString& id)
{
    const auto seg = net::net_path_segment(id);
    return seg ? QString::fromLatin1(prefix) + *seg : QString();
}

} // namespace

// Turns a fraction into a whole percent: 0.756 becomes 75.6 and then 76%. A missing or non-numeric
// value and a negative one both show a dash. There is no upper cap, so 1.2 shows 120%.
QString admin_percent_text(const Json& v)
{
    const auto x = net::json_number(v);
    if (!x)
        return QStringLiteral("–");
    // The product is taken in float, not double, and this decides ties: 0.285 gives 28.5 and
    // rounds to 29, where double arithmetic gives 28.4999… and 28.
    const float f = float(*x);
    if (f < 0)
        return QStringLiteral("–");
    return QString::number(round_half_away(double(f * 100.0f))) + QLatin1Char('%');
}

// Each figure falls back to its own dash, so one missing field does not hide the others. The four
// texts go into one arg() call, which fills the places in a single pass; a species text containing
// %2 is therefore not expanded again.
QString admin_player_summary(const Json& r)
{
    return QStringLiteral("%1 · โต %2 · ❤ %3 · ⚡ %4")
        .arg(net::json_name(r, "species"), admin_percent_text(json_member(r, "growth")),
            admin_percent_text(json_member(r, "health")), admin_percent_text(json_member(r, "stamina")));
}

// Returns either a delta or a problem text to show, and callers test delta first. " +500 " gives
// 500, "-250" gives -250, and "1.5" is refused.
CoinAmount admin_parse_coin_amount(const QString& text)
{
    QString t = text.trimmed();
    // All leading plus signs go, so "++5" reads as 5. A lone "+" becomes empty and gets the
    // message for a missing amount, not the one for a bad number.
    while (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.isEmpty())
        return { std::nullopt, QStringLiteral("❌ ใส่จำนวนเหรียญก่อน") };
    bool ok = false;
    const double v = t.toDouble(&ok);
    const QString lower = t.toLower();
    const bool special = lower.contains(QLatin1String("inf")) || lower.contains(QLatin1String("nan"));
    if (!ok && !special)
        return { std::nullopt, QStringLiteral("❌ จำนวนเหรียญต้องเป็นตัวเลข") };
    // Infinity, NaN and huge numbers would saturate into a balance no admin
    // meant to give or take.
    if (special || !std::isfinite(v) || std::fabs(v) > double(kCoinDeltaLimit))
        return { std::nullopt, QStringLiteral("❌ จำนวนเหรียญต้องไม่เกิน ±1,000,000,000") };
    // Coins are whole: a fraction is refused, never cut to an amount nobody typed.
    if (v != std::trunc(v))
        return { std::nullopt, QStringLiteral("❌ จำนวนเหรียญต้องเป็นจำนวนเต็ม") };
    // The cast is exact, because v is whole and within the limit by now. The zero test comes after
    // it and so catches "-0" as well as "0".
    const int64_t delta = int64_t(v);
    if (delta == 0)
        return { std::nullopt, QStringLiteral("❌ จำนวนเหรียญต้องไม่เป็น 0") };
    return { delta, {} };
}

// Checks the form only: seventeen characters, each an ASCII digit. The explicit range matters
// because QChar::isDigit would also accept the digits of other scripts, Thai ones among them.
bool admin_valid_steam_id(const QString& id)
{
    if (id.size() != 17)
        return false;
    for (QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

AdminFeature::AdminFeature(features::Requests& requests, const features::Session& session,
    features::Confirmation& confirm, features::Announcements& announcements, AppBridgeAdminView view)
    : m_requests(requests)
    , m_session(session)
    , m_confirm(confirm)
    , m_announcements(announcements)
    , m_view(std::move(view))
{
}

// Writes the centre line. Other methods read this text back to learn whether their own message is
// still up, so a message's wording has to stay the same where it is set and where it is compared.
void AdminFeature::admin_set_status(const QString& text, bool bad)
{
    AppBridgeAdminView& v = m_view;
    v.set_game_required_hint(text);
    v.set_adm_bad(bad);
}

// Routes a message to the centre line or to the coin line. A centre message also clears a coin
// error, while a coin message leaves the centre line as it is.
void AdminFeature::show_status(StatusLine line, const QString& text, bool bad)
{
    AppBridgeAdminView& v = m_view;
    if (line == StatusLine::Centre) {
        admin_set_status(text, bad);
        // A refused coin amount is told until the next action speaks.
        if (v.admin_coin_bad()) {
            v.set_admin_coin_status({});
            v.set_admin_coin_bad(false);
        }
        return;
    }
    v.set_admin_coin_status(text);
    v.set_admin_coin_bad(bad);
}

// Returns copies of the id and the name, not a reference into m_selected. Callers can keep them
// across a refresh that replaces or drops the selected row.
std::optional<AdminPlayer> AdminFeature::selected() const
{
    if (!m_selected)
        return std::nullopt;
    return AdminPlayer { json_text(*m_selected, "steamId"), net::json_name(*m_selected, "name") };
}

// Searches the list as last received, which is what the kill confirmation relies on when it is
// finally answered.
bool AdminFeature::in_player_list(const QString& steam_id) const
{
    for (const Json& p : m_players)
        if (json_text(p, "steamId") == steam_id)
            return true;
    return false;
}

// Sends independent reads whose replies may come in any order. Only the player read reports to
// ended and writes a failure to the centre line; a failed team or top-up read leaves the rows
// already shown.
void AdminFeature::admin_refresh_lists(features::ChangeHold::ReadEnded ended)
{
    admin_read_rainbow();
    // Only the players the list shows are read: a list of any length costs
    // the UI thread the same.
    features::feature_request(
        m_requests, { QStringLiteral("/api/admin/players"), std::nullopt, size_t(net::kRowsMax) },
        [this, ended](const net::ApiResult& r) {
            if (!r.ok())
                admin_set_status(QStringLiteral("โหลดผู้เล่นไม่ได้: ") + r.error, true);
            else
                apply_player_list(*r.value, r.listed);
            // Reported after the list has been applied, so whatever waits for this read finds the
            // new rows in place.
            features::read_ended(ended, features::hold_read(r));
        },
        [ended] { features::read_ended(ended, features::ChangeHold::Read::Gone); });
    // The team is read as far as its rows go; the count is of all of it.
    features::feature_request(m_requests,
        { QStringLiteral("/api/admin/admins"), std::nullopt, size_t(net::kRowsMax) },
        [this](const net::ApiResult& r) {
            if (r.ok())
                apply_team(*r.value, r.listed);
        });
    // The review shows twenty rows and counts the pending ones among the
    // first kRowsMax; a longer list costs only its reading.
    features::feature_request(m_requests,
        { QStringLiteral("/api/admin/topups"), std::nullopt, size_t(net::kRowsMax) },
        [this](const net::ApiResult& r) {
            if (r.ok())
                apply_topups(*r.value);
        });
}

// Replaces the whole list and finds the selected player again by id, so the panel shows fresh
// figures. A player who is no longer listed loses the selection and the panel closes.
void AdminFeature::apply_player_list(const Json& reply, const net::JsonListLengths& listed)
{
    const auto& players = net::json_elements(json_member(reply, "players"));
    const auto shown = players.begin() + std::min<std::ptrdiff_t>(std::ssize(players), net::kRowsMax);
    m_players = Json::array_t(players.begin(), shown);
    // The count comes from the length noted while reading, not from m_players, which is cut at
    // kRowsMax. It is then clamped to fit the view's int.
    const size_t count = net::listed_length(listed, "players", json_member(reply, "players"));
    m_view.set_admin_player_count(int(std::min<size_t>(count, INT32_MAX)));
    // The id is copied out before the reset, since selected() reads m_selected and would find
    // nothing afterwards.
    if (auto who = selected()) {
        m_selected.reset();
        for (const Json& p : m_players)
            if (json_text(p, "steamId") == who->steam_id) {
                m_selected = p;
                break;
            }
        // No reload here: reading the Prime record again on a list refresh would overwrite ticks
        // the admin has changed but not yet saved.
        show_selected_player(false);
    }
    show_player_rows();
    // Only an earlier load failure is replaced, recognised by its opening words. The result of an
    // action that happens to be on the line stays.
    if (m_view.game_required_hint().startsWith(QStringLiteral("โหลดผู้เล่นไม่ได้:")))
        admin_set_status(QStringLiteral("อัปเดตรายชื่อผู้เล่นแล้ว"), false);
}

// Builds the rows from the list, the admin's own id and the selected id, so it has to run after a
// change to either the list or the selection. An empty id stands for not signed in or nothing
// selected.
void AdminFeature::show_player_rows()
{
    const QString own = m_session.my_steam_id.value_or(QString());
    const auto who = selected();
    m_view.set_admin_player_rows(
        net::admin_player_rows_from_json(m_players, own, who ? who->steam_id : QString()));
}

// Without a selection only the selected flag is written and the other panel fields keep their
// values. With reload set, the Prime record and the balance are asked for as well.
void AdminFeature::show_selected_player(bool reload)
{
    AppBridgeAdminView& v = m_view;
    v.set_admin_player_selected(m_selected.has_value());
    if (!m_selected)
        return;
    const QString name = net::json_name(*m_selected, "name");
    v.set_admin_player_name(name.isEmpty() ? QStringLiteral("?") : name);
    v.set_admin_player_summary(admin_player_summary(*m_selected));
    const auto& me = m_session.my_steam_id;
    v.set_admin_player_is_me(me && *me == json_text(*m_selected, "steamId"));
    if (reload) {
        admin_load_player_prime();
        admin_load_player_wallet();
    }
}

// An id that is not in the list clears the selection. Choosing the same player again keeps the
// balance and ticks on screen until the new replies replace them.
void AdminFeature::on_admin_select_player(const QString& steam_id)
{
    const auto before = selected();
    m_selected.reset();
    for (const Json& p : m_players)
        if (json_text(p, "steamId") == steam_id) {
            m_selected = p;
            break;
        }
    const auto now = selected();
    if (!now || !before || before->steam_id != now->steam_id) {
        // Nothing of the previous player stays on screen while the new
        // player's wallet and Prime record load.
        m_conditions.clear();
        // With no owner named, the save path treats the ticks as not loaded and refuses to send
        // them until the new record has arrived.
        m_conditions_for.clear();
        AppBridgeAdminView& v = m_view;
        v.set_admin_player_coins(QStringLiteral("–"));
        show_status(StatusLine::Coins, {}, false);
        v.set_admin_prime_rows({});
        v.set_admin_prime_text(QStringLiteral("–"));
        v.set_admin_prime_status(now ? QStringLiteral("กำลังโหลด…") : QString());
    }
    show_player_rows();
    show_selected_player(true);
}

void AdminFeature::admin_load_player_wallet(features::ChangeHold::ReadEnded ended)
{
    const auto who = selected();
    const QString path = who ? path_with_id("/api/admin/wallet/", who->steam_id) : QString();
    // No player chosen: no balance is shown, and none is to be read.
    if (path.isEmpty()) {
        // The caller is told the read is over although none was sent; otherwise a hold that counts
        // on this read would get no answer from it.
        features::read_ended(ended, features::ChangeHold::Read::Answered);
        return;
    }
    const QString asked = who->steam_id;
    features::feature_request(
        m_requests, { path, std::nullopt },
        [this, asked, ended](const net::ApiResult& r) {
            const auto now = selected();
            // The balance of a player who is no longer shown is not shown.
            if (now && now->steam_id == asked)
                m_view.set_admin_player_coins(
                    r.ok() ? net::json_number_shown(*r.value, "coins") : QStringLiteral("–"));
            // Outside the selection check, so the read is reported as ended even when its balance
            // belongs to a player no longer shown.
            features::read_ended(ended, features::hold_read(r));
        },
        [ended] { features::read_ended(ended, features::ChangeHold::Read::Gone); });
}

// ---- player actions --------------------------------------------------------

void AdminFeature::send_action(const QString& path, const Json& body, const QString& label,
    std::function<void()> on_success, std::function<void()> on_settled, StatusLine line)
{
    // Path and serialised body together identify an action. While it is held, the same 500 coins
    // for the same player are dropped without a message, but 600 coins make a different body and
    // go through.
    std::pair<QString, std::string> action { path, body.dump() };
    if (m_hold.held() && m_held_action == action)
        return;
    // Kept as a value because the sign-out handler compares the line with it later.
    const QString waiting = QStringLiteral("⏳ %1…").arg(label);
    show_status(line, waiting, false);
    features::feature_change(
        m_requests, { path, body },
        [this, label, on_success, on_settled, line](const net::ApiResult& r) {
            // Runs on success and failure alike, and before the status is written, so the caller's
            // own bookkeeping is released whatever the answer was.
            if (on_settled)
                on_settled();
            if (!r.ok()) {
                // An unknown outcome is not marked bad, since the change may have taken effect at
                // the service.
                show_status(line, features::failure_mark(r) + QStringLiteral("%1: %2").arg(label, r.error),
                    !r.outcome_unknown);
                return;
            }
            // Written before on_success runs, so a message set by that callback is not overwritten
            // by this one.
            show_status(line, QStringLiteral("✅ %1 สำเร็จ").arg(label), false);
            if (on_success)
                on_success();
        },
        // The lists, the chosen player's balance and the top-ups as the
        // service holds them; the same action waits for them.
        [this, action, label, line] {
            m_held_action = action;
            m_hold.begin({ {},
                             [this, label, line] {
                                 show_status(line,
                                     QStringLiteral("⚠️ %1: %2").arg(label, net::kTextOutcomeUnknown),
                                     false);
                             } },
                { [this](features::ChangeHold::ReadEnded ended) { admin_refresh_lists(ended); },
                    [this](features::ChangeHold::ReadEnded ended) { admin_load_player_wallet(ended); } });
        },
        // Signed out meanwhile: the status line stops waiting for it.
        [this, waiting, on_settled, line] {
            if (on_settled)
                on_settled();
            const QString shown
                = line == StatusLine::Centre ? m_view.game_required_hint() : m_view.admin_coin_status();
            // Cleared only if this action's waiting text is still there. A newer message on the
            // same line is left alone.
            if (shown == waiting)
                show_status(line, {}, false);
        });
}

// Builds the body from fn and steamId, then copies the members of extra over it, so an extra
// member of the same name would win. Setting growth to 75 sends fn "grow", the id and value 75.
void AdminFeature::send_game_command(
    const AdminPlayer& who, const QString& label, const QString& code, const Json& extra)
{
    Json body = Json::object();
    body["fn"] = code.toStdString();
    body["steamId"] = who.steam_id.toStdString();
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body[it.key()] = it.value();
    send_action(QStringLiteral("/api/admin/game"), body, label);
}

namespace {

// Read in both directions: the screen's verb selects the action, and the action's word is sent to
// the service as fn. Changing a word here therefore changes both the verb accepted from the screen
// and the command sent.
constexpr VerbTable<AdminPlayerAction, 4> kPlayerActionVerbs { { {
    { AdminPlayerAction::TeleportTo, "tpto" },
    { AdminPlayerAction::TeleportHere, "tpme" },
    { AdminPlayerAction::Heal, "heal" },
    { AdminPlayerAction::Feed, "feed" },
} } };

} // namespace

std::optional<AdminPlayerAction> admin_player_action_from_verb(const QString& verb)
{
    return kPlayerActionVerbs.value(verb);
}

QString admin_player_action_verb(AdminPlayerAction action)
{
    return kPlayerActionVerbs.word(action);
}

// These four are sent at once, without a question; killing and kicking have handlers of their own
// that ask first. An unknown verb is logged and nothing is sent.
void AdminFeature::on_admin_player_action(const QString& verb)
{
    const std::optional<AdminPlayerAction> action = admin_player_action_from_verb(verb);
    if (!action) {
        qCWarning(lcAdmin).noquote() << "admin: unknown player action" << verb << "refused";
        return;
    }
    const auto who = selected();
    if (!who)
        return;
    QString label;
    // There is no default branch, so the compiler can warn about an action added without a label.
    // Such an action would otherwise be sent with an empty one.
    switch (*action) {
    case AdminPlayerAction::TeleportTo:
        label = QStringLiteral("วาปไปหา %1").arg(who->name);
        break;
    case AdminPlayerAction::TeleportHere:
        label = QStringLiteral("ดึง %1 มาหาคุณ").arg(who->name);
        break;
    case AdminPlayerAction::Heal:
        label = QStringLiteral("ฮีล %1").arg(who->name);
        break;
    case AdminPlayerAction::Feed:
        label = QStringLiteral("เติมอาหาร น้ำ และสารอาหาร %1").arg(who->name);
        break;
    }
    send_game_command(*who, label, admin_player_action_verb(*action), Json::object());
}

// The percent goes out as a whole number, 75 as 75, whereas the growth shown in the summary is
// read as a fraction, 0.75.
void AdminFeature::on_admin_set_growth(int percent)
{
    const auto who = selected();
    if (!who)
        return;
    Json extra = Json::object();
    extra["value"] = percent;
    send_game_command(*who, QStringLiteral("ตั้งการโต %1 เป็น %2%").arg(who->name).arg(percent),
        QStringLiteral("grow"), extra);
}

void AdminFeature::on_admin_kill_player()
{
    const auto who = selected();
    if (!who)
        return;
    // The callback gets its own copy, because the selection may change while the question is open
    // and the answer must apply to the player named in it.
    const AdminPlayer asked = *who;
    m_confirm.ask({ QStringLiteral("💀"), QStringLiteral("ฆ่า %1?").arg(asked.name),
                      QStringLiteral("ไดโนตัวนี้จะตายทันที"), QStringLiteral("ฆ่า"), true },
        [this, asked] {
            // The player the admin was asked about, and only
            // while that player is still on the server.
            if (!in_player_list(asked.steam_id))
                return;
            send_game_command(
                asked, QStringLiteral("ฆ่า %1").arg(asked.name), QStringLiteral("slay"), Json::object());
        });
}

void AdminFeature::on_admin_kick_player()
{
    const auto who = selected();
    if (!who)
        return;
    const AdminPlayer asked = *who;
    m_confirm.ask({ QStringLiteral("👢"), QStringLiteral("เตะ %1?").arg(asked.name),
                      QStringLiteral("ผู้เล่นจะหลุดออกจากเซิร์ฟ เข้าใหม่ได้"), QStringLiteral("เตะ"), true },
        [this, asked] {
            Json body = Json::object();
            body["action"] = "kick";
            body["steamId"] = asked.steam_id.toStdString();
            send_action(QStringLiteral("/api/admin/action"), body, QStringLiteral("เตะ %1").arg(asked.name));
        });
}

// Blank text does nothing, and other text is sent trimmed. The text is part of the body, so a held
// message blocks the same words to the same player but not different ones.
void AdminFeature::on_admin_message_player(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    const auto who = selected();
    if (!who)
        return;
    Json body = Json::object();
    body["action"] = "dm";
    body["steamId"] = who->steam_id.toStdString();
    body["text"] = t.toStdString();
    send_action(QStringLiteral("/api/admin/action"), body, QStringLiteral("ส่งข้อความถึง %1").arg(who->name));
}

void AdminFeature::on_admin_adjust_coins(const QString& amount)
{
    const auto who = selected();
    if (!who)
        return;
    const CoinAmount a = admin_parse_coin_amount(amount);
    // A refused amount is explained on the coin line and nothing is sent.
    if (!a.delta) {
        show_status(StatusLine::Coins, a.problem, true);
        return;
    }
    const int64_t delta = *a.delta;
    // The label names the direction in words and shows the size without a sign: a delta of -250
    // reads as deducting 250. The body keeps the signed value.
    const QString label = delta > 0 ? QStringLiteral("เพิ่มเหรียญ %1 %2").arg(who->name).arg(delta)
                                    : QStringLiteral("หักเหรียญ %1 %2").arg(who->name).arg(-delta);
    Json body = Json::object();
    body["steamId"] = who->steam_id.toStdString();
    body["delta"] = delta;
    send_action(
        QStringLiteral("/api/admin/coins"), body, label, [this] { admin_load_player_wallet(); }, {},
        StatusLine::Coins);
}

// ---- Prime editor -----------------------------------------------------------

QString AdminFeature::prime_still_loading_text(const QString& name)
{
    // Built in one place because the load compares the centre line with this exact text to know
    // when to clear it.
    return QStringLiteral("⏳ ตั้ง Prime ของ %1: เงื่อนไขยังโหลดไม่เสร็จ รอสักครู่แล้วกดบันทึกอีกครั้ง").arg(name);
}

// Reads the selected player's record and rebuilds m_conditions from it, replacing any ticks not
// yet saved.
void AdminFeature::admin_load_player_prime()
{
    const auto who = selected();
    if (!who)
        return;
    const QString path = path_with_id("/api/admin/prime/", who->steam_id);
    if (path.isEmpty())
        return;
    m_view.set_admin_prime_status(QStringLiteral("กำลังโหลด…"));
    const QString asked = who->steam_id;
    // Lets a save tell a record that is still on its way from one that was not loaded. A late
    // reply for an earlier player returns before it can clear the newer player's entry.
    m_prime_loading_for = asked;
    features::feature_request(m_requests, { path, std::nullopt }, [this, asked](const net::ApiResult& r) {
        const auto now = selected();
        if (!now || now->steam_id != asked)
            return; // the record of a player no longer selected
        m_prime_loading_for.clear();
        AppBridgeAdminView& v = m_view;
        // A save asked while this was loading said so; the ticks are here now.
        if (v.game_required_hint() == prime_still_loading_text(now->name))
            admin_set_status(QString(), false);
        // On failure m_conditions and its owner stay untouched: ticks loaded earlier for this
        // player remain usable, and a newly chosen player still has none.
        if (!r.ok()) {
            v.set_admin_prime_status(QStringLiteral("❌ ") + r.error);
            return;
        }
        const Json& bits_v = json_member(*r.value, "bits");
        // Without a bits text every condition starts unticked, and the status explains that the
        // game has not sent values yet.
        const bool known = bits_v.is_string();
        const QString bits
            = known ? QString::fromStdString(bits_v.get<std::string>()) : QStringLiteral("0000000000");
        m_conditions.clear();
        int i = 0;
        for (const Json& l : net::json_elements(json_member(*r.value, "labels"))) {
            if (!l.is_string())
                continue;
            // Bits are matched to the accepted labels by position: with bits "10…" the first label
            // is ticked and the second is not. A label beyond the end of the bits is unticked.
            m_conditions.push_back(
                { net::text_bounded(QString::fromStdString(l.get<std::string>()), net::kLabelMaxChars),
                    i < bits.size() && bits.at(i) == QLatin1Char('1') });
            ++i;
        }
        m_conditions_for = asked;
        v.set_admin_prime_status(known ? QString() : QStringLiteral("ยังไม่มีค่าจากเกม (ไดโนต้องอยู่ในเกม ~15 วิ)"));
        admin_refresh_prime_state();
    });
}

// Redraws rows and count from m_conditions, which is the source for both. Five ticks are the
// threshold: 4 shows 4/10 and not yet Prime, 5 shows 5/10 with Prime reached.
void AdminFeature::admin_refresh_prime_state()
{
    int n = 0;
    QList<AdminPrimeConditionRow> rows;
    for (const Condition& c : m_conditions) {
        n += c.checked ? 1 : 0;
        rows.append({ c.label, c.checked });
    }
    AppBridgeAdminView& v = m_view;
    v.set_admin_prime_rows(rows);
    v.set_admin_prime_text(
        n >= 5 ? QStringLiteral("%1/10 · ได้ Prime ✅").arg(n) : QStringLiteral("%1/10 · ยังไม่ได้ Prime").arg(n));
}

// Changes the local tick and the count only; the service hears of it when the admin saves. An
// index past the last condition is ignored.
void AdminFeature::on_admin_prime_state(int index, bool checked)
{
    const size_t i = size_t(std::max(0, index));
    if (i >= m_conditions.size())
        return;
    m_conditions[i].checked = checked;
    admin_refresh_prime_state();
}

// An empty text means save the ticks on screen, ten zeros mean a reset and are confirmed first,
// and other text is saved as given.
void AdminFeature::on_admin_set_prime_bits(const QString& bits)
{
    const auto who = selected();
    if (!who)
        return;
    if (bits == QLatin1String("0000000000")) {
        const AdminPlayer asked = *who;
        m_confirm.ask({ QStringLiteral("⭐"), QStringLiteral("ล้าง Prime ของ %1?").arg(asked.name),
                          QStringLiteral("เควส Prime ทั้ง 10 ข้อจะกลับเป็นยังไม่ผ่าน"), QStringLiteral("ล้าง"), true },
            [this, asked] { save_player_prime(asked, QStringLiteral("0000000000")); });
        return;
    }
    save_player_prime(*who, bits.isEmpty() ? std::nullopt : std::optional<QString>(bits));
}

void AdminFeature::save_player_prime(const AdminPlayer& who, std::optional<QString> bits)
{
    // The ticks on screen belong to the selected player; a reset asked for
    // someone else leaves them alone and still goes to that player.
    const auto now = selected();
    // Being selected is not enough: until the record arrives, m_conditions_for does not name this
    // player and the ticks are not used.
    const bool ticks_are_theirs = now && now->steam_id == who.steam_id && m_conditions_for == who.steam_id;
    const QString label = QStringLiteral("ตั้ง Prime ของ %1").arg(who.name);
    QString out;
    if (!bits) {
        // No ticks of this player have come: there is nothing to save, and
        // no count to tell.
        if (!ticks_are_theirs) {
            if (m_prime_loading_for == who.steam_id)
                admin_set_status(prime_still_loading_text(who.name), false);
            else
                admin_set_status(QStringLiteral("❌ %1: ยังไม่ได้โหลดเงื่อนไขของผู้เล่นนี้").arg(label), true);
            return;
        }
        // The order of the conditions is the order of the bits, so ticks on the first and third of
        // ten give "1010000000".
        for (const Condition& c : m_conditions)
            out += c.checked ? QLatin1Char('1') : QLatin1Char('0');
    } else {
        out = *bits;
        if (ticks_are_theirs)
            for (size_t i = 0; i < m_conditions.size(); ++i)
                m_conditions[i].checked
                    = qsizetype(i) < out.size() && out.at(qsizetype(i)) == QLatin1Char('1');
    }
    // The game keeps exactly ten conditions; any other count is not saved,
    // and the admin is told why rather than left with a button that does nothing.
    if (out.size() != 10) {
        admin_set_status(
            QStringLiteral("❌ %1: ต้องมีเงื่อนไขครบ 10 ข้อ (ตอนนี้มี %2 ข้อ)").arg(label).arg(out.size()), true);
        return;
    }
    // The rows and the count follow the request before the service answers; a successful save then
    // reads the record again.
    if (ticks_are_theirs)
        admin_refresh_prime_state();
    Json body = Json::object();
    body["steamId"] = who.steam_id.toStdString();
    body["bits"] = out.toStdString();
    send_action(QStringLiteral("/api/admin/prime"), body, label, [this] {
        // One timer serves all saves. Starting it while it runs begins the wait anew, so saves in
        // quick succession lead to a single reload, which reads whichever player is selected by
        // then.
        if (!m_prime_reload) {
            m_prime_reload = std::make_unique<QTimer>();
            m_prime_reload->setSingleShot(true);
            // Half a second, not up to 5 % less as a coarse timer allows.
            m_prime_reload->setTimerType(Qt::PreciseTimer);
            QObject::connect(
                m_prime_reload.get(), &QTimer::timeout, this, [this] { admin_load_player_prime(); });
        }
        // The game has the new bits a moment after the save.
        m_prime_reload->start(500);
    });
}
