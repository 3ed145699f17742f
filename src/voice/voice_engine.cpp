/*
 * Moves slow audio requests onto a dedicated Qt thread and brings the answers back as signals.
 * Each call on the handle posts a lambda to the engine's event queue, which keeps the calls in
 * order; the engine does the work and emits, and the handle emits again on its own thread. Starts
 * and stops share one request counter, which lets the handle drop the answer to an overtaken
 * start.
 */
#include "voice/voice_engine.h"

VoiceEngine::VoiceEngine(VoiceControls controls)
    : m_controls(std::move(controls))
{
}

void VoiceEngine::start(quint64 request, const QString& device, const VoiceFrameSink& sink)
{
    VoiceResult result = audio_start(m_controls, sink, device);
    if (!result.ok)
        qCWarning(lcVoice).noquote() << "voice engine start failed:" << result.error;
    emit started(request, result);
}

void VoiceEngine::stop()
{
    audio_stop(m_controls);
    emit stopped();
}

void VoiceEngine::list_input_devices()
{
    emit input_devices_listed(voice_list_input_devices(m_controls));
}

void VoiceEngine::follow_input_devices()
{
    // A watch already held makes a repeated call do nothing, so one change is not reported twice.
    if (!m_device_watch)
        m_device_watch = m_controls.backend->follow_input_devices([this] { emit input_devices_changed(); });
}

void VoiceEngine::stop_following()
{
    m_device_watch.reset();
}

VoiceEngineThread::VoiceEngineThread(std::shared_ptr<AudioBackend> backend, QObject* parent)
    : QObject(parent)
    , m_controls(voice_controls_new(std::move(backend)))
    , m_engine(std::make_unique<VoiceEngine>(m_controls))
{
    m_thread.setObjectName(QString::fromLatin1(kVoiceEngineThreadName));
    // The engine has no parent, which moveToThread requires; from here on its queued calls run on
    // m_thread.
    m_engine->moveToThread(&m_thread);
    // With this as context the lambda runs on the handle's thread, where m_last_stop is written,
    // so no lock is needed. For start 1, stop 2, start 3, the answer to 1 is dropped and that to 3
    // passes.
    connect(m_engine.get(), &VoiceEngine::started, this, [this](quint64 request, const VoiceResult& result) {
        if (request > m_last_stop)
            emit started(result);
    });
    connect(m_engine.get(), &VoiceEngine::stopped, this, &VoiceEngineThread::stopped);
    connect(
        m_engine.get(), &VoiceEngine::input_devices_listed, this, &VoiceEngineThread::input_devices_listed);
    connect(
        m_engine.get(), &VoiceEngine::input_devices_changed, this, &VoiceEngineThread::input_devices_changed);
    m_thread.start();
}

VoiceEngineThread::~VoiceEngineThread()
{
    // The streams close on the engine thread, after every request made
    // before; then its event loop ends and the thread is joined.
    const VoiceControls controls = m_controls;
    // The raw pointer stays valid in the lambda because m_engine is destroyed only after the wait
    // below.
    VoiceEngine* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine,
        [controls, engine] {
            audio_stop(controls);
            // The watch is released on the thread that created it, while that thread's event loop
            // still runs.
            engine->stop_following();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread.wait();
}

void VoiceEngineThread::start(const QString& device, VoiceFrameSink sink)
{
    const quint64 request = ++m_requests;
    VoiceEngine* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine, [engine, request, device, sink = std::move(sink)] { engine->start(request, device, sink); },
        Qt::QueuedConnection);
}

void VoiceEngineThread::stop()
{
    // Taking a number from the same counter puts every earlier start below this stop and every
    // later one above it.
    m_last_stop = ++m_requests;
    // The stop forgets the mixer's speakers, and with them the gains sent.
    m_peer_gains.clear();
    // Cleared here and not in the queued call, which may have to wait behind a slow start.
    m_controls.running->store(false);
    VoiceEngine* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine, [engine] { engine->stop(); }, Qt::QueuedConnection);
}

void VoiceEngineThread::list_input_devices()
{
    VoiceEngine* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine, [engine] { engine->list_input_devices(); }, Qt::QueuedConnection);
}

void VoiceEngineThread::follow_input_devices()
{
    VoiceEngine* engine = m_engine.get();
    QMetaObject::invokeMethod(
        engine, [engine] { engine->follow_input_devices(); }, Qt::QueuedConnection);
}

void VoiceEngineThread::set_peer_gain(const QString& speaker, float gain)
{
    // Every state repeats the nearby players' gains: only a change wakes the
    // engine thread.
    const auto [sent, added] = m_peer_gains.try_emplace(speaker, gain);
    // A speaker's first gain is always sent, as try_emplace has just stored it and it would
    // otherwise look unchanged.
    if (!added && sent->second == gain)
        return;
    sent->second = gain;
    QMetaObject::invokeMethod(
        m_engine.get(),
        [controls = m_controls, id = speaker.toStdString(), gain] {
            voice_set_peer_gain(controls, id, gain);
        },
        Qt::QueuedConnection);
}
