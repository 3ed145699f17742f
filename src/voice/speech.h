// Announcement speech: the process-wide AnnouncementPlayer with a queue of
// three jobs, played one at a time on the default speaker by the thread
// "morkalin-announcements", each on a playback stream of its own; a volume
// and an on/off switch that follow the user's preferences; a generation
// counter whose increment cancels everything queued or playing; and the
// strict check of the downloaded WAV file (PCM, mono, 16 kHz, 16-bit).
#pragma once

#include "voice/audio_backend.h"
#include "voice/voice_result.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

class AppBridgeVoiceView;

constexpr size_t kAnnouncementQueueSize = 3;

struct AnnouncementJob
{
    std::shared_ptr<const std::vector<float>> samples; // mono, 16 kHz
    uint64_t generation = 0;
    // The admin's own preview: plays even when announcements are switched off.
    bool force = false;
};

// An announcement that could not be played: the Thai text the user reads
// (the system's own reason goes to the log) and whether it was the preview.
struct AnnouncementFault
{
    QString shown;
    bool preview = false;
};

// Where the samples of an accepted WAV file lie.
struct WavData
{
    size_t offset = 0;
    size_t size = 0;
};

// Checks an announcement WAV file; the error is the Thai text to show.
std::variant<WavData, QString> announcement_check_wav(QByteArrayView wav);

// Every 2 bytes as little-endian signed 16-bit × 2^-15; a trailing odd byte
// is ignored.
std::vector<float> wav_samples_to_float(QByteArrayView data);

// What one playback callback holds; the sample format only changes the
// last conversion.
struct SpeechOutputState
{
    std::shared_ptr<const std::vector<float>> samples;
    uint64_t generation = 0;
    const std::atomic<uint64_t>* current_generation = nullptr;
    const std::atomic<float>* volume = nullptr;
    std::shared_ptr<std::atomic<bool>> done;
    int channels = 1;
    double position = 0.0;
    double step = 1.0;
};

// Instantiated for float, int16_t and uint16_t.
template <typename T> void announcement_render(SpeechOutputState& s, T* out, size_t samples);

class AnnouncementPlayer
{
public:
    explicit AnnouncementPlayer(std::shared_ptr<AudioBackend> backend = {});
    ~AnnouncementPlayer();
    AnnouncementPlayer(const AnnouncementPlayer&) = delete;
    AnnouncementPlayer& operator=(const AnnouncementPlayer&) = delete;

    // UI thread; never waits for playback.
    VoiceResult enqueue_wav(QByteArrayView wav, bool force);
    void cancel() { m_generation.fetch_add(1); }
    // volume := master volume / 100 within 0..1; switching off cancels.
    void sync_prefs(float master_volume_percent, bool announcements_on);
    // Runs on the UI thread with each output failure.
    void set_error_handler(std::function<void(AnnouncementFault)> handler);

    bool enabled() const { return m_enabled.load(); }
    float volume() const { return m_volume.load(); }
    uint64_t generation() const { return m_generation.load(); }
    size_t queued() const;

private:
    void output_thread();
    // The failure's Thai text, or none once the job has played.
    std::optional<QString> play(const AnnouncementJob& job);

    std::shared_ptr<AudioBackend> m_backend;
    std::atomic<bool> m_enabled { true };
    std::atomic<float> m_volume { 0.8f };
    std::atomic<uint64_t> m_generation { 0 };

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<AnnouncementJob> m_queue;
    bool m_closed = false;
    std::function<void(AnnouncementFault)> m_on_error;
    std::thread m_thread; // started by the first announcement
};

// The status line's text of an output failure.
QString announcement_error_text(const QString& shown);

// Who and where an announcement download was made for.
struct AnnouncementContext
{
    QString service_address;
    std::optional<QString> account_id;
    bool operator==(const AnnouncementContext&) const = default;
};

// UI-thread result of an announcement download: the bytes or the error text.
// Dropped silently when the account or service address changed meanwhile.
void announcement_apply_audio(AppBridgeVoiceView& view, AnnouncementPlayer& player,
    const std::variant<QByteArray, QString>& outcome, const AnnouncementContext& started,
    const AnnouncementContext& current);

inline constexpr const char* kAnnouncementThreadName = "morkalin-announcements";
