/*
 * Chooses the texts, picture addresses and index values for storage slots and corpse cards from
 * the arguments alone. Each function covers its odd inputs itself, such as an unknown species, a
 * count below 1 or a slot number outside the int range.
 */
#include "bridge/bagrules.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace ui_rules {

QString stash_note_text(bool server_online, bool load_failed)
{
    // A failed load wins over the connection state, so its message shows even while the server is
    // online.
    if (load_failed)
        return QStringLiteral(u"โหลดช่องเก็บไดโนไม่ได้ · ลองเปิดหน้านี้ใหม่");
    return server_online ? QStringLiteral(u"กำลังโหลดช่องเก็บไดโน…")
                         : QStringLiteral(u"เชื่อมต่อเว็บไซต์ไม่ได้ · ข้อมูลช่องเก็บจะขึ้นเมื่อเชื่อมต่อได้");
}

QString stash_slot_label(int slot, const QString& badge)
{
    QString label = QStringLiteral(u"ช่อง %1").arg(slot);
    if (badge == QLatin1String("P"))
        label += QStringLiteral(" · KEMRAPASS");
    else if (badge == QStringLiteral(u"★"))
        label += QStringLiteral(u" · ช่องพิเศษ");
    return label;
}

int slot_index(double slot)
{
    const double i = slot - 1;
    // NaN fails both range comparisons below and would reach the cast, so it is caught here. In
    // range, the cast drops the fraction: slot 3.7 gives 2.7, then index 2.
    if (std::isnan(i))
        return 0;
    if (i >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (i <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(i);
}

QString species_image_source(const QString& species, bool mirrored)
{
    // Holds the same 21 keys as the sheet table in dinorules.cpp.
    static const QStringList known = { "allosaurus", "beipiaosaurus", "carnotaurus", "ceratosaurus",
        "deinosuchus", "diabloceratops", "dilophosaurus", "dryosaurus", "gallimimus", "herrerasaurus",
        "hypsilophodon", "kentrosaurus", "maiasaura", "omniraptor", "pachycephalosaurus", "pteranodon",
        "stegosaurus", "tenontosaurus", "triceratops", "troodon", "tyrannosaurus" };
    // Only a key of the table names a file; anything else is the blank.
    if (!known.contains(species))
        return QStringLiteral("image://asset/sides/none.png");
    return QStringLiteral("image://asset/sides/%1%2.png")
        .arg(species, mirrored ? QStringLiteral("-mirrored") : QString());
}

bool corpse_card_active(const QString& id, int count)
{
    return !id.isEmpty() && count >= 1;
}

QString corpse_name_line(const QString& name, int count)
{
    // A count of 1 still gets its suffix, "name × 1".
    if (count < 1)
        return name;
    return name + QStringLiteral(u" × ") + QString::number(count);
}

} // namespace ui_rules
