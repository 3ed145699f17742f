/*
 * Runs the skin editor against the live client by passing the module itself to the editor as its
 * environment. Settings, page and window geometry are read from the app state at each call, so
 * nothing is cached here. Failure and readiness go back to the UI as flags on the bridge view.
 */
#include "app/skineditormodule.h"

#include "app/app.h"
#include "config/log.h"
#include "pelmora/webview.h"

#include <QTimer>

SkinEditorModule::SkinEditorModule(AppState& app)
    : m_app(app)
    , m_view(app.bridge)
    , m_editor(std::make_unique<pelmora::SkinEditor>(static_cast<pelmora::EditorEnv&>(*this)))
{
}

// Defined here because the header only forward-declares WebViewHost, and unique_ptr needs the full
// type to delete it.
SkinEditorModule::~SkinEditorModule()
{
    // The views go before the browser data they use.
    m_editor.reset();
    m_views.reset();
}

SkinHandlers SkinEditorModule::handlers()
{
    return { .skin_editor_retry = state_bound(m_app, [this](AppState&) { m_editor->retry(); }) };
}

QString SkinEditorModule::base_url() const
{
    return m_app.settings.siteUrl;
}

// The same rule as every other use of the token: none for an address that may
// not receive it.
std::optional<QString> SkinEditorModule::token() const
{
    return session_token(m_app.settings);
}

QString SkinEditorModule::page() const
{
    return m_app.bridge.page();
}

QSize SkinEditorModule::window_size() const
{
    // No window gives Qt's invalid size, -1 by -1. Otherwise logical size becomes device pixels:
    // 1280x720 at scale 1.5 gives 1920x1080.
    if (!m_app.window)
        return {};
    return m_app.window->size() * m_app.window->devicePixelRatio();
}

qreal SkinEditorModule::window_scale() const
{
    return m_app.window ? m_app.window->devicePixelRatio() : 1.0;
}

bool SkinEditorModule::has_native_window() const
{
    return m_app.window;
}

void SkinEditorModule::set_failed(bool failed)
{
    m_view.set_skin_editor_failed(failed);
}

void SkinEditorModule::set_shown_flag(bool shown)
{
    m_view.set_skin_editor_ready(shown);
}

void SkinEditorModule::open_outside(const QString& address)
{
    open_address(m_app, address);
}

void SkinEditorModule::log(const QString& line)
{
    log_line(line);
}

pelmora::Clock::time_point SkinEditorModule::now() const
{
    return pelmora::Clock::now();
}

void SkinEditorModule::later(int ms, std::function<void()> fn)
{
    // With m_timers as context, calls still pending when the module is destroyed are dropped.
    QTimer::singleShot(ms, &m_timers, std::move(fn));
}

std::unique_ptr<pelmora::EditorView> SkinEditorModule::create_view(
    const pelmora::ViewSetup& setup, pelmora::ViewEvents& events, QString* error)
{
    // Made on the first view and reused afterwards, so the host keeps the window pointer of that
    // first call.
    if (!m_views)
        m_views
            = std::make_unique<pelmora::WebViewHost>(m_app.window, config_dir() + QStringLiteral("/webview"));
    return m_views->create(setup, events, error);
}
