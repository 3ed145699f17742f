#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The attached Accessible object of a QML item; its class is private to Qt
// Quick, so it is found by name.
QObject* attached_accessible(const QQuickItem* item)
{
    for (QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

// The nearest accessible items below `item`, in tree order.
void accessible_children(QQuickItem* item, QList<QAccessibleInterface*>& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child))
            out << a;
        else
            accessible_children(child, out);
    }
}

class ChosenActionsItem final : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    ChosenActionsItem(QQuickItem* item, QStringList actions)
        : QAccessibleObject(item)
        , m_actions(std::move(actions))
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface && !m_actions.isEmpty())
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }
    QWindow* window() const override { return item() ? item()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        if (!item())
            return nullptr;
        QQuickWindow* w = item()->window();
        for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
            if (w && up == w->contentItem())
                break;
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(up))
                return a;
        }
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> all = children();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int childCount() const override { return int(children().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QString text(QAccessible::Text t) const override
    {
        const QObject* attached = this->attached();
        if (!attached)
            return {};
        if (t == QAccessible::Name)
            return attached->property("name").toString();
        if (t == QAccessible::Description)
            return attached->property("description").toString();
        return {};
    }
    QRect rect() const override
    {
        if (!item() || !item()->window())
            return {};
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return QRect(item()->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
    QAccessible::Role role() const override
    {
        const QObject* attached = this->attached();
        return attached ? QAccessible::Role(attached->property("role").toInt()) : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!item())
            return s;
        s.disabled = !item()->isEnabled();
        s.invisible = !item()->isVisible();
        return s;
    }

    QStringList actionNames() const override { return m_actions; }
    void doAction(const QString& name) override
    {
        // What a click does is the item's handler; a disabled item does nothing.
        if (!m_actions.contains(name) || !item() || !item()->isEnabled())
            return;
        if (QObject* attached = this->attached(); attached && name == pressAction())
            QMetaObject::invokeMethod(attached, "pressAction");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    QObject* attached() const { return item() ? attached_accessible(item()) : nullptr; }
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> out;
        if (item())
            accessible_children(item(), out);
        return out;
    }

    QStringList m_actions;
};

QAccessibleInterface* chosen_actions(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return nullptr;
    const QVariant actions = item->property("accessible_actions");
    if (actions.typeId() != QMetaType::QString)
        return nullptr;
    QStringList names;
    if (actions.toString() == QLatin1String("press"))
        names << QAccessibleActionInterface::pressAction();
    return new ChosenActionsItem(item, names);
}

} // namespace

void accessibility_factories_install()
{
    // A factory is kept once however often it is installed.
    QAccessible::installFactory(chosen_actions);
}
