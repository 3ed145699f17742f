// Damaged and unwritable configuration files: for each damaged settings.json
// or ui-prefs.json the start reads defaults, moves what was there to
// <file>.bad, says so in native.log, and writes the defaults in its place. A folder that refuses writes, or a
// disk that is full, fails the save with its reason and leaves the previous file as it was (a full disk once
// put a cut file in its place).
#include "config/log.h"
#include "config/prefs.h"
#include "config/secretstore.h"
#include "config/settings.h"

#include "shell_test_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Selects the file name, the loader and the log tag. Settings are loaded with a secret store and
// ui-prefs without one, so the tests branch on this value.
enum class Config { Settings, Prefs };

struct DamagedCase
{
    const char* name;
    Config file;
    // With folder false, empty bytes are a case of their own: a file of zero length counts as
    // damaged.
    QByteArray bytes; // empty with folder: nothing written
    bool folder = false; // a folder stands where the file should be
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedCase; otherwise a failing case is not printed through print_case.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    print_case(c, os);
}

QString file_name(Config c)
{
    return c == Config::Settings ? QStringLiteral("settings.json") : QStringLiteral("ui-prefs.json");
}

// Gives well-formed JSON whose one fault is its size. The value alone fills kConfigFileLimit
// bytes, so the punctuation and the key push the file over: with "micId" it is 12 bytes too long.
// The key is pasted in unescaped.
QByteArray huge_string_file(const char* key)
{
    return QByteArray("{\"") + key + "\":\"" + QByteArray(kConfigFileLimit, 'a') + "\"}";
}

// These two texts serve twice: the cut cases are made from them, and the file written in place of
// a damaged one must match them byte for byte.
const QByteArray kSettingsText = settings_to_json(settings_default());
const QByteArray kPrefsText = prefs_to_json(Prefs {});

// Each cut must leave text that no longer parses. The settings text loses two bytes at its end and
// the prefs text one; if a writer puts more bytes after the closing brace, the cut has to grow, or
// the case holds a whole file. The NUL case passes its length, 14 bytes of JSON plus 2, because a
// QByteArray made from a plain C string stops at the first NUL.
std::vector<DamagedCase> damaged_cases()
{
    using C = Config;
    // The numbers sit just past a type's range. 1e39 fits a double but not a float, which ends
    // near 3.4e38, and 1e400 fits neither. 1099511627776 is 2^40, so cutting it to 32 bits would
    // give 0, which looks like a valid tab. The array of eight elements is damage by its length,
    // while a shorter one of four loads in unreadable_cases.
    std::vector<DamagedCase> cases = {
        { "settings_empty", C::Settings, "" },
        { "settings_only_spaces", C::Settings, " \n\t " },
        { "settings_cut_after_brace", C::Settings, kSettingsText.left(1) },
        { "settings_cut_in_key", C::Settings, kSettingsText.left(8) },
        { "settings_cut_in_value", C::Settings, kSettingsText.left(30) },
        { "settings_cut_before_end", C::Settings, kSettingsText.chopped(2) },
        { "settings_text_for_number", C::Settings, R"({"keysV":"2"})" },
        { "settings_number_for_text", C::Settings, R"({"siteUrl":8189})" },
        { "settings_text_for_flag", C::Settings, R"({"devHud":"true"})" },
        { "settings_object_for_scale", C::Settings, R"({"overlayScale":{"v":1}})" },
        { "settings_negative_version", C::Settings, R"({"hudV":-2})" },
        { "settings_version_beyond_u32", C::Settings, R"({"keysV":99999999999999999999})" },
        { "settings_number_beyond_double", C::Settings, R"({"overlayX":1e400})" },
        { "settings_not_a_number", C::Settings, R"({"overlayScale":NaN})" },
        { "settings_infinity", C::Settings, R"({"overlayY":Infinity})" },
        { "settings_huge_string", C::Settings, huge_string_file("siteUrl") },
        { "settings_top_level_array", C::Settings, "[]" },
        { "settings_top_level_text", C::Settings, R"("https://voice.selvarmouth.th")" },
        { "settings_repeated_key", C::Settings, R"({"pttKey":"T","pttKey":"V"})" },
        { "settings_invalid_utf8_outside", C::Settings, "\xc3{\"pttKey\":\"T\"}" },
        { "settings_nul_bytes", C::Settings, QByteArray("{\"pttKey\":\"T\"}\0\0", 16) },
        { "settings_deep_nesting", C::Settings,
            "{\"x\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}" },
        { "settings_folder", C::Settings, "", true },
        { "prefs_empty", C::Prefs, "" },
        { "prefs_cut_after_brace", C::Prefs, kPrefsText.left(1) },
        { "prefs_cut_in_map", C::Prefs, kPrefsText.left(20) },
        { "prefs_cut_before_end", C::Prefs, kPrefsText.chopped(1) },
        { "prefs_cut_array_form", C::Prefs, R"([{},true,55.5,"mic")" },
        { "prefs_text_for_volume", C::Prefs, R"({"masterVol":"80"})" },
        { "prefs_volume_beyond_float", C::Prefs, R"({"masterVol":1e39})" },
        { "prefs_volume_beyond_double", C::Prefs, R"({"masterVol":-1e400})" },
        { "prefs_fraction_tab", C::Prefs, R"({"bagTab":1.5})" },
        { "prefs_tab_beyond_i32", C::Prefs, R"({"bagTab":1099511627776})" },
        { "prefs_number_in_switches", C::Prefs, R"({"notify":{"toast":1}})" },
        { "prefs_number_in_seen", C::Prefs, R"({"seenRequests":["a",7]})" },
        { "prefs_null_microphone", C::Prefs, R"({"micId":null})" },
        { "prefs_array_too_long", C::Prefs, R"([{},true,55.5,"mic",{},[],2,9])" },
        { "prefs_top_level_number", C::Prefs, "100" },
        { "prefs_huge_string", C::Prefs, huge_string_file("micId") },
        { "prefs_folder", C::Prefs, "", true },
    };
    return cases;
}

class DamagedFile : public testing::TestWithParam<DamagedCase>
{
};

// Runs two starts on one folder. The first meets the damage and repairs it, the second must find
// nothing to report.
TEST_P(DamagedFile, StartsWithDefaultsKeepsTheFileAndSaysSo)
{
    const DamagedCase& c = GetParam();
    const QString name = file_name(c.file);
    ConfigDirFixture dir;
    if (c.folder) {
        // The inner folder makes it non-empty, so the check for inside under the .bad name proves
        // that the folder was moved with its contents and not replaced by a new one.
        ASSERT_TRUE(QDir(dir.path("")).mkpath(dir.path(name + "/inside")));
    } else {
        dir.write(name, c.bytes);
    }
    MemorySecretStore store;
    if (c.file == Config::Settings) {
        EXPECT_EQ(load_settings(store), settings_default());
    } else {
        EXPECT_EQ(load_ui_prefs(), Prefs {});
    }
    const QString tag = c.file == Config::Settings ? "settings" : "prefs";
    // Both %2 places take the file name, so a settings case looks for "settings: settings.json
    // could not be read, kept as settings.json.bad".
    EXPECT_TRUE(
        dir.read("native.log")
            .contains(QStringLiteral("%1: %2 could not be read, kept as %2.bad").arg(tag, name).toUtf8()))
        << dir.read("native.log").toStdString();
    if (c.folder) {
        EXPECT_TRUE(QFileInfo(dir.path(name + ".bad/inside")).isDir());
    } else {
        EXPECT_EQ(dir.read(name + ".bad"), c.bytes);
    }

    // Kept aside once: the defaults stand in its place, and the next start
    // reads them without a word.
    EXPECT_EQ(dir.read(name), c.file == Config::Settings ? kSettingsText : kPrefsText);
    // One of these two is filled by the second start. The other keeps its initial value, so both
    // checks below can run for either file.
    SettingsDamage settings_again;
    FileDamage prefs_again = FileDamage::None;
    if (c.file == Config::Settings) {
        EXPECT_EQ(load_settings(store, &settings_again), settings_default());
    } else {
        EXPECT_EQ(load_ui_prefs(&prefs_again), Prefs {});
    }
    EXPECT_EQ(settings_again.file, FileDamage::None);
    EXPECT_EQ(prefs_again, FileDamage::None);
    // The log holds the lines of both starts, so a second report would make this count 2.
    EXPECT_EQ(dir.read("native.log").count("could not be read"), 1) << dir.read("native.log").toStdString();
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, testing::ValuesIn(damaged_cases()),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Bytes that are not UTF-8 inside a text spoil that value only: it takes its
// default, every other choice is read, the file is kept as <file>.bad and
// the log names the values, once.
struct UnreadableCase
{
    const char* name;
    Config file;
    QByteArray bytes;
    // Several names are joined by a comma and a space, as in "pttKey, token", and must stand in
    // the order the log uses.
    const char* keys; // as the log names them
    // The test calls the function that belongs to file; the other one is a filler that changes
    // nothing.
    std::function<void(Settings&)> settings; // applied to the defaults
    std::function<void(Prefs&)> prefs;
};
void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    print_case(c, os);
}

// Each case sets a broken text beside a sound choice that must still arrive. A list or map is one
// value here: the bad second entry of seenRequests costs the good "a" too, and a bad layer name
// costs the whole mapLayers. In these literals a hex escape runs on while hex digits follow:
// "\xfene" is the byte fe and then "ne", but a letter from a to f in place of the n would be
// swallowed.
std::vector<UnreadableCase> unreadable_cases()
{
    using C = Config;
    const auto none_s = [](Settings&) {};
    const auto none_p = [](Prefs&) {};
    return {
        { "settings_stray_byte", C::Settings, "{\"pttKey\":\"V\",\"overlayStyle\":\"hex\xff\"}",
            "overlayStyle", [](Settings& s) { s.pttKey = "V"; }, none_p },
        { "settings_overlong_form", C::Settings,
            "{\"siteUrl\":\"https://x.example/\xc0\xaf\",\"pttKey\":\"B\"}", "siteUrl",
            [](Settings& s) { s.pttKey = "B"; }, none_p },
        { "settings_surrogate", C::Settings, "{\"mapKey\":\"\xed\xa0\x80\",\"pttKey\":\"B\"}", "mapKey",
            [](Settings& s) { s.pttKey = "B"; }, none_p },
        { "settings_cut_thai_letter_and_token", C::Settings,
            "{\"pttKey\":\"\xe0\xb8\",\"token\":\"tok\xf5\",\"devHud\":true}", "pttKey, token",
            [](Settings& s) { s.devHud = true; }, none_p },
        { "prefs_microphone", C::Prefs, "{\"micId\":\"m\xc0\xaf\",\"pttMode\":false}", "micId", none_s,
            [](Prefs& p) { p.pttMode = false; } },
        { "prefs_one_seen_request", C::Prefs, "{\"seenRequests\":[\"a\",\"b\x80\"],\"masterVol\":40}",
            "seenRequests", none_s, [](Prefs& p) { p.masterVol = 40; } },
        { "prefs_map_layer_name", C::Prefs, "{\"mapLayers\":{\"zo\xfene\":false},\"bagTab\":2}", "mapLayers",
            none_s, [](Prefs& p) { p.bagTab = 2; } },
        { "prefs_array_form", C::Prefs, "[{},false,40,\"m\xff\"]", "micId", none_s,
            [](Prefs& p) {
                // In the array form the place decides the meaning: the second element is pttMode,
                // the third masterVol and the fourth micId, which is unreadable here and so stays
                // at its default.
                p.pttMode = false;
                p.masterVol = 40;
            } },
    };
}

class UnreadableText : public testing::TestWithParam<UnreadableCase>
{
};

// The expected result is built from the defaults plus the sound choices of the case, so a spoiled
// value that slips through and a sound one that gets lost both fail the comparison.
TEST_P(UnreadableText, SpoilsThatValueOnly)
{
    const UnreadableCase& c = GetParam();
    const QString name = file_name(c.file);
    ConfigDirFixture dir;
    dir.write(name, c.bytes);
    MemorySecretStore store;
    Settings settings = settings_default();
    Prefs prefs;
    if (c.file == Config::Settings) {
        c.settings(settings);
        SettingsDamage damage;
        EXPECT_EQ(load_settings(store, &damage), settings);
        // Values, as opposed to None, tells the caller that the file was read but some of its
        // texts were replaced.
        EXPECT_EQ(damage.file, FileDamage::Values);
    } else {
        c.prefs(prefs);
        FileDamage damage = FileDamage::None;
        EXPECT_EQ(load_ui_prefs(&damage), prefs);
        EXPECT_EQ(damage, FileDamage::Values);
    }
    const QString tag = c.file == Config::Settings ? "settings" : "prefs";
    // For the case with two spoiled values the line reads "settings: settings.json could not be
    // read in pttKey, token (not UTF-8 text, defaults used), kept as settings.json.bad".
    const QByteArray line
        = QStringLiteral("%1: %2 could not be read in %3 (not UTF-8 text, defaults used), kept as %2.bad")
              .arg(tag, name, QString::fromLatin1(c.keys))
              .toUtf8();
    EXPECT_EQ(dir.read("native.log").count(line), 1) << dir.read("native.log").toStdString();
    EXPECT_EQ(dir.read(name + ".bad"), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableText, testing::ValuesIn(unreadable_cases()),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Text in Thai and other scripts is UTF-8 like any other: nothing is spoiled.
TEST(ConfigFiles, WellFormedTextOfAnyScriptIsRead)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    // The escaped bytes are a four-byte emoji and U+202E, an invisible control that turns the
    // writing direction. Both are well-formed UTF-8 and must arrive unchanged.
    dir.write("settings.json", "{\"pttKey\":\"ทดสอบ\",\"overlayStyle\":\"\xf0\x9f\xa6\x96\xe2\x80\xae\"}");
    SettingsDamage damage;
    const Settings s = load_settings(store, &damage);
    EXPECT_EQ(s.pttKey, QStringLiteral("ทดสอบ"));
    EXPECT_EQ(s.overlayStyle, QStringLiteral("🦖\u202e"));
    EXPECT_EQ(damage.file, FileDamage::None);
    EXPECT_FALSE(dir.exists("settings.json.bad"));
}

// A byte-order mark, as some editors write one, is no damage: the choices are read.
TEST(ConfigFiles, ByteOrderMarkIsRead)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    dir.write("settings.json", "\xEF\xBB\xBF{\"pttKey\":\"V\"}");
    dir.write("ui-prefs.json", "\xEF\xBB\xBF{\"pttMode\":false}");
    EXPECT_EQ(load_settings(store).pttKey, "V");
    EXPECT_FALSE(load_ui_prefs().pttMode);
    // The choices alone would not prove the point, since a file with some spoiled values also
    // gives its sound ones. The missing .bad file shows that no damage was seen.
    EXPECT_FALSE(dir.exists("settings.json.bad"));
    EXPECT_FALSE(dir.exists("ui-prefs.json.bad"));
}

// Files grow no larger than `bytes` while it lives, as on a full disk; the
// write fails instead of the process getting SIGXFSZ.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default;
    // once ignored, a write past the limit returns an error. Both settings hold for the whole
    // process, so native.log is limited as well.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        // Lowers the soft limit and leaves the hard one alone: a process without privileges cannot
        // raise a hard limit again, and the destructor could then not restore it.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse, so the signal stays ignored until the old limit is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved {};
    void (*m_signal)(int) = nullptr;
};

struct UnwritableCase
{
    const char* name;
    bool full_disk; // else a read-only folder
};
void PrintTo(const UnwritableCase& c, std::ostream* os)
{
    print_case(c, os);
}

class UnwritableFolder : public testing::TestWithParam<UnwritableCase>
{
};

// Saves a good pair of files, makes the folder refuse the next pair, and then checks the reasons,
// the old bytes, the loaded values and the list of files.
TEST_P(UnwritableFolder, SaveFailsWithItsReasonAndThePreviousFileStays)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    Settings before = settings_default();
    before.pttKey = QStringLiteral("V");
    Prefs prefs_before;
    prefs_before.masterVol = 40.0f;
    ASSERT_TRUE(save_settings(before, store).isEmpty());
    ASSERT_TRUE(save_ui_prefs(prefs_before).isEmpty());
    const QByteArray settings_text = dir.read("settings.json");
    const QByteArray prefs_text = dir.read("ui-prefs.json");

    Settings after = before;
    after.pttKey = QStringLiteral("B");
    after.communityInviteUrl = QString(4096, QLatin1Char('x')); // larger than the full disk takes
    Prefs prefs_after;
    // 200 entries of 16 characters make 3200 bytes before quotes and commas. That has to exceed
    // the limit set below, the size of both earlier files together; if the default texts grow past
    // it, this save fits and the test fails.
    prefs_after.seenRequests = QStringList(200, QStringLiteral("0123456789abcdef"));
    QString settings_error, prefs_error;
    {
        // Optionals let each case switch on its own obstacle, and the end of the block lifts it
        // before the files are read back.
        std::optional<WithoutFileOverride> no_override;
        std::optional<FileSizeLimit> full;
        if (GetParam().full_disk) {
            full.emplace(settings_text.size() + prefs_text.size());
        } else {
            // Without write permission on the folder no file in it can be created, renamed or
            // removed. The execute bit stays, since paths inside could not be reached without it.
            ASSERT_TRUE(QFile::setPermissions(dir.path(""), QFile::ReadOwner | QFile::ExeOwner));
            no_override.emplace();
        }
        settings_error = save_settings(after, store);
        prefs_error = save_ui_prefs(prefs_after);
    }
    // Write permission has to return before the loads below and before the folder is cleared away.
    // In the full-disk case this does no harm.
    QFile::setPermissions(dir.path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(settings_error.isEmpty());
    EXPECT_FALSE(prefs_error.isEmpty());
    EXPECT_EQ(dir.read("settings.json"), settings_text);
    EXPECT_EQ(dir.read("ui-prefs.json"), prefs_text);
    EXPECT_EQ(load_settings(store), before);
    EXPECT_EQ(load_ui_prefs(), prefs_before);
    // The preferences are saved without a word to the player: the log says why they did not last.
    if (GetParam().full_disk) {
        // A full disk must give this exact text, while the read-only folder is only required to
        // give some reason.
        EXPECT_EQ(settings_error, QString::fromUtf8(kTextDiskFull));
        EXPECT_TRUE(dir.read("native.log").contains("prefs: ui-prefs.json could not be saved: "));
    }
    // No temporary file is left behind in the folder.
    QStringList files = QDir(dir.path("")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The log may or may not have been written by now, so it is left out. Hidden files are listed
    // too, so a temporary file whose name starts with a dot would show up.
    files.removeAll(QStringLiteral("native.log"));
    EXPECT_EQ(files, QStringList({ "settings.json", "ui-prefs.json" })) << files.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableFolder,
    testing::Values(UnwritableCase { "read_only_folder", false }, UnwritableCase { "full_disk", true }),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// What stands at the token's temporary name (a link planted there, pointing
// at a file or at nothing yet, or a file an ended write left) is never
// written through: the token lands in its own private file, and a link is
// told in the log.
TEST(TokenFile, NothingIsWrittenThroughWhatStandsAtTheTemporaryName)
{
    struct Case
    {
        const char* name;
        bool link;
        bool target_exists;
    };
    const Case cases[] = {
        { "link to a file", true, true },
        { "link to nothing yet", true, false },
        { "file left behind", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDirFixture dir;
        // The target lies in a folder of its own, so a write through the link would land outside
        // the configuration folder.
        QTemporaryDir elsewhere;
        const QString target = QDir(elsewhere.path()).filePath("target");
        if (c.target_exists) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the other file");
        }
        const QString tmp = DesktopSecretStore::file_path() + ".tmp";
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, tmp));
        } else {
            dir.write("session-token.tmp", "half a tok");
        }
        DesktopSecretStore store(1000, false);
        // The returned text names the place of the token, not the token itself; it is what
        // settings.json carries under "token".
        ASSERT_EQ(store.store(QStringLiteral("the-token")), QStringLiteral("protected:file"));

        EXPECT_EQ(dir.read("session-token"), "the-token");
        // Reading the content is not enough: had the link itself been renamed into place, the read
        // would follow it and still find the token.
        EXPECT_FALSE(QFileInfo(DesktopSecretStore::file_path()).isSymLink());
        EXPECT_EQ(QFile::permissions(DesktopSecretStore::file_path()) & kOthersMayTouch, 0);
        // exists() follows links and is false for one that points at nothing, so isSymLink() is
        // needed to notice such a link left behind.
        EXPECT_FALSE(QFileInfo(tmp).exists() || QFileInfo(tmp).isSymLink());
        QFile other(target);
        if (c.target_exists) {
            ASSERT_TRUE(other.open(QIODevice::ReadOnly));
            EXPECT_EQ(other.readAll(), "the other file");
        } else {
            // In this case the link pointed at nothing, so a write through it would have created
            // the target.
            EXPECT_FALSE(other.exists());
        }
        // Compared with c.link so that it works both ways: a link must be reported, and a plain
        // leftover file must not be.
        EXPECT_EQ(dir.read("native.log")
                      .contains("session-token.tmp was a link; it is removed and nothing is "
                                "written through it"),
            c.link)
            << dir.read("native.log").toStdString();
    }
}

// A damaged settings.json no longer names the token's place, but the token
// that still rests in its private file keeps the player signed in: the file
// written in its place names the token again.
TEST(DamagedSettings, TheTokenThatStillRestsKeepsThePlayerSignedIn)
{
    struct Case
    {
        const char* name;
        // Returns nothing because ASSERT macros need a void function. A failed one leaves the
        // lambda but not the test, which goes on with the failure recorded.
        std::function<void(const ConfigDirFixture&)> damage;
    };
    const QString name = QStringLiteral("settings.json");
    // Some of these would trap a careless read: a plain open of a fifo waits for a writer, and
    // /dev/zero never comes to an end. The last case is well-formed apart from one byte in the
    // token's place.
    const Case cases[] = {
        { "garbage", [&](const ConfigDirFixture& d) { d.write(name, "\x01garbage{{"); } },
        { "empty", [&](const ConfigDirFixture& d) { d.write(name, ""); } },
        { "fifo",
            [&](const ConfigDirFixture& d) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(d.path(name)), 0600), 0);
            } },
        { "link to /dev/zero",
            [&](const ConfigDirFixture& d) { ASSERT_TRUE(QFile::link("/dev/zero", d.path(name))); } },
        { "60 MB", [&](const ConfigDirFixture& d) { d.write(name, QByteArray(60 << 20, '{')); } },
        { "folder",
            [&](const ConfigDirFixture& d) { ASSERT_TRUE(QDir().mkpath(d.path(name + "/inside"))); } },
        { "token not text",
            [&](const ConfigDirFixture& d) { d.write(name, "{\"token\":\"protected:fil\xff\"}"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDirFixture dir;
        DesktopSecretStore store(1000, false);
        ASSERT_EQ(store.store(QStringLiteral("tok-still-here")), QStringLiteral("protected:file"));
        // The token is stored first, so it already rests in its private file when settings.json is
        // spoiled.
        c.damage(dir);
        SettingsDamage damage;
        EXPECT_EQ(load_settings(store, &damage).token, QStringLiteral("tok-still-here"));
        // The kind of damage differs between the cases, since one bad text is not a wholly
        // unreadable file, so the check asks for any damage at all.
        EXPECT_NE(damage.file, FileDamage::None);
        EXPECT_FALSE(damage.token);
        // The file must name the place again and not hold the token. The match includes the space
        // after the colon, so it depends on how the writer lays out its JSON.
        EXPECT_TRUE(dir.read(name).contains(R"("token": "protected:file")")) << dir.read(name).constData();
        // A new store makes sure that the token is found from what rests on disk, not from
        // anything the first store may still hold in memory.
        DesktopSecretStore next(1000, false);
        EXPECT_EQ(load_settings(next).token, QStringLiteral("tok-still-here"));
    }
}

} // namespace
