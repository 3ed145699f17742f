/*
 * Words the help page's drop button and location text; readiness and label both treat a cool-down
 * of 0 or less as over.
 */
#include "bridge/helprules.h"

namespace ui_rules {

bool help_drop_ready(bool busy, int cooldown)
{
    return !busy && cooldown <= 0;
}

QString help_drop_button_text(int cooldown)
{
    if (cooldown <= 0)
        return QStringLiteral(u"ปล่อยของทันที");
    return QStringLiteral(u"รอ %1 วินาที").arg(cooldown);
}

QString help_location_description(const QString& location)
{
    return QStringLiteral(u"ดูตำแหน่ง X, Y, Z เพื่อแจ้งแอดมินเมื่อพบปัญหา\n") + location;
}

} // namespace ui_rules
