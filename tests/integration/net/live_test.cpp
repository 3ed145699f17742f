// The live session against a loopback websocket server: address and token,
// delivery to the UI thread, pings, reconnects, resets that leave exactly one
// current session, voice gating and outbound voice frames.
#include "category_log.h"
#include "net/client.h"
#include "net/live.h"
#include "version.h"
#include "waits.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>

using net::Json;

namespace {

struct RecordingVoice : net::VoiceFrameSink
{
    std::mutex mutex;
    std::vector<std::tuple<QString, QString, float>> frames;
    void voice_receive_frame(const QString& from, const QString& payload, float gain) override
    {
        std::lock_guard lock(mutex);
        frames.emplace_back(from, payload, gain);
    }
    size_t count()
    {
        std::lock_guard lock(mutex);
        return frames.size();
    }
};

class LiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        live.set_reconnect_ms(200);
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket* s = server.nextPendingConnection()) {
                const qsizetype index = clients.size();
                clients.append(s);
                urls.append(s->requestUrl());
                received_by.append(QStringList());
                QObject::connect(s, &QWebSocket::textMessageReceived, [this, index](const QString& t) {
                    received.append(t);
                    received_by[index].append(t);
                });
                QObject::connect(
                    s, &QWebSocket::pong, [this](quint64, const QByteArray& p) { pongs.append(p); });
            }
        });
        client.configure(
            QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()), QStringLiteral("s3cr et+"));
        live.set_ui_handlers({ &owner, [this](const net::LiveMessage& m) { messages.push_back(*m); },
            [this] { ++disconnects; } });
        voice = std::make_shared<RecordingVoice>();
        peers = std::make_shared<net::VoicePeerState>();
    }
    void TearDown() override
    {
        live.stop_session();
        EXPECT_TRUE(QTest::qWaitFor([&] { return live.session_count() == 0; }, 5000));
        for (QWebSocket* c : clients)
            if (c)
                c->abort();
    }
    QWebSocket* last() { return clients.isEmpty() ? nullptr : clients.last().data(); }
    // True once the connection has closed.
    std::shared_ptr<bool> watch_closed(QWebSocket* socket)
    {
        auto closed = std::make_shared<bool>(false);
        QObject::connect(socket, &QWebSocket::disconnected, [closed] { *closed = true; });
        return closed;
    }
    void start_and_connect()
    {
        live.start_session(voice, peers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 1; }, 5000));
    }

    net::ServiceClient client;
    net::LiveLink live { client };
    QWebSocketServer server { QStringLiteral("live"), QWebSocketServer::NonSecureMode };
    QList<QPointer<QWebSocket>> clients;
    QList<QUrl> urls;
    QStringList received;
    QList<QStringList> received_by; // per connection, in connection order
    QList<QByteArray> pongs;
    QObject owner;
    std::vector<Json> messages;
    int disconnects = 0;
    std::shared_ptr<RecordingVoice> voice;
    std::shared_ptr<net::VoicePeerState> peers;
};

TEST_F(LiveTest, ConnectsWithEncodedTokenAndDeliversMessages)
{
    start_and_connect();
    EXPECT_EQ(urls[0].path(), "/ws");
    EXPECT_EQ(urls[0].query(QUrl::FullyEncoded), "token=s3cr+et%2B&speech=1&appVersion=" MORKALIN_VERSION);
    last()->sendTextMessage(R"({"type":"hello","server":"Morkalin"})");
    last()->sendTextMessage("not json");
    last()->sendTextMessage("[1,2]");
    last()->sendBinaryMessage("\x01\x02");
    last()->ping("are you there");
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2 && pongs.size() == 1; }, 5000));
    EXPECT_EQ(messages[0]["server"], "Morkalin");
    EXPECT_TRUE(messages[1].is_array()); // posted; the dispatcher drops it
    EXPECT_EQ(pongs[0], "are you there");
    EXPECT_EQ(disconnects, 0);
}

// A hostile message: 200,000 nested arrays (400 KB). It is refused while it
// is parsed on the network thread; the session goes on and the next message
// arrives.
TEST_F(LiveTest, DeeplyNestedMessageIsRefusedAndTheSessionGoesOn)
{
    start_and_connect();
    last()->sendTextMessage(QString(200000, QLatin1Char('[')) + QString(200000, QLatin1Char(']')));
    const QString ok_depth = QStringLiteral(R"({"type":"deep","v":)")
        + QString(net::kJsonMaxDepth - 1, QLatin1Char('['))
        + QString(net::kJsonMaxDepth - 1, QLatin1Char(']')) + QLatin1Char('}');
    last()->sendTextMessage(ok_depth);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
    EXPECT_TRUE(stays_true_for([&] { return messages.size() == 1; }, 100));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["type"], "deep");
    EXPECT_EQ(disconnects, 0);
}

// A friend request whose name was cut inside an emoji (a lone surrogate)
// arrives with U+FFFD in that place instead of being dropped.
TEST_F(LiveTest, ALoneSurrogateCostsOneCharacterNotTheMessage)
{
    start_and_connect();
    last()->sendTextMessage(
        R"({"type":"friend","kind":"request","from":"76561190000000043","name":"Pat \ud83e"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
    EXPECT_EQ(messages[0]["name"], "Pat \xEF\xBF\xBD");
    EXPECT_EQ(messages[0]["from"], "76561190000000043");
}

// A state of 200,000 empty nearby entries arrives with the first 500: what
// the session keeps as the last state stays small.
TEST_F(LiveTest, AStateOfManyEntriesKeepsItsBound)
{
    start_and_connect();
    QString state = QStringLiteral(R"({"type":"state","nearby":[{})");
    for (int i = 1; i < 200000; ++i)
        state += QStringLiteral(",{}");
    state += QStringLiteral("]}");
    last()->sendTextMessage(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
    EXPECT_EQ(messages[0]["nearby"].size(), net::kLiveBounds.max_entries);
}

// A live message above 4 MiB is refused by the websocket as it arrives: the
// connection ends and is made again; one below the cap is delivered, its
// text within the live bounds.
TEST_F(LiveTest, OversizedMessageEndsTheConnection)
{
    start_and_connect();
    auto padded = [](qsizetype bytes) {
        return QStringLiteral(R"({"type":"big","pad":")") + QString(bytes, QLatin1Char('x'))
            + QStringLiteral("\"}");
    };
    last()->sendTextMessage(padded(qsizetype(net::kLiveMessageLimit) + 1024));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 2; }, 8000));
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(messages.empty());
    last()->sendTextMessage(padded(3 * 1024 * 1024));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 8000));
    EXPECT_EQ(messages[0]["type"], "big");
    EXPECT_EQ(messages[0]["pad"].get_ref<const std::string&>().size(), net::kLiveBounds.max_text_bytes);
}

// A message of the largest size sent as one frame arrives: what the session
// reads off the connection ahead of a frame holds the whole of it.
TEST_F(LiveTest, AMessageOfTheLargestSizeInOneFrameArrives)
{
    start_and_connect();
    last()->setOutgoingFrameSize(net::kLiveMessageLimit);
    const QString head = QStringLiteral(R"({"type":"big","pad":")");
    const QString tail = QStringLiteral("\"}");
    const qsizetype pad = qsizetype(net::kLiveMessageLimit) - head.size() - tail.size();
    last()->sendTextMessage(head + QString(pad, QLatin1Char('x')) + tail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 8000));
    EXPECT_EQ(messages[0]["type"], "big");
    EXPECT_EQ(disconnects, 0);
}

// A burst of messages gives the memory it freed back once a second passes
// within the bounds, once a burst; a few messages never do.
TEST_F(LiveTest, ABurstGivesItsFreedMemoryBackWhenItHasPassed)
{
    start_and_connect();
    const int before = live.memory_releases();
    for (int i = 0; i < 50; ++i)
        last()->sendTextMessage(QStringLiteral(R"({"type":"tick"})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 50; }, 5000));
    EXPECT_TRUE(stays_true_for([&] { return live.memory_releases() == before; }, 1500));
    for (int i = 0; i < 2 * net::kLiveBurstMessages; ++i)
        last()->sendTextMessage(QStringLiteral(R"({"type":"friend","kind":"request","from":"7656119%1"})")
                                    .arg(i, 10, 10, QLatin1Char('0')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.memory_releases() == before + 1; }, 10000));
    EXPECT_TRUE(stays_true_for([&] { return live.memory_releases() == before + 1; }, 1500));
}

// A flood that reaches the UI thread in waves logs its drops once, not once
// a wave; once it has passed (a calm second), the next flood logs once.
TEST_F(LiveTest, AFloodLogsItsDropsOnceHoweverManyWavesTheUiTakes)
{
    CategoryLog log("morkalin.net");
    start_and_connect();
    const auto warnings
        = [&] { return log.lines().filter(QStringLiteral("messages wait for the UI")).size(); };
    // The load: a UI thread that keeps up with ten messages a turn of its
    // loop, but at every tenth turn works 60 ms while 600 arrive.
    int turn = 0;
    QTimer waves;
    waves.setInterval(0);
    QObject::connect(&waves, &QTimer::timeout, [&] {
        const bool big = turn % 10 == 0;
        for (int i = 0; i < (big ? 600 : 10); ++i)
            last()->sendTextMessage(QStringLiteral(R"({"type":"tick","n":%1})").arg(i));
        last()->flush();
        if (big)
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        if (++turn == 100)
            waves.stop();
    });
    for (int flood = 1; flood <= 2; ++flood) {
        SCOPED_TRACE(flood);
        const int releases = live.memory_releases();
        turn = 0;
        waves.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !waves.isActive() && live.memory_releases() == releases + 1; }, 15000));
        EXPECT_EQ(warnings(), flood) << log.lines().join('\n').toStdString();
    }
}

TEST_F(LiveTest, ReconnectsAfterTheServiceDrops)
{
    start_and_connect();
    last()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 2; }, 5000));
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(live.session_count(), 1);
}

// A service that stops sending states but answers the session's pings (as
// one whose game is paused) keeps its link past the bound its states gave.
TEST_F(LiveTest, AQuietServiceThatAnswersPingsIsNotLost)
{
    start_and_connect();
    QTimer states;
    int sent = 0;
    QObject::connect(&states, &QTimer::timeout, [&] {
        if (last())
            last()->sendTextMessage(R"({"type":"state"})");
        ++sent;
    });
    states.start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent >= 5; }, 5000));
    states.stop();
    constexpr int lost_ms = 5000; // the floor: the states came every 100 ms
    EXPECT_TRUE(stays_true_for([&] { return disconnects == 0 && clients.size() == 1; }, lost_ms + 1000));
}

TEST_F(LiveTest, KeepsTryingWhileTheServiceIsDown)
{
    quint16 port = server.serverPort();
    server.close();
    client.configure(QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("t"));
    live.start_session(voice, peers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return disconnects >= 3; }, 5000));
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clients.size() == 1; }, 5000));
}

TEST_F(LiveTest, AnAddressWithoutHttpFailsAndRetries)
{
    client.configure(QStringLiteral("svc.example"), QStringLiteral("t"));
    live.start_session(voice, peers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return disconnects >= 2; }, 5000));
    EXPECT_TRUE(clients.isEmpty());
}

TEST_F(LiveTest, ResetLeavesExactlyOneCurrentSession)
{
    start_and_connect();
    const auto first_closed = watch_closed(last());
    live.stop_session();
    live.start_session(voice, peers);
    live.stop_session();
    live.start_session(voice, peers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first_closed && live.session_count() == 1; }, 5000));
    EXPECT_TRUE(wait_until(
        [&] { return clients.size() >= 2 && last()->state() == QAbstractSocket::ConnectedState; }, 5000));
    EXPECT_TRUE(stays_true_for([&] { return disconnects == 0; }, 300)); // stale sessions end quietly
    EXPECT_EQ(live.session_count(), 1);
    int open = 0;
    for (auto& c : clients)
        open += c && c->state() == QAbstractSocket::ConnectedState;
    EXPECT_EQ(open, 1);
    // Only the current connection's messages arrive.
    for (auto& c : clients)
        if (c && c != last())
            c->sendTextMessage(R"({"type":"state","old":true})");
    last()->sendTextMessage(R"({"type":"state"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 3000));
    EXPECT_TRUE(stays_true_for([&] { return messages.size() == 1; }, 100));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].contains("old"));
}

// Nothing polls for a reset: the reset itself ends the old connection, also
// while the new one cannot connect, and a link that goes ends its sessions.
TEST_F(LiveTest, AResetEndsTheOldConnectionWithoutWaitingForTheNewOne)
{
    start_and_connect();
    const auto first_closed = watch_closed(last());
    server.pauseAccepting();
    live.start_session(voice, peers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *first_closed; }, 3000));
    EXPECT_EQ(clients.size(), 1);
    server.resumeAccepting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 2; }, 5000));

    auto other = std::make_unique<net::LiveLink>(client);
    other->start_session(voice, peers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 3; }, 5000));
    const auto second_closed = watch_closed(last());
    other.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return *second_closed; }, 3000));
}

TEST_F(LiveTest, VoiceFramesAreGatedByNearbyAndActive)
{
    {
        std::lock_guard lock(peers->mutex);
        peers->peer_gains = { { "76561190000000001", 0.25f } };
        peers->active = true;
    }
    start_and_connect();
    last()->sendTextMessage(R"({"type":"voice-audio","from":"76561190000000002","payload":"AAAA"})");
    last()->sendTextMessage(R"({"type":"voice-audio","from":76561190000000001,"payload":"BBBB"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->count() == 1; }, 3000));
    {
        std::lock_guard lock(peers->mutex);
        peers->active = false;
    }
    last()->sendTextMessage(R"({"type":"voice-audio","from":"76561190000000001","payload":"CCCC"})");
    last()->sendTextMessage(R"({"type":"ping-marker"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 1; }, 3000));
    EXPECT_EQ(voice->count(), 1u);
    auto [from, payload, gain] = voice->frames[0];
    EXPECT_EQ(from, "76561190000000001");
    EXPECT_EQ(payload, "BBBB");
    EXPECT_FLOAT_EQ(gain, 0.25f);
    std::lock_guard lock(peers->mutex);
    EXPECT_EQ(peers->accepted_frames, 1u);
    EXPECT_EQ(peers->dropped_frames, 2u);
    EXPECT_TRUE(peers->last_heard.count("76561190000000001"));
}

TEST_F(LiveTest, OutboundVoiceOnlyWhileConnected)
{
    live.voice_outbox()->send_voice_frames({ "EARLY" }); // no session: discarded, never queued
    start_and_connect();
    wait_until(
        [&] {
            live.voice_outbox()->send_voice_frames({ "PING" });
            return !received.isEmpty();
        },
        3000);
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received[0], R"({"payload":"PING","type":"voice-audio"})");
    for (const QString& r : received)
        EXPECT_FALSE(r.contains("EARLY"));
    // The pings in flight have landed once a last frame, sent after them, is in.
    live.voice_outbox()->send_voice_frames({ "LAST" });
    ASSERT_TRUE(
        wait_until([&] { return received.contains(R"({"payload":"LAST","type":"voice-audio"})"); }, 3000));
    live.stop_session();
    int before = received.size();
    live.voice_outbox()->send_voice_frames({ "AFTER" });
    EXPECT_TRUE(stays_true_for([&] { return received.size() == before; }, 200));
}

// The data segments the receiving end of a loopback connection took in so
// far (none once it is gone). Each write the sender makes to its socket
// arrives as one (a pair of voice frames is far below the segment size),
// however the receiver then reads them: two writes that land in one read
// still count two.
uint32_t data_segments_in(const QTcpSocket* socket)
{
    tcp_info info {};
    socklen_t size = sizeof info;
    if (!socket || getsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return 0;
    return info.tcpi_data_segs_in;
}

// The frames of one call (the two of a 40 ms block) leave in one write: the
// service reads them, and relays them to a listener, in one go. Each frame
// is a message of its own, so the messages the service gets are two either
// way; the segments that reach its end of the connection tell one write
// from two.
TEST_F(LiveTest, TheFramesOfOneCallLeaveInOneWrite)
{
    // The connection is accepted here, for its socket, and upgraded by the
    // fixture's server.
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost, 0));
    QPointer<QTcpSocket> accepted;
    QObject::connect(&tcp, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = tcp.nextPendingConnection()) {
            s->setParent(nullptr); // the websocket owns it from here on
            accepted = s;
            server.handleConnection(s);
        }
    });
    client.configure(QStringLiteral("http://127.0.0.1:%1").arg(tcp.serverPort()), QStringLiteral("t"));
    start_and_connect();
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(wait_until(
        [&] {
            live.voice_outbox()->send_voice_frames({ "READY" });
            return !received.isEmpty();
        },
        3000));
    live.voice_outbox()->send_voice_frames({ "LAST" });
    ASSERT_TRUE(
        wait_until([&] { return received.contains(R"({"payload":"LAST","type":"voice-audio"})"); }, 3000));
    // Two writes per call give two segments every time; on a busy machine
    // one pair now and then takes a segment more, so most pairs must come
    // in one.
    int in_one = 0;
    QList<uint32_t> counts;
    for (int pair = 0; pair < 5; ++pair) {
        const uint32_t segments = data_segments_in(accepted);
        const QString first = QStringLiteral("FIRST%1").arg(pair),
                      second = QStringLiteral("SECOND%1").arg(pair);
        live.voice_outbox()->send_voice_frames({ first, second });
        ASSERT_TRUE(wait_until([&] { return received.contains(net::live_voice_message(second)); }, 3000));
        counts.append(data_segments_in(accepted) - segments);
        in_one += counts.last() == 1 ? 1 : 0;
        EXPECT_EQ(received.indexOf(net::live_voice_message(first)) + 1,
            received.indexOf(net::live_voice_message(second)));
    }
    EXPECT_GE(in_one, 4) << "segments per pair: "
                         << testing::PrintToString(std::vector<uint32_t>(counts.begin(), counts.end()));
}

struct ResetCase
{
    const char* name;
    bool sign_out_first;
};
class LiveResetVoiceTest : public LiveTest, public testing::WithParamInterface<ResetCase>
{
};

// Frames sent after a reset never leave through the old connection, not even
// before the reset's check reaches the old session.
TEST_P(LiveResetVoiceTest, OldConnectionCarriesNoFrameAfterTheReset)
{
    start_and_connect();
    // Voice flows on the first connection; whatever was in flight has landed
    // once a last frame, sent after all the others, is in.
    ASSERT_TRUE(wait_until(
        [&] {
            live.voice_outbox()->send_voice_frames({ "BEFORE" });
            return !received_by[0].isEmpty();
        },
        3000));
    live.voice_outbox()->send_voice_frames({ "LAST" });
    ASSERT_TRUE(wait_until(
        [&] { return received_by[0].contains(R"({"payload":"LAST","type":"voice-audio"})"); }, 3000));
    const QStringList before = received_by[0];

    if (GetParam().sign_out_first)
        live.stop_session();
    live.start_session(voice, peers);
    for (int i = 0; i < 10; ++i) {
        live.voice_outbox()->send_voice_frames({ "STALE" });
        hold_still(2); // some of them before the check reaches the old session
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients.size() == 2; }, 5000));
    ASSERT_TRUE(wait_until(
        [&] {
            live.voice_outbox()->send_voice_frames({ "CURRENT" });
            return received_by[1].contains(R"({"payload":"CURRENT","type":"voice-audio"})");
        },
        3000));
    EXPECT_TRUE(stays_true_for([&] { return received_by[0] == before; }, 150)) << GetParam().name;
    EXPECT_EQ(live.session_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Resets, LiveResetVoiceTest,
    testing::Values(
        ResetCase { "new session at once", false }, ResetCase { "sign-out, then a new session", true }),
    [](const auto& info) {
        return info.param.sign_out_first ? std::string("SignOutFirst") : std::string("AtOnce");
    });

} // namespace
