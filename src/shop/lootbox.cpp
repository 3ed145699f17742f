// Loot-box openings: the confirmation, the capsule animation that plays at
// least 2.4 s, and the result panel.
#include "shop/shop.h"

#include "features/confirm.h"
#include "features/request.h"
#include "net/readers.h"

namespace features {

void Shop::on_lootbox_open(const QString& box_id)
{
    // A catalog row without an id must not match an empty press; after an
    // opening that may have been made, the next waits for the balance.
    if (m_view.lootbox_spinning() || m_hold.held() || box_id.trimmed().isEmpty())
        return;
    const QList<LootBoxRow>& boxes = m_view.lootbox_rows()->rows();
    auto it = std::find_if(boxes.begin(), boxes.end(), [&](const LootBoxRow& b) { return b.id == box_id; });
    // A box without a price (-1) is not on sale.
    if (it == boxes.end() || it->price < 0)
        return;
    const QString price = QString::number(it->price);
    Question c { QStringLiteral("🎁"), QStringLiteral("เปิด%1?").arg(it->name),
        QStringLiteral("ใช้ %1 เหรียญ · %2 · เข้ากระเป๋า").arg(price, it->odds),
        QStringLiteral("เปิด 🪙 %1").arg(price), false };
    m_confirm.ask(c, [this, box_id] { start_lootbox(box_id); });
}

void Shop::begin_lootbox_opening(const QString& box_id)
{
    AppBridgeShopView& v = m_view;
    v.set_loot_box_id(box_id);
    v.set_loot_result_open(true);
    v.set_lootbox_spinning(true);
    v.set_lootbox_phase(0);
    v.set_loot_title(QStringLiteral("กำลังเปิดแคปซูลรางวัล…"));
    v.set_loot_picture(QString());
    v.set_lootbox_best_size(QString());
    v.set_lootbox_unknown(false);
    v.set_loot_detail(QStringLiteral("รอผลรางวัลจากเซิร์ฟเวอร์"));

    stop_lootbox_timer();
    m_lootbox_counter = 0;
    m_lootbox_timer = std::make_unique<QTimer>();
    m_lootbox_timer->setInterval(60);
    QObject::connect(m_lootbox_timer.get(), &QTimer::timeout, [this] {
        m_lootbox_counter = (m_lootbox_counter + 1) % 120;
        if (m_window_shown)
            m_view.set_lootbox_phase(m_lootbox_counter);
    });
    m_lootbox_timer->start();
}

void Shop::start_lootbox(const QString& box_id)
{
    if (m_view.lootbox_spinning() || m_hold.held())
        return;
    begin_lootbox_opening(box_id);

    const net::SessionToken asked = m_requests.client.session_now();
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // The result waits for the rest of the 2.4 s so that the animation plays.
    auto deliver = [this, asked, started](const net::ApiResult& r) {
        const qint64 left = kLootboxMinMs - started->elapsed();
        if (left <= 0) {
            finish_lootbox(asked, r);
            return;
        }
        // Precise: a coarse timer of two seconds and more may fire 5 % early.
        QTimer::singleShot(
            int(left), Qt::PreciseTimer, &m_requests.owner, [this, asked, r] { finish_lootbox(asked, r); });
    };
    feature_request(m_requests,
        { QStringLiteral("/api/shop/lootbox"), net::Json { { "box", box_id.toStdString() } } }, deliver,
        [this] {
            stop_lootbox_timer();
            m_view.set_lootbox_spinning(false);
            m_view.set_loot_result_open(false);
        });
}

void Shop::stop_lootbox_timer()
{
    m_lootbox_timer.reset();
}

void Shop::finish_lootbox(const net::SessionToken& asked, const net::ApiResult& r)
{
    stop_lootbox_timer();
    m_view.set_lootbox_spinning(false);
    // The session may have ended while the animation played out.
    if (!asked.current()) {
        // Another account's or service's draw: nothing of it is shown here.
        m_view.set_loot_result_open(false);
        return;
    }
    if (r.ok()) {
        apply_lootbox_prizes(*r.value);
        clear_failure();
    } else {
        m_view.set_lootbox_unknown(r.outcome_unknown);
        m_view.set_loot_title(failure_mark(r) + r.error);
        // Nothing is awaited any more: the "waiting for the result" line goes.
        m_view.set_loot_detail(QString());
        // The view was put away while the box spun: the outcome still shows.
        if (!m_view.loot_result_open())
            m_notices.push_toast(m_view.loot_title(), 1);
    }
    // A failed or timed-out answer may still have charged the coins.
    r.outcome_unknown ? reload_wallet() : fetch_wallet();
}

void Shop::apply_lootbox_prizes(const net::Json& v)
{
    QList<net::CorpseItem> items = net::corpse_rows_from_json(net::json_member(v, "items"));
    if (items.isEmpty()) {
        const net::Json& sp = net::json_member(v, "species");
        const QString species = sp.is_string() || sp.is_number() ? net::json_value_text(sp) : QString();
        items.append({ net::animal_display_name(species), net::json_text(v, "size") });
    }
    auto any = [&](const char* size) {
        return std::any_of(items.begin(), items.end(),
            [&](const net::CorpseItem& i) { return i.size == QLatin1String(size); });
    };
    const QString best = any("large") ? QStringLiteral("large")
        : any("medium")               ? QStringLiteral("medium")
                                      : QStringLiteral("small");
    QStringList names, labels;
    for (const net::CorpseItem& i : items) {
        names.append(i.species);
        labels.append(QStringLiteral("ซาก") + net::size_label(i.size));
    }
    const QString joined = names.join(QStringLiteral(", "));
    show_coins(net::json_whole(v, "coins"));
    bag_apply_items(net::json_member(v, "bag"));
    m_view.set_loot_title(QStringLiteral("ได้ ") + joined);
    m_view.set_loot_detail(labels.join(QStringLiteral(" · ")) + QStringLiteral(" · เข้ากระเป๋าแล้ว"));
    m_view.set_lootbox_best_size(best);
    const net::Json& first = net::json_elements(net::json_member(v, "items")).empty()
        ? net::json_member(v, "species")
        : net::json_member(net::json_elements(net::json_member(v, "items")).front(), "species");
    const net::Json& top = net::json_member(v, "species");
    QString picture;
    if (first.is_string())
        picture = QString::fromStdString(first.get<std::string>());
    else if (top.is_string())
        picture = QString::fromStdString(top.get<std::string>());
    m_view.set_loot_picture(picture);
    m_notices.push_toast(QStringLiteral("🎒 %1 เข้ากระเป๋าแล้ว").arg(joined), 0);
    if (best == QLatin1String("large"))
        m_notices.banner_push(QStringLiteral("coins"), QStringLiteral("🎁"),
            QStringLiteral("ได้ซาก %1!").arg(joined), QStringLiteral("กล่องสุ่มซาก · รางวัลใหญ่"), 4200);
}

void Shop::on_lootbox_ack_opening()
{
    if (!m_view.lootbox_spinning())
        m_view.set_loot_result_open(false);
}

void Shop::on_lootbox_hide_opening()
{
    m_view.set_loot_result_open(false);
}

} // namespace features
