// The admin centre's fixture: the client's root signed in as the stand-in's
// admin.
#pragma once

#include "account_fixture.h"

class Admin : public AccountRoot
{
protected:
    const char* token() const override { return kAdminToken; }
    // The admin centre's lists on screen, with a player of them selected.
    void open_admin_with(const char* steam_id)
    {
        admin_refresh();
        ASSERT_TRUE(wait([&] { return bridge.admin_player_rows()->rowCount() == 4; }));
        bridge.admin_select_player(steam_id);
        ASSERT_TRUE(bridge.admin_player_selected());
    }
    bool wait(const std::function<bool()>& cond, int ms = 8000) { return wiringtest::wait_for(cond, ms); }
};
