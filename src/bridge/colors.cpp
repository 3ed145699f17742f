#include "bridge/colors.h"

#include <algorithm>
#include <cmath>

namespace {
QColor scale_value(const QColor& c, double factor)
{
    float h = 0, s = 0, v = 0, a = 0;
    c.toHsv().getHsvF(&h, &s, &v, &a);
    const float scaled = std::clamp(float(v * factor), 0.0f, 1.0f);
    QColor out = QColor::fromHsvF(h, s, scaled, a).toRgb();
    out.setAlpha(c.alpha());
    return out;
}
} // namespace

QColor color_brighter(const QColor& c, double f) { return scale_value(c, 1.0 + f); }

QColor color_darker(const QColor& c, double f) { return scale_value(c, 1.0 / (1.0 + f)); }

QColor color_with_alpha(const QColor& c, double a)
{
    QColor out = c;
    out.setAlpha(int(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)));
    return out;
}
