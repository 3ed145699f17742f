/*
 * Formats numbers, clock texts and Unicode text for the feature modules, and turns JSON values and
 * fractions into checked numbers. The functions keep no state between calls, and text that does
 * not fit a rule comes back as it was.
 */
#include "features/format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace features {

QString format_grouped_int(int64_t n)
{
    // Through the unsigned magnitude, so that the smallest value has one too.
    uint64_t mag = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    QString digits = QString::number(mag);
    QString out;
    const int len = int(digits.size());
    for (int i = 0; i < len; ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567, before i = 1
        // (six left) and i = 4 (three left).
        if (i > 0 && (len - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return n < 0 ? QStringLiteral("-") + out : out;
}

QString capitalize_first_letter(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two QChars, and upper-casing half of it would not
    // work.
    const int first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

namespace {

std::optional<int64_t> clock_part(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern admits any number of digits, so the conversion can still overflow; such a part
    // counts as no number.
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t(v);
}

} // namespace

QString relative_clock_text(const QString& clock, const QTime& now)
{
    const qsizetype colon = clock.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return clock;
    const auto h = clock_part(clock.left(colon));
    const auto m = clock_part(clock.mid(colon + 1));
    if (!h || !m)
        return clock;
    // Wide arithmetic: the parts may be any 64-bit value.
    __int128 d = __int128(now.hour()) * 60 + now.minute() - (__int128(*h) * 60 + *m);
    // A negative difference is read as yesterday's clock: "23:50" seen at 00:10 gives 10 - 1430 =
    // -1420, then 20 minutes.
    if (d < 0)
        d += 1440;
    if (d < 2)
        return QStringLiteral("เมื่อสักครู่");
    if (d < 60)
        return QStringLiteral("%1 นาที ที่แล้ว").arg(qlonglong(d));
    return QStringLiteral("%1 ชม. ที่แล้ว").arg(qlonglong(d / 60));
}

QString first_scalars(const QString& text, int n)
{
    int count = 0;
    qsizetype i = 0;
    while (i < text.size() && count < n) {
        // A lone surrogate counts as one, so the loop always advances.
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        ++count;
    }
    return text.left(i);
}

int count_scalars(const QString& text)
{
    return int(text.toUcs4().size());
}

std::optional<double> finite_number(const net::Json& obj, const char* key)
{
    auto v = net::json_number(net::json_member(obj, key));
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

int64_t percent_of(double fraction)
{
    // Clamped first: a huge value must not overflow the cast.
    return net::round_half_away(std::clamp(fraction * 100.0, -1e15, 1e15));
}

} // namespace features
