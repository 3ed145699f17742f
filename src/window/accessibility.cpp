#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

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

// What every view of a Qt Quick item here shares: the element in its window's
// tree (parent, children, place, label, role) as Qt Quick's own view gives it.
class ItemView : public QAccessibleObject
{
public:
    explicit ItemView(QQuickItem* item)
        : QAccessibleObject(item)
    {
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
        if (const QObject* attached = this->attached()) {
            s.selectable = attached->property("selectable").toBool();
            s.selected = attached->property("selected").toBool();
        }
        return s;
    }

protected:
    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    QObject* attached() const { return item() ? attached_accessible(item()) : nullptr; }
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> out;
        if (item())
            accessible_children(item(), out);
        return out;
    }
    // A control that takes the keyboard focus says so, as Qt Quick's own view does.
    void focus_state(QAccessible::State& s) const
    {
        s.focusable = item()->activeFocusOnTab();
        s.focused = item()->hasActiveFocus();
    }
};

class ChosenActionsItem final : public ItemView, public QAccessibleActionInterface
{
public:
    ChosenActionsItem(QQuickItem* item, QStringList actions)
        : ItemView(item)
        , m_actions(std::move(actions))
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface && !m_actions.isEmpty())
            return static_cast<QAccessibleActionInterface*>(this);
        return ItemView::interface_cast(t);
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
    QStringList m_actions;
};

// A slider of Qt Quick Controls. Qt Quick's own view reads the range from
// properties these sliders do not have (its minimum, maximum and step came
// out 0), and its set value wrote the value past the slider's handlers. Here
// the numbers are the slider's own, and a step or a new value moves the
// slider as its keys do: the value changes and the slider reports a move, so
// the page handles it as the player's.
class SliderView final : public ItemView, public QAccessibleValueInterface, public QAccessibleActionInterface
{
public:
    using ItemView::ItemView;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return ItemView::interface_cast(t);
    }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override
    {
        QAccessible::State s = ItemView::state();
        if (item())
            focus_state(s);
        return s;
    }

    QVariant currentValue() const override { return number("value"); }
    QVariant minimumValue() const override { return number("from"); }
    QVariant maximumValue() const override { return number("to"); }
    QVariant minimumStepSize() const override { return step(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v) || !usable())
            return;
        move_to(v);
    }

    QStringList actionNames() const override { return { increaseAction(), decreaseAction() }; }
    void doAction(const QString& name) override
    {
        if (!usable())
            return;
        const double now = number("value").toDouble();
        if (name == increaseAction())
            move_to(now + step().toDouble());
        else if (name == decreaseAction())
            move_to(now - step().toDouble());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QVariant number(const char* name) const { return item() ? item()->property(name) : QVariant(); }
    // A slider whose drag must not round to a step names its key step apart.
    QVariant step() const
    {
        const QVariant own = number("key_step");
        return own.isValid() ? own : number("stepSize");
    }
    void move_to(double v)
    {
        const double low = std::min(number("from").toDouble(), number("to").toDouble());
        const double high = std::max(number("from").toDouble(), number("to").toDouble());
        item()->setProperty("value", std::clamp(v, low, high));
        QMetaObject::invokeMethod(item(), "moved");
    }
    bool usable() const { return item() && item()->isEnabled(); }
};

// A combo box of Qt Quick Controls: Qt Quick's own view offered only the
// focus action and did not say it opens. Here it is expandable, says whether
// its list is open, and its one action opens the list as a click does.
class ComboView final : public ItemView, public QAccessibleActionInterface
{
public:
    using ItemView::ItemView;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return ItemView::interface_cast(t);
    }
    QAccessible::Role role() const override { return QAccessible::ComboBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s = ItemView::state();
        if (!item())
            return s;
        focus_state(s);
        s.expandable = true;
        s.expanded = open();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override { return { showMenuAction() }; }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() || !item() || !item()->isEnabled())
            return;
        if (QObject* list = popup(); list && !open())
            QMetaObject::invokeMethod(list, "open");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Asking a combo box for its list makes the list (and the rows in it)
    // when none is made yet: only the action does that, as a click does. A
    // screen reader reading the box's state made the list of every combo box
    // it passed, and Qt then crashed taking down a page with such a list.
    QObject* popup() const { return item() ? item()->property("popup").value<QObject*>() : nullptr; }
    const QObject* made_popup() const
    {
        const auto* box = item();
        if (!box)
            return nullptr;
        for (const QObject* child : box->children())
            if (child->inherits("QQuickPopup"))
                return child;
        return nullptr;
    }
    bool open() const
    {
        const QObject* list = made_popup();
        return list && list->property("visible").toBool();
    }
};

QAccessibleInterface* chosen_actions(const QString& class_name, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return nullptr;
    // Asked for each class of the object from its own up; the controls'
    // classes come before Qt Quick's item, which Qt Quick's factory answers.
    if (class_name == QLatin1String("QQuickSlider"))
        return new SliderView(item);
    if (class_name == QLatin1String("QQuickComboBox"))
        return new ComboView(item);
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
