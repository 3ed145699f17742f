/*
 * Opens, moves and fills the overlay windows through one OverlayDriver, which the link owns and
 * lends to other links. Control runs both ways: the program's calls borrow the state and go to the
 * driver, and the driver calls back to its host for an engine, banners and feeds. The stash's
 * status card is a thin handle on the driver's banner window; its texts have to be set first,
 * because that is what claims the window.
 */
#include "shell/overlaylink.h"

#include "map/overlaylogic.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/log.h"

#include <QPointer>
#include <QQmlEngine>

// Used for opening the HUD and for feeding it, so both work from the same reading of the settings.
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
    OverlayLink(std::shared_ptr<FeatureServices> next, QQmlEngine* engine)
        : ForwardingFeatureServices(std::move(next))
        , m_engine(engine)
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
        // A closed HUD stays closed. An open one is closed and shown again, so that it starts from
        // the present settings.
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
        // Without a HUD window there is no geometry, and callers have to check for that.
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
    void stash_overlay_show_status(AppState& s, const QString& icon, const QString& title,
        const QString& text, int state, bool auto_hide) override
    {
        In in(*this, s);
        // With the stash notices off, a status still on screen is taken down as well, not just the
        // new one held back.
        if (!s.prefs.notify_on(QStringLiteral("stash"))) {
            m_driver.status_hide();
            return;
        }
        m_driver.status_show(icon, title, text, state, auto_hide);
    }
    // Switching the stash notices off takes the status banner down at once.
    void stash_overlay_set(AppState& s, bool visible) override
    {
        // Only hiding concerns the status banner, but the next link gets both cases, after the
        // borrow here has ended.
        if (!visible) {
            In in(*this, s);
            m_driver.status_hide();
        }
        next().stash_overlay_set(s, visible);
    }
    // The driver stays owned by the link, so the pointer must not be kept beyond the link's life.
    map::OverlayDriver* overlay_windows() override { return &m_driver; }

private:
    // The driver calls back from inside the link's calls, where the state
    // is already borrowed, and from its own timers, where it is not.
    using In = HeldState::In;

    // The stash's status card reaches the driver while the state is borrowed
    // elsewhere, so the engine given at start is preferred.
    QQmlEngine* engine() override
    {
        // m_engine turns null by itself if the engine is destroyed. Then the main window's engine
        // is used, and with no window the result is null.
        if (m_engine)
            return m_engine.data();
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
        // Goes to the front of the chain rather than to next(), so a link placed before this one
        // can supply the feed.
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
            // With nothing to take, card stays empty and is returned as such.
            if (auto b = s.notices.banner_take())
                card = map::BannerCard { b->kind, b->icon, b->title, b->body, b->duration_ms };
        });
        return card;
    }
    void bigmap_refresh(map::BigMapOverlay& window, bool first) override
    {
        with_app([&](AppState& s) { s.services.features->bigmap_refresh(s, window, first); });
    }

    QPointer<QQmlEngine> m_engine;
    // The driver gets its host reference during construction, which works because the OverlayHost
    // base is built before the members. It is declared after m_engine and so is destroyed before
    // it.
    map::OverlayDriver m_driver { *this };
};

class StatusBannerCard final : public StashOverlayWindow
{
public:
    explicit StatusBannerCard(std::shared_ptr<const std::weak_ptr<FeatureServices>> link)
        : m_link(std::move(link))
    {
    }

    // Every status starts with its texts: that is where the banner is taken
    // over from whatever the help requests showed on it.
    void set_texts(
        const QString& icon, const QString& title, const QString& text, const QColor& accent) override
    {
        map::OverlayDriver* d = driver();
        // A missing driver or an empty claim leaves m_window null, and the calls that go through
        // window() then do nothing.
        m_window = d ? d->status_claim() : nullptr;
        if (!m_window)
            return;
        m_window->set_banner_icon(icon);
        m_window->set_banner_title(title);
        m_window->set_banner_text(text);
        m_window->set_banner_color(accent);
    }
    void set_status_style(bool on) override
    {
        if (map::BannerOverlay* w = window())
            w->set_banner_shown(on);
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
    void hide() override
    {
        if (map::OverlayDriver* d = driver())
            d->status_hide();
    }
    void set_click_through(bool on) override
    {
        if (map::BannerOverlay* w = window())
            w->set_click_through(on);
    }

private:
    map::OverlayDriver* driver() const
    {
        // The link is reached through a weak pointer, so a card does not keep the chain alive
        // between calls.
        const std::shared_ptr<FeatureServices> link = m_link->lock();
        return link ? link->overlay_windows() : nullptr;
    }
    // The claimed window, while the driver still holds that one.
    map::BannerOverlay* window() const
    {
        map::OverlayDriver* d = driver();
        // The stored pointer is compared before use and not followed on a mismatch, since the
        // driver may have let go of that window after the claim.
        return d && d->status_banner() == m_window ? m_window : nullptr;
    }

    std::shared_ptr<const std::weak_ptr<FeatureServices>> m_link;
    map::BannerOverlay* m_window = nullptr;
};

} // namespace

StashOverlayFactory stash_status_banner_factory(
    std::shared_ptr<const std::weak_ptr<FeatureServices>> overlay_link)
{
    return [overlay_link]() -> std::unique_ptr<StashOverlayWindow> {
        // Checked when a card is wanted, not when the factory is made, so the weak link may be
        // filled in later.
        const std::shared_ptr<FeatureServices> link = overlay_link->lock();
        if (!link || !link->overlay_windows())
            return nullptr;
        return std::make_unique<StatusBannerCard>(overlay_link);
    };
}

std::shared_ptr<FeatureServices> overlay_feature_services(
    std::shared_ptr<FeatureServices> next, QQmlEngine* engine)
{
    return std::make_shared<OverlayLink>(std::move(next), engine);
}
