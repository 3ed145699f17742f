// The voice engine as the app uses it: start and stop with a microphone,
// the controls of the capture and the mix, the frame counts, and the voice
// announcements. The running client's is in voice/realvoice.h; tests put a
// stand-in of their own in its place.
#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

#include <functional>

class VoiceServices
{
public:
    virtual ~VoiceServices() = default;
    virtual bool engine_running() const = 0;
    virtual void mark_running() = 0;
    virtual void engine_stop() = 0;
    // Opens the devices off the UI thread; `done` runs on the UI thread with
    // an empty text on success, else the Thai error.
    virtual void mic_prepare(const QString& mic_id, std::function<void(QString)> done) = 0;
    virtual void controls_apply(bool running, bool muted, bool transmit, float master_gain) = 0;
    virtual float input_level() const = 0;
    virtual quint64 frames_sent() const = 0;
    virtual quint64 frames_heard() const = 0;
    virtual quint64 frames_dropped() const = 0;
    virtual void announce_configure(float volume, bool enabled) = 0;
    // Drops every queued or playing announcement.
    virtual void announce_cancel() = 0;
    // Plays a preview at once, even with announcements switched off; the
    // Thai error, or an empty text.
    virtual QString announce_preview(const QByteArray& wav) = 0;
};
