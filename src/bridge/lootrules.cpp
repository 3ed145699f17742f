/*
 * Decides what the box opening shows and where its moving parts stand. One choice of view feeds
 * both the view's name and its title, so the two cannot disagree. The motion functions compute
 * positions from the phase number alone, so a given phase gives the same picture whatever came
 * before it. The column layout and the reward title are independent of the spin.
 */
#include "bridge/lootrules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loot_rules {

namespace {
// The non-negative remainder.
int wrap(int value, int n)
{
    // C++ remainders take the sign of the value: -1 % 12 is -1, and adding 12 before the second
    // remainder gives 11.
    return ((value % n) + n) % n;
}
} // namespace

View opening_view(bool spinning, const QString& prize_size, bool unknown)
{
    // Spinning is tested first, so a prize size already present does not show until the spin ends.
    if (spinning)
        return View::Opening;
    if (!prize_size.isEmpty())
        return View::Prize;
    return unknown ? View::Unknown : View::Failure;
}

QString opening_view_name(bool spinning, const QString& prize_size, bool unknown)
{
    switch (opening_view(spinning, prize_size, unknown)) {
    case View::Opening:
        return QStringLiteral("opening");
    case View::Prize:
        return QStringLiteral("prize");
    case View::Unknown:
        return QStringLiteral("unknown");
    case View::Failure:
        break;
    }
    return QStringLiteral("failure");
}

QString accent(bool spinning, const QString& box_key, const QString& prize_size)
{
    // The box tier calls its top size "big", a prize "large".
    const QString& size = spinning ? box_key : prize_size;
    if (size == (spinning ? QLatin1String("big") : QLatin1String("large")))
        return QStringLiteral("#FFCD64");
    if (size == QLatin1String("medium"))
        return QStringLiteral("#C49AFF");
    return QStringLiteral("#78DCFF");
}

QString opening_title(bool spinning, const QString& prize_size, bool unknown)
{
    switch (opening_view(spinning, prize_size, unknown)) {
    case View::Opening:
        return QStringLiteral(u"กำลังเปิดกล่องรางวัล");
    case View::Prize:
        return QStringLiteral(u"ได้รับรางวัลแล้ว!");
    case View::Unknown:
        return QStringLiteral(u"ไม่แน่ใจว่าเปิดกล่องสำเร็จหรือไม่");
    case View::Failure:
        break;
    }
    return QStringLiteral(u"เปิดกล่องไม่สำเร็จ");
}

int capsule_size(bool spinning, int phase)
{
    // The side grows from 150 to 205 over twelve phases, then drops back to 150.
    return spinning ? 150 + 5 * wrap(phase, 12) : 230;
}

QPointF box_position(double width, int phase)
{
    // The bob climbs 0 to 4 over phases 0 to 4, then falls 5 to 1 over phases 5 to 9, so y stays
    // between 27 and 37.
    const int bob = wrap(phase, 10) < 5 ? wrap(phase, 5) : 5 - wrap(phase, 5);
    return { (width - 232) / 2 + (wrap(phase, 4) - 1.5) * 3, 27.0 + 2 * bob };
}

QPointF dot_position(double width, int phase, int index)
{
    // Whole degrees below 360 + 7 × 45, so the angle is exact before the
    // conversion.
    const double theta = double(4 * wrap(phase, 120) + 45 * index) * std::numbers::pi / 180.0;
    return { width / 2 + 132 * std::cos(theta), 120 + 96 * std::sin(theta) };
}

QList<double> column_tops(
    const QList<double>& heights, const QList<bool>& shares, double top, double inner, double spacing)
{
    QList<double> tops;
    if (heights.isEmpty())
        return tops;
    double used = spacing * double(heights.size() - 1);
    for (double h : heights)
        used += h;
    const qsizetype sharing = std::count(shares.begin(), shares.end(), true);
    // Without the sharing test, a column with no marked row would divide by zero.
    const double extra = sharing > 0 ? std::max(0.0, inner - used) / double(sharing) : 0.0;
    double y = top;
    for (qsizetype i = 0; i < heights.size(); ++i) {
        tops << y;
        // With top 10, inner 150, spacing 12 and heights 40 and 60, 38 is left over; if only the
        // first row shares, the second starts at 100. Rows beyond the end of shares get nothing
        // extra.
        y += heights[i] + (i < shares.size() && shares[i] ? extra : 0.0) + spacing;
    }
    return tops;
}

QString reward_title(int count)
{
    return QStringLiteral(u"🎉 ได้รางวัล %1 ชิ้น").arg(count);
}

} // namespace loot_rules
