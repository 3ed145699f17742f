// The map logic's share of the UI state (map text, picture, tile state, view
// keys, layer markers), the seam through which it reaches the network, the
// log and the main window, and the context every map step runs in.
#pragma once

#include "bridge/appbridge_views.h"
#include "features/hold.h"
#include "net/client.h"
#include "net/dispatch.h"

#include <QColor>
#include <QImage>
#include <QLoggingCategory>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcMap)

namespace map {

using net::MapInfo;

struct CachedTile
{
    QImage image; // as the UI shows it
    QImage surface; // premultiplied, for the software minimap
    QString url; // image://bridge/... address of `image`
};

struct TileState
{
    QString version; // empty: tiles not in use
    double tile_size = 1.0;
    int min_zoom = 0;
    int max_zoom = 0;
    std::map<QString, QString> aliases;
    std::map<QString, CachedTile> cache;
    std::set<QString> pending;
    std::map<QString, QString> view_keys;
    bool refresh_running = false;
    quint64 image_revision = 0;
};

struct ZoneShape
{
    bool circle = false;
    std::vector<QPointF> points; // polygon, picture coordinates
    QPointF centre; // circle
    float radius = 1.0f;
    QColor colour;
};

struct SharedPinsState
{
    std::optional<QPointF> chosen; // world point of the new own pin
    std::optional<QString> instance;
    std::optional<net::Json> snapshot;
    size_t pins_sent = 0; // in the snapshot as sent, also those not read
    quint64 revision = 0;
    // Raised by every reset (a lost connection, the session restart):
    // answers of requests started before it are dropped.
    quint64 request_no = 0;
    bool busy = false;
    // A save or removal of unknown outcome: none goes before the pins are read again.
    features::ChangeHold hold;
};

struct MapState
{
    QString map_text; // compact sorted JSON of the last applied "map" member
    bool view_initialised = false;
    // Premultiplied, the map page's, the HUD's and the minimap renderer's;
    // null until something has shown it.
    QImage picture;
    double picture_scale = 1.0;
    // Where the current map's picture comes from (none when outside the
    // service), and the map number whose download has started.
    std::optional<QString> picture_path;
    quint64 picture_asked = 0;
    TileState tiles;
    // Raised by every reload; replies for an older map carry an older number.
    quint64 generation = 0;
    QString hud_change_key;
    QString spread_key;
    QList<MapMarker> layer_markers;
    QList<MapLabel> map_labels;
    std::optional<net::Json> zones_json;
    std::vector<ZoneShape> zone_shapes;
    QList<ZonePathRow> zone_path_rows;
    SharedPinsState pins;
    // An admin map request is in flight, asked in this session.
    std::optional<net::SessionToken> admin_busy_for;
};

// The map logic's reach outside itself. The real one goes through the
// service client and the shell; tests fill it with a loopback client or
// recorders. Completions always run on the UI thread.
class MapHost
{
public:
    virtual ~MapHost() = default;
    virtual void log_line(const QString& text) = 0;
    // GET (no body) or POST of a service path.
    virtual void request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done) = 0;
    // A picture of the service, decoded and scaled to fit max_side off the
    // UI thread; none on any failure.
    virtual void fetch_picture(
        const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done)
        = 0;
    // True when an absolute address is the service's own origin.
    virtual bool is_service_origin(const QString& address) const = 0;
    virtual void tile_refresh_start() { }
    virtual void tile_refresh_stop() { }
    // The "mapLayers" switches of the UI preferences; a missing id is on.
    virtual std::map<QString, bool> map_layers() const { return {}; }
    // The main window's inner size in logical pixels.
    virtual QSizeF main_window_size() const { return { 1280, 800 }; }
    // The service address and session token requests go out with; an
    // answer made under other ones is stale.
    virtual QString base_url() const { return {}; }
    virtual QString session_token() const { return {}; }
    // The signed-in session a request asked now belongs to.
    virtual net::SessionToken session_now() const = 0;
    // Runs `fn` once on the UI thread after `ms`.
    virtual void run_later(int ms, std::function<void()> fn)
    {
        Q_UNUSED(ms)
        Q_UNUSED(fn)
    }
};

struct MapContext
{
    net::LiveSessionState& live;
    MapState& map;
    AppBridgeMapView view;
    MapHost& host;
};

} // namespace map
