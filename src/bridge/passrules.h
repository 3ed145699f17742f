// Display rules of the season pass rewards page: the claim button's label,
// the XP figure, the track's opening position, reward captions and the tier
// pill. QML binds to them through the UiRules singleton.
#pragma once

#include <QString>

namespace ui_rules {
QString pass_claim_label(int claimable);
QString pass_xp_text(int level, int max_level, int xp, int xp_per_level);
// How far the level track opens scrolled: the column before the player's
// level at the left edge, but never past the last column.
double pass_track_offset(int level, int columns, double visible_width);
QString pass_reward_caption(bool claimed, bool unlocked, const QString& label);
QString pass_tier_badge(const QString& tier_name, int slot_count);
} // namespace ui_rules
