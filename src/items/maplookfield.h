// A map layer of many marks drawn by one item in one scene-graph node: each
// mark is made of looks (a disc, a name tag), and each look is drawn once
// into one picture of looks, from which every mark's squares are cut. So a
// list of hundreds of marks costs placing squares, not making items, and a
// drag only places them again. The kinds of layer say where their marks go
// and how each look is drawn.
#pragma once

#include "items/mappointfield.h"

#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class MapLookField : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    // Point (x, y) of the map is drawn at ((x - view_left) / view_span_x *
    // area_width, ...) in this item.
    Q_PROPERTY(double view_left MEMBER m_view_left WRITE set_view_left NOTIFY view_changed)
    Q_PROPERTY(double view_top MEMBER m_view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_span_x MEMBER m_span_x WRITE set_view_span_x NOTIFY view_changed)
    Q_PROPERTY(double view_span_y MEMBER m_span_y WRITE set_view_span_y NOTIFY view_changed)
    Q_PROPERTY(double area_width MEMBER m_area_w WRITE set_area_width NOTIFY view_changed)
    Q_PROPERTY(double area_height MEMBER m_area_h WRITE set_area_height NOTIFY view_changed)

public:
    explicit MapLookField(QQuickItem* parent = nullptr);
    ~MapLookField() override;

    void set_view_left(double v);
    void set_view_top(double v);
    void set_view_span_x(double v);
    void set_view_span_y(double v);
    void set_area_width(double v);
    void set_area_height(double v);

    // One look of a mark: its kind's number, a flag and a text, as the
    // layer reads them.
    struct Look
    {
        int kind = 0;
        bool flag = false;
        QString text;
        bool operator==(const Look&) const = default;
    };
    // A look placed: the mark's point in this item.
    struct Spot
    {
        QPointF at;
        Look look;
    };

    // The squares of the last placing.
    PointDrawing drawing() const;

signals:
    void view_changed();

protected:
    // Where point (x, y) of the map lies in this item, and the area's size.
    QPointF place(double x, double y) const;
    double area_w() const { return m_area_w; }
    double area_h() const { return m_area_h; }
    // Sets an option of the drawing and places the marks again.
    void set_option(bool& option, bool on);
    // A name tag: `text` in white, `pixels` high, on a rounded box of `fill`
    // `height` tall, `pad` wide on each side of the text and at most
    // `max_width` wide (the text cut with an ellipsis), in device pixels at `scale`.
    struct Tag
    {
        int pixels;
        double height, radius, pad, max_width;
        QColor fill;
    };
    static QImage tag_picture(const QString& text, const Tag& tag, qreal scale);
    // The application's font at `pixels`, in `weight`.
    static QFont font_of(int pixels, int weight);
    // The looks to draw now, in drawing order.
    virtual void collect(QList<Spot>& spots) = 0;
    // The look's picture in device pixels at `scale`, and where the mark's
    // point lies in it.
    virtual QImage look_picture(const Look& look, qreal scale, QPointF* anchor) const = 0;

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void updatePolish() override;

private:
    void set_view(double& field, double v);
    // Draws the looks at their places in a new picture: `fresh` ones from
    // their pictures, the others from where `before` says the old one holds them.
    void draw_sheet(const QHash<Look, QImage>& fresh, const QHash<Look, QRect>& before);

    double m_view_left = 0, m_view_top = 0, m_span_x = 1, m_span_y = 1, m_area_w = 0, m_area_h = 0;

    struct Quad
    {
        QRectF at;
        QRect from;
    };
    QList<Quad> m_quads;
    // Each look drawn: its place in `m_sheet` (device pixels), and the mark's
    // point in it.
    QHash<Look, QRect> m_places;
    QHash<Look, QPointF> m_anchors;
    QImage m_sheet;
    qreal m_sheet_scale = 0;
    bool m_sheet_new = false;
};

size_t qHash(const MapLookField::Look& look, size_t seed);
