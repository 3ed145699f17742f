// The built client signed in at home through the stand-in, left alone: the
// process settles with few threads and its resident memory well under what
// it held when every picture it had made was kept, each thread had a heap
// of its own and Qt's worker pool had a thread per core.
#include "voice_clients.h"

#include "waits.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace voice_test;

namespace {

// The goals are 16 threads and 128 MiB; the bound leaves room for another
// machine's fonts and libraries.
constexpr int kMaxThreads = 16;
constexpr double kMaxResidentMiB = 140;

struct ProcessFigures
{
    int threads = 0;
    double resident_mib = 0;
};

ProcessFigures figures_of(qint64 pid)
{
    ProcessFigures f;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return f;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        if (words[0] == "Threads:")
            f.threads = words[1].toInt();
        else if (words[0] == "VmRSS:")
            f.resident_mib = words[1].toDouble() / 1024.0;
    }
    return f;
}

TEST(ProcessAtRest, SignedInAtHomeItSettlesWithFewThreadsAndLittleMemory)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display: run the tests through scripts/test";
    PulseSinks sinks;
    ASSERT_TRUE(sinks.load("rest", false)) << "no PulseAudio server: run the tests through scripts/test";
    StandinProcess standin;
    QString error;
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();
    const QString player = QString::fromLatin1(kDemoId);
    ASSERT_TRUE(place(standin, player, 1000, 1000));
    ClientProcess client(standin, player, sinks, false);
    ASSERT_TRUE(wait_until([&] { return voice_counts(standin, player).connected; }, 30000))
        << "the client's live session never came up";

    const auto at_rest = [&] {
        const ProcessFigures f = figures_of(client.pid());
        return f.threads > 0 && f.threads <= kMaxThreads && f.resident_mib <= kMaxResidentMiB;
    };
    const bool settled = wait_until(at_rest, 40000);
    const ProcessFigures f = figures_of(client.pid());
    ASSERT_TRUE(settled) << f.threads << " threads, " << f.resident_mib << " MiB resident";
    EXPECT_TRUE(stays_true_for(at_rest, 3000)) << figures_of(client.pid()).threads << " threads, "
                                               << figures_of(client.pid()).resident_mib << " MiB";
}

} // namespace
