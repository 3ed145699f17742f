// The HUD and party feeder: every 250 ms it turns the last live state and the
// map data into what the overlay windows show (the HUD window's data, the hex
// minimap, the key hints, the party rows and the big map's players) and hands
// it to the windows' wrappers through HudFeedSink. A text key of its inputs
// keeps unchanged ticks from writing anything, save one refresh every 5 s.
#pragma once

#include "map/mapstate.h"
#include "map/overlaylogic.h"

#include <optional>

namespace map {

// The HUD window's data, named as the window's properties.
struct HudFeed
{
    QString style = QStringLiteral("numbers");
    float scale = 0.75f;
    float unit = 1.05f;
    float window_w = 474.0f;
    float window_h = 257.3f;
    float content_w = 462.0f;
    float content_h = 195.3f;

    QString online_text;
    QString prime_text;
    bool prime_ready = false;
    bool transmitting = false;
    bool in_game = false;
    QString species;
    float growth = 0.0f;
    QString stage_text;
    QString growth_text;
    QList<HudStatRow> stat_rows;

    QImage minimap_image; // null until a map picture is loaded
    float world_w = 1024.0f;
    float world_h = 1024.0f;
    float map_image_scale = 1.0f;
    float player_x = 512.0f;
    float player_y = 512.0f;
    float view_span = 1024.0f;
    QList<MapShapeMarker> map_shapes;
    QList<MapLabelMarker> map_labels;
    QList<MapGroupMarker> map_groups;
    QList<MapPlayerMarker> map_players;

    // Refreshed only in the "hex" style.
    QString area_text;
    int party_count = 0;
    QString ptt_key_name = QStringLiteral("T");
    QString map_key_name = QStringLiteral("M");
    QString overlay_key_name = QStringLiteral("F4");
    QString app_key_name = QStringLiteral("F3");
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

struct KeyHintsFeed
{
    QString ptt_key_name;
    QString app_key_name;
    QString overlay_key_name;
    QString map_key_name;
    bool transmitting = false;
};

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
