// Display rules of the shop's coin top-up tab: the package cards' lines and
// which cards can be chosen. QML binds to them through the TopUpRules
// singleton.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace topup_rules {
// "100 ฿" and "🪙 120"; a number the service did not give (below 0) reads "–".
QString price_line(int baht);
QString coin_line(int coins);
// A card reacts only while top-up is open and its package has both numbers.
bool package_usable(bool open, int baht, int coins);
} // namespace topup_rules

class TopUpRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString price_line(int baht) const { return topup_rules::price_line(baht); }
    Q_INVOKABLE QString coin_line(int coins) const { return topup_rules::coin_line(coins); }
    Q_INVOKABLE bool package_usable(bool open, int baht, int coins) const
    {
        return topup_rules::package_usable(open, baht, coins);
    }
};
