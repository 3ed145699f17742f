/*
 * Paints a model's zone shapes, cut to the ellipse that fills the item. read_rows parses the path
 * commands once per change of the rows and keeps the paths in map units. A change of view or size
 * only asks for a repaint, and paint maps the kept paths through to_item. place uses that same
 * transform, so its points line up with the zones.
 */
#include "items/mapzonedisc.h"

#include "bridge/rowmodel.h"
#include "bridge/rows.h"
#include "items/svgpath.h"

#include <QPainter>

#include <cmath>

MapZoneDisc::MapZoneDisc(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

MapZoneDisc::~MapZoneDisc() = default;

void MapZoneDisc::set_model(QObject* model)
{
    m_source.set_model(this, model, &MapZoneDisc::read_rows);
}

void MapZoneDisc::read_rows()
{
    // When the last zone goes away, one more repaint is needed to clear the old picture; `had`
    // remembers that there was one.
    const bool had = !m_zones.isEmpty();
    m_zones.clear();
    if (const QList<ZonePathRow>* rows = m_source.rows())
        for (const ZonePathRow& row : *rows) {
            QPainterPath path = svg_path(row.commands);
            // Commands that give no path are dropped here, so drawn_count does not count them.
            if (path.isEmpty())
                continue;
            // With winding fill, overlapping parts that run the same way stay filled, where Qt's
            // default odd-even rule would cut holes.
            path.setFillRule(Qt::WindingFill);
            m_zones.append({ path, row.fill, row.stroke });
        }
    emit view_changed();
    if (had || !m_zones.isEmpty())
        update();
}

void MapZoneDisc::set_view(double& member, double v)
{
    if (!set_map_value(member, v))
        return;
    emit view_changed();
    // Following the player moves the view on every refresh: a map without
    // zones has nothing to paint again.
    if (!m_zones.isEmpty())
        update();
}

void MapZoneDisc::set_view_left(double v)
{
    set_view(m_source.view_left, v);
}
void MapZoneDisc::set_view_top(double v)
{
    set_view(m_source.view_top, v);
}
void MapZoneDisc::set_view_span_x(double v)
{
    set_view(m_source.view_span_x, v);
}
void MapZoneDisc::set_view_span_y(double v)
{
    set_view(m_source.view_span_y, v);
}

// to_item divides by the spans, so they must be finite and above zero. Not-a-number fails the
// comparisons as well.
bool MapZoneDisc::view_usable() const
{
    const double span_x = m_source.view_span_x, span_y = m_source.view_span_y;
    return span_x > 0 && span_y > 0 && std::isfinite(span_x) && std::isfinite(span_y)
        && std::isfinite(m_source.view_left) && std::isfinite(m_source.view_top) && width() > 0
        && height() > 0;
}

// Counts the zones kept, including those paint skips because they lie outside the disc.
int MapZoneDisc::drawn_count() const
{
    return view_usable() ? int(m_zones.size()) : 0;
}

// Scale and shift in one: with width 200, view_span_x 50 and view_left 10, sx is 4 and the shift
// -40, so x = 20 lands at 40.
QTransform MapZoneDisc::to_item() const
{
    const double sx = width() / m_source.view_span_x, sy = height() / m_source.view_span_y;
    return QTransform(sx, 0, 0, sy, -m_source.view_left * sx, -m_source.view_top * sy);
}

QPointF MapZoneDisc::place(double x, double y) const
{
    return to_item().map(QPointF(x, y));
}

void MapZoneDisc::paint(QPainter* painter)
{
    if (m_zones.isEmpty() || !view_usable())
        return;
    const QTransform to_item = this->to_item();
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, width(), height()));
    painter->setRenderHint(QPainter::Antialiasing);
    // The disc's edge lies under the map's ring, which covers the cut.
    painter->setClipPath(disc);
    const QRectF shown = disc.boundingRect();
    for (const Zone& zone : m_zones) {
        // The path is mapped rather than the painter, since a scaled painter would scale the
        // outline too.
        const QPainterPath path = to_item.map(zone.path);
        // The control points enclose the curve and are quick to bound. Widening by 2 leaves room
        // for the outline and gives a perfectly straight path, whose box has no height or width,
        // an area that can intersect.
        if (!path.controlPointRect().adjusted(-2, -2, 2, 2).intersects(shown))
            continue;
        // The outline is 2 px on screen at any zoom.
        QPen pen(zone.stroke, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(4);
        // A fully transparent stroke gets no pen, which saves stroking an outline nobody would
        // see.
        painter->setPen(zone.stroke.alpha() > 0 ? pen : QPen(Qt::NoPen));
        painter->setBrush(zone.fill);
        painter->drawPath(path);
    }
}
