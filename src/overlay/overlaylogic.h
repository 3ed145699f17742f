// Opening, placing, timing and closing the overlay windows over the game:
// the HUD with its key-hints strip and party list, the status and event
// banners, and the big map held open by the map key. The rules are pure
// functions; OverlayDriver runs them on the UI thread and owns the windows.
// What the windows show is written by the HUD feeder through the wrappers.
#pragma once

#include "bridge/hudlooks.h"
#include "overlay/overlaywindows.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QTimer>

#include <optional>
#include <tuple>

namespace map {

// ---- rules -------------------------------------------------------------

// The screens in logical pixels, the primary first; empty when unknown.
using ScreenList = QList<QRectF>;
// The primary screen, 1920 × 1080 at the origin when it cannot be read.
QRectF primary_screen(const ScreenList& screens);

struct HudSettings
{
    QString style = QString::fromLatin1(kHudDefaultStyle);
    QString corner = QString::fromLatin1(kHudDefaultCorner);
    double scale = kHudDefaultScale;
    std::optional<double> saved_x;
    std::optional<double> saved_y;
    QString ptt_key = QString::fromLatin1(kDefaultPttKey);
    QString app_key = QString::fromLatin1(kDefaultAppKey);
    QString overlay_key = QString::fromLatin1(kDefaultOverlayKey);
    QString map_key = QString::fromLatin1(kDefaultMapKey);
};

// The looks' sizes and the scale rule are the looks table's (hudlooks.h).
using ::hud_base_size;
using ::hud_scale_clamped;
using ::hud_style_checked;
using ::hud_window_size;

struct HudPlacement
{
    QPointF position;
    QRectF screen; // the screen the window was placed on
};
// From the corner on the primary screen, or from the saved point on the
// screen that holds it (the primary when none does), kept inside that screen.
HudPlacement hud_place(const HudSettings& settings, QSizeF window, const ScreenList& screens);

QPointF key_hints_position(const ScreenList& screens);
// Right edge of the primary screen, below the kill feed's rows.
QPointF party_window_position(const ScreenList& screens, double overlay_scale, int killfeed_rows);

QColor banner_kind_colour(const QString& kind);
QColor status_state_colour(int state);
// The 620 px banner centred at height y; x 650 when the screen is unknown.
QPointF banner_position(const ScreenList& screens, double y);
// A display time as a timer interval: never negative, never beyond what a
// timer holds.
int timer_interval(quint64 ms);

struct BigMapGeometry
{
    double size = 0; // the open disc
    double outer = 0; // the square window
    double closed_size = 0;
    double closed_xy = 0;
    double open_xy = 12;
    QPointF position;
};
BigMapGeometry bigmap_geometry(const ScreenList& screens);

// One event banner of the queue.
struct BannerCard
{
    QString kind;
    QString icon;
    QString title;
    QString text;
    quint64 duration_ms = 0;
};

// ---- driver ------------------------------------------------------------

// What the driver needs of the program around it; its own timers call it
// as well as the calls it is given.
class OverlayHost
{
public:
    virtual ~OverlayHost() = default;
    // The engine the windows are made in; null while there is none.
    virtual QQmlEngine* engine() = 0;
    virtual ScreenList screens() const;
    // The position every overlay window passes through before it is applied.
    virtual QPointF overlay_position(QPointF p) const { return p; }
    virtual void log_line(const QString& text) = 0;
    // Runs the HUD feeder: once on the windows just opened, then on every
    // tick of the driver's feed timer while the HUD is open.
    virtual void hud_feed() { }
    virtual int killfeed_rows() const { return 0; }
    // The next event banner, or none (the queue then marks itself idle).
    virtual std::optional<BannerCard> banner_take() { return std::nullopt; }
    // Fills the big map's content; called on show and every refresh tick.
    virtual void bigmap_refresh(BigMapOverlay& window, bool first)
    {
        Q_UNUSED(window);
        Q_UNUSED(first);
    }
    // Told once windows went (the HUD's three at a close or a new look, the
    // big map once faded): what they held is freed, and nothing else asks
    // the allocator to give it back while the page stays.
    virtual void windows_gone() { }
};

struct OverlayTimings
{
    int click_through_ms = 30;
    int banner_in_ms = 40;
    int banner_gap_ms = 300;
    int status_hide_ms = 6000;
    int bigmap_open_ms = 30;
    int bigmap_refresh_ms = 150;
    int bigmap_hide_ms = 240;
    int hud_feed_ms = 250;
};

class OverlayDriver : public QObject
{
public:
    explicit OverlayDriver(OverlayHost& host, OverlayTimings timings = {});
    ~OverlayDriver() override;

    // HUD, key hints and party list: opened anew from the settings on every
    // show, all three closed together.
    void hud_show(const HudSettings& settings, bool move_mode);
    void hud_close();
    void hud_toggle(const HudSettings& settings, bool move_mode);
    bool hud_open() const { return bool(m_hud); }
    // Move mode takes the mouse and shows the handle; off gives it back.
    void hud_set_move_mode(bool on);
    void party_place(double overlay_scale, int killfeed_rows);

    // The status banner of stash and help progress (state 0 under way, 1
    // done, 2 failed); with auto_hide it goes after a while.
    void status_show(
        const QString& icon, const QString& title, const QString& text, int state, bool auto_hide);
    void status_hide();
    // Hands the status banner to a caller that fills it itself (the stash's
    // own status card): what was last shown through status_show is forgotten
    // and its pending auto-hide no longer applies. Null when it cannot be made.
    BannerOverlay* status_claim();
    // The event banner: shows the next queued card, or hides when none.
    void banner_show_next();

    void bigmap_set_visible(bool visible);
    bool bigmap_shown() const { return m_bigmap_shown; }

    // The windows for the feeder and the review; null while absent.
    HudOverlay* hud() const { return m_hud.get(); }
    KeyHintsOverlay* key_hints() const { return m_key_hints.get(); }
    PartyOverlay* party() const { return m_party.get(); }
    BannerOverlay* status_banner() const { return m_status.get(); }
    BannerOverlay* event_banner() const { return m_event.get(); }
    BigMapOverlay* bigmap() const { return m_bigmap.get(); }
    // Counts HUD opens, so a feeder knows when its windows are new.
    quint64 hud_generation() const { return m_hud_generation; }

private:
    void hud_click_through_step();
    template <class Overlay> bool ensure(std::unique_ptr<Overlay>& slot, const char* what);
    // Moves a window to `p`, its x passed through the host's overlay rule.
    void move_to(OverlayWindow& window, QPointF p);
    void after(int ms, std::function<void()> step);

    OverlayHost& m_host;
    OverlayTimings m_timings;
    std::unique_ptr<HudOverlay> m_hud;
    std::unique_ptr<KeyHintsOverlay> m_key_hints;
    std::unique_ptr<PartyOverlay> m_party;
    bool m_move_mode = false;
    quint64 m_hud_generation = 0;
    QTimer m_feed_timer;

    std::unique_ptr<BannerOverlay> m_status;
    std::optional<std::tuple<QString, QString, QString, int>> m_status_content;
    quint64 m_status_generation = 0;
    std::unique_ptr<BannerOverlay> m_event;
    quint64 m_event_generation = 0;

    std::unique_ptr<BigMapOverlay> m_bigmap;
    bool m_bigmap_shown = false;
    quint64 m_bigmap_generation = 0;
    std::unique_ptr<QTimer> m_bigmap_timer;
};

} // namespace map
