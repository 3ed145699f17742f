#include "bridge/adminrules.h"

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
    if (saving)
        return QStringLiteral("กำลังบันทึก…");
    return on ? QStringLiteral("ปิดสีรุ้งของฉัน") : QStringLiteral("เปิดสีรุ้งของฉัน");
}

} // namespace admin_rules
