/*
 * Works out the figures, rectangles, arcs and cell widths that the HUD looks draw, from the
 * arguments alone and with no state kept between calls. The compact stat text is cut from the
 * percent text, so the two round alike. The minimap goes in two steps: the view in map units
 * first, then that view as a picture rectangle, both by way of the map page's rules.
 */
#include "bridge/hudrules.h"

#include "bridge/maprules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hud_rules {

QString percent_text(double value, bool dash_when_missing)
{
    // The negated test also catches NaN, which fails every comparison; a plain value < 0 would let
    // it through to "0%".
    if (dash_when_missing && !(value >= 0.0))
        return QStringLiteral(u"–%");
    if (!std::isfinite(value))
        return QStringLiteral("0%");
    // std::round takes halves away from zero; + 0.0 turns -0 into 0.
    const double whole = std::round(value * 100.0) + 0.0;
    // Casting a double outside the qint64 range is undefined, and up to 1e15 whole doubles are
    // exact.
    const double kept = std::clamp(whole, -1e15, 1e15);
    return QString::number(qint64(kept)) + QLatin1Char('%');
}

QString stat_number_text(double value)
{
    QString text = percent_text(value, true);
    text.chop(1);
    return text;
}

QRectF minimap_view(double world_w, double world_h, double cx, double cy, double span, double size)
{
    // The map page's window rule for a square area, each value kept as the
    // nearest single-precision float.
    const QRectF v = map_rules::view_window(world_w, world_h, span, cx, cy, size, size);
    return { double(float(v.x())), double(float(v.y())), double(float(v.width())),
        double(float(v.height())) };
}

QRect minimap_source_rect(const QRectF& view, double picture_scale)
{
    return map_rules::source_rect(picture_scale, view);
}

double ring_radius(double thickness)
{
    return 50.0 - 1.0 - thickness / 2.0;
}

double ring_track_end(double start_angle, double sweep)
{
    const double f = sweep >= 360.0 ? 0.9999 : 1.0;
    return start_angle + sweep * f;
}

double ring_value_end(double start_angle, double sweep, double value)
{
    // NaN has to become 0 first, since std::clamp would hand it back. A value of 0.5 over a sweep
    // of 270 ends 135 degrees after the start.
    const double c = std::clamp(std::isnan(value) ? 0.0 : value, 0.0001, 0.9999);
    return start_angle + c * sweep;
}

bool ring_value_shown(double value)
{
    return value > 0.005;
}

QList<double> row_widths(const QList<double>& minimum, const QList<double>& preferred,
    const QList<double>& maximum, double total, double spacing)
{
    const qsizetype n = std::min({ minimum.size(), preferred.size(), maximum.size() });
    QList<double> lo, hi, w;
    double left = total - spacing * double(std::max<qsizetype>(n - 1, 0));
    for (qsizetype i = 0; i < n; ++i) {
        const double mn = std::isfinite(minimum[i]) ? std::max(minimum[i], 0.0) : 0.0;
        const double mx = std::isfinite(maximum[i]) && maximum[i] >= 0.0
            ? std::max(maximum[i], mn)
            : std::numeric_limits<double>::infinity();
        const double p = std::isfinite(preferred[i]) ? preferred[i] : 0.0;
        lo << mn;
        hi << mx;
        w << std::clamp(p, mn, mx);
        left -= w.back();
    }
    // An infinite or NaN total has no share to hand out, so the cells keep their limited preferred
    // widths.
    if (!std::isfinite(left))
        return w;
    // Equal shares, again and again while cells reach their limits.
    for (qsizetype round = 0; round <= n && std::abs(left) > 1e-9; ++round) {
        QList<qsizetype> movable;
        for (qsizetype i = 0; i < n; ++i)
            if (left > 0 ? w[i] < hi[i] : w[i] > lo[i])
                movable << i;
        // With all cells at their limits the remainder stays unshared, and the row ends up
        // narrower or wider than its total.
        if (movable.isEmpty())
            break;
        const double share = left / double(movable.size());
        for (qsizetype i : movable) {
            const double next = std::clamp(w[i] + share, lo[i], hi[i]);
            // Only what the cell really took is subtracted. With 50 left, a cell at 20 of at most
            // 30 takes 10 of its 25, an unlimited one takes 25, and the next round gives that one
            // the last 15.
            left -= next - w[i];
            w[i] = next;
        }
    }
    return w;
}

QString hex_status_text(const QString& growth_text, const QString& place, int party_count)
{
    QString text = growth_text;
    if (!place.isEmpty())
        text += QStringLiteral(u"  ·  📍 ") + place;
    if (party_count > 1)
        text += QStringLiteral(u"  ·  👥 ") + QString::number(party_count);
    return text;
}

QPointF honeycomb_cell(int index, int count)
{
    if (index < 0 || index >= count)
        return {};
    const int top = count - count / 2; // ceil(count / 2) without overflow
    if (index < top)
        return { double(index), 0.0 };
    // Of 5 tiles the top line takes 3, so tile 3 opens the lower line at (0.5, 1).
    return { double(index - top) + 0.5, 1.0 };
}

} // namespace hud_rules
