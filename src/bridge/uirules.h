// Small display rules of the shared widgets that are worth testing on their
// own: status texts, progress labels and the geometry of drawn paths. QML
// binds to them through the UiRules singleton.
#pragma once

#include "bridge/bagrules.h"
#include "bridge/helprules.h"
#include "pictures/pictureeffects.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <Qt>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ui_rules {
// The edges a resize grip of the frameless window moves, by its code: "n",
// "s", "e", "w" and the corners "ne", "nw", "se", "sw"; none for any other
// text. The grip's pointer is the one of those edges.
std::optional<Qt::Edges> resize_edges(const QString& code);
Qt::CursorShape resize_cursor(const QString& code);
// Status chip of the top bar.
QString server_status_text(bool server_online, bool in_game);
// First line of the update notice: "อัปเดต", a percentage, or "ฟักแล้ว!".
QString update_progress_label(double progress);
// SVG path of the update egg's progress arc in its 100 x 100 box.
QString egg_arc_path(double progress);
// SVG path of the heading arrow in its 100 x 100 box; heading in degrees,
// clockwise from north.
QString heading_arrow_path(double heading);
// The heading shown `elapsed_ms` into a turn from `from` to `to`: the
// ease-out curve cubic-bezier(0, 0, 0.58, 1) over 350 ms, then `to`. The turn
// goes the way the numbers go (350 to 10 turns back 340 degrees).
double heading_turn(double from, double to, double elapsed_ms);
inline constexpr int kHeadingTurnMs = 350;
// Whether turning an arrow of side `size` px from `from` to `to` moves its tip
// by a pixel or more; a smaller turn is shown at once, as no step of it would
// change what is drawn.
bool heading_turn_visible(double from, double to, double size);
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
// The HUD size slider's value as sent on release: the nearest multiple of
// 5, halves away from zero; and the size as shown, a whole percent.
double hud_scale_step(double percent);
QString hud_scale_text(double percent);
// The shop header's balance line; an unknown balance reads as 0.
QString shop_coin_line(const QString& balance);
// The bag page's three tab labels, with the corpse and claimable reward
// counts when there are any.
QStringList bag_tab_labels(int corpse_total, int pass_claimable);
// The home dashboard: the news slide before the given one (0 → 2 → 1 → 0;
// any value lands in 0..2), its title and description, the account card's
// coin and pass point lines and the bag button's label.
int home_previous_slide(int slide);
QString home_slide_title(int slide, const QString& version, int pass_season);
QString home_slide_description(
    int slide, const QString& patch_notes, const QString& pass_ends, const QString& server_address);
QString home_coin_value(const QString& balance);
QString home_pass_points(double xp, double xp_per_level, double level);
QString home_bag_label(int corpse_total);
// Embedded picture addresses; unknown ids fall back as the widgets require.
QString portrait_source(const QString& species);
QString silhouette_source(const QString& species);
// The line under a list that shows its first `shown` of the `sent` entries
// the service sent, counted in `unit`; empty while it shows them all.
QString list_cut_note(int shown, int sent, const QString& unit);
// The corpse capsule of a species (the tyrannosaurus for any other key) and
// the loot-box chest ("big", "medium", else the small box).
QString carcass_source(const QString& key);
QString lootbox_source(const QString& key);
// Corpse shop lines: the size line of a card, its price ("🪙 –" for an offer
// without a price), the number of matching corpses and the page counter.
QString corpse_size_line(const QString& size);
// The border of a corpse card, the shop's and the bag's alike, by its size.
QString corpse_border_colour(const QString& size);
QString corpse_price_line(int price);
QString corpse_count_line(int count);
QString page_line(int page, int pages);
// Five entries a page: the number of pages (never below 1) and the page a
// paged list shows for the page it asked for.
int list_page_count(int rows);
int list_shown_page(int page, int rows);
// A loot box's tier by its id ("big", "medium", anything else the basic
// box): colour, tier line, picture width and button kind.
struct LootBoxTier
{
    QString colour;
    QString line;
    int picture_width;
    QString kind;
};
LootBoxTier lootbox_tier(const QString& id);
QString lootbox_open_text(int price);
// A daily reward cell's coin line: a tick once claimed, the coin otherwise.
QString daily_reward_text(bool claimed, const QString& coins);
// A text cut round one of its symbols: what comes before it (up to and with
// the space before it), the symbol, and the rest (from the space after it).
struct SymbolCut
{
    QString head;
    QString symbol;
    QString tail;
};
// Whether a mark takes the colour of the line it stands in (its text form,
// drawn by the program's marks font): ticks, crosses, check boxes and
// arrows. Every other pictograph keeps its colour form.
bool text_form_mark(char32_t c);
// The symbols of a text in order: each runs from a symbol character (an
// emoji, a dingbat, not a text-form mark) that opens the text or follows a
// space, to the next space or the end.
QList<SymbolCut> symbol_cuts(const QString& text);
} // namespace ui_rules

class UiRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int resize_cursor(const QString& code) const { return ui_rules::resize_cursor(code); }
    Q_INVOKABLE QString server_status_text(bool online, bool in_game) const
    {
        return ui_rules::server_status_text(online, in_game);
    }
    Q_INVOKABLE QString update_progress_label(double p) const { return ui_rules::update_progress_label(p); }
    Q_INVOKABLE QString egg_arc_path(double p) const { return ui_rules::egg_arc_path(p); }
    Q_INVOKABLE QString heading_arrow_path(double h) const { return ui_rules::heading_arrow_path(h); }
    Q_INVOKABLE double heading_turn(double from, double to, double elapsed_ms) const
    {
        return ui_rules::heading_turn(from, to, elapsed_ms);
    }
    Q_INVOKABLE bool heading_turn_visible(double from, double to, double size) const
    {
        return ui_rules::heading_turn_visible(from, to, size);
    }
    Q_INVOKABLE QString portrait_source(const QString& s) const { return ui_rules::portrait_source(s); }
    Q_INVOKABLE QString slanted_card_path(double w) const { return ui_rules::slanted_card_path(w); }
    Q_INVOKABLE QList<double> share_widths(
        const QList<double>& minimum, const QList<double>& preferred, double total, double spacing) const
    {
        return ui_rules::share_widths(minimum, preferred, total, spacing);
    }
    Q_INVOKABLE int home_previous_slide(int s) const { return ui_rules::home_previous_slide(s); }
    Q_INVOKABLE QString home_slide_title(int s, const QString& version, int season) const
    {
        return ui_rules::home_slide_title(s, version, season);
    }
    Q_INVOKABLE QString home_slide_description(
        int s, const QString& notes, const QString& ends, const QString& address) const
    {
        return ui_rules::home_slide_description(s, notes, ends, address);
    }
    Q_INVOKABLE QString home_coin_value(const QString& b) const { return ui_rules::home_coin_value(b); }
    Q_INVOKABLE QString home_pass_points(double xp, double per_level, double level) const
    {
        return ui_rules::home_pass_points(xp, per_level, level);
    }
    Q_INVOKABLE QString home_bag_label(int corpses) const { return ui_rules::home_bag_label(corpses); }
    Q_INVOKABLE int settings_chip_for_section(int s) const { return ui_rules::settings_chip_for_section(s); }
    Q_INVOKABLE int settings_section_for_chip(int c) const { return ui_rules::settings_section_for_chip(c); }
    Q_INVOKABLE double hud_scale_step(double p) const { return ui_rules::hud_scale_step(p); }
    Q_INVOKABLE QString hud_scale_text(double p) const { return ui_rules::hud_scale_text(p); }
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
    Q_INVOKABLE bool help_drop_ready(bool busy, int cooldown) const
    {
        return ui_rules::help_drop_ready(busy, cooldown);
    }
    Q_INVOKABLE QString help_drop_button_text(int cooldown) const
    {
        return ui_rules::help_drop_button_text(cooldown);
    }
    Q_INVOKABLE QString help_location_description(const QString& location) const
    {
        return ui_rules::help_location_description(location);
    }
    // The device pixels per logical pixel the pictures drawn for QML are
    // made at: the highest of the screens, read once by each binding.
    Q_INVOKABLE double device_scale() const;
    // QML font pixel sizes are whole numbers; fractional sizes go through
    // the point size at the screen's logical resolution, never below the
    // smallest a text item keeps.
    Q_INVOKABLE double pt(double px) const;
    // An SVG path of a w x h box with corners of radius r, for Shape items.
    Q_INVOKABLE QString rounded_box_path(double w, double h, double r) const;
    // A line of text in a font cut round every symbol of it that is a
    // colour emoji (symbol_cuts, colour_emoji_advance): what comes before
    // the first (head), the first symbol and where the whole line's layout
    // puts it (head_width) with its advance (symbol_width); for each later
    // one (middle, a list) the words before it from where they start
    // (text, text_x) and the symbol where it stands (symbol, symbol_x); the
    // rest after the last (tail) from where it starts (tail_x); and the
    // line's width (width). Empty for a text without one. Worked out once
    // per text and font; a symbol's advance once per symbol and size, as a
    // figure beside it changes with every refresh.
    Q_INVOKABLE QVariantMap emoji_cut(const QString& text, const QFont& font) const;
    // How far a shadow picture reaches beyond its box, and the box side it
    // is made for (image://shadow/...).
    Q_INVOKABLE int shadow_margin(double blur) const { return box_shadow_margin(blur); }
    Q_INVOKABLE int shadow_core(double side, double corner, double blur) const
    {
        return box_shadow_core(side, corner, blur);
    }
    Q_INVOKABLE QString silhouette_source(const QString& s) const { return ui_rules::silhouette_source(s); }
    Q_INVOKABLE QString list_cut_note(int shown, int sent, const QString& unit) const
    {
        return ui_rules::list_cut_note(shown, sent, unit);
    }
    Q_INVOKABLE QString carcass_source(const QString& k) const { return ui_rules::carcass_source(k); }
    Q_INVOKABLE QString lootbox_source(const QString& k) const { return ui_rules::lootbox_source(k); }
    Q_INVOKABLE QString corpse_size_line(const QString& s) const { return ui_rules::corpse_size_line(s); }
    Q_INVOKABLE QString corpse_border_colour(const QString& s) const
    {
        return ui_rules::corpse_border_colour(s);
    }
    Q_INVOKABLE QString corpse_price_line(int p) const { return ui_rules::corpse_price_line(p); }
    Q_INVOKABLE QString corpse_count_line(int n) const { return ui_rules::corpse_count_line(n); }
    Q_INVOKABLE QString page_line(int page, int pages) const { return ui_rules::page_line(page, pages); }
    Q_INVOKABLE int list_page_count(int rows) const { return ui_rules::list_page_count(rows); }
    Q_INVOKABLE int list_shown_page(int page, int rows) const
    {
        return ui_rules::list_shown_page(page, rows);
    }
    Q_INVOKABLE QVariantMap lootbox_tier(const QString& id) const;
    Q_INVOKABLE QString lootbox_open_text(int price) const { return ui_rules::lootbox_open_text(price); }
    Q_INVOKABLE QString daily_reward_text(bool claimed, const QString& coins) const
    {
        return ui_rules::daily_reward_text(claimed, coins);
    }

private:
    QVariantMap cut_round_emoji(const QString& text, const QFont& font) const;
    // A symbol's advance at a pixel size, zero for one no colour font draws.
    double symbol_advance(const QString& symbol, double pixel_size) const;
    // Where a line that opens with `head` puts `symbol` and what follows it.
    std::optional<QPointF> opening_places(
        const QString& head, const QString& symbol, const QFont& font) const;

    mutable QHash<QString, QVariantMap> m_emoji_cuts;
    mutable QHash<QString, double> m_symbol_advances;
    mutable QHash<QString, QPointF> m_symbol_places; // head_width, tail_x
};
