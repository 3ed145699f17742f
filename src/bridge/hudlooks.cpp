/*
 * Holds the table of HUD looks and works out window sizes from a look's base size and the user's
 * scale. Style names pass through hud_look, which replaces an unknown one with the default, and
 * hud_frame and party_frame limit the scale before using it. Both frames gather their sizes in one
 * struct, so unit, window and scale come from the same checked input.
 */
#include "bridge/hudlooks.h"

#include <algorithm>
#include <cmath>

const std::array<HudLook, 7>& hud_looks()
{
    // Built once and kept for the whole run, so the references hud_look returns stay valid.
    static const std::array<HudLook, 7> table { {
        { "hex", "รังผึ้ง", "แผนที่หกเหลี่ยม + ค่าสถานะแบบรังผึ้ง", 430, 176 },
        { "numbers", "ตัวเลขใหญ่", "แผนที่ + ค่าสถานะเป็น % ตัวใหญ่ อ่านง่าย", 440, 186 },
        { "compass", "เข็มทิศ", "แผนที่วงกลม มีเกจรอบวง", 300, 300 },
        { "panel", "แผงสถิติ", "แผนที่ + แถบค่าสถานะ กะทัดรัด", 430, 174 },
        { "minimal", "มินิมอล", "เล็ก กินที่น้อย วงแหวนค่าสถานะ", 286, 118 },
        { "classic", "การ์ดแนวตั้ง", "แผนที่ด้านบน แถบค่าสถานะด้านล่าง", 262, 360 },
        { "strip", "แถบล่าง", "แถบยาว เหมาะวางขอบล่างจอ", 664, 100 },
    } };
    return table;
}

const HudLook& hud_look(const QString& style)
{
    const auto& looks = hud_looks();
    const auto it = std::find_if(
        looks.begin(), looks.end(), [&](const HudLook& l) { return style == QLatin1String(l.id); });
    if (it != looks.end())
        return *it;
    // kHudDefaultStyle must stay the id of a table row, as this result is dereferenced directly.
    // The string_view makes the comparison go by characters, not by pointer.
    return *std::find_if(looks.begin(), looks.end(),
        [](const HudLook& l) { return l.id == std::string_view(kHudDefaultStyle); });
}

QString hud_style_checked(const QString& style)
{
    return QString::fromLatin1(hud_look(style).id);
}

QSizeF hud_base_size(const QString& style)
{
    const HudLook& look = hud_look(style);
    return { double(look.width), double(look.height) };
}

float hud_scale_clamped(double scale)
{
    // NaN and infinities take the default scale, not the nearest limit.
    if (!std::isfinite(scale))
        return float(kHudDefaultScale);
    return float(std::min(std::max(scale, 0.6), 1.6));
}

QSizeF hud_window_size(const QString& style, float scale)
{
    // Worked out in double and kept as the nearest float, as the window did
    // in QML: the all-float product lands just below whole sizes (473.99997
    // for 474), which a window's integer size then cuts a pixel short.
    const QSizeF base = hud_base_size(style);
    // At scale 1 the "compass" look, 300 by 300, becomes 420 by 420, and the fixed margins of 12
    // and 62 make the window 432 by 482. The scale is used as given here, so callers limit it
    // first.
    const double f = double(scale) * 1.4;
    return { double(float(base.width() * f + 12.0)), double(float(base.height() * f + 62.0)) };
}

HudFrame hud_frame(const QString& style, double scale, bool move_mode)
{
    HudFrame f;
    // Style and scale are settled first because the sizes below are computed from the checked
    // values.
    f.style = hud_style_checked(style);
    f.scale = hud_scale_clamped(scale);
    f.move_mode = move_mode;
    const QSizeF size = hud_window_size(f.style, f.scale);
    f.unit = float(double(f.scale) * 1.4);
    f.window_w = float(size.width());
    f.window_h = float(size.height());
    // Takes the same 12 and 62 off again that hud_window_size added; the two places must change
    // together.
    f.content_w = float(size.width() - 12.0);
    f.content_h = float(size.height() - 62.0);
    return f;
}

QList<HudStyleRow> hud_style_rows()
{
    QList<HudStyleRow> rows;
    const auto& looks = hud_looks();
    for (int i = 0; i < int(looks.size()); ++i) {
        const HudLook& l = looks[size_t(i)];
        // The number counts from 1 while i / 3 groups the looks in threes: the seven rows get 0,
        // 0, 0, 1, 1, 1, 2. Names are Thai and need UTF-8 decoding.
        rows.append({ QString::fromLatin1(l.id), QString::fromUtf8(l.name), QString::fromUtf8(l.description),
            i + 1, i / 3 });
    }
    return rows;
}

double party_unit(double scale)
{
    return 1.2 * double(hud_scale_clamped(scale));
}

PartyFrame party_frame(double scale)
{
    PartyFrame f;
    f.scale = hud_scale_clamped(scale);
    f.unit = party_unit(scale);
    // Rounds up so that the content fits, but first takes off 0.001, so a tiny floating-point
    // excess does not add a pixel: 372.0001 stays 372. At scale 1 the unit is 1.2 and the window
    // 372 by 564.
    f.window_w = int(std::ceil(310 * f.unit - 0.001));
    f.window_h = int(std::ceil(470 * f.unit - 0.001));
    return f;
}
