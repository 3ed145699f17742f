// Qt Quick's Timer starts the animation clock, and its every start asks
// every window for a frame; a PlainTimer asks none. The OpenGL scene graph's
// render loop is the one that asks (the software one never draws another
// window for an animation), so this program keeps OpenGL, as the client does
// on a machine with a graphics card.
#include "waits.h"
#include "widget_fixture.h"

#include <QQuickWindow>
#include <QSignalSpy>

#include <cstdlib>

using namespace kit;

namespace {

// Read by the test program's start, before its application object.
const bool kOpenGL = [] { return setenv("MORKALIN_SCENE_GRAPH", "opengl", 1) == 0; }();

struct TimerCase
{
    const char* name;
    const char* type;
    bool other_window_draws;
};
class TimerStarts : public Kit, public ::testing::WithParamInterface<TimerCase>
{
};
TEST_P(TimerStarts, AskOtherWindowsForAFrameOnlyOnTheAnimationClock)
{
    const TimerCase& c = GetParam();
    QQuickItem* item = show_qml(
        QByteArray("import QtQuick\nimport Morkalin.Bridge\nItem { id: root; property int steps: 0\n")
        + c.type + " { objectName: \"timer\"; interval: 10; onTriggered: root.steps++ } }");
    ASSERT_TRUE(item);
    QObject* timer = item->findChild<QObject*>("timer");
    QQuickWindow other;
    other.resize(100, 100);
    other.show();
    ASSERT_TRUE(quick_test::wait_for_frame(&other));
    QSignalSpy frames(&other, &QQuickWindow::frameSwapped);
    // Quiet first: no frame for a fifth of a second.
    ASSERT_TRUE(wait_until([&] {
        const qsizetype n = frames.count();
        return stays_true_for([&] { return frames.count() == n; }, 200);
    }));
    frames.clear();
    for (int i = 1; i <= 3; ++i) {
        QMetaObject::invokeMethod(timer, "start");
        ASSERT_TRUE(wait_until([&] { return item->property("steps").toInt() == i; }));
    }
    if (c.other_window_draws)
        EXPECT_TRUE(wait_until([&] { return frames.count() > 0; }));
    else
        EXPECT_TRUE(stays_true_for([&] { return frames.count() == 0; }, 200));
}
INSTANTIATE_TEST_SUITE_P(Cases, TimerStarts,
    ::testing::Values(
        TimerCase { "qt_quick_timer", "Timer", true }, TimerCase { "plain_timer", "PlainTimer", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimerClock, TheWindowsDrawWithOpenGL)
{
    ASSERT_TRUE(kOpenGL);
    EXPECT_EQ(QQuickWindow::graphicsApi(), QSGRendererInterface::OpenGL);
}

} // namespace
