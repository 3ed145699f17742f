/*
 * Turns the status card's raw numbers and flags into texts, tints, widths and sheet rectangles.
 * Negative and non-finite fractions count as missing, and percent_text and meter_fraction share
 * one test for that. Sheet lookups take two steps: sheet_index finds a key's position in kSheet,
 * and sheet_cell turns that position into a rectangle.
 */
#include "bridge/dinorules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dino_rules {

namespace {

bool missing(double fraction)
{
    return !std::isfinite(fraction) || fraction < 0;
}

// A species key and its painting's x, y, width and height in the sheet.
struct SheetCell
{
    const char* species;
    QRect rect;
};

// The sheet's paintings in alphabetical order, 7 across and 3 down.
constexpr std::array<SheetCell, 21> kSheet = { {
    { "allosaurus", { 69, 92, 198, 156 } },
    { "beipiaosaurus", { 338, 79, 166, 170 } },
    { "carnotaurus", { 577, 86, 204, 162 } },
    { "ceratosaurus", { 850, 98, 203, 149 } },
    { "deinosuchus", { 1119, 142, 212, 102 } },
    { "diabloceratops", { 1393, 79, 196, 170 } },
    { "dilophosaurus", { 1662, 96, 180, 153 } },
    { "dryosaurus", { 80, 345, 178, 142 } },
    { "gallimimus", { 335, 334, 169, 154 } },
    { "herrerasaurus", { 587, 350, 196, 138 } },
    { "hypsilophodon", { 862, 351, 168, 136 } },
    { "kentrosaurus", { 1119, 350, 212, 137 } },
    { "maiasaura", { 1393, 345, 199, 142 } },
    { "omniraptor", { 1657, 349, 191, 140 } },
    { "pachycephalosaurus", { 76, 572, 179, 155 } },
    { "pteranodon", { 337, 578, 161, 151 } },
    { "stegosaurus", { 575, 581, 211, 145 } },
    { "tenontosaurus", { 850, 586, 203, 140 } },
    { "triceratops", { 1120, 581, 202, 147 } },
    { "troodon", { 1396, 587, 173, 138 } },
    { "tyrannosaurus", { 1649, 579, 200, 148 } },
} };

} // namespace

QString percent_text(double fraction)
{
    // Without this test NaN would reach the integer cast. A fraction of 0.125 becomes 12.5 and
    // then 13%.
    if (missing(fraction))
        return QStringLiteral("–");
    // Clamped first, so that a huge value cannot overflow the cast.
    const double whole = std::round(std::min(fraction * 100.0, 1e15));
    return QString::number(qlonglong(whole)) + QLatin1Char('%');
}

double meter_fraction(double fraction)
{
    return missing(fraction) ? 0.0 : std::min(fraction, 1.0);
}

bool stat_warns(double fraction)
{
    // NaN and negative values fail the first comparison, so a missing stat never warns.
    return fraction >= 0 && fraction < 0.25;
}

QString growth_badge_text(double growth)
{
    return QStringLiteral("โต ") + percent_text(growth);
}

bool bone_shown(double bone_break)
{
    // Exactly 0 shows the row without a warning; NaN hides it.
    return bone_break >= 0;
}

bool bone_warns(double bone_break)
{
    return bone_break > 0;
}

double right_card_width(double panel_width)
{
    return std::max(panel_width - 364, 0.0);
}

bool conditions_wide(double panel_width)
{
    // The 364 taken off for the rest of the panel puts the switch at a panel width of 944: 944
    // leaves 580 and is wide, 943 leaves 579 and is not.
    return right_card_width(panel_width) >= 580;
}

QString step_badge_text(bool done, bool locked)
{
    // Done is tested before locked, so a row that is both reads as passed.
    if (done)
        return QStringLiteral("ผ่านแล้ว");
    return locked ? QStringLiteral("ยังไม่ผ่าน") : QStringLiteral("บันทึกด้วยตนเอง");
}

QString step_badge_tint(bool locked)
{
    return locked ? QStringLiteral("#BCB1CF") : QStringLiteral("#F2A93B");
}

QString step_mark_text(bool done, int number)
{
    return done ? QStringLiteral("✓") : QString::number(number);
}

bool step_clickable(const QString& id, bool locked)
{
    // An id of spaces alone counts as empty.
    return !locked && !id.trimmed().isEmpty();
}

int sheet_index(const QString& species)
{
    // The position in the table is the index: "triceratops" gives 18, while "Triceratops" gives
    // -1.
    for (std::size_t i = 0; i < kSheet.size(); ++i)
        if (species == QLatin1String(kSheet[i].species))
            return int(i);
    return -1;
}

QRect sheet_cell(int index)
{
    // Negative indices must leave before the unsigned cast, which would turn -1 into a huge number
    // and pick the last cell. So the -1 of an unknown species gives an empty rectangle.
    if (index < 0)
        return {};
    return kSheet[std::min<std::size_t>(std::size_t(index), kSheet.size() - 1)].rect;
}

} // namespace dino_rules
