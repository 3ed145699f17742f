// Small display rules of the shared widgets that are worth testing on their
// own: status texts, progress labels and the geometry of drawn paths. QML
// binds to them through the UiRules singleton.
#pragma once

#include "bridge/bagrules.h"
#include "bridge/passrules.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ui_rules {
// Status chip of the top bar.
QString server_status_text(bool server_online, bool in_game);
// First line of the update notice: "อัปเดต", a percentage, or "ฟักแล้ว!".
QString update_progress_label(double progress);
// SVG path of the update egg's progress arc in its 100 x 100 box.
QString egg_arc_path(double progress);
// SVG path of the heading arrow in its 100 x 100 box; heading in degrees,
// clockwise from north.
QString heading_arrow_path(double heading);
// Outline of a slanted quick card of the given width, 74 px high, both side
// edges leaning 14 px.
QString slanted_card_path(double width);
// Widths of a row of cells that share the room left after their natural
// widths (the larger of minimum and preferred) and the gaps equally; no cell
// gets less than its minimum.
QList<double> share_widths(
    const QList<double>& minimum, const QList<double>& preferred, double total, double spacing);
// The settings page's tab row does not follow the section numbers: voice
// comes first and the skin editor, which is a page of its own, sits in the
// middle. A section outside 0..4 highlights the last tab; the skin tab
// (chip 3) maps to no section, -1.
int settings_chip_for_section(int section);
int settings_section_for_chip(int chip);
// The shop header's balance line; an unknown balance reads as 0.
QString shop_coin_line(const QString& balance);
// The bag page's three tab labels, with the corpse and claimable reward
// counts when there are any.
QStringList bag_tab_labels(int corpse_total, int pass_claimable);
// The loot-box opening card: its accent colour (the prize size once the box
// has stopped; the reel's colour while it spins), its title and the side of
// the pulsing capsule.
QString loot_accent(bool spinning, const QString& size);
QString loot_opening_title(bool spinning, const QString& prize_size);
int loot_capsule_size(bool spinning, int phase);
// Embedded picture addresses; unknown ids fall back as the widgets require.
QString portrait_source(const QString& species);
QString silhouette_source(const QString& species);
} // namespace ui_rules

class UiRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString server_status_text(bool online, bool in_game) const
    {
        return ui_rules::server_status_text(online, in_game);
    }
    Q_INVOKABLE QString update_progress_label(double p) const { return ui_rules::update_progress_label(p); }
    Q_INVOKABLE QString egg_arc_path(double p) const { return ui_rules::egg_arc_path(p); }
    Q_INVOKABLE QString heading_arrow_path(double h) const { return ui_rules::heading_arrow_path(h); }
    Q_INVOKABLE QString portrait_source(const QString& s) const { return ui_rules::portrait_source(s); }
    Q_INVOKABLE QString loot_accent(bool spinning, const QString& size) const
    {
        return ui_rules::loot_accent(spinning, size);
    }
    Q_INVOKABLE QString loot_opening_title(bool spinning, const QString& prize_size) const
    {
        return ui_rules::loot_opening_title(spinning, prize_size);
    }
    Q_INVOKABLE int loot_capsule_size(bool spinning, int phase) const
    {
        return ui_rules::loot_capsule_size(spinning, phase);
    }
    Q_INVOKABLE QString slanted_card_path(double w) const { return ui_rules::slanted_card_path(w); }
    Q_INVOKABLE QList<double> share_widths(
        const QList<double>& minimum, const QList<double>& preferred, double total, double spacing) const
    {
        return ui_rules::share_widths(minimum, preferred, total, spacing);
    }
    Q_INVOKABLE int settings_chip_for_section(int s) const { return ui_rules::settings_chip_for_section(s); }
    Q_INVOKABLE int settings_section_for_chip(int c) const { return ui_rules::settings_section_for_chip(c); }
    Q_INVOKABLE QString shop_coin_line(const QString& b) const { return ui_rules::shop_coin_line(b); }
    Q_INVOKABLE QStringList bag_tab_labels(int corpses, int claimable) const
    {
        return ui_rules::bag_tab_labels(corpses, claimable);
    }
    Q_INVOKABLE QString stash_note_text(bool online, bool failed) const
    {
        return ui_rules::stash_note_text(online, failed);
    }
    Q_INVOKABLE QString stash_slot_label(int slot, const QString& badge) const
    {
        return ui_rules::stash_slot_label(slot, badge);
    }
    Q_INVOKABLE int slot_index(double slot) const { return ui_rules::slot_index(slot); }
    Q_INVOKABLE QString species_image_source(const QString& s, bool mirrored) const
    {
        return ui_rules::species_image_source(s, mirrored);
    }
    Q_INVOKABLE bool corpse_card_active(const QString& id, int count) const
    {
        return ui_rules::corpse_card_active(id, count);
    }
    Q_INVOKABLE QString corpse_name_line(const QString& n, int count) const
    {
        return ui_rules::corpse_name_line(n, count);
    }
    Q_INVOKABLE QString corpse_size_line(const QString& s) const { return ui_rules::corpse_size_line(s); }
    Q_INVOKABLE QString pass_claim_label(int claimable) const
    {
        return ui_rules::pass_claim_label(claimable);
    }
    Q_INVOKABLE QString pass_xp_text(int level, int max_level, int xp, int per) const
    {
        return ui_rules::pass_xp_text(level, max_level, xp, per);
    }
    Q_INVOKABLE double pass_track_offset(int level, int columns, double visible) const
    {
        return ui_rules::pass_track_offset(level, columns, visible);
    }
    Q_INVOKABLE QString pass_reward_caption(bool claimed, bool unlocked, const QString& label) const
    {
        return ui_rules::pass_reward_caption(claimed, unlocked, label);
    }
    Q_INVOKABLE QString pass_tier_badge(const QString& name, int slot_count) const
    {
        return ui_rules::pass_tier_badge(name, slot_count);
    }
    // QML font pixel sizes are whole numbers; fractional sizes go through
    // the point size at the screen's logical resolution.
    Q_INVOKABLE double pt(double px) const;
    Q_INVOKABLE QString silhouette_source(const QString& s) const { return ui_rules::silhouette_source(s); }
};
