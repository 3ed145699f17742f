// The real client binary in a private configuration folder: what a user sees
// of the start-up (log, trim, migration, single instance, snapshot), and the
// sign-in through the stand-in service's own sign-in page.
#include "../../unit/shell/shell_test_support.h"
#include "test_paths.h"

#include "app/app.h"
#include "config/log.h"
#include "config/secretstore.h"
#include "platform/notify.h"
#include "platform/urlopen.h"
#include "version.h"
#include "waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kClient = morkalin_binary_path("bin/morkalin-voice");
const QString kStandin = morkalin_binary_path("bin/morkalin-standin");

class Client : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(QFile::exists(kClient));
        env = QProcessEnvironment::systemEnvironment();
        env.insert("MORKALIN_CONFIG_DIR", dir.path());
        env.insert("XDG_DATA_HOME", data.path());
        // No input threads: keys pressed by other tests must not reach us.
        env.insert("MORKALIN_OFFSCREEN", "");
    }
    void TearDown() override
    {
        for (auto& p : running) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(1000);
        }
    }
    QProcess* launch(const QStringList& args = {})
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(kClient, args);
        running.push_back(std::move(p));
        return running.back().get();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool visible_window_of(qint64 pid)
    {
        QProcess x;
        x.start("xdotool", { "search", "--onlyvisible", "--pid", QString::number(pid) });
        x.waitForFinished(3000);
        return !x.readAllStandardOutput().trimmed().isEmpty();
    }

    QTemporaryDir dir, data;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> running;
};

TEST_F(Client, StartsQuietlyTrimsMigratesAndASecondCopyRaisesIt)
{
    QByteArray big;
    while (big.size() < 250000)
        big += "2020-01-01 00:00:00 old line of an earlier run\n";
    write("native.log", big);
    write("settings.json", R"({"keysV":1,"overlayKey":"F7","appKey":"F8","token":"plain-old-token"})");

    QProcess* first = launch({ "--quiet" });
    ASSERT_TRUE(first->waitForStarted());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return read("native.log").contains("start v" MORKALIN_VERSION); }, 10000));
    const QByteArray log = read("native.log");
    EXPECT_LT(log.size(), 100000 + 4000);
    EXPECT_TRUE(log.startsWith("2020-01-01 00:00:00 old line")); // cut at a line start
    ASSERT_TRUE(QTest::qWaitFor([&] { return read("settings.json").contains("\"keysV\": 2"); }, 10000));
    const QByteArray settings = read("settings.json");
    EXPECT_TRUE(settings.contains(R"("appKey": "F3")"));
    EXPECT_FALSE(settings.contains("plain-old-token"));
    EXPECT_TRUE(QFile::exists(path("app-icon.png")));
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath("applications/th.selvarmouth.voice.desktop")));
    // --quiet: hidden in the tray
    EXPECT_TRUE(stays_true_for([&] { return !visible_window_of(first->processId()); }, 500));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(kClient, {});
    // It waits for the first copy to listen, which it does once its state is made.
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The hidden copy builds its window now: on a loaded machine that takes a while.
    EXPECT_TRUE(wait_until([&] { return visible_window_of(first->processId()); }, 30000));
    EXPECT_EQ(read("native.log").count("start v" MORKALIN_VERSION), 1); // the second copy wrote nothing
    EXPECT_EQ(first->state(), QProcess::Running);
}

// The folder holds the log and, without a keyring, the session token: an
// earlier copy left it open to everybody (0755, the log 0644); from this start
// on only its user may enter it or read a file in it.
TEST_F(Client, KeepsItsFolderAndFilesToItsUser)
{
    const auto everybody = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | everybody));
    write("native.log", "2020-01-01 00:00:00 an earlier run\n");
    ASSERT_TRUE(QFile::setPermissions(
        path("native.log"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QProcess* p = launch({ "--quiet" });
    ASSERT_TRUE(p->waitForStarted());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return read("native.log").contains("start v" MORKALIN_VERSION); }, 10000));
    EXPECT_EQ(QFileInfo(dir.path()).permissions() & (everybody | QFile::WriteGroup | QFile::WriteOther), 0);
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(f.permissions() & (everybody | QFile::WriteGroup | QFile::WriteOther), 0)
            << f.fileName().toStdString();
}

// A log-out or `kill` ends the program the ordinary way: state saved, threads
// joined, exit status 0. In the sanitizer build a leak or a memory fault
// found on the way out makes the status non-zero.
TEST_F(Client, QuitsCleanlyWhenTheSessionEndsIt)
{
    QProcess* p = launch();
    ASSERT_TRUE(p->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible_window_of(p->processId()); }, 30000));
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(read("native.log").contains("quit: asked by SIGTERM\n"));
}

// The real start over damaged configuration files (the whole table of
// damages is the unit tests'): the client comes up with defaults, keeps what
// was there beside the new files and says so in its log.
TEST_F(Client, StartsOverDamagedFilesAndKeepsThemBeside)
{
    struct Case
    {
        const char* name;
        QByteArray settings; // null: a folder in its place
        QByteArray prefs; // the same
    };
    const Case cases[] = {
        { "folder and cut file", {}, R"({"notify":{"toast":fal)" },
        { "invalid text outside a value and a folder", "\xff{\"pttKey\":\"V\"}", {} },
        { "empty and too large", "", "[\"" + QByteArray(kConfigFileLimit, 'x') + "\"]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("")).removeRecursively();
        QDir().mkpath(dir.path());
        for (const auto& [name, bytes] : { std::pair { QStringLiteral("settings.json"), c.settings },
                 { QStringLiteral("ui-prefs.json"), c.prefs } }) {
            if (bytes.isNull()) {
                QDir().mkpath(path(name + "/inside"));
            } else {
                write(name, bytes);
            }
        }
        QProcess* p = launch();
        ASSERT_TRUE(p->waitForStarted());
        // Up and showing its window: the start is past the files.
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible_window_of(p->processId()); }, 30000));
        ASSERT_TRUE(wait_until(
            [&] {
                const QByteArray log = read("native.log");
                return log.contains("settings: settings.json could not be read, kept as settings.json.bad")
                    && log.contains("prefs: ui-prefs.json could not be read, kept as ui-prefs.json.bad");
            },
            30000))
            << read("native.log").toStdString();
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
        for (const auto& [name, bytes] : { std::pair { QStringLiteral("settings.json"), c.settings },
                 { QStringLiteral("ui-prefs.json"), c.prefs } }) {
            if (bytes.isNull()) {
                EXPECT_TRUE(QFileInfo(path(name + ".bad/inside")).isDir());
            } else {
                EXPECT_EQ(read(name + ".bad"), bytes);
            }
        }
        running.clear();
    }
}

// ---- what stands in place of a configuration file -------------------------

enum class Stands {
    Fifo,
    LinkToFifo,
    Huge, // 50 MB
    NotUtf8,
    LinkToZero, // a link to /dev/zero
    Folder,
};

struct PlaceCase
{
    const char* name;
    const char* file;
    Stands stands;
    const char* logged; // a line of native.log after the start, or none
    const char* told; // the toast the player reads at start, or none
};
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    print_case(c, os);
}

const char* const kSettingsKept = "settings: settings.json could not be read, kept as settings.json.bad";
const char* const kPrefsKept = "prefs: ui-prefs.json could not be read, kept as ui-prefs.json.bad";
const char* const kSettingsValuesKept
    = "settings: settings.json could not be read in overlayStyle (not UTF-8 "
      "text, defaults used), kept as settings.json.bad";
const char* const kPrefsValuesKept = "prefs: ui-prefs.json could not be read in micId (not UTF-8 text, "
                                     "defaults used), kept as ui-prefs.json.bad";
const char* const kTokenKept = "settings: session-token could not be read, kept as session-token.bad";
const char* const kLogLinkRemoved
    = "log: native.log was a link; it is removed and nothing is written through it";
const char* const kIconKept = "notify: app-icon.png could not be read, kept as app-icon.png.bad";
const char* const kSettingsTold
    = "ไฟล์ settings.json เสียหาย จึงใช้ค่าเริ่มต้นแทน (เก็บไฟล์เดิมไว้เป็น settings.json.bad)";
const char* const kPrefsTold = "ไฟล์ ui-prefs.json เสียหาย จึงใช้ค่าเริ่มต้นแทน (เก็บไฟล์เดิมไว้เป็น ui-prefs.json.bad)";
const char* const kSettingsValuesTold = "บางค่าในไฟล์ settings.json อ่านไม่ได้ จึงใช้ค่าเริ่มต้นแทนเฉพาะค่านั้น "
                                        "(เก็บไฟล์เดิมไว้เป็น settings.json.bad)";
const char* const kPrefsValuesTold = "บางค่าในไฟล์ ui-prefs.json อ่านไม่ได้ จึงใช้ค่าเริ่มต้นแทนเฉพาะค่านั้น "
                                     "(เก็บไฟล์เดิมไว้เป็น ui-prefs.json.bad)";
const char* const kTokenTold
    = "อ่านไฟล์ session-token ไม่ได้ จึงต้องเข้าสู่ระบบใหม่ (เก็บไฟล์เดิมไว้เป็น session-token.bad)";
const char* const kLogTold = "เขียนไฟล์ native.log ไม่ได้ (โฟลเดอร์ตั้งค่าเขียนไม่ได้หรือดิสก์เต็ม) "
                             "บันทึกการทำงานของรอบนี้จะไม่ถูกเก็บ";

std::vector<PlaceCase> place_cases()
{
    using S = Stands;
    return {
        { "settings_fifo", "settings.json", S::Fifo, kSettingsKept, kSettingsTold },
        { "settings_link_to_fifo", "settings.json", S::LinkToFifo, kSettingsKept, kSettingsTold },
        { "settings_50mb", "settings.json", S::Huge, kSettingsKept, kSettingsTold },
        // One text that is not UTF-8 spoils that value, not the file.
        { "settings_not_utf8", "settings.json", S::NotUtf8, kSettingsValuesKept, kSettingsValuesTold },
        { "prefs_fifo", "ui-prefs.json", S::Fifo, kPrefsKept, kPrefsTold },
        { "prefs_link_to_fifo", "ui-prefs.json", S::LinkToFifo, kPrefsKept, kPrefsTold },
        { "prefs_50mb", "ui-prefs.json", S::Huge, kPrefsKept, kPrefsTold },
        { "prefs_not_utf8", "ui-prefs.json", S::NotUtf8, kPrefsValuesKept, kPrefsValuesTold },
        { "token_fifo", "session-token", S::Fifo, kTokenKept, kTokenTold },
        { "token_link_to_fifo", "session-token", S::LinkToFifo, kTokenKept, kTokenTold },
        { "token_50mb", "session-token", S::Huge, kTokenKept, kTokenTold },
        { "token_not_utf8", "session-token", S::NotUtf8, kTokenKept, kTokenTold },
        { "log_fifo", "native.log", S::Fifo, nullptr, kLogTold },
        // A link in the log's place is not written through: the log is made anew.
        { "log_link_to_fifo", "native.log", S::LinkToFifo, kLogLinkRemoved, nullptr },
        // A long log is trimmed from its tail; one that is not text is
        // appended to: neither is damage.
        { "log_50mb", "native.log", S::Huge, "start v" MORKALIN_VERSION, nullptr },
        { "log_not_utf8", "native.log", S::NotUtf8, "start v" MORKALIN_VERSION, nullptr },
        // The renderer's marker is read for the settings' status line.
        { "render_safe_fifo", "render-safe", S::Fifo, nullptr, nullptr },
        // The icon handed to the notification service, which reads it.
        { "icon_fifo", "app-icon.png", S::Fifo, kIconKept, nullptr },
        { "icon_link_to_zero", "app-icon.png", S::LinkToZero, kIconKept, nullptr },
        { "icon_50mb", "app-icon.png", S::Huge, kIconKept, nullptr },
        { "icon_folder", "app-icon.png", S::Folder, kIconKept, nullptr },
    };
}

class ConfigFilePlace : public Client, public ::testing::WithParamInterface<PlaceCase>
{
protected:
    // The choices of a player (signed in through the token's file when that
    // is the case's file), then the case's thing in place of its file.
    void set_up_folder()
    {
        const PlaceCase& c = GetParam();
        const QString file = QString::fromLatin1(c.file);
        QDir(path("")).removeRecursively();
        QDir().mkpath(dir.path());
        QFile::remove(fifo_path());
        write("settings.json",
            file == "session-token" ? R"({"pttKey":"V","token":"protected:file"})" : R"({"pttKey":"V"})");
        QFile::remove(path(file));
        switch (c.stands) {
        case Stands::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(path(file)).constData(), 0600), 0);
            break;
        case Stands::LinkToFifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(fifo_path()).constData(), 0600), 0);
            ASSERT_TRUE(QFile::link(fifo_path(), path(file)));
            break;
        case Stands::Huge:
            write(file, QByteArray(50 * 1024 * 1024, file == "native.log" ? '\n' : 'a'));
            break;
        case Stands::LinkToZero:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(file)));
            break;
        case Stands::Folder:
            ASSERT_TRUE(QDir().mkpath(path(file + "/inside")));
            break;
        case Stands::NotUtf8: {
            const QMap<QString, QByteArray> bytes {
                { "settings.json", "{\"pttKey\":\"V\",\"overlayStyle\":\"hex\xff\"}" },
                { "ui-prefs.json", "{\"micId\":\"m\xc0\xaf\",\"pttMode\":false}" },
                { "session-token", "tok\xff\xfe" },
                { "native.log", "2020-01-01 00:00:00 a line \xff\xfe cut\n" },
            };
            write(file, bytes.value(file));
            break;
        }
        }
    }
    QString fifo_path() const { return data.filePath(QStringLiteral("elsewhere-fifo")); }
    // Read only when it is a file: a read would wait on a FIFO for good.
    QByteArray log_text() const
    {
        return QFileInfo(path("native.log")).isFile() ? read("native.log") : QByteArray();
    }
};

// The client starts over it as it would over a damaged file: its window
// comes up at once, what stood there is kept aside (or the log trimmed or
// appended to), it ends when asked, and the player is told what was lost.
TEST_P(ConfigFilePlace, TheWindowComesAtOnceAndThePlayerIsTold)
{
    const PlaceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(set_up_folder());
    QProcess* p = launch();
    ASSERT_TRUE(p->waitForStarted());
    // What stood in a file's place held the start for good: no window ever
    // came. How soon it comes on an idle machine is the start probe's to
    // measure; here the deadline only allows for a loaded one.
    ASSERT_TRUE(wait_until([&] { return visible_window_of(p->processId()); }));
    if (c.logged) {
        EXPECT_TRUE(wait_until([&] { return log_text().contains(c.logged); })) << log_text().toStdString();
        if (QByteArray(c.logged).contains("kept as")) {
            EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(c.file) + ".bad")));
        }
    }
    if (QByteArray(c.file) == "native.log" && c.stands == Stands::Huge) {
        EXPECT_LE(QFileInfo(path("native.log")).size(), 200000);
    }
    if (QByteArray(c.file) == "native.log" && c.stands == Stands::NotUtf8) {
        EXPECT_TRUE(log_text().startsWith("2020-01-01 00:00:00 a line \xff\xfe cut\n"));
    }
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(10000)) << "SIGTERM did not end it";
    EXPECT_EQ(p->exitCode(), 0);
    running.clear();
    // Once, though the start reads settings.json twice.
    if (c.logged) {
        EXPECT_EQ(log_text().count(c.logged), 1) << log_text().toStdString();
    }

    // The same start in this process, where the toasts can be read: the log
    // is trimmed and written to first, as the program's start does.
    ASSERT_NO_FATAL_FAILURE(set_up_folder());
    qputenv("MORKALIN_CONFIG_DIR", dir.path().toUtf8());
    trim_native_log();
    log_line(QStringLiteral("start v" MORKALIN_VERSION));
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    DesktopSecretStore secrets(1000, false);
    std::unique_ptr<AppState> app = app_state_init(
        bridge, &window, notifier, secrets, [](AppState&) { return quiet_services(); }, { "morkalin-voice" });
    QStringList alerts;
    for (const auto& row : bridge.toast_rows()->rows())
        if (row.alert)
            alerts << row.text;
    EXPECT_EQ(alerts.join('\n').toStdString(), c.told ? c.told : "");
    // The other choices of the player hold whatever stood in another file's place.
    if (QByteArray(c.file) != "settings.json" || c.stands == Stands::NotUtf8) {
        EXPECT_EQ(app->settings.pttKey, "V");
    }
    if (QByteArray(c.file) == "ui-prefs.json" && c.stands == Stands::NotUtf8) {
        EXPECT_FALSE(app->prefs.pttMode);
    }
    // The notification service is handed the icon the program wrote again.
    if (QByteArray(c.file) == "app-icon.png") {
        EXPECT_EQ(notification_icon_path(), path("app-icon.png"));
    }
    app.reset();

    // Kept aside once: what stood there is gone from its place, and the next
    // start tells nothing.
    if (c.logged && QByteArray(c.logged).contains("kept as")) {
        const QFileInfo there(path(QString::fromLatin1(c.file)));
        EXPECT_TRUE(!there.exists() || (there.isFile() && !there.isSymLink() && there.size() < 1024 * 1024));
        AppBridge bridge_again;
        DesktopSecretStore secrets_again(1000, false);
        const std::unique_ptr<AppState> again = app_state_init(bridge_again, &window, notifier, secrets_again,
            [](AppState&) { return quiet_services(); }, { "morkalin-voice" });
        QStringList told_again;
        for (const auto& row : bridge_again.toast_rows()->rows())
            if (row.alert)
                told_again << row.text;
        EXPECT_EQ(told_again.join('\n').toStdString(), "");
    }
    qunsetenv("MORKALIN_CONFIG_DIR");
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigFilePlace, ::testing::ValuesIn(place_cases()),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A link planted as the token's temporary file while an older plain token
// moves out of settings.json at start: the window comes at once, nothing is
// written through the link, the log tells of it and the token is stored.
TEST_F(Client, ALinkPlantedAsTheTokensTemporaryFileIsNotWrittenThrough)
{
    const QString target = data.filePath(QStringLiteral("planted-target"));
    write("settings.json", R"({"pttKey":"V","token":"plain-old-token"})");
    ASSERT_TRUE(QFile::link(target, path("session-token.tmp")));
    QProcess* p = launch();
    ASSERT_TRUE(p->waitForStarted());
    ASSERT_TRUE(wait_until([&] { return visible_window_of(p->processId()); }));
    // Without a keyring on the test's bus the token goes to the file.
    ASSERT_TRUE(wait_until([&] { return read("session-token") == "plain-old-token"; }))
        << read("native.log").toStdString();
    EXPECT_TRUE(
        read("native.log")
            .contains("session-token.tmp was a link; it is removed and nothing is written through it"));
    EXPECT_FALSE(QFileInfo(path("session-token")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(Client, WritesTheSnapshotPicture)
{
    env.insert("MORKALIN_SNAPSHOT", path("shot.png"));
    env.insert("MORKALIN_WINDOW_SIZE", "1280x800");
    QProcess* p = launch();
    ASSERT_TRUE(p->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path("shot.png")); }, 25000));
    const QImage shot(path("shot.png")); // appears whole: written aside, then renamed
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 1000);
}

// The stand-in's sign-in page, fetched as a browser would: it redirects to
// the client's loopback callback.
class StandinSignin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(kStandin))
            GTEST_SKIP() << "the stand-in service is not built";
        // No restart warnings: nothing here may depend on the hour.
        standin.start(kStandin, { "--port", "0", "--no-restart-warnings" });
        ASSERT_TRUE(standin.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return standin.canReadLine(); }, 10000));
        port = standin.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
        qputenv("MORKALIN_CONFIG_DIR", dir.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("MORKALIN_CONFIG_DIR");
        standin.terminate();
        standin.waitForFinished(3000);
    }
    QProcess standin;
    int port = 0;
    QTemporaryDir dir;
};

TEST_F(StandinSignin, SignsInThroughTheServicePage)
{
    QFile f(QDir(dir.path()).filePath("settings.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral(R"({"siteUrl":"http://127.0.0.1:%1/"})").arg(port).toUtf8());
    f.close();

    QNetworkAccessManager browser;
    browser.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QByteArray page;
    const UrlOpener browse = [&](const QUrl& url, OpenVerdict done) {
        QNetworkReply* r = browser.get(QNetworkRequest(url));
        QObject::connect(r, &QNetworkReply::finished, r, [&page, r] {
            page = r->readAll();
            r->deleteLater();
        });
        done(OpenResult::Opened);
    };
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    DesktopSecretStore secrets(1000, false);
    std::unique_ptr<AppState> app = app_state_init(bridge, &window, notifier, secrets,
        [&](AppState&) {
            ShellServices sv = quiet_services();
            sv.url_opener = browse;
            return sv;
        },
        { "morkalin-voice" });
    EXPECT_FALSE(bridge.signed_in());
    bridge.steam_login();
    EXPECT_TRUE(bridge.steam_login_pending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.signed_in(); }, 10000));
    EXPECT_FALSE(bridge.steam_login_pending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.isEmpty(); }, 5000));
    EXPECT_TRUE(page.contains(QStringLiteral("เข้าสู่ระบบแล้ว").toUtf8()));
    const QByteArray saved = [&] {
        QFile s(QDir(dir.path()).filePath("settings.json"));
        return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray();
    }();
    EXPECT_TRUE(saved.contains(R"("token": "protected:file")")) << saved.constData();
    QFile token_file(DesktopSecretStore::file_path());
    ASSERT_TRUE(token_file.open(QIODevice::ReadOnly));
    const QByteArray token = token_file.readAll();
    ASSERT_FALSE(token.isEmpty());
    // The log may be empty: nothing it holds may be the token.
    QFile log(QDir(dir.path()).filePath("native.log"));
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains(token));
    EXPECT_FALSE(saved.contains(token));
}

} // namespace
