// A private pair of PulseAudio null sinks for one test program, so that
// tests running side by side never hear each other: "mic" stands in for the
// microphone (its monitor is the default source of this process) and "out"
// for the speaker (the default sink of this process). paplay plays into the
// microphone sink, parecord records the speaker sink's monitor.
//
// An idle null sink renders up to two seconds ahead, so the first stream
// that joins it stalls for that long; a stream of zeros at low latency keeps
// each sink awake and on time for the whole test program.
#pragma once

#include "waits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace voice_test {

inline QString run(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// What pactl lists, in words that do not depend on the locale; empty when
// it did not answer.
inline QString pactl_list(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start("pactl", QStringList { "list" } + args);
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class PulseSinks
{
public:
    QString mic, out;

    // False when no PulseAudio server answers (the test command starts one).
    // With make_default the two sinks become this process's default devices.
    bool load(const QString& name = QStringLiteral("test"), bool make_default = true)
    {
        bool ok = false;
        run("pactl", { "info" }, &ok);
        if (!ok)
            return false;
        const QString tag = QString::number(QCoreApplication::applicationPid());
        mic = "morkalin_" + name + "_mic_" + tag;
        out = "morkalin_" + name + "_out_" + tag;
        for (const QString& name : { mic, out }) {
            const QString module
                = run("pactl", { "load-module", "module-null-sink", "sink_name=" + name }, &ok);
            if (!ok)
                return false;
            m_modules << module;
            auto* keeper = new QProcess;
            keeper->start(
                "pacat", { "--playback", "--raw", "--latency-msec=20", "--device=" + name, "/dev/zero" });
            if (!keeper->waitForStarted(5000))
                return false;
            m_keepers << keeper;
        }
        // Waits out the stall of the keepers themselves: each sink plays its
        // keeper and has caught up with what it had rendered ahead.
        wait_until([this] { return on_time(mic) && on_time(out); }, 10000);
        if (make_default) {
            qputenv("PULSE_SOURCE", (mic + ".monitor").toUtf8());
            qputenv("PULSE_SINK", out.toUtf8());
        }
        return true;
    }
    ~PulseSinks()
    {
        for (QProcess* keeper : m_keepers) {
            keeper->kill();
            keeper->waitForFinished(2000);
            delete keeper;
        }
        for (const QString& m : m_modules)
            run("pactl", { "unload-module", m });
    }

private:
    // Whether the sink is running with less than 50 ms rendered ahead.
    static bool on_time(const QString& sink)
    {
        bool ours = false, running = false;
        for (const QString& line : pactl_list({ "sinks" }).split('\n')) {
            const QString l = line.trimmed();
            if (l.startsWith("Sink #"))
                ours = running = false;
            else if (l.startsWith("Name: "))
                ours = l.mid(6) == sink;
            else if (l.startsWith("State: ")) // above the name
                running = l.mid(7) == "RUNNING";
            else if (ours && l.startsWith("Latency: "))
                return running && l.section(' ', 1, 1).toLongLong() < 50000;
        }
        return false;
    }

    QStringList m_modules;
    QList<QProcess*> m_keepers;
};

// Plays a WAV file into a sink; finished() once it has played out.
class Player
{
public:
    Player(const QString& sink, const QByteArray& wav)
    {
        m_file = m_dir.filePath("signal.wav");
        QFile f(m_file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wav);
        f.close();
        m_process.start("paplay", { "--device=" + sink, m_file });
        EXPECT_TRUE(m_process.waitForStarted(5000));
    }
    bool wait(int ms = 15000) { return m_process.waitForFinished(ms) && m_process.exitCode() == 0; }

private:
    QTemporaryDir m_dir;
    QString m_file;
    QProcess m_process;
};

// Records a sink's monitor as 16 kHz mono float samples.
class Recorder
{
public:
    explicit Recorder(const QString& sink)
    {
        m_file = m_dir.filePath("recorded.raw");
        m_process.start("parecord",
            { "--device=" + sink + ".monitor", "--raw", "--format=float32le", "--rate=16000", "--channels=1",
                "--latency-msec=100", m_file });
        EXPECT_TRUE(m_process.waitForStarted(5000));
    }
    // Once the first samples are written, what the sink plays is recorded.
    bool wait_recording()
    {
        return wait_until([this] { return !samples().empty(); }, 5000);
    }
    std::vector<float> stop()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
        EXPECT_TRUE(QFile::exists(m_file));
        return samples();
    }
    // What has been recorded so far.
    std::vector<float> samples()
    {
        QFile f(m_file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = f.readAll();
        std::vector<float> samples(static_cast<size_t>(raw.size()) / sizeof(float));
        std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
        return samples;
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
    QProcess m_process;
};

// The part of a recording louder than a whisper.
inline std::vector<float> loud_part(const std::vector<float>& x)
{
    size_t first = x.size(), last = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > 0.05f) {
            first = std::min(first, i);
            last = i;
        }
    }
    return first < last ? std::vector<float>(x.begin() + first, x.begin() + last) : std::vector<float>();
}

} // namespace voice_test
