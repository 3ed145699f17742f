#include "config/log.h"

#include "shell_test_support.h"

#include <QFileInfo>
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

// A message carries what the service sent (a quest label, a name): its line
// feeds and other control characters are written escaped, so one message is
// one line and no text of the service's writes lines of its own.
TEST(LogFile, ControlCharactersAreEscapedOneMessageOneLine)
{
    struct Case
    {
        const char* name;
        QString message;
        const char* written;
    };
    const Case cases[] = {
        { "line feed", QStringLiteral("Q\n2026-12-29 04:00:00 FORGED-QUEST"),
            R"(Q\n2026-12-29 04:00:00 FORGED-QUEST)" },
        { "carriage return", QStringLiteral("a\r\nb"), R"(a\r\nb)" },
        { "tab", QStringLiteral("a\tb"), R"(a\tb)" },
        { "escape sequence", QStringLiteral("\x1b[31mred"), R"(\u001b[31mred)" },
        { "nul", QString(QChar(0)) + QStringLiteral("x"), R"(\u0000x)" },
        { "delete", QStringLiteral("a\x7f"), R"(a\u007f)" },
        { "next line", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"), R"(a\u0085b)" },
        { "line separator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), R"(a\u2028b)" },
        { "paragraph separator", QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b"), R"(a\u2029b)" },
        { "thai and emoji kept", QStringLiteral("เควส ⭐ ok"), "เควส ⭐ ok" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDirFixture dir;
        log_line(QStringLiteral("quest: ") + c.message);
        const QByteArray text = dir.read("native.log");
        ASSERT_EQ(text.count('\n'), 1) << text.constData();
        EXPECT_TRUE(text.endsWith(QByteArray(" quest: ") + c.written + '\n')) << text.constData();
        EXPECT_FALSE(text.contains('\r'));
    }
}

// native.log is never written through a link at its name, wherever it
// points: the link goes (not what it points to), the log is made anew and
// says so; the trim at start neither reads nor writes through it.
TEST(LogFile, ALinkInTheLogsPlaceIsNeverWrittenThrough)
{
    ConfigDirFixture dir;
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(QStringLiteral("elsewhere"));
    const QByteArray kept = lines_of(2500, 100);
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    ASSERT_TRUE(QFile::link(target, dir.path("native.log")));
    trim_native_log();
    log_line(QStringLiteral("start v0.7.29"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
    EXPECT_FALSE(QFileInfo(dir.path("native.log")).isSymLink());
    const QList<QByteArray> lines = dir.read("native.log").split('\n');
    ASSERT_EQ(lines.size(), 3) << dir.read("native.log").constData();
    EXPECT_TRUE(
        lines[0].endsWith(" log: native.log was a link; it is removed and nothing is written through it"));
    EXPECT_TRUE(lines[1].endsWith(" start v0.7.29"));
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
    // A module's message is one line too.
    qCWarning(lcModuleUnderTest).noquote() << "voice: device\nFORGED";
    qCDebug(lcModuleUnderTest) << "chatter";
    qCWarning(lcForeign) << "not ours";
    const QString text = QString::fromUtf8(dir.read("native.log"));
    EXPECT_TRUE(text.contains("voice: microphone ready")) << text.toStdString();
    EXPECT_TRUE(text.contains("voice: stream stalled"));
    EXPECT_FALSE(text.contains("chatter"));
    EXPECT_FALSE(text.contains("not ours"));
    EXPECT_TRUE(text.contains("voice: device\\nFORGED")) << text.toStdString();
    EXPECT_EQ(text.count('\n'), 3);
}
