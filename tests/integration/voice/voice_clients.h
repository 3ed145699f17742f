// Real client processes talking through the stand-in: each runs the built
// morkalin-voice in its own configuration folder, signed in with the token
// the stand-in's sign-in page hands out, on its own pair of null sinks.
// Also the signals played into a microphone and the measures taken of what
// a speaker played.
#pragma once

#include "../standin/standin_process.h"
#include "pulse_session.h"
#include "test_paths.h"
#include "voice_test_util.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numbers>
#include <vector>

namespace voice_test {

inline const QString kClientExe = morkalin_binary_path("bin/morkalin-voice");

// Stand-in figures of one connected player (frames sent, frames relayed to it).
struct VoiceCounts
{
    bool connected = false;
    qint64 out = 0, in = 0;
};
inline VoiceCounts voice_counts(StandinProcess& standin, const QString& steam_id)
{
    for (const QJsonValue v : standin.get("/_standin/clients").json().value("clients").toArray()) {
        const QJsonObject c = v.toObject();
        if (c.value("steamId").toString() == steam_id)
            return { true, c.value("voiceOut").toInteger(), c.value("voiceIn").toInteger() };
    }
    return {};
}

inline bool place(StandinProcess& standin, const QString& steam_id, double x, double y)
{
    const QJsonObject body { { "steamId", steam_id }, { "x", x }, { "y", y }, { "online", true },
        { "inGame", true } };
    return standin.post_json("/_standin/player", body).status == 200;
}

class ClientProcess
{
public:
    // `open_mic`: nobody holds a push-to-talk key in a test, so a client that
    // is to talk has its microphone open; one at rest keeps push-to-talk.
    ClientProcess(
        StandinProcess& standin, const QString& steam_id, const PulseSinks& sinks, bool open_mic = true)
    {
        const QString token = signin_token(standin, steam_id);
        EXPECT_FALSE(token.isEmpty());
        write("settings.json",
            QJsonDocument(QJsonObject { { "siteUrl", standin.base() }, { "token", token } }).toJson());
        if (open_mic)
            write("ui-prefs.json", R"({"pttMode": false})");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MORKALIN_CONFIG_DIR", m_dir.path());
        env.insert("XDG_DATA_HOME", m_data.path());
        env.insert("MORKALIN_OFFSCREEN", "");
        env.insert("MORKALIN_FEED_URL", standin.base() + "/downloads/latest.json");
        env.insert("PULSE_SOURCE", sinks.mic + ".monitor");
        env.insert("PULSE_SINK", sinks.out);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(kClientExe, {});
        EXPECT_TRUE(m_process.waitForStarted(10000));
    }
    ~ClientProcess()
    {
        resume();
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    qint64 pid() const { return m_process.processId(); }
    void pause() { ::kill(pid_t(pid()), SIGSTOP); }
    void resume() { ::kill(pid_t(pid()), SIGCONT); }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir, m_data;
    QProcess m_process;
};

// A client's voice is under way once the stand-in has had a second of its frames.
inline bool wait_sending(StandinProcess& standin, const QString& steam_id, int ms = 30000)
{
    return QTest::qWaitFor([&] { return voice_counts(standin, steam_id).out > 50; }, ms);
}

// A linear sweep from f0 to f1 Hz.
inline std::vector<float> chirp(double f0, double f1, double seconds, double rate, float amplitude = 0.5f)
{
    const auto n = static_cast<size_t>(seconds * rate);
    std::vector<float> v(n);
    const double k = (f1 - f0) / seconds;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        v[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * (f0 * t + 0.5 * k * t * t)));
    }
    return v;
}

inline void append(std::vector<float>& to, const std::vector<float>& x)
{
    to.insert(to.end(), x.begin(), x.end());
}

struct WindowMatch
{
    size_t at = 0; // window start in the reference
    double correlation = 0;
    long lag = 0; // samples from the reference to the heard copy
    double level_db = 0;
};

// For each window of the reference starting at one of `starts`: the lag (0
// to max_lag samples) at which the heard recording matches it best, how well
// (normalised correlation) and how loud it is there against the reference.
inline std::vector<WindowMatch> window_matches(const std::vector<float>& ref, const std::vector<float>& heard,
    size_t max_lag, const std::vector<size_t>& starts, size_t window = 1600)
{
    std::vector<double> squares(heard.size() + 1, 0.0);
    for (size_t i = 0; i < heard.size(); ++i)
        squares[i + 1] = squares[i] + double(heard[i]) * heard[i];
    std::vector<WindowMatch> out;
    for (size_t at : starts) {
        if (at + window > ref.size())
            break;
        const float* r = ref.data() + at;
        double rr = 0;
        for (size_t i = 0; i < window; ++i)
            rr += double(r[i]) * r[i];
        WindowMatch best { at, -2.0, 0, 0 };
        for (size_t lag = 0; lag <= max_lag && at + lag + window <= heard.size(); ++lag) {
            const float* h = heard.data() + at + lag;
            float rh = 0;
            for (size_t i = 0; i < window; ++i)
                rh += r[i] * h[i];
            const double hh = squares[at + lag + window] - squares[at + lag];
            const double c = hh > 0 && rr > 0 ? double(rh) / std::sqrt(rr * hh) : 0.0;
            if (c > best.correlation) {
                best.correlation = c;
                best.lag = long(lag);
                best.level_db = hh > 0 ? 10.0 * std::log10(hh / rr) : -100.0;
            }
        }
        out.push_back(best);
    }
    return out;
}

// Every 100 ms window of the reference louder than a whisper.
inline std::vector<size_t> loud_windows(const std::vector<float>& ref, size_t window = 1600)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at + window <= ref.size(); at += window) {
        std::vector<float> w(ref.begin() + long(at), ref.begin() + long(at + window));
        if (rms(w) >= 0.05)
            starts.push_back(at);
    }
    return starts;
}

// Where each burst of sound after at least 200 ms of quiet begins.
inline std::vector<size_t> burst_starts(const std::vector<float>& ref)
{
    std::vector<size_t> starts;
    size_t quiet = 3200;
    for (size_t i = 0; i < ref.size(); ++i) {
        if (std::fabs(ref[i]) < 0.05) {
            ++quiet;
            continue;
        }
        if (quiet >= 3200)
            starts.push_back(i);
        quiet = 0;
    }
    return starts;
}

inline double share_above(const std::vector<WindowMatch>& m, double correlation)
{
    if (m.empty())
        return 0.0;
    return double(std::count_if(m.begin(), m.end(), [&](const WindowMatch& w) {
        return w.correlation > correlation;
    })) / double(m.size());
}

// The q-quantile (0..1) of the values.
inline double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

} // namespace voice_test
