// The running client's voice: the engine thread with its capture and mix,
// the frames it hands to the live session's voice connection, and the
// session's inbound frames handed back to the mix.
#pragma once

#include "net/live.h"
#include "voice/native_voice.h"
#include "voice/speech.h"
#include "voice/voice_engine.h"
#include "voice/voiceservice.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// The live session's inbound frames, into the mix.
class InboundVoice final : public net::VoiceFrameSink
{
public:
    explicit InboundVoice(VoiceControls c)
        : m_controls(std::move(c))
    {
    }
    void voice_receive_frame(const QString& from, const QString& payload, float gain) override
    {
        ::voice_receive_frame(m_controls, from.toStdString(), payload.toStdString(), gain);
    }

private:
    VoiceControls m_controls;
};

class RealVoice final : public VoiceServices
{
public:
    RealVoice()
        : m_sent(std::make_shared<std::atomic<quint64>>(0))
    {
        QObject::connect(&engine, &VoiceEngineThread::started, &engine, [this](const VoiceResult& r) {
            if (auto done = std::exchange(m_start_done, nullptr))
                done(r.ok ? QString() : r.error);
        });
    }

    // The engine-ready flag is the one the live session reads before it lets
    // an inbound frame through: there is no second copy to fall out of step.
    bool engine_running() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->active;
    }
    void mark_running() override { set_active(true); }
    // A start still under way gives no answer after this.
    void engine_stop() override
    {
        set_active(false);
        m_start_done = nullptr;
        engine.stop();
    }
    // Where the player's frames go from the next start of the microphone on.
    void send_frames_to(std::shared_ptr<net::VoiceOutbox> outbox) { m_outbox = std::move(outbox); }
    void mic_prepare(const QString& mic_id, std::function<void(QString)> done) override
    {
        auto sent = m_sent;
        VoiceFrameSink sink = [sent, outbox = m_outbox](std::span<const VoiceFrameText> frames) {
            sent->fetch_add(frames.size());
            if (!outbox)
                return;
            QStringList payloads;
            payloads.reserve(qsizetype(frames.size()));
            for (const VoiceFrameText& f : frames)
                payloads.append(QString::fromLatin1(f.data(), qsizetype(f.size())));
            outbox->send_voice_frames(payloads);
        };
        m_start_done = std::move(done);
        engine.start(mic_id, std::move(sink));
    }
    void controls_apply(bool running, bool muted, bool transmit, float gain) override
    {
        voice_controls_apply(controls, running, muted, transmit, gain);
    }
    float input_level() const override { return controls.level ? controls.level->load() : 0.0f; }
    quint64 frames_sent() const override { return m_sent->load(); }
    quint64 frames_heard() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->accepted_frames;
    }
    quint64 frames_dropped() const override
    {
        std::lock_guard lock(peers->mutex);
        return peers->dropped_frames;
    }
    void announce_configure(float volume, bool enabled) override
    {
        announcer.sync_prefs(volume * 100.0f, enabled);
    }
    void announce_cancel() override { announcer.cancel(); }
    QString announce_preview(const QByteArray& wav) override
    {
        const VoiceResult r = announcer.enqueue_wav(wav, true);
        return r.ok ? QString() : r.error;
    }

    // The announcements' output thread, joined when the services go.
    AnnouncementPlayer announcer;
    // Joined when the services go, after the streams have closed.
    VoiceEngineThread engine;
    const VoiceControls controls = engine.controls();
    std::shared_ptr<net::VoicePeerState> peers = std::make_shared<net::VoicePeerState>();

private:
    void set_active(bool on)
    {
        std::lock_guard lock(peers->mutex);
        peers->active = on;
    }

    std::shared_ptr<std::atomic<quint64>> m_sent;
    std::shared_ptr<net::VoiceOutbox> m_outbox;
    std::function<void(QString)> m_start_done;
};
