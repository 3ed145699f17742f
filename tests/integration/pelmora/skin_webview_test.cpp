// The skin editor in a real WebEngineView under Xvfb against the stand-in's
// "/skins" page: the session cookie signs the page in, a bad one makes the
// view sign in again three times and then leave it, the navigation filter
// keeps the view on the editor, and window.ipc.postMessage reaches the editor.
#include "../../support/waits.h"
#include "bridge/appbridge.h"
#include "pelmora/skineditor.h"
#include "pelmora/webview.h"
#include "standin_process.h"
#include "window/appwindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace pelmora;

namespace {

class WindowEnv : public EditorEnv
{
public:
    QString base;
    std::optional<QString> tok;
    QQuickWindow* window = nullptr;
    std::unique_ptr<WebViewHost> views;
    QStringList logs, opened;
    bool failed = false;

    QString base_url() const override { return base; }
    std::optional<QString> token() const override { return tok; }
    QString page() const override { return QStringLiteral("skin"); }
    QSize window_size() const override { return window->size() * window->devicePixelRatio(); }
    qreal window_scale() const override { return window->devicePixelRatio(); }
    bool has_native_window() const override { return window != nullptr; }
    void set_failed(bool f) override { failed = f; }
    void set_shown_flag(bool) override { }
    void open_outside(const QString& a) override { opened << a; }
    void log(const QString& l) override { logs << l; }
    Clock::time_point now() const override { return Clock::now(); }
    void later(int ms, std::function<void()> fn) override { QTimer::singleShot(ms, &timers, fn); }
    std::unique_ptr<EditorView> create_view(
        const ViewSetup& setup, ViewEvents& events, QString* error) override
    {
        return views->create(setup, events, error);
    }
    QObject timers;
};

class SkinWebView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
        ASSERT_TRUE(data.isValid());
        ui_engine_prepare(engine, bridge);
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nWindow { width: 1000; height: 700; color: 'black'\n"
                  "  Item { objectName: 'skinEditorLayer'; anchors.fill: parent } }",
            QUrl());
        window.reset(qobject_cast<QQuickWindow*>(c.create()));
        ASSERT_TRUE(window) << c.errorString().toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        env.base = standin.base() + QStringLiteral("/");
        env.window = window.get();
        env.views = std::make_unique<WebViewHost>(window.get(), data.path() + QStringLiteral("/webview"));
    }
    void TearDown() override
    {
        editor.reset();
        env.views.reset();
    }

    QQuickItem* view() const { return window->findChild<QQuickItem*>(QStringLiteral("skinEditorView")); }
    QString title() const { return view() ? view()->property("title").toString() : QString(); }
    QString path() const
    {
        const QUrl u = view() ? view()->property("url").toUrl() : QUrl();
        return u.path() + (u.hasQuery() ? "?" + u.query() : QString());
    }
    bool signed_in_page_shown()
    {
        return QTest::qWaitFor([&] { return title() == "Pelmora"; }, 30000);
    }
    int requests_to(const QString& p)
    {
        int n = 0;
        for (const QJsonValue& v : standin.get("/_standin/requests").json().value("requests").toArray())
            n += v.toObject().value("path").toString() == p;
        return n;
    }

    QQmlEngine engine;
    AppBridge bridge;
    StandinProcess standin;
    QTemporaryDir data;
    std::unique_ptr<QQuickWindow> window;
    WindowEnv env;
    std::unique_ptr<SkinEditor> editor = std::make_unique<SkinEditor>(env);
};

TEST_F(SkinWebView, TheSessionCookieSignsTheEditorPageIn)
{
    env.tok = QString::fromLatin1(kDemoToken);
    editor->show(true);
    ASSERT_TRUE(editor->has_view()) << env.logs.join('\n').toStdString();
    ASSERT_TRUE(signed_in_page_shown()) << path().toStdString() << env.logs.join('\n').toStdString();
    EXPECT_EQ(path(), "/skins?app=1");
    EXPECT_EQ(view()->parentItem()->objectName(), "skinEditorLayer");
    EXPECT_EQ(view()->position(), QPointF(240, 104));
    EXPECT_EQ(view()->size(), QSizeF(760, 596));
    EXPECT_TRUE(view()->isVisible());
    // The page asked who is signed in, and the answer was the player.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests_to("/api/me") > 0; }, 10000));
    EXPECT_TRUE(stays_true_for([&] { return !env.logs.join('\n').contains("signing in again"); }, 500))
        << env.logs.join('\n').toStdString();

    editor->show(false);
    EXPECT_FALSE(view()->isVisible());
    editor->show(true);
    EXPECT_TRUE(view()->isVisible());
}

// The review's last probe asks the page where it is and logs the answer.
TEST_F(SkinWebView, TheWhereProbeLogsThePagesAddress)
{
    env.tok = QString::fromLatin1(kDemoToken);
    editor->show(true);
    ASSERT_TRUE(signed_in_page_shown()) << path().toStdString() << env.logs.join('\n').toStdString();
    editor->test_probe(std::nullopt);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return env.logs.contains("pelmora test: page is at /skins?app=1"); }, 10000))
        << env.logs.join('\n').toStdString();
}

TEST_F(SkinWebView, ABadSessionSignsInAgainThreeTimesThenLeavesIt)
{
    env.tok = QStringLiteral("no-such-token");
    editor->show(true);
    ASSERT_TRUE(editor->has_view());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return env.logs.contains("pelmora: still not signed in after 3 tries, leaving it"); }, 30000))
        << env.logs.join('\n').toStdString();
    EXPECT_EQ(env.logs.count("pelmora: signing in again (the page went to a sign-in address)"), 3);
    EXPECT_NE(title(), "Pelmora");
    EXPECT_TRUE(env.opened.isEmpty());
    // The view never showed the sign-in page.
    EXPECT_FALSE(path().startsWith("/auth")) << path().toStdString();
}

TEST_F(SkinWebView, TheViewStaysOnTheEditorPages)
{
    env.tok = QString::fromLatin1(kDemoToken);
    editor->show(true);
    ASSERT_TRUE(signed_in_page_shown());

    // A document of its own making (no address bar, and the page bridge if it
    // loaded) never replaces the editor, as a window or as a navigation.
    editor->test_probe(QStringLiteral("window.open('data:text/html,<title>phish</title>')"));
    editor->test_probe(QStringLiteral("location.href = 'data:text/html,<title>phish2</title>'"));
    editor->test_probe(QStringLiteral(
        "location.href = URL.createObjectURL(new Blob(['<title>phish3</title>'], {type: 'text/html'}))"));
    EXPECT_TRUE(stays_true_for([&] { return title() == "Pelmora" && path() == "/skins?app=1"; }, 1500))
        << title().toStdString() << " " << path().toStdString();
    EXPECT_EQ(title(), "Pelmora");

    // Scripts may not leave the editor, nor open the desktop's browser.
    editor->test_probe(QStringLiteral("location.href = '/admin'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.logs.contains("pelmora: blocked /admin"); }, 10000));
    editor->test_probe(QStringLiteral("location.href = 'https://other.example/x'"));
    editor->test_probe(QStringLiteral("window.open('https://other.example/y')"));
    EXPECT_TRUE(stays_true_for([&] { return env.opened.isEmpty() && path() == "/skins?app=1"; }, 1000));
    EXPECT_TRUE(env.opened.isEmpty()) << env.opened.join(' ').toStdString();
    EXPECT_EQ(path(), "/skins?app=1");
    EXPECT_EQ(title(), "Pelmora");

    // A link the user clicks opens in the browser, not in the view; the
    // twenty links the page's script follows right after it do not: one
    // click, one browser. The page names in its title each step the
    // pointer's events have reached.
    editor->test_probe(QStringLiteral(
        "document.body.innerHTML = '<a id=out href=\"https://other.example/page\" "
        "style=\"position:fixed;left:0;top:0;width:400px;height:300px;display:block\">x</a>';"
        "document.getElementById('out').addEventListener('click', () => setTimeout(() => {"
        "  for (let i = 0; i < 20; ++i) { const a = document.createElement('a');"
        "    a.href = 'https://burst.example/' + i; document.body.appendChild(a); a.click(); } }, 100));"
        "document.title = 'linked';"
        "requestAnimationFrame(() => requestAnimationFrame(() => document.title = 'drawn'));"
        "document.addEventListener('mousemove', e => {"
        "  if (e.target.id == 'out' && document.title == 'drawn') document.title = 'hovered' });"
        "document.addEventListener('mousedown', () => document.title = 'pressed')"));
    // The browser routes a click by the last frame it drew: let it draw the link.
    ASSERT_TRUE(QTest::qWaitFor([&] { return title() == "drawn"; }, 10000)) << title().toStdString();
    const QPoint inside(240 + 100, 104 + 100);
    // A pointer that has just arrived may not be routed yet: nudge it until the link hears it.
    int nudge = 0;
    ASSERT_TRUE(wait_until([&] {
        QTest::mouseMove(window.get(), inside + QPoint(nudge++ % 2, 0));
        return title() == "hovered";
    })) << title().toStdString();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, inside);
    ASSERT_TRUE(wait_until([&] { return title() == "pressed"; })) << title().toStdString();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, inside);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !env.opened.isEmpty(); }, 10000));
    EXPECT_TRUE(stays_true_for([&] { return env.opened.size() == 1; }, 1500));
    EXPECT_EQ(env.opened, QStringList { "https://other.example/page" });
    EXPECT_EQ(path(), "/skins?app=1");

    // A new window of the editor's own loads in the view itself.
    editor->test_probe(QStringLiteral("window.open('/skins?tab=2')"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return path() == "/skins?tab=2"; }, 10000)) << path().toStdString();
    ASSERT_TRUE(signed_in_page_shown());
}

TEST_F(SkinWebView, OnlyTheExactPageMessageSignsInAgain)
{
    env.tok = QString::fromLatin1(kDemoToken);
    editor->show(true);
    ASSERT_TRUE(signed_in_page_shown());
    editor->test_probe(QStringLiteral("window.ipc.postMessage('auth:false ')"));
    editor->test_probe(QStringLiteral("window.ipc = null; window.ipc.postMessage('AUTH:false')"));
    EXPECT_TRUE(stays_true_for([&] { return !env.logs.join('\n').contains("signing in again"); }, 1000))
        << env.logs.join('\n').toStdString();
    editor->test_probe(QStringLiteral("window.ipc.postMessage('auth:false')"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return env.logs.contains("pelmora: signing in again (the page is not signed in)"); }, 10000))
        << env.logs.join('\n').toStdString();
    // The reload keeps the player signed in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests_to("/skins") >= 2; }, 10000));
    EXPECT_TRUE(signed_in_page_shown());
}

} // namespace
