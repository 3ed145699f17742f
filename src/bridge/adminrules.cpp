/*
 * Turns plain values into the labels and switch states that the AdminRules methods pass on to QML.
 * The functions keep no state; growth_text builds on growth_percent, so the shown text and the
 * number always agree.
 */
#include "bridge/adminrules.h"

#include "bridge/uirules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace admin_rules {

QString player_count_text(int players)
{
    return QString::number(players);
}

QString team_count_text(int admins)
{
    return QString::number(admins) + QStringLiteral(" คน");
}

QString team_member_title(const QString& name, bool owner)
{
    return (owner ? QStringLiteral("👑 ") : QStringLiteral("🛡️ ")) + name;
}

bool rainbow_toggle_enabled(bool known, bool allowed, bool saving)
{
    return known && allowed && !saving;
}

QString rainbow_toggle_text(bool saving, bool on)
{
    // Tested first, so a running save hides the on/off label.
    if (saving)
        return QStringLiteral("กำลังบันทึก…");
    return on ? QStringLiteral("ปิดสีรุ้งของฉัน") : QStringLiteral("เปิดสีรุ้งของฉัน");
}

int growth_percent(double value)
{
    // The same five-step rounding as the HUD size slider.
    const double n = ui_rules::hud_scale_step(value);
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined; NaN and infinities give 0.
    return std::isfinite(n) ? int(std::clamp(n, lo, hi)) : 0;
}

QString growth_text(double value)
{
    return QString::number(growth_percent(value)) + QLatin1Char('%');
}

QString prime_condition_text(int index, bool done, const QString& label)
{
    // Widened before adding 1, so the largest int index cannot overflow.
    return (done ? QStringLiteral("☑  ") : QStringLiteral("☐  ")) + QString::number(qint64(index) + 1)
        + QStringLiteral(". ") + label;
}

} // namespace admin_rules
