// The "classic", "strip" and "hex" looks as their tests drive them: an item
// waited for by name, the own dinosaur in the game at the map's middle, and
// a number of like stat rows.
#pragma once

#include "hud_window_fixture.h"

namespace hud_test {

class BlockLook : public HudWindowTest
{
protected:
    QQuickItem* waited(const char* style, const QString& name) const
    {
        QQuickItem* item = nullptr;
        wait_until([&] { return (item = in_look(style, qPrintable(name))) != nullptr; });
        return item;
    }
    void in_game(const char* species = "Carnotaurus")
    {
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = QString::fromUtf8(species);
            h.growth = 0.5f;
            h.stage_text = QStringLiteral("กำลังโต");
            h.growth_text = QStringLiteral("50% · กำลังโต");
            h.player_x = 512;
            h.player_y = 512;
            h.view_span = 204.8f;
        });
    }
    static QList<HudStatRow> rows(int n)
    {
        QList<HudStatRow> out;
        for (int i = 0; i < n; ++i)
            out << row("❤", QColor("#4FB3FF"), 0.5f, false);
        return out;
    }
};

} // namespace hud_test
