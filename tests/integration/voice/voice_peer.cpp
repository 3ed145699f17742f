// A minimal voice client for the two-client test: one live session to the
// service and the voice engine on PortAudio's default devices (the caller's
// PULSE_SOURCE and PULSE_SINK choose which null sinks those are). It hears
// exactly one other player at full gain, transmits all the time, prints
// "ready" once the engine runs and quits after the given seconds.
//
// voice_peer <service address> <token> <other player's id> <seconds>
#include "net/client.h"
#include "net/live.h"
#include "voice/native_voice.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

class EngineReceiver final : public net::VoiceFrameSink
{
public:
    explicit EngineReceiver(VoiceControls controls) : m_controls(std::move(controls)) { }
    void voice_receive_frame(const QString& from, const QString& payload, float gain) override
    {
        ::voice_receive_frame(m_controls, from.toStdString(), payload.toStdString(), gain);
    }

private:
    VoiceControls m_controls;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: voice_peer <address> <token> <other id> <seconds>\n");
        return 2;
    }
    VoiceControls controls = voice_controls_new();
    auto peers = std::make_shared<net::VoicePeerState>();
    peers->peer_gains[args[3]] = 1.0f;
    peers->active = true;
    net::net_configure(args[1], args[2]);
    net::live_set_ui_handlers({ &app, [](const net::LiveMessage&) {}, [] {} });
    net::net_start_session(std::make_shared<EngineReceiver>(controls), peers);

    const VoiceResult started = audio_start(
        controls,
        [](std::string_view payload) {
            net::net_send_voice_frame(QString::fromLatin1(payload.data(), static_cast<qsizetype>(payload.size())));
        },
        QStringLiteral("default"));
    if (!started.ok) {
        std::fprintf(stderr, "voice start failed: %s\n", started.error.toUtf8().constData());
        return 1;
    }
    voice_controls_apply(controls, true, false, true, 1.0f);
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(args[4].toInt() * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    net::net_stop_session();
    audio_stop(controls);
    return rc;
}
