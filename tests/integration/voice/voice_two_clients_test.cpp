// Two voice clients against the stand-in service, each with its own
// microphone and speaker null sinks: a tone played into one client's
// microphone comes out of the other client's speaker.
#include "pulse_session.h"
#include "voice_test_util.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace voice_test;

namespace {

const QString kDemoToken = QStringLiteral("standin-demo-token");
const QString kDemoId = QStringLiteral("76561190000000011");
const QString kSecondToken = QStringLiteral("standin-second-token");
const QString kSecondId = QStringLiteral("76561190000000022");

class Standin
{
public:
    bool start()
    {
        // Port 0 lets the system pick a free port, so the number is known only once the child
        // prints it; hence the wait for output.
        m_process.start(QStringLiteral(MORKALIN_STANDIN_EXE), { "--port", "0" });
        if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
            return false;
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(m_process.readLine().trimmed().toUInt());
        return true;
    }
    ~Standin()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString base() const { return m_base; }
    // Puts a player somewhere and keeps them there.
    bool place(const QString& id, double x, double y)
    {
        QNetworkRequest request(QUrl(m_base + "/_standin/player"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QJsonObject body { { "steamId", id }, { "x", x }, { "y", y }, { "online", true } };
        QNetworkReply* reply = m_nam.post(request, QJsonDocument(body).toJson());
        // Creating the spy after post() loses nothing: finished comes through the event loop,
        // which runs again only inside done.wait().
        QSignalSpy done(reply, &QNetworkReply::finished);
        const bool ok = done.wait(5000) && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

private:
    QProcess m_process;
    QNetworkAccessManager m_nam;
    QString m_base;
};

class Peer
{
public:
    Peer(const PulseSinks& sinks, const QString& base, const QString& token, const QString& other)
    {
        // Start from a copy of the test's own environment, because setProcessEnvironment replaces
        // the child's whole environment.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A sink's monitor source carries whatever is played into that sink, so a tone played to
        // sinks.mic reaches this client as microphone input.
        env.insert("PULSE_SOURCE", sinks.mic + ".monitor");
        env.insert("PULSE_SINK", sinks.out);
        m_process.setProcessEnvironment(env);
        // Only stderr is passed through to the test's output; stdout stays readable for
        // wait_ready().
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MORKALIN_VOICE_PEER_EXE), { base, token, other, "30" });
    }
    bool wait_ready()
    {
        // The 15 seconds apply to each wait for output, not to the whole loop.
        while (m_process.waitForReadyRead(15000))
            if (m_process.readAll().contains("ready"))
                return true;
        return false;
    }
    ~Peer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

} // namespace

TEST(VoiceTwoClients, AToneIntoOneMicrophoneIsHeardFromTheOtherSpeaker)
{
    // Destruction runs in reverse order: the peers stop first, then the service, and the sinks
    // they play into go last.
    PulseSinks a, b;
    ASSERT_TRUE(a.load("a", false) && b.load("b", false)) << "no PulseAudio server: run the tests through scripts/test";
    Standin standin;
    ASSERT_TRUE(standin.start());
    ASSERT_TRUE(standin.place(kDemoId, 1000, 1000));
    ASSERT_TRUE(standin.place(kSecondId, 1200, 1000)); // two metres apart

    Peer demo(a, standin.base(), kDemoToken, kSecondId);
    Peer second(b, standin.base(), kSecondToken, kDemoId);
    ASSERT_TRUE(demo.wait_ready());
    ASSERT_TRUE(second.wait_ready());
    QTest::qWait(500); // both live sessions connected

    // Both recorders run before the tone starts, so its beginning is not missed.
    Recorder at_second(b.out);
    Recorder at_demo(a.out);
    QTest::qWait(200);
    // 48000 * 3 / 2 = 72000 samples, which is 1.5 s at 48 kHz.
    Player tone(a.mic, wav(sine(1000, 48000, 48000 * 3 / 2), 48000));
    ASSERT_TRUE(tone.wait());
    // Leaves time for audio still on its way to reach the recorders.
    QTest::qWait(800);
    const std::vector<float> heard = loud_part(at_second.stop());
    const std::vector<float> own = loud_part(at_demo.stop());

    // 12800 samples, or 0.8 s at 16 kHz: well under the 1.5 s played, leaving room for loss at the
    // edges.
    EXPECT_GT(heard.size(), 16000u * 8 / 10);
    EXPECT_GT(tone_windows(heard, 1000, 16000), 0.7); // a loaded machine may glitch now and then
    EXPECT_TRUE(own.empty()); // the service does not echo a speaker's own voice
}
