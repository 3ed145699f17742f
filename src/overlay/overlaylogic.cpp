#include "overlay/overlaylogic.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace map {

// ---- rules -------------------------------------------------------------

QRectF primary_screen(const ScreenList& screens)
{
    return screens.isEmpty() ? QRectF(0, 0, 1920, 1080) : screens.first();
}

HudPlacement hud_place(const HudSettings& settings, QSizeF window, const ScreenList& screens)
{
    const QRectF primary = primary_screen(screens);
    if (settings.saved_x && settings.saved_y) {
        const float sx = float(*settings.saved_x);
        const float sy = float(*settings.saved_y);
        QRectF screen = primary;
        for (const QRectF& s : screens)
            if (s.contains(QPointF(sx, sy))) {
                screen = s;
                break;
            }
        const auto keep_inside = [](double saved, double lo, double length, double size) {
            const double hi = std::max(lo + length - size, lo);
            return std::min(hi, std::max(saved, lo));
        };
        return { { keep_inside(sx, screen.x(), screen.width(), window.width()),
                     keep_inside(sy, screen.y(), screen.height(), window.height()) },
            screen };
    }
    double x = primary.x() + 16;
    double y = primary.y() + 16;
    if (settings.corner.endsWith(QLatin1Char('r')))
        x = primary.x() + primary.width() - window.width() - 16;
    if (settings.corner.startsWith(QLatin1Char('b')))
        y = primary.y() + primary.height() - window.height() - 56;
    return { { x, y }, primary };
}

QPointF key_hints_position(const ScreenList& screens)
{
    const QRectF s = primary_screen(screens);
    return { s.x() + (s.width() - 670) * 0.5, s.y() + s.height() - 44 };
}

QPointF party_window_position(const ScreenList& screens, double overlay_scale, int killfeed_rows)
{
    const QRectF s = primary_screen(screens);
    const double scale = hud_scale_clamped(overlay_scale);
    const double y = killfeed_rows <= 0 ? 12 : 20 + 79 * std::min(killfeed_rows, 4);
    return { s.x() + s.width() - 372 * scale - 12, s.y() + y };
}

QColor banner_kind_colour(const QString& kind)
{
    static const std::pair<const char*, const char*> table[] = {
        { "quest", "#F2A93B" },
        { "coins", "#FFC65C" },
        { "patrol", "#E9A3B0" },
        { "sanctuary", "#8BD25F" },
        { "massmigration", "#B28CF0" },
    };
    for (const auto& [name, colour] : table)
        if (kind == QLatin1String(name))
            return QColor(QLatin1String(colour));
    return QColor(0x4A, 0xA3, 0xDF);
}

QColor status_state_colour(int state)
{
    switch (state) {
    case 1:
        return QColor(0x64, 0xDC, 0x8C);
    case 2:
        return QColor(0xFF, 0x69, 0x69);
    default:
        return QColor(0xFF, 0xC1, 0x4B);
    }
}

QPointF banner_position(const ScreenList& screens, double y)
{
    if (screens.isEmpty())
        return { 650, y };
    const QRectF s = screens.first();
    return { s.x() + (s.width() - 620) * 0.5, s.y() + y };
}

int timer_interval(quint64 ms)
{
    return int(std::min<quint64>(ms, quint64(INT_MAX)));
}

BigMapGeometry bigmap_geometry(const ScreenList& screens)
{
    const QRectF s = primary_screen(screens);
    BigMapGeometry g;
    g.size = std::min(0.78 * s.height(), 780.0);
    g.outer = g.size + 24;
    g.closed_size = 0.6 * g.size;
    g.closed_xy = 0.2 * g.size + 12;
    g.open_xy = 12;
    g.position = { s.x() + (s.width() - g.outer) * 0.5, s.y() + (s.height() - g.outer) * 0.5 };
    return g;
}

// ---- driver ------------------------------------------------------------

ScreenList OverlayHost::screens() const
{
    ScreenList out;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        out.append(QRectF(primary->geometry()));
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            out.append(QRectF(s->geometry()));
    return out;
}

OverlayDriver::OverlayDriver(OverlayHost& host, OverlayTimings timings)
    : m_host(host)
    , m_timings(timings)
{
    m_feed_timer.setInterval(m_timings.hud_feed_ms);
    connect(&m_feed_timer, &QTimer::timeout, this, [this] { m_host.hud_feed(); });
}

OverlayDriver::~OverlayDriver() = default;

void OverlayDriver::after(int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, this, std::move(step));
}

void OverlayDriver::move_to(OverlayWindow& window, QPointF p)
{
    window.set_position(QPointF(m_host.overlay_position(p).x(), p.y()));
}

template <class Overlay> bool OverlayDriver::ensure(std::unique_ptr<Overlay>& slot, const char* what)
{
    if (slot)
        return true;
    QQmlEngine* engine = m_host.engine();
    if (!engine)
        return false;
    QString error;
    slot = Overlay::create(*engine, &error);
    if (!slot && what)
        m_host.log_line(QLatin1String(what) + error);
    return bool(slot);
}

void OverlayDriver::hud_show(const HudSettings& settings, bool move_mode)
{
    QQmlEngine* engine = m_host.engine();
    QString error = QStringLiteral("no UI engine");
    std::unique_ptr<HudOverlay> hud = engine ? HudOverlay::create(*engine, &error) : nullptr;
    if (!hud) {
        m_host.log_line(QStringLiteral("HUD window: ") + error);
        return;
    }
    const HudFrame frame = hud_frame(settings.style, settings.scale, move_mode);
    const QString& style = frame.style;
    const float scale = frame.scale;
    m_move_mode = move_mode;
    hud->set_frame(frame);
    hud->on_start_move([this] {
        if (m_hud && m_hud->window())
            m_hud->window()->startSystemMove();
    });
    m_hud = std::move(hud);
    ++m_hud_generation;
    m_host.hud_feed();
    m_feed_timer.start();

    const ScreenList screens = m_host.screens();
    // The whole pixels the window takes (the nearest), so it is placed and
    // logged at the size it has.
    const QSizeF size(std::round(frame.window_w), std::round(frame.window_h));
    const HudPlacement place = hud_place(settings, size, screens);
    move_to(*m_hud, place.position);
    const auto n = [](double v) { return QString::number(v, 'f', 0); };
    m_host.log_line(QStringLiteral("HUD %1 at %2,%3 size %4x%5 screen %6x%7")
                        .arg(style, n(place.position.x()), n(place.position.y()), n(size.width()),
                            n(size.height()), n(place.screen.width()), n(place.screen.height())));
    m_hud->show();
    after(m_timings.click_through_ms, [this] { hud_click_through_step(); });

    if (auto hints = KeyHintsOverlay::create(*engine, &error)) {
        hints->update([&](KeyHintsView& v) {
            v.ptt_key_name = settings.ptt_key;
            v.app_key_name = settings.app_key;
            v.overlay_key_name = settings.overlay_key;
            v.map_key_name = settings.map_key;
        });
        const QPointF p = key_hints_position(screens);
        move_to(*hints, p);
        hints->show();
        hints->set_click_through(true);
        m_key_hints = std::move(hints);
    }

    auto party = PartyOverlay::create(*engine, &error);
    if (!party)
        return;
    party->set_scale(scale);
    m_party = std::move(party);
    party_place(scale, m_host.killfeed_rows());
    m_party->show();
    after(m_timings.click_through_ms, [this] { hud_click_through_step(); });
}

void OverlayDriver::hud_close()
{
    bool any = false;
    for (OverlayWindow* w :
        std::initializer_list<OverlayWindow*> { m_hud.get(), m_party.get(), m_key_hints.get() }) {
        if (w) {
            w->hide();
            any = true;
        }
    }
    m_hud.reset();
    m_party.reset();
    m_key_hints.reset();
    m_feed_timer.stop();
    if (any)
        m_host.windows_gone();
}

void OverlayDriver::hud_toggle(const HudSettings& settings, bool move_mode)
{
    if (m_hud)
        hud_close();
    else
        hud_show(settings, move_mode);
}

void OverlayDriver::hud_set_move_mode(bool on)
{
    m_move_mode = on;
    if (!m_hud)
        return;
    m_hud->update([&](HudView& v) { v.frame.move_mode = on; });
    m_hud->set_click_through(!on);
}

void OverlayDriver::hud_click_through_step()
{
    if (m_hud)
        m_hud->set_click_through(!m_move_mode);
    if (m_party)
        m_party->set_click_through(true);
}

void OverlayDriver::party_place(double overlay_scale, int killfeed_rows)
{
    if (!m_party)
        return;
    const QPointF p = party_window_position(m_host.screens(), overlay_scale, killfeed_rows);
    move_to(*m_party, p);
}

void OverlayDriver::status_show(
    const QString& icon, const QString& title, const QString& text, int state, bool auto_hide)
{
    auto content = std::make_tuple(icon, title, text, state);
    if (m_status_content == content)
        return;
    m_status_content = content;
    const quint64 generation = ++m_status_generation;
    if (!ensure(m_status, "status banner: "))
        return;
    m_status->set_card(icon, title, text, status_state_colour(state));
    const QPointF p = banner_position(m_host.screens(), 132);
    move_to(*m_status, p);
    m_status->show();
    m_status->set_click_through(true);
    m_status->set_shown(true);
    if (!auto_hide)
        return;
    m_host.log_line(QStringLiteral("stash result overlay: ") + title);
    after(m_timings.status_hide_ms, [this, generation] {
        if (m_status_generation == generation)
            status_hide();
    });
}

void OverlayDriver::status_hide()
{
    ++m_status_generation;
    m_status_content.reset();
    if (m_status)
        m_status->hide();
}

BannerOverlay* OverlayDriver::status_claim()
{
    ++m_status_generation;
    m_status_content.reset();
    return ensure(m_status, "status banner: ") ? m_status.get() : nullptr;
}

void OverlayDriver::banner_show_next()
{
    std::optional<BannerCard> card = m_host.banner_take();
    if (!card) {
        if (m_event)
            m_event->hide();
        return;
    }
    // Without a window the card is dropped and the queue drains, so that a
    // later banner tries again instead of waiting behind a stuck one.
    if (!ensure(m_event, "event banner: ")) {
        banner_show_next();
        return;
    }
    const quint64 generation = ++m_event_generation;
    m_event->set_card(card->icon, card->title, card->text, banner_kind_colour(card->kind));
    m_event->set_shown(false);
    const QPointF p = banner_position(m_host.screens(), 36);
    move_to(*m_event, p);
    m_event->show();
    after(m_timings.banner_in_ms, [this, generation] {
        if (!m_event || m_event_generation != generation)
            return;
        m_event->set_click_through(true);
        m_event->set_shown(true);
    });
    after(timer_interval(card->duration_ms), [this, generation] {
        if (m_event_generation != generation)
            return;
        if (m_event)
            m_event->set_shown(false);
        after(m_timings.banner_gap_ms, [this, generation] {
            if (m_event_generation == generation)
                banner_show_next();
        });
    });
}

void OverlayDriver::bigmap_set_visible(bool visible)
{
    const quint64 generation = ++m_bigmap_generation;
    if (!visible) {
        m_bigmap_shown = false;
        m_bigmap_timer.reset();
        if (!m_bigmap)
            return;
        m_bigmap->update([](BigMapView& v) { v.is_open = false; });
        // Once faded out the window goes, with its drawing and its crop of
        // the map: the next press makes it again, as the HUD is made at
        // each open.
        after(m_timings.bigmap_hide_ms, [this, generation] {
            if (m_bigmap && m_bigmap_generation == generation) {
                m_bigmap->hide();
                m_bigmap.reset();
                m_host.windows_gone();
            }
        });
        return;
    }
    const ScreenList screens = m_host.screens();
    if (!ensure(m_bigmap, "big map window: "))
        return;
    const BigMapGeometry g = bigmap_geometry(screens);
    m_bigmap->update([&](BigMapView& v) {
        v.window_w = g.outer;
        v.window_h = g.outer;
        v.closed_size = g.closed_size;
        v.closed_x = g.closed_xy;
        v.closed_y = g.closed_xy;
        v.open_x = g.open_xy;
        v.open_y = g.open_xy;
        v.open_size = g.size;
        v.is_open = false;
    });
    move_to(*m_bigmap, g.position);
    m_bigmap->show();
    m_bigmap_shown = true;
    m_host.bigmap_refresh(*m_bigmap, true);
    after(m_timings.bigmap_open_ms, [this] {
        if (!m_bigmap)
            return;
        m_bigmap->set_click_through(true);
        if (m_bigmap_shown)
            m_bigmap->update([](BigMapView& v) { v.is_open = true; });
    });
    m_bigmap_timer = std::make_unique<QTimer>();
    m_bigmap_timer->setInterval(m_timings.bigmap_refresh_ms);
    connect(m_bigmap_timer.get(), &QTimer::timeout, this, [this] {
        if (m_bigmap_shown && m_bigmap)
            m_host.bigmap_refresh(*m_bigmap, false);
    });
    m_bigmap_timer->start();
}

} // namespace map
