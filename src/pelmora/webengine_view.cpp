/*
 * Builds the skin editor's browser view and carries messages between its page and the program. The
 * entry point hands out a table of functions, from which the caller gets a Views; its create makes
 * views that share one profile. Page messages pass through the injected script and the web channel
 * to IpcObject and on to ViewEvents, while commands to the page go out as properties and calls on
 * the QML item. Navigations are put to ViewEvents together with a short-lived record of user
 * input. A view must go before the Views whose profile it borrows.
 */
#include "pelmora/webengine.h"

#include "net/json.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlWebChannel>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <utility>

namespace pelmora {

namespace {

// The script the view runs at the start of every page: the web channel's
// client and the window.ipc.postMessage bridge over it.
QString ipc_user_script(const QString& origin, QString* error)
{
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!client.open(QIODevice::ReadOnly)) {
        // The error text is optional here; the empty string returned is what tells build that
        // there is no script.
        if (error)
            *error = QStringLiteral("qwebchannel.js is missing");
        return {};
    }
    // Messages posted before the channel is up wait for it; the page sees
    // only postMessage, which it cannot replace.
    // Only a document of the service's own origin gets the bridge.
    const QByteArray quoted = QByteArray::fromStdString(net::Json(origin.toStdString()).dump());
    // The origin goes in as a JSON string, so a quote or backslash in it cannot break the script.
    // The bridge is set and the waiting messages are sent within one callback, so messages posted
    // early arrive first and in their order. Without a transport the page still finds window.ipc,
    // but its messages stay in the waiting list.
    return QString::fromUtf8(client.readAll()) + QStringLiteral(R"JS(
;(function () {
    if (location.origin !== )JS")
        + QString::fromUtf8(quoted) + QStringLiteral(R"JS() return;
    var bridge = null, waiting = [];
    var ipc = Object.freeze({ postMessage: function (m) {
        m = String(m);
        if (bridge) bridge.post(m); else waiting.push(m);
    } });
    Object.defineProperty(window, 'ipc', { value: ipc, writable: false, configurable: false });
    if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.morkalinIpc;
        waiting.splice(0).forEach(function (m) { bridge.post(m); });
    });
})();
)JS");
}

// The one object the page's channel sees.
class IpcObject : public QObject
{
    Q_OBJECT
public:
    // The check is passed in as a function because the view's address changes during the object's
    // life; it is asked again for each message.
    IpcObject(ViewEvents& events, std::function<bool()> from_service)
        : m_events(events)
        , m_from_service(std::move(from_service))
    {
    }
    // The channel cannot tell which document speaks: a message counts only
    // while the view shows a page of the service.
    Q_INVOKABLE void post(const QString& text)
    {
        if (m_from_service())
            m_events.message(text);
    }

private:
    ViewEvents& m_events;
    std::function<bool()> m_from_service;
};

// Searches depth first, an item before its children, and returns null when no layer has the name;
// build then lays the view straight on the window's content.
QQuickItem* find_layer(QQuickItem* item)
{
    if (item->objectName() == QLatin1String("skinEditorLayer"))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = find_layer(child))
            return found;
    return nullptr;
}

// A click or key press in the view gives the page a few seconds in which one
// link it follows counts as the user's own, as the browser's user activation
// does; that navigation uses the activation up.
constexpr auto kActivation = std::chrono::seconds(5);

// One script's answer on its way from the page to C++.
class ScriptAnswer final : public QObject
{
    Q_OBJECT
public:
    // The parent is the view's item, so an answer that never comes does not leave this object
    // behind: it is deleted with the item, and the callback is dropped uncalled.
    ScriptAnswer(std::function<void(const QString&)> answer, QObject* parent)
        : QObject(parent)
        , m_answer(std::move(answer))
    {
    }
    Q_INVOKABLE void take(const QString& value)
    {
        // The callback is moved out before it runs, so a second call to take, even from within the
        // callback, finds it empty and does nothing.
        if (m_answer)
            std::exchange(m_answer, {})(value);
        deleteLater();
    }

private:
    std::function<void(const QString&)> m_answer;
};

// The constructor only wires the members together; build creates the item and can fail. The item
// can also vanish later with its parent, so the calls from outside check m_item and do nothing
// once it is null.
class WebEditorView final : public QObject, public EditorView
{
    Q_OBJECT
public:
    WebEditorView(ViewEvents& events, QString origin, QQuickWebEngineProfile* profile,
        QString (*origin_of)(const QString&))
        : m_events(events)
        , m_origin(std::move(origin))
        , m_origin_of(origin_of)
        , m_ipc(events, [this] { return shows_service_page(); })
        , m_profile(profile)
    {
        // The name must match the one the injected script looks up in channel.objects; otherwise
        // the bridge stays undefined and messages never leave the page.
        m_channel.registerObject(QStringLiteral("morkalinIpc"), &m_ipc);
    }
    ~WebEditorView() override
    {
        // Both pointers clear themselves when their object dies, so this works after the window
        // has gone and after a build that stopped halfway.
        if (m_window)
            m_window->removeEventFilter(this);
        // Deleted here, while the channel and the IPC object that the item refers to are still
        // alive; the members are destroyed after this body.
        delete m_item.data();
    }

    bool build(QQuickWindow& window, const ViewSetup& setup, QString* error)
    {
        // The item has to live in the engine that runs the main window's own QML, which may be
        // attached to the content item or to the window itself.
        QQmlEngine* engine = qmlEngine(window.contentItem());
        if (!engine)
            engine = qmlEngine(&window);
        if (!engine) {
            *error = QStringLiteral("the main window has no QML engine");
            return false;
        }
        const QString script = ipc_user_script(m_origin, error);
        if (script.isEmpty())
            return false;
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Morkalin/Ui/skin/SkinEditorView.qml")));
        // beginCreate leaves the object unfinished, so that the properties below are in place
        // before completeCreate lets it start up.
        QObject* object = component.isReady() ? component.beginCreate(engine->rootContext()) : nullptr;
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            delete object;
            *error = component.errorString().trimmed().isEmpty() ? QStringLiteral("no view")
                                                                 : component.errorString().trimmed();
            return false;
        }
        // Without this the QML engine could collect the item as garbage while m_item still uses
        // it.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        m_item = item;
        // The chain stops at the first property refused. completeCreate runs even then, since a
        // creation once begun has to be ended; the destructor deletes the item afterwards.
        const bool set = item->setProperty("profile", QVariant::fromValue(m_profile))
            && item->setProperty("webChannel", QVariant::fromValue(static_cast<QQmlWebChannel*>(&m_channel)))
            && item->setProperty("backgroundColor", setup.background);
        component.completeCreate();
        if (!set) {
            *error = QStringLiteral("the view refused its profile or channel");
            return false;
        }

        QWebEngineScript ipc;
        ipc.setName(QStringLiteral("morkalin-ipc"));
        ipc.setSourceCode(script);
        // Runs before the page's own scripts, so the page finds window.ipc from its first line and
        // cannot define the name ahead of it. The main world is the one the page's scripts share,
        // and frames inside the page do not get the script.
        ipc.setInjectionPoint(QWebEngineScript::DocumentCreation);
        ipc.setWorldId(QWebEngineScript::MainWorld);
        ipc.setRunsOnSubFrames(false);
        QObject* scripts = item->property("userScripts").value<QObject*>();
        if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, ipc))) {
            *error = QStringLiteral("the page bridge cannot be installed");
            return false;
        }

        // The signals belong to the QML type and are found by name at run time, so a missing one
        // shows up here as a failed build rather than as a view whose navigations nobody decides.
        if (!connect_by_name("navigationRequested", "on_navigation(QWebEngineNavigationRequest*)")
            || !connect_by_name("loadingChanged", "on_loading(QWebEngineLoadingInfo)")
            || !connect_by_name("newWindowRequested", "on_new_window(QObject*)")
            || !connect_by_name("renderProcessTerminated", "on_terminated(int,int)")) {
            *error = QStringLiteral("the view lacks its signals");
            return false;
        }

        QQuickItem* layer = find_layer(window.contentItem());
        item->setParentItem(layer ? layer : window.contentItem());
        // setParentItem sets only the visual parent. The object parent makes the item die with its
        // layer, which clears m_item.
        item->setParent(item->parentItem());
        set_geometry(setup.geometry);
        // The start address comes after the script and the connections, so the first page already
        // loads with both in place.
        item->setProperty("url", setup.start);
        m_window = &window;
        window.installEventFilter(this);
        return true;
    }

    void load(const QUrl& address) override
    {
        if (m_item)
            m_item->setProperty("url", address);
    }
    void run_script(const QString& script) override
    {
        if (m_item)
            QMetaObject::invokeMethod(m_item, "runJavaScript", Q_ARG(QString, script));
    }
    void ask(const QString& script, std::function<void(const QString&)> answer) override
    {
        // With no item or engine the answer is dropped: the callback is never called, so a caller
        // must not wait for it without an end.
        QQmlEngine* engine = m_item ? qmlEngine(m_item) : nullptr;
        if (!engine)
            return;
        // The view answers a script through a script function; this one hands
        // the answer on to C++ once. It goes with the view.
        auto* receiver = new ScriptAnswer(std::move(answer), m_item);
        // String() turns any result into text: 5 arrives as "5", a missing value as "undefined"
        // and a plain object as "[object Object]", so a script with structured data should return
        // it as JSON text.
        const QJSValue relay = engine->evaluate(QStringLiteral(
            "(function (receiver) { return function (value) { receiver.take(String(value)); }; })"));
        QMetaObject::invokeMethod(m_item, "runJavaScript", Q_ARG(QString, script),
            Q_ARG(QJSValue, relay.call({ engine->newQObject(receiver) })));
    }
    void set_cookie(const QNetworkCookie& cookie, const QUrl& origin) override
    {
        // The cookie goes into the profile, not the view, so the other views of the same Views
        // object see it too.
        if (m_profile && m_profile->cookieStore())
            m_profile->cookieStore()->setCookie(cookie, origin);
    }
    void set_geometry(const QRectF& r) override
    {
        if (!m_item)
            return;
        m_item->setPosition(r.topLeft());
        m_item->setSize(r.size());
    }
    // Hiding keeps the page loaded; showing also moves the keyboard focus to the view.
    void set_shown(bool shown) override
    {
        if (!m_item)
            return;
        m_item->setVisible(shown);
        if (shown)
            m_item->forceActiveFocus();
    }

protected:
    // Only watches: the result is false on each path, so the window handles its events as usual. A
    // hidden view records no input.
    bool eventFilter(QObject* watched, QEvent* ev) override
    {
        if (!m_item || !m_item->isVisible())
            return false;
        if (ev->type() == QEvent::MouseButtonPress) {
            // The press comes in window coordinates and counts only when it falls inside the
            // item's area.
            const QPointF p = static_cast<QMouseEvent*>(ev)->scenePosition();
            if (m_item->contains(m_item->mapFromScene(p)))
                m_last_input = Clock::now();
        } else if (ev->type() == QEvent::KeyPress) {
            QQuickItem* focus = m_window ? m_window->activeFocusItem() : nullptr;
            // The focus may sit on a child that the view made for itself, so descendants count as
            // well.
            if (focus && (focus == m_item || m_item->isAncestorOf(focus)))
                m_last_input = Clock::now();
        }
        return QObject::eventFilter(watched, ev);
    }

private slots:
    void on_navigation(QWebEngineNavigationRequest* request)
    {
        using T = QWebEngineNavigationRequest;
        const bool followed = request->navigationType() == T::LinkClickedNavigation
            || request->navigationType() == T::FormSubmittedNavigation;
        // The activation is taken only when a link or form was followed; a redirect or reload
        // leaves it for later. A followed link in a subframe uses it up too.
        const NavRequest how { request->isMainFrame(), followed && take_user_activation() };
        if (m_events.navigation_allowed(m_origin, request->url(), how))
            request->accept();
        else
            request->reject();
    }
    void on_new_window(QObject* object)
    {
        // Never a window of its own; an allowed address loads here.
        if (auto* request = qobject_cast<QWebEngineNewWindowRequest*>(object))
            m_events.new_window_requested(m_origin, request->requestedUrl(),
                { true, request->isUserInitiated() && take_user_activation() });
    }
    // Only a finished, successful load is reported; starts, stops and failures pass without an
    // event.
    void on_loading(const QWebEngineLoadingInfo& info)
    {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            m_events.load_finished(info.url());
    }
    void on_terminated(int status, int exit_code)
    {
        Q_UNUSED(exit_code);
        // 0: the page ended normally (it was closed).
        if (status != 0)
            m_events.view_lost();
    }

private:
    // Reading clears the record, even one too old to count. After a click at 0 s, a link at 2 s
    // gets true and a second at 3 s gets false; a first link at 5 s is already too late.
    bool take_user_activation()
    {
        const bool active = m_last_input && Clock::now() - *m_last_input < kActivation;
        m_last_input.reset();
        return active;
    }
    bool shows_service_page() const
    {
        if (!m_item)
            return false;
        // The address is read at the moment of asking. An empty origin matches no page, whatever
        // m_origin_of makes of the address.
        return !m_origin.isEmpty()
            && m_origin_of(m_item->property("url").toUrl().toString(QUrl::FullyEncoded)) == m_origin;
    }
    // methodCount includes inherited methods, so signals of the C++ class beneath the QML type are
    // found. Connecting by index does not compare the argument types, so a slot's parameters must
    // fit the signal's.
    bool connect_by_name(const char* signal, const char* slot)
    {
        const QMetaObject* mo = m_item->metaObject();
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Signal && m.name() == signal) {
                const int target = metaObject()->indexOfSlot(slot);
                return target >= 0 && QMetaObject::connect(m_item, i, this, target);
            }
        }
        return false;
    }

    ViewEvents& m_events;
    QString m_origin;
    QString (*m_origin_of)(const QString&);
    IpcObject m_ipc;
    // Declared after m_ipc and so destroyed before it: the channel never holds a registered object
    // that is already gone.
    QQmlWebChannel m_channel;
    // Borrowed from Views, which owns it.
    QQuickWebEngineProfile* m_profile;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    // Empty when there was no input yet or the last one has been used.
    std::optional<Clock::time_point> m_last_input;
};

class Views final : public WebEngineViews
{
public:
    Views(QString data_dir, QString (*origin_of)(const QString&))
        : m_data_dir(std::move(data_dir))
        , m_origin_of(origin_of)
    {
    }

    std::unique_ptr<EditorView> create(
        QQuickWindow& window, const ViewSetup& setup, ViewEvents& events, QString* error) override
    {
        // Made with the first view and kept for later ones, so cookies held in memory outlast a
        // single view.
        if (!m_profile) {
            QDir().mkpath(m_data_dir);
            auto profile = std::make_unique<QQuickWebEngineProfile>();
            profile->setStorageName(QStringLiteral("webview"));
            profile->setPersistentStoragePath(m_data_dir);
            profile->setCachePath(m_data_dir + QStringLiteral("/cache"));
            // The session cookie is handed in anew each run and never written.
            profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
            QQmlEngine::setObjectOwnership(profile.get(), QQmlEngine::CppOwnership);
            m_profile = std::move(profile);
        }
        auto view = std::make_unique<WebEditorView>(events, setup.origin, m_profile.get(), m_origin_of);
        // On failure the half-built view is deleted here, with whatever build had already made.
        if (!view->build(window, setup, error))
            return nullptr;
        return view;
    }

private:
    QString m_data_dir;
    QString (*m_origin_of)(const QString&);
    std::unique_ptr<QQuickWebEngineProfile> m_profile;
};

// Lambdas without captures turn into the plain function pointers of the table. The Views returned
// belongs to the caller.
const WebEngineModule kModule {
    [] { QtWebEngineQuick::initialize(); },
    [](const QString& data_dir, QString (*origin_of)(const QString&)) -> WebEngineViews* {
        return new Views(data_dir, origin_of);
    },
};

} // namespace

} // namespace pelmora

// C linkage keeps the symbol's name exactly as kWebEngineModuleEntry spells it for dlsym. The
// table is static: the caller must not free it.
extern "C" Q_DECL_EXPORT const pelmora::WebEngineModule* morkalin_webengine_module()
{
    return &pelmora::kModule;
}

#include "webengine_view.moc"
