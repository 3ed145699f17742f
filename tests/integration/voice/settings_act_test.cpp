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

namespace {

// A headset that the sound server does not have at the start: a null sink
// of this test's own, whose monitor is the microphone, loaded and unloaded
// while the client runs.
class PluggedMicrophone : public StoredValues
{
protected:
    // Toasts leave after a few seconds: each one that comes is counted as
    // the list changes.
    void SetUp() override
    {
        const auto recount = [this] {
            const int shown = int(toasts().count(kMissing));
            m_missing_told += std::max(0, shown - m_missing_shown);
            m_missing_shown = shown;
        };
        QAbstractItemModel* rows = bridge.toast_rows();
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, &bridge, recount);
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, &bridge, recount);
        QObject::connect(rows, &QAbstractItemModel::dataChanged, &bridge, recount);
        StoredValues::SetUp();
    }
    void TearDown() override
    {
        unplug();
        StoredValues::TearDown();
    }
    QJsonObject ui_prefs() const override { return { { "pttMode", false }, { "micId", saved_mic() } }; }
    virtual QString saved_mic() const { return headset() + ".monitor"; }
    static QString headset()
    {
        return QStringLiteral("morkalin_plug_%1").arg(QCoreApplication::applicationPid());
    }
    static QString headset_description() { return QStringLiteral("Plugged Headset"); }
    bool plug()
    {
        bool ok = false;
        m_module = voice_test::run("pactl",
            { "load-module", "module-null-sink", "sink_name=" + headset(),
                "sink_properties='device.description=\"" + headset_description() + "\"'" },
            &ok);
        return ok;
    }
    void unplug()
    {
        if (!m_module.isEmpty())
            voice_test::run("pactl", { "unload-module", std::exchange(m_module, {}) });
    }
    // The source the engine's microphone stream records from; empty when
    // there is none.
    static QString recorded_source()
    {
        QString source;
        QString found;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        bool ours = false, voice = false;
        const auto take = [&] {
            if (ours && voice)
                found = source;
        };
        for (const QString& line : voice_test::pactl_list({ "source-outputs" }).split('\n')) {
            const QString l = line.trimmed();
            if (l.startsWith("Source Output #")) {
                take();
                ours = voice = false;
            } else if (l.startsWith("Source: ")) {
                source = l.mid(8);
            } else if (l == "application.process.id = \"" + pid + "\"") {
                ours = true;
            } else if (l == QLatin1String("media.name = \"voice input\"")) {
                voice = true;
            }
        }
        take();
        if (found.isEmpty())
            return {};
        const QString sources = voice_test::pactl_list({ "short", "sources" });
        for (const QString& row : sources.split('\n'))
            if (row.section('\t', 0, 0) == found)
                return row.section('\t', 1, 1);
        return {};
    }
    int told_missing() const { return m_missing_told; }
    bool records_from(const QString& source)
    {
        return wiringtest::wait_for(
            [&] { return bridge.voice_ready() && recorded_source() == source; }, 20000);
    }

    static inline const QString kMissing = QStringLiteral("ไม่พบไมโครโฟนที่เลือกไว้ จึงใช้ไมค์เริ่มต้นของระบบแทน");
    QString m_module;
    int m_missing_shown = 0;
    int m_missing_told = 0;
};

class MicrophoneSavedByDescription : public PluggedMicrophone
{
protected:
    QString saved_mic() const override { return "Monitor of " + headset_description(); }
};

} // namespace

// Plugged in later, the saved microphone is taken up; pulled while in use,
// the default takes over with one toast, and the choice stays for the next
// time it is plugged in.
TEST_F(PluggedMicrophone, TheSavedMicrophoneIsTakenUpWhenItComesAndLeftWhenItGoes)
{
    const QString def = sinks.mic + ".monitor";
    ASSERT_TRUE(records_from(def)) << recorded_source().toStdString();
    EXPECT_EQ(told_missing(), 1);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(plug());
        EXPECT_TRUE(records_from(headset() + ".monitor")) << recorded_source().toStdString();
        EXPECT_EQ(bridge.mic_devices()->rows().value(bridge.voice_range()).text,
            "Monitor of " + headset_description());
        unplug();
        EXPECT_TRUE(records_from(def)) << recorded_source().toStdString();
        // One toast for the device that went; the second unplug comes while
        // the first one's toast may still be up, which it is not told again over.
        if (round == 1) {
            EXPECT_TRUE(wiringtest::wait_for([&] { return told_missing() == round + 1; }));
            EXPECT_TRUE(stays_true_for([&] { return told_missing() == round + 1; }, 300));
        }
        EXPECT_EQ(app->prefs.micId, headset() + ".monitor");
    }
}

// A choice saved as the device's description, as earlier versions kept it,
// finds its device and is kept by the device's name from then on.
TEST_F(MicrophoneSavedByDescription, FindsItsDeviceAndKeepsItByName)
{
    ASSERT_TRUE(records_from(sinks.mic + ".monitor"));
    ASSERT_TRUE(plug());
    EXPECT_TRUE(records_from(headset() + ".monitor")) << recorded_source().toStdString();
    EXPECT_EQ(app->prefs.micId, headset() + ".monitor");
    EXPECT_TRUE(dir.read("ui-prefs.json").contains(("\"micId\": \"" + headset() + ".monitor\"").toUtf8()));
}
