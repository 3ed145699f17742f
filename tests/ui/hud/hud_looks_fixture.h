// The "numbers" and "panel" looks as their tests reach them: the numbers look
// unless another style is named, positions from the look's corner, and a
// stat row with a label of its own.
#pragma once

#include "hud_window_fixture.h"

namespace hud_test {

class HudLook : public HudWindowTest
{
protected:
    QQuickItem* look(const char* style = "numbers") const
    {
        return quick_test::loaded(
            quick_test::find_item(root(), QStringLiteral("style_") + QLatin1String(style)));
    }
    QQuickItem* in_look(const char* name, const char* style = "numbers") const
    {
        return quick_test::find_item(look(style), QString::fromLatin1(name));
    }
    // Position relative to the look's top-left corner.
    QPointF at(const QQuickItem* item, const char* style = "numbers") const
    {
        return quick_test::scene_pos(item) - quick_test::scene_pos(look(style));
    }
    static HudStatRow row(const char* label, float value, bool warn)
    {
        return { QStringLiteral("❤"), QString::fromUtf8(label), QColor("#FF5D5D"), value, warn };
    }
};

} // namespace hud_test
