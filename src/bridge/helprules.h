// Display rules of the in-game help page: when the drop tool may be used,
// its button's label and the location tool's two-line description. QML
// binds to them through the UiRules singleton.
#pragma once

#include <QString>

namespace ui_rules {
// The drop tool is ready while no help request runs and its cool-down has
// run out; its label says so by the same test.
bool help_drop_ready(bool busy, int cooldown);
// "ปล่อยของทันที" when ready, else "รอ N วินาที".
QString help_drop_button_text(int cooldown);
// The fixed first line, a line feed, then the position text unchanged.
QString help_location_description(const QString& location);
} // namespace ui_rules
