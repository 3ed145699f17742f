// Small text rules shared by the feature modules.
#pragma once

#include "net/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace features {

// "1,234,567", "-1,500"; every 64-bit value, the smallest included.
QString format_grouped_int(int64_t n);

// First character through the Unicode upper-case mapping, the rest as is.
QString capitalize_first_letter(const QString& text);

// "เมื่อสักครู่", "{m} นาที ที่แล้ว" or "{h} ชม. ที่แล้ว" for a local "HH:MM"
// clock text read at `now`; any other text comes back unchanged.
QString relative_clock_text(const QString& clock, const QTime& now);

// First `n` Unicode scalar values of text, and their count: a cut never
// splits a character outside the basic plane.
QString first_scalars(const QString& text, int n);
int count_scalars(const QString& text);

// A JSON number or count as a finite 64-bit float; none for a missing,
// non-numeric or non-finite value, so that it takes its default.
std::optional<double> finite_number(const net::Json& obj, const char* key);
// A finite fraction or count times 100, rounded half away from zero.
int64_t percent_of(double fraction);

// Rows padded with default rows up to a whole number of lines of `width`.
template <class Row> QList<Row> pad_to_lines(QList<Row> rows, int width)
{
    while (rows.size() % width != 0)
        rows.append(Row {});
    return rows;
}

} // namespace features
