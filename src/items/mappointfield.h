// The map page's layer points (water, mud, salt, animals, places), all drawn
// by one item in one scene-graph node: thousands of points as textured
// squares cut from one picture of their looks, so a drag only moves the
// item and a zoom step only places the squares again. Each point looks as a
// MapGroupRow would (MapRules.point_look); the point under the pointer is
// left out and named by the hovered_* properties, for the map to show it as
// a MapGroupRow held hovered, with its name.
#pragma once

#include "bridge/rows.h"
#include "items/mapsource.h"

#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// What one placing of the points draws: squares of the item's coordinates,
// each cut from the picture of looks. A copy can be painted on any thread.
struct PointDrawing
{
    QImage sheet;
    QList<std::pair<QRectF, QRect>> squares;
    void paint(QPainter& painter) const;
};

class MapPointField : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The bridge's layer point rows (icon, text, color, x, y, animal).
    Q_PROPERTY(QObject* model READ model WRITE set_model NOTIFY model_changed)
    // Point (x, y) of the map is drawn at ((x - view_left) / view_span_x *
    // area_width, ...) in this item.
    Q_PROPERTY(double view_left READ view_left WRITE set_view_left NOTIFY view_changed)
    Q_PROPERTY(double view_top READ view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_span_x READ view_span_x WRITE set_view_span_x NOTIFY view_changed)
    Q_PROPERTY(double view_span_y READ view_span_y WRITE set_view_span_y NOTIFY view_changed)
    Q_PROPERTY(double area_width MEMBER m_area_w WRITE set_area_width NOTIFY view_changed)
    Q_PROPERTY(double area_height MEMBER m_area_h WRITE set_area_height NOTIFY view_changed)
    // The zoom share's two sides, as MapGroupRow takes them.
    Q_PROPERTY(double view_width MEMBER m_view_width WRITE set_view_width NOTIFY view_changed)
    Q_PROPERTY(double map_width MEMBER m_map_width WRITE set_map_width NOTIFY view_changed)
    Q_PROPERTY(int hovered_index READ hovered_index NOTIFY hovered_changed)
    Q_PROPERTY(QString hovered_icon READ hovered_icon NOTIFY hovered_changed)
    Q_PROPERTY(QString hovered_label READ hovered_label NOTIFY hovered_changed)
    Q_PROPERTY(QColor hovered_color READ hovered_color NOTIFY hovered_changed)
    Q_PROPERTY(double hovered_x READ hovered_x NOTIFY hovered_changed)
    Q_PROPERTY(double hovered_y READ hovered_y NOTIFY hovered_changed)
    Q_PROPERTY(bool hovered_animal READ hovered_animal NOTIFY hovered_changed)
    // How many points the last drawing holds (those within 20 px of the
    // area, but the hovered one).
    Q_PROPERTY(int drawn_count READ drawn_count NOTIFY drawn)
    // False where another item draws the points (the map page's canvas):
    // that item places them through ensurePolished() when it draws, and
    // this one finds the point under the pointer.
    Q_PROPERTY(bool draws_itself MEMBER m_draws_itself WRITE set_draws_itself NOTIFY draws_itself_changed)

public:
    explicit MapPointField(QQuickItem* parent = nullptr);
    ~MapPointField() override;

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
    void set_area_width(double v);
    void set_area_height(double v);
    void set_view_width(double v);
    void set_map_width(double v);
    void set_draws_itself(bool draws);

    int hovered_index() const { return m_hovered; }
    QString hovered_icon() const;
    QString hovered_label() const;
    QColor hovered_color() const;
    double hovered_x() const;
    double hovered_y() const;
    bool hovered_animal() const;
    int drawn_count() const { return m_drawn; }

    // The index of the topmost point whose square holds `at` (this item's
    // coordinates), or -1; the hovered point counts at its hovered size.
    Q_INVOKABLE int point_at(QPointF at) const;
    bool contains(const QPointF& at) const override;
    // The points of the last placing.
    PointDrawing drawing() const;

signals:
    void model_changed();
    void view_changed();
    void hovered_changed();
    void drawn();
    void draws_itself_changed();
    // The points or the one under the pointer changed, while another item
    // draws them (the view's changes it follows itself).
    void points_changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void hoverEnterEvent(QHoverEvent* e) override;
    void hoverMoveEvent(QHoverEvent* e) override;
    void hoverLeaveEvent(QHoverEvent* e) override;
    void updatePolish() override;

private:
    struct Look
    {
        bool compact = false;
        float size = 0;
        QRgb color = 0;
        QString icon; // full discs only
        bool operator==(const Look&) const = default;
    };
    friend size_t qHash(const Look& look, size_t seed);

    const QList<MapMarker>* rows() const { return m_source.rows(); }
    QPointF place(const MapMarker& m) const;
    Look look_of(const MapMarker& m, bool hovered) const;
    bool near_area(QPointF p) const;
    void set_hovered(int index);
    void changed();
    void moved();
    // Draws every look known at its place in a new picture of looks.
    void draw_sheet(qreal scale);
    QImage icon_picture(const QString& icon, double pixel_size, qreal scale) const;

    MapSource<MapMarker> m_source;
    double m_area_w = 0, m_area_h = 0;
    double m_view_width = 1024, m_map_width = 1024;
    int m_hovered = -1;
    int m_drawn = 0;
    bool m_draws_itself = true;

    // What the next frame draws: a square of the item and its place in the
    // picture of looks, made on the UI thread by updatePolish.
    struct Quad
    {
        QRectF at;
        QRect from;
    };
    QList<Quad> m_quads;

    // The looks drawn so far, each at its place in `m_sheet` (device pixels).
    QHash<Look, QRect> m_places;
    QImage m_sheet;
    qreal m_sheet_scale = 0;
    bool m_sheet_new = false; // drawn again, not yet a texture
};
