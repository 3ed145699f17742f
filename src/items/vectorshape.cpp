#include "vectorshape.h"

#include "items/svgpath.h"

#include <QFont>
#include <QGradient>
#include <QPainter>
#include <QQmlListReference>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double real_of(const QObject& o, const char* name)
{
    return o.property(name).toDouble();
}

// The gradient stops of a Qt Quick gradient (GradientStop position, color).
QGradientStops stops_of(const QObject& gradient)
{
    QGradientStops stops;
    const QQmlListReference list(const_cast<QObject*>(&gradient), "stops");
    for (qsizetype i = 0; i < list.count(); ++i)
        if (const QObject* stop = list.at(i))
            stops.append({ real_of(*stop, "position"), stop->property("color").value<QColor>() });
    return stops;
}

// A ShapePath's fill: its gradient (linear or radial, told apart by their
// properties) or its colour.
QBrush fill_of(const QObject& shape_path)
{
    const auto* gradient = shape_path.property("fillGradient").value<QObject*>();
    if (!gradient)
        return QBrush(shape_path.property("fillColor").value<QColor>());
    QGradient made;
    if (gradient->property("centerRadius").isValid()) {
        made = QRadialGradient(QPointF(real_of(*gradient, "centerX"), real_of(*gradient, "centerY")),
            real_of(*gradient, "centerRadius"),
            QPointF(real_of(*gradient, "focalX"), real_of(*gradient, "focalY")),
            real_of(*gradient, "focalRadius"));
    } else {
        made = QLinearGradient(real_of(*gradient, "x1"), real_of(*gradient, "y1"), real_of(*gradient, "x2"),
            real_of(*gradient, "y2"));
    }
    made.setStops(stops_of(*gradient));
    made.setSpread(QGradient::Spread(gradient->property("spread").toInt()));
    return QBrush(made);
}

} // namespace

QPainterPath quick_path(const QObject& path)
{
    QPainterPath out;
    out.moveTo(real_of(path, "startX"), real_of(path, "startY"));
    const QQmlListReference elements(const_cast<QObject*>(&path), "pathElements");
    for (qsizetype i = 0; i < elements.count(); ++i) {
        const QObject* e = elements.at(i);
        if (!e)
            continue;
        if (const QVariant commands = e->property("path"); commands.isValid()) {
            // An SVG path continues the path, its first move starting anew.
            out.addPath(svg_path(commands.toString()));
        } else if (e->property("sweepAngle").isValid()) {
            const QPointF centre(real_of(*e, "centerX"), real_of(*e, "centerY"));
            const double rx = real_of(*e, "radiusX"), ry = real_of(*e, "radiusY");
            const double from = real_of(*e, "startAngle"), sweep = real_of(*e, "sweepAngle");
            const QPointF first = centre
                + QPointF(rx * std::cos(from * std::numbers::pi / 180),
                    ry * std::sin(from * std::numbers::pi / 180));
            if (e->property("moveToStart").toBool())
                out.moveTo(first);
            else
                out.lineTo(first);
            // Qt Quick's angles turn clockwise, the painter's the other way.
            out.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), -from, -sweep);
        } else if (const QVariant text = e->property("text"); text.isValid()) {
            // The text's top left at (x, y), its outline's top on y.
            QPainterPath glyphs;
            glyphs.addText(0, 0, e->property("font").value<QFont>(), text.toString());
            glyphs.translate(real_of(*e, "x"), real_of(*e, "y") - glyphs.boundingRect().y());
            out.addPath(glyphs);
        } else if (e->property("x").isValid() && e->property("y").isValid()) {
            out.lineTo(real_of(*e, "x"), real_of(*e, "y"));
        }
    }
    const QSizeF scale = path.property("scale").toSizeF();
    if (scale.isValid() && (scale.width() != 1 || scale.height() != 1))
        out = QTransform::fromScale(scale.width(), scale.height()).map(out);
    return out;
}

VectorShape::VectorShape(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &VectorShape::resize_picture);
    connect(this, &QQuickItem::heightChanged, this, &VectorShape::resize_picture);
}

VectorShape::~VectorShape() = default;

void VectorShape::resize_picture()
{
    // A box far taller or wider than a window (a card grown with a long
    // list) is drawn into a picture of at most kMaxPicturePixels, which the
    // scene graph stretches over the box: a gradient panel so big looks the
    // same, and its picture no longer costs memory in step with the list.
    const double area = width() * height();
    const double scale = area > kMaxPicturePixels ? std::sqrt(kMaxPicturePixels / area) : 1.0;
    setTextureSize(
        QSize(std::max(1, int(std::ceil(width() * scale))), std::max(1, int(std::ceil(height() * scale)))));
    update();
}

QQmlListProperty<QObject> VectorShape::paths()
{
    return { this, nullptr, &VectorShape::append, &VectorShape::count, &VectorShape::at,
        &VectorShape::clear };
}

void VectorShape::append(QQmlListProperty<QObject>* list, QObject* path)
{
    auto* self = static_cast<VectorShape*>(list->object);
    if (!path)
        return;
    self->m_paths.append(path);
    // Any change of the path, its stroke, fill or gradient.
    if (path->metaObject()->indexOfSignal("shapePathChanged()") >= 0)
        connect(path, SIGNAL(shapePathChanged()), self, SLOT(update()));
    connect(path, &QObject::destroyed, self, [self] { self->update(); });
    self->update();
}

qsizetype VectorShape::count(QQmlListProperty<QObject>* list)
{
    return static_cast<VectorShape*>(list->object)->m_paths.size();
}

QObject* VectorShape::at(QQmlListProperty<QObject>* list, qsizetype i)
{
    return static_cast<VectorShape*>(list->object)->m_paths.value(i);
}

void VectorShape::clear(QQmlListProperty<QObject>* list)
{
    auto* self = static_cast<VectorShape*>(list->object);
    for (const QPointer<QObject>& path : std::as_const(self->m_paths))
        if (path)
            disconnect(path, nullptr, self, nullptr);
    self->m_paths.clear();
    self->update();
}

void VectorShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const QPointer<QObject>& shape_path : std::as_const(m_paths)) {
        // A gradient declared among the paths is no path.
        if (!shape_path || !shape_path->property("pathElements").isValid())
            continue;
        QPainterPath path = quick_path(*shape_path);
        path.setFillRule(Qt::FillRule(shape_path->property("fillRule").toInt()));
        // A stroke of no width or no colour draws nothing, as on a Shape.
        const double width = real_of(*shape_path, "strokeWidth");
        const QColor stroke = shape_path->property("strokeColor").value<QColor>();
        if (width > 0 && stroke.alpha() > 0) {
            QPen pen(stroke, width, Qt::SolidLine, Qt::PenCapStyle(shape_path->property("capStyle").toInt()),
                Qt::PenJoinStyle(shape_path->property("joinStyle").toInt()));
            pen.setMiterLimit(real_of(*shape_path, "miterLimit"));
            painter->setPen(pen);
        } else {
            painter->setPen(Qt::NoPen);
        }
        // A clear fill colour fills nothing, gradient or not, as on a Shape.
        if (shape_path->property("fillColor").value<QColor>().alpha() == 0)
            painter->setBrush(Qt::NoBrush);
        else
            painter->setBrush(fill_of(*shape_path));
        painter->drawPath(path);
    }
}
