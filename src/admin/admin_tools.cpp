// Server tools, the rainbow colour, the voice
// announcements, the callback wiring and the session reset.
#include "admin/admin.h"

#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"
#include "pictures/imageprovider.h"

using net::Json;
using net::json_member;
using net::json_text;

namespace {

// Used when a broadcast's outcome is unknown. It tells the admin that players may already have
// heard the announcement and to listen to a new preview before sending again, which matches the
// preview being dropped at that point.
const QString kTextBroadcastUnknown
    = QStringLiteral("ไม่แน่ใจว่าคำขอถึงเซิร์ฟหรือไม่ ประกาศอาจส่งถึงผู้เล่นแล้ว ฟังตัวอย่างใหม่ก่อนส่งอีกครั้ง");

// Starts a body for /api/admin/action, where the "action" key picks the operation; callers add
// further fields to it. The spawn requests go to /api/admin/game instead and name their operation
// under "fn".
Json action_body(const char* action)
{
    Json body = Json::object();
    body["action"] = action;
    return body;
}

} // namespace

void AdminFeature::on_admin_spawn_corpse(int position)
{
    // The position counts rows of the list built from this same table, so it indexes the table
    // directly. The clamp keeps a stray value in range: -1 (no row chosen) spawns row 0 and 40
    // spawns row 34. The upper bound must follow the table's size of 35.
    const SpawnSpecies& sp = admin_spawn_species()[size_t(std::clamp(position, 0, 34))];
    Json body = Json::object();
    body["fn"] = "corpse";
    body["species"] = sp.id;
    send_action(
        QStringLiteral("/api/admin/game"), body, QStringLiteral("เสกซาก ") + QString::fromUtf8(sp.shown));
}

void AdminFeature::on_admin_spawn_nest()
{
    Json body = Json::object();
    body["fn"] = "nest";
    send_action(QStringLiteral("/api/admin/game"), body, QStringLiteral("เสกรัง"));
}

void AdminFeature::on_admin_announce_text(const QString& text)
{
    // Text of blanks alone ends here without a request or a message; otherwise the trimmed text is
    // what is sent.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    Json body = action_body("announce");
    body["text"] = t.toStdString();
    send_action(QStringLiteral("/api/admin/action"), body, QStringLiteral("ประกาศ"));
}

void AdminFeature::on_admin_save_server()
{
    send_action(QStringLiteral("/api/admin/action"), action_body("save"), QStringLiteral("เซฟเซิร์ฟ"));
}

void AdminFeature::on_admin_wipe_corpses()
{
    // Nothing is sent by the press itself: the request is made only inside the callback given to
    // the confirmation.
    m_confirm.ask({ QStringLiteral("🧹"), QStringLiteral("ลบซากทั้งหมด?"),
                      QStringLiteral("ซากทุกตัวบนแมพจะหายไป"), QStringLiteral("ลบทั้งหมด"), true },
        [this] {
            send_action(QStringLiteral("/api/admin/action"), action_body("wipecorpses"),
                QStringLiteral("ลบซากทั้งหมด"));
        });
}

// Asks for the rainbow state without changing it. A call made while a read or write is running
// returns at once and is not queued.
void AdminFeature::admin_read_rainbow()
{
    // A read never shows as saving; it waits behind a running read or write.
    if (!m_session.my_steam_id || m_rainbow_read_for || m_rainbow_busy_for)
        return;
    // The token does two jobs: its presence in the marker says a read is running, and its value
    // says which session asked, so a late answer can be told from one of the current session.
    const net::SessionToken asked = m_requests.client.session_now();
    m_rainbow_read_for = asked;
    const quint64 writes = m_rainbow_writes;
    request_rainbow(std::nullopt, asked, [this, writes] {
        // The marker is freed before the counters are compared, so an outdated answer still lets
        // the next read start. If the count was 3 at the start and a toggle made it 4, this
        // returns false and the read's values are dropped in favour of the write's own answer.
        m_rainbow_read_for.reset();
        // A write started since may have changed what this answer reports.
        return writes == m_rainbow_writes;
    });
}

// Switches the colour on or off. A running write blocks it, but a running read does not: raising
// the write counter makes that read's answer count as outdated.
void AdminFeature::on_admin_toggle_rainbow(bool on)
{
    if (!m_session.my_steam_id || m_rainbow_busy_for)
        return;
    const net::SessionToken asked = m_requests.client.session_now();
    m_rainbow_busy_for = asked;
    ++m_rainbow_writes;
    m_view.set_rainbow_saving(true);
    Json body = Json::object();
    body["enabled"] = on;
    request_rainbow(body, asked, [this] {
        // No second write can start while this marker is set, so a write's answer is applied
        // without comparing counters.
        m_rainbow_busy_for.reset();
        m_view.set_rainbow_saving(false);
        return true;
    });
}

// The shared path of reads (no body) and writes (a body with "enabled"). For an answer in the same
// session, settle frees the caller's marker and says whether the answer may be applied; after a
// sign-out the last callback does the freeing instead.
void AdminFeature::request_rainbow(
    std::optional<Json> body, net::SessionToken asked, std::function<bool()> settle)
{
    features::service_request(m_requests.client, this,
        { QStringLiteral("/api/admin/rainbow"), std::move(body) },
        features::in_session<net::ApiResult>(
            asked,
            [this, settle](const net::ApiResult& r) {
                // Settling comes first because the read-back below would return early if the
                // write's marker were still set.
                if (!settle())
                    return;
                AppBridgeAdminView& v = m_view;
                if (r.outcome_unknown) {
                    // A switch that may have been made is read back.
                    v.set_admin_color_status(features::failure_text(r, r.error));
                    admin_read_rainbow();
                    return;
                }
                // A plain failure changes the status text only; the switch keeps the last state
                // the service reported.
                if (!r.ok()) {
                    v.set_admin_color_status(QStringLiteral("อ่าน/บันทึกสถานะสีไม่ได้: ") + r.error);
                    return;
                }
                const bool enabled = net::json_flag(*r.value, "enabled");
                const bool available = net::json_flag(*r.value, "available");
                // The switch takes the service's word and not the value asked for: a request for
                // on that is answered with enabled false shows off.
                v.set_rainbow_on(enabled);
                v.set_rainbow_allowed(available);
                v.set_rainbow_known(true);
                // Availability is tested first, so a rainbow that is enabled but not available
                // reads as closed by the server. The saved skin matters only once the rainbow is
                // available and off.
                v.set_admin_color_status(!available ? QStringLiteral("เซิร์ฟเวอร์ปิดระบบสีรุ้งไว้")
                        : enabled ? QStringLiteral("เปิดอยู่ · ใช้สีรุ้งเฉพาะตัวคุณ")
                        : net::json_flag(*r.value, "hasSavedSkin")
                        ? QStringLiteral("ปิดแล้ว · ใช้สกินที่บันทึกไว้")
                        : QStringLiteral("ปิดแล้ว · สีจะหยุดเปลี่ยน หากต้องการเปลี่ยนสีปัจจุบันให้เลือกสกินปกติ"));
            },
            // Signed out meanwhile: only what this request held is freed.
            [this, asked] {
                // A marker that was cleared, or set again by a newer session, does not equal this
                // token, so an old request cannot release the newer one's hold.
                if (m_rainbow_busy_for == asked) {
                    m_rainbow_busy_for.reset();
                    m_view.set_rainbow_saving(false);
                }
                if (m_rainbow_read_for == asked)
                    m_rainbow_read_for.reset();
            }));
}

// ---- voice announcements ---------------------------------------------------

void AdminFeature::admin_on_announcement_text_edited()
{
    // Every step of a preview or broadcast carries the number it started with and gives up when it
    // no longer matches. If a preview started as 5, an edit makes it 6, and the late answer, its
    // audio and an open confirmation for 5 all do nothing.
    ++m_announce_seq;
    m_preview.reset();
    AppBridgeAdminView& v = m_view;
    v.set_announce_ready(false);
    v.set_announce_status(QStringLiteral("แก้ข้อความแล้ว กรุณาฟังตัวอย่างก่อนส่ง"));
}

// Makes a preview in two round trips: the service first returns a record of the announcement, then
// apply_preview fetches and plays its audio.
void AdminFeature::on_announce_preview(const QString& text, int voice)
{
    // Retires the earlier preview even if the new text is then refused. It must run before the
    // number is captured below, or this request's own answer would look outdated.
    admin_on_announcement_text_edited();
    AppBridgeAdminView& v = m_view;
    // Blank text is judged after trimming, but the limit counts the text as typed: 299 letters and
    // two trailing spaces make 301 and are refused.
    if (text.trimmed().isEmpty() || features::count_scalars(text) > 300) {
        v.set_announce_status(QStringLiteral("กรุณาพิมพ์ข้อความ 1–300 ตัวอักษร"));
        return;
    }
    v.set_announce_status(QStringLiteral("กำลังสร้างเสียงภาษาไทย…"));
    Json body = Json::object();
    body["text"] = text.toStdString();
    // Voice 1 is male; any other value gives female.
    body["voice"] = voice == 1 ? "male" : "female";
    const quint64 seq = m_announce_seq;
    features::feature_request(m_requests, { QStringLiteral("/api/admin/announcements/preview"), body },
        [this, seq](const net::ApiResult& r) { apply_preview(seq, r); });
}

void AdminFeature::apply_preview(quint64 seq, const net::ApiResult& r)
{
    if (seq != m_announce_seq)
        return;
    AppBridgeAdminView& v = m_view;
    if (!r.ok()) {
        v.set_announce_status(r.error);
        return;
    }
    const QString audio = json_text(*r.value, "audioUrl");
    // A missing duration counts as 0. The service reports milliseconds, so 4260 is shown as 4.3
    // seconds.
    const double seconds = net::json_number(json_member(*r.value, "durationMs")).value_or(0.0) / 1000.0;
    v.set_announce_status(QStringLiteral("พร้อมส่ง · %1 วินาที").arg(seconds, 0, 'f', 1));
    v.set_announce_ready(true);
    // The whole record is kept because the broadcast later needs its text for the confirmation and
    // its id for the request.
    m_preview = *r.value;
    features::feature_run<net::ByteResult>(
        m_requests,
        [&client = m_requests.client, audio](std::function<void(net::ByteResult)> done) {
            client.fetch_announcement_audio(audio, std::move(done));
        },
        [this, seq](const net::ByteResult& b) {
            // Checked a second time because the text may have been edited during the download; the
            // old wording would otherwise be played.
            if (seq != m_announce_seq)
                return;
            // An empty string means success, so a failed download and a failed playback end in the
            // same place.
            QString error = b.ok() ? QString() : b.error;
            if (b.ok())
                error = m_announcements.play_preview(*b.bytes);
            if (!error.isEmpty())
                admin_preview_failed(error);
        });
}

// Takes back the ready state that apply_preview showed before the audio was fetched.
void AdminFeature::admin_preview_failed(const QString& error)
{
    AppBridgeAdminView& v = m_view;
    v.set_announce_status(error);
    v.set_announce_ready(false);
}

void AdminFeature::on_announce_broadcast()
{
    if (!m_preview)
        return;
    // The confirmation works on its own copy, since an edit can clear the stored preview while the
    // question is still open. It shows the text from the service's record, not what the field
    // holds now.
    const Json preview = *m_preview;
    const quint64 seq = m_announce_seq;
    m_confirm.ask({ QStringLiteral("📣"), QStringLiteral("ส่งประกาศเสียงถึงผู้เปิดแอป?"), json_text(preview, "text"),
                      QStringLiteral("ส่งประกาศเสียง"), false },
        [this, preview, seq] {
            // An edit made since the question was asked cancels the send even if it is confirmed.
            if (seq != m_announce_seq)
                return;
            AppBridgeAdminView& v = m_view;
            // Ready goes off before the request leaves, so the same preview is not offered again
            // while its answer is awaited.
            v.set_announce_ready(false);
            v.set_announce_status(QStringLiteral("กำลังส่งประกาศ…"));
            m_announcements.announcements_cancel();
            Json body = Json::object();
            // Only the preview's id is sent; the text and audio are not repeated.
            body["previewId"] = json_text(preview, "id").toStdString();
            features::feature_request(m_requests,
                { QStringLiteral("/api/admin/announcements/broadcast"), body },
                [this, seq](const net::ApiResult& r) {
                    if (seq != m_announce_seq)
                        return;
                    AppBridgeAdminView& b = m_view;
                    if (r.outcome_unknown) {
                        // The service keeps nothing to read back of a
                        // broadcast: a preview that may have gone out is not
                        // offered again, and a new one is made to send again.
                        m_preview.reset();
                        b.set_announce_status(features::failure_mark(r) + kTextBroadcastUnknown);
                        return;
                    }
                    if (!r.ok()) {
                        // After a definite failure the preview is still held, so it can be sent
                        // again without making a new one.
                        b.set_announce_ready(true);
                        b.set_announce_status(r.error);
                        return;
                    }
                    // A sent preview is used up: another broadcast needs a new preview, even for
                    // the same words.
                    m_preview.reset();
                    b.set_announce_status(
                        QStringLiteral("ส่งถึง %1 แอปแล้ว")
                            .arg(QString::fromStdString(json_member(*r.value, "recipients").dump())));
                });
        });
}

void AdminFeature::on_announce_stop()
{
    // Affects playback on this machine only. The preview and its number stay, so a ready
    // announcement can still be sent.
    m_announcements.announcements_cancel();
    m_view.set_announce_status(QStringLiteral("หยุดเสียงบนเครื่องนี้แล้ว"));
}

// ---- wiring and reset --------------------------------------------------------

AdminHandlers AdminFeature::handlers()
{
    // Designated initialisers must follow the order in which AdminHandlers declares its members,
    // so a new handler goes in at its declared place. Each lambda holds this, so the feature must
    // outlive the handlers.
    return {
        .admin_add_admin = [this](int i, const QString& t) { on_admin_add_admin(i, t); },
        .admin_adjust_coins = [this](const QString& a) { on_admin_adjust_coins(a); },
        .admin_announce_text = [this](const QString& t) { on_admin_announce_text(t); },
        .admin_kick_player = [this]() { on_admin_kick_player(); },
        .admin_kill_player = [this]() { on_admin_kill_player(); },
        .admin_message_player = [this](const QString& t) { on_admin_message_player(t); },
        .admin_player_action = [this](const QString& a) { on_admin_player_action(a); },
        .admin_prime_state = [this](int i, bool c) { on_admin_prime_state(i, c); },
        .admin_remove_admin = [this](const QString& id, const QString& n) { on_admin_remove_admin(id, n); },
        .admin_save_promptpay = [this](const QString& n) { on_admin_save_promptpay(n); },
        .admin_save_server = [this]() { on_admin_save_server(); },
        .admin_select_player = [this](const QString& id) { on_admin_select_player(id); },
        .admin_set_growth = [this](int p) { on_admin_set_growth(p); },
        .admin_set_prime_bits = [this](const QString& b) { on_admin_set_prime_bits(b); },
        .admin_spawn_corpse = [this](int p) { on_admin_spawn_corpse(p); },
        .admin_spawn_nest = [this]() { on_admin_spawn_nest(); },
        .admin_toggle_rainbow = [this](bool on) { on_admin_toggle_rainbow(on); },
        .admin_topup_action = [this](const QString& id) { on_admin_topup_action(id); },
        .admin_topup_decide = [this](const QString& id, bool ok) { on_admin_topup_decide(id, ok); },
        .admin_wipe_corpses = [this]() { on_admin_wipe_corpses(); },
        .announce_broadcast = [this]() { on_announce_broadcast(); },
        .announce_preview = [this](const QString& t, int voice) { on_announce_preview(t, voice); },
        .announce_stop = [this]() { on_announce_stop(); },
        .announce_text_edited = [this]() { admin_on_announcement_text_edited(); },
    };
}

// Drops what belongs to the signed-in account, first the stored state and then what the view
// shows, so the next account does not see the previous one's players, slips or statuses.
void AdminFeature::reset()
{
    m_players.clear();
    m_selected.reset();
    m_conditions.clear();
    m_conditions_for.clear();
    m_prime_loading_for.clear();
    m_prime_reload.reset();
    m_topup_signature.clear();
    m_promptpay_seen.reset();
    m_topup_deciding.clear();
    m_slips.clear();
    m_slip_fetching.clear();
    m_slip_order.clear();
    // With the markers empty, a late answer from the old session matches neither; the saving flag
    // it would have cleared is cleared below instead.
    m_rainbow_busy_for.reset();
    m_rainbow_read_for.reset();
    m_held_action.reset();
    m_hold.reset();
    AppBridgeAdminView& v = m_view;
    v.set_account_name({});
    v.set_admin_player_rows({});
    v.set_admin_player_count(0);
    v.set_admin_player_selected(false);
    v.set_admin_player_name({});
    v.set_admin_player_summary({});
    v.set_admin_player_is_me(false);
    v.set_admin_player_coins(QStringLiteral("–"));
    show_status(StatusLine::Coins, {}, false);
    v.set_admin_prime_rows({});
    v.set_admin_prime_text(QStringLiteral("–"));
    v.set_admin_prime_status({});
    v.set_admin_team_rows({});
    v.set_admin_team_sent(0);
    v.set_admin_can_manage(false);
    v.set_admin_status({});
    v.set_admin_status_bad(false);
    v.set_topup_review_rows({});
    v.set_topup_pending_count(QStringLiteral("0"));
    v.set_admin_promptpay_text({});
    v.set_skin_preview_image(QImage());
    v.set_skin_preview_open(false);
    // Overwrites the pictures topup_slip_0 to topup_slip_19 with empty images; clearing the rows
    // alone would leave the slips in the picture store.
    for (int i = 0; i < 20; ++i)
        v.pictures().store(QStringLiteral("topup_slip_%1").arg(i), QImage());
    v.set_rainbow_saving(false);
    v.set_rainbow_known(false);
    v.set_adminmap_busy(false);
    v.set_adminmap_control(false);
    v.set_adminmap_hidden(false);
    v.set_adminmap_fly(false);
    // Retires any preview or broadcast still under way. It also writes the "text edited" status,
    // so the blank status has to be set after it.
    admin_on_announcement_text_edited();
    v.set_announce_status({});
}
