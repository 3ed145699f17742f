// The HUD and party feeder: every 250 ms it turns the last live state and the
// map data into what the overlay windows show (the HUD window's data, the hex
// minimap, the key hints, the party rows and the big map's players) and hands
// it to the windows' wrappers through HudFeedSink. A text key of its inputs
// keeps unchanged ticks from writing anything, save one refresh every 5 s.
#pragma once

#include "map/mapstate.h"
#include "overlay/overlaylogic.h"

#include <optional>

namespace map {

// The HUD window's data: its content as the window reads it, the frame the
// look and scale give (the overlay driver sets the window's own), and the
// pictures and rows the window's wrapper turns into addresses and models.
struct HudFeed : HudContent
{
    HudFrame frame;
    QList<HudStatRow> stat_rows;
    QImage minimap_image; // null until a map picture is loaded
    QList<MapShapeMarker> map_shapes;
    QList<MapLabelMarker> map_labels;
    QList<MapGroupMarker> map_groups;
    QList<MapPlayerMarker> map_players;
};

// The "hex" style's ready-drawn minimap; its lists hold positions on the
// picture in logical pixels.
struct HudHexMinimap
{
    QImage hex_minimap_image; // the previous picture stays when a render fails
    QList<MapGroupMarker> hex_map_groups;
    QList<MapLabelMarker> hex_map_labels;
    QString zone_text;
};

using KeyHintsFeed = KeyHintsView;

// Implemented by the overlay windows' wrappers; each call carries the whole
// state of its window.
class HudFeedSink
{
public:
    virtual ~HudFeedSink() = default;
    virtual void hud_apply(const HudFeed& feed) = 0;
    virtual void hud_hex_apply(const HudHexMinimap& hex) = 0;
    virtual void key_hints_apply(const KeyHintsFeed& hints) = 0;
    virtual void party_apply(const QList<HudPartyRow>& members) = 0;
    virtual void bigmap_players_apply(const QList<PositionRow>& players) = 0;
};

struct HudFeedInput
{
    HudSettings settings;
    bool hud_open = false;
    bool key_hints_open = false;
    bool party_open = false;
    bool bigmap_open = false;
    double hud_scale_factor = 1.0; // the HUD window's device pixels per logical pixel
    bool talking = false; // the microphone is being sent
    QString player_name = QStringLiteral("–");
    qint64 now_ms = 0; // monotonic clock
};

// What the feeder keeps between ticks; the change key itself lives in
// MapState so that the map's result handlers can empty it.
struct HudFeedState
{
    HudFeed hud; // the last values written: fields a tick leaves alone keep them
    HudHexMinimap hex;
    QString hex_key;
    std::optional<qint64> refreshed_ms;
    quint32 feed_count = 0; // refreshes so far, for the performance line
};

// A new HUD window starts from its defaults: forget what the old one showed
// and refresh on the next tick.
void hud_feed_reset(MapContext& ctx, HudFeedState& st);
void hud_feed(MapContext& ctx, HudFeedState& st, const HudFeedInput& in, HudFeedSink& sink);

// The pieces of a refresh, open for tests.
QString hud_online_text(const net::Json& state);
std::pair<QString, bool> hud_prime_line(const net::Json& self);
QString hud_stage_text(const net::Json& self);
QList<HudStatRow> hud_stat_rows(const net::Json& self, bool hex_style);
QString hud_change_key(const net::Json& state, bool talking, qsizetype zone_rows);

} // namespace map
