// Signals, WAV files and measurements shared by the voice tests.
#pragma once

#include "voice/g711.h"
#include "voice/voice_frame.h"
#include "voice/voice_link.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voice_test {

// The names of this process's threads (the system keeps 15 bytes of each).
inline QStringList thread_names()
{
    QStringList names;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f("/proc/self/task/" + task + "/comm");
        if (f.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(f.readAll()).trimmed();
    }
    return names;
}

inline std::vector<float> sine(
    double freq, double rate, size_t count, float amplitude = 0.5f, double phase = 0.0)
{
    std::vector<float> v(count);
    for (size_t i = 0; i < count; ++i)
        v[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * freq * (i / rate) + phase));
    return v;
}

inline void put16(QByteArray& b, uint16_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}
inline void put32(QByteArray& b, uint32_t v)
{
    put16(b, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, static_cast<uint16_t>(v >> 16));
}
inline void put_chunk(QByteArray& b, const char* id, const QByteArray& body)
{
    b.append(id, 4);
    put32(b, static_cast<uint32_t>(body.size()));
    b.append(body);
    if (body.size() % 2)
        b.append('\0');
}
inline QByteArray fmt_body(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    QByteArray f;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, static_cast<uint16_t>(channels * bits / 8));
    put16(f, bits);
    return f;
}
inline QByteArray pcm16(const std::vector<float>& samples)
{
    QByteArray d;
    for (float x : samples)
        put16(d,
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))));
    return d;
}
// A RIFF WAVE file from its chunks (id, body), in order.
inline QByteArray riff(std::initializer_list<std::pair<const char*, QByteArray>> chunks)
{
    QByteArray body("WAVE");
    for (const auto& [id, data] : chunks)
        put_chunk(body, id, data);
    QByteArray file("RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    file.append(body);
    return file;
}
inline QByteArray wav(const std::vector<float>& samples, uint32_t rate = 16000, uint16_t channels = 1)
{
    return riff({ { "fmt ", fmt_body(1, channels, rate, 16) }, { "data", pcm16(samples) } });
}

// The power of one frequency in a block (Goertzel), relative to the block's
// whole power: near 1 for a pure tone at that frequency.
inline double tone_share(const std::vector<float>& x, double freq, double rate)
{
    if (x.empty())
        return 0.0;
    const double w = 2.0 * std::numbers::pi * freq / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0, total = 0;
    for (float v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
        total += static_cast<double>(v) * v;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return total > 0 ? 2.0 * power / (total * static_cast<double>(x.size())) : 0.0;
}

// The share of 50 ms windows in which the frequency dominates: robust to a
// rare glitch (one phase jump spoils a whole-signal measure).
inline double tone_windows(const std::vector<float>& x, double freq, double rate)
{
    const auto w = static_cast<size_t>(rate / 20);
    size_t windows = 0, toned = 0;
    for (size_t at = 0; at + w <= x.size(); at += w, ++windows)
        toned += tone_share(std::vector<float>(x.begin() + at, x.begin() + at + w), freq, rate) > 0.8;
    return windows ? static_cast<double>(toned) / windows : 0.0;
}

inline double rms(const std::vector<float>& x)
{
    double s = 0;
    for (float v : x)
        s += static_cast<double>(v) * v;
    return x.empty() ? 0.0 : std::sqrt(s / static_cast<double>(x.size()));
}

// Decodes one frame text into floats (value / 32768).
inline std::vector<float> frame_samples(std::string_view text)
{
    VoiceFrameBytes bytes {};
    voice_frame_decode(text, bytes);
    std::vector<float> out;
    for (uint8_t b : bytes)
        out.push_back(static_cast<float>(g711_ulaw_decode(b)) / 32768.0f);
    return out;
}

// Collects the frames a frame sink is given, from any thread.
struct FrameLog
{
    std::mutex mutex;
    std::vector<std::string> frames;
    // Each call's frames in order; `calls` counts the calls.
    std::vector<size_t> calls;
    VoiceFrameSink sink()
    {
        return [this](std::span<const VoiceFrameText> texts) {
            std::lock_guard lock(mutex);
            for (const VoiceFrameText& t : texts)
                frames.emplace_back(t.data(), t.size());
            calls.push_back(texts.size());
        };
    }
    size_t count()
    {
        std::lock_guard lock(mutex);
        return frames.size();
    }
};

// A frame text holding the given 320 samples.
inline std::string frame_text(const float* samples)
{
    VoiceFrameText t;
    voice_frame_encode(samples, t);
    return std::string(t.data(), t.size());
}

} // namespace voice_test
