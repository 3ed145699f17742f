// Stored values that could not act, through the client's own settings and
// preferences load, its real voice engine on a private pair of PulseAudio
// null sinks and, for push-to-talk, a key held for real under the X server:
// each gives way to the value the page shows, the player is told, and that
// value is the one that acts.
#include "../wiring/wiring_fixture.h"
#include "pulse_session.h"
#include "voice_test_util.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class StoredValues : public wiringtest::Wiring
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X display and xdotool: run the tests through scripts/test";
        ASSERT_TRUE(sinks.load("stored")) << "no PulseAudio server";
        Wiring::SetUp();
    }
    bool with_sound_devices() const override { return true; }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastRow& t : bridge.toast_rows()->rows())
            out << t.text;
        return out;
    }
    quint64 frames_sent() { return app->services.voice->frames_sent(); }
    // A loud tone into the microphone for as long as the player lives.
    std::unique_ptr<voice_test::Player> tone()
    {
        return std::make_unique<voice_test::Player>(
            sinks.mic, voice_test::wav(voice_test::sine(440, 16000, 16000 * 6, 0.6f)));
    }

    voice_test::PulseSinks sinks;
};

class BadPushToTalkKey : public StoredValues
{
protected:
    QJsonObject stored_settings() const override { return { { "pttKey", "NoSuchKey" } }; }
    QJsonObject ui_prefs() const override { return { { "pttMode", true } }; }
};

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

} // namespace

TEST_F(BadPushToTalkKey, TheKeyThePageShowsIsTheOneThatTalks)
{
    // The page, the voice page's line and the watched key all name T.
    EXPECT_EQ(bridge.sel_ptt_key(), 0);
    EXPECT_EQ(bridge.ptt_key(), QStringLiteral("T"));
    EXPECT_EQ(app->hotkeys.get().ptt, QStringLiteral("T"));
    EXPECT_TRUE(dir.read("settings.json").contains(R"("pttKey": "T")")) << dir.read("settings.json").data();
    EXPECT_TRUE(toasts().contains(QStringLiteral("ปุ่มที่บันทึกไว้ใช้ไม่ได้ จึงใช้ปุ่มที่หน้าตั้งค่าแสดงแทน: กดค้างเพื่อพูด = T")))
        << toasts().join('\n').toStdString();

    // The start-up's own listener, posting to this state.
    X11HotkeyListener keys(
        app->hotkeys, [s = app.get()](HotkeyEvent e) { hotkey_post(*s, e.action, e.pressed); });
    ASSERT_TRUE(keys.start());
    ASSERT_TRUE(wiringtest::wait_for([&] { return keys.ready(); }));
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.voice_ready(); }, 20000))
        << bridge.mic_status_text().toStdString();
    auto player = tone();
    EXPECT_TRUE(stays_true_for([&] { return frames_sent() == 0; }, 500)) << "sent before the key was held";
    ASSERT_TRUE(xdotool({ "keydown", "t" }));
    EXPECT_TRUE(wiringtest::wait_for([&] { return frames_sent() > 50; }, 10000)) << frames_sent();
    ASSERT_TRUE(xdotool({ "keyup", "t" }));
    EXPECT_TRUE(player->wait());
}

class MissingMicrophone : public StoredValues
{
protected:
    // An unplugged headset's id, as long as a damaged file may make it.
    QJsonObject ui_prefs() const override
    {
        return { { "pttMode", false },
            { "micId", QStringLiteral("Headset ") + QString(100000, QChar('x')) } };
    }
};

// The headset stays the player's choice for when it is plugged in again:
// only picking another replaces it.
TEST_F(MissingMicrophone, TheSystemDefaultThatTheListShowsIsTheOneOpenedAndTheChoiceStays)
{
    const QString headset = QStringLiteral("Headset ") + QString(100000, QChar('x'));
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.voice_ready(); }, 20000))
        << bridge.mic_status_text().toStdString();
    EXPECT_EQ(bridge.voice_range(), 0);
    EXPECT_EQ(bridge.mic_devices()->rows().value(0).text, QStringLiteral("ไมค์เริ่มต้นของระบบ"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("ไม่พบไมโครโฟนที่เลือกไว้ จึงใช้ไมค์เริ่มต้นของระบบแทน")))
        << toasts().join('\n').toStdString();
    auto player = tone();
    EXPECT_TRUE(wiringtest::wait_for([&] { return frames_sent() > 50; }, 10000)) << frames_sent();
    EXPECT_TRUE(player->wait());
    EXPECT_FALSE(dir.read("native.log").contains(QByteArray(1000, 'x')));

    // Whatever else saves the preferences keeps the choice.
    bridge.bag_select_tab(1);
    ASSERT_TRUE(dir.read("ui-prefs.json").contains(R"("bagTab": 1)"))
        << dir.read("ui-prefs.json").left(300).data();
    EXPECT_TRUE(app->prefs.micId == headset); // a hundred thousand characters: not printed
    EXPECT_TRUE(dir.read("ui-prefs.json").contains(("\"micId\": \"" + headset + "\"").toUtf8()));

    bridge.voice_setting_b(0);
    EXPECT_EQ(app->prefs.micId, QStringLiteral("default"));
    EXPECT_TRUE(dir.read("ui-prefs.json").contains(R"("micId": "default")"));
}
