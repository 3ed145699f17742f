// What installing a large release costs the UI thread: the updater's whole
// path from a verified 500 MiB download to the old copy's quit (the check of
// the bytes, the check mode, the new copy's start and its first frame, the
// copy into place with its hashes and fsync), while a 5 ms timer on the UI
// thread records the longest gap between its ticks. The release is a script
// that stops reading itself after its first lines and carries the rest as
// padding, so the bytes are those of a real release's size.
//
//   build/bench/update_install_bench --benchmark_repetitions=3
//
// ui_stall_ms is the longest the UI thread did not answer; whole_ms the
// whole path. BM_CopyIntoPlaceOnTheUiThread measures the copy alone as it ran
// before, on the UI thread, for comparison.
#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/update.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

constexpr qint64 kReleaseBytes = 500LL * 1024 * 1024;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "update_install_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

struct Release
{
    QTemporaryDir root;
    QString stage_root, staged, marker, target, pid_file;
    QByteArray hash;

    Release()
    {
        stage_root = root.filePath("stage");
        QDir().mkpath(stage_root);
        QDir().mkpath(root.filePath("program"));
        marker = root.filePath("update-started");
        pid_file = root.filePath("pid");
        target = root.filePath("program/morkalin-voice");
        QFile old(target);
        old.open(QIODevice::WriteOnly);
        old.write("#!/bin/sh\necho old\n");
        old.close();
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QTemporaryDir folder(stage_root + "/morkalin-update-XXXXXX");
        folder.setAutoRemove(false);
        staged = folder.filePath("MorkalinVoice-0.8.0");
        QFile f(staged);
        f.open(QIODevice::WriteOnly);
        const QByteArray head
            = "#!/bin/sh\nif [ \"$1\" = --version ]; then echo 0.8.0; exit 0; fi\necho $$ > '"
            + QFile::encodeName(pid_file) + "'\nrm -f '" + QFile::encodeName(marker) + "'\nexec sleep 30\n";
        f.write(head);
        const QByteArray padding(8 * 1024 * 1024, '#');
        for (qint64 left = kReleaseBytes - head.size(); left > 0; left -= padding.size())
            f.write(padding.left(int(std::min<qint64>(left, padding.size()))));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        hash = net::update_file_hash(staged);
    }
    ~Release()
    {
        QFile pid(pid_file);
        if (pid.open(QIODevice::ReadOnly))
            ::kill(pid_t(pid.readAll().trimmed().toLongLong()), SIGKILL);
    }
};

// The longest gap between the ticks of a 5 ms UI timer while the loop runs.
struct StallMeter
{
    QTimer timer;
    QElapsedTimer last;
    qint64 longest = 0;
    StallMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { longest = std::max(longest, last.restart()); });
        last.start();
        timer.start();
    }
    // The gap up to now counts too: the loop may end right after a stall.
    qint64 finish() { return longest = std::max(longest, last.elapsed()); }
};

void BM_InstallA500MiBRelease(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        Release release;
        state.ResumeTiming();
        AppBridge bridge;
        net::ServiceClient client;
        net::Updater::Hooks hooks;
        hooks.program_path = release.target;
        hooks.started_marker = release.marker;
        hooks.stage_root = release.stage_root;
        hooks.check_ms = 20000;
        hooks.running_ms = 500;
        bool quit = false;
        hooks.quit = [&] {
            quit = true;
            QCoreApplication::quit();
        };
        QString failed;
        hooks.log_line = [&](const QString& line) {
            if (line.startsWith("update install failed"))
                failed = line, QCoreApplication::quit();
        };
        net::Updater updater(client, bridge, hooks);
        QElapsedTimer whole;
        whole.start();
        StallMeter meter;
        QTimer::singleShot(0, [&] { updater.launch(release.staged, "0.8.0", release.hash); });
        QCoreApplication::exec();
        meter.finish();
        if (!quit)
            state.SkipWithError(failed.toStdString().c_str());
        state.counters["ui_stall_ms"] = double(meter.longest);
        state.counters["whole_ms"] = double(whole.elapsed());
    }
}
BENCHMARK(BM_InstallA500MiBRelease)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy into place alone, run on the UI thread as it was before.
void BM_CopyIntoPlaceOnTheUiThread(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        Release release;
        state.ResumeTiming();
        StallMeter meter;
        QElapsedTimer took;
        took.start();
        QTimer::singleShot(20, [&] {
            net::update_install_program(release.staged, release.hash, release.target);
            meter.finish();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        state.counters["ui_stall_ms"] = double(meter.longest);
    }
}
BENCHMARK(BM_CopyIntoPlaceOnTheUiThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
