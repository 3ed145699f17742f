// The stand-in's live websocket over real loopback: greeting and state stream,
// the voice relay between two connected clients by distance, pushed and cut
// sessions, and an admin announcement reaching the players with its audio.
#include "standin_process.h"
#include "version.h"
#include "waits.h"

#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Each test builds its own fixture, so each gets a fresh server process with nothing left over
// from the test before. The clients are locals of the test body and are gone before the member
// process is stopped.
class StandinLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        QString error;
        ASSERT_TRUE(m_standin.start(&error)) << error.toStdString();
    }
    QString ws_url(const QString& token) const
    {
        QString url = m_standin.base();
        url.replace(0, 4, QStringLiteral("ws"));
        // The token is percent-encoded so that a character such as & or + in it cannot change the
        // query string.
        return url + QStringLiteral("/ws?token=") + QString::fromLatin1(QUrl::toPercentEncoding(token))
            + QStringLiteral("&speech=1&appVersion=" MORKALIN_VERSION);
    }
    StandinProcess m_standin;
};

TEST_F(StandinLive, GreetsThenStreamsState)
{
    LiveClient live(ws_url(kDemoToken));
    ASSERT_TRUE(live.wait_connected());
    const QJsonObject hello = live.wait_for("hello");
    ASSERT_FALSE(hello.isEmpty());
    EXPECT_EQ(hello.value("me").toObject().value("steamId").toString(), kDemoId);
    EXPECT_FALSE(hello.value("me").toObject().value("isAdmin").toBool());
    EXPECT_TRUE(hello.value("mock").toBool());
    EXPECT_GT(hello.value("voice").toObject().value("rangeMeters").toDouble(), 1.0);
    EXPECT_TRUE(hello.value("map").toObject().contains("worldMinX"));

    const QJsonObject state = live.wait_for("state");
    EXPECT_TRUE(state.value("serverOnline").toBool());
    const QJsonObject self = state.value("self").toObject();
    EXPECT_EQ(self.value("species").toString(), "Tyrannosaurus");
    EXPECT_TRUE(self.value("prime").toObject().value("conds").isArray());
    EXPECT_GE(state.value("party").toObject().value("members").toArray().size(), 2);
    bool secondNearby = false;
    // The |= keeps the result true once one entry matches, wherever it sits in the array.
    for (const QJsonValue& v : state.value("nearby").toArray())
        secondNearby |= v.toObject().value("steamId").toString() == kSecondId;
    EXPECT_TRUE(secondNearby);

    // The simulation moves the player between states.
    const int seen = live.size();
    // Starting at seen + 2 skips what has already arrived and the next two messages: with 5 in the
    // list, index 7 is the first one looked at. That leaves time for the position to change from
    // the one in self.
    const QJsonObject later = live.wait_for("state", 3000, seen + 2);
    ASSERT_FALSE(later.isEmpty());
    EXPECT_NE(later.value("self").toObject().value("x").toDouble(), self.value("x").toDouble());
}

TEST_F(StandinLive, WalkingIntoAMigrationZoneAnnouncesZoneAndQuest)
{
    LiveClient live(ws_url(kDemoToken));
    ASSERT_FALSE(live.wait_for("hello").isEmpty());
    // Taken before the post, because post_json runs an event loop and the zone message may arrive
    // while it waits. Both waits below start from this same index, so the order of zone and quest
    // does not matter.
    const int from = live.size();
    m_standin.post_json("/_standin/player", { { "steamId", kDemoId }, { "x", 100000 }, { "y", 100000 } });
    const QJsonObject zone = live.wait_for("zone", 3000, from);
    ASSERT_FALSE(zone.isEmpty());
    EXPECT_EQ(zone.value("zone").toObject().value("type").toString(), "migration");
    EXPECT_TRUE(zone.value("first").toBool());
    const QJsonObject quest = live.wait_for("quest", 3000, from);
    ASSERT_FALSE(quest.isEmpty());
    EXPECT_EQ(quest.value("done").toInt(), 3);
    EXPECT_EQ(quest.value("total").toInt(), 5);
    EXPECT_EQ(quest.value("need").toInt(), 4);
}

TEST_F(StandinLive, UnknownTokenGetsAGreetingWithoutMe)
{
    LiveClient live(ws_url("expired-token"));
    const QJsonObject hello = live.wait_for("hello");
    ASSERT_FALSE(hello.isEmpty());
    EXPECT_TRUE(hello.contains("me"));
    // The key has to be there with an explicit null. For a missing key value() gives Undefined,
    // and isNull() is false for that.
    EXPECT_TRUE(hello.value("me").isNull());
}

TEST_F(StandinLive, RelaysVoiceToPlayersInRange)
{
    LiveClient demo(ws_url(kDemoToken));
    LiveClient second(ws_url(kSecondToken));
    LiveClient owner(ws_url(kOwnerToken)); // far away on the island
    // All three sessions must be greeted before anyone speaks. Otherwise the owner's silence could
    // just mean that it had not connected yet.
    ASSERT_FALSE(demo.wait_for("hello").isEmpty());
    ASSERT_FALSE(second.wait_for("hello").isEmpty());
    ASSERT_FALSE(owner.wait_for("hello").isEmpty());

    const QString payload(428, QLatin1Char('A'));
    demo.send({ { "payload", payload }, { "type", "voice-audio" } });
    // Waiting for this delivery first shows that the relay has handled the message, so the silence
    // checked next means something.
    const QJsonObject heard = second.wait_for("voice-audio");
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.value("from").toString(), kDemoId);
    EXPECT_EQ(heard.value("payload").toString(), payload);
    // Not to the far player, and never echoed back.
    EXPECT_TRUE(stays_true_for(
        [&] { return owner.count("voice-audio") == 0 && demo.count("voice-audio") == 0; }, 300));

    // Moved out of range, the second player hears nothing more.
    m_standin.post_json("/_standin/player", { { "steamId", kSecondId }, { "x", 300000 }, { "y", 300000 } });
    // The post has returned by now, so the move comes before the second voice message. The first
    // message is still in the list, so the check compares with this count and not with zero.
    const int before = second.count("voice-audio");
    demo.send({ { "payload", payload }, { "type", "voice-audio" } });
    EXPECT_TRUE(stays_true_for([&] { return second.count("voice-audio") == before; }, 300));
}

TEST_F(StandinLive, JunkFromAClientChangesNothing)
{
    LiveClient junk(ws_url(kDemoToken));
    LiveClient other(ws_url(kSecondToken));
    ASSERT_FALSE(junk.wait_for("hello").isEmpty());
    ASSERT_FALSE(other.wait_for("hello").isEmpty());
    // Four kinds of bad input come first: broken JSON, valid JSON that is not an object, a voice
    // payload of the wrong type and a binary frame. The disconnect is awaited only after the
    // oversized text that follows them.
    junk.socket().sendTextMessage(QStringLiteral("{not json"));
    junk.socket().sendTextMessage(QStringLiteral("[1, 2, 3]"));
    junk.send({ { "type", "voice-audio" }, { "payload", 5 } });
    junk.socket().sendBinaryMessage(QByteArray(100, '\0'));
    junk.socket().sendTextMessage(QString(100000, QLatin1Char('x'))); // beyond the message limit
    EXPECT_TRUE(junk.wait_disconnected());
    // The other client would show it if the voice message with the numeric payload had been
    // relayed.
    EXPECT_TRUE(stays_true_for([&] { return other.count("voice-audio") == 0; }, 200));
    EXPECT_EQ(m_standin.get("/api/status").status, 200);
    // Only messages from this index on count, so a state received before the junk client was cut
    // cannot satisfy the wait.
    const int seen = other.size();
    EXPECT_FALSE(other.wait_for("state", 3000, seen).isEmpty()); // the others' stream goes on
}

TEST_F(StandinLive, ControlSurfacePushesAndCutsSessions)
{
    LiveClient live(ws_url(kDemoToken));
    ASSERT_FALSE(live.wait_for("hello").isEmpty());
    // The message is addressed by steamId, and the reply tells how many sessions got it: one here,
    // as a single client is connected.
    const HttpResult sent = m_standin.post_json("/_standin/ws/send",
        { { "steamId", kDemoId }, { "message", QJsonObject { { "type", "quest" }, { "label", "x" } } } });
    EXPECT_EQ(sent.json().value("sent").toInt(), 1);
    EXPECT_FALSE(live.wait_for("quest").isEmpty());

    // No steamId is given this time, and the one open session is the one counted as closed.
    EXPECT_EQ(
        m_standin.post_json("/_standin/ws/close", { { "drop", true } }).json().value("closed").toInt(), 1);
    EXPECT_TRUE(live.wait_disconnected());
}

TEST_F(StandinLive, AnnouncementReachesPlayersWithItsAudio)
{
    LiveClient live(ws_url(kDemoToken));
    ASSERT_FALSE(live.wait_for("hello").isEmpty());
    // The Thai text also checks that non-ASCII characters survive the way through JSON and back,
    // as it is compared again at the end.
    const HttpResult preview = m_standin.post_json("/api/admin/announcements/preview",
        { { "text", QStringLiteral("ทดสอบประกาศ") }, { "voice", "male" } }, kOwnerToken);
    ASSERT_EQ(preview.status, 200) << preview.body.toStdString();
    const QString audio = preview.json().value("audioUrl").toString();
    EXPECT_EQ(audio.size(), 55);
    EXPECT_GT(preview.json().value("durationMs").toInt(), 0);

    // The audio URL is a path on the server, since get() puts base() in front of it. A player's
    // token is enough to fetch it, though the owner made the preview.
    const HttpResult wav = m_standin.get(audio, kDemoToken);
    ASSERT_EQ(wav.status, 200);
    // A plain WAV header takes 44 bytes, so a longer body has samples too. The assert also keeps
    // the byte indexes below in range.
    ASSERT_GT(wav.body.size(), 44);
    EXPECT_EQ(wav.body.left(4), "RIFF");
    EXPECT_EQ(quint8(wav.body[22]), 1); // mono
    // The sample rate is little-endian: 0x80 | (0x3E << 8) is 128 + 15872 = 16000. Without quint8
    // a signed char would turn 0x80 into -128 and spoil the sum.
    EXPECT_EQ(quint8(wav.body[24]) | (quint8(wav.body[25]) << 8), 16000);
    EXPECT_EQ(quint8(wav.body[34]), 16);
    // The same URL without a token has to be refused.
    EXPECT_EQ(m_standin.get(audio).status, 401);

    // The broadcast names the preview by its id and sends no text, so the text and audio URL that
    // the player receives must come from that preview.
    const HttpResult sent = m_standin.post_json(
        "/api/admin/announcements/broadcast", { { "previewId", preview.json().value("id") } }, kOwnerToken);
    ASSERT_EQ(sent.status, 200);
    EXPECT_GE(sent.json().value("recipients").toInt(), 1);
    const QJsonObject msg = live.wait_for("announcement");
    EXPECT_EQ(msg.value("audioUrl").toString(), audio);
    EXPECT_EQ(msg.value("id").toString().size(), 32);
    EXPECT_EQ(msg.value("text").toString(), QStringLiteral("ทดสอบประกาศ"));
}

} // namespace
