// The two small list globals that sit beside AppBridge: the season-pass tier
// names and colours, and the key names the key-binding rows offer.
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PassTiers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList tier_names READ tier_names CONSTANT)
    Q_PROPERTY(QVariantList tier_colors READ tier_colors CONSTANT)

public:
    using QObject::QObject;
    static QStringList tier_names();
    static QVariantList tier_colors();
};

class KeyChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList app_keys READ app_keys CONSTANT)
    Q_PROPERTY(QStringList map_keys READ map_keys CONSTANT)
    Q_PROPERTY(QStringList overlay_keys READ overlay_keys CONSTANT)
    Q_PROPERTY(QStringList ptt_keys READ ptt_keys CONSTANT)

public:
    using QObject::QObject;
    // The first entry of each list is that binding's default key.
    static QStringList app_keys();
    static QStringList map_keys();
    static QStringList overlay_keys();
    static QStringList ptt_keys();
};
