/*
 * Reads and drives the accessibility tree of the running process over D-Bus, as an outside
 * assistive tool would see it. connect() must succeed first, because it stores the bus connection
 * that the remote calls use. tree() picks this process's entries from the registry and walk()
 * turns each remote object into a Node snapshot, which find() filters. act(), value() and
 * set_value() take such a Node and use its service and path to reach the live object again. Failed
 * calls leave their reason in m_error.
 */
#include "atspi_client.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTimer>

namespace atspi {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// A deep tree is a loop in the bridge's answers, not a page.
constexpr int kDeepest = 60;

// Expects an array of (service, object path) structures. QDBusArgument is read as a stream, so the
// begin and end calls must nest just as the data does, and service must be read before path. An
// empty array gives an empty list.
QList<QPair<QString, QString>> references(const QVariant& reply)
{
    QList<QPair<QString, QString>> out;
    const auto arg = reply.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString service;
        QDBusObjectPath path;
        arg.beginStructure();
        arg >> service >> path;
        arg.endStructure();
        out.append({ service, path.path() });
    }
    arg.endArray();
    return out;
}

} // namespace

// Works in two hops: the session bus gives the address of the accessibility bus, then a separate
// connection is opened to that address. m_bus is assigned only on success. The error pointer is
// written without a check on failure, so callers must pass a valid one.
bool Client::connect(QString* error)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // The launcher is another process: a blocking call is safe here.
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
    if (!address.isValid()) {
        *error = QStringLiteral("no accessibility bus on the session bus: ") + address.error().message();
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("atspi-test-client"));
    if (!bus.isConnected()) {
        *error = QStringLiteral("cannot reach the accessibility bus at ") + address.value();
        return false;
    }
    m_bus = bus;
    return true;
}

// Needs m_bus to be set. The objects asked belong to this same process, so a blocking call could
// stall the very event loop that has to produce the answer; sending asynchronously and pumping
// events lets both sides run. Other events of the application are handled meanwhile, so its state
// may change during a call. An error reply or a timeout gives nullopt and sets m_error, which a
// later success does not clear.
std::optional<QDBusMessage> Client::call(const QString& service, const QString& path,
    const QString& interface, const QString& method, const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    QDBusPendingCall pending = m_bus->asyncCall(message, 5000);
    QDBusPendingCallWatcher watcher(pending);
    bool done = false;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&done] { done = true; });
    // The answer comes as an event; the timer wakes the loop should none come.
    QTimer deadline;
    deadline.setSingleShot(true);
    // Longer than the 5000 ms given to asyncCall, so D-Bus normally reports its own timeout first
    // and this is the fallback.
    deadline.start(6000);
    while (!done && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!done || pending.isError()) {
        m_error = QStringLiteral("%1.%2 on %3: %4")
                      .arg(interface, method, path,
                          done ? pending.error().message() : QStringLiteral("no answer"));
        return std::nullopt;
    }
    return pending.reply();
}

// Get wraps its result in a D-Bus variant, so the inner value has to be unwrapped before callers
// can convert it.
std::optional<QVariant> Client::property(const Node& node, const QString& interface, const QString& name)
{
    const auto reply = call(node.service, node.path, kProperties, QStringLiteral("Get"), { interface, name });
    if (!reply || reply->arguments().isEmpty())
        return std::nullopt;
    return reply->arguments().first().value<QDBusVariant>().variant();
}

// Depth first, with a parent appended before its children, so out together with depth is enough to
// rebuild the outline. A query that fails leaves its field at the default and the walk goes on.
void Client::walk(const QString& service, const QString& path, int depth, QList<Node>& out)
{
    Node node;
    node.service = service;
    node.path = path;
    node.depth = depth;
    if (const auto r = call(service, path, kAccessible, QStringLiteral("GetRoleName")))
        node.role = r->arguments().value(0).toString();
    if (const auto name = property(node, kAccessible, QStringLiteral("Name")))
        node.name = name->toString();
    if (const auto r = call(service, path, kAccessible, QStringLiteral("GetState"))) {
        const auto arg = r->arguments().value(0).value<QDBusArgument>();
        arg.beginArray();
        // States arrive as 32-bit words, lowest first, and are stored as flat numbers: bit 3 of
        // word 1 becomes 1 * 32 + 3 = 35.
        for (int word = 0; !arg.atEnd(); ++word) {
            quint32 bits = 0;
            arg >> bits;
            for (int bit = 0; bit < 32; ++bit)
                if (bits & (1u << bit))
                    node.states.insert(word * 32 + bit);
        }
        arg.endArray();
    }
    if (const auto r = call(service, path, kAccessible, QStringLiteral("GetInterfaces")))
        node.interfaces = r->arguments().value(0).toStringList();
    if (node.interfaces.contains(kAction)) {
        if (const auto r = call(service, path, kAction, QStringLiteral("GetActions"))) {
            const auto arg = r->arguments().value(0).value<QDBusArgument>();
            arg.beginArray();
            while (!arg.atEnd()) {
                QString name, description, keys;
                arg.beginStructure();
                arg >> name >> description >> keys;
                arg.endStructure();
                // Keep the order and keep every entry, because act() sends the position in this
                // list as the action's index.
                node.actions << name;
            }
            arg.endArray();
        }
    }
    out << node;
    // Checked after the append, so a node at depth 60 is still listed but its children are not
    // asked for.
    if (depth >= kDeepest)
        return;
    if (const auto r = call(service, path, kAccessible, QStringLiteral("GetChildren")))
        for (const auto& [child_service, child_path] : references(r->arguments().value(0)))
            walk(child_service, child_path, depth + 1, out);
}

// Each call walks afresh and returns copies, so earlier nodes do not follow later changes in the
// interface. Without a connection or a registry answer the list is empty.
QList<Node> Client::tree()
{
    QList<Node> out;
    if (!m_bus)
        return out;
    const auto apps
        = call(QStringLiteral("org.a11y.atspi.Registry"), kRoot, kAccessible, QStringLiteral("GetChildren"));
    if (!apps)
        return out;
    for (const auto& [service, path] : references(apps->arguments().value(0))) {
        // The registry lists applications of other processes too; comparing the process id of the
        // bus name's owner keeps just our own.
        const QDBusReply<uint> pid = m_bus->interface()->servicePid(service);
        if (pid.isValid() && qint64(pid.value()) == QCoreApplication::applicationPid())
            walk(service, path, 0, out);
    }
    return out;
}

// A null name matches any name, while an empty but non-null one matches only nodes whose name is
// empty.
QList<Node> Client::find(const QString& role, const QString& name)
{
    QList<Node> out;
    for (const Node& n : tree())
        if (n.role == role && (name.isNull() || n.name == name))
            out << n;
    return out;
}

// The index comes from the snapshot, so the node should be fresh: if the live object's actions
// have changed since, the same number may mean another action. False can also be the object's own
// answer, in which case m_error is not updated.
bool Client::act(const Node& node, const QString& name)
{
    const qsizetype index = node.actions.indexOf(name);
    if (index < 0) {
        m_error = QStringLiteral("no action %1 on %2").arg(name, describe(node));
        return false;
    }
    const auto r = call(node.service, node.path, kAction, QStringLiteral("DoAction"), { int(index) });
    return r && r->arguments().value(0).toBool();
}

// All four properties must be readable; one failure gives nullopt instead of a partly filled
// Value.
std::optional<Value> Client::value(const Node& node)
{
    Value v;
    const auto current = property(node, kValue, QStringLiteral("CurrentValue"));
    const auto minimum = property(node, kValue, QStringLiteral("MinimumValue"));
    const auto maximum = property(node, kValue, QStringLiteral("MaximumValue"));
    const auto step = property(node, kValue, QStringLiteral("MinimumIncrement"));
    if (!current || !minimum || !maximum || !step)
        return std::nullopt;
    v.current = current->toDouble();
    v.minimum = minimum->toDouble();
    v.maximum = maximum->toDouble();
    v.step = step->toDouble();
    return v;
}

// Set takes a variant, hence the QDBusVariant around the number. True means the call was answered
// without an error, not that the object now holds exactly this value; read it back with value() to
// learn that.
bool Client::set_value(const Node& node, double value)
{
    return call(node.service, node.path, kProperties, QStringLiteral("Set"),
        { kValue, QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(value)) })
        .has_value();
}

QString describe(const Node& node)
{
    QStringList states;
    for (int s : node.states)
        states << QString::number(s);
    // Compared as numbers, since as text "10" would sort before "9". The fixed order keeps
    // descriptions comparable between runs.
    std::sort(states.begin(), states.end(),
        [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // One arg() call with all four strings replaces the markers in a single pass, so a node name
    // that itself contains "%3" stays as it is.
    return QStringLiteral("%1 \"%2\" states [%3] actions [%4]")
        .arg(node.role, node.name, states.join(','), node.actions.join(','));
}

} // namespace atspi
