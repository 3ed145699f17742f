// The admin team and the top-up review with its slip pictures.
#include "admin/admin.h"

#include "bridge/imageprovider.h"
#include "net/post.h"

#include "net/image.h"
#include "net/readers.h"

using net::Json;
using net::json_member;
using net::json_text;

namespace {

constexpr int kReviewRows = 20;

QString slip_address(int row, quint64 revision)
{
    return QStringLiteral("image://bridge/topup_slip_%1/%2").arg(row).arg(revision);
}

} // namespace

QString topup_status_text(const QString& status)
{
    if (status == QLatin1String("pending"))
        return QStringLiteral("⏳ รอตรวจ");
    if (status == QLatin1String("approved"))
        return QStringLiteral("✅ อนุมัติแล้ว");
    if (status == QLatin1String("rejected"))
        return QStringLiteral("❌ ไม่อนุมัติ");
    return {};
}

QList<TopUpReviewRow> topup_review_rows_from_json(const Json& list)
{
    QList<TopUpReviewRow> rows;
    const auto& elements = net::json_elements(list);
    for (size_t i = 0; i < elements.size() && rows.size() < kReviewRows; ++i) {
        const Json& e = elements[i];
        TopUpReviewRow r;
        r.id = json_text(e, "id");
        const QString steam_id = json_text(e, "steamId");
        QString name = json_text(e, "name");
        if (name.isEmpty())
            name = QStringLiteral("…") + steam_id.right(4);
        r.title = QStringLiteral("%1 · %2 ฿ → 🪙 %3")
                      .arg(name, json_text(e, "baht"), json_text(e, "coins"));
        const Json& at = json_member(e, "at");
        const int64_t ms = at.is_number_integer() ? net::json_as_int64(at).value_or(0) : 0;
        const QString status = json_text(e, "status");
        r.detail = QStringLiteral("%1 · %2").arg(net::format_time_short(ms, true), topup_status_text(status));
        r.pending = status == QLatin1String("pending");
        rows.append(r);
    }
    return rows;
}

void AdminFeature::apply_team(AppState& s, const Json& reply)
{
    AppBridgeFeaturesView v = feat::view(s);
    const Json& can = json_member(reply, "canManage");
    v.set_admin_can_manage(can.is_boolean() && can.get<bool>());
    v.set_admin_team_rows(
        net::admin_team_rows_from_json(json_member(reply, "admins"), json_text(reply, "owner")));
}

void AdminFeature::on_admin_add_admin(AppState& s, int index, const QString& typed)
{
    AppBridgeFeaturesView v = feat::view(s);
    const auto* players = v.bridge().online_player_rows();
    const int at = std::max(index, 0);
    // The picker's first row is the placeholder with an empty id.
    const QVariantMap row = at < players->rowCount() ? players->get(at) : QVariantMap();
    const QString picked = row.value(QStringLiteral("steam_id"), row.value(QStringLiteral("id"))).toString();
    const QString t = typed.trimmed();
    const QString id = t.isEmpty() ? picked : t;
    if (!admin_valid_steam_id(id)) {
        v.set_admin_status(QStringLiteral("❌ เลือกผู้เล่น หรือใส่ SteamID64 (ตัวเลข 17 หลัก)"));
        v.set_admin_status_bad(true);
        return;
    }
    set_admin(s, id, true);
}

void AdminFeature::on_admin_remove_admin(AppState& s, const QString& steam_id, const QString& name)
{
    feat::ask_confirmation(s, QStringLiteral("🛡️"), QStringLiteral("ลบ %1 ออกจากแอดมิน?").arg(name),
        QStringLiteral("คนนี้จะใช้ปุ่มแอดมินในแอปและเว็บไม่ได้อีก"), QStringLiteral("ลบแอดมิน"), true,
        [this, steam_id](AppState& st) { set_admin(st, steam_id, false); });
}

void AdminFeature::set_admin(AppState& s, const QString& steam_id, bool on)
{
    AppBridgeFeaturesView v = feat::view(s);
    v.set_admin_status(QStringLiteral("⏳ กำลังบันทึก…"));
    v.set_admin_status_bad(false);
    Json body = Json::object();
    body["steamId"] = steam_id.toStdString();
    body["on"] = on;
    feat::request({ QStringLiteral("/api/admin/admins"), body }, this,
        [this, on](AppState& st, const feat::ApiResult& r) {
            AppBridgeFeaturesView b = feat::view(st);
            if (!r.ok()) {
                b.set_admin_status(QStringLiteral("❌ ") + r.error);
                b.set_admin_status_bad(true);
                return;
            }
            apply_team(st, *r.value);
            const QString effect = json_text(*r.value, "game") == QLatin1String("live")
                ? QStringLiteral("มีผลในเกมทันที")
                : QStringLiteral("มีผลในเกมหลังเซิร์ฟรีสตาร์ทครั้งถัดไป");
            b.set_admin_status(QStringLiteral("✅ %1 แล้ว · %2")
                                   .arg(on ? QStringLiteral("เพิ่มแอดมิน") : QStringLiteral("ลบแอดมิน"), effect));
        });
}

void AdminFeature::apply_topups(AppState& s, const Json& reply)
{
    AppBridgeFeaturesView v = feat::view(s);
    if (m_topup_signature.isEmpty())
        v.set_admin_promptpay_text(json_text(reply, "promptpay"));
    const Json& list = json_member(reply, "list");
    int pending = 0;
    for (const Json& e : net::json_elements(list))
        if (e.is_object() && json_text(e, "status") == QLatin1String("pending"))
            ++pending;
    v.set_topup_pending_count(QString::number(pending));
    const QString sig = net::topup_signature_keys(list).join(QLatin1Char(','));
    if (sig == m_topup_signature && v.topup_review_rows()->rowCount() > 0)
        return;
    m_topup_signature = sig;
    QList<TopUpReviewRow> rows = topup_review_rows_from_json(list);
    QStringList missing;
    for (const TopUpReviewRow& r : rows)
        if (!m_slips.contains(r.id) && !missing.contains(r.id))
            missing << r.id;
    publish_topup_rows(s, rows);
    for (const QString& id : missing) {
        const auto seg = net::net_path_segment(id);
        if (!seg)
            continue;
        const QString path = QStringLiteral("/api/admin/topups/%1/slip").arg(*seg);
        QPointer<QObject> self(this);
        net::net_spawn([this, self, path, id] {
            net::net_fetch_picture(path, 1600, [this, self, id](net::PictureFetch r) {
                QImage picture;
                if (r.picture)
                    picture = r.picture->image;
                net::post_to_ui(self, [this, self, id, picture] {
                    with_state_or_repost([this, self, id, picture](AppState& st) {
                        if (self)
                            apply_slip(st, id, picture);
                    });
                });
            });
        });
    }
}

void AdminFeature::publish_topup_rows(AppState& s, QList<TopUpReviewRow> rows)
{
    // The pictures go to the image provider under one name per row, so it
    // never holds more than the rows shown.
    AppBridgeFeaturesView v = feat::view(s);
    ++m_slip_revision;
    for (int i = 0; i < rows.size(); ++i) {
        const QImage picture = m_slips.value(rows[i].id);
        v.bridge().image_provider()->store(QStringLiteral("topup_slip_%1").arg(i), picture);
        rows[i].slip = picture.isNull() ? QString() : slip_address(i, m_slip_revision);
    }
    v.set_topup_review_rows(rows);
}

void AdminFeature::apply_slip(AppState& s, const QString& id, const QImage& picture)
{
    if (!m_slips.contains(id))
        m_slip_order.push_back(id);
    m_slips.insert(id, picture);
    // Bounded: the oldest entries that no row shows now are forgotten first.
    const auto* model = feat::view(s).topup_review_rows();
    auto shown = [&](const QString& key) {
        for (const TopUpReviewRow& r : model->rows())
            if (r.id == key)
                return true;
        return false;
    };
    for (auto it = m_slip_order.begin(); int(m_slips.size()) > kSlipCacheLimit && it != m_slip_order.end();) {
        if (!shown(*it)) {
            m_slips.remove(*it);
            it = m_slip_order.erase(it);
        } else {
            ++it;
        }
    }
    QList<TopUpReviewRow> rows = model->rows();
    bool touched = false;
    for (const TopUpReviewRow& r : rows)
        touched = touched || r.id == id;
    if (touched)
        publish_topup_rows(s, rows);
}

void AdminFeature::on_admin_topup_decide(AppState& s, const QString& id, bool approve)
{
    if (approve) {
        decide_topup(s, id, true);
        return;
    }
    feat::ask_confirmation(s, QString(), QStringLiteral("ปฏิเสธรายการนี้?"),
        QStringLiteral("ผู้เล่นจะไม่ได้เหรียญจากรายการนี้"), QStringLiteral("ปฏิเสธ"), true,
        [this, id](AppState& st) { decide_topup(st, id, false); });
}

void AdminFeature::decide_topup(AppState& s, const QString& id, bool approve)
{
    const auto seg = net::net_path_segment(id);
    if (!seg)
        return;
    Json body = Json::object();
    body["decision"] = approve ? "approve" : "reject";
    send_action(s, QStringLiteral("/api/admin/topups/") + *seg, body,
        approve ? QStringLiteral("อนุมัติเติมเงิน") : QStringLiteral("ปฏิเสธเติมเงิน"), [this](AppState& st) {
            m_topup_signature.clear();
            admin_refresh_lists(st);
        });
}

void AdminFeature::on_admin_save_promptpay(AppState& s, const QString& number)
{
    Json body = Json::object();
    body["promptpay"] = number.trimmed().toStdString();
    send_action(s, QStringLiteral("/api/admin/economy"), body, QStringLiteral("บันทึกเบอร์ PromptPay"));
}

void AdminFeature::on_admin_topup_action(AppState& s, const QString& id)
{
    const QImage picture = m_slips.value(id);
    if (picture.isNull())
        return;
    AppBridgeFeaturesView v = feat::view(s);
    v.set_skin_preview_image(picture);
    v.set_skin_preview_open(true);
}
