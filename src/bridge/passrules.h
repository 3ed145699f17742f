// Display rules of the season pass rewards page that are worth testing on
// their own: the claim-all button's label, state and colour, the XP figure and
// bar fraction, the reward track's height and opening position, reward
// captions, the membership pill and the membership card's texts and motion.
// QML binds to them through the PassRules singleton.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pass_rules {
// The player's tier as the page shows it: pass_tier kept within 0..3 once the
// pass data is loaded, 0 before.
int tier_index(bool loaded, int tier);
bool claim_enabled(bool loaded, int claimable, bool busy);
QString claim_label(int claimable);
// The claim button's base colour: darker while pressed, brighter while the
// pointer is over an enabled button.
QColor claim_color(bool pressed, bool hovered, bool enabled);
QString xp_text(int level, int max_level, int xp, int xp_per_level);
// The XP bar's value; no XP per level gives an empty bar.
double xp_fraction(int xp, int xp_per_level);
// The reward track: the level badges, a lane per held track, the scroll bar.
double track_height(int tier_index);
// How far the level track opens scrolled: the column before the player's
// level at the left edge, but never past the last column.
double track_offset(int level, int columns, double visible_width);
QString reward_caption(bool claimed, bool unlocked, const QString& label);
QString tier_badge(const QString& tier_name, int slot_count);
// The membership card: "I", "II" or "III"; the active badge; the season line.
QString tier_numeral(int tier_index);
QString active_badge(int tier_index);
QString season_line(int level, int max_level, int season);
// The membership card's light sweep and top-tier glow by motion phase.
double sweep_x(int phase, double width);
double sweep_opacity(int phase);
double glow_opacity(int phase);
} // namespace pass_rules

class PassRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int tier_index(bool loaded, int tier) const { return pass_rules::tier_index(loaded, tier); }
    Q_INVOKABLE bool claim_enabled(bool loaded, int claimable, bool busy) const
    {
        return pass_rules::claim_enabled(loaded, claimable, busy);
    }
    Q_INVOKABLE QString claim_label(int claimable) const { return pass_rules::claim_label(claimable); }
    Q_INVOKABLE QColor claim_color(bool pressed, bool hovered, bool enabled) const
    {
        return pass_rules::claim_color(pressed, hovered, enabled);
    }
    Q_INVOKABLE QString xp_text(int level, int max_level, int xp, int per) const
    {
        return pass_rules::xp_text(level, max_level, xp, per);
    }
    Q_INVOKABLE double xp_fraction(int xp, int per) const { return pass_rules::xp_fraction(xp, per); }
    Q_INVOKABLE double track_height(int tier) const { return pass_rules::track_height(tier); }
    Q_INVOKABLE double track_offset(int level, int columns, double visible) const
    {
        return pass_rules::track_offset(level, columns, visible);
    }
    Q_INVOKABLE QString reward_caption(bool claimed, bool unlocked, const QString& label) const
    {
        return pass_rules::reward_caption(claimed, unlocked, label);
    }
    Q_INVOKABLE QString tier_badge(const QString& name, int slot_count) const
    {
        return pass_rules::tier_badge(name, slot_count);
    }
    Q_INVOKABLE QString tier_numeral(int tier) const { return pass_rules::tier_numeral(tier); }
    Q_INVOKABLE QString active_badge(int tier) const { return pass_rules::active_badge(tier); }
    Q_INVOKABLE QString season_line(int level, int max_level, int season) const
    {
        return pass_rules::season_line(level, max_level, season);
    }
    Q_INVOKABLE double sweep_x(int phase, double width) const { return pass_rules::sweep_x(phase, width); }
    Q_INVOKABLE double sweep_opacity(int phase) const { return pass_rules::sweep_opacity(phase); }
    Q_INVOKABLE double glow_opacity(int phase) const { return pass_rules::glow_opacity(phase); }
};
