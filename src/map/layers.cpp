/*
 * Builds the switch rows, zone outlines, labels and markers the map view shows, from the layer
 * switches and the zones document. Switches and outlines go out first and need no document; labels
 * and markers need one and a usable map, since their world positions become picture positions. A
 * fixed table gives a spawn its icon, text and layer, and the layer decides visibility and colour.
 * Finished markers stay in the map state for layer_markers_spread.
 */
#include "map/layers.h"

#include "map/mapinfo.h"
#include "map/spread.h"
#include "map/zones.h"

#include <cmath>

namespace map {

namespace {

// Several kinds can share one layer, so one switch hides them together. The layer must be an id of
// map_layers_table, or its markers get no colour.
struct SpawnKind
{
    const char* kind;
    const char* icon;
    const char* label;
    const char* layer;
};

const SpawnKind kKinds[] = {
    { "boar", "🐗", "หมูป่า", "animals" },
    { "deer", "🦌", "กวาง", "animals" },
    { "goat", "🐐", "แพะ", "animals" },
    { "frog", "🐸", "กบ", "animals" },
    { "crab", "🦀", "ปู", "animals" },
    { "fish", "🐟", "ปลา", "animals" },
    { "rabbit", "🐇", "กระต่าย", "animals" },
    { "turtle", "🐢", "เต่า", "animals" },
    { "chicken", "🐔", "ไก่", "animals" },
    { "salt", "🧂", "ก้อนเกลือ", "salt" },
    { "water", "💧", "จุดดื่มน้ำ", "water" },
    { "mud", "🟫", "บ่อโคลน", "mud" },
    { "landmark", "📍", "จุดสังเกต", "poi" },
    { "structure", "🏛️", "สิ่งก่อสร้าง", "poi" },
};
// Stands in for a kind the table lacks; such spawns follow the animals switch.
const SpawnKind kFallbackKind = { "", "👹", "จุดเกิดสัตว์ AI", "animals" };

const SpawnKind& spawn_kind(const QString& kind)
{
    for (const SpawnKind& k : kKinds)
        if (kind == QString::fromUtf8(k.kind))
            return k;
    return kFallbackKind;
}

bool layer_on(const std::map<QString, bool>& prefs, const char* id)
{
    const auto it = prefs.find(QString::fromLatin1(id));
    return it == prefs.end() || it->second;
}

QColor layer_colour(const char* id)
{
    for (const LayerInfo& l : map_layers_table())
        if (qstrcmp(l.id, id) == 0)
            return l.colour;
    return {};
}

// Matches parts of words in any letter case: "Lakeside Camp" holds "lake" and gets a small label.
bool small_place(const QString& name)
{
    static const char* const kWords[] = { "pond", "puddle", "river", "bridge", "beach", "lake" };
    const QString lower = name.toLower();
    return std::any_of(std::begin(kWords), std::end(kWords),
        [&](const char* w) { return lower.contains(QLatin1String(w)); });
}

// Gives 0, 0, the picture's corner, when the point cannot be mapped.
QPointF picture_point(const net::MapInfo& m, float x, float y)
{
    const auto p = world_to_picture(m, x, y);
    return p ? QPointF(float(p->x()), float(p->y())) : QPointF();
}

} // namespace

const std::array<LayerInfo, 7>& map_layers_table()
{
    static const std::array<LayerInfo, 7> table = { {
        { "zones", "⭕ วงโซน", QColor() },
        { "names", "🏷️ ชื่อโซน / ชื่อพื้นที่", QColor() },
        { "animals", "🦌 สัตว์ AI", QColor(0xE8, 0xA6, 0x5A) },
        { "salt", "🧂 ก้อนเกลือ", QColor(0xF4, 0xF1, 0xEA) },
        { "water", "💧 น้ำดื่ม", QColor(0x4F, 0xB3, 0xFF) },
        { "mud", "🟫 บ่อโคลน", QColor(0x9A, 0x6B, 0x43) },
        { "poi", "🏛️ สิ่งก่อสร้าง / จุดสังเกต",
            QColor(0xC9, 0xB6, 0xFF) },
    } };
    return table;
}

void map_layers_build(MapContext& ctx)
{
    const std::map<QString, bool> prefs = ctx.host.map_layers();
    QList<MapLayerRow> switches;
    for (const LayerInfo& l : map_layers_table())
        switches.append({ QString::fromLatin1(l.id), QString::fromUtf8(l.label), layer_on(prefs, l.id) });
    ctx.view.set_map_layer_rows(switches);
    // Switching the layer off empties the view's list but not the rows in the map state, so they
    // are still there when it comes on again.
    ctx.view.set_map_zone_rows(layer_on(prefs, "zones") ? ctx.map.zone_path_rows : QList<ZonePathRow> {});

    // Leaving here keeps the labels and markers of the previous build. Past it the world width is
    // not zero, which the division for circle labels relies on.
    if (!ctx.map.zones_json || !ctx.live.map_info || !map_info_usable(*ctx.live.map_info))
        return;
    const net::MapInfo& m = *ctx.live.map_info;
    const net::Json& doc = *ctx.map.zones_json;

    // With the layer off the empty list still goes out and clears the old labels.
    QList<MapLabel> labels;
    if (layer_on(prefs, "names")) {
        for (const net::Json& zone : net::json_elements(net::json_member(doc, "zones"))) {
            if (!zone.is_object())
                continue;
            const QString name = net::name_bounded(zone_text(zone, "name"));
            if (name.isEmpty())
                continue;
            const QString type = zone_text(zone, "type");
            const bool place = type == QLatin1String("place");
            QPointF p = picture_point(m, zone_coord(zone, "x"), zone_coord(zone, "y"));
            // A circle's label moves from the centre up to the top edge. With a map 2000 wide, a
            // world from -500 to 500 and r 50, that is 2000 * 50 / 1000 = 100 up. The absolute
            // value keeps the move upward when the world axis runs backwards.
            if (!place && !zone.contains("pts"))
                p.setY(float(p.y() - std::abs(m.width * zone_coord(zone, "r") / (m.max_x - m.min_x))));
            MapLabel label;
            label.text = name;
            label.color = place ? QColor(0xF1, 0xE6, 0xC8) : zone_type_colour(type);
            label.x = float(p.x());
            label.y = float(p.y());
            label.small = place && small_place(name);
            labels.append(label);
        }
    }
    ctx.map.map_labels = labels;
    ctx.view.set_map_label_rows(labels);

    QList<MapMarker> markers;
    for (const net::Json& spawn : net::json_elements(net::json_member(doc, "spawns"))) {
        const SpawnKind& kind = spawn_kind(zone_text(spawn, "kind"));
        if (!layer_on(prefs, kind.layer))
            continue;
        const QPointF p = picture_point(m, zone_coord(spawn, "x"), zone_coord(spawn, "y"));
        MapMarker marker;
        marker.icon = QString::fromUtf8(kind.icon);
        marker.text = QString::fromUtf8(kind.label);
        const QString name = net::name_bounded(zone_text(spawn, "name"));
        const QString note = zone_text(spawn, "note");
        if (!name.isEmpty())
            marker.text = name + QStringLiteral(" · ") + marker.text;
        if (!note.isEmpty())
            marker.text += QStringLiteral(" — ") + note;
        marker.color = layer_colour(kind.layer);
        marker.x = float(p.x());
        marker.y = float(p.y());
        marker.animal = qstrcmp(kind.layer, "animals") == 0;
        markers.append(marker);
    }
    ctx.map.layer_markers = markers;
    // The key belongs to the earlier markers, so it is emptied before the new ones are laid out.
    ctx.map.spread_key.clear();
    layer_markers_spread(ctx);
}

} // namespace map
