/*
 * Answers the skin editor's part of the feature services and passes other callbacks on to the next
 * link. SkinEditorLink is both the service the shell calls and the environment its SkinEditor
 * works in: an entry point puts the borrowed AppState within reach through InState, calls the
 * editor, and the editor reads settings, page and window back through the private overrides.
 * Delayed steps return through with_state and set up InState again before they run. The browser
 * host is created with the first view and has to outlive the editor.
 */
#include "shell/skineditorlink.h"

#include "pelmora/skineditor.h"
#include "pelmora/webview.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/log.h"
#include "shell/urlopen.h"

#include <QTimer>

namespace {

class SkinEditorLink final : public ForwardingFeatureServices, private pelmora::EditorEnv, private HeldState
{
public:
    explicit SkinEditorLink(std::shared_ptr<FeatureServices> next)
        : ForwardingFeatureServices(std::move(next))
    {
    }
    ~SkinEditorLink() override
    {
        // The views go before the browser data they use.
        m_editor.reset();
        m_views.reset();
    }

    void on_callback(AppState& s, const char* name, const QVariantList& args) override
    {
        // qstrcmp gives 0 for equal names, so any name but the retry leaves here with its
        // arguments untouched.
        if (qstrcmp(name, "skin_editor_retry") != 0)
            return next().on_callback(s, name, args);
        InState in(*this, s);
        m_editor->retry();
    }
    void pelmora_show(AppState& s, bool visible) override
    {
        InState in(*this, s);
        m_editor->show(visible);
    }
    void pelmora_reset_attempts(AppState& s) override
    {
        InState in(*this, s);
        m_editor->reset_attempts();
    }

private:
    // The state is at hand only inside the shell's borrow of it.
    using InState = HeldState::In;

    QString base_url() const override { return held() ? held()->settings.siteUrl : QString(); }
    // The same rule as every other use of the token: none for an address that
    // may not receive it.
    std::optional<QString> token() const override
    {
        return held() ? session_token(held()->settings) : std::nullopt;
    }
    QString page() const override { return held() ? held()->bridge.page() : QString(); }
    QSize window_size() const override
    {
        // Before a window exists the answer is a default QSize, which is invalid (-1 by -1), not 0
        // by 0.
        if (!held() || !held()->window)
            return {};
        // Qt sizes windows in device-independent pixels; the product is in physical ones. 1280 by
        // 720 at a ratio of 1.5 gives 1920 by 1080.
        return held()->window->size() * held()->window->devicePixelRatio();
    }
    qreal window_scale() const override
    {
        return held() && held()->window ? held()->window->devicePixelRatio() : 1.0;
    }
    bool has_native_window() const override { return held() && held()->window; }
    void set_failed(bool failed) override
    {
        if (held())
            held()->view.set_skin_editor_failed(failed);
    }
    void set_shown_flag(bool shown) override
    {
        if (held())
            held()->view.set_skin_editor_ready(shown);
    }
    void open_outside(const QString& address) override { open_url(address); }
    void log(const QString& line) override { log_line(line); }
    pelmora::Clock::time_point now() const override { return pelmora::Clock::now(); }
    void later(int ms, std::function<void()> fn) override
    {
        // m_timers is the context object of the shot: once it is destroyed with the link, a
        // pending shot no longer runs, so the captured this cannot dangle.
        QTimer::singleShot(ms, &m_timers, [this, fn = std::move(fn)] {
            with_state([&](AppState& s) {
                InState in(*this, s);
                fn();
            });
        });
    }
    std::unique_ptr<pelmora::EditorView> create_view(
        const pelmora::ViewSetup& setup, pelmora::ViewEvents& events, QString* error) override
    {
        // Made on first need, because the host takes the main window; later views share this host
        // and its data folder.
        if (!m_views)
            m_views = std::make_unique<pelmora::WebViewHost>(
                held()->window, config_dir() + QStringLiteral("/webview"));
        return m_views->create(setup, events, error);
    }

    QObject m_timers;
    std::unique_ptr<pelmora::WebViewHost> m_views;
    // Declared last, so the other members exist before the editor is built. The cast has to stand
    // here: EditorEnv is a private base, and make_unique could not do the conversion itself.
    std::unique_ptr<pelmora::SkinEditor> m_editor
        = std::make_unique<pelmora::SkinEditor>(static_cast<pelmora::EditorEnv&>(*this));
};

} // namespace

std::shared_ptr<FeatureServices> skin_editor_services(std::shared_ptr<FeatureServices> next)
{
    return std::make_shared<SkinEditorLink>(std::move(next));
}
