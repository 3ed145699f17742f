// The zone shapes of a round HUD map, all drawn by one item into one
// picture of the disc it spans and cut to that disc. The CPU renderer
// paints a vector shape that lies wholly outside its clip over everything
// around it, and cuts only to straight edges; a picture is clipped and cut
// the same by both renderers. The picture is painted again only when the
// zones or the view change.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

template <class Row> class RowModel;
struct ZonePathRow;

class MapZoneDisc : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The zone rows (commands in map units, fill, stroke).
    Q_PROPERTY(QObject* model READ model WRITE set_model NOTIFY model_changed)
    // Point (x, y) of the map is drawn at ((x - view_left) / view_span_x *
    // width, (y - view_top) / view_span_y * height) in this item.
    Q_PROPERTY(double view_left MEMBER m_view_left WRITE set_view_left NOTIFY view_changed)
    Q_PROPERTY(double view_top MEMBER m_view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_span_x MEMBER m_span_x WRITE set_view_span_x NOTIFY view_changed)
    Q_PROPERTY(double view_span_y MEMBER m_span_y WRITE set_view_span_y NOTIFY view_changed)
    // How many zones the picture holds: none while the view has no size.
    Q_PROPERTY(int drawn_count READ drawn_count NOTIFY view_changed)

public:
    explicit MapZoneDisc(QQuickItem* parent = nullptr);
    ~MapZoneDisc() override;

    QObject* model() const { return m_model; }
    void set_model(QObject* model);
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

    QPointer<QObject> m_model;
    RowModel<ZonePathRow>* m_rows = nullptr;
    QList<Zone> m_zones;
    double m_view_left = 0, m_view_top = 0, m_span_x = 1, m_span_y = 1;
};
