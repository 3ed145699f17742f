// Display rules of the HUD looks and their widgets that are worth testing on
// their own: the stat percentages, the part of the map a round minimap shows
// and the picture rectangle it takes, the ring gauge's arcs and the sharing
// of a row's width. QML binds to them through the HudRules singleton.
#pragma once

#include "pictures/pictureeffects.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace hud_rules {

// round(value × 100) with halves away from zero, then "%"; worked out in
// double from the value as given. With `dash_when_missing` a negative value
// (a stat the service did not send) reads "–%"; without it a negative value
// is written out ("-20%").
QString percent_text(double value, bool dash_when_missing);
// The same whole number without the "%": the figure of a compact stat line,
// "–" for a value the service did not send.
QString stat_number_text(double value);

// The rectangle of the map, in map units, that a square minimap of side
// `size` shows: `span` wide where the map allows, centred on (cx, cy) and
// pushed back inside the map at its edges; the left and top edges win over
// the right and bottom ones. A missing (NaN) operand of a limit is left out,
// so a centre that is not a number gives the far edge. Each value is kept as
// the nearest single-precision float.
QRectF minimap_view(double world_w, double world_h, double cx, double cy, double span, double size);
// The view in picture pixels: each edge and side × `picture_scale`, cut
// toward zero into the 32-bit range; a value that is not a number gives 0.
QRect minimap_source_rect(const QRectF& view, double picture_scale);

// The ring gauge's arcs in its 100 × 100 drawing box: clockwise around the
// centre (50, 50) at radius 50 − 1 − thickness / 2, angles in degrees, 0 to
// the right, clockwise.
double ring_radius(double thickness);
// The track runs over `sweep` (0.9999 × sweep from 360 on, so it never
// closes on itself); the angle it ends at.
double ring_track_end(double start_angle, double sweep);
// The value arc runs over clamp(value, 0.0001, 0.9999) × sweep.
double ring_value_end(double start_angle, double sweep, double value);
// The value arc exists only above this fraction.
bool ring_value_shown(double value);

// Widths of the cells of a horizontal row: each starts at its preferred
// width (kept between its minimum and maximum); what the row has more or
// less than that, after the gaps, goes to or comes from the cells in equal
// shares, no cell passing its maximum or going below its minimum; a cell
// that reaches a limit leaves the rest to the others. A maximum below zero
// means none.
QList<double> row_widths(const QList<double>& minimum, const QList<double>& preferred,
    const QList<double>& maximum, double total, double spacing);

// The hex look's status line: the growth line, then "  ·  📍 " and the place
// when there is one, then "  ·  👥 " and the party's size from two members on.
QString hex_status_text(const QString& growth_text, const QString& place, int party_count);
// Where tile `index` of `count` sits in the hex look's two-line honeycomb, in
// tile pitches across and lines down: the first half (rounded up) fills the
// top line from the left, the rest the line under it, shifted right by half
// a pitch. Outside 0 … count − 1 it is (0, 0).
QPointF honeycomb_cell(int index, int count);

} // namespace hud_rules

class HudRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString percent_text(double value, bool dash_when_missing) const
    {
        return hud_rules::percent_text(value, dash_when_missing);
    }
    Q_INVOKABLE QString stat_number_text(double value) const { return hud_rules::stat_number_text(value); }
    Q_INVOKABLE QRectF minimap_view(
        double world_w, double world_h, double cx, double cy, double span, double size) const
    {
        return hud_rules::minimap_view(world_w, world_h, cx, cy, span, size);
    }
    Q_INVOKABLE QRect minimap_source_rect(const QRectF& view, double picture_scale) const
    {
        return hud_rules::minimap_source_rect(view, picture_scale);
    }
    Q_INVOKABLE double ring_radius(double thickness) const { return hud_rules::ring_radius(thickness); }
    Q_INVOKABLE double ring_track_end(double start_angle, double sweep) const
    {
        return hud_rules::ring_track_end(start_angle, sweep);
    }
    Q_INVOKABLE double ring_value_end(double start_angle, double sweep, double value) const
    {
        return hud_rules::ring_value_end(start_angle, sweep, value);
    }
    Q_INVOKABLE bool ring_value_shown(double value) const { return hud_rules::ring_value_shown(value); }
    // Where an arc's picture (image://arc/...) sits in its drawing box's.
    Q_INVOKABLE QRect ring_arc_bounds(
        double scale, double from, double to, double radius, double stroke) const
    {
        return ::ring_arc_bounds(scale, from, to, radius, stroke);
    }
    Q_INVOKABLE QList<double> row_widths(const QList<double>& minimum, const QList<double>& preferred,
        const QList<double>& maximum, double total, double spacing) const
    {
        return hud_rules::row_widths(minimum, preferred, maximum, total, spacing);
    }
    Q_INVOKABLE QString hex_status_text(
        const QString& growth_text, const QString& place, int party_count) const
    {
        return hud_rules::hex_status_text(growth_text, place, party_count);
    }
    Q_INVOKABLE QPointF honeycomb_cell(int index, int count) const
    {
        return hud_rules::honeycomb_cell(index, count);
    }
};
