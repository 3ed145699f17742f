/*
 * Maps arrays of service JSON to typed rows, with the display texts already composed in Thai.
 * Nearly every public reader passes a small lambda to read_rows, which walks the array, caps its
 * length and collects one row per call. The lambdas read keys through the json_ helpers and share
 * the formatters for animal names, times and short Steam names. Nothing is kept between calls, so
 * a row depends on its element and the arguments alone, plus the system time zone where a time is
 * shown.
 */
#include "net/readers.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace net {

namespace {

// fn must return a row for each element it is given, since it has no way to skip one; row i
// therefore always belongs to element i. The count is capped before reserve, so an oversized array
// cannot drive the allocation either.
template <typename Row, typename Fn> QList<Row> read_rows(const Json& array, Fn fn)
{
    const auto& elements = json_elements(array);
    // No list of the service is this long; a longer one is cut, not laid out.
    const size_t count = std::min(elements.size(), size_t(kRowsMax));
    QList<Row> out;
    out.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        out.push_back(fn(elements[i]));
    return out;
}

QString history_time(const Json& e)
{
    return format_time_short(json_whole(e, "at"), true);
}

} // namespace

// The lookup is exact and case-sensitive: "deer" gives the Thai name, while "Deer" misses the
// table and comes back as "Deer". An id such as "tenontosaurus" becomes "Tenontosaurus".
QString animal_display_name(const QString& id)
{
    static const std::pair<const char*, const char*> names[] = {
        { "deer", "กวาง" },
        { "boar", "หมูป่า" },
        { "goat", "แพะ" },
        { "crab", "ปู" },
        { "rabbit", "กระต่าย" },
        { "chicken", "ไก่" },
        { "bullfrog", "กบ" },
        { "seaturtle", "เต่าทะเล" },
    };
    for (const auto& [key, name] : names)
        if (id == QLatin1String(key))
            return QString::fromUtf8(name);
    // Returned early because id.at(0) below needs at least one character.
    if (id.isEmpty())
        return id;
    // The first character (a whole code point) in upper case, the rest kept.
    int first = id.at(0).isHighSurrogate() && id.size() > 1 ? 2 : 1;
    // Bounded last, as upper-casing can lengthen the text: "ß" becomes "SS".
    return name_bounded(id.left(first).toUpper() + id.mid(first));
}

QString format_time_short(int64_t ms, bool with_date)
{
    // Year 1 to year 9999: beyond them the text would no longer be a date.
    // The milliseconds are kept, so a time before 1970 floors to its minute.
    constexpr int64_t kFirstMs = -62135596800000LL, kLastMs = 253402300799999LL;
    if (ms < kFirstMs || ms > kLastMs)
        return QString();
    // The system zone is applied at each call, so the same ms can read differently after a zone
    // change. In UTC, -1 ms shows as 23:59 of 31/12.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::systemTimeZone());
    if (!t.isValid())
        return QString();
    return t.toString(with_date ? QStringLiteral("dd/MM HH:mm") : QStringLiteral("HH:mm"));
}

QString steam_short_name(const QString& steam_id)
{
    // Counted in code points so that the cut never splits a surrogate pair. "abcdef" gives "Steam
    // …cdef"; an id of four or fewer is shown whole.
    const auto cps = steam_id.toUcs4();
    auto tail = cps.size() > 4 ? cps.mid(cps.size() - 4) : cps;
    return QStringLiteral("Steam …")
        + QString::fromUcs4(reinterpret_cast<const char32_t*>(tail.constData()), tail.size());
}

QList<FriendRow> friend_rows_from_json(const Json& array)
{
    return read_rows<FriendRow>(array, [](const Json& e) {
        FriendRow r;
        r.steam_id = json_text(e, "steamId");
        r.name = json_name(e, "name");
        r.online = json_flag(e, "online");
        // The species takes the place of the word for online when it is known. An offline friend
        // gets the offline text even if a species was sent.
        QString species = json_name(e, "species");
        r.status
            = r.online ? (species.isEmpty() ? QStringLiteral("ออนไลน์") : species) : QStringLiteral("ออฟไลน์");
        r.i_share = json_flag(e, "iShare");
        r.shares_with_me = json_flag(e, "sharesWithMe");
        return r;
    });
}

// Both directions share one element layout; only the incoming flag, set by the caller, tells the
// rows apart.
static QList<FriendRequestRow> request_rows(const Json& array, bool incoming)
{
    return read_rows<FriendRequestRow>(array, [incoming](const Json& e) {
        return FriendRequestRow { json_name(e, "name"), json_text(e, "steamId"), incoming };
    });
}

QList<FriendRequestRow> friend_incoming_rows_from_json(const Json& array)
{
    return request_rows(array, true);
}
QList<FriendRequestRow> friend_outgoing_rows_from_json(const Json& array)
{
    return request_rows(array, false);
}

QList<PartyMemberRow> party_member_rows_from_json(const Json& array)
{
    return read_rows<PartyMemberRow>(array, [](const Json& e) {
        PartyMemberRow r;
        r.name = json_name(e, "name");
        QString bone;
        float bone_break = json_real(e, "boneBreak");
        // Shown only for a positive fraction: 0.25 appends " · 🦴 25%", while 0 leaves the detail
        // line without that part.
        if (bone_break > 0)
            bone = QStringLiteral(" · 🦴 %1%").arg(round_half_away(double(bone_break * 100.0f)));
        // One arg call with all three texts replaces the markers in a single pass, so a "%2"
        // inside a species name is not taken for a marker. Chained arg calls would lose that.
        r.detail = QStringLiteral("%1 · %2%3").arg(json_name(e, "species"), json_percent(e, "growth"), bone);
        r.health = json_real(e, "health");
        r.stamina = json_real(e, "stamina");
        r.me = json_flag(e, "me");
        // The player's own row has a blank distance, a numeric "dist" gets the metre unit, and
        // anything else shows a dash, so unknown does not look like zero.
        if (r.me)
            r.dist = QString();
        else if (json_number(json_member(e, "dist")))
            r.dist = json_text(e, "dist") + QStringLiteral(" ม.");
        else
            r.dist = QStringLiteral("–");
        return r;
    });
}

QList<NearbyPlayerRow> nearby_rows_from_json(const Json& array)
{
    return read_rows<NearbyPlayerRow>(array, [](const Json& e) {
        NearbyPlayerRow r;
        r.steam_id = json_text(e, "steamId");
        // Without a number dist keeps its default of -1. The value passes through float first and
        // so has single precision: 16777217 becomes 16777216.
        if (auto d = json_number(json_member(e, "dist")))
            r.dist = float_to_int64(double(float(*d)));
        return r;
    });
}

QList<SpeciesCountRow> species_count_rows_from_json(const Json& array)
{
    return read_rows<SpeciesCountRow>(array, [](const Json& e) {
        // Lower-cased so that species compare without regard to case. Elements that differ only in
        // case stay separate rows and are not summed.
        return SpeciesCountRow { json_text(e, "species").toLower(), json_count(e, "count") };
    });
}

QList<ShopCorpseRow> corpse_shop_rows_from_json(const Json& array)
{
    return read_rows<ShopCorpseRow>(array, [](const Json& e) {
        // The raw id stays in the row beside the display name, which cannot be turned back into an
        // id.
        QString id = json_text(e, "id");
        return ShopCorpseRow { id, animal_display_name(id), json_name(e, "size"), json_int(e, "price") };
    });
}

QList<BagCorpseRow> bag_count_rows_from_json(const Json& array)
{
    return read_rows<BagCorpseRow>(array, [](const Json& e) {
        QString id = json_text(e, "id");
        return BagCorpseRow { id, animal_display_name(id), json_name(e, "size"), json_int(e, "count") };
    });
}

QString lootbox_odds_text(const Json& box)
{
    const Json& weights = json_member(box, "weights");
    auto weight = [&](const char* k) { return json_number(json_member(weights, k)).value_or(0.0); };
    double small = weight("small"), medium = weight("medium"), large = weight("large");
    double total = small + medium + large;
    // Written as a negated comparison so that NaN is caught as well as zero and negative sums.
    // With all weights missing the shares become 0% instead of a division by zero.
    if (!(total > 1e-9))
        total = 1e-9;
    // Each share is rounded on its own, so the three need not add up to 100: weights 2, 1, 1 give
    // 50, 25, 25, but 1, 1, 1 give 33 three times.
    auto share = [&](double w) { return QString::number(round_half_away(w * 100.0 / total)); };
    // Only the keys of "counts" matter here, not their values: keys 1 and 3 give "1-3", a single
    // key 2 gives "2", and no keys leave the amount at 1.
    std::vector<int64_t> counts = json_integer_keys(json_member(box, "counts"));
    int64_t lo = 1, hi = 1;
    if (!counts.empty()) {
        lo = *std::min_element(counts.begin(), counts.end());
        hi = *std::max_element(counts.begin(), counts.end());
    }
    QString amount = lo == hi ? QStringLiteral("%1 ชิ้น").arg(lo) : QStringLiteral("%1-%2 ชิ้น").arg(lo).arg(hi);
    return QStringLiteral("เล็ก %1% · กลาง %2% · ใหญ่ %3% · ได้ %4")
        .arg(share(small), share(medium), share(large), amount);
}

QList<LootBoxRow> lootbox_rows_from_json(const Json& array)
{
    return read_rows<LootBoxRow>(array, [](const Json& e) {
        return LootBoxRow { json_text(e, "id"), json_name(e, "name"), lootbox_odds_text(e),
            json_int(e, "price") };
    });
}

QList<TopUpPackageRow> topup_package_rows_from_json(const Json& array)
{
    return read_rows<TopUpPackageRow>(array, [](const Json& e) {
        TopUpPackageRow r;
        // Read twice on purpose: the 64-bit values decide and compute the bonus, the int ones fill
        // the row. 100 baht for 120 coins gives a bonus of +20; equal amounts give none.
        const int64_t baht = json_int64(e, "baht"), coins = json_int64(e, "coins");
        r.baht = json_int(e, "baht");
        r.coins = json_int(e, "coins");
        // From the full values: a package above the 32-bit range keeps its bonus digits.
        // A package without both numbers has no bonus to speak of.
        if (baht >= 0 && coins >= 0 && baht < coins)
            r.bonus = QStringLiteral("โบนัส +%1").arg(uint64_t(coins) - uint64_t(baht)); // never overflows
        return r;
    });
}

QList<MyTopUpRow> topup_history_rows_from_json(const Json& array)
{
    return read_rows<MyTopUpRow>(array, [](const Json& e) {
        // A status other than the three known ones is shown as the service sent it.
        QString status = json_text(e, "status");
        if (status == QLatin1String("pending"))
            status = QStringLiteral("⏳ รอแอดมินตรวจ");
        else if (status == QLatin1String("approved"))
            status = QStringLiteral("✅ ได้เหรียญแล้ว");
        else if (status == QLatin1String("rejected"))
            status = QStringLiteral("❌ ไม่อนุมัติ");
        QString detail = QStringLiteral("%1 ฿ → 🪙 %2")
                             .arg(json_number_shown(e, "baht"), json_number_shown(e, "coins"));
        return MyTopUpRow { status, detail, history_time(e), false };
    });
}

QList<CoinLedgerRow> wallet_ledger_rows_from_json(const Json& array)
{
    return read_rows<CoinLedgerRow>(array, [](const Json& e) {
        int64_t delta = json_whole(e, "delta");
        // The plus sign is added by hand because number only writes a minus: 50 gives "+50", -20
        // gives "-20" and 0 gives "0", which does not count as a gain in the last field.
        QString title = delta > 0 ? QStringLiteral("+%1").arg(delta) : QString::number(delta);
        return CoinLedgerRow { title, json_label(e, "why"), history_time(e), delta > 0 };
    });
}

QList<CorpseItem> corpse_rows_from_json(const Json& array)
{
    return read_rows<CorpseItem>(array, [](const Json& e) {
        return CorpseItem { animal_display_name(json_text(e, "species")), json_name(e, "size") };
    });
}

QStringList bag_item_lines_from_json(const Json& array)
{
    // A QList of QString is what QStringList is in Qt 6, so read_rows can build the lines
    // directly.
    return read_rows<QString>(array, [](const Json& e) {
        return QStringLiteral("🍖 %1 (ซาก%2) · %3")
            .arg(animal_display_name(json_text(e, "species")), size_label(json_text(e, "size")),
                json_name(e, "from"));
    });
}

QList<PassTierRow> pass_tier_rows_from_json(const Json& array)
{
    return read_rows<PassTierRow>(array, [](const Json& e) {
        PassTierRow r;
        r.id = json_text(e, "id");
        r.name = json_name(e, "name");
        r.price = json_int(e, "price");
        r.slot_count = json_int(e, "slots");
        r.owned = json_flag(e, "owned");
        r.cost = json_int(e, "cost");
        return r;
    });
}

QList<AdminTeamRow> admin_team_rows_from_json(const Json& array, const QString& owner)
{
    return read_rows<AdminTeamRow>(array, [&owner](const Json& e) {
        AdminTeamRow r;
        r.steam_id = json_text(e, "steamId");
        r.online = json_flag(e, "online");
        // Either the element's own flag or a match with the given owner id is enough. It must be
        // set before r.line, which appends the owner mark from it.
        r.owner = json_flag(e, "owner") || r.steam_id == owner;
        QString name = json_name(e, "name");
        // The fallback keeps a nameless member recognisable by the end of the id.
        r.name = name.isEmpty() ? steam_short_name(r.steam_id) : name;
        r.line = QStringLiteral("%1 · %2%3")
                     .arg(r.steam_id, r.online ? QStringLiteral("ออนไลน์") : QStringLiteral("ออฟไลน์"),
                         r.owner ? QStringLiteral(" · เจ้าของเซิร์ฟ") : QString());
        return r;
    });
}

QList<AdminPlayerRow> admin_player_rows_from_json(
    const Json& array, const QString& own_steam_id, const QString& selected_steam_id)
{
    return read_rows<AdminPlayerRow>(array, [&](const Json& e) {
        AdminPlayerRow r;
        r.steam_id = json_text(e, "steamId");
        QString name = json_name(e, "name");
        // The marks are independent of each other: an admin without a name who is also the current
        // user reads "🛡️ ? (คุณ)".
        r.title = (json_flag(e, "admin") ? QStringLiteral("🛡️ ") : QString())
            + (name.isEmpty() ? QStringLiteral("?") : name)
            + (r.steam_id == own_steam_id ? QStringLiteral(" (คุณ)") : QString());
        r.detail = QStringLiteral("%1 · โต %2 · ❤ %3")
                       .arg(json_name(e, "species"), json_percent(e, "growth"), json_percent(e, "health"));
        r.selected = r.steam_id == selected_steam_id;
        return r;
    });
}

// Joins id and status so that a key changes when the status does: "7pending" turns into
// "7approved". Comparing two such lists therefore reveals a changed order as well as an added one.
QStringList topup_signature_keys(const Json& array)
{
    return read_rows<QString>(
        array, [](const Json& e) { return json_text(e, "id") + json_text(e, "status"); });
}

// Scales world coordinates linearly into the frame's width and height. The frame's max must differ
// from its min on both axes, since the difference is the divisor; a default MapFrame does not meet
// this.
QList<ZonePoint> zone_points_from_json(const Json& array, const MapFrame& f)
{
    return read_rows<ZonePoint>(array, [&f](const Json& e) {
        double x = 0, y = 0;
        // Sizes are tested before indexing because a const Json array must not be read past its
        // end. A missing or non-numeric coordinate counts as world 0, so the point is kept and the
        // outline keeps its number of corners.
        if (e.is_array()) {
            if (e.size() > 0)
                x = json_number(e[0]).value_or(0.0);
            if (e.size() > 1)
                y = json_number(e[1]).value_or(0.0);
        }
        // With min_x -100, max_x 300 and width 200, an x of 100 lands at 200 / 400 * 200 = 100.
        // Nothing is clamped: points outside the frame fall below 0 or beyond the width.
        double px = (x - f.min_x) / (f.max_x - f.min_x) * f.width;
        double py = (y - f.min_y) / (f.max_y - f.min_y) * f.height;
        return ZonePoint { float(px), float(py) };
    });
}

void sample_pass_level_push(int n, Json& levels)
{
    // Nested lists of string-and-value pairs become objects, while Json::array marks each track as
    // a list even with one entry. Levels below 6 count as reached, and none has a claimed entry.
    Json level = {
        { "level", n },
        { "reached", n < 6 },
        { "tracks",
            { { "free", Json::array({ { { "label", "ซากขนาดเล็ก" }, { "species", "goat" } } }) },
                { "pass", Json::array({ { { "label", "กล่องสุ่ม" }, { "box", "small" } } }) },
                { "premium",
                    Json::array({ { { "label", "ซากขนาดกลาง" }, { "species", "tenontosaurus" } } }) },
                { "premiumplus", Json::array({ { { "label", "กล่องรางวัลใหญ่" }, { "box", "big" } } }) } } },
        { "claimed", Json::object() },
    };
    // Anything but an array, a null included, is replaced, so earlier content of another type is
    // lost. Repeated calls on the same array append in call order.
    if (!levels.is_array())
        levels = Json::array();
    levels.push_back(std::move(level));
}

} // namespace net
