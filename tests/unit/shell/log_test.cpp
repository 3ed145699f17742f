#include "config/log.h"

#include "shell_test_support.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QByteArray lines_of(int count, int width)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray(width - 1, 'a' + i % 26) + '\n';
    return out;
}

TEST(LogTrim, AtTheLimitNothingChanges)
{
    const QByteArray log = lines_of(2000, 100); // exactly 200000 bytes
    ASSERT_EQ(log.size(), 200000);
    EXPECT_EQ(trim_log_bytes(log), log);
}

TEST(LogTrim, AboveTheLimitKeepsWholeLinesOfTheLastHundredThousandBytes)
{
    const QByteArray log = lines_of(2000, 100) + "x"; // 200001 bytes, last line unfinished
    const QByteArray kept = trim_log_bytes(log);
    EXPECT_LE(kept.size(), kLogKeep);
    EXPECT_TRUE(log.endsWith(kept));
    // The cut lands on a line start.
    EXPECT_EQ(log.at(log.size() - kept.size() - 1), '\n');
    EXPECT_GT(kept.size(), kLogKeep - 100);
}

TEST(LogTrim, CutExactlyOnALineStartKeepsAllHundredThousandBytes)
{
    const QByteArray log = lines_of(3000, 100);
    EXPECT_EQ(trim_log_bytes(log), log.right(kLogKeep));
}

TEST(LogFile, TrimRewritesTheFileOnDisk)
{
    ConfigDirFixture dir;
    dir.write("native.log", lines_of(2500, 100));
    trim_native_log();
    EXPECT_EQ(dir.read("native.log").size(), kLogKeep);
}

TEST(LogFile, LineFormatAndNoFolderNoFile)
{
    ConfigDirFixture dir;
    log_line(QStringLiteral("start v0.7.29"));
    const QByteArray text = dir.read("native.log");
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d start v0\\.7\\.29\\n$"))
            .match(QString::fromUtf8(text))
            .hasMatch())
        << text.constData();

    qputenv("MORKALIN_CONFIG_DIR", dir.path("missing").toUtf8());
    log_line(QStringLiteral("lost"));
    EXPECT_FALSE(dir.exists("missing"));
}

TEST(LogFile, LinesFromManyThreadsNeverInterleave)
{
    ConfigDirFixture dir;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                log_line(QStringLiteral("thread %1 ").arg(t) + QString(300, QChar('a' + t)));
        });
    for (auto& th : threads)
        th.join();
    const QList<QByteArray> lines = dir.read("native.log").split('\n');
    ASSERT_EQ(lines.size(), 8 * 200 + 1);
    const QRegularExpression re(QStringLiteral("^[-0-9]+ [:0-9]+ thread (\\d) ([a-h])\\2{299}$"));
    for (int i = 0; i < lines.size() - 1; ++i) {
        const auto m = re.match(QString::fromUtf8(lines[i]));
        ASSERT_TRUE(m.hasMatch()) << lines[i].left(80).constData();
        EXPECT_EQ(m.captured(2).at(0).unicode() - 'a', m.captured(1).toInt());
    }
}

} // namespace

Q_LOGGING_CATEGORY(lcModuleUnderTest, "morkalin.testmodule")
Q_LOGGING_CATEGORY(lcForeign, "qt.foreign")

// Lines that modules log through their own categories reach native.log too;
// debug chatter and other libraries' messages do not.
TEST(LogFile, ModuleMessagesReachTheLog)
{
    ConfigDirFixture dir;
    log_capture_module_messages();
    log_capture_module_messages(); // installing twice changes nothing
    qCInfo(lcModuleUnderTest) << "voice: microphone ready";
    qCWarning(lcModuleUnderTest).noquote() << "voice: stream stalled";
    qCDebug(lcModuleUnderTest) << "chatter";
    qCWarning(lcForeign) << "not ours";
    const QString text = QString::fromUtf8(dir.read("native.log"));
    EXPECT_TRUE(text.contains("voice: microphone ready")) << text.toStdString();
    EXPECT_TRUE(text.contains("voice: stream stalled"));
    EXPECT_FALSE(text.contains("chatter"));
    EXPECT_FALSE(text.contains("not ours"));
    EXPECT_EQ(text.count('\n'), 2);
}
