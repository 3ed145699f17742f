// Display rules of the loot-box opening panel and the reward result panel
// that are worth testing on their own: which view the opening shows, its
// accent colour and title, where the animated parts of the reel stand at a
// phase, how the card's column shares its height, and the reward title. QML
// binds to them through the LootRules singleton.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace loot_rules {
// The opening panel's four views.
enum class View { Opening, Prize, Failure, Unknown };
// Opening while the box spins; afterwards the prize when the service named a
// prize size, else the failure, or, when the box may have been opened (the
// request went out and no answer of the service came), the unknown outcome.
View opening_view(bool spinning, const QString& prize_size, bool unknown);
// "opening", "prize", "failure" or "unknown", for the QML bindings.
QString opening_view_name(bool spinning, const QString& prize_size, bool unknown);
// The accent: while spinning the box's tier ("big" gold, "medium" violet),
// afterwards the prize's size ("large" gold, "medium" violet); any other
// value is cyan. Exact, case-sensitive comparisons.
QString accent(bool spinning, const QString& box_key, const QString& prize_size);
QString opening_title(bool spinning, const QString& prize_size, bool unknown);
// Side of the pulsing capsule: 230 once stopped, 150 + 5 × (phase mod 12)
// while spinning (the remainder taken non-negative).
int capsule_size(bool spinning, int phase);
// Top-left corner of the 232 × 186 box picture in a reel `width` wide at a
// phase: four sideways steps of 3 px around the centre and a ten-step bob
// of 2 px from y 27.
QPointF box_position(double width, int phase);
// Top-left corner of orbit dot `index` (0..7): 45° apart on an ellipse of
// radii 132 and 96 around (width / 2, 120), 4° further each step.
QPointF dot_position(double width, int phase, int index);
// Tops of the card column's rows: they start at `top`, 12 apart; height left
// over in `inner` goes in equal parts to the rows marked in `shares`. When
// nothing is left over the rows keep their own heights.
QList<double> column_tops(
    const QList<double>& heights, const QList<bool>& shares, double top, double inner, double spacing);
// The reward result title: "🎉 ได้รางวัล N ชิ้น".
QString reward_title(int count);
} // namespace loot_rules

class LootRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString opening_view(bool spinning, const QString& prize_size, bool unknown) const
    {
        return loot_rules::opening_view_name(spinning, prize_size, unknown);
    }
    Q_INVOKABLE QString accent(bool spinning, const QString& box_key, const QString& prize_size) const
    {
        return loot_rules::accent(spinning, box_key, prize_size);
    }
    Q_INVOKABLE QString opening_title(bool spinning, const QString& prize_size, bool unknown) const
    {
        return loot_rules::opening_title(spinning, prize_size, unknown);
    }
    Q_INVOKABLE int capsule_size(bool spinning, int phase) const
    {
        return loot_rules::capsule_size(spinning, phase);
    }
    Q_INVOKABLE QPointF box_position(double width, int phase) const
    {
        return loot_rules::box_position(width, phase);
    }
    Q_INVOKABLE QPointF dot_position(double width, int phase, int index) const
    {
        return loot_rules::dot_position(width, phase, index);
    }
    Q_INVOKABLE QList<double> column_tops(const QList<double>& heights, const QList<bool>& shares, double top,
        double inner, double spacing) const
    {
        return loot_rules::column_tops(heights, shares, top, inner, spacing);
    }
    Q_INVOKABLE QString reward_title(int count) const { return loot_rules::reward_title(count); }
};
