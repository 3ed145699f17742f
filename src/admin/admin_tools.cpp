// Server tools, the rainbow colour, the voice
// announcements, the callback wiring and the session reset.
#include "admin/admin.h"

#include "bridge/imageprovider.h"
#include "net/post.h"

using net::Json;
using net::json_member;
using net::json_text;

const std::array<SpawnSpecies, 35>& admin_spawn_species()
{
    static const std::array<SpawnSpecies, 35> table { {
        { "deer", "กวาง" },
        { "boar", "หมูป่า" },
        { "goat", "แพะ" },
        { "rabbit", "กระต่าย" },
        { "chicken", "ไก่" },
        { "seaturtle", "เต่าทะเล" },
        { "crab", "ปู" },
        { "bullfrog", "กบ" },
        { "compsognathus", "Compsognathus" },
        { "psittacosaurus", "Psittacosaurus" },
        { "hypsilophodon", "Hypsilophodon" },
        { "dryosaurus", "Dryosaurus" },
        { "troodon", "Troodon" },
        { "beipiaosaurus", "Beipiaosaurus" },
        { "gallimimus", "Gallimimus" },
        { "pachycephalosaurus", "Pachycephalosaurus" },
        { "tenontosaurus", "Tenontosaurus" },
        { "maiasaura", "Maiasaura" },
        { "kentrosaurus", "Kentrosaurus" },
        { "diabloceratops", "Diabloceratops" },
        { "stegosaurus", "Stegosaurus" },
        { "triceratops", "Triceratops" },
        { "dilophosaurus", "Dilophosaurus" },
        { "herrerasaurus", "Herrerasaurus" },
        { "omniraptor", "Omniraptor" },
        { "austroraptor", "Austroraptor" },
        { "ceratosaurus", "Ceratosaurus" },
        { "carnotaurus", "Carnotaurus" },
        { "allosaurus", "Allosaurus" },
        { "deinosuchus", "Deinosuchus" },
        { "pteranodon", "Pteranodon" },
        { "tyrannosaurus", "Tyrannosaurus" },
        { "ankylosaurus", "Ankylosaurus" },
        { "camarasaurus", "Camarasaurus" },
        { "spinosaurus", "Spinosaurus" },
    } };
    return table;
}

namespace {

Json action_body(const char* action)
{
    Json body = Json::object();
    body["action"] = action;
    return body;
}

} // namespace

void AdminFeature::on_admin_spawn_corpse(AppState& s, int position)
{
    const SpawnSpecies& sp = admin_spawn_species()[size_t(std::clamp(position, 0, 34))];
    Json body = Json::object();
    body["fn"] = "corpse";
    body["species"] = sp.id;
    send_action(
        s, QStringLiteral("/api/admin/game"), body, QStringLiteral("เสกซาก ") + QString::fromUtf8(sp.shown));
}

void AdminFeature::on_admin_spawn_nest(AppState& s)
{
    Json body = Json::object();
    body["fn"] = "nest";
    send_action(s, QStringLiteral("/api/admin/game"), body, QStringLiteral("เสกรัง"));
}

void AdminFeature::on_admin_announce_text(AppState& s, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    Json body = action_body("announce");
    body["text"] = t.toStdString();
    send_action(s, QStringLiteral("/api/admin/action"), body, QStringLiteral("ประกาศ"));
}

void AdminFeature::on_admin_save_server(AppState& s)
{
    send_action(s, QStringLiteral("/api/admin/action"), action_body("save"), QStringLiteral("เซฟเซิร์ฟ"));
}

void AdminFeature::on_admin_wipe_corpses(AppState& s)
{
    feat::ask_confirmation(s, QStringLiteral("🧹"), QStringLiteral("ลบซากทั้งหมด?"),
        QStringLiteral("ซากทุกตัวบนแมพจะหายไป"), QStringLiteral("ลบทั้งหมด"), true, [this](AppState& st) {
            send_action(st, QStringLiteral("/api/admin/action"), action_body("wipecorpses"),
                QStringLiteral("ลบซากทั้งหมด"));
        });
}

void AdminFeature::on_admin_toggle_rainbow(AppState& s, int mode)
{
    if (!feat::my_steam_id(s) || m_rainbow_busy)
        return;
    m_rainbow_busy = true;
    feat::view(s).set_rainbow_saving(true);
    std::optional<Json> body;
    if (mode != 2) {
        body = Json::object();
        (*body)["enabled"] = mode == 1;
    }
    const feat::RequestOwner owner = feat::RequestOwner::now(s);
    feat::request({ QStringLiteral("/api/admin/rainbow"), body }, this,
        [this, owner](AppState& st, const feat::ApiResult& r) {
            if (!owner.still_current(st))
                return;
            m_rainbow_busy = false;
            AppBridgeFeaturesView v = feat::view(st);
            v.set_rainbow_saving(false);
            if (!r.ok()) {
                v.set_admin_color_status(QStringLiteral("อ่าน/บันทึกสถานะสีไม่ได้: ") + r.error);
                return;
            }
            const bool enabled = net::json_flag(*r.value, "enabled");
            const bool available = net::json_flag(*r.value, "available");
            v.set_rainbow_on(enabled);
            v.set_rainbow_allowed(available);
            v.set_rainbow_known(true);
            v.set_admin_color_status(!available ? QStringLiteral("เซิร์ฟเวอร์ปิดระบบสีรุ้งไว้")
                    : enabled ? QStringLiteral("เปิดอยู่ · ใช้สีรุ้งเฉพาะตัวคุณ")
                    : net::json_flag(*r.value, "hasSavedSkin")
                    ? QStringLiteral("ปิดแล้ว · ใช้สกินที่บันทึกไว้")
                    : QStringLiteral("ปิดแล้ว · สีจะหยุดเปลี่ยน หากต้องการเปลี่ยนสีปัจจุบันให้เลือกสกินปกติ"));
        });
}

// ---- voice announcements ---------------------------------------------------

void AdminFeature::admin_on_announcement_text_edited(AppState& s)
{
    ++m_announce_seq;
    m_preview.reset();
    AppBridgeFeaturesView v = feat::view(s);
    v.set_announce_ready(false);
    v.set_announce_status(QStringLiteral("แก้ข้อความแล้ว กรุณาฟังตัวอย่างก่อนส่ง"));
}

void AdminFeature::on_announce_preview(AppState& s, const QString& text, int voice)
{
    admin_on_announcement_text_edited(s);
    AppBridgeFeaturesView v = feat::view(s);
    if (text.trimmed().isEmpty() || feat::count_scalars(text) > 300) {
        v.set_announce_status(QStringLiteral("กรุณาพิมพ์ข้อความ 1–300 ตัวอักษร"));
        return;
    }
    v.set_announce_status(QStringLiteral("กำลังสร้างเสียงภาษาไทย…"));
    Json body = Json::object();
    body["text"] = text.toStdString();
    body["voice"] = voice == 1 ? "male" : "female";
    const quint64 seq = m_announce_seq;
    feat::request({ QStringLiteral("/api/admin/announcements/preview"), body }, this,
        [this, seq](AppState& st, const feat::ApiResult& r) { apply_preview(st, seq, r); });
}

void AdminFeature::apply_preview(AppState& s, quint64 seq, const feat::ApiResult& r)
{
    if (seq != m_announce_seq)
        return;
    AppBridgeFeaturesView v = feat::view(s);
    if (!r.ok()) {
        v.set_announce_status(r.error);
        return;
    }
    const QString audio = json_text(*r.value, "audioUrl");
    const double seconds = net::json_number(json_member(*r.value, "durationMs")).value_or(0.0) / 1000.0;
    v.set_announce_status(QStringLiteral("พร้อมส่ง · %1 วินาที").arg(seconds, 0, 'f', 1));
    v.set_announce_ready(true);
    m_preview = *r.value;
    QPointer<QObject> self(this);
    net::net_spawn([this, self, audio, seq] {
        net::net_fetch_announcement_audio(audio, [this, self, seq](net::ByteResult b) {
            net::post_to_ui(self, [this, self, seq, b] {
                with_state_or_repost([this, self, seq, b](AppState& st) {
                    if (!self || seq != m_announce_seq)
                        return;
                    QString error = b.ok() ? QString() : b.error;
                    if (b.ok())
                        error = m_hooks.play_preview ? m_hooks.play_preview(*b.bytes)
                                                     : QStringLiteral("ระบบเสียงประกาศยังไม่พร้อม");
                    if (!error.isEmpty()) {
                        AppBridgeFeaturesView bv = feat::view(st);
                        bv.set_announce_status(error);
                        bv.set_announce_ready(false);
                    }
                });
            });
        });
    });
}

void AdminFeature::on_announce_broadcast(AppState& s)
{
    if (!m_preview)
        return;
    const Json preview = *m_preview;
    const quint64 seq = m_announce_seq;
    feat::ask_confirmation(s, QStringLiteral("📣"), QStringLiteral("ส่งประกาศเสียงถึงผู้เปิดแอป?"),
        json_text(preview, "text"), QStringLiteral("ส่งประกาศเสียง"), false,
        [this, preview, seq](AppState& st) {
            if (seq != m_announce_seq)
                return;
            AppBridgeFeaturesView v = feat::view(st);
            v.set_announce_ready(false);
            v.set_announce_status(QStringLiteral("กำลังส่งประกาศ…"));
            st.services.voice->announce_cancel();
            Json body = Json::object();
            body["previewId"] = json_text(preview, "id").toStdString();
            feat::request({ QStringLiteral("/api/admin/announcements/broadcast"), body }, this,
                [this, seq](AppState& s2, const feat::ApiResult& r) {
                    if (seq != m_announce_seq)
                        return;
                    AppBridgeFeaturesView b = feat::view(s2);
                    if (!r.ok()) {
                        b.set_announce_ready(true);
                        b.set_announce_status(r.error);
                        return;
                    }
                    m_preview.reset();
                    b.set_announce_status(
                        QStringLiteral("ส่งถึง %1 แอปแล้ว")
                            .arg(QString::fromStdString(json_member(*r.value, "recipients").dump())));
                });
        });
}

void AdminFeature::on_announce_stop(AppState& s)
{
    s.services.voice->announce_cancel();
    feat::view(s).set_announce_status(QStringLiteral("หยุดเสียงบนเครื่องนี้แล้ว"));
}

// ---- wiring and reset --------------------------------------------------------

#define ADMIN_WIRE(name, params, ...)                                                                        \
    bridge.on_##name([this] params { with_state([&](AppState& s) { __VA_ARGS__; }); })

void AdminFeature::wire(AppBridge& bridge)
{
    ADMIN_WIRE(admin_add_admin, (int i, const QString& t), on_admin_add_admin(s, i, t));
    ADMIN_WIRE(admin_remove_admin, (const QString& id, const QString& n), on_admin_remove_admin(s, id, n));
    ADMIN_WIRE(admin_announce_text, (const QString& t), on_admin_announce_text(s, t));
    ADMIN_WIRE(admin_adjust_coins, (const QString& a), on_admin_adjust_coins(s, a));
    ADMIN_WIRE(admin_spawn_corpse, (int p), on_admin_spawn_corpse(s, p));
    ADMIN_WIRE(admin_message_player, (const QString& t), on_admin_message_player(s, t));
    ADMIN_WIRE(admin_player_action, (const QString& a), on_admin_player_action(s, a));
    ADMIN_WIRE(admin_set_growth, (int p), on_admin_set_growth(s, p));
    ADMIN_WIRE(admin_kick_player, (), on_admin_kick_player(s));
    ADMIN_WIRE(admin_spawn_nest, (), on_admin_spawn_nest(s));
    ADMIN_WIRE(admin_select_player, (const QString& id), on_admin_select_player(s, id));
    ADMIN_WIRE(admin_prime_state, (int i, bool c), on_admin_prime_state(s, i, c));
    ADMIN_WIRE(admin_set_prime_bits, (const QString& b), on_admin_set_prime_bits(s, b));
    ADMIN_WIRE(admin_save_promptpay, (const QString& n), on_admin_save_promptpay(s, n));
    ADMIN_WIRE(admin_toggle_rainbow, (bool on), on_admin_toggle_rainbow(s, on ? 1 : 0));
    ADMIN_WIRE(admin_save_server, (), on_admin_save_server(s));
    ADMIN_WIRE(admin_kill_player, (), on_admin_kill_player(s));
    ADMIN_WIRE(admin_topup_action, (const QString& id), on_admin_topup_action(s, id));
    ADMIN_WIRE(announce_text_edited, (), admin_on_announcement_text_edited(s));
    ADMIN_WIRE(announce_preview, (const QString& t, int voice), on_announce_preview(s, t, voice));
    ADMIN_WIRE(announce_broadcast, (), on_announce_broadcast(s));
    ADMIN_WIRE(announce_stop, (), on_announce_stop(s));
    ADMIN_WIRE(admin_wipe_corpses, (), on_admin_wipe_corpses(s));
    ADMIN_WIRE(admin_topup_decide, (const QString& id, bool ok), on_admin_topup_decide(s, id, ok));
}

void AdminFeature::reset(AppState& s)
{
    m_players.clear();
    m_selected.reset();
    m_conditions.clear();
    m_conditions_for.clear();
    m_prime_reload.reset();
    m_topup_signature.clear();
    m_slips.clear();
    m_slip_order.clear();
    m_rainbow_busy = false;
    AppBridgeFeaturesView v = feat::view(s);
    v.set_account_name({});
    v.set_admin_player_rows({});
    v.set_admin_player_selected(false);
    v.set_admin_player_name({});
    v.set_admin_player_summary({});
    v.set_admin_player_is_me(false);
    v.set_admin_player_coins(QStringLiteral("–"));
    v.set_admin_prime_rows({});
    v.set_admin_prime_text(QStringLiteral("–"));
    v.set_admin_prime_status({});
    v.set_admin_team_rows({});
    v.set_admin_can_manage(false);
    v.set_admin_status({});
    v.set_admin_status_bad(false);
    v.set_topup_review_rows({});
    v.set_topup_pending_count(QStringLiteral("0"));
    v.set_admin_promptpay_text({});
    v.set_skin_preview_image(QImage());
    v.set_skin_preview_open(false);
    for (int i = 0; i < 20; ++i)
        v.bridge().image_provider()->store(QStringLiteral("topup_slip_%1").arg(i), QImage());
    v.set_rainbow_saving(false);
    v.set_rainbow_known(false);
    v.set_adminmap_busy(false);
    v.set_adminmap_control(false);
    v.set_adminmap_hidden(false);
    v.set_adminmap_fly(false);
    admin_on_announcement_text_edited(s);
    v.set_announce_status({});
}
