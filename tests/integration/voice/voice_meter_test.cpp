// The voice page working for real: the client signed in to the stand-in with
// its real voice engine on a private pair of PulseAudio null sinks, and the
// main window on the same bridge. A tone played into the microphone sink
// moves the level meter and the self-test lines, on the voice page and in the
// settings voice tab.
#include "../wiring/windowed_wiring.h"
#include "pulse_session.h"
#include "voice_test_util.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

class VoiceMeter : public wiringtest::WindowedWiring
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sinks.load("meter")) << "no PulseAudio server";
        // Push-to-talk off: nobody holds a key in a test.
        dir.write("ui-prefs.json", R"({"pttMode": false})");
        WindowedWiring::SetUp();
    }
    bool with_sound_devices() const override { return true; }
    double fill_width() const
    {
        QQuickItem* fill = find("meterFill");
        return fill ? fill->width() : -1;
    }
    // Plays a loud tone into the microphone for as long as the player lives.
    std::unique_ptr<voice_test::Player> tone()
    {
        return std::make_unique<voice_test::Player>(
            sinks.mic, voice_test::wav(voice_test::sine(440, 16000, 16000 * 6, 0.6f)));
    }

    voice_test::PulseSinks sinks;
};

} // namespace

TEST_F(VoiceMeter, AToneIntoTheMicrophoneMovesTheMeter)
{
    bridge.set_page("voice");
    // The greeting of the signed-in session prepares the microphone.
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.voice_ready(); }, 20000))
        << bridge.mic_status_text().toStdString();
    ASSERT_TRUE(wiringtest::wait_for([&] { return find("VoiceLevelMeter") != nullptr; }));
    // Silence first: the meter stays low.
    EXPECT_TRUE(wiringtest::wait_for([&] { return fill_width() >= 0 && fill_width() < 40; }));
    auto player = tone();
    EXPECT_TRUE(wiringtest::wait_for([&] { return fill_width() > 200; }, 15000)) << fill_width();
    // The self-test lines report frames sent.
    EXPECT_TRUE(wiringtest::wait_for([&] {
        const auto rows = bridge.voice_check_rows()->rows();
        return rows.size() == 3 && rows[1].ok;
    }));
    EXPECT_TRUE(player->wait());
}

TEST_F(VoiceMeter, TheMeterAlsoMovesInTheSettingsVoiceTab)
{
    bridge.set_settings_tab(4);
    bridge.set_page("settings");
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.voice_ready(); }, 20000))
        << bridge.mic_status_text().toStdString();
    ASSERT_TRUE(wiringtest::wait_for([&] { return find("VoiceLevelMeter") != nullptr; }));
    auto player = tone();
    EXPECT_TRUE(wiringtest::wait_for([&] { return fill_width() > 200; }, 15000)) << fill_width();
    EXPECT_TRUE(player->wait());
}
