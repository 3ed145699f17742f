/*
 * Draws shadows, covers, tints, shades, patches, arcs and hexagons into premultiplied ARGB
 * pictures, and turns the ids of three image providers into such drawings. Each make() splits its
 * id at the slashes, returns a null image when a part is missing, unreadable or out of range, and
 * otherwise calls one drawing function. The size limits are checked there, so the drawing
 * functions allocate whatever size they are given. Those functions share no state; the loops that
 * write scan lines directly must keep colours multiplied by their alpha.
 */
#include "pictures/pictureeffects.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A side under one pixel is raised to one, since a painter cannot open a null image; the fill is
// needed because a new QImage holds uninitialised pixels.
QImage blank(QSize size)
{
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// A quarter of the blur: 8 gives sigma 2 and a reach of 6. The floor of 0.5 keeps the kernel's
// exponent from dividing by zero at blur 0.
double shadow_sigma(double blur)
{
    return std::max(0.5, blur / 4);
}

// Kernel half width: the Gaussian is cut at three sigma.
int shadow_reach(double blur)
{
    return int(std::ceil(3 * shadow_sigma(blur)));
}

// One pass of a separable Gaussian over the alpha values, along rows
// (`along_rows`) or columns.
void blur_pass(std::vector<float>& alpha, int w, int h, const std::vector<float>& kernel, bool along_rows)
{
    const int reach = int(kernel.size() / 2);
    const int length = along_rows ? w : h;
    const int lines = along_rows ? h : w;
    std::vector<float> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            return along_rows ? alpha[size_t(l * w + i)] : alpha[size_t(i * w + l)];
        };
        // The line is copied first because the sums are written back in place; reading those again
        // would blur values already blurred.
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int j = i + k;
                // Pixels past the ends count as clear, so the shadow fades towards the border
                // instead of being renormalised there.
                if (j >= 0 && j < length)
                    sum += line[size_t(j)] * kernel[size_t(k + reach)];
            }
            at(i) = sum;
        }
    }
}

// A rounded rectangle path whose top and bottom corners may differ.
QPainterPath rounded_box(const QRectF& r, double top, double bottom)
{
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    // Qt measures arc angles counter-clockwise from 3 o'clock, so each corner starts at the angle
    // where the line before it ended and sweeps -90 to go on clockwise. A radius of 0 adds no arc
    // and leaves the corner square.
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

// How far the shadow goes past the box on each side: the kernel's reach, but no more than the blur
// itself. Blur 8 gives min(8, 6) = 6, blur 1 gives min(1, 2) = 1, and blur 0 gives no margin.
int box_shadow_margin(double blur)
{
    return std::min(int(std::ceil(std::max(0.0, blur))), shadow_reach(blur));
}

// The shortest side that can stand for a longer one: past the corner and the kernel's reach from
// either end, the shadow no longer changes along the side, so the one pixel left in the middle can
// be stretched. Corner 10 and blur 8 give 2 * 16 + 1 = 33; a side of 200 becomes 33, a side of 20
// stays 20.
int box_shadow_core(double side, double corner, double blur)
{
    const int core = 2 * int(std::ceil(std::max(0.0, corner) + shadow_reach(blur))) + 1;
    const int whole = std::max(1, int(std::ceil(side)));
    return whole <= core ? whole : core;
}

QImage box_shadow_picture(QSize box, double corner, double blur, QRgb color, bool hollow)
{
    const int margin = box_shadow_margin(blur);
    box = box.expandedTo(QSize(1, 1));
    const int w = box.width() + 2 * margin, h = box.height() + 2 * margin;
    corner = std::clamp(corner, 0.0, std::min(box.width(), box.height()) / 2.0);

    QImage shape = blank(QSize(w, h));
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(margin, margin, box.width(), box.height()), corner, corner);
    }
    std::vector<float> alpha(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = float(qAlpha(line[x])) / 255.0f;
    }
    const double sigma = shadow_sigma(blur);
    const int reach = shadow_reach(blur);
    std::vector<float> kernel(size_t(2 * reach + 1));
    float total = 0;
    for (int k = -reach; k <= reach; ++k)
        total += kernel[size_t(k + reach)] = float(std::exp(-(k * k) / (2 * sigma * sigma)));
    // Weights that sum to 1 keep the middle of a large box at full alpha after both passes.
    for (float& k : kernel)
        k /= total;
    // A Gaussian is separable, so rows and then columns match the full square kernel at far less
    // work: 26 products a pixel rather than 169 at reach 6.
    blur_pass(alpha, w, h, kernel, true);
    blur_pass(alpha, w, h, kernel, false);

    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    const QColor c = QColor::fromRgba(color);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* box_line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A hollow shadow is taken away by the box's own coverage, so its smoothed edge has no
            // seam: a pixel the box covers by a quarter keeps three quarters of its shadow.
            const float inside = hollow ? float(qAlpha(box_line[x])) / 255.0f : 0.0f;
            const float a
                = std::clamp(alpha[size_t(y * w + x)], 0.0f, 1.0f) * float(c.alphaF()) * (1.0f - inside);
            // The format holds colours already multiplied by alpha: full red at a = 0.4 is stored
            // as red 102, alpha 102.
            const auto channel = [a](float v) { return int(std::lround(v * a * 255.0f)); };
            line[x] = qRgba(channel(float(c.redF())), channel(float(c.greenF())), channel(float(c.blueF())),
                int(std::lround(a * 255.0f)));
        }
    }
    return picture;
}

QImage cover_picture(const QImage& source, QSize box, double top, double bottom)
{
    box = box.expandedTo(QSize(1, 1));
    QImage picture = blank(box);
    if (source.isNull())
        return picture;
    // The larger ratio fills the box both ways and the overflow is split evenly: a 400x200 source
    // in a 100x100 box takes max(0.25, 0.5) = 0.5, is shown at 200x100 and starts at x = -50.
    const double scale
        = std::max(double(box.width()) / source.width(), double(box.height()) / source.height());
    const QSizeF shown(source.width() * scale, source.height() * scale);
    const QRectF target((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2, shown.width(),
        shown.height());
    // Half the shorter side is the largest radius at which two arcs on one side do not overlap: 20
    // for a 100x40 box.
    const double most = std::min(box.width(), box.height()) / 2.0;
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(
        rounded_box(QRectF(QPointF(0, 0), box), std::clamp(top, 0.0, most), std::clamp(bottom, 0.0, most)));
    // The white shape serves only as a mask: SourceIn puts the source in its place, weighted by
    // the shape's alpha, which keeps the corners smooth. The shape must therefore be drawn first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(target, source);
    return picture;
}

QImage tinted_picture(const QImage& source, QRgb color)
{
    QImage picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    // SourceIn drops the old colours and keeps the old alpha times that of the new colour, so a
    // half clear tint halves the shape's alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), QColor::fromRgba(color));
    return picture;
}

QImage shaded_picture(const QImage& source, QRgb top, QRgb bottom)
{
    QImage picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor::fromRgba(top));
    shade.setColorAt(1, QColor::fromRgba(bottom));
    QPainter painter(&picture);
    // Painted with the default source-over, so clear pixels take the shade too, unlike in a tint.
    painter.fillRect(picture.rect(), shade);
    return picture;
}

QImage patch_picture(const QImage& source, const QRectF& area, QPointF arc_centre, double radius)
{
    // Grown outwards to whole pixels: x 10.4 with width 5.2 becomes x 10 with width 6, and the
    // arc's centre then moves right by 0.4.
    const QRect part = area.toAlignedRect();
    QImage picture = blank(part.size());
    {
        QPainter painter(&picture);
        painter.drawImage(QPoint(0, 0), source, part);
    }
    if (radius <= 0)
        return picture;
    // The offset of the aligned part from the asked one moves the arc too.
    const QPointF centre = arc_centre + (area.topLeft() - QPointF(part.topLeft()));
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Measured from the pixel's centre, with a ramp one pixel wide across the circle: at
            // radius 10, a distance of 9.5 keeps nothing, 10 keeps half and 10.5 keeps all.
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const double keep = 1.0 - std::clamp(radius - d + 0.5, 0.0, 1.0);
            if (keep >= 1.0)
                continue;
            const QRgb p = line[x];
            const auto scaled = [keep](int v) { return int(std::lround(v * keep)); };
            line[x] = qRgba(scaled(qRed(p)), scaled(qGreen(p)), scaled(qBlue(p)), scaled(qAlpha(p)));
        }
    }
    return picture;
}

namespace {
QPainterPath ring_arc_path(double from, double to, double radius)
{
    // The painter turns counter-clockwise from 3 o'clock: the gauge's
    // clockwise angles are its negative ones.
    const QRectF circle(50 - radius, 50 - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // Without this move, arcTo would first draw a line from the path's origin to the start of the
    // arc. From 0 to 90 runs from 3 o'clock down to 6 o'clock.
    arc.arcMoveTo(circle, -from);
    arc.arcTo(circle, -from, -(to - from));
    return arc;
}
} // namespace

// The pixels the arc may touch within the whole gauge, a square of 100 units times the scale.
// ring_arc_picture draws exactly this part, so the returned corner is where its picture belongs.
QRect ring_arc_bounds(double scale, double from, double to, double radius, double stroke)
{
    const int side = int(std::ceil(100 * scale));
    // Half the pen on each side of the path, and a pixel for the smoothing.
    const QRectF reach = ring_arc_path(from, to, radius)
                             .boundingRect()
                             .adjusted(-stroke / 2, -stroke / 2, stroke / 2, stroke / 2);
    // QRect's corners are inclusive, so rounding up on the right already leaves a spare pixel: an
    // edge at 190.4 touches pixel 190 and gives 191. On the left, the spare pixel needs the -1.
    const QRect pixels(
        QPoint(int(std::floor(reach.left() * scale)) - 1, int(std::floor(reach.top() * scale)) - 1),
        QPoint(int(std::ceil(reach.right() * scale)), int(std::ceil(reach.bottom() * scale))));
    const QRect part = pixels & QRect(0, 0, side, side);
    // An arc wholly outside the square still gets one pixel, so there is a picture to draw into.
    return part.isEmpty() ? QRect(0, 0, 1, 1) : part;
}

QImage ring_arc_picture(double scale, double from, double to, double radius, double stroke, QRgb color)
{
    const QRect part = ring_arc_bounds(scale, from, to, radius, stroke);
    QImage picture = blank(part.size());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scale because it is in whole pixels; after it, the shift would be
    // multiplied by the scale.
    painter.translate(-part.topLeft());
    painter.scale(scale, scale);
    // Flat caps end the stroke exactly at its two angles, so arcs that follow one another do not
    // overlap.
    painter.strokePath(
        ring_arc_path(from, to, radius), QPen(QColor::fromRgba(color), stroke, Qt::SolidLine, Qt::FlatCap));
    painter.end();
    return picture;
}

QImage hexagon_picture(QSize box, QRgb fill, QRgb outline, double stroke)
{
    QImage picture = blank(box);
    // Only the corners are scaled, each axis by itself; the outline's width stays in picture
    // pixels whatever the box.
    const double sx = box.width() / 100.0, sy = box.height() / 115.47;
    const QPointF corners[] = { { 50 * sx, 1.2 * sy }, { 98.9 * sx, 29.4 * sy }, { 98.9 * sx, 86.1 * sy },
        { 50 * sx, 114.3 * sy }, { 1.1 * sx, 86.1 * sy }, { 1.1 * sx, 29.4 * sy } };
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(fill));
    if (stroke > 0)
        painter.setPen(QPen(QColor::fromRgba(outline), stroke, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPolygon(corners, int(std::size(corners)));
    painter.end();
    return picture;
}

namespace {
// Shadows are a few dozen small pictures: a long box is a stretched short one.
constexpr qsizetype kShadowCacheBytes = 8 * 1024 * 1024;
constexpr qsizetype kShadowUnshownBytes = 1024 * 1024;
constexpr int kMaxPictureSide = 4096;
// The arcs of a HUD's gauges: a track per segment and its value, a few
// hundred kilobytes each on a large HUD; of the values shown no more, the
// last few.
constexpr qsizetype kArcCacheBytes = 16 * 1024 * 1024;
constexpr qsizetype kArcUnshownBytes = 2 * 1024 * 1024;
// The miniatures' few hexagons.
constexpr qsizetype kHexagonCacheBytes = 1024 * 1024;

// A box of an id, "<w>x<h>" up to the largest picture side, rounded to whole
// pixels (an item laid out at 36.6 px asks for 37); an empty size when it
// cannot be read.
QSize id_box(const QString& text)
{
    const QStringList sides = text.split(u'x');
    bool ok[2] = {};
    // Rounded before the range check, so 0.5 passes as 1 while 0.4 becomes 0 and is refused.
    // Without exactly two sides, the flags stay false.
    const double w = sides.size() == 2 ? std::round(sides[0].toDouble(&ok[0])) : 0;
    const double h = sides.size() == 2 ? std::round(sides[1].toDouble(&ok[1])) : 0;
    if (!ok[0] || !ok[1] || !(w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide))
        return {};
    return { int(w), int(h) };
}

// A colour of an id, rrggbb or aarrggbb; invalid when it cannot be read.
QColor id_colour(const QString& text)
{
    return QColor::fromString(QStringLiteral("#") + text);
}
} // namespace

ShadowImageProvider::ShadowImageProvider()
    : CachedImageProvider(kShadowCacheBytes, kShadowUnshownBytes)
{
}

// Reads <w>x<h>/<corner>/<blur>/<colour>, with an optional /hollow at the end; any other fifth
// part is refused. The box comes from the id, so the engine's asked size is not used.
QImage ShadowImageProvider::make(const QString& id, const QSize&)
{
    const QStringList parts = id.split(u'/');
    const bool hollow = parts.size() == 5 && parts[4] == QLatin1String("hollow");
    if (parts.size() != 4 && !hollow)
        return {};
    const QSize box = id_box(parts[0]);
    bool ok[2] = {};
    const double corner = parts[1].toDouble(&ok[0]);
    const double blur = parts[2].toDouble(&ok[1]);
    const QColor colour = id_colour(parts[3]);
    // A blur of 256 gives a margin of 192, so the largest picture is 4480 pixels a side. The
    // corner needs no upper limit, since box_shadow_picture clamps it to the box.
    if (box.isEmpty() || !ok[0] || !ok[1] || !colour.isValid() || !(blur >= 0 && blur <= 256)
        || !(corner >= 0))
        return {};
    return box_shadow_picture(box, corner, blur, colour.rgba(), hollow);
}

ArcImageProvider::ArcImageProvider()
    : CachedImageProvider(kArcCacheBytes, kArcUnshownBytes)
{
}

// Reads <scale>/<from>/<to>/<radius>/<stroke>/<colour>: angles in degrees, radius and stroke in
// units of the 100-unit square.
QImage ArcImageProvider::make(const QString& id, const QSize&)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 6)
        return {};
    bool ok[6] = {};
    const double scale = parts[0].toDouble(&ok[0]);
    const double from = parts[1].toDouble(&ok[1]);
    const double to = parts[2].toDouble(&ok[2]);
    const double radius = parts[3].toDouble(&ok[3]);
    const double stroke = parts[4].toDouble(&ok[4]);
    const QColor colour = id_colour(parts[5]);
    ok[5] = colour.isValid();
    // The side limit allows a scale up to 40.96, and a radius up to 50 keeps the path inside the
    // square.
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || !(scale > 0)
        || 100 * scale > kMaxPictureSide || !(radius > 0 && radius <= 50) || !(stroke > 0 && stroke <= 100)
        || !(std::abs(from) <= 3600 && std::abs(to) <= 3600))
        return {};
    return ring_arc_picture(scale, from, to, radius, stroke, colour.rgba());
}

// Both budgets are the same, so hexagons shown no more may fill all of it.
HexagonImageProvider::HexagonImageProvider()
    : CachedImageProvider(kHexagonCacheBytes, kHexagonCacheBytes)
{
}

// Reads <w>x<h>/<fill>/<outline>/<stroke>. A stroke of 0 draws no outline, but the outline colour
// must still be readable.
QImage HexagonImageProvider::make(const QString& id, const QSize&)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 4)
        return {};
    const QSize box = id_box(parts[0]);
    const QColor fill = id_colour(parts[1]);
    const QColor outline = id_colour(parts[2]);
    bool ok = false;
    const double stroke = parts[3].toDouble(&ok);
    if (box.isEmpty() || !fill.isValid() || !outline.isValid() || !ok || !(stroke >= 0 && stroke <= 64))
        return {};
    return hexagon_picture(box, fill.rgba(), outline.rgba(), stroke);
}
