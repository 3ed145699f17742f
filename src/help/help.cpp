/*
 * Sends the player's help requests and turns each help state that comes back into page texts, the
 * busy flag and overlay messages. A tool click goes through a confirmation, or straight on for
 * "drop", to begin_request; starts, cancels and polls all leave through send, and their successful
 * replies all end in apply_state. m_generation ties a reply to the moment it was asked for, so an
 * overtaken one changes nothing on the page. m_active marks an operation being followed and keeps
 * the poll running away from the help page. While m_hold is held, no new start or cancel goes out.
 */
#include "help/help.h"

#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"

namespace features {

namespace {

// Also a marker: apply_state looks for this prefix to tell whether the status line still shows a
// failed read. Text put before it would break that test.
const QString kReadFailed = QStringLiteral("รอตรวจสถานะ: ");

// Any kind without a branch, also a missing one, gets the respawn heading, so a new tool needs its
// own branch here.
QString heading_of(const net::Json& op)
{
    const QString kind = net::json_text(op, "kind");
    if (kind == QLatin1String("loc"))
        return QStringLiteral("พิกัดของฉัน");
    if (kind == QLatin1String("drop"))
        return QStringLiteral("ปล่อยของ");
    if (kind == QLatin1String("unstuck"))
        return QStringLiteral("ย้ายออกจากจุดติด");
    return QStringLiteral("ตายเพื่อเกิดใหม่");
}

// Returns nothing for kinds that have no question. "drop" is among them because on_help_request
// sends it before asking here; an unknown kind therefore ends without a request. The last field is
// true only for respawn, which costs the dinosaur.
std::optional<Question> question_for(const QString& kind)
{
    if (kind == QLatin1String("unstuck"))
        return Question { QStringLiteral("🛟"), QStringLiteral("ย้ายออกจากจุดติด"),
            QStringLiteral("อยู่นิ่ง 8 วินาที แล้วให้เกมหาจุดปลอดภัยใกล้ตัว ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก"),
            QStringLiteral("ยืนยัน"), false };
    if (kind == QLatin1String("loc"))
        return Question { QStringLiteral("🛟"), QStringLiteral("พิกัดของฉัน"),
            QStringLiteral("แสดงพิกัดของคุณแบบส่วนตัวในเกม ไม่มีการเปิดเผยให้ผู้เล่นอื่น"), QStringLiteral("ยืนยัน"), false };
    if (kind == QLatin1String("respawn"))
        return Question { QStringLiteral("💀"), QStringLiteral("ตายเพื่อเกิดใหม่"),
            QStringLiteral("ไดโนตัวปัจจุบันจะตายและเสียความคืบหน้า ต้องอยู่นิ่ง 90 วินาที ยืนยันเฉพาะเมื่อต้องการเริ่มตัวใหม่จริง ๆ"),
            QStringLiteral("ยืนยัน"), true };
    return std::nullopt;
}

} // namespace

Help::Help(Requests& requests, const Session& session, Confirmation& confirm, StatusOverlay* status,
    AppBridgeHelpView view)
    : m_requests(requests)
    , m_session(session)
    , m_confirm(confirm)
    , m_status(status)
    , m_view(view)
{
}

HelpHandlers Help::handlers()
{
    return {
        .help_cancel = [this] { on_help_cancel(); },
        .help_start = [this](const QString& kind) { on_help_request(kind); },
    };
}

void Help::show_status(const QString& icon, const QString& title, const QString& text, int state, bool final)
{
    if (m_status)
        m_status->stash_overlay_show_status(icon, title, text, state, final);
}

void Help::on_help_request(const QString& kind)
{
    if (m_hold.held())
        return;
    if (kind == QLatin1String("drop")) {
        begin_request(kind);
        return;
    }
    // The answer comes later, so the kind is captured by value. The returned number is kept for
    // apply_state, which withdraws the question once an operation is under way.
    if (auto q = question_for(kind))
        m_question = m_confirm.ask(*q, [this, kind] { begin_request(kind); });
}

void Help::send(net::ApiRequest request, std::function<void(const net::ApiResult&)> on_failure,
    ChangeHold::ReadEnded ended)
{
    // The generation at sending time. If a poll leaves at 4 and a cancel raises the count to 5,
    // the poll's answer still arrives with 4 and is ignored.
    const quint64 generation = m_generation;
    feature_change(
        m_requests, std::move(request),
        [this, generation, on_failure, ended](const net::ApiResult& r) {
            // An overtaken answer must not clear m_request_busy either: the flag then belongs to
            // the newer request.
            if (generation == m_generation) {
                m_request_busy = false;
                if (r.ok())
                    apply_state(*r.value);
                else
                    on_failure(r);
            }
            // Outside the generation test on purpose: whoever waits for this read must hear of its
            // end even when its content no longer counts.
            read_ended(ended, hold_read(r));
        },
        // A start or cancel that may have been made: the help's state as the
        // service holds it, and no start or cancel before it has answered;
        // a read that failed does not end the wait.
        [this, generation] {
            if (generation != m_generation)
                return;
            // The first pair shows the wait on the page; the second tells the hold how to read the
            // state. Each such read passes its own end callback through fetch_status back into
            // send.
            m_hold.begin({ [this](bool on) { m_view.set_help_reloading(on); },
                             [this] { m_view.set_help_status(unknown_outcome_text()); } },
                { [this](ChangeHold::ReadEnded ended) { fetch_status(ended); } });
        },
        [this, generation, ended] {
            // No result reached us here, so the flags are released without touching the status
            // line, and a waiting read is told it is gone.
            if (generation == m_generation) {
                m_request_busy = false;
                m_view.set_help_busy(false);
            }
            read_ended(ended, ChangeHold::Read::Gone);
        });
}

void Help::begin_request(const QString& kind)
{
    // A confirmation may be answered after an operation has started
    // elsewhere: the tools' busy rule holds when the request would go.
    if (m_view.help_busy() || m_hold.held())
        return;
    // Makes a poll already under way stale. Otherwise its older state, with no operation in it,
    // could clear the busy flag set just below.
    ++m_generation;
    m_request_busy = true;
    // Set before any answer, so the poll goes on even if the player leaves the help page right
    // away.
    m_active = true;
    poll_start();
    m_view.set_help_busy(true);
    m_view.set_help_status(QStringLiteral("กำลังส่งคำขอ…"));
    send({ QStringLiteral("/api/help/start"), net::Json { { "kind", kind.toStdString() } } },
        [this](const net::ApiResult& r) {
            // The start was refused or failed, so nothing is left to follow; away from the help
            // page the next tick ends the poll.
            m_active = false;
            m_view.set_help_busy(false);
            m_view.set_help_status(failure_text(r, r.error));
        });
}

void Help::on_help_cancel()
{
    if (m_hold.held())
        return;
    // A cancel may overtake a request still in flight. m_active and the page's busy flag stay as
    // they are: the operation counts as running until a state reports its end, and a failed cancel
    // changes only the status line.
    ++m_generation;
    m_request_busy = true;
    send({ QStringLiteral("/api/help/cancel"), net::Json::object() },
        [this](const net::ApiResult& r) { m_view.set_help_status(failure_text(r, r.error)); });
}

// Does not raise the generation: a read never outranks a start or cancel, while either of those
// outranks the read.
void Help::fetch_status(ChangeHold::ReadEnded ended)
{
    m_request_busy = true;
    send(
        { QStringLiteral("/api/help"), std::nullopt },
        [this](const net::ApiResult& r) {
            m_view.set_help_status(kReadFailed + r.error);
            if (m_active)
                show_status(QStringLiteral("…"), QStringLiteral("กำลังตรวจสถานะช่วยเหลือ"),
                    QStringLiteral("รอเชื่อมต่อเซิร์ฟเวอร์"), 2, false);
        },
        std::move(ended));
}

void Help::open_page()
{
    if (m_session.my_steam_id && !m_request_busy)
        fetch_status();
    poll_start();
}

// Calling it again while a timer exists does nothing, so the callers need not check. The first
// tick comes a second later; open_page asks at once for that reason.
void Help::poll_start()
{
    if (m_poll_timer)
        return;
    m_poll_timer = std::make_unique<QTimer>();
    m_poll_timer->setInterval(1000);
    QObject::connect(m_poll_timer.get(), &QTimer::timeout, [this] { poll_tick(); });
    m_poll_timer->start();
}

void Help::poll_tick()
{
    // Nothing to follow: the poll ends until the page or an operation
    // starts it again.
    if (m_view.page() != QLatin1String("help") && !m_active) {
        // Not deleted inside its own signal.
        m_poll_timer->stop();
        // release() empties the pointer at once, so polling() turns false and poll_start can make
        // a new timer before the old one is deleted.
        m_poll_timer.release()->deleteLater();
        return;
    }
    // A tick is skipped while a request is out, so slow answers do not pile up.
    if (m_session.my_steam_id && !m_request_busy)
        fetch_status();
}

// Takes the replies of start, cancel and read alike, so all of them must carry the same shape:
// "op", "location" and "dropCooldown".
void Help::apply_state(const net::Json& reply)
{
    const net::Json& op = net::json_member(reply, "op");
    const QString status = net::json_text(op, "status");
    const QString heading = heading_of(op);
    if (status == QLatin1String("wait") || status == QLatin1String("working")) {
        m_view.set_help_busy(true);
        // An operation started elsewhere (in the game, another copy of the
        // app): a question of ours still open could no longer be carried out.
        m_confirm.withdraw(m_question);
        m_active = true;
        // Followed to its end, also when the poll had ended meanwhile (a
        // start of unknown outcome found under way when read again).
        poll_start();
        if (status == QLatin1String("wait")) {
            const QString left = QString::number(net::json_count(op, "left"));
            const QString line = QStringLiteral("%1 · อีก %2 วินาที").arg(heading, left);
            m_view.set_help_status(line);
            show_status(left, line, QStringLiteral("อยู่นิ่ง ๆ ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก"), 0, false);
        } else {
            const QString working = QStringLiteral("กำลังดำเนินการ รอเกมยืนยัน…");
            m_view.set_help_status(working);
            show_status(QStringLiteral("⏳"), heading, working, 0, false);
        }
    } else {
        m_view.set_help_busy(false);
        // An end is announced once. After "wait" then "done", m_active is cleared here and the
        // overlay gets its final message; the next poll, still "done", skips this branch.
        if (m_active && !status.isEmpty()) {
            m_active = false;
            const QString msg = net::json_message(op, "msg");
            m_view.set_help_status(msg);
            const bool done = status == QLatin1String("done");
            show_status(done ? QStringLiteral("✓") : QStringLiteral("✕"), heading, first_scalars(msg, 66),
                done ? 1 : 2, true);
        } else if (status.isEmpty()) {
            m_view.set_help_status(QStringLiteral("เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ"));
        } else if (m_view.help_status().startsWith(kReadFailed)) {
            // The state is read again: the line tells the last operation's end
            // instead of the failed read.
            m_view.set_help_status(net::json_message(op, "msg"));
        }
    }
    const net::Json& loc = net::json_member(reply, "location");
    if (loc.is_object()) {
        auto coord = [&](const char* k) { return net::json_coordinate(loc, k); };
        m_view.set_help_location_text(
            QStringLiteral("X %1 · Y %2 · Z %3").arg(coord("x"), coord("y"), coord("z")));
    } else {
        m_view.set_help_location_text(QStringLiteral("ต้องอยู่ในเกมก่อน"));
    }
    const uint64_t cooldown = net::json_count(reply, "dropCooldown");
    // Capped before narrowing to int: 3000000000 becomes 2147483647 instead of a negative number.
    m_view.set_help_seconds_left(int(std::min<uint64_t>(cooldown, INT32_MAX)));
}

void Help::reset_session()
{
    m_poll_timer.reset();
    // Answers to the old session's requests no longer match, so they cannot write into the new
    // one. They will not clear the flags either, which is why that is done by hand below.
    ++m_generation;
    m_request_busy = false;
    m_active = false;
    m_view.set_help_busy(false);
    m_hold.reset();
}

} // namespace features
