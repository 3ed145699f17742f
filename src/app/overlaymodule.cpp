/*
 * Bridges the application state and the overlay driver. Calls from the application read the
 * settings and preferences afresh and pass them to the driver, which owns the windows. In the
 * other direction the driver asks this module, as its host, for an engine, the next banner, the
 * kill row count and the content. HUD and big-map content is passed on to the content source, if
 * one is set. The status card at the end lets the stash draw on the driver's status banner, which
 * it must claim by setting texts before it can style, move or show it.
 */
#include "app/overlaymodule.h"

#include "app/app.h"
#include "config/log.h"
#include "overlay/overlaylogic.h"

#include <QPointer>
#include <QQmlEngine>

map::HudSettings hud_settings(const Settings& st)
{
    map::HudSettings h;
    h.style = st.overlayStyle;
    h.corner = st.overlayCorner;
    h.scale = st.overlayScale;
    h.saved_x = st.overlayX;
    h.saved_y = st.overlayY;
    h.ptt_key = st.pttKey;
    h.app_key = st.appKey;
    h.overlay_key = st.overlayKey;
    h.map_key = st.mapKey;
    return h;
}

OverlayModule::OverlayModule(AppState& app, QQmlEngine* engine)
    : m_app(app)
    , m_engine(engine)
{
}

void OverlayModule::hud_reopen_overlay()
{
    m_driver.hud_toggle(hud_settings(m_app.settings), m_app.bridge.hud_drag_mode());
}

void OverlayModule::hud_recreate_if_shown()
{
    // A closed HUD stays closed: recreating applies changed settings to an open window and must
    // not open one.
    if (!m_driver.hud_open())
        return;
    m_driver.hud_close();
    m_driver.hud_show(hud_settings(m_app.settings), m_app.bridge.hud_drag_mode());
}

void OverlayModule::hud_show_overlay()
{
    m_driver.hud_show(hud_settings(m_app.settings), m_app.bridge.hud_drag_mode());
}

std::optional<std::pair<QPoint, double>> OverlayModule::hud_window_geometry() const
{
    if (!m_driver.hud())
        return std::nullopt;
    return m_driver.hud()->outer_geometry();
}

// The HUD's new place wins over the chosen corner from now on.
void OverlayModule::hud_position_save(double x, double y)
{
    m_app.settings.overlayX = x;
    m_app.settings.overlayY = y;
    app_save_settings(m_app);
    // No corner has index -1, so the view shows none as chosen; overlayCorner in the settings
    // keeps its value.
    m_app.view.set_hud_corner_index(-1);
}

void OverlayModule::party_window_place(int kill_rows)
{
    m_driver.party_place(m_app.settings.overlayScale, kill_rows);
}

void OverlayModule::stash_overlay_show_status(
    const QString& icon, const QString& title, const QString& text, int state, bool auto_hide)
{
    // With the notices off, a status still on screen from before is taken down too, not just the
    // new one withheld.
    if (!m_app.prefs.notify_on(QStringLiteral("stash"))) {
        m_driver.status_hide();
        return;
    }
    m_driver.status_show(icon, title, text, state, auto_hide);
}

// The engine given at start, else the main window's.
QQmlEngine* OverlayModule::engine()
{
    // The QPointer turns null when the given engine is destroyed, and the main window's engine
    // takes over from then on.
    if (m_engine)
        return m_engine.data();
    return m_app.window ? qmlEngine(m_app.window.data()) : nullptr;
}

QPointF OverlayModule::overlay_position(QPointF p) const
{
    return overlay_x_for_mode(p);
}

// The `::` in the body is needed: without it the call would find this member again and recurse
// without end.
void OverlayModule::log_line(const QString& text)
{
    ::log_line(text);
}

void OverlayModule::hud_feed()
{
    if (m_content)
        m_content->hud_feed();
}

int OverlayModule::killfeed_rows() const
{
    return int(m_app.killfeed_entries.size());
}

std::optional<map::BannerCard> OverlayModule::banner_take()
{
    // Taking removes the need for a separate check: an empty result tells the driver that no
    // banner waits. The fields go in by position, so their order must match BannerCard's.
    if (auto b = m_app.notices.banner_take())
        return map::BannerCard { b->kind, b->icon, b->title, b->body, b->duration_ms };
    return std::nullopt;
}

void OverlayModule::windows_gone()
{
    if (m_app.release_freed_soon)
        m_app.release_freed_soon();
}

void OverlayModule::bigmap_refresh(map::BigMapOverlay& window, bool first)
{
    if (m_content)
        m_content->bigmap_refresh(window, first);
}

namespace {

class StatusBannerCard final : public StashOverlayWindow
{
public:
    explicit StatusBannerCard(map::OverlayDriver& windows)
        : m_windows(windows)
    {
    }

    // Every status starts with its texts: that is where the banner is taken
    // over from whatever the help requests showed on it.
    void set_texts(
        const QString& icon, const QString& title, const QString& text, const QColor& accent) override
    {
        // Claimed anew for every status, since the banner may have changed hands or been replaced
        // since the last one.
        m_window = m_windows.status_claim();
        if (!m_window)
            return;
        m_window->set_card(icon, title, text, accent);
    }
    void set_status_style(bool on) override
    {
        if (map::BannerOverlay* w = window())
            w->set_shown(on);
    }
    void move_to(QPointF logical) override
    {
        if (map::BannerOverlay* w = window())
            w->set_position(logical);
    }
    void show() override
    {
        if (map::BannerOverlay* w = window())
            w->show();
    }
    void hide() override { m_windows.status_hide(); }
    void set_click_through(bool on) override
    {
        if (map::BannerOverlay* w = window())
            w->set_click_through(on);
    }

private:
    // The claimed window, while the driver still holds that one.
    map::BannerOverlay* window() const { return m_windows.status_banner() == m_window ? m_window : nullptr; }

    map::OverlayDriver& m_windows;
    // Not owned. Null until the first set_texts, so earlier calls through window() do nothing;
    // later it is compared with the driver's current banner before use, as that window may be
    // gone.
    map::BannerOverlay* m_window = nullptr;
};

} // namespace

StashOverlayFactory stash_status_banner_factory(map::OverlayDriver* windows)
{
    // The pointer is captured by value and checked at each call, so a null driver yields no card
    // instead of a bad reference.
    return [windows]() -> std::unique_ptr<StashOverlayWindow> {
        if (!windows)
            return nullptr;
        return std::make_unique<StatusBannerCard>(*windows);
    };
}
