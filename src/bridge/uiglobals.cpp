/*
 * Supplies the pass tiers and key choices as fixed lists, each key list led by its default, and
 * signals when the backdrop picture is replaced or destroyed.
 */
#include "bridge/uiglobals.h"

#include "bridge/hudlooks.h"

QStringList PassTiers::tier_names()
{
    return { QStringLiteral(u"ฟรี"), QStringLiteral("Pass"), QStringLiteral("Premium"),
        QStringLiteral("Premium+") };
}

// Four entries, as in tier_names(), so an index valid for one list is valid for the other.
QVariantList PassTiers::tier_colors()
{
    return { QColor(0xB9C0C4), QColor(0x4FB3FF), QColor(0xF2A93B), QColor(0xB46BFF) };
}

QStringList KeyChoices::app_keys()
{
    return { kDefaultAppKey, "F4", "F5", "F6", "F7", "F8" };
}
QStringList KeyChoices::map_keys()
{
    return { kDefaultMapKey, "N", "Tab", "F7", "F8" };
}
QStringList KeyChoices::overlay_keys()
{
    return { kDefaultOverlayKey, "F3", "F5", "F6", "F7", "F8" };
}
QStringList KeyChoices::ptt_keys()
{
    return { kDefaultPttKey, "V", "B", "Alt", "CapsLock", "F5", "F6", "Backquote" };
}

void Backdrop::set_picture(QQuickItem* item)
{
    if (picture_ == item)
        return;
    // Otherwise the old item's destruction would still emit picture_changed.
    if (picture_)
        disconnect(picture_, nullptr, this, nullptr);
    picture_ = item;
    if (item)
        connect(item, &QObject::destroyed, this, &Backdrop::picture_changed);
    emit picture_changed();
}
