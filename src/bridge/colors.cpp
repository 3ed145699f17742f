/*
 * Scales colour channels or sets alpha, with round_channel as the shared last step that rounds and
 * limits every result to 0..255.
 */
#include "bridge/colors.h"

#include <algorithm>
#include <cmath>

namespace {
// Exact halves go down, so 255 / 1.2 = 212.5 gives 212.
int round_channel(double v)
{
    return std::clamp(int(std::ceil(v - 0.5)), 0, 255);
}

QColor scale_channels(const QColor& c, double k, bool divide)
{
    // Converted first, so a colour held in another model such as HSV is scaled by its RGB
    // channels.
    const QColor rgb = c.toRgb();
    const auto scaled = [&](int v) { return round_channel(divide ? v / k : v * k); };
    return QColor(scaled(rgb.red()), scaled(rgb.green()), scaled(rgb.blue()), rgb.alpha());
}
} // namespace

QColor color_brighter(const QColor& c, double f)
{
    return scale_channels(c, 1.0 + f, false);
}

QColor color_darker(const QColor& c, double f)
{
    return scale_channels(c, 1.0 + f, true);
}

QColor color_with_alpha(const QColor& c, double a)
{
    QColor out = c;
    // An alpha of 0.5 gives 127.5 and so 127.
    out.setAlpha(round_channel(std::clamp(a, 0.0, 1.0) * 255.0));
    return out;
}
