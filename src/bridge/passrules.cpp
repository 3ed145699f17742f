#include "bridge/passrules.h"

#include <algorithm>

namespace ui_rules {

QString pass_claim_label(int claimable)
{
    if (claimable <= 0)
        return QStringLiteral(u"ยังไม่มีรางวัลให้รับ");
    return QStringLiteral(u"🎁 รับรางวัลทั้งหมด (%1)").arg(claimable);
}

QString pass_xp_text(int level, int max_level, int xp, int xp_per_level)
{
    if (level >= max_level)
        return QStringLiteral(u"เต็มแล้ว 👑");
    return QStringLiteral("%1 / %2 XP").arg(xp).arg(xp_per_level);
}

double pass_track_offset(int level, int columns, double visible_width)
{
    constexpr double stride = 86;
    const double wanted = std::max(0.0, (double(level) - 2) * stride);
    const double last = std::max(0.0, std::max(0, columns) * stride - std::max(0.0, visible_width));
    return std::min(wanted, last);
}

QString pass_reward_caption(bool claimed, bool unlocked, const QString& label)
{
    if (claimed)
        return QStringLiteral(u"✓ รับแล้ว");
    return unlocked ? label : QStringLiteral(u"🔒 ") + label;
}

QString pass_tier_badge(const QString& tier_name, int slot_count)
{
    QString text = QStringLiteral(u"✨ ") + tier_name;
    if (slot_count > 0)
        text += QStringLiteral(u" · +%1 ช่องเก็บไดโน").arg(slot_count);
    return text;
}

} // namespace ui_rules
