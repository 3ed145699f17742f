/*
 * Fixes how the interface preferences are read from JSON, written back and kept on disk. The read
 * cases share one parameterised test that edits a default record and compares it with the parsed
 * text, so accepted and refused texts are judged the same way. The file tests work in a temporary
 * folder set up by ConfigDirFixture, which has to exist before the first load or save. The last
 * test ties the default record to the wording of the README and of the voice tab.
 */
#include "config/prefs.h"

#include "config/log.h"
#include "config/settings.h"

#include "shell_test_support.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

struct PrefsCase
{
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
    std::function<void(Prefs&)> expect; // applied to the defaults
};

class PrefsRead : public ::testing::TestWithParam<PrefsCase>
{
};

TEST_P(PrefsRead, GivesTheExpectedRecord)
{
    Prefs expected;
    GetParam().expect(expected);
    // A refused text falls back to the defaults, so a case with an empty edit covers both a
    // refusal and a record left unchanged.
    EXPECT_EQ(parse_prefs_json(GetParam().text).value_or(Prefs {}), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsRead,
    ::testing::Values(PrefsCase { "only_ptt", R"({"pttMode":false})", [](Prefs& p) { p.pttMode = false; } },
        PrefsCase { "repeated_key", R"({"bagTab":1,"bagTab":2})", [](Prefs&) {} },
        PrefsCase { "string_volume", R"({"masterVol":"80"})", [](Prefs&) {} },
        PrefsCase {
            "volume_and_unknown", R"({"masterVol":80,"extra":[1]})", [](Prefs& p) { p.masterVol = 80; } },
        PrefsCase { "null_volume", R"({"masterVol":null})", [](Prefs&) {} },
        PrefsCase { "trailing_text", R"({"pttMode":false} x)", [](Prefs&) {} },
        PrefsCase { "array_form", R"([{"toast":false},false])",
            [](Prefs& p) {
                // Array elements are matched by position, in the order the writer emits the keys:
                // first notify, then pttMode. Fields past the end keep their defaults.
                p.notify["toast"] = false;
                p.pttMode = false;
            } },
        PrefsCase { "full_array", R"([{},true,55.5,"mic",{"zones":false},["r1"],2])",
            [](Prefs& p) {
                p.masterVol = 55.5f;
                p.micId = "mic";
                p.mapLayers["zones"] = false;
                p.seenRequests = { "r1" };
                p.bagTab = 2;
            } },
        PrefsCase { "array_too_long", R"([{},true,55.5,"mic",{},[],2,9])", [](Prefs&) {} },
        PrefsCase { "fraction_tab", R"({"bagTab":1.5})", [](Prefs&) {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsWriter, ExactFormWithShortestFloat)
{
    Prefs p;
    p.notify["health"] = false;
    // As a double this float is 80.0999984..., so the expected 80.1 appears only if the number is
    // formatted at float precision.
    p.masterVol = 80.1f;
    p.seenRequests = { "a", "b" };
    EXPECT_EQ(prefs_to_json(p), QByteArray(R"({
  "notify": {
    "health": false
  },
  "pttMode": true,
  "masterVol": 80.1,
  "micId": "default",
  "mapLayers": {},
  "seenRequests": [
    "a",
    "b"
  ],
  "bagTab": 0
})"));
    EXPECT_TRUE(prefs_to_json(Prefs {}).contains(R"("masterVol": 100.0,)"));
}

TEST(PrefsWriter, NonFiniteVolumeIsNeverWrittenAsNull)
{
    Prefs p;
    // JSON has no literal for infinity. The test leaves the substitute open and asks only that the
    // reader accepts the result.
    p.masterVol = std::numeric_limits<float>::infinity();
    const QByteArray text = prefs_to_json(p);
    EXPECT_FALSE(text.contains("null"));
    EXPECT_TRUE(parse_prefs_json(text).has_value());
}

TEST(PrefsWriter, RoundTripsEveryField)
{
    Prefs p;
    // Each field is moved off its default, so one lost on the way would fail the comparison. The
    // volume above 100 and the negative tab also rule out clamping.
    p.notify = { { "toast", false }, { "friend", true } };
    p.pttMode = false;
    p.masterVol = 150.25f;
    p.micId = "Monitor of ไมค์";
    p.mapLayers = { { "zones", false } };
    p.seenRequests = { "x" };
    p.bagTab = -3;
    EXPECT_EQ(parse_prefs_json(prefs_to_json(p)), std::optional<Prefs>(p));
}

TEST(PrefsFile, BrokenFileIsKeptBesideBeforeDefaultsReplaceIt)
{
    ConfigDirFixture dir;
    dir.write("ui-prefs.json", "{broken");
    EXPECT_EQ(load_ui_prefs(), Prefs {});
    // Checked before the save below, because the load itself has to make this copy.
    EXPECT_EQ(dir.read("ui-prefs.json.bad"), QByteArray("{broken"));
    EXPECT_TRUE(save_ui_prefs(Prefs {}).isEmpty());
    EXPECT_EQ(dir.read("ui-prefs.json"), prefs_to_json(Prefs {}));
}

// Saves that do not wait for the disk land, the newest of them; one still
// waiting never undoes a direct save after it.
TEST(PrefsFile, SavesThatDoNotWaitLandInTheirOrder)
{
    ConfigDirFixture dir;
    Prefs older, newer, direct;
    older.seenRequests = { "76561190000000001" };
    newer.seenRequests = { "76561190000000001", "76561190000000002" };
    direct.bagTab = 2;
    save_ui_prefs_soon(older);
    save_ui_prefs_soon(newer);
    ui_prefs_wait_written();
    EXPECT_EQ(dir.read("ui-prefs.json"), prefs_to_json(newer));
    EXPECT_EQ(QFile(dir.path("ui-prefs.json")).permissions() & kOthersMayTouch, QFile::Permissions());
    // The second wait gives this overtaken save time to land, so a stale write would show in the
    // file.
    save_ui_prefs_soon(older);
    EXPECT_TRUE(save_ui_prefs(direct).isEmpty());
    ui_prefs_wait_written();
    EXPECT_EQ(dir.read("ui-prefs.json"), prefs_to_json(direct));
}

TEST(PrefsFile, FailedWriteReportsItsError)
{
    ConfigDirFixture dir;
    // A folder where the file should be: the rename cannot replace it.
    QDir(dir.path("")).mkpath(dir.path("ui-prefs.json"));
    EXPECT_FALSE(save_ui_prefs(Prefs {}).isEmpty());
}

// A newcomer's two clients send voice only while the talk key is held: the
// README's run section names the key a new configuration starts with.
TEST(PrefsDefaults, TheReadmeSaysWhatToHoldToTalk)
{
    ASSERT_TRUE(Prefs {}.pttMode);
    QFile readme(morkalin_source_path("README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // Collapses line breaks and runs of blanks, so a sentence wrapped in the README still matches.
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    const QString sentence
        = QStringLiteral("Push-to-talk is on by default: hold **%1** to talk").arg(Settings {}.pttKey);
    EXPECT_TRUE(text.contains(sentence)) << sentence.toStdString();
    // The switch it names, as the voice tab labels it.
    const QString label = QStringLiteral("กดค้างเพื่อพูด");
    EXPECT_TRUE(text.contains(label));
    QFile toggle(morkalin_source_path("ui/voice/VoiceMicToggleBlock.qml"));
    ASSERT_TRUE(toggle.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(toggle.readAll()).contains(QLatin1Char('"') + label + QLatin1Char('"')));
}

} // namespace
