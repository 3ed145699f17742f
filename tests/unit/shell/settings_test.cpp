/*
 * Fixes the file form of the settings, their migration from older files, and the way the session
 * token is kept out of them. Most reader and writer tests compare whole records, while the
 * migration and token tests run load_settings and save_settings against a temporary folder and a
 * secret store. The settings file then holds only a marker, which the store turns back into the
 * token. Keyring tests use a SlowKeyring whose answers come late, on release() or as refusals, so
 * the order of store, erase, load and answer is what they examine. The last tests cover which site
 * addresses are accepted.
 */
#include "app/overlaymodule.h"
#include "config/settings.h"
#include "overlay/overlaylogic.h"
#include "platform/hotkeys.h"
#include "platform/singleinstance.h"

#include "shell_test_support.h"
#include "waits.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compared byte for byte: key order, two-space indent, null for an unset optional and the lack of
// a final newline all belong to the form.
const char* const kDefaultsFile = R"({
  "siteUrl": "https://voice.selvarmouth.th",
  "pttKey": "T",
  "overlayKey": "F4",
  "appKey": "F3",
  "keysV": 2,
  "mapKey": "M",
  "token": null,
  "overlayStyle": "numbers",
  "overlayCorner": "bl",
  "overlayScale": 0.75,
  "overlayScaleV": 1,
  "overlayX": null,
  "overlayY": null,
  "devHud": false,
  "hudV": 2,
  "renderMode": "auto",
  "gameServerAddress": "203.0.113.10",
  "communityInviteUrl": "https://voice.selvarmouth.th/invite"
})";

TEST(SettingsWriter, DefaultsHaveTheExactFileForm)
{
    EXPECT_EQ(settings_to_json(settings_default()), QByteArray(kDefaultsFile));
}

// Untouched settings give the HUD its own defaults, and each key starts as
// the first of its choice list.
TEST(SettingsDefaults, TheHudAndTheKeysStartWhereTheirRulesDo)
{
    const Settings s = settings_default();
    const map::HudSettings from_settings = hud_settings(s);
    const map::HudSettings hud;
    EXPECT_EQ(from_settings.style, hud.style);
    EXPECT_EQ(from_settings.corner, hud.corner);
    EXPECT_EQ(from_settings.scale, hud.scale);
    EXPECT_EQ((QStringList { from_settings.ptt_key, from_settings.app_key, from_settings.overlay_key,
                  from_settings.map_key }),
        (QStringList { hud.ptt_key, hud.app_key, hud.overlay_key, hud.map_key }));
    EXPECT_EQ((QStringList { s.pttKey, s.appKey, s.overlayKey, s.mapKey }),
        (QStringList { ptt_key_choices().first(), app_key_choices().first(), overlay_key_choices().first(),
            map_key_choices().first() }));
    // An unknown style name must fall back to the same style the settings start with.
    EXPECT_EQ(hud_style_checked(QStringLiteral("no such look")), s.overlayStyle);
    // Comparisons with NaN are false, so a clamp made only of bound checks could let it through.
    // The default scale, 0.75, is expected instead.
    EXPECT_EQ(hud_scale_clamped(std::nan("")), float(s.overlayScale));
}

TEST(SettingsWriter, EveryFieldOfTheTableRoundTrips)
{
    Settings s;
    s.siteUrl = QStringLiteral("http://127.0.0.1:8189/");
    s.pttKey = QStringLiteral("Backquote \"quoted\" ไทย");
    s.overlayKey = QStringLiteral("F7");
    s.appKey = QStringLiteral("F8");
    // The largest value 32 bits can hold; the too_big_u32 case below is one higher.
    s.keysV = 4294967295u;
    s.mapKey = QStringLiteral("Tab");
    s.token = QStringLiteral("protected:memory");
    s.overlayStyle = QStringLiteral("hex");
    s.overlayCorner = QStringLiteral("tr");
    // Has more digits than a float keeps, so a detour through float would break the final
    // comparison.
    s.overlayScale = 1.2345678901;
    s.overlayScaleV = 7;
    s.overlayX = -12.5;
    s.overlayY = 3.0;
    s.devHud = true;
    s.hudV = 9;
    s.renderMode = QStringLiteral("software");
    s.gameServerAddress = QStringLiteral("198.51.100.4");
    s.communityInviteUrl = QStringLiteral("https://example.org/join");
    // Every field differs from its default, so the table misses none.
    const Settings d;
    const auto fields = settings_fields();
    for (const auto& f : fields) {
        // The member is a variant of pointers to fields of different types. Visiting it picks the
        // same field from both records, and their written forms are compared.
        const auto a = std::visit([&](auto m) { return recordio::write_value(s.*m); }, f.member);
        const auto b = std::visit([&](auto m) { return recordio::write_value(d.*m); }, f.member);
        // A field added to the table but given no value above fails here, under its key.
        EXPECT_NE(a, b) << f.key;
    }
    const auto back = parse_settings_json(settings_to_json(s));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);
}

struct InvalidCase
{
    const char* name;
    const char* text;
};

class SettingsInvalid : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(SettingsInvalid, WholeFileIsRejected)
{
    // One bad value refuses the whole record; valid keys beside it are not handed back.
    EXPECT_FALSE(parse_settings_json(GetParam().text).has_value());
}

// The u32 fields take only numbers written without a fraction, from 0 to 4294967295: 2.0 is
// refused although its value is whole, and -1 and 4294967296 lie just outside. The null refused
// here for a bool and a text is accepted for optional fields such as token.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsInvalid,
    ::testing::Values(InvalidCase { "not_json", "{nope" }, InvalidCase { "trailing", "{} x" },
        InvalidCase { "array", "[]" }, InvalidCase { "repeated_key", R"({"pttKey":"T","pttKey":"V"})" },
        InvalidCase { "string_for_u32", R"({"keysV":"2"})" },
        InvalidCase { "number_for_text", R"({"pttKey":5})" },
        InvalidCase { "null_for_bool", R"({"devHud":null})" },
        InvalidCase { "fraction_for_u32", R"({"hudV":2.5})" },
        InvalidCase { "whole_fraction_for_u32", R"({"keysV":2.0})" },
        InvalidCase { "negative_u32", R"({"keysV":-1})" },
        InvalidCase { "too_big_u32", R"({"keysV":4294967296})" },
        InvalidCase { "null_for_text", R"({"siteUrl":null})" }),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting beyond the JSON depth limit makes the file invalid, even under a key
// the reader would skip.
TEST(SettingsReader, DeeplyNestedFileIsRejected)
{
    // With the object around it this is 200001 levels deep, enough to exhaust the stack of a
    // recursive reader that has no limit. The accepted text below is four levels deep, which shows
    // that the unknown key is not the cause.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(parse_settings_json(QByteArray::fromStdString(R"({"later":)" + deep + "}")).has_value());
    EXPECT_TRUE(parse_settings_json(R"({"later":[[[1]]]})").has_value());
}

TEST(SettingsReader, UnknownKeysAreSkippedAndNullsMeanAbsent)
{
    // The one real value, 0.75, is the default scale, so the result must equal the defaults.
    // Blanks around the object are allowed, unlike other trailing text.
    const auto s = parse_settings_json(
        R"(  {"whatever":[1,{"a":2}],"overlayX":null,"overlayScale":0.75,"token":null} )");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(*s, settings_default());
}

struct MigrationCase
{
    const char* name;
    const char* text;
    // Whether the load itself has to rewrite the file.
    bool saves;
    std::function<void(Settings&)> expect; // turns the defaults into the expected record
};

class SettingsMigration : public ::testing::TestWithParam<MigrationCase>
{
};

TEST_P(SettingsMigration, LoadAppliesAndSavesOnlyWhenChanged)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    dir.write("settings.json", GetParam().text);
    const Settings loaded = load_settings(store);
    Settings expected;
    GetParam().expect(expected);
    EXPECT_EQ(loaded, expected);
    // Read after the load with no save in between, so a difference can only come from
    // load_settings. Without a migration the bytes must stay as they were: "{}" is not expanded to
    // the full form.
    const QByteArray after = dir.read("settings.json");
    if (GetParam().saves)
        EXPECT_EQ(after, settings_to_json(expected));
    else
        EXPECT_EQ(after, QByteArray(GetParam().text));
}

// Each missing or old version number selects its own step. At scale version 0 a value very near 1,
// such as 1.00005, becomes the default 0.75, while 1.2 stays. A site address is reset only when
// its host is a subdomain of the tunnel domain; the bare domain, or the name inside a path, leaves
// the file alone.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsMigration,
    ::testing::Values(MigrationCase { "empty_object", "{}", false, [](Settings&) {} },
        MigrationCase { "old_keys",
            R"({"keysV":1,"overlayKey":"F7","appKey":"F8","pttKey":"V","mapKey":"N"})", true,
            [](Settings& s) {
                // Key version 1 is below the current 2, so F7 and F8 give way to the defaults F4
                // and F3, while the talk and map keys are kept.
                s.pttKey = "V";
                s.mapKey = "N";
            } },
        MigrationCase { "hud_v0", R"({"hudV":0,"overlayStyle":"panel","overlayX":300})", true,
            [](Settings& s) { s.overlayStyle = "hex"; } },
        MigrationCase { "hud_v1", R"({"hudV":1,"overlayStyle":"panel","overlayX":300})", true,
            [](Settings& s) {
                // From HUD version 1 the style and position survive and only the version rises to
                // 2. From version 0 the same input turns into "hex" and loses its position.
                s.overlayStyle = "panel";
                s.overlayX = 300;
            } },
        MigrationCase {
            "scale_near_one", R"({"overlayScaleV":0,"overlayScale":1.00005})", true, [](Settings&) {} },
        MigrationCase { "scale_kept", R"({"overlayScaleV":0,"overlayScale":1.2})", true,
            [](Settings& s) { s.overlayScale = 1.2; } },
        MigrationCase { "old_tunnel_host", R"({"siteUrl":"https://abc-def.trycloudflare.com/"})", true,
            [](Settings&) {} },
        MigrationCase { "tunnel_in_path_only", R"({"siteUrl":"https://example.org/trycloudflare.com"})",
            false, [](Settings& s) { s.siteUrl = "https://example.org/trycloudflare.com"; } },
        MigrationCase { "bare_tunnel_domain", R"({"siteUrl":"https://trycloudflare.com"})", false,
            [](Settings& s) { s.siteUrl = "https://trycloudflare.com"; } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, InvalidFileIsKeptAsBadCopyAndDefaultsAreUsed)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    // Only keysV has the wrong type, yet the valid talk key "B" must not survive either.
    dir.write("settings.json", R"({"keysV":"two","pttKey":"B"})");
    EXPECT_EQ(load_settings(store), settings_default());
    EXPECT_EQ(dir.read("settings.json.bad"), QByteArray(R"({"keysV":"two","pttKey":"B"})"));
}

TEST(SettingsToken, PlainTokenOfAnOldFileMovesIntoTheStore)
{
    ConfigDirFixture dir;
    MemorySecretStore store;
    dir.write("settings.json", R"({"token":"s3cret-token"})");
    // The load does the whole move: the caller gets the token, the store keeps it, and the file is
    // rewritten with the marker that the store returned.
    const Settings s = load_settings(store);
    ASSERT_TRUE(s.token.has_value());
    EXPECT_EQ(*s.token, "s3cret-token");
    EXPECT_EQ(store.m_token, std::optional<QString>("s3cret-token"));
    const QByteArray file = dir.read("settings.json");
    EXPECT_FALSE(file.contains("s3cret-token"));
    EXPECT_TRUE(file.contains(R"("token": "protected:memory")"));
    // A second load reads it back through the marker and writes nothing.
    EXPECT_EQ(load_settings(store).token, s.token);
    EXPECT_EQ(dir.read("settings.json"), file);
}

TEST(SettingsToken, MarkerWhoseSecretIsGoneReadsAsSignedOut)
{
    ConfigDirFixture dir;
    // A new store holds no token, so it knows the marker but has nothing to return for it.
    MemorySecretStore store;
    dir.write("settings.json", R"({"token":"protected:memory"})");
    EXPECT_FALSE(load_settings(store).token.has_value());
}

TEST(SettingsToken, FileStoreIsPrivateToTheUser)
{
    ConfigDirFixture dir;
    DesktopSecretStore store(1000, false);
    const auto marker = store.store(QStringLiteral("tok"));
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(store.fetch(*marker), std::optional<QString>("tok"));
    const auto perms = QFile::permissions(DesktopSecretStore::file_path());
    EXPECT_EQ(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    store.erase();
    // The marker from before the erase is used again on purpose: holding an old marker must not
    // bring the token back.
    EXPECT_FALSE(store.fetch(*marker).has_value());
}

// Storing never waits for the keyring: the marker comes at once, the job's
// answer later. A keyring that refuses leaves the token in the private file,
// and one still unanswered at the end leaves it there too.
TEST(SettingsToken, KeyringJobsAreQueuedAndTheirAnswersApplied)
{
    struct Case
    {
        const char* name;
        bool works;
        bool ends_before_the_answer;
        // Compared only in the cases that wait for the answer; the third case skips that block.
        bool in_keyring;
        bool in_file;
    };
    const Case cases[] = {
        { "answered", true, false, true, false },
        { "refused", false, false, false, true },
        { "unanswered at the end", true, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDirFixture dir;
        auto* keyring = new SlowKeyring(50, c.works);
        std::optional<QString> marker;
        {
            // The store takes ownership of the keyring. The raw pointer serves to look inside it
            // and dangles once this block ends.
            DesktopSecretStore store(std::unique_ptr<Keyring>(keyring), 2000);
            marker = store.store(QStringLiteral("tok"));
            ASSERT_EQ(marker, std::optional<QString>("protected:keyring"));
            // The keyring answers through a timer, which needs the event loop. None has run yet,
            // so the job must still be open.
            EXPECT_TRUE(store.busy());
            if (!c.ends_before_the_answer) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !store.busy(); }, 2000));
                EXPECT_EQ(keyring->stored().has_value(), c.in_keyring);
                EXPECT_EQ(store.fetch(*marker), std::optional<QString>("tok"));
                EXPECT_EQ(QFile::exists(DesktopSecretStore::file_path()), c.in_file);
            }
        }
        // By now the store is destroyed. In the third case its keyring went with it after no
        // answer, so the token has to be in the file already.
        EXPECT_EQ(QFile::exists(DesktopSecretStore::file_path()), c.in_file);
        // Stands for the next start, which has only the file to read from.
        DesktopSecretStore next(1000, false);
        EXPECT_EQ(next.fetch(QStringLiteral("protected:file")).has_value(), c.in_file);
    }
}

// A keyring write that has not answered in its time leaves the token in the
// private file (and a save meanwhile puts it there too, still naming the
// keyring); the answer still counts when it comes: taken, the file goes;
// refused, the token stays in the file and later ones go there at once.
TEST(SettingsToken, AKeyringWriteAnsweredAfterItsTimeStillCounts)
{
    for (const bool works : { true, false }) {
        SCOPED_TRACE(works ? "taken" : "refused");
        ConfigDirFixture dir;
        auto* keyring = new SlowKeyring(SlowKeyring::kHeld, works);
        DesktopSecretStore store(std::unique_ptr<Keyring>(keyring), 100);
        ASSERT_EQ(store.store(QStringLiteral("tok")), QStringLiteral("protected:keyring"));
        // The store stops being busy once its 100 ms have passed, although the keyring still holds
        // the job.
        ASSERT_TRUE(wait_until([&] { return !store.busy(); }, 5000));
        EXPECT_EQ(dir.read("session-token"), "tok");
        // Removed so that the next check proves the second store wrote the file itself, rather
        // than finding the first one's copy.
        QFile::remove(DesktopSecretStore::file_path());
        ASSERT_EQ(store.store(QStringLiteral("tok")), QStringLiteral("protected:keyring"));
        EXPECT_EQ(dir.read("session-token"), "tok");
        ASSERT_TRUE(wait_until([&] { return !store.busy(); }, 5000));
        // Runs the held answers at once and in order, so the checks below need no waiting.
        keyring->release();
        EXPECT_EQ(keyring->stored().has_value(), works);
        EXPECT_EQ(dir.exists("session-token"), !works);
        // The marker names the keyring in both rounds. After a refusal it must still lead to the
        // token, which then rests in the file.
        EXPECT_EQ(store.fetch(QStringLiteral("protected:keyring")), QStringLiteral("tok"));
        EXPECT_EQ(store.store(QStringLiteral("tok")),
            works ? QStringLiteral("protected:keyring") : QStringLiteral("protected:file"));
    }
}

// A sign-out right after a sign-in: the erase follows the store in order,
// and no token is left anywhere.
TEST(SettingsToken, EraseAfterAStoreLeavesNoToken)
{
    for (bool works : { true, false }) {
        SCOPED_TRACE(works);
        ConfigDirFixture dir;
        auto* keyring = new SlowKeyring(50, works);
        DesktopSecretStore store(std::unique_ptr<Keyring>(keyring), 2000);
        store.store(QStringLiteral("tok"));
        // No event loop runs between these two calls, so the erase meets a store that is still
        // unanswered.
        store.erase();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.busy(); }, 2000));
        EXPECT_FALSE(keyring->stored().has_value());
        EXPECT_FALSE(QFile::exists(DesktopSecretStore::file_path()));
    }
}

// The start-up's read of a token in the keyring: an answer before the
// time-out is read at load; one after it still signs the player in; one
// that never comes leaves the token where it rests. A save before the answer
// never erases it; a sign-in or sign-out before it wins over the answer.
TEST(SettingsToken, AKeyringThatAnswersLateKeepsTheTokenAndHandsItOver)
{
    enum class Between { Save, SignIn, SignOut };
    struct Case
    {
        const char* name;
        int answer_ms; // SlowKeyring::kHeld: never
        Between between;
        const char* loaded; // what the start reads at once
        const char* late; // what arrives after the start went on
        const char* in_keyring; // once everything has answered
        bool marker_kept;
    };
    // The store waits 100 ms, so an answer after 20 ms is in time and one after 300 ms is late.
    const Case cases[] = {
        { "before the time-out", 20, Between::Save, "tok", nullptr, "tok", true },
        { "after the time-out", 300, Between::Save, nullptr, "tok", "tok", true },
        { "never", SlowKeyring::kHeld, Between::Save, nullptr, nullptr, "tok", true },
        { "after a sign-in", 300, Between::SignIn, nullptr, nullptr, "new", true },
        { "after a sign-out", 300, Between::SignOut, nullptr, nullptr, nullptr, false },
    };
    const auto opt = [](const char* t) { return t ? std::optional<QString>(t) : std::nullopt; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDirFixture dir;
        dir.write("settings.json", R"({"token":"protected:keyring"})");
        auto* keyring = new SlowKeyring(c.answer_ms);
        // Puts the token into the keyring before the store exists. The release below matters only
        // for the held keyring; the timed ones deliver through the wait after it.
        keyring->write({}, QStringLiteral("tok"), [](bool) {});
        keyring->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return keyring->stored().has_value(); }, 2000));
        DesktopSecretStore store(std::unique_ptr<Keyring>(keyring), 100);
        QStringList late;
        store.late_token = [&](const QString& token) { late << token; };
        bool ready = false;
        store.read_ahead(QStringLiteral("protected:keyring"), [&] { ready = true; });
        // Has to come true in every case, even when the keyring never answers, because the
        // start-up must go on after the time-out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 2000));

        Settings s = load_settings(store);
        EXPECT_EQ(s.token, opt(c.loaded));
        if (c.between == Between::SignIn)
            s.token = QStringLiteral("new");
        if (c.between == Between::SignOut) {
            s.token.reset();
            // The erase comes before the saves and before the late answer, so that answer finds
            // the sign-out already made.
            store.erase();
        }
        // The start-up's own save, and the player's changes after it.
        ASSERT_EQ(save_settings(s, store), QString());
        ASSERT_EQ(save_settings(s, store), QString());
        // When the load timed out, the record has no token, yet saving it must keep the marker;
        // otherwise the next start could not find the token. Only the sign-out drops it.
        EXPECT_EQ(dir.read("settings.json").contains(R"("token": "protected:keyring")"), c.marker_kept);

        if (c.answer_ms != SlowKeyring::kHeld) {
            // Without this wait the check of the late tokens could pass merely because the answer
            // had not come yet.
            ASSERT_TRUE(QTest::qWaitFor([&] { return keyring->reads_answered() == 1; }, 2000));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.busy(); }, 2000));
        EXPECT_EQ(late, c.late ? QStringList { c.late } : QStringList {});
        // A sign-in's or sign-out's own job answers as late as the read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return keyring->stored() == opt(c.in_keyring); }, 2000));
    }
}

// A test copy's keyring entry is its folder's own, never the user's.
TEST(SettingsToken, KeyringEntryBelongsToTheConfigurationFolder)
{
    // Clears a value inherited from the environment, so the plain key is seen first.
    qunsetenv("MORKALIN_CONFIG_DIR");
    EXPECT_EQ(DesktopSecretStore::keyring_key(), "session-token");
    QString first;
    {
        ConfigDirFixture a;
        first = DesktopSecretStore::keyring_key();
        EXPECT_TRUE(first.startsWith("session-token-Test-")) << first.toStdString();
        // Cutting off "session-token-" leaves the part that starts with "Test-". The same part
        // must occur in the lock path, so both names follow the same folder.
        EXPECT_TRUE(instance_names().lock_path.contains(first.mid(QStringLiteral("session-token-").size())));
    }
    // Created only after the first fixture is gone, since a fixture's destructor unsets the
    // variable and would clear the folder of one still in use.
    ConfigDirFixture b;
    EXPECT_NE(DesktopSecretStore::keyring_key(), first);
}

// The token goes only where the address protects it.
TEST(SettingsToken, SessionTokenOnlyForProtectedAddresses)
{
    struct Case
    {
        const char* site;
        bool token;
        bool sent;
    };
    // Plain http gets the token only on the loopback address. The last row has a good address but
    // no token, so there is nothing to send.
    const Case cases[] = {
        { "https://voice.example.org", true, true },
        { "http://127.0.0.1:8189/", true, true },
        { "http://voice.example.org", true, false },
        { "https://voice.example.org", false, false },
    };
    for (const Case& c : cases) {
        Settings s;
        s.siteUrl = c.site;
        if (c.token)
            s.token = QStringLiteral("tok");
        EXPECT_EQ(session_token(s).has_value(), c.sent) << c.site;
    }
}

struct UrlCase
{
    const char* url;
    bool ok;
};

class SiteUrlRule : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(SiteUrlRule, OnlyHttpsOrLoopbackHttp)
{
    // The function returns a description of the problem, and an empty text means the address is
    // accepted.
    EXPECT_EQ(site_url_problem(GetParam().url).isEmpty(), GetParam().ok) << GetParam().url;
}

// Plain http passes for the three loopback spellings, with or without trailing slashes. The ftp
// row shows that a loopback host does not excuse another scheme.
INSTANTIATE_TEST_SUITE_P(Cases, SiteUrlRule,
    ::testing::Values(UrlCase { "https://voice.example.org/", true },
        UrlCase { "http://127.0.0.1:8189", true }, UrlCase { "http://localhost:8189//", true },
        UrlCase { "http://[::1]:8189", true }, UrlCase { "http://voice.example.org", false },
        UrlCase { "ftp://127.0.0.1", false }, UrlCase { "nonsense", false }, UrlCase { "", false }));

TEST(SiteBase, DropsEveryTrailingSlash)
{
    EXPECT_EQ(site_base("https://a.b//"), "https://a.b");
}

} // namespace
