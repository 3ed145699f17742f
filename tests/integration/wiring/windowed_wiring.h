// The wiring fixture with the program's main window on the same bridge,
// shown, and lookups in it by objectName. The tests that use it link
// morkalin_window and morkalin_quick_fixture.
#pragma once

#include "quick_fixture.h"
#include "wiring_fixture.h"

namespace wiringtest {

class WindowedWiring : public Wiring
{
protected:
    void SetUp() override
    {
        Wiring::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        host = AppWindowHost::create(bridge, &error);
        ASSERT_TRUE(host) << error.toStdString();
        host->show();
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
    }
    void TearDown() override
    {
        bridge.set_page("");
        host.reset();
    }
    QQuickItem* find(const char* name) const
    {
        return quick_test::find_item(host->window()->contentItem(), name);
    }

    std::unique_ptr<AppWindowHost> host;
};

} // namespace wiringtest
