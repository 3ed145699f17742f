// Helpers for UI tests: the program's QML engine set-up, finding items by
// objectName, reading a Loader's item, and pointer input on a real window.
#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

class QQmlEngine;
class AppBridge;

namespace quick_test {

// The first item below `root` (depth first, root included) with this objectName.
QQuickItem* find_item(QQuickItem* root, const QString& name);
// The item a Loader created, or null when it is inactive.
QQuickItem* loaded(QQuickItem* loader);
// Scene position of an item's top-left corner.
QPointF scene_pos(const QQuickItem* item);
// The stop colours of a Rectangle's gradient, first to last; none when it
// has no gradient.
QList<QColor> gradient_colours(const QQuickItem* rectangle);
// Whether no picture below the item (the item included) is still loading.
bool pictures_loaded(QQuickItem* item);
// Waits until the window has been exposed and a frame has been rendered.
bool wait_for_frame(QQuickWindow* window);
// Creates a component of the Morkalin.Ui module (e.g. "widgets/Badge.qml")
// inside a plain window of the given size; the caller owns the window.
QQuickWindow* show_component(
    QQmlEngine& engine, const QString& file, const QSize& size, QQuickItem** item, QString* error);

} // namespace quick_test
