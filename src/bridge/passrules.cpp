/*
 * Turns pass data into the rewards page's texts, colours, sizes and motion. Each function depends
 * on its arguments alone, so the page must pass matching values: the track and badge functions
 * expect the tier already limited by tier_index, and sweep_x and sweep_opacity must get the same
 * phase.
 */
#include "bridge/passrules.h"

#include "bridge/colors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pass_rules {

namespace {
constexpr double kStride = 86; // an 80 px column and its 6 px gap
const QColor kAmber(0xF2, 0xA9, 0x3B);
} // namespace

int tier_index(bool loaded, int tier)
{
    return loaded ? std::clamp(tier, 0, 3) : 0;
}

bool claim_enabled(bool loaded, int claimable, bool busy)
{
    return loaded && claimable > 0 && !busy;
}

QString claim_label(int claimable)
{
    if (claimable <= 0)
        return QStringLiteral(u"ยังไม่มีรางวัลให้รับ");
    return QStringLiteral(u"🎁 รับรางวัลทั้งหมด (%1)").arg(claimable);
}

QColor claim_color(bool pressed, bool hovered, bool enabled)
{
    // Tested before enabled, so a press darkens a disabled button too.
    if (pressed)
        return color_darker(kAmber, 0.2);
    if (hovered && enabled)
        return color_brighter(kAmber, 0.12);
    return kAmber;
}

QString xp_text(int level, int max_level, int xp, int xp_per_level)
{
    if (level >= max_level)
        return QStringLiteral(u"เต็มแล้ว 👑");
    return QStringLiteral("%1 / %2 XP").arg(xp).arg(xp_per_level);
}

double xp_fraction(int xp, int xp_per_level)
{
    // The cast keeps the fraction that int division would drop. Nothing caps the result at 1.
    return xp_per_level >= 1 ? double(xp) / xp_per_level : 0.0;
}

double track_height(int tier_index)
{
    return (tier_index + 1) * 52.0 + 28 + 16;
}

double track_offset(int level, int columns, double visible_width)
{
    // Level 5 wants 3 strides, 258 px. With 30 columns and 600 px visible the limit is 1980, which
    // level 30 (2408) hits. Levels 1 and 2 stay at 0.
    const double wanted = std::max(0.0, (double(level) - 2) * kStride);
    const double last = std::max(0.0, std::max(0, columns) * kStride - std::max(0.0, visible_width));
    return std::min(wanted, last);
}

QString reward_caption(bool claimed, bool unlocked, const QString& label)
{
    if (claimed)
        return QStringLiteral(u"✓ รับแล้ว");
    return unlocked ? label : QStringLiteral(u"🔒 ") + label;
}

QString tier_badge(const QString& tier_name, int slot_count)
{
    QString text = QStringLiteral(u"✨ ") + tier_name;
    if (slot_count > 0)
        text += QStringLiteral(u" · +%1 ช่องเก็บไดโน").arg(slot_count);
    return text;
}

QString tier_numeral(int tier_index)
{
    switch (tier_index) {
    case 1:
        return QStringLiteral("I");
    case 2:
        return QStringLiteral("II");
    case 3:
        return QStringLiteral("III");
    default:
        return {};
    }
}

QString active_badge(int tier_index)
{
    return QStringLiteral(u"กำลังใช้งาน · ระดับ %1 / 3").arg(tier_index);
}

QString season_line(int level, int max_level, int season)
{
    return QStringLiteral(u"เลเวลซีซัน %1 / %2  ·  ซีซัน %3").arg(level).arg(max_level).arg(season);
}

double sweep_x(int phase, double width)
{
    // At width 420 a phase adds 25 px: the sweep rests at 0 through phase 7, is at 20 in phase 8
    // and stops at 280 from phase 19, until sweep_opacity hides it at 24.
    return std::min(width - 140, std::max(0.0, phase * (width + 180) / 24 - 180));
}

double sweep_opacity(int phase)
{
    return phase < 24 ? 1.0 : 0.0;
}

double glow_opacity(int phase)
{
    // Five degrees a phase: one cycle takes 72 phases, between 0.36 and 0.60.
    return 0.48 + 0.12 * std::sin(phase * 5 * std::numbers::pi / 180);
}

} // namespace pass_rules
