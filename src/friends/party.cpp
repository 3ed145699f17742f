/*
 * Builds display-ready party rows: the texts are composed here, so whoever draws them gets
 * finished strings, bar values and flags. hud_collect_party_rows picks the entries and party_row
 * turns one entry into a row; nothing is kept between calls.
 */
#include "friends/party.h"

#include "features/format.h"

#include <algorithm>

namespace features {

namespace {

// Missing, non-numeric and non-finite values count as -1 and show 0.
double stat_or_missing(const net::Json& m, const char* key)
{
    return finite_number(m, key).value_or(-1.0);
}

QString clamped_percent(double v)
{
    return QString::number(percent_of(std::clamp(v, 0.0, 1.0)));
}

HudPartyRow party_row(const net::Json& m)
{
    HudPartyRow row;
    if (!m.is_object()) {
        row.stats_text = QStringLiteral("ไม่ได้อยู่ในเกม");
        return row;
    }
    // The text is printed from the JSON value itself; the finite reading only decides whether a
    // distance is shown.
    if (auto d = finite_number(m, "dist"); d && net::json_member(m, "dist").is_number())
        row.dist_text = net::json_value_text(net::json_member(m, "dist")) + QStringLiteral(" ม.");
    const QString crown = net::json_flag(m, "leader") ? QStringLiteral("👑 ") : QString();
    row.name_text = crown + net::json_name(m, "name");
    const double health = stat_or_missing(m, "health");
    const double stamina = stat_or_missing(m, "stamina");
    // Kept unclamped, so a missing value stays -1 here while its text shows 0.
    row.health = float(health);
    row.stamina = float(stamina);
    row.in_game = net::json_flag(m, "inGame");
    if (row.in_game) {
        QString bone;
        const double b = stat_or_missing(m, "boneBreak");
        if (b > 0)
            bone = QStringLiteral(" · 🦴 %1%").arg(percent_of(std::min(b, 1.0)));
        // One arg call fills all places at once, so a species name containing "%2" is not
        // substituted again.
        row.stats_text = QStringLiteral("%1 · โต %2% · ❤ %3% · ⚡ %4%%5")
                             .arg(net::json_name(m, "species"), clamped_percent(stat_or_missing(m, "growth")),
                                 clamped_percent(health), clamped_percent(stamina), bone);
    } else {
        row.stats_text = QStringLiteral("ไม่ได้อยู่ในเกม");
    }
    // Missing health (-1) is not low; 0 is, and exactly 0.25 is not.
    row.low_health = row.in_game && health >= 0 && health < 0.25;
    return row;
}

} // namespace

QList<HudPartyRow> hud_collect_party_rows(const net::Json& members)
{
    QList<HudPartyRow> rows;
    rows.reserve(4);
    for (const net::Json& m : net::json_elements(members)) {
        if (m.is_object() && net::json_flag(m, "me"))
            continue;
        rows.append(party_row(m));
    }
    return rows;
}

} // namespace features
