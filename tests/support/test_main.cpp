// GoogleTest entry point with a Qt application object, so tests can run an
// event loop (QSignalSpy::wait, QTest::qWait).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#ifdef MORKALIN_TEST_WEB
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

#ifdef MORKALIN_TEST_GUI
#include <QApplication>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

#ifdef MORKALIN_TEST_GUI
namespace {

// With MORKALIN_QML_WARNINGS_FAIL set, every warning of the QML engine (a
// binding that failed, a type error, console.warn) fails the test that was
// running; the message still goes on its way.
QtMessageHandler g_next_handler = nullptr;

bool from_qml(const QMessageLogContext& context, const QString& text)
{
    static const QRegularExpression located(QStringLiteral("^(qrc|file):\\S*\\.(qml|js|mjs):\\d+"));
    const QLatin1String category(context.category ? context.category : "");
    const QLatin1String file(context.file ? context.file : "");
    return category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || file.endsWith(QLatin1String(".qml"))
        || file.endsWith(QLatin1String(".js")) || located.match(text).hasMatch();
}

void qml_warnings_fail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && from_qml(context, text))
        ADD_FAILURE() << "QML warning: " << text.toStdString();
    if (g_next_handler)
        g_next_handler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace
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
#ifdef MORKALIN_TEST_GUI
    if (qEnvironmentVariableIsSet("MORKALIN_QML_WARNINGS_FAIL"))
        g_next_handler = qInstallMessageHandler(qml_warnings_fail);
#endif
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
