// The effects of the UI as pictures: made once per size and colour in C++ and
// then only copied by the scene graph, so the CPU renderer can draw them and
// no frame works them out again. The cached image providers apply them by id
// (see CachedImageProvider), so each result is kept like any other picture.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// The shadow of a rounded box of `box` pixels with corner radius `corner`,
// blurred by a Gaussian of sigma max(0.5, blur / 4) and filled with `color`:
// a picture of the box plus box_shadow_margin(blur) pixels on every side. A `hollow`
// shadow is clear where the box covers it, so a translucent box over it
// shows only what lies below both (the box dimmed as one with its shadow).
QImage box_shadow_picture(QSize box, double corner, double blur, QRgb color, bool hollow = false);
// How far a shadow reaches beyond its box: ceil(blur), or less where the
// Gaussian, cut at three sigma, ends sooner. A clear border drawn around
// it would only make each repaint of a moving box larger.
int box_shadow_margin(double blur);
// The box side a shadow picture is made for: the side itself while it is
// short, else the shortest whose middle row (or column) stands for all the
// rows of a longer box, which a nine-patch then stretches. Odd when cut.
int box_shadow_core(double side, double corner, double blur);

// The picture scaled to cover `box` (its middle kept, the overflow cut off),
// its top two corners rounded by `top` and its bottom two by `bottom`.
QImage cover_picture(const QImage& source, QSize box, double top, double bottom);
// The picture's shape in `color`: every pixel takes the colour, its alpha
// scaled by the pixel's own.
QImage tinted_picture(const QImage& source, QRgb color);
// The picture under a vertical shade from `top` to `bottom` (over it).
QImage shaded_picture(const QImage& source, QRgb top, QRgb bottom);
// The part `area` of the picture; with a radius, nothing inside the circle
// around `arc_centre` (in the part's pixels), smoothed along it.
QImage patch_picture(const QImage& source, const QRectF& area, QPointF arc_centre, double radius);

// A ring gauge's arc in a 100 × 100 drawing box at `scale` pixels a unit
// (the box's side rounded up to whole pixels), stroked clockwise from `from`
// to `to` degrees (0 to the right) around the box's centre at `radius` with
// a pen `stroke` wide (both in box units), flat ends, smoothed edges, in
// `color`. The picture holds the part of the box the stroke reaches,
// ring_arc_bounds, so a short arc is a small picture to make and to draw.
QImage ring_arc_picture(double scale, double from, double to, double radius, double stroke, QRgb color);
// That part of the box's picture, in its whole pixels.
QRect ring_arc_bounds(double scale, double from, double to, double radius, double stroke);

// A regular hexagon with a vertex at the top, as its 100 × 115.47 view box
// gives it, stretched over `box` pixels: filled with `fill` and outlined by
// a pen `stroke` pixels wide in `outline` (bevelled corners, smoothed).
QImage hexagon_picture(QSize box, QRgb fill, QRgb outline, double stroke);

#include "pictures/cachedimageprovider.h"

// Box shadows by id (image://shadow/<w>x<h>/<corner>/<blur>/<colour>, and
// "/hollow" after it for a hollow one), the box in whole pixels and the
// colour as rrggbb or aarrggbb.
class ShadowImageProvider : public CachedImageProvider
{
public:
    ShadowImageProvider();

protected:
    QImage make(const QString& id, const QSize& requested) override;
};

// Ring gauge arcs by id (image://arc/<scale>/<from>/<to>/<radius>/<stroke>/
// <colour>), as ring_arc_picture takes them, the colour as rrggbb or
// aarrggbb.
class ArcImageProvider : public CachedImageProvider
{
public:
    ArcImageProvider();

protected:
    QImage make(const QString& id, const QSize& requested) override;
};

// Hexagons by id (image://hexagon/<w>x<h>/<fill>/<outline>/<stroke>), as
// hexagon_picture takes them, the colours as rrggbb or aarrggbb: a shape
// inside a scrolling page, where the CPU renderer would paint a vector
// shape that has scrolled out of view over what lies outside the view.
class HexagonImageProvider : public CachedImageProvider
{
public:
    HexagonImageProvider();

protected:
    QImage make(const QString& id, const QSize& requested) override;
};
