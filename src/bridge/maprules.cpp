/*
 * Works out the map's view from values passed in, with no state kept between calls. view_window
 * turns centre and view width into a window on the map, and source_rect turns that into whole
 * pixels. The zoom and drag functions return the next width or centre; wheel_zoom does not limit
 * its centre to the map, as view_window does that for the window.
 */
#include "bridge/maprules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace map_rules {

namespace {
struct PinKind
{
    const char16_t* glyph;
    QRgb color;
};
// A kind is its row's index here, so reordering rows changes what existing kinds show. Colours are
// 0xAARRGGBB.
constexpr std::array<PinKind, 5> kPinKinds { {
    { u"•", 0xFFFFCC66 },
    { u"F", 0xFF8BE183 },
    { u"W", 0xFF6DCFFF },
    { u"!", 0xFFFF6868 },
    { u"★", 0xFFD49BFF },
} };
bool known(int kind)
{
    return kind >= 0 && kind < int(kPinKinds.size());
}

// std::fmin and std::fmax return the other operand when one is not a number.
double window_start(double centre, double span, double size)
{
    return std::fmax(0.0, std::fmin(centre - span / 2, size - span));
}

// A length from `start` that QRect can take: it keeps start + length - 1,
// worked out in int.
int edge_length(int start, int length)
{
    // 64 bits because a limit can lie outside int: start 10 gives lo = INT_MIN - 9. The clamped
    // result fits int again.
    const qint64 lo = qint64(std::numeric_limits<int>::min()) - start + 1;
    const qint64 hi = qint64(std::numeric_limits<int>::max()) - start;
    return int(std::clamp<qint64>(length, lo, hi));
}
} // namespace

int whole(double v)
{
    // Casting NaN or an out-of-range double to int is undefined, so these cases return before the
    // cast.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::trunc(v));
}

QString pin_kind_glyph(int kind)
{
    return known(kind) ? QString::fromUtf16(kPinKinds[size_t(kind)].glyph) : QString();
}

QColor pin_kind_color(int kind)
{
    return known(kind) ? QColor::fromRgba(kPinKinds[size_t(kind)].color) : QColor(Qt::transparent);
}

QRectF view_window(double map_w, double map_h, double view_width, double centre_x, double centre_y,
    double area_w, double area_h)
{
    const double span_x = std::fmin(view_width, map_w);
    // View width 512 on a 1024 x 1024 map in an 800 x 600 area gives 512 x 384; centre (100, 900)
    // then starts the window at (0, 640).
    const double span_y = std::fmin(span_x * area_h / std::fmax(area_w, 1.0), map_h);
    return { window_start(centre_x, span_x, map_w), window_start(centre_y, span_y, map_h), span_x, span_y };
}

QRect source_rect(double scale, const QRectF& window)
{
    const int x = whole(scale * window.x());
    const int y = whole(scale * window.y());
    return { x, y, edge_length(x, whole(scale * window.width())),
        edge_length(y, whole(scale * window.height())) };
}

double zoom_in_width(double view_width, double map_w)
{
    return std::fmax(view_width * 0.8, map_w / 10);
}

double zoom_out_width(double view_width, double map_w)
{
    return std::fmin(view_width * 1.25, map_w);
}

WheelZoom wheel_zoom(double delta, double view_width, double map_w, double point_x, double point_y,
    double centre_x, double centre_y)
{
    // Negated so that a NaN delta is refused too.
    if (!(std::fabs(delta) >= 0.000001))
        return {};
    const double factor = delta > 0 ? 0.8 : 1.25;
    const double width = std::fmax(std::fmin(view_width * factor, map_w), map_w / 10);
    // Taken from the limited width, not from factor, so the centre stays put once the width can't
    // change. Map 1000, view 500, closer: width 400, ratio 0.8; point 300 and centre 500 give
    // centre 460, and the point stays 0.4 of the view left of centre.
    const double ratio = width / view_width;
    return { true, point_x + ratio * (centre_x - point_x), point_y + ratio * (centre_y - point_y), width };
}

double zone_fit_scale(double area_w, double area_h, double span_x, double span_y)
{
    return std::fmin((area_w - 2) / span_x, (area_h - 2) / span_y);
}

double zone_fit_offset(double area, double fit, double view_start, double span)
{
    // Puts the window's middle on the area's middle. Area 402, span 100 from 50, fit 4: offset
    // -199, so the window runs from 1 to 401.
    return area / 2 - fit * (view_start + span / 2);
}

double drag_centre(double press_centre, double span, double moved, double area, double map_size)
{
    // span / area turns screen pixels into map pixels. moved must be the whole distance since the
    // press, as it is applied to the centre held then.
    const double centre = press_centre - span * moved / std::fmax(area, 1.0);
    return std::fmax(std::fmin(centre, map_size - span / 2), span / 2);
}

ClickAction click_action(bool pin_armed, bool pin_saving, bool is_admin, bool warp_armed, bool warp_busy,
    double moved_x, double moved_y)
{
    const bool still = std::fabs(moved_x) < 6 && std::fabs(moved_y) < 6;
    // The pin wins when both are armed; while it is saving, a click can still warp.
    if (pin_armed && !pin_saving && still)
        return ClickAction::ChoosePin;
    if (is_admin && warp_armed && !warp_busy && still)
        return ClickAction::Warp;
    return ClickAction::None;
}

PointLook point_look(double view_width, double map_width, double fixed_size, bool animal, bool hovered)
{
    // Rounded to single precision, then compared with the double thresholds:
    // 460.8 / 1024 is just below 0.45, 204.8 / 1024 just above 0.2.
    const double share = double(float(view_width / (map_width > 1 ? map_width : 1)));
    // A negative size also rules out the compact dot, but the size below then comes from share and
    // hover.
    const bool fixed = std::fabs(fixed_size) >= 0.000001;
    PointLook look;
    look.compact = !fixed && share > 0.45 && !hovered;
    look.size = fixed_size > 0        ? float(fixed_size)
        : look.compact                ? (animal ? 10.0f : 8.0f)
        : (!(share > 0.2) || hovered) ? 24.0f
                                      : 18.0f;
    return look;
}

} // namespace map_rules

QVariantMap MapRules::wheel_zoom(double delta, double view_width, double map_w, double point_x,
    double point_y, double centre_x, double centre_y) const
{
    const auto z = map_rules::wheel_zoom(delta, view_width, map_w, point_x, point_y, centre_x, centre_y);
    if (!z.handled)
        return {};
    return { { QStringLiteral("centre_x"), z.centre_x }, { QStringLiteral("centre_y"), z.centre_y },
        { QStringLiteral("view_width"), z.view_width } };
}
