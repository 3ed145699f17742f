// A whole signed-in run of the real client, configured as scripts/run
// configures it and traced with strace: every address it connects or sends to
// is a loopback address, and it asks no name server. The test command's network
// namespace would refuse anything else anyway; this shows the client does not
// even try.
#include "../standin/standin_process.h"
#include "run_settings.h"
#include "test_paths.h"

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

const QString kClient = morkalin_binary_path("bin/morkalin-voice");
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

TEST(Loopback, ASignedInRunTalksOnlyToLoopback)
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    ASSERT_TRUE(QFile::exists(kClient));
    StandinProcess standin;
    QString error;
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();

    // Configured as scripts/run configures it, with the demo player signed in.
    QTemporaryDir dir, data;
    ASSERT_TRUE(write_run_settings(dir.path(), standin.base(), kDemo));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORKALIN_CONFIG_DIR", dir.path());
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("MORKALIN_OFFSCREEN", "");
    // The feed is the stand-in's own, as the configuration names no other.
    env.remove("MORKALIN_FEED_URL");
    const QString trace_path = QDir(dir.path()).filePath("trace.txt");
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start("strace", { "-f", "-qq", "-e", "trace=connect,sendto,sendmsg", "-o", trace_path, kClient });
    ASSERT_TRUE(client.waitForStarted(10000));

    // Signed in with its live session, pictures and map fetched, and the
    // update check (8 s after start) asked: the run has done what it does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return standin_has_session(standin, kDemo); }, 40000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return standin_request_count(standin, "/downloads/latest.json") > 0; }, 40000));

    client.terminate();
    if (!client.waitForFinished(10000))
        client.kill();
    client.waitForFinished(3000);

    QFile trace(trace_path);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    const QStringList addresses = traced_addresses(traced);
    EXPECT_TRUE(addresses.contains(QStringLiteral("127.0.0.1"))) << "the trace saw no connection at all";
    for (const QString& a : addresses)
        EXPECT_TRUE(is_loopback(a)) << "the client reached out to " << a.toStdString();
    // A name server on this machine answers for the outside too: every
    // address the client uses is an address already, none is looked up.
    EXPECT_FALSE(traced.contains("htons(53)")) << "the client asked a name server";
}

} // namespace
