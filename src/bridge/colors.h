// Colour operations with the UI's own rules (Qt.lighter/darker differ):
// brighter(f) multiplies each of red, green and blue by 1 + f, darker(f)
// divides each by 1 + f, rounded (exact halves down) and kept within 0..255,
// alpha unchanged; with_alpha(a) sets alpha to clamp(a) * 255 rounded the
// same way.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

QColor color_brighter(const QColor& c, double f);
QColor color_darker(const QColor& c, double f);
QColor color_with_alpha(const QColor& c, double a);

class Colors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QColor brighter(const QColor& c, double f) const { return color_brighter(c, f); }
    Q_INVOKABLE QColor darker(const QColor& c, double f) const { return color_darker(c, f); }
    Q_INVOKABLE QColor with_alpha(const QColor& c, double a) const { return color_with_alpha(c, a); }
};
