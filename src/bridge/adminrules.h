// Display rules of the admin centre that are worth testing on their own: the
// player count of the online list, the rainbow switch's label and state, the
// growth slider's step and the Prime condition lines.
// QML binds to them through the AdminRules singleton.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace admin_rules {
// A plain decimal count, no grouping.
QString player_count_text(int players);
// The team's size: "3 คน".
QString team_count_text(int admins);
// A team member's name line: a crown before the owner, a shield before the
// others.
QString team_member_title(const QString& name, bool owner);
// The switch reacts once the state is read, the service offers the colour
// and no save runs.
bool rainbow_toggle_enabled(bool known, bool allowed, bool saving);
// "กำลังบันทึก…" while a save runs, whatever the switch holds; otherwise the
// action a click takes.
QString rainbow_toggle_text(bool saving, bool on);
// The growth slider's value as shown and sent: the nearest multiple of 5,
// halves away from zero, as a whole number; 0 for a value that is no number.
int growth_percent(double value);
QString growth_text(double value);
// One Prime condition line: the tick box, the 1-based number and the label,
// "☑  3. label" when ticked.
QString prime_condition_text(int index, bool done, const QString& label);
} // namespace admin_rules

class AdminRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString player_count_text(int players) const
    {
        return admin_rules::player_count_text(players);
    }
    Q_INVOKABLE QString team_count_text(int admins) const { return admin_rules::team_count_text(admins); }
    Q_INVOKABLE QString team_member_title(const QString& name, bool owner) const
    {
        return admin_rules::team_member_title(name, owner);
    }
    Q_INVOKABLE bool rainbow_toggle_enabled(bool known, bool allowed, bool saving) const
    {
        return admin_rules::rainbow_toggle_enabled(known, allowed, saving);
    }
    Q_INVOKABLE QString rainbow_toggle_text(bool saving, bool on) const
    {
        return admin_rules::rainbow_toggle_text(saving, on);
    }
    Q_INVOKABLE int growth_percent(double value) const { return admin_rules::growth_percent(value); }
    Q_INVOKABLE QString growth_text(double value) const { return admin_rules::growth_text(value); }
    Q_INVOKABLE QString prime_condition_text(int index, bool done, const QString& label) const
    {
        return admin_rules::prime_condition_text(index, done, label);
    }
};
