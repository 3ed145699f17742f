// An assistive technology's view of this process's windows: a client of the
// accessibility bus (AT-SPI over D-Bus) that reads the tree Qt's bridge
// publishes, as a screen reader does, and works its actions and values. The
// test runs under tests/support/isolate --atspi (ATSPI in morkalin_add_test),
// which starts the bus.
//
// The bridge answers on this process's UI thread, so every call is sent
// without blocking and the UI thread runs its events until the answer is in.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace atspi {

// AT-SPI's state numbers, those the tests read.
enum class State : int {
    Checked = 4,
    Collapsed = 5,
    Editable = 7,
    Enabled = 8,
    Expandable = 9,
    Expanded = 10,
    Focusable = 11,
    Focused = 12,
    Horizontal = 14,
    Selected = 23,
    Sensitive = 24,
    Showing = 25,
    Vertical = 29,
    Visible = 30,
};

// One element: where it lives on the bus, and what a client reads of it.
struct Node
{
    QString service;
    QString path;
    QString role; // the role's name, as the bridge gives it ("push button", "slider", ...)
    QString name;
    QSet<int> states;
    QStringList actions; // the action names, in the bridge's order
    QStringList interfaces;
    int depth = 0;

    bool has(State s) const { return states.contains(int(s)); }
};

// A slider's numbers, as the Value interface gives them.
struct Value
{
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
};

class Client
{
public:
    // Connects to the accessibility bus that the session bus names.
    bool connect(QString* error);

    // Every element of this process's application, depth first, front to
    // back; empty when the application is not on the bus (yet).
    QList<Node> tree();
    // The elements of that tree with ROLE and NAME (any name when null).
    QList<Node> find(const QString& role, const QString& name = QString());

    // Runs the action called NAME; says whether the element offered it and
    // the bridge said it was done.
    bool act(const Node& node, const QString& name);
    std::optional<Value> value(const Node& node);
    bool set_value(const Node& node, double value);

    QString last_error() const { return m_error; }

private:
    std::optional<QDBusMessage> call(const QString& service, const QString& path, const QString& interface,
        const QString& method, const QVariantList& args = {});
    std::optional<QVariant> property(const Node& node, const QString& interface, const QString& name);
    void walk(const QString& service, const QString& path, int depth, QList<Node>& out);

    std::optional<QDBusConnection> m_bus;
    QString m_error;
};

// A text of a node for a failure message: role, name, states and actions.
QString describe(const Node& node);

} // namespace atspi
