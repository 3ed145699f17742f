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

struct TrimCase
{
    const char* name;
    QByteArray log, kept;
};
class LogTrim : public ::testing::TestWithParam<TrimCase>
{
};

// Above 200,000 bytes the log keeps its last 100,000, cut at a line start
// where the tail has one, else at the first whole character.
TEST_P(LogTrim, KeepsTheLastHundredThousandBytesFromALineOrCharacterStart)
{
    const QByteArray kept = trim_log_bytes(GetParam().log);
    EXPECT_EQ(kept.size(), GetParam().kept.size());
    EXPECT_TRUE(kept == GetParam().kept);
}

QByteArray thai(int count)
{
    return QString(count, QChar(0x0E01)).toUtf8(); // three bytes each
}

INSTANTIATE_TEST_SUITE_P(Cases, LogTrim,
    ::testing::Values(TrimCase { "at_the_limit", lines_of(2000, 100), lines_of(2000, 100) },
        // 200,001 bytes, the last line unfinished: the first line start
        // inside the tail, 99 bytes in.
        TrimCase { "mid_line", lines_of(2000, 100) + "x", lines_of(2000, 100).mid(1001 * 100) + "x" },
        TrimCase { "on_a_line_start", lines_of(3000, 100), lines_of(3000, 100).mid(2000 * 100) },
        TrimCase { "no_line_feed", QByteArray(200001, 'a'), QByteArray(kLogKeep, 'a') },
        TrimCase {
            "only_a_last_line_feed", QByteArray(200000, 'a') + '\n', QByteArray(kLogKeep - 1, 'a') + '\n' },
        // 200,003 bytes of three-byte characters after "ab": the tail opens
        // with the last byte of a character, which goes.
        TrimCase { "no_line_feed_inside_a_character", "ab" + thai(66667), thai(33333) }),
    [](const auto& info) { return std::string(info.param.name); });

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
