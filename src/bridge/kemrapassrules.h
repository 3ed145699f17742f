// Display rules of the season pass cards: the tier-coloured face, the mascot
// artwork and the offer cards' texts. QML binds to them through the
// KemrapassRules singleton.
#pragma once

#include "bridge/rows.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kemrapass_rules {
// The face's palette: 3 and 2 (compared as reals, within 1e-6) have their
// own, every other value takes the third.
int face_variant(double tier);
QColor face_accent(double tier);
// The face's 110° base gradient, three stops as {position, color} maps.
QVariantList face_stops(double tier);
// The mascot sheet of a tier (grown, juvenile, else the hatchling) and the
// share of its box the sprite takes.
QString mascot_source(int tier);
double mascot_scale(int tier);
// The 256 px cell of a sheet frame; frames outside 0..7 clamp.
QRect mascot_cell(int frame);

// Offer cards. The tier of an offer comes from its id ("pass" 1, "premium"
// 2, "premiumplus" 3), so a reordered list still marks the right card; any
// other id takes its place among the offers + 1. The free tier is no offer.
bool is_offer(const QString& id);
int offer_tier(const QString& id, int offer_position);
// The cards row shows the three paid tiers and one offer more: more cards
// would share its width into slivers that show none of their texts.
inline constexpr int kOffersShown = 4;
// The tiers that get a card, in their order: the first kOffersShown offers.
QList<PassTierRow> offer_rows(const QList<PassTierRow>& tiers);
// "ระดับ n / 3".
QString tier_line(int tier);
QString state_line(bool loaded, bool current, bool owned);
QString coverage_line(int tier);
// A number the service did not give (below 0) prints as "–".
QString number_or_dash(int n);
QString price_line(int price);
QString slots_line(int count);
// An offer can be bought while neither held nor in use, and only with both
// of its prices known.
bool buy_shown(bool owned, bool current, int price, int cost);
// "ซื้อ · n เหรียญ", or "อัปเกรด · n เหรียญ" when the cost now is below the
// full price.
QString buy_label(int cost, int price);
} // namespace kemrapass_rules

class KemrapassRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int face_variant(double tier) const { return kemrapass_rules::face_variant(tier); }
    Q_INVOKABLE QColor face_accent(double tier) const { return kemrapass_rules::face_accent(tier); }
    Q_INVOKABLE QVariantList face_stops(double tier) const { return kemrapass_rules::face_stops(tier); }
    Q_INVOKABLE QString mascot_source(int tier) const { return kemrapass_rules::mascot_source(tier); }
    Q_INVOKABLE double mascot_scale(int tier) const { return kemrapass_rules::mascot_scale(tier); }
    Q_INVOKABLE QRect mascot_cell(int frame) const { return kemrapass_rules::mascot_cell(frame); }
    Q_INVOKABLE int offer_tier(const QString& id, int position) const
    {
        return kemrapass_rules::offer_tier(id, position);
    }
    Q_INVOKABLE QString tier_line(int tier) const { return kemrapass_rules::tier_line(tier); }
    Q_INVOKABLE QString state_line(bool loaded, bool current, bool owned) const
    {
        return kemrapass_rules::state_line(loaded, current, owned);
    }
    Q_INVOKABLE QString coverage_line(int tier) const { return kemrapass_rules::coverage_line(tier); }
    Q_INVOKABLE QString price_line(int price) const { return kemrapass_rules::price_line(price); }
    Q_INVOKABLE QString slots_line(int count) const { return kemrapass_rules::slots_line(count); }
    Q_INVOKABLE bool buy_shown(bool owned, bool current, int price, int cost) const
    {
        return kemrapass_rules::buy_shown(owned, current, price, cost);
    }
    Q_INVOKABLE QString buy_label(int cost, int price) const
    {
        return kemrapass_rules::buy_label(cost, price);
    }
};
