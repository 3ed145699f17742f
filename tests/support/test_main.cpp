// GoogleTest entry point with a Qt application object, so tests can run an
// event loop (QSignalSpy::wait, QTest::qWait).
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef MORKALIN_TEST_WEB
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

#ifdef MORKALIN_TEST_GUI
#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // The sanitizer run preloads its runtime into the test program; the
    // programs a test starts get only what they need of it (see scripts/test).
    if (const char* child = std::getenv("MORKALIN_CHILD_PRELOAD"))
        setenv("LD_PRELOAD", child, 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does it at build time) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // The update check asks the built-in service address unless a feed is
    // named: tests, and the clients they start, never reach beyond loopback.
    // Port 1 on loopback refuses at once; a test that wants a feed names one.
    if (!qEnvironmentVariableIsSet("MORKALIN_FEED_URL"))
        qputenv("MORKALIN_FEED_URL", "http://127.0.0.1:1/downloads/latest.json");
#ifdef MORKALIN_TEST_WEB
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
#endif
#ifdef MORKALIN_TEST_GUI
    // A test's windows draw with Qt Quick's software scene graph, as the
    // client's do on a machine without a graphics device such as this one;
    // OpenGL through Mesa's rasteriser cost twice the time for the same
    // pictures. The look test compares the two scene graphs in programs of
    // its own, and MORKALIN_SCENE_GRAPH=opengl keeps OpenGL here too.
    if (qEnvironmentVariable("MORKALIN_SCENE_GRAPH") != QLatin1String("opengl"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
