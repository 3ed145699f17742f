/*
 * Turns the answers of the pass, buy and claim requests into view properties. Successful loads,
 * purchases and claims all go through pass_apply_state, so the three answers are read as one
 * shape. m_load_no orders them: a load is shown only while its number is still the current one,
 * and a successful purchase or claim, or a reset, raises the number to retire loads on their way.
 * The busy flag and m_hold keep purchases and claims apart; after an unknown outcome pass_reload
 * holds further changes and reads the pass again.
 */
#include "pass/pass.h"

#include "bridge/kemrapassrules.h"
#include "features/confirm.h"
#include "features/format.h"
#include "features/request.h"
#include "net/readers.h"
#include "shop/shop.h"
#include "stash/stash.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcPass, "morkalin.pass")

using net::Json;
using net::json_member;
using net::json_text;

namespace {

// The position is the rank that pass_tier_index gives a tier and the track_index of a reward cell,
// so the order must match both. The loop in pass_reward_rows_from_json counts on four entries.
constexpr const char* kTracks[] = { "free", "pass", "premium", "premiumplus" };

// A number as a 32-bit float, negatives as 0, cut to an integer.
int pass_number(const Json& v, int missing, bool at_least_one)
{
    const auto x = net::json_number(v);
    // The fallback is returned as it stands; at_least_one does not raise it.
    if (!x)
        return missing;
    const float f = float(*x);
    int n = 0;
    // The range is settled before the cast, because converting NaN or a float too large for int is
    // undefined. As a float 2147483647 rounds up to 2147483648, so >= catches each value int
    // cannot hold. 2.9 becomes 2 and -5 becomes 0.
    if (std::isnan(f) || f <= 0)
        n = 0;
    else if (f >= 2147483647.0f)
        n = 2147483647;
    else
        n = int(f);
    // With at_least_one a value such as 0.5, cut to 0 above, comes out as 1.
    return at_least_one && n == 0 ? 1 : n;
}

} // namespace

int pass_tier_index(const QString& tier)
{
    // The match is exact and case-sensitive: "Premium" or an empty text ranks 0, like the free
    // track.
    if (tier == QLatin1String("premiumplus"))
        return 3;
    if (tier == QLatin1String("premium"))
        return 2;
    if (tier == QLatin1String("pass"))
        return 1;
    return 0;
}

PassRewardCell pass_read_track_reward(
    const Json& level, const char* track, int track_index, bool reached, int tier, int& claimable)
{
    const auto& rewards = net::json_elements(json_member(json_member(level, "tracks"), track));
    PassRewardCell c;
    QStringList labels;
    bool box = false;
    for (const Json& r : rewards) {
        labels << net::json_label(r, "label");
        // One reward with a "box" key, whatever its value, gives the whole cell the box icon.
        box = box || (r.is_object() && r.contains("box"));
    }
    c.label = labels.join(QStringLiteral(" + "));
    c.claimed = net::json_flag(json_member(level, "claimed"), track);
    c.has_reward = !rewards.empty();
    // A tier opens its own track and the ones below it: tier 2 unlocks tracks 0 to 2 but not 3.
    // Track 0 is open at any tier.
    c.unlocked = track_index == 0 || tier >= track_index;
    // Adds to the caller's counter and never clears it, so one counter can run across all levels
    // and tracks. The caller has to start it at 0.
    if (c.has_reward && c.unlocked && !c.claimed && reached)
        ++claimable;
    c.icon = box ? QStringLiteral("🎁") : QStringLiteral("🍖");
    return c;
}

QList<PassLevelRow> pass_reward_rows_from_json(const Json& levels, int tier, int& claimable)
{
    QList<PassLevelRow> rows;
    for (const Json& level : net::json_elements(levels)) {
        PassLevelRow row;
        // Read before the cells, since each of them needs it to decide whether its reward counts
        // as claimable.
        row.reached = net::json_flag(level, "reached");
        for (int i = 0; i < 4; ++i)
            row.rewards.append(QVariant::fromValue(
                pass_read_track_reward(level, kTracks[i], i, row.reached, tier, claimable)));
        row.level = net::json_int(level, "level");
        rows.append(row);
    }
    return rows;
}

std::optional<QString> pass_ends_text(int64_t ends_at_ms, int64_t now_ms)
{
    // Wide enough for any two times: an end far in the past is simply over.
    const __int128 diff = __int128(ends_at_ms) - now_ms;
    // A difference beyond the 64-bit range is cut to its maximum before it is narrowed, so it
    // cannot wrap into a negative time.
    const int64_t left
        = diff <= 0 ? 0 : int64_t(std::min<__int128>(diff, std::numeric_limits<int64_t>::max()));
    // Less than a full second counts as over: 999 ms gives the ended text, while 1000 ms goes on
    // and shows 0 days and 0 hours.
    if (left <= 999)
        return QStringLiteral("ซีซันนี้จบแล้ว");
    // An end beyond the calendar is no time the season can end at.
    const QString end = net::format_time_short(ends_at_ms, true);
    if (end.isEmpty())
        return std::nullopt;
    // Whole days first, then the whole hours of the rest, with minutes dropped. 93600000 ms is 26
    // hours: 1 day, and 93600 % 86400 / 3600 = 2 hours.
    const int64_t days = left / 86400000;
    const int64_t hours = (left / 1000 % 86400) / 3600;
    return QStringLiteral("เหลือ %1 วัน %2 ชม. · จบ %3").arg(days).arg(hours).arg(end);
}

// The requests and the confirmation are kept by reference and the stash and bag as plain pointers,
// so all of them must outlive this object.
PassFeature::PassFeature(features::Requests& requests, features::Confirmation& confirm,
    AppBridgePassView view, StashFeature* stash, features::Shop* bag)
    : now_ms([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_requests(requests)
    , m_confirm(confirm)
    , m_view(std::move(view))
    , m_stash(stash)
    , m_bag(bag)
{
}

PassHandlers PassFeature::handlers()
{
    return {
        .pass_buy = [this](const QString& tier) { on_pass_buy(tier); },
        .pass_claim_all =
            [this] {
                // A pass purchase or claim is on its way: one at a time.
                if (!m_view.pass_busy() && !m_hold.held())
                    pass_claim_all();
            },
        .shop_refresh = [this] { pass_refresh(); },
    };
}

void PassFeature::pass_refresh(const QString& notice, features::ChangeHold::ReadEnded ended)
{
    // Taken before the request goes out, so the callback can tell whether another load, a
    // purchase, a claim or a reset has come since.
    const quint64 no = ++m_load_no;
    // Each list of the pass state is read to the first kRowsMax entries, on
    // the network thread; a longer one costs only its reading.
    features::feature_request(
        m_requests, { QStringLiteral("/api/pass"), std::nullopt, size_t(net::kRowsMax) },
        [this, no, notice, ended](const net::ApiResult& r) {
            // A newer load is on its way.
            if (no == m_load_no && !r.ok()) {
                m_view.set_pass_loaded(false);
                m_view.set_pass_status(QStringLiteral("โหลดซีซันพาสไม่ได้: ") + r.error);
                m_view.set_pass_status_bad(true);
            } else if (no == m_load_no) {
                // The notice has to follow this call, which clears the status line.
                pass_apply_state(*r.value);
                m_view.set_pass_status(notice);
            }
            // Reported even when the answer was too old to be shown, because whoever waits on
            // `ended` needs to know that this read is over.
            features::read_ended(ended, features::hold_read(r));
        },
        [ended] { features::read_ended(ended, features::ChangeHold::Read::Gone); });
}

// After a purchase or claim of unknown outcome: the pass, its balance, and
// the bag and stash slots it may have filled, as the service holds them.
void PassFeature::pass_reload()
{
    // The line that says so stays over the pass as loaded, and over a read
    // that failed.
    m_hold.begin({ [this](bool on) { m_view.set_pass_reloading(on); },
                     [this, notice = m_view.pass_status()] {
                         // The text was copied when pass_reload ran, so it is the line of that
                         // moment, whatever the status has become since.
                         m_view.set_pass_status(notice);
                         // A failed read has raised this flag in pass_refresh; it is lowered along
                         // with putting the line back.
                         m_view.set_pass_status_bad(false);
                     } },
        { [this, notice = m_view.pass_status()](
              features::ChangeHold::ReadEnded ended) { pass_refresh(notice, ended); } });
    // Only the pass read reports its end to the hold. The coins and the stash are fetched beside
    // it and the hold does not wait for them.
    if (m_bag)
        m_bag->fetch_coins();
    if (m_stash)
        m_stash->stash_refresh();
}

void PassFeature::end_busy()
{
    // Both flags go down together: m_claiming guards pass_claim_all, and the view's flag guards
    // on_pass_buy and the claim handler. Calling this with neither raised changes nothing, so
    // reset can use it at any time.
    m_claiming = false;
    m_view.set_pass_busy(false);
}

void PassFeature::pass_apply_state(const Json& v)
{
    AppBridgePassView& b = m_view;
    b.set_pass_loaded(true);
    b.set_pass_status_bad(false);
    b.set_pass_status({});
    const bool obj = v.is_object();
    static const Json none;
    // A body that is no object is read as a null value, so the numbers below fall back to their
    // defaults instead of keeping those of the former state.
    const Json& src = obj ? v : none;
    b.set_pass_season(pass_number(json_member(src, "season"), 1, true));
    b.set_pass_level(pass_number(json_member(src, "level"), 0, false));
    b.set_pass_max_level(pass_number(json_member(src, "maxLevel"), 1, true));
    b.set_pass_xp(pass_number(json_member(src, "xpInLevel"), 0, false));
    b.set_pass_xp_per_level(pass_number(json_member(src, "xpPerLevel"), 1, true));
    b.set_pass_slots(pass_number(json_member(src, "slots"), 0, false));
    const Json& ends = json_member(src, "endsAt");
    // Anything but a usable time (no integer, or one past the calendar)
    // leaves the text as it was.
    if (ends.is_number_integer())
        if (auto e = net::json_as_int64(ends))
            if (auto text = pass_ends_text(*e, now_ms()))
                b.set_pass_ends_text(*text);
    const QString tier = json_text(src, "tier");
    const int tier_index = pass_tier_index(tier);
    b.set_pass_tier(tier_index);
    QString name;
    // The first entry with the tier's id wins. A tier that is not in the list leaves the name
    // empty instead of keeping the old one.
    for (const Json& t : net::json_elements(json_member(src, "tiers")))
        if (json_text(t, "id") == tier) {
            name = net::json_name(t, "name");
            break;
        }
    b.set_pass_tier_name(name);
    // Only the tiers that get a card: a long list costs what the cards row shows.
    b.set_pass_tier_rows(
        kemrapass_rules::offer_rows(net::pass_tier_rows_from_json(json_member(src, "tiers"))));
    // Counted afresh for each state and handed to the view only after the rows are built, because
    // building them does the counting.
    int claimable = 0;
    b.set_pass_level_rows(pass_reward_rows_from_json(json_member(src, "levels"), tier_index, claimable));
    b.set_pass_claimable(claimable);
    // An answer without an integer balance leaves the shown balance alone.
    const Json& coins = json_member(src, "coins");
    if (coins.is_number_integer())
        if (auto c = net::json_as_int64(coins))
            b.set_coin_balance_text(features::format_grouped_int(*c));
}

// Asks first and pays later. The row found here only fills the question; the closure keeps the
// tier id and not the row pointer, since a new pass state may replace the rows while the question
// is open.
void PassFeature::on_pass_buy(const QString& tier_id)
{
    AppBridgePassView& b = m_view;
    if (!b.pass_loaded() || b.pass_busy() || m_hold.held())
        return;
    const auto* model = b.pass_tier_rows();
    const PassTierRow* row = nullptr;
    for (const PassTierRow& r : model->rows())
        if (r.id == tier_id) {
            row = &r;
            break;
        }
    // An offer without a known price or cost cannot be paid for.
    if (!row || row->owned || row->price < 0 || row->cost < 0)
        return;
    // A cost below the price marks an upgrade: with price 500 and cost 200 the question speaks of
    // paying the difference and names 200 coins. Equal numbers make it a plain purchase.
    const bool upgrade = row->cost < row->price;
    const QString verb = upgrade ? QStringLiteral("อัปเกรดเป็น") : QStringLiteral("ซื้อ");
    const QString note = upgrade ? QStringLiteral(" (จ่ายแค่ส่วนต่าง)") : QString();
    const QString title = QStringLiteral("%1 %2?").arg(verb, row->name);
    // Each arg call fills the lowest markers still open: the cost takes %1, the note and the name
    // %2 and %3, the slot count %4. Reordering the calls would mix them up.
    const QString body = QStringLiteral("ใช้ %1 เหรียญ%2 · ได้รางวัลแถว %3 ทุกเลเวลที่ถึงแล้วและที่จะถึง · +%4 "
                                        "ช่องเก็บไดโนตลอดซีซันนี้")
                             .arg(row->cost)
                             .arg(note, row->name)
                             .arg(row->slot_count);
    const QString accept = QStringLiteral("%1 🪙 %2")
                               .arg(upgrade ? QStringLiteral("อัปเกรด") : QStringLiteral("ซื้อ"))
                               .arg(row->cost);
    m_confirm.ask({ QStringLiteral("🎟️"), title, body, accept, false }, [this, tier_id] {
        // A purchase or claim of unknown outcome came in between.
        if (m_hold.held())
            return;
        // Raised only after the player accepts, so an open or refused question blocks nothing.
        m_view.set_pass_busy(true);
        Json req = Json::object();
        req["tier"] = tier_id.toStdString();
        features::feature_change(
            m_requests, { QStringLiteral("/api/pass/buy"), req, size_t(net::kRowsMax) },
            [this](const net::ApiResult& r) {
                AppBridgePassView& v = m_view;
                v.set_pass_busy(false);
                if (!r.ok()) {
                    v.set_pass_status(r.bare_status == 402 ? QStringLiteral("❌ เหรียญไม่พอ")
                                                           : features::failure_mark(r) + r.error);
                    // An unknown outcome is not shown as an error, since the coins may have been
                    // spent; reading the pass again settles it.
                    v.set_pass_status_bad(!r.outcome_unknown);
                    return;
                }
                // Whatever load was on its way is older than this answer.
                ++m_load_no;
                // Has to run before the success line is set: it clears the status and fills in the
                // tier name which that line shows.
                pass_apply_state(*r.value);
                v.set_pass_status(QStringLiteral("✅ ได้ %1 แล้ว").arg(v.pass_tier_name()));
                v.set_pass_status_bad(false);
                if (m_stash)
                    m_stash->stash_refresh();
            },
            [this] { pass_reload(); }, [this] { end_busy(); });
    });
}

void PassFeature::pass_claim_all()
{
    // Looks at m_claiming and not at the view's busy flag, because a caller may have raised that
    // flag already and its claim would then be dropped.
    if (m_claiming || m_hold.held())
        return;
    m_claiming = true;
    m_view.set_pass_busy(true);
    features::feature_change(
        m_requests, { QStringLiteral("/api/pass/claim"), Json::object(), size_t(net::kRowsMax) },
        [this](const net::ApiResult& r) {
            end_busy();
            AppBridgePassView& v = m_view;
            if (!r.ok()) {
                v.set_pass_status(features::failure_mark(r) + r.error);
                v.set_pass_status_bad(!r.outcome_unknown);
                return;
            }
            ++m_load_no;
            const Json& value = *r.value;
            pass_apply_state(value);
            // The bag belongs to the shop.
            if (m_bag)
                m_bag->bag_apply_items(json_member(value, "bag"));
            const Json& items = json_member(value, "items");
            // A claim that yielded nothing does not open the result list.
            if (items.is_array() && !items.empty()) {
                QList<TextRow> lines;
                for (const QString& line : net::bag_item_lines_from_json(items))
                    lines.append({ line });
                v.set_pass_claim_rows(lines);
                v.set_pass_claim_result_open(true);
            }
            v.set_pass_status({});
        },
        [this] { pass_reload(); }, [this] { end_busy(); });
}

void PassFeature::reset()
{
    // Raised so that a load still on its way finds its number outdated and cannot fill the view
    // again after it is emptied below.
    ++m_load_no;
    end_busy();
    m_hold.reset();
    AppBridgePassView& v = m_view;
    v.set_pass_loaded(false);
    v.set_pass_tier(0);
    v.set_pass_slots(0);
    v.set_pass_tier_name({});
    v.set_pass_tier_rows({});
    v.set_pass_level_rows({});
    v.set_pass_claimable(0);
    v.set_pass_status({});
    v.set_pass_status_bad(false);
}
