// Display rules of the server page's dinosaur status card that are worth
// testing on their own: percentages of the meters and the growth badge, when
// a meter warns, the broken-bone row, the Prime condition rows' texts and
// clicks, the species picture's sheet cell and the card's two widths. QML
// binds to them through the DinoRules singleton.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace dino_rules {
// A fraction as a whole percentage, rounded half away from zero and not
// clamped (1.5 → "150%"); a negative or non-finite value is missing, "–".
QString percent_text(double fraction);
// The bar's share of a meter: clamped to 0..1; a missing value is empty.
double meter_fraction(double fraction);
// A stat meter warns from 0 up to, not including, a quarter.
bool stat_warns(double fraction);
// "โต N%" over the picture.
QString growth_badge_text(double growth);
// The broken-bone row exists from 0 up and warns above 0.
bool bone_shown(double bone_break);
bool bone_warns(double bone_break);
// The right card's width for a panel width, and whether it holds the two
// column grid of conditions rather than the list.
double right_card_width(double panel_width);
bool conditions_wide(double panel_width);
// A Prime condition row: the state badge's text and tint, the round mark,
// and whether a click asks for a change (never for a locked row or one
// without an id).
QString step_badge_text(bool done, bool locked);
QString step_badge_tint(bool locked);
QString step_mark_text(bool done, int number);
bool step_clickable(const QString& id, bool locked);
// The cell of the species sheet that pictures a species (exact lower-case
// key), or -1 when the sheet has no painting of it; and its rectangle in
// sheet pixels (any index above the last is the last cell).
int sheet_index(const QString& species);
QRect sheet_cell(int index);
} // namespace dino_rules

class DinoRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString percent_text(double f) const { return dino_rules::percent_text(f); }
    Q_INVOKABLE double meter_fraction(double f) const { return dino_rules::meter_fraction(f); }
    Q_INVOKABLE bool stat_warns(double f) const { return dino_rules::stat_warns(f); }
    Q_INVOKABLE QString growth_badge_text(double g) const { return dino_rules::growth_badge_text(g); }
    Q_INVOKABLE bool bone_shown(double b) const { return dino_rules::bone_shown(b); }
    Q_INVOKABLE bool bone_warns(double b) const { return dino_rules::bone_warns(b); }
    Q_INVOKABLE double right_card_width(double w) const { return dino_rules::right_card_width(w); }
    Q_INVOKABLE bool conditions_wide(double w) const { return dino_rules::conditions_wide(w); }
    Q_INVOKABLE QString step_badge_text(bool done, bool locked) const
    {
        return dino_rules::step_badge_text(done, locked);
    }
    Q_INVOKABLE QString step_badge_tint(bool locked) const { return dino_rules::step_badge_tint(locked); }
    Q_INVOKABLE QString step_mark_text(bool done, int number) const
    {
        return dino_rules::step_mark_text(done, number);
    }
    Q_INVOKABLE bool step_clickable(const QString& id, bool locked) const
    {
        return dino_rules::step_clickable(id, locked);
    }
    Q_INVOKABLE int sheet_index(const QString& s) const { return dino_rules::sheet_index(s); }
    Q_INVOKABLE QRect sheet_cell(int index) const { return dino_rules::sheet_cell(index); }
};
