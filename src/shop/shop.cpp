/*
 * Turns the service's answers about the catalog, wallet and bag into view state, and sends
 * purchases, corpse spawns and the daily claim. Presses arrive through the handler table; a
 * purchase or spawn first passes a confirmation, and its answer ends in the status line. Catalog
 * and wallet reads draw a ticket from their read order when sent, and an answer whose ticket is
 * refused is not applied. The last catalog stays in m_catalog, where a purchase looks up its
 * price, so nothing can be bought before one has loaded. A change of unknown outcome starts a read
 * under m_hold, and the handlers here turn presses away while it is held.
 */
#include "shop/shop.h"

#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"
#include "net/readers.h"

#include <cmath>
#include <numeric>

namespace features {

namespace {

// Cards in one line. It is also the size of a corpse page, so the page arithmetic and the padding
// of both corpse and bag rows depend on it.
constexpr int kLine = 5;
// Also the mark by which read_loaded recognises a load failure on the status line; a message that
// starts otherwise is left standing there.
const QString kLoadFailed = QStringLiteral("โหลดร้านค้าไม่ได้: ");
// The loot boxes on offer stand side by side in one row, a card each: the
// shop offers the first eight.
constexpr int kLootBoxesShown = 8;

// A price or amount as the dialogs show it; empty when the service sent none.
QString amount_text(const net::Json& v)
{
    // A number and a string are both taken as sent; null, booleans, lists and objects give the
    // empty text.
    if (v.is_string() || v.is_number())
        return net::json_value_text(v);
    return QString();
}

// A price that can be paid: a finite, non-negative number.
bool has_price(const net::Json& v)
{
    // Zero passes, so a free corpse can still be bought. The finite check is needed beside the
    // sign check because infinity is also >= 0.
    auto n = net::json_number(v);
    return n && std::isfinite(*n) && *n >= 0;
}

// The result is compared with a row's size in refresh_corpse_page. Empty stands for no filter and
// is what 0 and any unlisted number give.
QString corpse_filter_size(int filter)
{
    switch (filter) {
    case 1:
        return QStringLiteral("small");
    case 2:
        return QStringLiteral("medium");
    case 3:
        return QStringLiteral("large");
    default:
        return QString();
    }
}

// Clamps before narrowing, since a plain cast would give an unrelated number: 3,000,000,000
// becomes 2,147,483,647.
int to_i32(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

// The hint is read back from m_view, so m_view must stay declared before m_bag_hint: members are
// initialised in declaration order. It has to be taken here, because set_status later overwrites
// the same view property.
Shop::Shop(
    Requests& requests, Confirmation& confirm, Notices& notices, SlipPicker& slips, AppBridgeShopView view)
    : m_requests(requests)
    , m_confirm(confirm)
    , m_notices(notices)
    , m_slips(slips)
    , m_view(view)
    , m_bag_hint(m_view.corpse_bag_hint())
{
}

// The lambdas keep a bare `this`, so the Shop must outlive the table and stay at its address.
ShopHandlers Shop::handlers()
{
    return {
        .bag_spawn_corpse = [this](const QString& s) { on_bag_spawn_corpse(s); },
        .daily_claim = [this] { on_daily_claim(); },
        .lootbox_ack_opening = [this] { on_lootbox_ack_opening(); },
        .lootbox_hide_opening = [this] { on_lootbox_hide_opening(); },
        .lootbox_open = [this](const QString& id) { on_lootbox_open(id); },
        .shop_buy_corpse = [this](const QString& id) { on_buy_corpse(id); },
        .shop_change_corpse_page = [this](int d) { change_corpse_page(d); },
        .shop_set_corpse_filter = [this](int i) { set_corpse_filter(i); },
        .topup_pick_slip = [this] { on_topup_pick_slip(); },
        .topup_select_package = [this](int i) { on_topup_select_package(i); },
        .topup_send_slip = [this] { on_topup_send_slip(); },
    };
}

void Shop::load()
{
    // Neither read waits for the other, which is why each has its own failure flag and read order.
    fetch_wallet();
    fetch_catalog();
}

// Each list of the catalog is read up to the rows the shop shows; the rest
// costs only its reading, on the network thread.
net::ApiRequest Shop::catalog_request()
{
    // No body goes with it. The read after a slip upload of unknown outcome uses this request as
    // well, so both are held to the same row limit.
    return { QStringLiteral("/api/shop"), std::nullopt, size_t(net::kRowsMax) };
}

void Shop::fetch_catalog()
{
    // The ticket is drawn while the callback is built, so it marks the moment of asking, not of
    // answering. A refused answer changes nothing, not even the failure flag.
    feature_request(
        m_requests, catalog_request(), [this, ask = m_catalog_order.ask()](const net::ApiResult& r) {
            if (m_catalog_order.take(ask))
                apply_catalog(r);
        });
}

void Shop::fetch_wallet()
{
    feature_request(m_requests, { QStringLiteral("/api/wallet"), std::nullopt },
        [this, ask = m_wallet_order.ask()](const net::ApiResult& r) {
            if (m_wallet_order.take(ask))
                apply_wallet(r);
        });
}

void Shop::reload_wallet()
{
    // Shares m_wallet_order with fetch_wallet, so a plain read and a holding one are ordered
    // against each other.
    reload_holding({ QStringLiteral("/api/wallet"), std::nullopt }, m_wallet_order, &Shop::apply_wallet);
}

// Hands the hold its view callbacks and a way to start the read. `order` is captured by reference
// and used when the answer comes, so it must be a member of the Shop, never a local. `read` is
// kept by value and not moved out, so the read can be started more than once.
void Shop::reload_holding(
    net::ApiRequest read, features::ReadOrder& order, void (Shop::*apply)(const net::ApiResult&))
{
    // The line that tells the outcome is not known stays over a read that failed.
    m_hold.begin({ [this](bool on) { m_view.set_shop_reloading(on); },
                     [this] { set_status(unknown_outcome_text(), false); } },
        { [this, read = std::move(read), &order, apply](ChangeHold::ReadEnded ended) {
            feature_request(
                m_requests, read,
                [this, &order, ask = order.ask(), apply, ended](const net::ApiResult& r) {
                    // The state is applied before the hold hears of the end, so waiting changes
                    // resume on fresh data. The end is reported for a refused ticket too;
                    // otherwise the hold would go on waiting for a read that is already over.
                    if (order.take(ask))
                        (this->*apply)(r);
                    ended(hold_read(r));
                },
                [ended] { ended(ChangeHold::Read::Gone); });
        } });
}

void Shop::fetch_coins()
{
    feature_request(
        m_requests, { QStringLiteral("/api/wallet"), std::nullopt }, [this](const net::ApiResult& r) {
            // A failure stays silent here: the old balance and bag remain, and neither the status
            // line nor m_wallet_failed changes.
            if (!r.ok())
                return;
            show_coins(net::json_whole(*r.value, "coins"));
            // The home page's bag button counts the bag from its first showing on.
            bag_apply_items(net::json_member(*r.value, "bag"));
        });
}

void Shop::reset_session()
{
    stop_lootbox_timer();
    m_view.set_lootbox_spinning(false);
    m_view.set_loot_result_open(false);
    m_daily_busy = false;
    m_catalog_failed = m_wallet_failed = false;
    m_hold.reset();
    // Cleared by hand, like the two slip flags below: a slip callback with an outdated number
    // returns before it would clear them, and a flag left set would block the next session's
    // uploads.
    m_upload_busy = false;
    // A QR picture still on its way carries the old number, and its callback drops it. The slip
    // number below works the same way.
    ++m_qr_request;
    m_topup_package.reset();
    ++m_slip_request;
    m_slip.reset();
    m_slip_reading = false;
    m_send_when_read = false;
    m_view.set_topup_package_index(-1);
    m_view.set_topup_qr_loading(false);
    m_view.set_topup_qr_image(QImage());
    m_view.set_topup_slip_status(QString());
}

// The view's bag hint doubles as the shop's status line. `bad` sets the error flag that
// clear_failure later goes by.
void Shop::set_status(const QString& text, bool bad)
{
    m_view.set_corpse_bag_hint(text);
    m_view.set_shop_error(bad);
}

// `failed` refers to m_catalog_failed or m_wallet_failed. The prefix must stay in front of the
// error, or read_loaded could not take the line back.
void Shop::read_failed(bool& failed, const QString& error)
{
    failed = true;
    set_status(kLoadFailed + error, true);
}

void Shop::read_loaded(bool& failed)
{
    // The hint returns only when both flags are down. If both reads failed and the wallet then
    // loads, the line stays; once the catalog loads too, it goes. The prefix test spares a
    // purchase result that has replaced the failure in the meantime.
    failed = false;
    // A load that failed earlier is no longer the shop's state.
    if (!m_catalog_failed && !m_wallet_failed && m_view.corpse_bag_hint().startsWith(kLoadFailed))
        set_status(m_bag_hint, false);
}

void Shop::clear_failure()
{
    // Goes by the error flag and not by the prefix, so a refused purchase is wiped as well as a
    // failed load, while a good message stays.
    m_catalog_failed = m_wallet_failed = false;
    if (m_view.shop_error())
        set_status(m_bag_hint, false);
}

void Shop::show_coins(int64_t coins)
{
    m_view.set_coin_balance_text(format_grouped_int(coins));
}

// ---- catalog and corpse pages ---------------------------------------------

void Shop::apply_catalog(const net::ApiResult& r)
{
    // The early return leaves the previous catalog, rows and top-up choice in place, so a failed
    // reload does not empty the shop.
    if (!r.ok()) {
        read_failed(m_catalog_failed, r.error);
        return;
    }
    read_loaded(m_catalog_failed);
    const net::Json& v = *r.value;
    m_corpses = net::corpse_shop_rows_from_json(net::json_member(v, "corpses"));
    // This gets the whole corpse list; the filtered page goes out separately through
    // refresh_corpse_page.
    m_view.set_shop_packages(m_corpses);
    m_view.set_topup_package_rows(net::topup_package_rows_from_json(net::json_member(v, "packages")));
    m_view.set_lootbox_rows(
        net::lootbox_rows_from_json(net::json_member(v, "lootboxes")).mid(0, kLootBoxesShown));
    // A different member from the list "lootboxes" above: one object with a price and the size
    // weights. Without it the note and the button keep their former texts.
    if (v.is_object() && v.contains("lootbox")) {
        const net::Json& box = v["lootbox"];
        const QString price = amount_text(net::json_member(box, "price"));
        const net::Json& w = net::json_member(box, "weights");
        const double small = finite_number(w, "small").value_or(0);
        const double medium = finite_number(w, "medium").value_or(0);
        const double large = finite_number(w, "large").value_or(0);
        // The floor avoids a division by zero: with no weights sent, each share reads 0%. Weights
        // 70, 25 and 5 give 70%, 25% and 5%.
        const double total = std::max(small + medium + large, 1e-9);
        auto pct = [&](double x) {
            // Shares are rounded one by one, so 1, 1, 1 shows 33% three times and not a sum of
            // 100. The clamp bounds the value before rounding, as weights of opposite sign can
            // leave a tiny total under a huge share.
            return QString::number(net::round_half_away(std::clamp(x * 100 / total, -1e15, 1e15)));
        };
        m_view.set_lootbox_note(
            QStringLiteral("🪙 %1 · เล็ก %2% · กลาง %3% · ใหญ่ %4%")
                .arg(price, pct(small), pct(medium), pct(large)));
        m_view.set_lootbox_button_text(
            QStringLiteral("🎁 เปิดกล่อง (🪙 %1)").arg(price));
    }
    m_view.set_promptpay_set(net::json_flag(v, "promptpaySet"));
    m_view.set_topup_history_rows(net::topup_history_rows_from_json(net::json_member(v, "myTopups")));
    refresh_corpse_page();
    // The choice names its package by position: when the new list has
    // another package there, the QR and an upload would be for the wrong one.
    if (m_topup_package && (!m_catalog || !same_package(*m_catalog, v, *m_topup_package)))
        drop_topup_choice();
    // Replaced last: the package comparison above still needs the previous catalog.
    m_catalog = v;
}

void Shop::refresh_corpse_page()
{
    const QString size = corpse_filter_size(m_corpse_filter);
    QList<ShopCorpseRow> selected;
    for (const ShopCorpseRow& c : m_corpses)
        if (size.isEmpty() || c.size == size)
            selected.append(c);
    const int count = int(selected.size());
    // Rounds up, with at least one page: 12 corpses make (12 + 4) / 5 = 3 pages, and none make 1.
    const int pages = std::max(1, (count + kLine - 1) / kLine);
    // Pulls the page back when the list has shrunk or the caller stepped past the end. Only the
    // upper bound is kept here; the setters see to it that the page is not negative.
    m_corpse_page = std::min(m_corpse_page, pages - 1);
    QList<ShopCorpseRow> rows = selected.mid(qsizetype(m_corpse_page) * kLine, kLine);
    rows = pad_to_lines(rows, kLine);
    // An empty selection still shows one line of blank cards.
    if (rows.isEmpty())
        rows = QList<ShopCorpseRow>(kLine);
    m_view.set_corpse_filter(m_corpse_filter);
    m_view.set_corpse_page(m_corpse_page);
    m_view.set_corpse_page_count(pages);
    m_view.set_corpse_total(count);
    m_view.set_corpse_rows(rows);
}

void Shop::set_corpse_filter(int index)
{
    // Out-of-range choices land on the nearest filter: -1 becomes 0 (all sizes), 7 becomes 3
    // (large). The page starts over because its number belonged to the previous selection.
    m_corpse_filter = std::clamp(index, 0, 3);
    m_corpse_page = 0;
    refresh_corpse_page();
}

void Shop::change_corpse_page(int delta)
{
    // Added in 64 bits so that a large delta cannot overflow. Only the lower end is settled here:
    // from the last of three pages (2), +1 gives 3, which refresh_corpse_page brings back to 2.
    m_corpse_page = int(std::clamp<int64_t>(int64_t(m_corpse_page) + delta, 0, INT32_MAX));
    refresh_corpse_page();
}

// ---- corpse purchase and bag ---------------------------------------------

void Shop::on_buy_corpse(const QString& id)
{
    if (!m_catalog || m_hold.held())
        return;
    const net::Json* found = nullptr;
    for (const net::Json& c : net::json_elements(net::json_member(*m_catalog, "corpses"))) {
        const net::Json& cid = net::json_member(c, "id");
        // Compared as text, so an id sent as the number 17 matches "17". The first match wins.
        if ((cid.is_string() || cid.is_number()) && net::json_value_text(cid) == id) {
            found = &c;
            break;
        }
    }
    // An offer without a price is not on sale.
    if (!found || !has_price(net::json_member(*found, "price")))
        return;
    const QString price = amount_text(net::json_member(*found, "price"));
    const QString name = net::animal_display_name(id);
    Question c { QStringLiteral("🍖"), QStringLiteral("ซื้อซาก %1?").arg(name),
        QStringLiteral("ราคา %1 เหรียญ · เก็บเข้ากระเป๋า แล้วกดเสกตอนอยู่ในเกม").arg(price),
        QStringLiteral("ซื้อ 🪙 %1").arg(price), false };
    // The callback takes copies of id and name, not `found`: that points into m_catalog, which a
    // catalog answer may replace while the question is open. The request names the species alone;
    // the price is not sent.
    m_confirm.ask(c, [this, id, name] {
        feature_request(m_requests,
            { QStringLiteral("/api/shop/corpse"), net::Json { { "species", id.toStdString() } } },
            [this, name](const net::ApiResult& r) {
                // Whatever came of it, the balance and bag are read again.
                if (!r.ok()) {
                    // An unknown outcome is not marked as an error, since the purchase may have
                    // gone through.
                    set_status(failure_mark(r) + r.error, !r.outcome_unknown);
                } else {
                    show_coins(net::json_whole(*r.value, "coins"));
                    bag_apply_items(net::json_member(*r.value, "bag"));
                    set_status(QStringLiteral("✅ ซาก %1 เข้ากระเป๋าแล้ว").arg(name), false);
                    m_notices.push_toast(QStringLiteral("🎒 ซาก %1 เข้ากระเป๋าแล้ว").arg(name), 0);
                }
                // Only an unknown outcome holds further changes back until the read has answered;
                // after a success or a plain refusal an ordinary read is enough.
                r.outcome_unknown ? reload_wallet() : fetch_wallet();
            });
    });
}

void Shop::on_bag_spawn_corpse(const QString& species)
{
    // A spawn of unknown outcome may have taken the corpse: none goes out
    // again before the bag is read again.
    if (m_hold.held())
        return;
    const QString name = net::animal_display_name(species);
    Question c { QStringLiteral("✨"), QStringLiteral("เสกซาก %1?").arg(name),
        QStringLiteral("ซากจะเกิดตรงที่ไดโนของคุณยืนอยู่ในเกมตอนนี้"), QStringLiteral("เสกเลย"), false };
    m_confirm.ask(c, [this, species, name] {
        // Shown before the request goes out, so that the answer's own line replaces it.
        set_status(QStringLiteral("⏳ กำลังเสกซาก %1…").arg(name), false);
        feature_request(m_requests,
            { QStringLiteral("/api/bag/spawn"), net::Json { { "species", species.toStdString() } } },
            [this, name](const net::ApiResult& r) {
                // The bag page has no status line: the result is a toast too.
                if (!r.ok()) {
                    set_status(failure_mark(r) + r.error, !r.outcome_unknown);
                    m_notices.push_toast(failure_mark(r) + r.error, 1);
                    // Needed on failure only: a success brings the new bag with it, and the
                    // function applies that directly.
                    r.outcome_unknown ? reload_wallet() : fetch_wallet();
                    return;
                }
                bag_apply_items(net::json_member(*r.value, "bag"));
                const QString done = QStringLiteral("✅ ซาก %1 มาแล้ว! ดูรอบตัวในเกม").arg(name);
                set_status(done, false);
                m_notices.push_toast(done, 0);
            });
    });
}

// Shared by wallet reads, purchases and spawns. The count adds up corpses, not kinds: rows of 3
// and 2 give 5. Counts of zero or less add nothing, but their rows are still shown, and the empty
// flag goes by the rows before padding.
void Shop::bag_apply_items(const net::Json& bag)
{
    const QList<BagCorpseRow> rows = net::bag_count_rows_from_json(bag);
    int64_t total = 0;
    for (const BagCorpseRow& r : rows)
        if (r.count > 0)
            total += r.count;
    m_view.set_corpse_bag_empty(rows.isEmpty());
    m_view.set_bag_corpse_count(to_i32(total));
    m_view.set_corpse_bag_rows(pad_to_lines(rows, kLine));
}

// ---- wallet and daily reward ---------------------------------------------

QList<DailyRewardDayRow> Shop::daily_reward_rows(
    const std::vector<int64_t>& amounts, int64_t streak, bool claimed_today)
{
    // At least 1, so that an empty reward list does not divide by zero in the next line.
    const int64_t n = std::max<int64_t>(int64_t(amounts.size()), 1);
    const int64_t r = streak % n;
    QList<DailyRewardDayRow> rows;
    for (int64_t i = 0; i < int64_t(amounts.size()); ++i) {
        DailyRewardDayRow row;
        row.day = QStringLiteral("วัน %1").arg(i + 1);
        row.coins = QString::number(amounts[size_t(i)]);
        // With 7 rewards and a streak of 9, r is 2 and days 1 and 2 are claimed. A streak of 7
        // gives r = 0, which means either a cycle just completed or a new one about to start:
        // claimed today marks all 7 days, otherwise none.
        row.claimed = i < r || (r == 0 && claimed_today && streak > 0);
        // Set on the day that can be claimed now, so no day has it once today's reward is taken.
        row.today = !claimed_today && i == r;
        rows.append(row);
    }
    return rows;
}

void Shop::apply_wallet(const net::ApiResult& r)
{
    // On failure the balance, reward days, history and bag keep what the last good read showed.
    if (!r.ok()) {
        read_failed(m_wallet_failed, r.error);
        return;
    }
    read_loaded(m_wallet_failed);
    const net::Json& v = *r.value;
    show_coins(net::json_whole(v, "coins"));
    const int64_t streak = net::json_whole(v, "streak");
    const bool claimed = net::json_flag(v, "claimedToday");
    m_view.set_daily_reward_days(
        daily_reward_rows(net::json_collect_integers(net::json_member(v, "rewards")), streak, claimed));
    m_view.set_daily_claimed(claimed);
    // nextReward is read only while today's reward is still open.
    m_view.set_daily_claim_label(claimed
            ? QStringLiteral("✓ รับของวันนี้แล้ว · มาใหม่พรุ่งนี้")
            : QStringLiteral("🎁 รับ %1 เหรียญวันนี้").arg(amount_text(net::json_member(v, "nextReward"))));
    m_view.set_daily_streak_text(QStringLiteral("ล็อกอินต่อเนื่อง %1 วัน").arg(streak));
    m_view.set_coin_history_rows(net::wallet_ledger_rows_from_json(net::json_member(v, "log")));
    bag_apply_items(net::json_member(v, "bag"));
}

void Shop::on_daily_claim()
{
    // One claim at a time: a second press while the first is answered would
    // only be refused by the service.
    if (m_daily_busy || m_hold.held())
        return;
    // Set before sending, so a second press meets it at once. Both the answer and the last
    // callback clear it; otherwise a request that ended without an answer would block claiming
    // until the session is reset.
    m_daily_busy = true;
    feature_change(
        m_requests, { QStringLiteral("/api/wallet/daily"), net::Json::object() },
        [this](const net::ApiResult& r) {
            m_daily_busy = false;
            if (!r.ok()) {
                set_status(failure_mark(r) + r.error, !r.outcome_unknown);
                return;
            }
            const QString reward = amount_text(net::json_member(*r.value, "reward"));
            const QString streak = amount_text(net::json_member(*r.value, "streak"));
            set_status(QStringLiteral("🎁 ได้ %1 เหรียญ! ล็อกอินต่อเนื่อง %2 วัน").arg(reward, streak), false);
            m_notices.banner_push(QStringLiteral("coins"), QStringLiteral("🪙"),
                QStringLiteral("ได้ %1 เหรียญ!").arg(reward), QStringLiteral("ล็อกอินรายวัน · วันที่ %1").arg(streak),
                4200);
            // The answer is used only for the texts; the balance, the day row and the history come
            // from this read.
            fetch_wallet();
        },
        [this] { reload_wallet(); }, [this] { m_daily_busy = false; });
}

} // namespace features
