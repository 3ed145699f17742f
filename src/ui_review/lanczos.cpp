// Separable Lanczos-3 resampling of an 8-bit RGBA picture, for the tier card
// frames: the vertical pass first, then the horizontal one.
#include "ui_review/review.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ui_review {

namespace {

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos3(double d)
{
    return std::abs(d) < 3.0 ? sinc(d) * sinc(d / 3.0) : 0.0;
}

// The source positions and normalised weights of each output position along
// one axis of `in` source pixels resampled to `out`.
struct Tap
{
    int first = 0;
    std::vector<double> weights;
};

std::vector<Tap> taps(int in, int out)
{
    const double scale = double(in) / out;
    // Shrinking widens the filter by the scale factor, so it averages.
    const double widen = std::max(1.0, scale);
    const double support = 3.0 * widen;
    std::vector<Tap> result(static_cast<size_t>(out));
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) * scale - 0.5;
        const int lo = std::max(0, int(std::ceil(centre - support)));
        const int hi = std::min(in - 1, int(std::floor(centre + support)));
        Tap& tap = result[size_t(o)];
        tap.first = lo;
        double sum = 0.0;
        for (int i = lo; i <= hi; ++i) {
            const double w = lanczos3((i - centre) / widen);
            tap.weights.push_back(w);
            sum += w;
        }
        if (sum != 0.0)
            for (double& w : tap.weights)
                w /= sum;
    }
    return result;
}

} // namespace

QImage lanczos3_resize(const QImage& picture, QSize out)
{
    QImage result(out, QImage::Format_RGBA8888);
    if (out.isEmpty())
        return result;
    const QImage src = picture.convertToFormat(QImage::Format_RGBA8888);
    if (src.isNull() || src.width() == 0 || src.height() == 0) {
        result.fill(Qt::transparent);
        return result;
    }
    if (src.size() == out)
        return src.copy();
    const int w = src.width(), h = src.height();
    // Vertical: w × out.height, four channels, kept unrounded.
    const std::vector<Tap> vt = taps(h, out.height());
    std::vector<double> column(size_t(w) * size_t(out.height()) * 4);
    for (int y = 0; y < out.height(); ++y) {
        const Tap& tap = vt[size_t(y)];
        double* row = &column[size_t(y) * size_t(w) * 4];
        for (size_t k = 0; k < tap.weights.size(); ++k) {
            const uchar* line = src.constScanLine(tap.first + int(k));
            const double wk = tap.weights[k];
            for (int x = 0; x < w * 4; ++x)
                row[x] += wk * line[x];
        }
    }
    // Horizontal, rounded to the nearest and clamped.
    const std::vector<Tap> ht = taps(w, out.width());
    for (int y = 0; y < out.height(); ++y) {
        const double* row = &column[size_t(y) * size_t(w) * 4];
        uchar* line = result.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const Tap& tap = ht[size_t(x)];
            for (int c = 0; c < 4; ++c) {
                double v = 0.0;
                for (size_t k = 0; k < tap.weights.size(); ++k)
                    v += tap.weights[k] * row[(size_t(tap.first) + k) * 4 + size_t(c)];
                line[x * 4 + c] = uchar(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return result;
}

QRect card_strip(QSize size)
{
    const int w = size.width(), h = size.height();
    const int x = std::min(w, 240), y = std::min(h, 180);
    return { x, y, std::min(w - x, 1180), std::min(h - y, 246) };
}

} // namespace ui_review
