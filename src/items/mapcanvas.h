// The map page's map as one picture: the map's picture, its tiles, the zone
// shapes, the place labels and the layer points drawn together into one
// opaque canvas that reaches `kMargin` px beyond the area on each side. A
// drag only moves the canvas (an unscaled copy, which the CPU renderer does
// fast, and nothing under it is painted); a zoom step scales it for the step.
// It is drawn again when what it shows changes, when the view leaves it or is
// scaled too far, and once the view has rested a moment off the view it was
// drawn for, so a view at rest always shows a fresh drawing. The first
// drawing covers the area alone, and a worker draws the margin after it.
#pragma once

#include "bridge/rows.h"
#include "items/mappointfield.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QQuickItem>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

template <class Row> class RowModel;

class MapCanvas : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The map's picture ("image://<provider>/<id>"), drawn over the whole map.
    Q_PROPERTY(QUrl source READ source WRITE set_source NOTIFY source_changed)
    Q_PROPERTY(int status READ status NOTIFY status_changed) // the values of Image.status
    // The bridge's tile, zone and label rows, and the point field that places
    // the layer points (drawn last).
    Q_PROPERTY(QObject* tiles READ tiles WRITE set_tiles NOTIFY rows_changed)
    Q_PROPERTY(QObject* zones READ zones WRITE set_zones NOTIFY rows_changed)
    Q_PROPERTY(QObject* labels READ labels WRITE set_labels NOTIFY rows_changed)
    Q_PROPERTY(MapPointField* points READ points WRITE set_points NOTIFY rows_changed)
    // Minor labels are left out while this holds.
    Q_PROPERTY(bool hide_small READ hide_small WRITE set_hide_small NOTIFY rows_changed)
    // The shown window of the map (picture pixels), the map's size, and the
    // area (this item) it fills.
    Q_PROPERTY(double view_left READ view_left WRITE set_view_left NOTIFY view_changed)
    Q_PROPERTY(double view_top READ view_top WRITE set_view_top NOTIFY view_changed)
    Q_PROPERTY(double view_span_x READ view_span_x WRITE set_view_span_x NOTIFY view_changed)
    Q_PROPERTY(double view_span_y READ view_span_y WRITE set_view_span_y NOTIFY view_changed)
    Q_PROPERTY(double map_width MEMBER m_map_w WRITE set_map_width NOTIFY view_changed)
    Q_PROPERTY(double map_height MEMBER m_map_h WRITE set_map_height NOTIFY view_changed)
    // Where the map's picture lies in this item for the current view.
    Q_PROPERTY(QRectF picture_rect READ picture_rect NOTIFY view_changed)
    // What the last drawing holds: tiles, zone shapes (outlines) and labels drawn.
    Q_PROPERTY(int drawn_tiles READ drawn_tiles NOTIFY drawn)
    Q_PROPERTY(int drawn_zones READ drawn_zones NOTIFY drawn)
    Q_PROPERTY(int drawn_labels READ drawn_labels NOTIFY drawn)
    // How many drawings so far (each one is a whole new canvas).
    Q_PROPERTY(int drawings READ drawings NOTIFY drawn)

public:
    // Pixels drawn beyond the area on each side.
    static constexpr int kMargin = 256;
    // Everything one drawing needs, copied, so that it can be drawn on a
    // worker thread while the view goes on moving.
    struct Job;
    // A first drawing on its way.
    class Pending;

    explicit MapCanvas(QQuickItem* parent = nullptr);
    ~MapCanvas() override;

    QUrl source() const { return m_source; }
    void set_source(const QUrl& source);
    int status() const { return m_status; }
    QObject* tiles() const { return m_tiles; }
    void set_tiles(QObject* model);
    QObject* zones() const { return m_zones; }
    void set_zones(QObject* model);
    QObject* labels() const { return m_labels; }
    void set_labels(QObject* model);
    MapPointField* points() const;
    void set_points(MapPointField* points);
    bool hide_small() const { return m_hide_small; }
    void set_hide_small(bool hide);
    double view_left() const { return m_view.left; }
    void set_view_left(double v);
    double view_top() const { return m_view.top; }
    void set_view_top(double v);
    double view_span_x() const { return m_view.span_x; }
    void set_view_span_x(double v);
    double view_span_y() const { return m_view.span_y; }
    void set_view_span_y(double v);
    void set_map_width(double v);
    void set_map_height(double v);
    QRectF picture_rect() const;
    int drawn_tiles() const { return m_drawn_tiles; }
    int drawn_zones() const { return m_drawn_zones; }
    int drawn_labels() const { return m_drawn_labels; }
    int drawings() const { return m_drawings; }

signals:
    void source_changed();
    void status_changed();
    void rows_changed();
    void view_changed();
    void drawn();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    // A window of the map and the area it fills.
    struct View
    {
        double left = 0, top = 0, span_x = 1, span_y = 1, area_w = 0, area_h = 0;
        double scale_x() const { return area_w / span_x; }
        double scale_y() const { return area_h / span_y; }
        bool operator==(const View&) const = default;
    };

    void load_picture();
    void watch(QPointer<QObject>& slot, QObject* model);
    void set_view(double View::*field, double v);
    void set_map_size(double* side, double v);
    void content_changed();
    // Where the canvas lies in this item for the current view.
    QRectF canvas_rect() const;
    bool canvas_usable() const;
    // Whether there is a drawing, here or on its way; `settle` takes the one
    // on its way, waiting for it if need be.
    bool has_drawing() const;
    void settle();
    Job make_job(int margin);
    void draw_now(int margin);
    // Draws on a worker, with the margin, for the view of now.
    void start_job();
    void start_job_after_frame();
    void install(const QImage& canvas, const Job& job);
    const QImage& tile_picture(const QString& url);
    const QList<QPainterPath>& zone_paths();

    QUrl m_source;
    int m_status = 0;
    QImage m_picture;
    QHash<QString, QImage> m_tile_pictures;
    QPointer<QObject> m_tiles, m_zones, m_labels;
    QPointer<MapPointField> m_points;
    bool m_hide_small = false;
    View m_view;
    double m_map_w = 1024, m_map_h = 1024;

    QImage m_canvas;
    std::shared_ptr<Pending> m_pending;
    View m_drawn_view; // the view the canvas was drawn for
    int m_drawn_margin = 0;
    bool m_stale = true; // what it shows changed since
    bool m_canvas_new = false; // drawn again, not yet a texture
    quint64 m_revision = 0; // counts changes of what it shows
    quint64 m_made = 0, m_drawn_made = 0; // jobs made, and the one the canvas is from
    bool m_job_running = false;
    bool m_rested = false;
    QTimer m_rest; // a view that rested off the drawn one is drawn again
    QList<QPainterPath> m_zone_paths; // the zones' commands, read once
    QList<int> m_zone_shapes; // the outlines in each
    bool m_zone_paths_stale = true;
    int m_drawn_tiles = 0, m_drawn_zones = 0, m_drawn_labels = 0, m_drawings = 0;
    // Draws the jobs; last, so that a drawing on its way is finished before
    // the rest goes (its text needs the application's fonts).
    QThreadPool m_drawer;
};
