// Map picture, tile manifest and tiles, zones and spawns, shared pins.
#include "standin.h"

#include <QRegularExpression>
#include <cmath>

namespace standin {

namespace {

// Size of the map picture in pixels, passed to the media calls so that the picture and its tiles
// are cut to the same measure.
struct MapSize
{
    int width;
    int height;
};

// Read again on each request, so a changed size takes effect at once. A missing or non-numeric
// side falls back to 2048.
MapSize map_size(const World& world)
{
    const QJsonObject m = world.map.value("map").toObject();
    return { m.value("imageWidth").toInt(2048), m.value("imageHeight").toInt(2048) };
}

} // namespace

void Standin::add_map_routes()
{
    // Unlike the size, the path is read once, when the routes are added; a later change to it does
    // not move the route. A path without a leading slash gets one: "map/a.png" is served at
    // "/map/a.png".
    const QString image
        = m_world.map.value("map").toObject().value("image").toString(QStringLiteral("/map/island.png"));
    m_http.route("GET", image.startsWith(u'/') ? image : u'/' + image, Access::Public, [this](Call&) {
        const MapSize s = map_size(m_world);
        return bytes_reply(m_media.island_png(s.width, s.height), "image/png");
    });

    m_http.route("GET", "/map/tiles/manifest.json", Access::Public, [this](Call&) {
        const QJsonObject tiles = m_world.map.value("tiles").toObject();
        const MapSize s = map_size(m_world);
        const double tileSize = tiles.value("tileSize").toDouble(512);
        QJsonObject aliases;
        // Open-sea tiles all point to one picture, as a real tile set would dedupe them.
        for (int z = tiles.value("minZoom").toInt(); z <= tiles.value("maxZoom").toInt(); ++z) {
            // Map pixels covered by one tile side at this zoom. With 512 px tiles that is 512 at
            // zoom 0 and 256 at zoom 1, so a 2048 px map has 4 and then 8 columns.
            const double u = tileSize / std::pow(2.0, z);
            // A tile counts when its starting edge lies inside the map, which takes in partly
            // filled tiles at the border: a height of 2100 with 512 per tile gives rows 0 to 4.
            for (int row = 0; row * u < s.height; ++row)
                for (int col = 0; col * u < s.width; ++col)
                    if (m_media.tile_is_sea(z, col, row, tileSize, s.width, s.height))
                        aliases.insert(
                            QStringLiteral("%1/%2_%3").arg(z).arg(col).arg(row), QStringLiteral("sea"));
        }
        return json_reply(
            QJsonObject { { "width", s.width }, { "height", s.height }, { "version", tiles.value("version") },
                { "tileSize", tileSize }, { "minZoom", tiles.value("minZoom") },
                { "maxZoom", tiles.value("maxZoom") }, { "aliases", aliases } });
    });
    m_http.route("GET", "/map/tiles/{version}/sea.webp", Access::Public, [this](Call& c) {
        // A client holding an old manifest asks with the old version and gets 404, so pictures
        // from two tile sets do not mix.
        if (c.params[0] != m_world.map.value("tiles").toObject().value("version").toString())
            return error_reply(404, QStringLiteral("ไม่พบชุดไทล์นี้"));
        return bytes_reply(m_media.sea_tile_webp(), "image/webp");
    });
    m_http.route("GET", "/map/tiles/{version}/{z}/{file}", Access::Public, [this](Call& c) {
        const QJsonObject tiles = m_world.map.value("tiles").toObject();
        // The file name is column, then row, as in the manifest's alias keys: "3_5.webp" is column
        // 3, row 5.
        static const QRegularExpression re(QStringLiteral("^(\\d+)_(\\d+)\\.webp$"));
        const auto m = re.match(c.params[2]);
        bool zok = false;
        const int z = c.params[1].toInt(&zok);
        if (c.params[0] != tiles.value("version").toString() || !m.hasMatch() || !zok
            || z < tiles.value("minZoom").toInt() || z > tiles.value("maxZoom").toInt())
            return error_reply(404, QStringLiteral("ไม่พบไทล์นี้"));
        const MapSize s = map_size(m_world);
        const QByteArray webp = m_media.tile_webp(z, m.captured(1).toInt(), m.captured(2).toInt(),
            tiles.value("tileSize").toDouble(512), s.width, s.height);
        // Empty bytes from the media call mean there is no tile to serve, which is answered as 404
        // rather than as an empty picture.
        if (webp.isEmpty())
            return error_reply(404, QStringLiteral("ไม่พบไทล์นี้"));
        return bytes_reply(webp, "image/webp");
    });

    m_http.route("GET", "/api/zones", Access::Player, [this](Call&) { return json_reply(m_world.zones); });

    m_http.route("GET", "/api/map/pins", Access::Player,
        [this](Call& c) { return json_reply(m_world.pins_snapshot(*c.me)); });
    m_http.route("POST", "/api/map/pins", Access::Player, [this](Call& c) {
        const double x = c.number("x"), y = c.number("y");
        const QString label = c.string("label").trimmed();
        const QString kind = c.string("kind");
        static const QStringList kinds { "general", "food", "water", "danger", "meet" };
        if (!kinds.contains(kind))
            throw CallError { 400, QStringLiteral("ชนิดจุดไม่ถูกต้อง") };
        if (label.isEmpty() || label.size() > 48)
            throw CallError { 400, QStringLiteral("ชื่อจุดต้องยาว 1 ถึง 48 ตัวอักษร") };
        const QJsonObject m = m_world.map.value("map").toObject();
        if (x < m.value("worldMinX").toDouble() || x > m.value("worldMaxX").toDouble()
            || y < m.value("worldMinY").toDouble() || y > m.value("worldMaxY").toDouble())
            throw CallError { 400, QStringLiteral("จุดนี้อยู่นอกแผนที่") };
        // Counted from the live list on each request, so deleting a pin frees its place at once.
        // With a limit of 10, a player holding 9 may add one more and a player holding 10 gets
        // 429.
        int mine = 0;
        for (const Pin& p : std::as_const(m_world.pins()))
            mine += p.owner == c.me->steamId ? 1 : 0;
        const int limit = m_world.server.value("pins").toObject().value("perPlayer").toInt(10);
        if (mine >= limit)
            throw CallError { 429, QStringLiteral("มาร์คได้สูงสุด %1 จุด ลบจุดเก่าก่อน").arg(limit) };
        Pin pin;
        // The counter moves on before use and is not lowered by a delete, so a removed pin's id is
        // not handed out again while it keeps counting.
        pin.id = QStringLiteral("pin-%1").arg(++m_world.pin_counter);
        pin.owner = c.me->steamId;
        pin.x = x;
        pin.y = y;
        pin.kind = kind;
        pin.label = label;
        // Minutes to milliseconds: the default 120 gives 7,200,000. Fractions of a minute work
        // because the product is a double until the cast.
        pin.expiresAt = now_ms()
            + qint64(m_world.server.value("pins").toObject().value("lifetimeMin").toDouble(120) * 60000);
        m_world.pins().append(pin);
        // The list changes first, then the revision is bumped, and then friends are notified, so
        // the push and the reply below are both made after the new pin is in place.
        m_world.bump_pins();
        push_pins(m_world.friends_of(c.me->steamId));
        return json_reply(m_world.pins_snapshot(*c.me));
    });
    m_http.route("POST", "/api/map/pins/delete", Access::Player, [this](Call& c) {
        const QString id = c.string("id");
        // A reference, not a copy: removeAt() below must act on the world's own list.
        QList<Pin>& pins = m_world.pins();
        for (int i = 0; i < pins.size(); ++i) {
            if (pins[i].id != id)
                continue;
            // Ownership is tested after the id matches, so another player's pin answers 403 and an
            // unknown id 404.
            if (pins[i].owner != c.me->steamId)
                throw CallError { 403, QStringLiteral("ลบได้เฉพาะจุดของตัวเอง") };
            // Removing shifts the later indexes, which is harmless here because the handler
            // returns without going on with the loop.
            pins.removeAt(i);
            m_world.bump_pins();
            push_pins(m_world.friends_of(c.me->steamId));
            return json_reply(m_world.pins_snapshot(*c.me));
        }
        throw CallError { 404, QStringLiteral("ไม่พบจุดนี้") };
    });
}

} // namespace standin
