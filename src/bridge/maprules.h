// Display rules of the map page and the maps that share its markers: the pin
// kinds' glyphs and colours, the view window over the map picture, and the
// steps by which the buttons, the wheel, a drag and a click change the view.
// QML binds to them through the MapRules singleton. Positions are pixels of
// the map picture unless a name says screen.
#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace map_rules {
// Kinds 0..4: general, food, water, danger, meeting point. Any other kind
// has no glyph and a clear disc.
QString pin_kind_glyph(int kind);
QColor pin_kind_color(int kind);

// The shown window of the map: at most the whole map, with the area's aspect
// until it reaches the map's height, pushed back inside the map near an edge.
// An operand that is not a number is ignored by the limits; a zero-wide area
// counts as one pixel wide.
QRectF view_window(double map_w, double map_h, double view_width, double centre_x, double centre_y,
    double area_w, double area_h);
// The window in whole pixels of the decoded picture (`scale` picture pixels
// per map pixel): truncated toward zero, not-a-number as 0, saturated.
// A number as an int: truncated, not-a-number as 0, saturated at the int range.
int whole(double v);
QRect source_rect(double scale, const QRectF& window);

// The toolbar's zoom steps: a fifth closer down to a tenth of the map, a
// quarter further up to the whole map.
double zoom_in_width(double view_width, double map_w);
double zoom_out_width(double view_width, double map_w);

struct WheelZoom
{
    bool handled = false;
    double centre_x = 0, centre_y = 0, view_width = 0;
};
// One wheel turn over the picture point (point_x, point_y): closer for a
// positive delta, further for a negative one, keeping that point where it is
// unless a limit is reached. A delta of (almost) zero is not handled.
WheelZoom wheel_zoom(double delta, double view_width, double map_w, double point_x, double point_y,
    double centre_x, double centre_y);

// A zone shape placed with the view window fitted into the area inside its
// 2 px outline, one scale for both axes and centred: that scale, and where
// picture coordinate 0 lands along one axis of the area.
double zone_fit_scale(double area_w, double area_h, double span_x, double span_y);
double zone_fit_offset(double area, double fit, double view_start, double span);

// The view centre on one axis while dragging: the picture follows the
// pointer, the window stays on the map (its low edge wins when the window is
// wider than the map).
double drag_centre(double press_centre, double span, double moved, double area, double map_size);

// What a press and release on the map does: choose the point for a new pin,
// pick the admin's warp target, or nothing. It is a click only while the
// pointer moved less than 6 px on each axis.
enum class ClickAction { None = 0, ChoosePin = 1, Warp = 2 };
ClickAction click_action(bool pin_armed, bool pin_saving, bool is_admin, bool warp_armed, bool warp_busy,
    double moved_x, double moved_y);

// A layer point's look on a map: a plain dot (8 px, 10 for an animal) while
// more than 0.45 of the map's width is in view, a ringed disc with its glyph
// closer in (18 px, 24 from 0.2 down) and 24 px under the pointer. The share
// is held in single precision; a map width under 1 counts as 1. A HUD map's
// fixed size (above 0) is always the disc at that size.
struct PointLook
{
    bool compact = false;
    float size = 0;
};
PointLook point_look(double view_width, double map_width, double fixed_size, bool animal, bool hovered);
} // namespace map_rules

class MapRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString pin_kind_glyph(int kind) const { return map_rules::pin_kind_glyph(kind); }
    Q_INVOKABLE QColor pin_kind_color(int kind) const { return map_rules::pin_kind_color(kind); }
    Q_INVOKABLE QRectF view_window(double map_w, double map_h, double view_width, double centre_x,
        double centre_y, double area_w, double area_h) const
    {
        return map_rules::view_window(map_w, map_h, view_width, centre_x, centre_y, area_w, area_h);
    }
    Q_INVOKABLE QRect source_rect(double scale, const QRectF& window) const
    {
        return map_rules::source_rect(scale, window);
    }
    Q_INVOKABLE double zoom_in_width(double w, double map_w) const
    {
        return map_rules::zoom_in_width(w, map_w);
    }
    Q_INVOKABLE double zoom_out_width(double w, double map_w) const
    {
        return map_rules::zoom_out_width(w, map_w);
    }
    // {centre_x, centre_y, view_width}, or empty when the turn is not handled.
    Q_INVOKABLE QVariantMap wheel_zoom(double delta, double view_width, double map_w, double point_x,
        double point_y, double centre_x, double centre_y) const;
    Q_INVOKABLE double drag_centre(
        double press_centre, double span, double moved, double area, double map_size) const
    {
        return map_rules::drag_centre(press_centre, span, moved, area, map_size);
    }
    Q_INVOKABLE int click_action(bool pin_armed, bool pin_saving, bool is_admin, bool warp_armed,
        bool warp_busy, double moved_x, double moved_y) const
    {
        return int(map_rules::click_action(
            pin_armed, pin_saving, is_admin, warp_armed, warp_busy, moved_x, moved_y));
    }
    Q_INVOKABLE bool point_compact(
        double view_width, double map_width, double fixed_size, bool animal, bool hovered) const
    {
        return map_rules::point_look(view_width, map_width, fixed_size, animal, hovered).compact;
    }
    Q_INVOKABLE double point_size(
        double view_width, double map_width, double fixed_size, bool animal, bool hovered) const
    {
        return map_rules::point_look(view_width, map_width, fixed_size, animal, hovered).size;
    }
};
