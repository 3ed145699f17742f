// The seven HUD looks in one table: id, name and description for the style
// picker, and the base size the HUD window scales from. The window's frame
// (its sizes for a look and scale) and the party window's size come from the
// rules here; QML reads the results and never restates them.
#pragma once

#include "bridge/overlayviews.h"
#include "bridge/rows.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <array>

// The HUD settings before the player changes them: its look, the corner of
// the primary screen, its scale and the four keys its hints name, each key
// the first of its choice list.
inline constexpr const char* kHudDefaultStyle = "numbers";
inline constexpr const char* kHudDefaultCorner = "bl";
inline constexpr double kHudDefaultScale = 0.75;
inline constexpr const char* kDefaultPttKey = "T";
inline constexpr const char* kDefaultOverlayKey = "F4";
inline constexpr const char* kDefaultAppKey = "F3";
inline constexpr const char* kDefaultMapKey = "M";

struct HudLook
{
    const char* id;
    const char* name;
    const char* description;
    int width; // before scaling, in logical pixels
    int height;
};

// In the order the style picker lists them, three to a row.
const std::array<HudLook, 7>& hud_looks();
// The look with this id, compared exactly; anything else is the default look.
const HudLook& hud_look(const QString& style);
QString hud_style_checked(const QString& style);
QSizeF hud_base_size(const QString& style);
// The user's HUD scale kept to 0.6–1.6; the default when it is not a number.
float hud_scale_clamped(double scale);
// base × (scale × 1.4) + 12 wide, + 62 high, rounded to single precision.
QSizeF hud_window_size(const QString& style, float scale);
// The HUD window's frame for a look and a scale, both checked first.
HudFrame hud_frame(const QString& style, double scale, bool move_mode);
// The style picker's rows.
QList<HudStyleRow> hud_style_rows();

// The party window: 310 × 470 at 1.2 × the checked scale, in whole pixels
// that hold the scaled size.
double party_unit(double scale);
PartyFrame party_frame(double scale);
