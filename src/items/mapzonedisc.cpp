#include "items/mapzonedisc.h"

#include "items/rowchanges.h"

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
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_rows = dynamic_cast<RowModel<ZonePathRow>*>(model);
    if (m_rows) {
        on_any_row_change(m_rows, this, &MapZoneDisc::read_rows);
    }
    emit model_changed();
    read_rows();
}

void MapZoneDisc::read_rows()
{
    const bool had = !m_zones.isEmpty();
    m_zones.clear();
    if (m_model && m_rows)
        for (const ZonePathRow& row : m_rows->rows()) {
            QPainterPath path = svg_path(row.commands);
            if (path.isEmpty())
                continue;
            path.setFillRule(Qt::WindingFill);
            m_zones.append({ path, row.fill, row.stroke });
        }
    emit view_changed();
    if (had || !m_zones.isEmpty())
        update();
}

void MapZoneDisc::set_view(double& member, double v)
{
    if (member == v || (std::isnan(member) && std::isnan(v)))
        return;
    member = v;
    emit view_changed();
    // Following the player moves the view on every refresh: a map without
    // zones has nothing to paint again.
    if (!m_zones.isEmpty())
        update();
}

void MapZoneDisc::set_view_left(double v)
{
    set_view(m_view_left, v);
}
void MapZoneDisc::set_view_top(double v)
{
    set_view(m_view_top, v);
}
void MapZoneDisc::set_view_span_x(double v)
{
    set_view(m_span_x, v);
}
void MapZoneDisc::set_view_span_y(double v)
{
    set_view(m_span_y, v);
}

bool MapZoneDisc::view_usable() const
{
    return m_span_x > 0 && m_span_y > 0 && std::isfinite(m_span_x) && std::isfinite(m_span_y)
        && std::isfinite(m_view_left) && std::isfinite(m_view_top) && width() > 0 && height() > 0;
}

int MapZoneDisc::drawn_count() const
{
    return view_usable() ? int(m_zones.size()) : 0;
}

QTransform MapZoneDisc::to_item() const
{
    const double sx = width() / m_span_x, sy = height() / m_span_y;
    return QTransform(sx, 0, 0, sy, -m_view_left * sx, -m_view_top * sy);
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
        const QPainterPath path = to_item.map(zone.path);
        if (!path.controlPointRect().adjusted(-2, -2, 2, 2).intersects(shown))
            continue;
        // The outline is 2 px on screen at any zoom.
        QPen pen(zone.stroke, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(4);
        painter->setPen(zone.stroke.alpha() > 0 ? pen : QPen(Qt::NoPen));
        painter->setBrush(zone.fill);
        painter->drawPath(path);
    }
}
