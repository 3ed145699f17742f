/*
 * Turns the model's rows into squares cut from one shared picture, and finds the row under the
 * pointer. While the item draws itself, a change of rows, view or hover ends in changed(), which
 * schedules updatePolish: each row near the area gets a look and a corner, a look not met before
 * makes draw_sheet rebuild the picture, and the squares are stored. updatePaintNode then hands
 * that stored result to the scene graph. Where another item draws, changed() emits points_changed
 * instead. point_at goes through the same place and look_of as the drawing, so hits and pixels
 * agree.
 */
#include "items/mappointfield.h"

#include "bridge/maprules.h"
#include "bridge/rowmodel.h"
#include "items/pointnode.h"
#include "items/providerpicture.h"
#include "pictures/emojiprovider.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace {

constexpr double kMargin = 20; // points this far outside the area still show
constexpr int kSheetWidth = 512;
constexpr int kGap = 1; // clear pixels around each look, so filtering never reaches a neighbour
// Past this many looks the picture starts again from the ones in use.
constexpr int kMaxLooks = 4096;

} // namespace

void PointDrawing::paint(QPainter& painter) const
{
    // The painter belongs to the caller, so the hint set here must not outlast the call. Later
    // squares cover earlier ones, which is the order point_at relies on.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [at, from] : squares)
        painter.drawImage(at, sheet, from);
    painter.restore();
}

// Covers the same four fields as Look's equality: a field added to one must go into the other, or
// equal looks could land in different buckets of m_places.
size_t qHash(const MapPointField::Look& look, size_t seed)
{
    return qHashMulti(seed, look.compact, look.size, look.color, look.icon);
}

MapPointField::MapPointField(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
}

MapPointField::~MapPointField() = default;

void MapPointField::set_model(QObject* model)
{
    m_source.set_model(this, model, &MapPointField::changed);
}

// Setting the value it already has stops here, so bindings that run again cost no new placing.
// view_changed goes out in either drawing mode; moved() decides whether the points are placed
// again.
#define MAP_POINT_SETTER(name, member)                                                                       \
    void MapPointField::name(double v)                                                                       \
    {                                                                                                        \
        if (!set_map_value(member, v))                                                                       \
            return;                                                                                          \
        emit view_changed();                                                                                 \
        moved();                                                                                             \
    }
MAP_POINT_SETTER(set_view_left, m_source.view_left)
MAP_POINT_SETTER(set_view_top, m_source.view_top)
MAP_POINT_SETTER(set_view_span_x, m_source.view_span_x)
MAP_POINT_SETTER(set_view_span_y, m_source.view_span_y)
MAP_POINT_SETTER(set_area_width, m_area_w)
MAP_POINT_SETTER(set_area_height, m_area_h)
MAP_POINT_SETTER(set_view_width, m_view_width)
MAP_POINT_SETTER(set_map_width, m_map_width)
#undef MAP_POINT_SETTER

void MapPointField::set_draws_itself(bool draws)
{
    if (draws == m_draws_itself)
        return;
    m_draws_itself = draws;
    emit draws_itself_changed();
    // Switching on needs a fresh placing, switching off tells the other item to draw. The update()
    // after it is what lets updatePaintNode delete the node when switched off.
    changed();
    update();
}

// Map units to item coordinates: with view_left 10, view_span_x 40 and an area 200 wide, x = 30
// lands at 20 / 40 * 200 = 100. A zero span gives an infinity or not-a-number, which near_area
// turns away.
QPointF MapPointField::place(const MapMarker& m) const
{
    return { (m.x - m_source.view_left) / m_source.view_span_x * m_area_w,
        (m.y - m_source.view_top) / m_source.view_span_y * m_area_h };
}

MapPointField::Look MapPointField::look_of(const MapMarker& m, bool hovered) const
{
    const map_rules::PointLook rule = map_rules::point_look(m_view_width, m_map_width, 0, m.animal, hovered);
    Look look;
    look.compact = rule.compact;
    look.size = rule.size;
    look.color = m.color.rgba();
    // A compact point shows no icon, so leaving it out of the key lets compact points of one size
    // and colour share one look whatever their icons.
    if (!look.compact)
        look.icon = m.icon;
    return look;
}

bool MapPointField::near_area(QPointF p) const
{
    // Not-a-number fails every comparison and so never shows.
    return p.x() > -kMargin && p.x() < m_area_w + kMargin && p.y() > -kMargin && p.y() < m_area_h + kMargin;
}

// Walks from the last row back, since later rows are drawn over earlier ones. The hit shape is the
// square, not the disc: size 16 at (100, 50) takes 92 to 108 across and 42 to 58 down.
int MapPointField::point_at(QPointF at) const
{
    const QList<MapMarker>* all = rows();
    if (!all)
        return -1;
    for (qsizetype i = all->size() - 1; i >= 0; --i) {
        const MapMarker& m = all->at(i);
        const QPointF p = place(m);
        if (!near_area(p))
            continue;
        const double size = look_of(m, i == m_hovered).size;
        if (QRectF(p.x() - size / 2, p.y() - size / 2, size, size).contains(at))
            return int(i);
    }
    return -1;
}

// Qt Quick asks this when it looks for the item under the pointer, so between points this item
// does not count as hit. Each call may walk all the rows.
bool MapPointField::contains(const QPointF& at) const
{
    return point_at(at) >= 0;
}

void MapPointField::hoverEnterEvent(QHoverEvent* e)
{
    set_hovered(point_at(e->position()));
}

void MapPointField::hoverMoveEvent(QHoverEvent* e)
{
    set_hovered(point_at(e->position()));
}

void MapPointField::hoverLeaveEvent(QHoverEvent*)
{
    set_hovered(-1);
}

// Moves within one point end at the first test. Otherwise changed() places the points again,
// because the hovered one is left out of the squares and the one before it has to come back.
void MapPointField::set_hovered(int index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    emit hovered_changed();
    changed();
}

// Reads the row afresh on each call instead of keeping a copy. The range test matters because the
// rows can shrink before changed() has reset m_hovered; `none` is returned then and when nothing
// is hovered.
#define MAP_POINT_HOVERED(type, name, expr, none)                                                            \
    type MapPointField::name() const                                                                         \
    {                                                                                                        \
        const QList<MapMarker>* all = rows();                                                                \
        if (!all || m_hovered < 0 || m_hovered >= all->size())                                               \
            return none;                                                                                     \
        const MapMarker& m = all->at(m_hovered);                                                             \
        return expr;                                                                                         \
    }
MAP_POINT_HOVERED(QString, hovered_icon, m.icon, QString())
MAP_POINT_HOVERED(QString, hovered_label, m.text, QString())
MAP_POINT_HOVERED(QColor, hovered_color, m.color, QColor())
MAP_POINT_HOVERED(double, hovered_x, m.x, 0.0)
MAP_POINT_HOVERED(double, hovered_y, m.y, 0.0)
MAP_POINT_HOVERED(bool, hovered_animal, m.animal, false)
#undef MAP_POINT_HOVERED

void MapPointField::changed()
{
    // A list that shrank under the pointer forgets the point it pointed at.
    const QList<MapMarker>* all = rows();
    if (m_hovered >= 0 && (!all || m_hovered >= all->size())) {
        m_hovered = -1;
        emit hovered_changed();
    } else if (m_hovered >= 0) {
        emit hovered_changed(); // the row may have changed in place
    }
    // polish() only schedules: several changes before the next frame end in one updatePolish.
    if (m_draws_itself)
        polish();
    else
        emit points_changed();
}

void MapPointField::moved()
{
    // An item that draws the points for this one places them when it draws.
    if (m_draws_itself)
        changed();
}

void MapPointField::updatePolish()
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The rectangles in m_places are in device pixels, so another scale makes them all useless.
    // The size is tested before this pass adds its looks, so one pass may go past kMaxLooks and
    // the next one starts again.
    if (scale != m_sheet_scale || m_places.size() > kMaxLooks) {
        m_places.clear();
        m_sheet_scale = scale;
    }
    // Squares cannot be made in this first pass: a new look makes draw_sheet move the rectangles
    // of the old ones too, so corner and look are held until the picture is settled.
    struct Shown
    {
        QPointF corner;
        Look look;
    };
    QList<Shown> shown;
    bool grew = false;
    if (const QList<MapMarker>* all = rows()) {
        shown.reserve(all->size());
        for (qsizetype i = 0; i < all->size(); ++i) {
            const MapMarker& m = all->at(i);
            const QPointF p = place(m);
            if (i == m_hovered || !near_area(p))
                continue;
            // Rounding works on the corner: at scale 2, a point at x = 100.3 of size 15 starts at
            // 92.8, which is 185.6 device pixels, rounded to 186 and so 93.
            Look look = look_of(m, false);
            // On whole device pixels, so the picture is drawn one to one.
            const QPointF corner(std::round((p.x() - look.size / 2) * scale) / scale,
                std::round((p.y() - look.size / 2) * scale) / scale);
            if (!m_places.contains(look)) {
                // Rounded up so the disc has whole pixels, and at least one: size 14.5 at scale
                // 1.5 is 21.75, so 22. The rectangle sits at (0, 0) until draw_sheet lays it out.
                const int side = std::max(1, int(std::ceil(look.size * scale)));
                m_places.insert(look, QRect(0, 0, side, side));
                grew = true;
            }
            shown.append({ corner, std::move(look) });
        }
    }
    // Must run before the squares are built. Looks no longer in use stay in the picture, so
    // returning to an earlier zoom or colour need not redraw it.
    if (grew || m_sheet.isNull())
        draw_sheet(scale);
    m_quads.clear();
    m_quads.reserve(shown.size());
    for (const Shown& s : shown) {
        const QRect from = m_places.value(s.look);
        // The square takes its size from the pixel rectangle, not from look.size, to keep one
        // picture pixel on one device pixel: 22 pixels at scale 1.5 cover 14.67 units.
        m_quads.append({ QRectF(s.corner, QSizeF(from.width() / scale, from.height() / scale)), from });
    }
    const int count = int(m_quads.size());
    if (count != m_drawn) {
        m_drawn = count;
        emit drawn();
    }
    update();
}

// Returns the result of the last updatePolish and places nothing itself, so a caller that needs
// current points has to have the item polished first.
PointDrawing MapPointField::drawing() const
{
    PointDrawing out { m_sheet, {} };
    out.squares.reserve(m_quads.size());
    for (const Quad& q : m_quads)
        out.squares.append({ q.at, q.from });
    return out;
}

QImage MapPointField::icon_picture(const QString& icon, double pixel_size, qreal scale) const
{
    // From the engine's emoji pictures where there are any: they outlive
    // this item, so a map page or minimap built anew draws no icon again.
    QString error;
    // The invalid size asks for the picture's own size. The error text is not used: without an
    // engine or provider the picture is null and the icon is drawn directly below.
    const QImage kept = provider_picture(qmlEngine(this),
        QUrl(QStringLiteral("image://emoji/") + emoji_picture_id(icon, pixel_size, 0xFFFFFFFF, scale)),
        QSize(), &error);
    return kept.isNull() ? emoji_picture(icon, pixel_size, 0xFFFFFFFF, scale) : kept;
}

void MapPointField::draw_sheet(qreal scale)
{
    // Writes each look's final position into m_places and returns the height needed, so it has to
    // come before the image is made.
    const int height = point_sheet_shelves(m_places, kSheetWidth, kGap);
    QImage sheet(kSheetWidth, std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the gaps and corners around the discs must be
    // clear.
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        const Look& look = it.key();
        const QRectF box = QRectF(*it);
        // The image is painted in device pixels, so the border is scaled by hand: at scale 1.5 a
        // compact ring is 1.5 pixels wide and a full one 3.
        const double border = (look.compact ? 1.0 : 2.0) * scale;
        const double r = box.width() / 2;
        const QPointF c = box.center();
        QPainterPath outer, inner;
        outer.addEllipse(c, r, r);
        inner.addEllipse(c, r - border, r - border);
        // The fill inside the ring and the ring itself, not overlapping, as
        // a bordered rectangle draws them.
        painter.fillPath(inner, look.compact ? QColor::fromRgba(look.color) : QColor(0, 0, 0, 0xB0));
        painter.fillPath(
            outer.subtracted(inner), look.compact ? QColor(0, 0, 0, 0x90) : QColor::fromRgba(look.color));
        if (!look.icon.isEmpty()) {
            const QImage glyph = icon_picture(look.icon, look.size * 0.5, scale);
            // Centred as the glyph item centres itself in the disc.
            const QPointF at(box.x() + std::round((box.width() - glyph.width()) / 2),
                box.y() + std::round((box.height() - glyph.height()) / 2));
            // An icon picture larger than its disc's square would spill into the neighbouring look
            // without this clip.
            painter.save();
            painter.setClipRect(box);
            painter.drawImage(at, glyph);
            painter.restore();
        }
    }
    // Painting ends before the image is assigned: copying a QImage that still has an active
    // painter makes a deep copy.
    painter.end();
    m_sheet = sheet;
    // Tells the next node to take the new picture. Without it a textured node would keep its old
    // texture while the squares already point at the new layout.
    m_sheet_new = true;
}

QSGNode* MapPointField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!m_draws_itself) {
        delete old;
        return nullptr;
    }
    // m_sheet_new goes by reference and is cleared once a node has taken the picture. With no
    // squares to draw there is no node, and the flag stays set for a later one.
    return point_drawing_node(window(), old, drawing(), m_sheet_new);
}
