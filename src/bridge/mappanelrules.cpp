/*
 * Picks the side panel's Thai texts, button kinds and glyphs from flags, counts and strings passed
 * in, holding no state of its own. Each two-state button gets its wording from a single flag, and
 * the mark and warp buttons take their kind from the same rule.
 */
#include "bridge/mappanelrules.h"

namespace map_panel_rules {

QString shared_pins_heading(int pins)
{
    return QStringLiteral("จุดมาร์คที่แชร์ · %1").arg(pins);
}

QString sharing_line(int shared_with)
{
    if (shared_with <= 0)
        return QStringLiteral("ยังไม่มีเพื่อนเปิดแชร์ให้กัน · เห็นเฉพาะคุณ");
    return QStringLiteral("แชร์กับเพื่อนที่เปิดให้กัน %1 คน").arg(shared_with);
}

QString mark_label(bool armed)
{
    return armed ? QStringLiteral("กำลังเลือกจุด · คลิกบนแผนที่") : QStringLiteral("＋ มาร์คจุดบนแผนที่");
}

QString mark_kind(bool armed)
{
    // The empty string stands for no special kind.
    return armed ? QStringLiteral("gold") : QString();
}

QString save_label(bool saving)
{
    return saving ? QStringLiteral("กำลังบันทึก…") : QStringLiteral("บันทึกและแชร์");
}

QString pin_owner_line(bool mine, const QString& owner, const QString& expires)
{
    // For the player's own pin the owner argument is ignored, so it may be empty; the expiry text
    // is appended as given.
    return (mine ? QStringLiteral("จุดของคุณ") : owner) + QStringLiteral(" · ถึง ") + expires;
}

QString warp_label(bool armed)
{
    return armed ? QStringLiteral("◎ คลิกแผนที่เพื่อวาร์ป") : QStringLiteral("เปิดโหมดคลิกวาร์ป");
}

QString warp_kind(bool armed)
{
    // Changing the armed kind in mark_kind changes the warp button too.
    return mark_kind(armed);
}

QString fly_label(bool flying)
{
    return flying ? QStringLiteral("กลับเข้าไดโน") : QStringLiteral("เปิดโหมดแอดมิน / บิน");
}

QString hide_label(bool hidden)
{
    return hidden ? QStringLiteral("แสดงไดโนตัวเดิม") : QStringLiteral("ซ่อนไดโนตัวเดิม");
}

QString map_players_heading(int players)
{
    return QStringLiteral("ผู้เล่นบนแผนที่ · %1").arg(players);
}

QString prime_step_glyph(bool done, int number)
{
    return done ? QStringLiteral("✓") : QString::number(number);
}

bool layer_key_usable(const QString& key)
{
    return !key.isEmpty();
}

} // namespace map_panel_rules
