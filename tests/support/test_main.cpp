// GoogleTest entry point with a Qt application object, so tests can run an
// event loop (QSignalSpy::wait, QTest::qWait).
#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
#ifdef MORKALIN_TEST_WEB
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
#endif
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
