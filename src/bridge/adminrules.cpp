#include "bridge/adminrules.h"

namespace admin_rules {

QString player_count_text(int players)
{
    return QString::number(players);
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
