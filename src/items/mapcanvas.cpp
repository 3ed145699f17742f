#include "items/mapcanvas.h"

#include "items/rowchanges.h"

#include "bridge/colors.h"
#include "bridge/maprules.h"
#include "bridge/rowmodel.h"
#include "items/paintednode.h"
#include "items/providerpicture.h"
#include "items/svgpath.h"
#include "net/post.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>
#include <memory>
#include <thread>

Q_LOGGING_CATEGORY(lcMapCanvas, "morkalin.mapcanvas")

struct MapCanvas::Job
{
    View view;
    int margin = 0; // pixels drawn beyond the area on each side
    quint64 revision = 0;
    quint64 made = 0; // counts the jobs made
    qreal dpr = 1;
    QImage picture;
    QRectF picture_at;
    struct Tile
    {
        QRectF at;
        QImage picture;
    };
    QList<Tile> tiles;
    struct Zone
    {
        QPainterPath path; // in the area's coordinates
        QColor fill, stroke;
        int shapes = 0; // its closed outlines
    };
    QList<Zone> zones;
    struct Label
    {
        QString text;
        QColor color;
        QPointF at; // its point in the area's coordinates
        bool small = false;
    };
    QList<Label> labels;
    QFont font;
    PointDrawing points;
    QPointF points_at; // the point field's origin in the area's coordinates
};

namespace {

const QColor kGround("#0B1D16"); // the map area's own colour, under the picture
constexpr int kRestMs = 120;
// Scaled further than this for a zoom step, the canvas is drawn again at once.
constexpr double kMaxStretch = 3;

bool finite_positive(double v)
{
    return std::isfinite(v) && v > 0;
}

void draw_label(QPainter& painter, const QFont& base, const MapCanvas::Job::Label& label)
{
    QFont font = base;
    font.setPixelSize(label.small ? 10 : 11);
    const QFontMetricsF metrics(font);
    // One line, no wider than a label on the map can be; a small dark pill
    // centred on its point.
    const double text_w = std::min(metrics.horizontalAdvance(label.text), 220.0);
    const double pill_w = text_w + 10;
    const QPointF at(label.at.x() - pill_w / 2, label.at.y() - 9);
    painter.setPen(QPen(color_with_alpha(label.color, 0.6), 1));
    painter.setBrush(QColor(0, 0, 0, 0xA0));
    painter.drawRoundedRect(QRectF(at, QSizeF(pill_w, 18)).adjusted(0.5, 0.5, -0.5, -0.5), 8.5, 8.5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(at.x() + 5, at.y() + (18 - metrics.height()) / 2 + metrics.ascent()),
        metrics.elidedText(label.text, Qt::ElideRight, 220));
}

// The job's picture, tiles and zone shapes: the part of a drawing that is
// all pixels and no text. Runs on any thread: it reads only the job.
QImage draw_ground(const MapCanvas::Job& job)
{
    const int m = job.margin;
    const QSizeF size(job.view.area_w + 2 * m, job.view.area_h + 2 * m);
    QImage canvas(int(std::ceil(size.width() * job.dpr)), int(std::ceil(size.height() * job.dpr)),
        QImage::Format_RGB32);
    canvas.setDevicePixelRatio(job.dpr);
    canvas.fill(kGround);
    QPainter painter(&canvas);
    painter.translate(m, m);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!job.picture.isNull())
        painter.drawImage(job.picture_at, job.picture, QRectF(job.picture.rect()));
    for (const auto& tile : job.tiles)
        painter.drawImage(tile.at, tile.picture, QRectF(tile.picture.rect()));
    // A type's shapes are filled as one, once where they overlap, with no
    // antialiasing: the outline drawn over the edge covers it. The outlines
    // are drawn as lines, in the canvas's own pixels. Both cost what the
    // shapes' rows and lengths are: antialiased, a path of many large shapes
    // costs the rasteriser far more than that (seconds for a few hundred
    // shapes that each cover the map), and so does its outline as a path.
    painter.setWorldTransform(QTransform::fromScale(1 / job.dpr, 1 / job.dpr));
    const QTransform to_pixels = QTransform::fromTranslate(m, m) * QTransform::fromScale(job.dpr, job.dpr);
    QList<QLineF> lines;
    for (const auto& zone : job.zones) {
        const QPainterPath path = to_pixels.map(zone.path);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(path, zone.fill);
        lines.clear();
        for (const QPolygonF& outline : path.toSubpathPolygons()) {
            for (qsizetype i = 1; i < outline.size(); ++i)
                lines.append(QLineF(outline[i - 1], outline[i]));
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(zone.stroke, 2 * job.dpr, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(lines);
    }
    return canvas;
}

// The place labels and the layer points over the ground.
void draw_marks(const MapCanvas::Job& job, QImage& canvas)
{
    QPainter painter(&canvas);
    painter.translate(job.margin, job.margin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& label : job.labels)
        draw_label(painter, job.font, label);
    painter.translate(job.points_at);
    job.points.paint(painter);
}

// Runs on any thread: it reads only the job.
QImage draw_job(const MapCanvas::Job& job)
{
    QImage canvas = draw_ground(job);
    draw_marks(job, canvas);
    return canvas;
}

} // namespace

// The first drawing of a page: its ground is drawn on a thread of its own
// while the page goes on to its frame, and the labels and points are drawn
// over it by the first that needs it (the frame that paints it, or the
// canvas itself); fonts stay on the threads that draw the windows.
class MapCanvas::Pending
{
public:
    explicit Pending(Job job)
        : m_job(std::move(job))
        , m_worker([this] { m_ground = draw_ground(m_job); })
    {
    }
    ~Pending()
    {
        if (m_worker.joinable())
            m_worker.join();
    }
    // The whole drawing, once the ground is in.
    const QImage& finished()
    {
        QMutexLocker lock(&m_lock);
        if (m_worker.joinable()) {
            m_worker.join();
            draw_marks(m_job, m_ground);
        }
        return m_ground;
    }

private:
    const Job m_job;
    QImage m_ground;
    QMutex m_lock;
    std::thread m_worker; // last: it starts once the rest is made
};

namespace {

// The software scene graph's drawing: the canvas where the view puts it, an
// unscaled copy on whole pixels while the view keeps the canvas's scale. A
// drawing still on its way is waited for only when the frame paints it.
class PaintedCanvasNode final : public PaintedNode
{
public:
    using PaintedNode::PaintedNode;

    void set(const QImage& canvas, std::shared_ptr<MapCanvas::Pending> pending, const QRectF& at,
        const QRectF& bounds)
    {
        m_canvas = canvas;
        m_pending = std::move(pending);
        m_at = at;
        changed(bounds);
    }
    // Opaque over all it names, so the renderer leaves out what lies under
    // it (the map card, the page's backdrop) instead of painting it first.
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }

private:
    void paint(QPainter& painter) override
    {
        if (m_pending) {
            m_canvas = m_pending->finished();
            m_pending.reset();
        }
        const QSizeF natural = m_canvas.deviceIndependentSize();
        if (std::abs(m_at.width() - natural.width()) < 1e-6
            && std::abs(m_at.height() - natural.height()) < 1e-6) {
            painter.drawImage(QPointF(std::round(m_at.x()), std::round(m_at.y())), m_canvas);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_at, m_canvas, QRectF(m_canvas.rect()));
    }

    QImage m_canvas;
    std::shared_ptr<MapCanvas::Pending> m_pending;
    QRectF m_at;
};

} // namespace

MapCanvas::MapCanvas(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_drawer.setMaxThreadCount(1);
    m_rest.setSingleShot(true);
    m_rest.setInterval(kRestMs);
    connect(&m_rest, &QTimer::timeout, this, [this] {
        m_rested = true;
        polish();
    });
}

MapCanvas::~MapCanvas() = default;

void MapCanvas::set_source(const QUrl& source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit source_changed();
    load_picture();
}

void MapCanvas::componentComplete()
{
    QQuickItem::componentComplete();
    load_picture();
}

void MapCanvas::load_picture()
{
    if (!isComponentComplete())
        return;
    QString error;
    m_picture = m_source.isEmpty() ? QImage() : provider_picture(qmlEngine(this), m_source, QSize(), &error);
    if (!error.isEmpty())
        qCWarning(lcMapCanvas).noquote() << error;
    // Image.status: Null, Ready, Loading, Error.
    const int status = m_source.isEmpty() ? 0 : m_picture.isNull() ? 3 : 1;
    if (status != m_status) {
        m_status = status;
        emit status_changed();
    }
    content_changed();
}

void MapCanvas::watch(QPointer<QObject>& slot, QObject* model)
{
    if (model == slot)
        return;
    if (slot)
        disconnect(slot, nullptr, this, nullptr);
    slot = model;
    if (auto* rows = qobject_cast<QAbstractItemModel*>(model)) {
        // The zones' commands are read again only when they change.
        const auto changed = [this, zones = &slot == &m_zones] {
            m_zone_paths_stale = m_zone_paths_stale || zones;
            content_changed();
        };
        on_any_row_change(rows, this, changed);
    }
    m_zone_paths_stale = true;
    emit rows_changed();
    content_changed();
}

void MapCanvas::set_tiles(QObject* model)
{
    watch(m_tiles, model);
}

void MapCanvas::set_zones(QObject* model)
{
    watch(m_zones, model);
}

void MapCanvas::set_labels(QObject* model)
{
    watch(m_labels, model);
}

MapPointField* MapCanvas::points() const
{
    return m_points;
}

void MapCanvas::set_points(MapPointField* points)
{
    if (points == m_points)
        return;
    if (m_points)
        disconnect(m_points, nullptr, this, nullptr);
    m_points = points;
    if (points)
        connect(points, &MapPointField::points_changed, this, &MapCanvas::content_changed);
    emit rows_changed();
    content_changed();
}

void MapCanvas::set_hide_small(bool hide)
{
    if (hide == m_hide_small)
        return;
    m_hide_small = hide;
    emit rows_changed();
    content_changed();
}

void MapCanvas::set_view(double View::*field, double v)
{
    if (m_view.*field == v || (std::isnan(m_view.*field) && std::isnan(v)))
        return;
    m_view.*field = v;
    emit view_changed();
    polish();
}

void MapCanvas::set_view_left(double v)
{
    set_view(&View::left, v);
}

void MapCanvas::set_view_top(double v)
{
    set_view(&View::top, v);
}

void MapCanvas::set_view_span_x(double v)
{
    set_view(&View::span_x, v);
}

void MapCanvas::set_view_span_y(double v)
{
    set_view(&View::span_y, v);
}

void MapCanvas::set_map_size(double* side, double v)
{
    if (v == *side)
        return;
    *side = v;
    emit view_changed();
    content_changed();
}

void MapCanvas::set_map_width(double v)
{
    set_map_size(&m_map_w, v);
}

void MapCanvas::set_map_height(double v)
{
    set_map_size(&m_map_h, v);
}

void MapCanvas::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() == before.size())
        return;
    m_view.area_w = now.width();
    m_view.area_h = now.height();
    emit view_changed();
    content_changed();
}

QRectF MapCanvas::picture_rect() const
{
    const double sx = m_view.scale_x(), sy = m_view.scale_y();
    return { -m_view.left * sx, -m_view.top * sy, m_map_w * sx, m_map_h * sy };
}

void MapCanvas::content_changed()
{
    ++m_revision;
    m_stale = true;
    polish();
}

QRectF MapCanvas::canvas_rect() const
{
    const View& d = m_drawn_view;
    const double kx = m_view.scale_x() / d.scale_x(), ky = m_view.scale_y() / d.scale_y();
    const int m = m_drawn_margin;
    return { (d.left - m_view.left) * m_view.scale_x() - m * kx,
        (d.top - m_view.top) * m_view.scale_y() - m * ky, (d.area_w + 2 * m) * kx, (d.area_h + 2 * m) * ky };
}

bool MapCanvas::has_drawing() const
{
    return !m_canvas.isNull() || m_pending;
}

void MapCanvas::settle()
{
    if (m_pending) {
        m_canvas = m_pending->finished();
        m_pending.reset();
    }
}

bool MapCanvas::canvas_usable() const
{
    if (!has_drawing())
        return false;
    const double kx = m_view.scale_x() / m_drawn_view.scale_x();
    const double ky = m_view.scale_y() / m_drawn_view.scale_y();
    if (!(kx <= kMaxStretch && kx >= 1 / kMaxStretch && ky <= kMaxStretch && ky >= 1 / kMaxStretch))
        return false;
    // A pixel to spare, so that the copy put on whole pixels still covers
    // the area it names.
    return canvas_rect().adjusted(1, 1, -1, -1).contains(boundingRect());
}

void MapCanvas::updatePolish()
{
    const bool viewable = m_view.area_w > 0 && m_view.area_h > 0 && finite_positive(m_view.span_x)
        && finite_positive(m_view.span_y) && std::isfinite(m_view.left) && std::isfinite(m_view.top);
    if (!viewable) {
        m_canvas = QImage();
        m_pending.reset();
        m_rest.stop();
        update();
        return;
    }
    settle();
    if (!has_drawing()) {
        // The first drawing covers the area alone and is drawn while the
        // page goes on to its first frame, so that the page shows at once;
        // one with the margin follows from a worker after that frame.
        const Job job = make_job(0);
        install(QImage(), job);
        m_pending = std::make_shared<Pending>(job);
        if (!m_job_running)
            start_job_after_frame();
    } else if (!canvas_usable()) {
        draw_now(kMargin);
    } else if ((m_stale || m_rested) && !m_job_running) {
        // The drawing there still covers the view: the new one comes from a
        // worker, so that however long it takes the page goes on answering.
        start_job();
    }
    if (m_view == m_drawn_view || m_job_running)
        m_rest.stop();
    else
        m_rest.start();
    update();
}

void MapCanvas::draw_now(int margin)
{
    const Job job = make_job(margin);
    install(draw_job(job), job);
}

void MapCanvas::start_job_after_frame()
{
    // Once the frame that shows the first drawing is out: drawn beside it,
    // the margin would hold that frame back on a machine with few cores.
    // Until then the drawing counts as on its way, so nothing draws twice.
    m_job_running = true;
    connect(window(), &QQuickWindow::frameSwapped, this, &MapCanvas::start_job,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void MapCanvas::start_job()
{
    settle();
    m_job_running = true;
    auto job = std::make_shared<const Job>(make_job(kMargin));
    m_drawer.start([job, self = QPointer<MapCanvas>(this)] {
        QImage canvas = draw_job(*job);
        net::post_to_ui(QPointer<QObject>(self.data()), [self, job, canvas = std::move(canvas)] {
            self->m_job_running = false;
            self->install(canvas, *job);
            self->polish();
        });
    });
}

void MapCanvas::install(const QImage& canvas, const Job& job)
{
    // A drawing made since (on this thread) is newer. One that what it
    // shows changed under still goes in: it is newer than the one there,
    // and another follows.
    if (job.made < m_drawn_made)
        return;
    m_canvas = canvas;
    m_pending.reset();
    m_canvas_new = true;
    m_drawn_view = job.view;
    m_drawn_margin = job.margin;
    m_drawn_made = job.made;
    m_stale = job.revision != m_revision;
    m_rested = false;
    m_drawn_tiles = int(job.tiles.size());
    m_drawn_zones = 0;
    for (const auto& zone : job.zones)
        m_drawn_zones += zone.shapes;
    m_drawn_labels = int(job.labels.size());
    ++m_drawings;
    emit drawn();
    update();
}

MapCanvas::Job MapCanvas::make_job(int margin)
{
    // The points are placed for this view first (their own polish may not
    // have run yet in this frame).
    if (m_points)
        m_points->ensurePolished();

    Job job;
    job.view = m_view;
    job.margin = margin;
    job.revision = m_revision;
    job.made = ++m_made;
    job.dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    job.picture = m_picture;
    job.picture_at = picture_rect();
    const double sx = m_view.scale_x(), sy = m_view.scale_y();
    if (const auto* rows = dynamic_cast<RowModel<MapTileRow>*>(m_tiles.data())) {
        QHash<QString, QImage> kept;
        for (const MapTileRow& tile : rows->rows()) {
            const QImage picture = tile.image.isEmpty() ? QImage() : tile_picture(tile.image);
            if (picture.isNull())
                continue;
            kept.insert(tile.image, picture);
            // One pixel wider and taller than its place, so neighbours leave no seam.
            job.tiles.append({ QRectF((tile.x - m_view.left) * sx, (tile.y - m_view.top) * sy,
                                   tile.size * sx + 1, tile.size * sy + 1),
                picture });
        }
        m_tile_pictures = kept; // pictures of tiles no longer listed are let go
    }
    if (const auto* rows = dynamic_cast<RowModel<ZonePathRow>*>(m_zones.data())) {
        // Placed as the map's zone shapes place them.
        const View& v = m_view;
        const double fit = map_rules::zone_fit_scale(v.area_w, v.area_h, v.span_x, v.span_y);
        const QTransform place
            = QTransform::fromTranslate(map_rules::zone_fit_offset(v.area_w, fit, v.left, v.span_x),
                map_rules::zone_fit_offset(v.area_h, fit, v.top, v.span_y))
                  .scale(fit, fit);
        const QList<QPainterPath>& paths = zone_paths();
        for (qsizetype i = 0; fit > 0 && i < rows->rows().size() && i < paths.size(); ++i) {
            if (!paths[i].isEmpty())
                job.zones.append(
                    { place.map(paths[i]), rows->rows()[i].fill, rows->rows()[i].stroke, m_zone_shapes[i] });
        }
    }
    if (const auto* rows = dynamic_cast<RowModel<MapLabel>*>(m_labels.data())) {
        const double content_w = m_map_w * sx, content_h = m_map_h * sy;
        for (const MapLabel& label : rows->rows()) {
            // Strict, so a label exactly on a margin (or at a point that is
            // not a number) stays out.
            const double ax = label.x * sx, ay = label.y * sy;
            if ((label.small && m_hide_small)
                || !(ax > -80 && ax < content_w + 80 && ay > -20 && ay < content_h + 20))
                continue;
            job.labels.append({ label.text, label.color, QPointF(ax - m_view.left * sx, ay - m_view.top * sy),
                label.small });
        }
    }
    job.font = QGuiApplication::font();
    if (m_points) {
        job.points = m_points->drawing();
        job.points_at = QPointF(-m_view.left * sx, -m_view.top * sy);
    }
    return job;
}

const QImage& MapCanvas::tile_picture(const QString& url)
{
    auto it = m_tile_pictures.find(url);
    if (it == m_tile_pictures.end()) {
        QString error;
        it = m_tile_pictures.insert(url, provider_picture(qmlEngine(this), QUrl(url), QSize(), &error));
        if (!error.isEmpty())
            qCWarning(lcMapCanvas).noquote() << error;
    }
    return *it;
}

const QList<QPainterPath>& MapCanvas::zone_paths()
{
    if (m_zone_paths_stale) {
        m_zone_paths.clear();
        m_zone_shapes.clear();
        if (const auto* rows = dynamic_cast<RowModel<ZonePathRow>*>(m_zones.data())) {
            for (const ZonePathRow& zone : rows->rows()) {
                QPainterPath path = svg_path(zone.commands);
                path.setFillRule(Qt::WindingFill);
                int shapes = 0;
                // A move that something is drawn from (one after a close
                // only says where a next would start).
                for (int e = 0; e + 1 < path.elementCount(); ++e)
                    shapes += path.elementAt(e).isMoveTo() && !path.elementAt(e + 1).isMoveTo();
                m_zone_paths.append(path);
                m_zone_shapes.append(shapes);
            }
        }
        m_zone_paths_stale = false;
    }
    return m_zone_paths;
}

QSGNode* MapCanvas::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!has_drawing()) {
        delete old;
        return nullptr;
    }
    const QRectF at = canvas_rect();
    if (PaintedNode::software(window())) {
        auto* painted = static_cast<PaintedCanvasNode*>(old);
        if (!painted)
            painted = new PaintedCanvasNode(window());
        painted->set(m_canvas, m_pending, at, at & boundingRect());
        m_canvas_new = false;
        return painted;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_canvas_new = true;
    }
    // The threaded renderer syncs while this item's thread waits: the
    // drawing on its way is taken here.
    const QImage& canvas = m_pending ? m_pending->finished() : m_canvas;
    if (m_canvas_new) {
        node->setTexture(window()->createTextureFromImage(canvas));
        m_canvas_new = false;
    }
    node->setRect(at);
    node->setSourceRect(QRectF(QPointF(0, 0), canvas.size()));
    return node;
}
