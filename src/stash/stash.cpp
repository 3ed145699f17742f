/*
 * Keeps the stash page, the countdown overlay and the toasts in step with the service's state of
 * stored dinosaurs. A confirmed action is sent, and a good answer is a whole new state, which
 * stash_check_op_status stores in m_state, shows through stash_apply_op_state and uses to set the
 * polling pace. A timer then reads the state again. m_generation outdates answers to requests sent
 * before a newer start or cancel, m_busy keeps polls from overlapping other requests, and m_hold
 * turns actions away after an unknown outcome until a read has ended. The free functions at the
 * top only read the JSON passed to them.
 */
#include "stash/stash.h"

#include "bridge/verbtable.h"
#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"
#include "net/readers.h"
#include "overlay/overlaylogic.h"

#include <QGuiApplication>
#include <QScreen>

Q_LOGGING_CATEGORY(lcStash, "morkalin.stash")

using net::Json;
using net::json_member;
using net::json_text;

namespace {

// Gives null for an index outside the list as well as for an empty slot; slot_exists tells the two
// apart. The reference points into `state`, or to the static null, so it must not outlive the
// state.
const Json& slot_at(const Json& state, int index)
{
    static const Json null_value;
    const auto& entries = net::json_elements(json_member(state, "slots"));
    if (index < 0 || index >= int(entries.size()))
        return null_value;
    return entries[size_t(index)];
}

// Needed beside slot_at wherever an empty slot and a missing one must be treated differently, as
// when deleting.
bool slot_exists(const Json& state, int index)
{
    const auto& entries = net::json_elements(json_member(state, "slots"));
    return index >= 0 && index < int(entries.size());
}

int active_slots(const Json& state)
{
    const Json& v = json_member(state, "activeSlots");
    // A negative, fractional or missing count falls to the default of 2. The cap is applied in 64
    // bits before narrowing, so 5000 gives 1000 and a huge value cannot wrap.
    if (v.is_number_unsigned())
        return int(std::min<uint64_t>(v.get<uint64_t>(), 1000));
    return 2;
}

bool op_pending(const Json& state)
{
    const Json& status = json_member(json_member(state, "op"), "status");
    // Only these two count as running. A state without an operation, or with a status that is not
    // text, reads as not pending.
    return status.is_string()
        && (status.get<std::string>() == "wait" || status.get<std::string>() == "working");
}

// The service's kind of a running operation: what is no store or swap reads
// as a release.
StashAction kind_of(const Json& op)
{
    return stash_action_from_verb(json_text(op, "kind")).value_or(StashAction::Restore);
}

// The service counts slots from zero and the texts from one: slot 2 is shown as 3. The clamp comes
// before the +1, so the result fits an int whatever was sent; a missing or fractional slot reads
// as 1.
int op_slot_number(const Json& op)
{
    const Json& v = json_member(op, "slot");
    if (auto n = net::json_as_int64(v); n && v.is_number_integer())
        return int(std::clamp<int64_t>(*n, -1000000, 1000000) + 1);
    return 1;
}

QString op_title(const Json& op)
{
    const int n = op_slot_number(op);
    switch (kind_of(op)) {
    case StashAction::Swap:
        return QStringLiteral("สลับไดโนกับช่อง %1").arg(n);
    case StashAction::Store:
        return QStringLiteral("เก็บไดโนลงช่อง %1").arg(n);
    case StashAction::Restore:
        break;
    }
    return QStringLiteral("ปล่อยไดโนจากช่อง %1").arg(n);
}

// Builds the card of one slot. `i` counts from zero and `n` is the number of active slots. An
// empty slot offers storing, a filled one releasing and perhaps a swap; a pending operation
// disables them all.
StashSlotRow slot_row(const Json& state, const Json& slot, int i, int n, bool pending)
{
    // Anything but a JSON true, including a missing member, counts as not in the game.
    const bool in_game
        = json_member(state, "inGame").is_boolean() && json_member(state, "inGame").get<bool>();
    const QString current = net::json_name(state, "species");
    // With n = 4, slots 0 and 1 are ordinary, 2 and 3 are pass slots ("P"), and from 4 on they are
    // special ("★"). With n = 2 there are no pass slots.
    const bool pass_slot = i >= 2 && i < n;
    StashSlotRow r;
    r.slot = i + 1;
    r.badge = i >= n ? QStringLiteral("★") : pass_slot ? QStringLiteral("P") : QString::number(i + 1);
    if (slot.is_null()) {
        r.title = pass_slot ? QStringLiteral("ช่องว่าง · ช่องพาส") : QStringLiteral("ช่องว่าง");
        r.detail = in_game
            ? QStringLiteral("เก็บ %1 เข้าช่องนี้ได้").arg(current.isEmpty() ? QStringLiteral("ไดโนตอนนี้") : current)
            : QStringLiteral("เข้าเกมก่อนแล้วเก็บไดโนได้");
        r.action = stash_action_verb(StashAction::Store);
        r.action_label = QStringLiteral("🧳 เก็บตัว");
        r.empty = true;
        // Storing needs a dinosaur in the game and no operation under way.
        r.can_act = in_game && !pending;
        return r;
    }
    const QString species = net::json_name(slot, "species");
    // A release puts the stored values on the dinosaur being played, so the species must match;
    // this decides both the detail text and can_act.
    const bool same = in_game && species == current;
    const Json& stored_at = json_member(slot, "storedAt");
    const QString stored = stored_at.is_number_integer()
        ? net::format_time_short(net::json_as_int64(stored_at).value_or(0), true)
        : QString();
    if (pass_slot)
        r.title = species + QStringLiteral(" · ช่องพาส");
    else if (i >= n)
        r.title = species + QStringLiteral(" · ช่องพิเศษ ถอนออกได้อย่างเดียว");
    else
        r.title = species;
    const QString rank = net::json_name(slot, "rank");
    const QString prime = net::json_name(slot, "prime");
    if (same) {
        const QString e = net::json_name(slot, "elder");
        // "0" and "false" mean no elder just as an empty text does, and leave the part out.
        const QString elder = e.isEmpty() || e == QLatin1String("0") || e == QLatin1String("false")
            ? QString()
            : QStringLiteral(" · Elder ") + e;
        r.detail = QStringLiteral("%1 · Prime %2/10%3 · %4").arg(rank, prime, elder, stored);
    } else {
        r.detail = QStringLiteral("%1 · Prime %2/10 · เกิดเป็น %3 ก่อนแล้วค่อยปล่อย").arg(rank, prime, species);
    }
    r.species_id = species.toLower();
    r.action = stash_action_verb(StashAction::Restore);
    r.action_label = QStringLiteral("🦖 ปล่อย");
    r.can_act = same && !pending;
    const bool can_swap
        = json_member(state, "canSwap").is_boolean() && json_member(state, "canSwap").get<bool>();
    // Special slots (i >= n) can only be emptied, so they never offer a swap, even when the
    // service sends canSwap.
    r.can_swap = i < n && can_swap && !pending;
    r.idle = !pending;
    return r;
}

} // namespace

// One table for both directions: the verb written into a row's action is the one a press brings
// back, and the one sent to the service as the kind. A word changed here changes in all three
// places.
constexpr VerbTable<StashAction, 3> kStashVerbs { { {
    { StashAction::Store, "store" },
    { StashAction::Restore, "restore" },
    { StashAction::Swap, "swap" },
} } };

// An unknown verb gives no value, and the caller decides what follows: kind_of shows it as a
// release, while on_stash_slot_action refuses it.
std::optional<StashAction> stash_action_from_verb(const QString& verb)
{
    return kStashVerbs.value(verb);
}

QString stash_action_verb(StashAction action)
{
    return kStashVerbs.word(action);
}

// An empty slot beyond the active ones is left out, so a row's position is not its slot index; the
// row's own number tells the slot. With n = 4 and six entries of which the fifth is empty and the
// sixth filled, there are five rows and the last has slot 6.
QList<StashSlotRow> stash_collect_slot_rows(const Json& state)
{
    const int n = active_slots(state);
    const bool pending = op_pending(state);
    QList<StashSlotRow> rows;
    const auto& entries = net::json_elements(json_member(state, "slots"));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].is_null() && int(i) >= n)
            continue;
        rows.append(slot_row(state, entries[i], int(i), n, pending));
    }
    return rows;
}

// Gives the icon, title and text of the overlay for an operation. The service's message is cut to
// its first 66 characters and appears only once the operation has ended.
StashOverlayTexts stash_op_overlay_texts(const Json& op)
{
    const StashAction kind = kind_of(op);
    const QString label = kind == StashAction::Swap ? QStringLiteral("สลับตัว")
        : kind == StashAction::Store                ? QStringLiteral("เก็บตัว")
                                                    : QStringLiteral("ปล่อยตัว");
    const QString status = json_text(op, "status");
    const QString msg = features::first_scalars(net::json_message(op, "msg"), 66);
    if (status == QLatin1String("working"))
        return { QStringLiteral("⏳"), QStringLiteral("กำลัง%1…").arg(label),
            QStringLiteral("รอผลยืนยันจากเซิร์ฟเวอร์") };
    if (status == QLatin1String("wait")) {
        const Json& left = json_member(op, "left");
        const auto secs = net::json_as_int64(left);
        // Seconds left are shown as the icon only while positive: 12 gives "12". At zero, or
        // without a whole number, the wait is over on this side and the text says that the
        // server's state is being checked.
        if (left.is_number_integer() && secs && *secs > 0)
            return { QString::number(*secs), QStringLiteral("%1 · อีก %2 วินาที").arg(label).arg(*secs),
                QStringLiteral("ช่อง %1 · อยู่นิ่ง ๆ ห้ามขยับและอย่าโดนโจมตี").arg(op_slot_number(op)) };
        return { QStringLiteral("⏳"), label + QStringLiteral(" · รอเซิร์ฟเวอร์"),
            QStringLiteral("ครบเวลารอแล้ว กำลังตรวจสถานะ") };
    }
    if (status == QLatin1String("done"))
        return { QStringLiteral("✓"), label + QStringLiteral(" · สำเร็จ"), msg };
    if (status == QLatin1String("cancel"))
        return { QStringLiteral("✕"), label + QStringLiteral(" · ยกเลิก"), msg };
    // "fail" ends here, and so does any status not named above.
    return { QStringLiteral("✕"), label + QStringLiteral(" · ไม่สำเร็จ"), msg };
}

QColor stash_accent(quint8 state)
{
    return map::status_state_colour(state);
}

StashFeature::StashFeature(features::Requests& requests, const features::Session& session,
    features::Confirmation& confirm, features::Notices& notices, AppBridgeStashView view,
    StashOverlayFactory overlay_factory)
    : m_requests(requests)
    , m_session(session)
    , m_confirm(confirm)
    , m_notices(notices)
    , m_view(std::move(view))
    , m_overlay_factory(std::move(overlay_factory))
{
}

StashHandlers StashFeature::handlers()
{
    // The lambdas hold a bare `this`, so the feature must outlive the table.
    return {
        .stash_cancel = [this] { on_stash_cancel(); },
        .stash_delete = [this](int slot) { on_stash_delete(slot); },
        .stash_slot_action = [this](int slot, const QString& action) { on_stash_slot_action(slot, action); },
    };
}

// Asks before starting. `slot_index` counts from zero and goes to the service as it is; only the
// texts use n, one higher.
void StashFeature::on_stash_slot_action(int slot_index, const QString& verb)
{
    if (m_hold.held())
        return;
    const std::optional<StashAction> action = stash_action_from_verb(verb);
    // Refused and not guessed: the fallback to a release that kind_of uses for display would start
    // a real operation here.
    if (!action) {
        qCWarning(lcStash).noquote() << "stash: unknown action" << verb << "refused";
        return;
    }
    // Only the swap's text needs the species. Without a state yet, it stays empty.
    const QString species = m_state ? net::json_name(slot_at(*m_state, slot_index), "species") : QString();
    const int n = slot_index + 1;
    QString icon, title, body, accept;
    switch (*action) {
    case StashAction::Swap:
        icon = QStringLiteral("🔄");
        title = QStringLiteral("สลับไดโนกับช่อง %1?").arg(n);
        body = QStringLiteral("อยู่นิ่ง 60 วิ แล้วไดโนตัวนี้จะเข้าช่อง และคุณจะกลายเป็น %1 ตรงจุดเดิม").arg(species);
        accept = QStringLiteral("เริ่มสลับ");
        break;
    case StashAction::Store:
        icon = QStringLiteral("🧳");
        title = QStringLiteral("เก็บไดโนลงช่อง %1?").arg(n);
        body = QStringLiteral("อยู่นิ่ง ๆ ไม่ขยับและไม่โดนตี 60 วินาที แล้วไดโนตัวนี้จะเข้าช่องและหายจากเกม "
                              "จากนั้นเลือกไดโนตัวใหม่ได้เลย");
        accept = QStringLiteral("เริ่มเก็บ");
        break;
    case StashAction::Restore:
        icon = QStringLiteral("🦖");
        title = QStringLiteral("ปล่อยไดโนจากช่อง %1?").arg(n);
        body = QStringLiteral("อยู่นิ่ง ๆ 60 วินาที แล้วค่าการโต เลือด Elder และ Prime ของตัวที่เก็บไว้จะใส่ให้ไดโนตัวนี้ "
                              "(ตัวนี้ต้องเป็นสายพันธุ์เดียวกัน)");
        accept = QStringLiteral("เริ่มปล่อย");
        break;
    }
    m_confirm.ask({ icon, title, body, accept, false },
        [this, action = *action, slot_index] { start_op(action, slot_index); });
}

void StashFeature::start_op(StashAction action, int slot_index)
{
    // A question answered after a change of unknown outcome came in between.
    if (m_hold.held())
        return;
    // Makes the answer of a poll already under way stale, so it cannot put the state from before
    // the start back on screen.
    ++m_generation;
    m_busy = true;
    // No polling while the start is out. A timer comes back through stash_check_op_status on
    // success or through the error callback below, which settles for the slow pace.
    drop_poll_timer();
    Json body = Json::object();
    body["kind"] = stash_action_verb(action).toStdString();
    body["slot"] = slot_index;
    send_current({ QStringLiteral("/api/stash/start"), body }, [this](const QString& error) {
        m_notices.push_toast(error, 1);
        stash_start_polling(false);
    });
}

void StashFeature::on_stash_cancel()
{
    if (m_hold.held())
        return;
    // Outdates earlier answers as start_op does, but keeps the poll timer: its ticks send nothing
    // while m_busy is set and carry on by themselves after the answer.
    ++m_generation;
    m_busy = true;
    send_current({ QStringLiteral("/api/stash/cancel"), Json::object() },
        [this](const QString& error) { m_notices.push_toast(QStringLiteral("ยกเลิกไม่ได้: ") + error, 1); });
}

// Sends a read or change whose answer is a whole stash state. `on_error` gets plain refusals only;
// an unknown outcome has its own toast. `ended` is set when the read belongs to a hold.
void StashFeature::send_current(
    net::ApiRequest req, std::function<void(const QString&)> on_error, features::ChangeHold::ReadEnded ended)
{
    // The generation at the time of sending; the callbacks compare it with the one at the time of
    // the answer.
    const quint64 gen = m_generation;
    features::feature_change(
        m_requests, std::move(req),
        [this, gen, on_error, ended](const net::ApiResult& r) {
            // A start or cancel sent since has made this answer stale.
            if (current(gen)) {
                // Cleared only by a current answer. After a newer start or cancel the flag belongs
                // to that request, and clearing it would let a poll in alongside.
                m_busy = false;
                if (r.ok())
                    stash_check_op_status(*r.value);
                else if (r.outcome_unknown)
                    m_notices.push_toast(features::failure_text(r, r.error), 1);
                else if (on_error)
                    on_error(r.error);
            }
            // Reported for a stale answer too: the hold waits for the end of the read, whether or
            // not its state was used.
            features::read_ended(ended, features::hold_read(r));
        },
        [this, gen] {
            // An outdated request starts no hold; the newer start or cancel brings its own answer.
            if (current(gen))
                reload_holding();
        },
        [this, gen, ended] {
            if (current(gen))
                m_busy = false;
            features::read_ended(ended, features::ChangeHold::Read::Gone);
        });
}

// Runs a fetch under the hold. `ended` travels through fetch into send_current, which reports when
// the read has answered or is gone.
void StashFeature::reload_holding()
{
    // A read that failed is told as the stash's failed load; the outcome's
    // toast is told again over it.
    m_hold.begin({ [this](bool on) { m_view.set_stash_reloading(on); },
                     [this] { m_notices.push_toast(features::unknown_outcome_text(), 1); } },
        { [this](features::ChangeHold::ReadEnded ended) { fetch(ended); } });
}

void StashFeature::on_stash_delete(int slot_index)
{
    if (m_hold.held() || !m_state || !slot_exists(*m_state, slot_index))
        return;
    // A copy, not a reference: m_state may be replaced while the question is open, and
    // delete_confirmed compares this copy with what the slot holds by then.
    const Json slot = slot_at(*m_state, slot_index);
    if (slot.is_null())
        return;
    const QString species = net::json_name(slot, "species");
    QString growth;
    if (auto x = net::json_number(json_member(slot, "growth"))) {
        // Growth may come as a fraction or as a percentage: 0.85 and 85 both show 85%, and exactly
        // 1 counts as a fraction, so 100%.
        const double p = *x > 1 ? *x : 100.0 * *x;
        growth = QStringLiteral(" %1%").arg(net::round_half_away(p));
    }
    m_confirm.ask(
        { QStringLiteral("🗑"), QStringLiteral("ลบ %1%2 ถาวร?").arg(species, growth),
            QStringLiteral("ไดโนตัวนี้จะหายไปจากช่องเก็บตลอดไป เอาคืนไม่ได้"), QStringLiteral("ลบถาวร"), true },
        [this, species, slot_index, slot] { delete_confirmed(species, slot_index, slot); });
}

void StashFeature::delete_confirmed(const QString& species, int slot_index, const Json& seen)
{
    if (m_hold.held())
        return;
    // The slot may have changed while the question was open (a swap finished,
    // another device stored a dinosaur): delete only what the user saw.
    if (!m_state || !slot_exists(*m_state, slot_index) || slot_at(*m_state, slot_index) != seen) {
        m_notices.push_toast(QStringLiteral("ช่องนี้เปลี่ยนไปแล้ว ยังไม่ได้ลบ ลองดูช่องอีกครั้ง"), 1);
        return;
    }
    Json body = Json::object();
    body["slot"] = slot_index;
    // Does not go through send_current: m_generation and m_busy stay as they are, so polls
    // continue while the deletion is out.
    features::feature_change(
        m_requests, { QStringLiteral("/api/stash/delete"), body },
        [this, species](const net::ApiResult& r) {
            if (!r.ok()) {
                m_notices.push_toast(features::failure_text(r, QStringLiteral("ลบไม่ได้: ") + r.error), 1);
                return;
            }
            m_notices.push_toast(
                QStringLiteral("🗑 ลบ %1 ออกจากช่องเก็บแล้ว")
                    .arg(species),
                0);
            // The answer holds the state after the deletion, so no extra read is needed.
            stash_check_op_status(*r.value);
        },
        [this] { reload_holding(); });
}

void StashFeature::stash_refresh()
{
    // Does nothing when signed out, or while another request is out whose answer brings a state
    // anyway.
    if (!m_session.my_steam_id || m_busy)
        return;
    fetch();
}

void StashFeature::fetch(features::ChangeHold::ReadEnded ended)
{
    // Blocks further polls until this one ends, but leaves m_generation alone: a read outdates
    // nothing, while a start or cancel sent after it outdates the read.
    m_busy = true;
    send_current(
        { QStringLiteral("/api/stash"), std::nullopt },
        [this](const QString&) {
            m_view.set_stash_load_failed(true);
            // A running timer keeps its pace, so one failed read during a countdown does not slow
            // the polling from one second to five. Without a timer, a slow one is started so that
            // the load is tried again.
            if (!m_poll_timer)
                stash_start_polling(false);
        },
        std::move(ended));
}

void StashFeature::stash_check_op_status(const Json& value)
{
    // Restarts the clock by which stash_poll_tick tells that a countdown has lost its connection.
    m_state_time.start();
    const bool pending = op_pending(value);
    m_state = value;
    m_view.set_stash_load_failed(false);
    // Works from m_state, so it must come after the assignment above.
    stash_apply_op_state();
    stash_start_polling(pending);
}

void StashFeature::stash_apply_op_state()
{
    if (!m_state)
        return;
    // The references taken below point into this copy, so they stay valid whatever becomes of
    // m_state during the calls.
    const Json state = *m_state;
    AppBridgeStashView& v = m_view;
    const bool pending = op_pending(state);
    const Json& in_game = json_member(state, "inGame");
    v.set_stash_in_game(in_game.is_boolean() && in_game.get<bool>());
    v.set_stash_active_slots(active_slots(state));
    v.set_stash_slot_rows(stash_collect_slot_rows(state));

    const Json& op = json_member(state, "op");
    if (op.is_null()) {
        v.set_stash_op_rows({});
        v.set_stash_waiting(false);
        v.set_stash_op_state(0);
        v.set_stash_op_title({});
        v.set_stash_op_text({});
        // An operation that vanished during its countdown has no result to show, so the overlay
        // just goes. Without a countdown the overlay is left alone, and a result on display keeps
        // its time.
        if (m_countdown_active) {
            m_countdown_active = false;
            stash_overlay_hide();
        }
        return;
    }
    const QString title = op_title(op);
    const QString status = json_text(op, "status");
    const QString msg = net::json_message(op, "msg");
    StashOpRow card;
    card.title = title;
    if (status == QLatin1String("wait")) {
        const QString left = json_member(op, "left").is_number() ? json_text(op, "left") : QString();
        card.result = 0;
        card.waiting = true;
        card.icon = left;
        card.text = title;
        card.hint = QStringLiteral("อยู่นิ่ง ๆ อย่าขยับและอย่าโดนตี อีก %1 วิ").arg(left);
    } else {
        // 0 is running or unknown, 1 done, 2 failed or cancelled.
        card.result = status == QLatin1String("done")                              ? 1
            : status == QLatin1String("fail") || status == QLatin1String("cancel") ? 2
                                                                                   : 0;
        card.icon = status == QLatin1String("done") ? QStringLiteral("✅")
            : status == QLatin1String("working")    ? QStringLiteral("⏳")
                                                    : QStringLiteral("✖");
        card.text = msg.isEmpty() ? title : msg;
    }
    v.set_stash_op_rows({ card });
    v.set_stash_waiting(card.waiting);
    v.set_stash_op_state(card.result);
    v.set_stash_op_title(card.title);
    v.set_stash_op_text(card.text);

    const StashOverlayTexts t = stash_op_overlay_texts(op);
    // The flag remembers that this feature saw the operation running, which is the condition for
    // announcing its result below.
    if (pending) {
        if (!m_countdown_active)
            qCInfo(lcStash) << "stash countdown started";
        m_countdown_active = true;
        stash_overlay_show_status(t.icon, t.title, t.text, 0, false);
    }
    const bool ended = status == QLatin1String("cancel") || status == QLatin1String("done")
        || status == QLatin1String("fail");
    // Announced once: after wait, working, done the flag drops here, so later polls that still
    // carry "done" stay quiet. An operation already over at the first read gives no toast and no
    // overlay.
    if (m_countdown_active && ended) {
        m_countdown_active = false;
        m_notices.push_toast(msg, status != QLatin1String("done") ? 1 : 0);
        stash_overlay_show_status(t.icon, t.title, t.text, status == QLatin1String("done") ? 1 : 2, true);
    }
}

void StashFeature::stash_start_polling(bool pending)
{
    // Called after each good answer; an unchanged pace leaves the timer alone, so its interval is
    // not restarted every time.
    if (m_poll_timer && m_poll_pending == pending)
        return;
    m_poll_pending = pending;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(pending ? 1000 : 5000);
    // `this` as the context ends the connection with the feature, so no tick can reach a destroyed
    // object.
    QObject::connect(timer.get(), &QTimer::timeout, this, [this] { stash_poll_tick(); });
    timer->start();
    m_poll_timer = std::move(timer);
}

void StashFeature::drop_poll_timer()
{
    m_poll_timer.reset();
}

void StashFeature::stash_poll_tick()
{
    // The countdown on screen can no longer be trusted when the last state is too old. The warning
    // stays up through later ticks, and the next good answer replaces it with the real texts.
    if (m_countdown_active && m_state_time.isValid() && m_state_time.elapsed() > m_stale_after_ms)
        stash_overlay_show_status(QStringLiteral("…"), QStringLiteral("กำลังตรวจสถานะเปลี่ยนตัว"),
            QStringLiteral("ขาดการเชื่อมต่อ · รอข้อมูลยืนยันจากเซิร์ฟเวอร์"), 2, false);
    // Without a signed-in user the timer keeps running but asks nothing.
    if (m_session.my_steam_id && !m_busy)
        fetch();
}

void StashFeature::stash_overlay_show_status(
    const QString& icon, const QString& title, const QString& text, quint8 status_state, bool final)
{
    // Checked on each call, so switching the notification off also takes down an overlay already
    // on screen.
    if (!m_notices.notify_on(QStringLiteral("stash"))) {
        stash_overlay_hide();
        return;
    }
    // An unchanged text is not drawn again. Each second of a countdown changes the icon, 12 to 11,
    // and so gets through.
    const QString signature = QStringLiteral("%1|%2|%3|%4").arg(icon, title, text).arg(status_state);
    if (signature == m_overlay_signature)
        return;
    m_overlay_signature = signature;
    // Outdates the hide timer of an earlier result, which would otherwise take the new text down.
    ++m_overlay_generation;
    // Made on first use and kept afterwards. If there is no factory, or it returns nothing, the
    // page and the toasts go on without an overlay.
    if (!m_overlay) {
        if (!m_overlay_factory)
            return;
        m_overlay = m_overlay_factory();
        if (!m_overlay)
            return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Centres a width of 620 on the primary screen: 1920 gives (1920 - 620) / 2 = 650, the same
    // value used when there is no screen.
    const double x = screen ? (screen->geometry().width() - 620) * 0.5 : 650.0;
    m_overlay->set_texts(icon, title, text, stash_accent(status_state));
    const QPointF place(x, 132);
    m_overlay->move_to(place);
    m_overlay->show();
    m_overlay->set_click_through(true);
    m_overlay->set_status_style(true);
    if (final) {
        qCInfo(lcStash).noquote() << "stash result overlay:" << title;
        // If another text is shown or the overlay hidden before the time is up, the numbers differ
        // and this timer does nothing.
        const quint64 gen = m_overlay_generation;
        QTimer::singleShot(m_final_hide_ms, this, [this, gen] {
            if (m_overlay_generation == gen)
                stash_overlay_hide();
        });
    }
}

// Clearing the signature lets the same text appear again later; with the old one kept, it would be
// taken for unchanged and skipped.
void StashFeature::stash_overlay_hide()
{
    ++m_overlay_generation;
    m_overlay_signature.clear();
    if (m_overlay)
        m_overlay->hide();
}

void StashFeature::overlay_switch(bool on)
{
    if (!on) {
        stash_overlay_hide();
        return;
    }
    // Switched on during a countdown, the overlay returns at once from the last state, without
    // waiting for a poll. The notification setting must already be on by then, because
    // stash_overlay_show_status checks it again.
    if (m_countdown_active && m_state) {
        const StashOverlayTexts t = stash_op_overlay_texts(json_member(*m_state, "op"));
        stash_overlay_show_status(t.icon, t.title, t.text, 0, false);
    }
}

void StashFeature::reset()
{
    // Answers still due to send_current become stale and no longer clear m_busy, so that is done
    // by hand below.
    ++m_generation;
    drop_poll_timer();
    m_busy = false;
    m_hold.reset();
    m_countdown_active = false;
    m_state.reset();
    // An invalid clock keeps the lost-connection warning away until a new state has come.
    m_state_time.invalidate();
    stash_overlay_hide();
    AppBridgeStashView& v = m_view;
    v.set_stash_slot_rows({});
    v.set_stash_op_rows({});
    v.set_stash_in_game(false);
    v.set_stash_waiting(false);
    v.set_stash_op_state(0);
    v.set_stash_op_title({});
    v.set_stash_op_text({});
    v.set_stash_load_failed(false);
}
