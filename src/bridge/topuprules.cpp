/*
 * Formats prices and coin amounts through number_or_dash(); package_usable() tests the raw numbers
 * itself and accepts 0 as given.
 */
#include "bridge/topuprules.h"

#include "bridge/kemrapassrules.h"

namespace topup_rules {

using kemrapass_rules::number_or_dash;

QString price_line(int baht)
{
    return number_or_dash(baht) + QStringLiteral(u" ฿");
}

QString coin_line(int coins)
{
    return QStringLiteral(u"🪙 ") + number_or_dash(coins);
}

bool package_usable(bool open, int baht, int coins)
{
    return open && baht >= 0 && coins >= 0;
}

} // namespace topup_rules
