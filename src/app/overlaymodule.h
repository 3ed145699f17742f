// The overlay windows in the running client: opens, places and times the
// HUD, key-hints, party, banner and big-map windows, and offers them to the
// HUD feeder. It is the features' status overlay and HUD window.
#pragma once

#include "app/featuremodule.h"
#include "features/services.h"
#include "overlay/overlaylogic.h"
#include "stash/stash.h"

#include <QPointer>

class QQmlEngine;
struct AppState;
struct Settings;

// What the overlay windows show of the map: the HUD's feed and the big
// map's content. The map module offers it for as long as it lives.
class OverlayContent
{
public:
    virtual ~OverlayContent() = default;
    virtual void hud_feed() = 0;
    virtual void bigmap_refresh(map::BigMapOverlay& window, bool first) = 0;
};

class OverlayModule final : public FeatureModule,
                            public features::StatusOverlay,
                            public features::HudWindow,
                            private map::OverlayHost
{
public:
    // `engine` makes the windows; without one, the main window's engine is
    // used.
    explicit OverlayModule(AppState& app, QQmlEngine* engine = nullptr);

    // The windows have no callbacks of their own on the bridge.
    void install(AppBridge& bridge) override { static_cast<void>(bridge); }
    // The content source of the windows, or none.
    void set_content(OverlayContent* content) { m_content = content; }

    void hud_reopen_overlay();
    void hud_recreate_if_shown();
    void hud_show_overlay() override;
    bool hud_window_open() const override { return m_driver.hud_open(); }
    void hud_set_drag_handle(bool on) override { m_driver.hud_set_move_mode(on); }
    std::optional<std::pair<QPoint, double>> hud_window_geometry() const override;
    void hud_position_save(double x, double y) override;
    void party_window_place(int kill_rows);
    void bigmap_overlay_set_visible(bool visible) { m_driver.bigmap_set_visible(visible); }
    // Several pushes in one go each ask for the display; the first one runs it.
    // Called once per display start: the queue marks itself showing first.
    void banner_display() { m_driver.banner_show_next(); }
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int state, bool auto_hide) override;
    // Switching the stash notices off takes the status banner down at once.
    void stash_overlay_off() { m_driver.status_hide(); }
    map::OverlayDriver& windows() { return m_driver; }
    // The engine the overlay windows are made in; null while there is none.
    QQmlEngine* window_engine() { return engine(); }

private:
    QQmlEngine* engine() override;
    QPointF overlay_position(QPointF p) const override;
    void log_line(const QString& text) override;
    void hud_feed() override;
    int killfeed_rows() const override;
    std::optional<map::BannerCard> banner_take() override;
    void bigmap_refresh(map::BigMapOverlay& window, bool first) override;
    void windows_gone() override;

    AppState& m_app;
    OverlayContent* m_content = nullptr;
    QPointer<QQmlEngine> m_engine;
    map::OverlayDriver m_driver { *this };
};

// The HUD's look, place and key names as the settings hold them.
map::HudSettings hud_settings(const Settings& st);
// The stash's status card, drawn on the overlay module's status banner, so
// the stash and the help requests share the one window. `windows` outlives
// the stash; nothing is shown without them.
StashOverlayFactory stash_status_banner_factory(map::OverlayDriver* windows);
