// Global keys pressed for real with xdotool under the X server, and desktop
// notifications received by a notification server of our own on the session
// bus.
#include "app/app.h"
#include "platform/hotkeys.h"
#include "platform/notify.h"

#include "waits.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using enum HotkeyAction;

// Presses real keys through the xdotool program and checks what the hotkey listener reports, then
// sends one desktop notification over D-Bus to a server object in this same process. The key tests
// share a fixture that starts a listener and gathers its events under a mutex; they press, wait
// for a number of events, then compare. The listener must be ready before the first press, or that
// press could be missed. Without a display, the tool or a session bus the tests are skipped.
bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

class KeysUnderX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X display and xdotool";
        // By the events expected below, the order is push-to-talk, overlay, map, app.
        names.set({ "T", "F4", "M", "F3" });
        listener = std::make_unique<X11HotkeyListener>(names, [this](HotkeyEvent e) {
            std::lock_guard lock(mutex);
            events.push_back(e);
        });
        ASSERT_TRUE(listener->start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener->ready(); }, 2000));
    }
    std::vector<HotkeyEvent> seen()
    {
        // Hands out a copy made under the lock, so a test can compare it while the callback may
        // still add events.
        std::lock_guard lock(mutex);
        return events;
    }
    void wait_for(size_t n)
    {
        // A timeout is not reported here: the comparison after the call fails instead.
        wait_until([&] { return seen().size() >= n; }, 3000);
    }

    HotkeySet names;
    std::unique_ptr<X11HotkeyListener> listener;
    std::mutex mutex;
    std::vector<HotkeyEvent> events;
};

TEST_F(KeysUnderX, PushToTalkIsHeldWhileTheKeyIsDown)
{
    ASSERT_TRUE(xdotool({ "keydown", "t" }));
    wait_for(1);
    EXPECT_EQ(seen(), (std::vector<HotkeyEvent> { { PushToTalk, true } }));
    ASSERT_TRUE(xdotool({ "keyup", "t" }));
    wait_for(2);
    EXPECT_EQ(seen(), (std::vector<HotkeyEvent> { { PushToTalk, true }, { PushToTalk, false } }));
}

TEST_F(KeysUnderX, MapKeyHeldAndOverlayAndAppKeysPressed)
{
    ASSERT_TRUE(xdotool({ "keydown", "m" }));
    ASSERT_TRUE(xdotool({ "key", "F4" }));
    ASSERT_TRUE(xdotool({ "keyup", "m" }));
    // Four key movements besides F4's release make no more than three events: the overlay key
    // reports its press alone, with false, while the map key reports both ends.
    wait_for(3);
    EXPECT_EQ(seen(), (std::vector<HotkeyEvent> { { Map, true }, { Overlay, false }, { Map, false } }));
    ASSERT_TRUE(xdotool({ "key", "F3" }));
    wait_for(4);
    ASSERT_EQ(seen().size(), 4u);
    EXPECT_EQ(seen().back().action, App);
}

// A listener started while the app key is held reads that from the
// keyboard: the key's repeated press (the keyboard's auto-repeat) does not
// fire it, its next press does.
TEST_F(KeysUnderX, TheAppKeyHeldAtStartFiresOnlyWhenPressedAgain)
{
    QProcess keys;
    // Started without waiting, unlike xdotool(): the second listener has to come up during the two
    // seconds of sleep, while F3 is down.
    keys.start("xdotool",
        { "keydown", "F3", "sleep", "2", "keydown", "F3", "keyup", "F3", "key", "F3", "key", "t" });
    wait_for(1); // the first listener saw F3 go down
    std::mutex m;
    std::vector<HotkeyEvent> late;
    X11HotkeyListener second(names, [&](HotkeyEvent e) {
        std::lock_guard lock(m);
        late.push_back(e);
    });
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.ready(); }, 2000));
    const auto seen_late = [&] {
        std::lock_guard lock(m);
        return late;
    };
    // The push-to-talk key marks the end of what the listeners were sent.
    EXPECT_TRUE(wait_until([&] { return seen_late().size() >= 3; }, 10000));
    // Had the repeated F3 press fired, a second App event would stand before the push-to-talk
    // pair.
    EXPECT_EQ(seen_late(),
        (std::vector<HotkeyEvent> { { App, true }, { PushToTalk, true }, { PushToTalk, false } }));
    // The exit code means something only once the process has ended.
    EXPECT_TRUE(wait_until([&] { return keys.state() == QProcess::NotRunning; }));
    EXPECT_EQ(keys.exitCode(), 0);
}

TEST_F(KeysUnderX, ChangingThePushToTalkKeyWhileHeldReleasesIt)
{
    ASSERT_TRUE(xdotool({ "keydown", "t" }));
    wait_for(1);
    names.set({ "V", "F4", "M", "F3" });
    // T is no longer a chosen key here, yet its press must still be matched by exactly one
    // release.
    ASSERT_TRUE(xdotool({ "keyup", "t" }));
    wait_for(2);
    EXPECT_EQ(seen(), (std::vector<HotkeyEvent> { { PushToTalk, true }, { PushToTalk, false } }));
}

// A stand-in notification server: records what the program sends.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;
    QVariantMap last_hints;
public slots:
    // QtDBus matches a call to this slot by its parameter types, so the unnamed ones must stay.
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
        const QStringList&, const QVariantMap& hints, int)
    {
        received << app + "|" + summary + "|" + body;
        last_hints = hints;
        return 1;
    }
};

TEST(DesktopNotifications, ReachTheSessionBusWithOurIdentity)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "needs a D-Bus session bus";
    NotificationServer server;
    ASSERT_TRUE(
        bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    // Fails if another program owns the name; the object is registered first, so it is there once
    // the name is.
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    DbusNotifier notifier;
    notifier.show("a<b", "c&d");
    // The wait runs the event loop, which delivers the call to the server's slot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server.received.isEmpty(); }, 3000));
    ASSERT_EQ(server.received.size(), 1);
    // The title arrives as given; in the body, which may hold markup, & becomes &amp;.
    EXPECT_EQ(server.received[0], "Morkalin Voice|a<b|c&amp;d");
    EXPECT_EQ(server.last_hints.value("desktop-entry").toString(), "th.selvarmouth.voice");
    // The session connection is shared by the whole process, so the name is given back for later
    // tests.
    bus.unregisterService("org.freedesktop.Notifications");
    bus.unregisterObject("/org/freedesktop/Notifications");
}

} // namespace

#include "keys_bus_test.moc"
