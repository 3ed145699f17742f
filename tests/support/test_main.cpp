// GoogleTest entry point with a Qt application object, so tests can run an
// event loop (QSignalSpy::wait, QTest::qWait).
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef MORKALIN_TEST_WEB
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

#ifdef MORKALIN_TEST_GUI
#include <QApplication>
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
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
