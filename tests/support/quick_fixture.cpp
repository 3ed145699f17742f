/*
 * Searches the item tree, reads values off QML objects through their properties, and puts
 * components into real windows for the UI tests. show_component builds the object, hands it to a
 * new window and ends in wait_for_frame, so the caller gets a window that has had its chance to
 * draw. The lookups answer a null argument with null, an empty list or a zero point;
 * pictures_loaded and wait_for_frame need a real item or window.
 */
#include "quick_fixture.h"

#include <algorithm>

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTest>

namespace quick_test {

QQuickItem* find_item(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* hit = find_item(child, name))
            return hit;
    }
    return nullptr;
}

QQuickItem* loaded(QQuickItem* loader)
{
    if (!loader)
        return nullptr;
    return loader->property("item").value<QQuickItem*>();
}

QPointF scene_pos(const QQuickItem* item)
{
    return item ? item->mapToScene(QPointF(0, 0)) : QPointF();
}

QList<QColor> gradient_colours(const QQuickItem* rectangle)
{
    QList<QColor> out;
    if (!rectangle)
        return out;
    // QML hands the gradient over as a script value or as the object.
    const QVariant value = rectangle->property("gradient");
    QObject* gradient = value.metaType() == QMetaType::fromType<QJSValue>()
        ? value.value<QJSValue>().toQObject()
        : value.value<QObject*>();
    if (!gradient)
        return out;
    QQmlListReference stops(gradient, "stops");
    for (qsizetype i = 0; i < stops.count(); ++i)
        out << stops.at(i)->property("color").value<QColor>();
    return out;
}

bool wait_for_frame(QQuickWindow* window)
{
    if (!QTest::qWaitForWindowExposed(window, 10000))
        return false;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    // The frame may already have come when this line runs, so the count is read first; wait()
    // alone would notice only a later one.
    return swapped.count() > 0 || swapped.wait(5000);
}

QQuickWindow* show_component(
    QQmlEngine& engine, const QString& file, const QSize& size, QQuickItem** item, QString* error)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Morkalin/Ui/") + file));
    QObject* object = component.create();
    auto* quick = qobject_cast<QQuickItem*>(object);
    if (!quick) {
        if (error)
            *error = component.errorString();
        // create() can yield an object that is no item, which nobody else would free; deleting
        // null does nothing.
        delete object;
        return nullptr;
    }
    auto* window = new QQuickWindow;
    window->resize(size);
    quick->setParentItem(window->contentItem());
    // setParentItem only places the item in the scene; this QObject parent makes deleting the
    // window delete the item too.
    quick->setParent(window);
    if (item)
        *item = quick;
    window->show();
    wait_for_frame(window);
    return window;
}

bool pictures_loaded(QQuickItem* item)
{
    constexpr int loading = 2; // Image.Loading
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loading)
        return false;
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), pictures_loaded);
}

} // namespace quick_test
