// The program's main window for a test: a bridge, the window built by its
// host and shown, and lookups by objectName. Header only: the tests that use
// it link GoogleTest.
#pragma once

#include "bridge/appbridge.h"
#include "quick_fixture.h"
#include "window/appwindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace quick_test {

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        host = AppWindowHost::create(bridge, &error);
        ASSERT_TRUE(host) << error.toStdString();
        host->show();
        ASSERT_TRUE(wait_for_frame(window()));
    }

    QQuickWindow* window() const { return host->window(); }
    QQuickItem* item(const char* name) const { return find_item(window()->contentItem(), name); }
    QQuickItem* loaded_item(const char* loader) const { return loaded(item(loader)); }

    AppBridge bridge;
    std::unique_ptr<AppWindowHost> host;
};

} // namespace quick_test
