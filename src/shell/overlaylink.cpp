#include "shell/overlaylink.h"

#include "map/overlaylogic.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/log.h"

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

namespace {

class OverlayLink final : public ForwardingFeatureServices, private map::OverlayHost, private HeldState
{
public:
    explicit OverlayLink(std::shared_ptr<FeatureServices> next)
        : ForwardingFeatureServices(std::move(next))
    {
    }

    void hud_reopen_overlay(AppState& s) override
    {
        In in(*this, s);
        m_driver.hud_toggle(hud_settings(s.settings), s.bridge.hud_drag_mode());
    }
    void hud_recreate_if_shown(AppState& s) override
    {
        In in(*this, s);
        if (!m_driver.hud_open())
            return;
        m_driver.hud_close();
        m_driver.hud_show(hud_settings(s.settings), s.bridge.hud_drag_mode());
    }
    void hud_show_overlay(AppState& s) override
    {
        In in(*this, s);
        m_driver.hud_show(hud_settings(s.settings), s.bridge.hud_drag_mode());
    }
    bool hud_window_open(const AppState&) const override { return m_driver.hud_open(); }
    void hud_set_move_mode(AppState& s, bool on) override
    {
        In in(*this, s);
        m_driver.hud_set_move_mode(on);
    }
    std::optional<std::pair<QPoint, double>> hud_window_geometry(const AppState&) const override
    {
        if (!m_driver.hud())
            return std::nullopt;
        return m_driver.hud()->outer_geometry();
    }
    void party_window_place(AppState& s, int kill_rows) override
    {
        In in(*this, s);
        m_driver.party_place(s.settings.overlayScale, kill_rows);
    }
    void bigmap_overlay_set_visible(AppState& s, bool visible) override
    {
        In in(*this, s);
        m_driver.bigmap_set_visible(visible);
    }
    // Several pushes in one go each ask for the display; the first one runs it.
    // Called once per display start: the queue marks itself showing first.
    void banner_display(AppState& s) override
    {
        In in(*this, s);
        m_driver.banner_show_next();
    }
    void stash_overlay_show_status(AppState& s, const QString& icon, const QString& title, const QString& text,
        int state, bool auto_hide) override
    {
        In in(*this, s);
        if (!s.prefs.notify_on(QStringLiteral("stash"))) {
            m_driver.status_hide();
            return;
        }
        m_driver.status_show(icon, title, text, state, auto_hide);
    }
    // Switching the stash notices off takes the status banner down at once.
    void stash_overlay_set(AppState& s, bool visible) override
    {
        if (!visible) {
            In in(*this, s);
            m_driver.status_hide();
        }
        next().stash_overlay_set(s, visible);
    }
    map::OverlayDriver* overlay_windows() override { return &m_driver; }

private:
    // The driver calls back from inside the link's calls, where the state
    // is already borrowed, and from its own timers, where it is not.
    using In = HeldState::In;

    QQmlEngine* engine() override
    {
        QQmlEngine* engine = nullptr;
        with_app([&](AppState& s) {
            if (s.window)
                engine = qmlEngine(s.window.data());
        });
        return engine;
    }
    QPointF overlay_position(QPointF p) const override { return overlay_x_for_mode(p); }
    void log_line(const QString& text) override { ::log_line(text); }
    void hud_feed() override
    {
        with_app([](AppState& s) { s.services.features->hud_party_feed(s); });
    }
    int killfeed_rows() const override
    {
        int n = 0;
        with_app([&](AppState& s) { n = int(s.killfeed_entries.size()); });
        return n;
    }
    std::optional<map::BannerCard> banner_take() override
    {
        std::optional<map::BannerCard> card;
        with_app([&](AppState& s) {
            if (auto b = s.notices.banner_take())
                card = map::BannerCard { b->kind, b->icon, b->title, b->body, b->duration_ms };
        });
        return card;
    }
    void bigmap_refresh(map::BigMapOverlay& window, bool first) override
    {
        with_app([&](AppState& s) { s.services.features->bigmap_refresh(s, window, first); });
    }

    map::OverlayDriver m_driver { *this };
};

} // namespace

std::shared_ptr<FeatureServices> overlay_feature_services(std::shared_ptr<FeatureServices> next)
{
    return std::make_shared<OverlayLink>(std::move(next));
}
