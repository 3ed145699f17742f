// The "compass" and "minimal" looks as their tests drive them.
#pragma once

#include "hud_window_fixture.h"

namespace hud_test {

class RoundLook : public HudWindowTest
{
protected:
    // The own dinosaur in the game with the view window (409.6, 409.6,
    // 204.8, 204.8) on a 1024 map.
    void in_game_at_centre()
    {
        content([](HudContent& h) {
            h.in_game = true;
            h.player_x = 512;
            h.player_y = 512;
            h.view_span = 204.8f;
        });
    }
};

} // namespace hud_test
