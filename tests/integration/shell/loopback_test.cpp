// A whole signed-in run of the real client, traced with strace: every address
// it connects or sends to is a loopback address. The test command's network
// namespace would refuse anything else anyway; this shows the client does not
// even try.
#include "../standin/standin_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral(MORKALIN_BINARY_DIR "/bin/morkalin-voice");
const QString kDemo = QString::fromLatin1(kDemoId);

bool is_loopback(const QString& address)
{
    return address.startsWith(QLatin1String("127.")) || address == QLatin1String("::1")
        || address.startsWith(QLatin1String("::ffff:127."));
}

// Every IPv4 and IPv6 address in an strace log of connect, sendto and sendmsg.
QStringList traced_addresses(const QByteArray& trace)
{
    static const QRegularExpression v4(QStringLiteral(R"re(inet_addr\("([^"]+)"\))re"));
    static const QRegularExpression v6(QStringLiteral(R"re(inet_pton\(AF_INET6,\s*"([^"]+)")re"));
    QStringList found;
    const QString text = QString::fromLatin1(trace);
    for (const auto* re : { &v4, &v6 })
        for (auto it = re->globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
    return found;
}

bool requested(StandinProcess& standin, const QString& path)
{
    for (const QJsonValue v : standin.get("/_standin/requests").json().value("requests").toArray())
        if (v.toObject().value("path").toString() == path)
            return true;
    return false;
}

bool connected(StandinProcess& standin, const QString& steam_id)
{
    for (const QJsonValue v : standin.get("/_standin/clients").json().value("clients").toArray())
        if (v.toObject().value("steamId").toString() == steam_id)
            return true;
    return false;
}

TEST(Loopback, ASignedInRunTalksOnlyToLoopback)
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    ASSERT_TRUE(QFile::exists(kClient));
    StandinProcess standin;
    QString error;
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();

    const QString token = signin_token(standin, kDemo);
    ASSERT_FALSE(token.isEmpty());

    QTemporaryDir dir, data;
    QFile settings(QDir(dir.path()).filePath("settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject { { "siteUrl", standin.base() }, { "token", token } }).toJson());
    settings.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORKALIN_CONFIG_DIR", dir.path());
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("MORKALIN_OFFSCREEN", "");
    env.insert("MORKALIN_FEED_URL", standin.base() + "/downloads/latest.json");
    const QString trace_path = QDir(dir.path()).filePath("trace.txt");
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start("strace", { "-f", "-qq", "-e", "trace=connect,sendto,sendmsg", "-o", trace_path, kClient });
    ASSERT_TRUE(client.waitForStarted(10000));

    // Signed in with its live session, pictures and map fetched, and the
    // update check (8 s after start) asked: the run has done what it does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected(standin, kDemo); }, 40000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requested(standin, "/downloads/latest.json"); }, 40000));

    client.terminate();
    if (!client.waitForFinished(10000))
        client.kill();
    client.waitForFinished(3000);

    QFile trace(trace_path);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QStringList addresses = traced_addresses(trace.readAll());
    EXPECT_TRUE(addresses.contains(QStringLiteral("127.0.0.1"))) << "the trace saw no connection at all";
    for (const QString& a : addresses)
        EXPECT_TRUE(is_loopback(a)) << "the client reached out to " << a.toStdString();
}

} // namespace
