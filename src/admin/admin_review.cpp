// The admin team and the top-up review with its slip pictures.
#include "admin/admin.h"

#include "features/confirm.h"
#include "features/request.h"
#include "net/readers.h"
#include "pictures/imageprovider.h"

using net::Json;
using net::json_member;
using net::json_text;

namespace {

// Limits the review table and with it the picture names, which run from topup_slip_0 to
// topup_slip_19.
constexpr int kReviewRows = 20;

// The revision makes the address new on each publishing: row 3 at revision 7 ends in
// topup_slip_3/7. With an unchanged address QML would keep showing the picture it already has for
// that row.
QString slip_address(int row, quint64 revision)
{
    return QStringLiteral("image://bridge/topup_slip_%1/%2").arg(row).arg(revision);
}

} // namespace

// A status other than these three gives an empty text, so the row's detail then shows the time
// without a state.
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

// Converts the first entries up to the row limit, in the order received. The slip address is left
// empty here, because publish_topup_rows fills it in.
QList<TopUpReviewRow> topup_review_rows_from_json(const Json& list)
{
    QList<TopUpReviewRow> rows;
    const auto& elements = net::json_elements(list);
    for (size_t i = 0; i < elements.size() && rows.size() < kReviewRows; ++i) {
        const Json& e = elements[i];
        TopUpReviewRow r;
        r.id = json_text(e, "id");
        const QString steam_id = json_text(e, "steamId");
        QString name = net::json_name(e, "name");
        // A player without a name is shown by the last four characters of the id, for example
        // …1234.
        if (name.isEmpty())
            name = QStringLiteral("…") + steam_id.right(4);
        r.title = QStringLiteral("%1 · %2 ฿ → 🪙 %3")
                      .arg(name, net::json_number_shown(e, "baht"), net::json_number_shown(e, "coins"));
        const Json& at = json_member(e, "at");
        // A time that is missing or not an integer is formatted as 0.
        const int64_t ms = at.is_number_integer() ? net::json_as_int64(at).value_or(0) : 0;
        const QString status = json_text(e, "status");
        r.detail = QStringLiteral("%1 · %2").arg(net::format_time_short(ms, true), topup_status_text(status));
        r.pending = status == QLatin1String("pending");
        rows.append(r);
    }
    return rows;
}

// Serves both the refresh and the reply to an add or remove. Managing is allowed only on a JSON
// true; a missing member or the text "true" counts as no.
void AdminFeature::apply_team(const Json& reply, const net::JsonListLengths& listed)
{
    AppBridgeAdminView& v = m_view;
    const Json& can = json_member(reply, "canManage");
    v.set_admin_can_manage(can.is_boolean() && can.get<bool>());
    const Json& admins = json_member(reply, "admins");
    v.set_admin_team_rows(net::admin_team_rows_from_json(admins, json_text(reply, "owner")));
    v.set_admin_team_sent(int(std::min<size_t>(net::listed_length(listed, "admins", admins), INT32_MAX)));
}

void AdminFeature::on_admin_add_admin(int index, const QString& typed)
{
    AppBridgeAdminView& v = m_view;
    const auto* players = v.online_player_rows();
    // A negative index, as when nothing is chosen, lands on the placeholder row, whose empty id
    // then fails the check below.
    const int at = std::max(index, 0);
    // The picker's first row is the placeholder with an empty id.
    const QVariantMap row = at < players->rowCount() ? players->get(at) : QVariantMap();
    const QString picked = row.value(QStringLiteral("steam_id"), row.value(QStringLiteral("id"))).toString();
    const QString t = typed.trimmed();
    // A typed id wins over the picked player.
    const QString id = t.isEmpty() ? picked : t;
    if (!admin_valid_steam_id(id)) {
        v.set_admin_status(QStringLiteral("❌ เลือกผู้เล่น หรือใส่ SteamID64 (ตัวเลข 17 หลัก)"));
        v.set_admin_status_bad(true);
        return;
    }
    set_admin(id, true);
}

void AdminFeature::on_admin_remove_admin(const QString& steam_id, const QString& name)
{
    m_confirm.ask({ QStringLiteral("🛡️"), QStringLiteral("ลบ %1 ออกจากแอดมิน?").arg(name),
                      QStringLiteral("คนนี้จะใช้ปุ่มแอดมินในแอปและเว็บไม่ได้อีก"), QStringLiteral("ลบแอดมิน"), true },
        [this, steam_id] { set_admin(steam_id, false); });
}

// Works outside send_action and reports on the team's own status line, not on the centre or coin
// line.
void AdminFeature::set_admin(const QString& steam_id, bool on)
{
    AppBridgeAdminView& v = m_view;
    v.set_admin_status(QStringLiteral("⏳ กำลังบันทึก…"));
    v.set_admin_status_bad(false);
    Json body = Json::object();
    body["steamId"] = steam_id.toStdString();
    body["on"] = on;
    features::feature_change(
        m_requests, { QStringLiteral("/api/admin/admins"), body, size_t(net::kRowsMax) },
        [this, on](const net::ApiResult& r) {
            AppBridgeAdminView& b = m_view;
            if (!r.ok()) {
                b.set_admin_status(features::failure_mark(r) + r.error);
                b.set_admin_status_bad(!r.outcome_unknown);
                return;
            }
            // The reply carries the team after the change, so the rows are updated from it
            // directly.
            apply_team(*r.value, r.listed);
            // Any value other than "live" is reported as taking effect after the next server
            // restart.
            const QString effect = json_text(*r.value, "game") == QLatin1String("live")
                ? QStringLiteral("มีผลในเกมทันที")
                : QStringLiteral("มีผลในเกมหลังเซิร์ฟรีสตาร์ทครั้งถัดไป");
            b.set_admin_status(QStringLiteral("✅ %1 แล้ว · %2")
                                   .arg(on ? QStringLiteral("เพิ่มแอดมิน") : QStringLiteral("ลบแอดมิน"), effect));
        },
        [this] { admin_refresh_lists(); });
}

void AdminFeature::apply_topups(const Json& reply)
{
    AppBridgeAdminView& v = m_view;
    // The field holds what the admin types; only a new number at the
    // service replaces it, so neither a refresh nor the tab's rebuilding does.
    if (const QString number = json_text(reply, "promptpay"); number != m_promptpay_seen) {
        m_promptpay_seen = number;
        v.set_admin_promptpay_text(number);
    }
    const Json& list = json_member(reply, "list");
    // Counted over the whole list received, so pending entries beyond the rows shown are included.
    int pending = 0;
    for (const Json& e : net::json_elements(list))
        if (e.is_object() && json_text(e, "status") == QLatin1String("pending"))
            ++pending;
    v.set_topup_pending_count(QString::number(pending));
    const QString sig = net::topup_signature_keys(list).join(QLatin1Char(','));
    // An unchanged list leaves the rows and pictures as they are. An empty table is filled even
    // when the signature matches.
    if (sig != m_topup_signature || v.topup_review_rows()->rowCount() == 0) {
        m_topup_signature = sig;
        publish_topup_rows(topup_review_rows_from_json(list));
    }
    fetch_missing_slips();
}

void AdminFeature::fetch_missing_slips()
{
    // Each slip is asked for once: one that failed keeps an empty entry, and
    // its row the black box, for the rest of the run.
    for (const TopUpReviewRow& r : m_view.topup_review_rows()->rows()) {
        if (m_slips.contains(r.id) || m_slip_fetching.contains(r.id))
            continue;
        const auto seg = net::net_path_segment(r.id);
        if (!seg)
            continue;
        // Marked before the request goes out, so a refresh that comes while the slip is loading
        // does not ask for it a second time.
        m_slip_fetching.insert(r.id);
        const QString path = QStringLiteral("/api/admin/topups/%1/slip").arg(*seg);
        features::feature_fetch_picture(
            m_requests, path, 1600, QString(), [this, id = r.id](const features::PictureResult& result) {
                m_slip_fetching.remove(id);
                const QImage* picture = std::get_if<QImage>(&result);
                if (!picture || picture->isNull())
                    qCInfo(lcAdmin) << "slip of top-up" << id
                                    << "not loaded:" << (picture ? QString() : std::get<QString>(result))
                                    << "- not asked again in this run";
                apply_slip(id, picture ? *picture : QImage());
            });
    }
}

void AdminFeature::publish_topup_rows(QList<TopUpReviewRow> rows)
{
    // The pictures go to the image provider under one name per row, so it
    // never holds more than the rows shown.
    AppBridgeAdminView& v = m_view;
    ++m_slip_revision;
    for (int i = 0; i < rows.size(); ++i) {
        const QImage picture = m_slips.value(rows[i].id);
        // Stored even when there is no picture: names belong to rows, and the row would otherwise
        // keep the slip of the top-up that stood there before.
        v.pictures().store(QStringLiteral("topup_slip_%1").arg(i), picture);
        rows[i].slip = picture.isNull() ? QString() : slip_address(i, m_slip_revision);
    }
    v.set_topup_review_rows(rows);
}

void AdminFeature::apply_slip(const QString& id, const QImage& picture)
{
    // An id enters the order once, on its first result, which keeps m_slip_order in step with the
    // entries of m_slips.
    if (!m_slips.contains(id))
        m_slip_order.push_back(id);
    m_slips.insert(id, picture);
    // Bounded: the oldest entries that no row shows now are forgotten first.
    const auto* model = m_view.topup_review_rows();
    auto shown = [&](const QString& key) {
        for (const TopUpReviewRow& r : model->rows())
            if (r.id == key)
                return true;
        return false;
    };
    // Goes from oldest to newest and stops once the limit is met. Rows on screen are passed over,
    // so the cache may stay above the limit. A forgotten slip is fetched again if its row comes
    // back.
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
    // A slip whose row has gone stays in the cache without a redraw.
    if (touched)
        publish_topup_rows(rows);
}

// Approving is sent at once; rejecting asks first.
void AdminFeature::on_admin_topup_decide(const QString& id, bool approve)
{
    if (approve) {
        decide_topup(id, true);
        return;
    }
    m_confirm.ask({ QString(), QStringLiteral("ปฏิเสธรายการนี้?"), QStringLiteral("ผู้เล่นจะไม่ได้เหรียญจากรายการนี้"),
                      QStringLiteral("ปฏิเสธ"), true },
        [this, id] { decide_topup(id, false); });
}

void AdminFeature::decide_topup(const QString& id, bool approve)
{
    const auto seg = net::net_path_segment(id);
    if (!seg)
        return;
    // Guards by id alone, so a rejection is also dropped while an approval is under way. The hold
    // in send_action would let it pass, because the body differs.
    if (m_topup_deciding.contains(id)) {
        qCInfo(lcAdmin) << "top-up" << id << "already being decided; the second decision is dropped";
        return;
    }
    m_topup_deciding.insert(id);
    Json body = Json::object();
    body["decision"] = approve ? "approve" : "reject";
    send_action(
        QStringLiteral("/api/admin/topups/") + *seg, body,
        approve ? QStringLiteral("อนุมัติเติมเงิน") : QStringLiteral("ปฏิเสธเติมเงิน"),
        [this] {
            // Forgetting the signature makes the list read next count as changed, so the table is
            // redrawn with the decision.
            m_topup_signature.clear();
            admin_refresh_lists();
        },
        [this, id] { m_topup_deciding.remove(id); });
}

// The field keeps what was typed. It is replaced when a later top-up reply brings a number other
// than the one last seen.
void AdminFeature::on_admin_save_promptpay(const QString& number)
{
    Json body = Json::object();
    body["promptpay"] = number.trimmed().toStdString();
    send_action(QStringLiteral("/api/admin/economy"), body, QStringLiteral("บันทึกเบอร์ PromptPay"));
}

// Opens the cached slip in the skin preview. Nothing happens while the slip is loading or after it
// has failed.
void AdminFeature::on_admin_topup_action(const QString& id)
{
    const QImage picture = m_slips.value(id);
    if (picture.isNull())
        return;
    AppBridgeAdminView& v = m_view;
    v.set_skin_preview_image(picture);
    v.set_skin_preview_open(true);
}
