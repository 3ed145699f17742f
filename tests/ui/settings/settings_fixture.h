// The signed-in main window with the shell's own state behind the bridge
// (quiet devices and service), opened on a section of the settings page.
// Header only: the tests that use it link GoogleTest.
#pragma once

#include "../../unit/shell/shell_test_support.h"
#include "../pages/page_fixture.h"

#include "app/app.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace settings_test {

using namespace page_test;

class NoNotifier final : public DesktopNotifier
{
public:
    void show(const QString&, const QString&) override { }
};

class SettingsShell : public Pages
{
protected:
    void TearDown() override
    {
        bridge.set_page("");
        state.reset();
    }
    // The shell started over the given settings file, signed in, with the
    // settings page open on a section once its first card is built.
    void start(int section, const QByteArray& file = R"({"token":"t1","siteUrl":"http://127.0.0.1:8189"})")
    {
        static const char* const first_card[] = { "HotkeysSection", "HudLookSection",
            "SettingsAccountSection", "SettingsVersionSection", "SettingsVoiceTab" };
        dir.write("settings.json", file);
        state = app_state_init(bridge, window(), notifier, secrets,
            [](AppState&) { return quiet_services(); }, { "morkalin-voice" });
        bridge.set_signed_in(true);
        bridge.set_settings_tab(section);
        bridge.set_page("settings");
        ASSERT_TRUE(wait_until([&] { return below(first_card[std::clamp(section, 0, 4)]); }));
        ASSERT_TRUE(next_frame(window()));
    }
    QJsonObject stored() const { return QJsonDocument::fromJson(dir.read("settings.json")).object(); }

    ConfigDirFixture dir;
    NoNotifier notifier;
    MemorySecretStore secrets;
    std::unique_ptr<AppState> state;
};

} // namespace settings_test
