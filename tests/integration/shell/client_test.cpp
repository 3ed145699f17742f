// The real client binary in a private configuration folder: what a user sees
// of the start-up (log, trim, migration, single instance, snapshot), and the
// sign-in through the stand-in service's own sign-in page.
#include "../../unit/shell/shell_test_support.h"
#include "test_paths.h"

#include "app/app.h"
#include "config/log.h"
#include "config/secretstore.h"
#include "platform/urlopen.h"
#include "version.h"
#include "waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(read("native.log").contains("quit: asked by a terminate signal"));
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
        { "invalid text and a folder", "{\"pttKey\":\"\xff\"}", {} },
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
    const UrlOpener browse = [&](const QUrl& url) {
        QNetworkReply* r = browser.get(QNetworkRequest(url));
        QObject::connect(r, &QNetworkReply::finished, r, [&page, r] {
            page = r->readAll();
            r->deleteLater();
        });
        return true;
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
