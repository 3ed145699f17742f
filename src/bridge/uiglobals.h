// The small globals that sit beside AppBridge: the season-pass tier names and
// colours, the key names the key-binding rows offer, and the main window's
// backdrop picture.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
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

// The main window's backdrop picture (an Image whose picture_id names the
// backdrop for the asset provider), for what draws the backdrop again over a
// part of itself (a box's rounded corners). Null while no window shows one,
// and again once it is gone.
class Backdrop : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* picture READ picture WRITE set_picture NOTIFY picture_changed)

public:
    using QObject::QObject;
    QQuickItem* picture() const { return picture_; }
    void set_picture(QQuickItem* item);

signals:
    void picture_changed();

private:
    QPointer<QQuickItem> picture_;
};
