// The zone shapes of a round HUD map, all drawn by one item into one
// picture of the disc it spans and cut to that disc. The CPU renderer
// paints a vector shape that lies wholly outside its clip over everything
// around it, and cuts only to straight edges; a picture is clipped and cut
// the same by both renderers. The picture is painted again only when the
// zones or the view change.
#pragma once

#include "items/mapsource.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

struct ZonePathRow;

class MapZoneDisc : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The zone rows (commands in map units, fill, stroke).
    Q_PROPERTY(QObject* model READ model WRITE set_model NOTIFY model_changed)
    // Point (x, y) of the map is drawn at ((x - view_left) / view_span_x *
    // width, (y - view_top) / view_span_y * height) in this item.
    Q_PROPERTY(double view_left READ view_left WRITE set_view_left NOTIFY view_changed)
    Q_PROPERTY(double view_top READ view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_span_x READ view_span_x WRITE set_view_span_x NOTIFY view_changed)
    Q_PROPERTY(double view_span_y READ view_span_y WRITE set_view_span_y NOTIFY view_changed)
    // How many zones the picture holds: none while the view has no size.
    Q_PROPERTY(int drawn_count READ drawn_count NOTIFY view_changed)

public:
    explicit MapZoneDisc(QQuickItem* parent = nullptr);
    ~MapZoneDisc() override;

    QObject* model() const { return m_source.model(); }
    void set_model(QObject* model);
    double view_left() const { return m_source.view_left; }
    double view_top() const { return m_source.view_top; }
    double view_span_x() const { return m_source.view_span_x; }
    double view_span_y() const { return m_source.view_span_y; }
    void set_view_left(double v);
    void set_view_top(double v);
    void set_view_span_x(double v);
    void set_view_span_y(double v);
    int drawn_count() const;

    // Where a point of the map lands in this item; the zones are drawn
    // through the same transform.
    Q_INVOKABLE QPointF place(double x, double y) const;
    void paint(QPainter* painter) override;

signals:
    void model_changed();
    void view_changed();

private:
    struct Zone
    {
        QPainterPath path;
        QColor fill;
        QColor stroke;
    };
    bool view_usable() const;
    // Map units to this item's coordinates.
    QTransform to_item() const;
    void read_rows();
    void set_view(double& member, double v);

    MapSource<ZonePathRow> m_source;
    QList<Zone> m_zones;
};
