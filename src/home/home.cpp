/*
 * Fills the home page's news, version and species texts, and carries out its actions: joining the
 * game, opening the community invite and moving the HUD. refresh_status_texts redraws from what is
 * already known and, when due, asks for the server status; apply_status stores the answer and
 * redraws the species. m_status_in_flight and m_status_fetched_at together limit how often that
 * request goes out. The handlers reach the actions through lambdas holding this object, so it must
 * outlive them.
 */
#include "home/home.h"

#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>

namespace features {

// Time is read through three stored functions. The wall clock serves the texts shown to the
// player; the steady clock spaces the status requests, because a change of the system time does
// not move it.
Home::Home(Requests& requests, const Session& session, Notices& notices, CommunityLinks& links,
    HudWindow* hud, AppBridgeHomeView view)
    : now_ms([] { return QDateTime::currentMSecsSinceEpoch(); })
    , now_local_time([] { return QTime::currentTime(); })
    , now_steady([] { return std::chrono::steady_clock::now(); })
    , m_requests(requests)
    , m_session(session)
    , m_notices(notices)
    , m_links(links)
    , m_hud(hud)
    , m_view(view)
{
}

HomeHandlers Home::handlers()
{
    return {
        .hud_move_toggle = [this] { on_hud_move_toggle(); },
        .join_game = [this] { join_game(); },
        .open_community_invite = [this] { open_community_invite(); },
        .prime_step_toggle = [this](const QString& id, bool done) { on_prime_step_toggle(id, done); },
    };
}

// ---- status texts and activity ------------------------------------------

QList<NewsRow> Home::activity_rows() const
{
    // Rows are added by priority and the list ends at four. With an update, a restart and a pass
    // present, one notification still fits and the daily login line is left out.
    QList<NewsRow> rows;
    const AppBridgeHomeView& b = m_view;
    if (b.update_available())
        rows.append({ QStringLiteral("ตอนนี้"),
            QStringLiteral("อัปเดตแอป v%1 พร้อมแล้ว").arg(b.update_latest_version()), true });
    if (const net::Json* state = session_last_state(m_session); state && state->is_object()) {
        if (auto next = net::json_as_int64(net::json_member(*state, "nextRestartAt"))) {
            // Computed in 128 bits, since the difference between an extreme received time and the
            // present could overflow 64.
            const __int128 left = __int128(*next) - now_ms();
            // A restart stays listed for up to a minute after its time. Division drops the
            // fraction, so 30 seconds past shows 0 minutes, and 90 minutes ahead shows 1 hour.
            if (left > -60000) {
                const __int128 minutes = left / 60000;
                const QString when = minutes >= 60 ? QStringLiteral("อีก %1 ชม.").arg(qlonglong(minutes / 60))
                                                   : QStringLiteral("อีก %1 นาที").arg(qlonglong(minutes));
                rows.append(
                    { when, QStringLiteral("เซิร์ฟรีสตาร์ทรอบถัดไป %1").arg(net::format_time_short(*next, false)),
                        minutes < 15 });
            }
        }
    }
    if (b.pass_loaded()) {
        const QString ends = b.pass_ends_text();
        const qsizetype cut = ends.indexOf(QStringLiteral(" · "));
        // Only the part before the first separator goes into the narrow time column; without a
        // separator the whole text is used.
        rows.append({ cut < 0 ? ends : ends.left(cut),
            QStringLiteral("Kemrapass ซีซัน %1 เปิดแล้ว").arg(b.pass_season()), false });
    }
    const QList<NotificationEntry> notes = m_notices.notifications();
    // Takes notifications from the front of the list while there is room; only the first one is
    // flagged.
    for (int i = 0; i < notes.size() && i < 4 && rows.size() < 4; ++i)
        rows.append({ relative_clock_text(notes.at(i).time, now_local_time()), notes.at(i).text, i == 0 });
    if (rows.size() < 4)
        rows.append({ QStringLiteral("ทุกวัน"), QStringLiteral("ล็อกอินรายวันรับเหรียญฟรี 10–60 เหรียญ"), false });
    return rows.mid(0, 4);
}

void Home::refresh_status_texts()
{
    m_view.set_version_text(QStringLiteral("v") + QString::fromLatin1(net::kAppVersionText));
    const AppBridgeHomeView& b = m_view;
    m_view.set_patch_notes_text(b.update_available()
            ? QStringLiteral("มีเวอร์ชันใหม่ v%1 · กดไข่ด้านบนเพื่ออัปเดต").arg(b.update_latest_version())
            : QStringLiteral("ระบบใหม่ / ปรับสมดุล / แก้ไขบั๊ก"));
    m_view.set_home_news_rows(activity_rows());

    const auto now = now_steady();
    // Due when no answer has come yet or the last one is more than 20 seconds old. The age counts
    // from the answer, not from the sending.
    const bool due = !m_status_fetched_at
        || (now > *m_status_fetched_at && now - *m_status_fetched_at > std::chrono::seconds(20));
    if (!m_status_in_flight && due) {
        m_status_in_flight = true;
        // The flag is cleared on both ways out: apply_status for a result, the last callback when
        // none is delivered. Missing either would stop the status requests until the session is
        // reset.
        feature_request(
            m_requests, { QStringLiteral("/api/status"), std::nullopt },
            [this](const net::ApiResult& r) { apply_status(r); }, [this] { m_status_in_flight = false; });
    }
    // Shows the counts at hand without waiting; apply_status calls it again if new ones arrive.
    refresh_top_species();
}

void Home::apply_status(const net::ApiResult& r)
{
    m_status_in_flight = false;
    // Stamped before the result is checked, so a failing service is also left alone for 20
    // seconds. The counts from the last good answer stay on the page.
    m_status_fetched_at = now_steady();
    if (!r.ok())
        return;
    QList<net::SpeciesCountRow> counts
        = net::species_count_rows_from_json(net::json_member(*r.value, "species"));
    // Highest count first; the stable sort keeps species with equal counts in the order received,
    // so they do not swap places between refreshes.
    std::stable_sort(counts.begin(), counts.end(),
        [](const net::SpeciesCountRow& a, const net::SpeciesCountRow& b) { return a.count > b.count; });
    m_species_counts = counts;
    refresh_top_species();
}

QList<SpeciesRow> Home::species_count_rows(const QList<net::SpeciesCountRow>& counts, int limit)
{
    QList<SpeciesRow> rows;
    for (const net::SpeciesCountRow& c : counts) {
        if (rows.size() >= limit)
            break;
        // Skipped entries do not use up the limit: with a limit of 3, an unnamed first entry still
        // leaves room for three named ones.
        if (c.species.isEmpty() || c.species == QLatin1String("?") || c.count == 0)
            continue;
        rows.append(
            { QStringLiteral("%1 ตัวในเซิร์ฟ").arg(c.count), capitalize_first_letter(c.species), c.species });
    }
    return rows;
}

void Home::refresh_top_species()
{
    QList<SpeciesRow> rows = species_count_rows(m_species_counts, 3);
    // Fixed names fill the places left over, without repeating a species. If only "triceratops" is
    // counted, "tyrannosaurus" and "stegosaurus" follow it; with three counted, none is added.
    for (const char* id : { "tyrannosaurus", "triceratops", "stegosaurus", "carnotaurus" }) {
        if (rows.size() >= 3)
            break;
        const QString s = QString::fromLatin1(id);
        if (std::none_of(rows.begin(), rows.end(), [&](const SpeciesRow& r) { return r.species == s; }))
            rows.append({ QStringLiteral("ยอดนิยม"), capitalize_first_letter(s), s });
    }
    m_view.set_home_species_rows(rows);
}

// ---- joining --------------------------------------------------------------

bool Home::clipboard_copy_text(const QString& text)
{
    // The Qt clipboard of the windowing system; no external command.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // Read back because setText reports no failure; the result decides which hint join_game shows.
    return clipboard->text() == text;
}

void Home::join_game()
{
    const QString address = m_links.game_server_address();
    // Copied before the launcher is asked, so the address is ready to paste by the time the game
    // opens. The outcome is captured by value for the later callback.
    const bool copied = clipboard_copy_text(address);
    // Told once the launcher's verdict comes: the help toast says the game is
    // opening; when nothing opened it, it would only mislead.
    m_links.open_launcher(&m_requests.owner, QStringLiteral("steam://run/376210"),
        [notices = &m_notices, address, copied](bool opened) {
            qCInfo(lcFeatures).noquote() << "home: play (ip copied:" << (copied ? "true," : "false,")
                                         << (opened ? "game opened)" : "the game could not be opened)");
            // The failure text names the address whether or not it was copied, so the player can
            // still connect by hand.
            if (!opened) {
                notices->push_toast(
                    QStringLiteral(
                        "เปิด Steam ไม่ได้ · เปิด The Isle เอง แล้วเลือก Evrima → Direct Connect ใส่ IP %1")
                        .arg(address),
                    1);
                return;
            }
            notices->push_toast(copied
                    ? QStringLiteral(
                        "คัดลอก IP %1 แล้ว · กำลังเปิด The Isle — เลือก Evrima → Direct Connect แล้วกด Ctrl+V")
                          .arg(address)
                    : QStringLiteral("กำลังเปิด The Isle — เลือก Evrima → Direct Connect แล้วใส่ IP %1")
                          .arg(address),
                0);
        });
}

void Home::open_community_invite()
{
    m_links.open_url(m_links.community_invite_url());
}

// ---- HUD move mode --------------------------------------------------------

void Home::on_hud_move_toggle()
{
    // The flag is flipped before the window is looked at, so the page's switch changes even where
    // there is no HUD.
    const bool on = !m_view.hud_drag_mode();
    m_view.set_hud_drag_mode(on);
    if (!m_hud)
        return;
    HudWindow& h = *m_hud;
    if (on) {
        if (!h.hud_window_open())
            h.hud_show_overlay();
        // Asked again because the attempt to open may not have succeeded; the drag handle needs an
        // open window.
        if (!h.hud_window_open())
            return;
        h.hud_set_drag_handle(true);
        return;
    }
    if (!h.hud_window_open())
        return;
    h.hud_set_drag_handle(false);
    double x = 0, y = 0;
    // The position is divided by the second value of the pair, so 300 at 1.5 is saved as 200. The
    // test above zero keeps that division valid.
    if (auto g = h.hud_window_geometry(); g && g->second > 0) {
        x = g->first.x() / g->second;
        y = g->first.y() / g->second;
    }
    h.hud_position_save(x, y);
    // A freely dragged position belongs to none of the numbered corners.
    m_view.set_hud_corner_index(-1);
}

void Home::reset_session()
{
    // The null pointer stands for signed out: the dinosaur is marked unknown and prime steps still
    // held are freed.
    apply_dino_progress(nullptr);
    // Lets the next session ask even if the old request never reports back. The species counts and
    // the time of the last answer are kept, so the 20-second pause still applies.
    m_status_in_flight = false;
}

} // namespace features
