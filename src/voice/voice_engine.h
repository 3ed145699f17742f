// The voice engine on its own thread, "morkalin-voice": starting and
// stopping the devices and listing the microphones wait on the audio
// library, so they run there and never on the thread that asks for them.
//
// VoiceEngineThread is the handle the program holds on the UI thread, and
// is called only there. Its start, stop, list_input_devices and
// set_peer_gain return at once; each answer arrives as a queued signal of
// the handle, on the UI thread. Requests run in the order they were made,
// so a stop followed by a start reopens the devices. A start that a later
// stop overtook gives no answer. The switches and the master gain go to
// controls() directly (atomic cells), and so do the inbound frames (the
// network worker into the mixer). Destroying the handle stops the engine
// and joins its thread.
#pragma once

#include "voice/native_voice.h"

#include <QObject>
#include <QThread>

#include <map>
#include <memory>

inline constexpr const char* kVoiceEngineThreadName = "morkalin-voice";

// Lives on the engine thread; VoiceEngineThread calls it only there.
class VoiceEngine final : public QObject
{
    Q_OBJECT
public:
    explicit VoiceEngine(VoiceControls controls);

    void start(quint64 request, const QString& device, const VoiceFrameSink& sink);
    void stop();
    void list_input_devices();
    // Once: the backend's watch of microphones coming and going, on this
    // thread; dropped by stop_following, before the engine goes.
    void follow_input_devices();
    void stop_following();

signals:
    void started(quint64 request, VoiceResult result);
    void stopped();
    void input_devices_listed(InputDeviceListing listing);
    void input_devices_changed();

private:
    VoiceControls m_controls;
    std::shared_ptr<void> m_device_watch;
};

class VoiceEngineThread final : public QObject
{
    Q_OBJECT
public:
    // The default backend is the PulseAudio one. Nothing of it is touched until the
    // first request.
    explicit VoiceEngineThread(std::shared_ptr<AudioBackend> backend = {}, QObject* parent = nullptr);
    ~VoiceEngineThread() override;

    const VoiceControls& controls() const { return m_controls; }

    // Opens the microphone (an empty id or "default": the system's own) and
    // the default speaker; frames go to sink on the packetiser thread.
    void start(const QString& device, VoiceFrameSink sink);
    // Capture stops sending at once; the streams close on the engine thread.
    void stop();
    void list_input_devices();
    // From now on input_devices_changed tells of microphones plugged in or
    // out (the first call starts it; later ones do nothing).
    void follow_input_devices();
    // A nearby speaker's gain, set on the engine thread: the mixer's lock is
    // never taken here. A gain already sent since the last stop is not sent again.
    void set_peer_gain(const QString& speaker, float gain);

signals:
    void started(VoiceResult result);
    void stopped();
    void input_devices_listed(InputDeviceListing listing);
    void input_devices_changed();

private:
    VoiceControls m_controls;
    QThread m_thread;
    std::unique_ptr<VoiceEngine> m_engine;
    quint64 m_requests = 0;
    // The latest stop request: starts made before it have been overtaken.
    quint64 m_last_stop = 0;
    // The gain last sent for each speaker since the last stop.
    std::map<QString, float> m_peer_gains;
};
