// The skin editor in the running client: it owns pelmora_show, the creation
// attempts and the cannot-open panel's retry, over a browser view in the main
// window.
#pragma once

#include "app/featuremodule.h"
#include "bridge/appbridge.h"
#include "bridge/appbridge_views.h"
#include "pelmora/skineditor.h"

#include <QObject>

#include <memory>

struct AppState;
namespace pelmora {
class WebViewHost;
}

class SkinEditorModule final : public FeatureModule, private pelmora::EditorEnv
{
public:
    explicit SkinEditorModule(AppState& app);
    ~SkinEditorModule() override;

    void install(AppBridge& bridge) override { bridge.install(handlers()); }
    SkinHandlers handlers();
    void pelmora_show(bool visible) { m_editor->show(visible); }
    void pelmora_reset_attempts() { m_editor->reset_attempts(); }
    // Runs a script in the editor's view (none: asks it where it is).
    void test_probe(const std::optional<QString>& script) { m_editor->test_probe(script); }

private:
    QString base_url() const override;
    std::optional<QString> token() const override;
    QString page() const override;
    QSize window_size() const override;
    qreal window_scale() const override;
    bool has_native_window() const override;
    void set_failed(bool failed) override;
    void set_shown_flag(bool shown) override;
    void open_outside(const QString& address) override;
    void log(const QString& line) override;
    pelmora::Clock::time_point now() const override;
    void later(int ms, std::function<void()> fn) override;
    std::unique_ptr<pelmora::EditorView> create_view(
        const pelmora::ViewSetup& setup, pelmora::ViewEvents& events, QString* error) override;

    AppState& m_app;
    AppBridgeSkinView m_view;
    QObject m_timers;
    std::unique_ptr<pelmora::WebViewHost> m_views;
    std::unique_ptr<pelmora::SkinEditor> m_editor;
};
