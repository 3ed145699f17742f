// Texts and guards of the map page's side panel: the shared-pins heading and
// sharing line, the labels of the mark, save and admin tool buttons, a pin
// row's owner line, the admin player count, the Prime badge glyph and which
// layer rows may report a flip. QML binds to them through the MapPanelRules
// singleton.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace map_panel_rules {
// "จุดมาร์คที่แชร์ · N".
QString shared_pins_heading(int pins);
// With how many friends pins are shared both ways; none (or a count below
// one) says only the player sees them.
QString sharing_line(int shared_with);
// The mark button: "gold" with the picking text while marking is on.
QString mark_label(bool armed);
QString mark_kind(bool armed);
QString save_label(bool saving);
// "จุดของคุณ" for the player's own pin, else the owner's name, then the
// expiry time.
QString pin_owner_line(bool mine, const QString& owner, const QString& expires);
QString warp_label(bool armed);
QString warp_kind(bool armed);
QString fly_label(bool flying);
QString hide_label(bool hidden);
// "ผู้เล่นบนแผนที่ · N".
QString map_players_heading(int players);
// "✓" for a passed condition, else its number.
QString prime_step_glyph(bool done, int number);
// A layer row without a key names no layer: its flip is not reported.
bool layer_key_usable(const QString& key);
} // namespace map_panel_rules

class MapPanelRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString shared_pins_heading(int pins) const
    {
        return map_panel_rules::shared_pins_heading(pins);
    }
    Q_INVOKABLE QString sharing_line(int shared_with) const
    {
        return map_panel_rules::sharing_line(shared_with);
    }
    Q_INVOKABLE QString mark_label(bool armed) const { return map_panel_rules::mark_label(armed); }
    Q_INVOKABLE QString mark_kind(bool armed) const { return map_panel_rules::mark_kind(armed); }
    Q_INVOKABLE QString save_label(bool saving) const { return map_panel_rules::save_label(saving); }
    Q_INVOKABLE QString pin_owner_line(bool mine, const QString& owner, const QString& expires) const
    {
        return map_panel_rules::pin_owner_line(mine, owner, expires);
    }
    Q_INVOKABLE QString warp_label(bool armed) const { return map_panel_rules::warp_label(armed); }
    Q_INVOKABLE QString warp_kind(bool armed) const { return map_panel_rules::warp_kind(armed); }
    Q_INVOKABLE QString fly_label(bool flying) const { return map_panel_rules::fly_label(flying); }
    Q_INVOKABLE QString hide_label(bool hidden) const { return map_panel_rules::hide_label(hidden); }
    Q_INVOKABLE QString map_players_heading(int players) const
    {
        return map_panel_rules::map_players_heading(players);
    }
    Q_INVOKABLE QString prime_step_glyph(bool done, int number) const
    {
        return map_panel_rules::prime_step_glyph(done, number);
    }
    Q_INVOKABLE bool layer_key_usable(const QString& key) const
    {
        return map_panel_rules::layer_key_usable(key);
    }
};
