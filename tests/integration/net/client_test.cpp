// The service client against a scripted loopback server: status and error
// mapping, the fixed headers, time-outs, refused connections, the token's
// reach, the announcement-audio cap and the delivery rules of request tasks.
#include "await.h"
#include "category_log.h"
#include "http_fixture.h"
#include "waits.h"

#include "features/request.h"
#include "net/client.h"
#include "net/exchange.h"
#include "net/image.h"
#include "net/live.h"
#include "version.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

using net::ApiRequest;
using net::Json;

namespace {

class ClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        client.configure(server.base() + "///", QStringLiteral("tok en+1"));
    }
    ScriptedHttpServer server;
    net::ServiceClient client;
};

struct StatusCase
{
    int status;
    const char* body;
    const char* content_type;
    bool ok;
    const char* expect; // dumped JSON on success, the error text otherwise
};

class StatusMapping : public ClientTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(StatusMapping, ResultByStatus)
{
    const StatusCase c = GetParam();
    server.script = [c](const SeenRequest&) {
        ScriptedReply r;
        r.status = c.status;
        r.body = c.body;
        r.content_type = c.content_type;
        return r;
    };
    net::ApiResult r = await_json(client, { "/api/friends", std::nullopt });
    EXPECT_EQ(r.ok(), c.ok) << r.error.toStdString();
    if (c.ok)
        EXPECT_EQ(r.value->dump(), c.expect);
    else
        EXPECT_EQ(r.error, QString::fromUtf8(c.expect));
}

INSTANTIATE_TEST_SUITE_P(Http, StatusMapping,
    testing::Values(StatusCase { 204, "", "text/plain", true, "null" },
        // A reply that cannot be read is a failure the player sees, not an empty success.
        StatusCase { 200, "hello there", "text/plain", false, "อ่านคำตอบจากเซิร์ฟไม่ได้" },
        StatusCase { 200, R"({"error":"soft","n":18446744073709551615})", "application/json", true,
            R"({"error":"soft","n":18446744073709551615})" },
        StatusCase { 200, "42", "application/json", true, "42" },
        StatusCase { 401, R"({"error":"โทเคนหมดอายุ"})", "application/json", false, "โทเคนหมดอายุ" },
        // Without a text of the service's own the status says why in Thai,
        // with its number.
        StatusCase { 500, "<html><body>oops</body></html>", "text/html", false, "เซิร์ฟเวอร์ขัดข้อง (500)" },
        StatusCase { 404, R"({"error":3})", "application/json", false, "ไม่พบสิ่งที่ขอ (404)" },
        StatusCase { 400, R"(["error"])", "application/json", false, "คำขอไม่ถูกต้อง (400)" },
        StatusCase { 403, R"({"message":"x"})", "application/json", false, "ไม่มีสิทธิ์ทำสิ่งนี้ (403)" },
        StatusCase {
            502, "<html><body>Bad Gateway</body></html>", "text/html", false, "เกตเวย์ติดต่อเซิร์ฟไม่ได้ (502)" },
        StatusCase { 503, "<html><body>Service Unavailable</body></html>", "text/html", false,
            "เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)" },
        StatusCase { 504, "<html><body>Gateway Timeout</body></html>", "text/html", false,
            "เกตเวย์รอเซิร์ฟนานเกินไป (504)" },
        StatusCase { 418, "", "text/plain", false, "เซิร์ฟเวอร์ไม่รับคำขอนี้ (418)" },
        // The service's own 502: the game cannot be reached, in its words.
        StatusCase { 502, R"({"error":"ต่อเกมไม่ได้"})", "application/json", false, "ต่อเกมไม่ได้" }));

TEST_F(ClientTest, HeadersOfGetAndPost)
{
    await_json(client, { "/api/friends", std::nullopt });
    await_json(client, { "/api/friends/request", Json { { "steamId", "7" }, { "b", 1 } } });
    ASSERT_EQ(server.seen.size(), 2);
    const SeenRequest& get = server.seen[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "/api/friends"); // the base lost its trailing slashes
    EXPECT_EQ(get.headers.value("user-agent"), "MorkalinVoice/" MORKALIN_VERSION);
    EXPECT_EQ(get.headers.value("authorization"), "Bearer tok en+1");
    const SeenRequest& post = server.seen[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.headers.value("content-type"), "application/json");
    EXPECT_EQ(post.body, R"({"b":1,"steamId":"7"})");
}

// Signed out, no request carries an Authorization header (an empty
// "Bearer " is none to send), whichever way it goes out.
TEST_F(ClientTest, WithoutATokenNoRequestCarriesTheHeader)
{
    for (const std::optional<QString>& token : { std::optional<QString>(), std::optional<QString>("") }) {
        SCOPED_TRACE(token ? "empty token" : "no token");
        server.seen.clear();
        client.configure(server.base(), token);
        await_json(client, { "/api/status", std::nullopt });
        await_json(client, { "/api/friends/request", Json { { "steamId", "7" } } });
        await_bytes(client, "/map/tiles/manifest.json", true);
        await_audio(client, "/api/announcements/" + QString(32, QLatin1Char('a')) + ".wav");
        await_net<bool>(client, [](net::ServiceClient& c, auto done) { c.check_token(QString(), done); });
        ASSERT_EQ(server.seen.size(), 5);
        for (const SeenRequest& r : server.seen)
            EXPECT_FALSE(r.headers.contains("authorization")) << r.path.constData();
    }
}

TEST_F(ClientTest, TotalTimeOutCoversSlowBody)
{
    client.set_timeouts(400, 3000);
    server.script = [](const SeenRequest&) {
        ScriptedReply r;
        r.body = QByteArray(100, ' ');
        r.pieces = 10;
        r.piece_gap_ms = 100; // each piece well inside any inactivity limit
        return r;
    };
    EXPECT_EQ(await_json(client, { "/api/friends", std::nullopt }).error, net::kTextTimeout);
    // The announcement preview has its own, longer limit; the comparison is
    // exact. A POST that timed out after it went out may have been carried out.
    EXPECT_TRUE(await_json(client, { "/api/admin/announcements/preview", Json::object() }).ok());
    EXPECT_EQ(await_json(client, { "/api/admin/announcements/preview/", Json::object() }).error,
        net::kTextOutcomeUnknown);
}

TEST_F(ClientTest, RefusedConnectionAndProbe)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    quint16 port = closed.serverPort();
    closed.close();
    client.configure(QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("t"));
    EXPECT_EQ(await_json(client, { "/api/friends", std::nullopt }).error, net::kTextCannotConnect);

    std::optional<std::optional<qint64>> probe;
    QObject owner;
    client.latency_probe(&owner, [&](std::optional<qint64> ms) { probe = ms; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.has_value(); }, 10000));
    EXPECT_FALSE(probe->has_value());
}

// A service that takes the connection and closes it unanswered is told in
// the player's words. A read may go again; a change goes out once, however
// often the connection breaks, and is told as one whose outcome is unknown.
// So is a change answered by no word of the service's own: a 2xx that
// cannot be read or is too large, a gateway's 502 or 504 page. The
// service's own 502 (its "error" text) and a 503 are sure failures.
struct LostAnswerCase
{
    const char* name;
    bool post;
    ScriptedReply lost; // the reply while answers are lost
    int drops; // such replies before the good one (-1: every one)
    int sent;
    const QString* error; // none: answered
    bool unknown;
};

void PrintTo(const LostAnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class DroppedConnection : public ClientTest, public testing::WithParamInterface<LostAnswerCase>
{
};

TEST_P(DroppedConnection, AChangeGoesOutOnce)
{
    const LostAnswerCase c = GetParam();
    int left = c.drops;
    server.script = [&left, &c](const SeenRequest&) {
        ScriptedReply r = c.lost;
        if (left == 0)
            r = ScriptedReply { 200, R"({"ok":true})" };
        else if (left > 0)
            --left;
        return r;
    };
    std::optional<Json> body;
    if (c.post)
        body = Json { { "delta", 50 } };
    const net::ApiResult r = await_json(client, { "/api/admin/coins", body });
    EXPECT_EQ(r.error.toStdString(), (c.error ? *c.error : QString()).toStdString());
    EXPECT_EQ(r.outcome_unknown, c.unknown);
    // Whatever else the toolkit might still send has had its chance.
    EXPECT_TRUE(stays_true_for([&] { return server.seen.size() == c.sent; }, 200)) << server.seen.size();
}

ScriptedReply dropped()
{
    ScriptedReply r;
    r.drop = true;
    return r;
}
const ScriptedReply kDropped = dropped();
ScriptedReply claims_too_much()
{
    ScriptedReply r { 200, "{}" };
    r.claim_length = net::kApiReplyLimit + 1;
    return r;
}
const ScriptedReply kUnreadable { 200, "hello there", "text/plain" };
const ScriptedReply kTooLarge = claims_too_much();
const ScriptedReply kGateway502 { 502, "<html>Bad Gateway</html>", "text/html" };
const ScriptedReply kGateway504 { 504, "<html>Gateway Timeout</html>", "text/html" };
const ScriptedReply kGameDown { 502, R"({"error":"ต่อเกมไม่ได้"})" };
const ScriptedReply kUnavailable { 503, "<html>Busy</html>", "text/html" };
const QString kGatewayText = QStringLiteral("เกตเวย์ติดต่อเซิร์ฟไม่ได้ (502)");
const QString kGameDownText = QStringLiteral("ต่อเกมไม่ได้");
const QString kUnavailableText = QStringLiteral("เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง (503)");

INSTANTIATE_TEST_SUITE_P(Http, DroppedConnection,
    testing::Values(
        LostAnswerCase { "ChangeDroppedOnce", true, kDropped, 1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ChangeDroppedAlways", true, kDropped, -1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ReadDroppedOnce", false, kDropped, 1, 2, nullptr, false },
        LostAnswerCase { "ReadDroppedAlways", false, kDropped, -1, 2, &net::kTextConnectionDropped, false },
        LostAnswerCase { "ChangeUnreadable", true, kUnreadable, 1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ReadUnreadable", false, kUnreadable, 1, 1, &net::kTextReplyUnreadable, false },
        LostAnswerCase { "ChangeTooLarge", true, kTooLarge, 1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ReadTooLarge", false, kTooLarge, 1, 1, &net::kTextReplyTooLarge, false },
        LostAnswerCase { "ChangeGateway502", true, kGateway502, 1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ChangeGateway504", true, kGateway504, 1, 1, &net::kTextOutcomeUnknown, true },
        LostAnswerCase { "ReadGateway502", false, kGateway502, 1, 1, &kGatewayText, false },
        LostAnswerCase { "ChangeGameDown", true, kGameDown, 1, 1, &kGameDownText, false },
        LostAnswerCase { "ChangeUnavailable", true, kUnavailable, 1, 1, &kUnavailableText, false }),
    [](const auto& info) { return std::string(info.param.name); });

// A change whose connection could not even be made was not sent: a plain failure.
TEST_F(ClientTest, AChangeThatNeverLeftIsAPlainFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    client.configure(QStringLiteral("http://127.0.0.1:%1").arg(port), QStringLiteral("t"));
    const net::ApiResult r = await_json(client, { "/api/admin/coins", Json { { "delta", 50 } } });
    EXPECT_EQ(r.error, net::kTextCannotConnect);
    EXPECT_FALSE(r.outcome_unknown);
}

// An answer whose status is no HTTP status (0): the player reads why in
// Thai, the log keeps the toolkit's own words ("Unknown error"). A change
// whose body left before it may have been made: that is what it says.
TEST_F(ClientTest, AnAnswerWithoutAStatusIsToldInThaiAndLogged)
{
    server.script = [](const SeenRequest&) { return ScriptedReply { .status = 0, .body = "{}" }; };
    const struct
    {
        net::ApiRequest request;
        const QString& shown;
    } cases[] = {
        { { "/api/help/status", std::nullopt }, net::kTextConnectionFailed },
        { { "/api/help/start", Json::object() }, net::kTextOutcomeUnknown },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.path.toStdString());
        const CategoryLog log("morkalin.net");
        const QString error = await_json(client, c.request).error;
        EXPECT_EQ(error.toStdString(), c.shown.toStdString());
        const QStringList lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.contains(c.request.path) && l.contains("Unknown error");
        })) << lines.join('\n').toStdString();
    }
}

TEST_F(ClientTest, ProbeTimesHeadWithoutToken)
{
    server.script = [](const SeenRequest&) {
        ScriptedReply r;
        r.delay_ms = 50;
        r.status = 503;
        return r;
    };
    std::optional<std::optional<qint64>> probe;
    QObject owner;
    client.latency_probe(&owner, [&](std::optional<qint64> ms) { probe = ms; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.has_value(); }, 10000));
    ASSERT_TRUE(probe->has_value());
    EXPECT_GE(**probe, 40);
    EXPECT_FALSE(server.seen.value(0).headers.contains("authorization"));
}

TEST_F(ClientTest, BytesAndTheTokensReach)
{
    server.script = [](const SeenRequest& r) {
        ScriptedReply reply;
        if (r.path == "/denied-json") {
            reply.status = 403;
            reply.body = R"({"error":"ห้ามเข้า"})";
        } else if (r.path == "/denied-png") {
            reply.status = 403;
            reply.body = "\x89PNG\r\n";
            reply.content_type = "image/png";
        } else {
            reply.body = "bytes";
        }
        return reply;
    };
    EXPECT_EQ(*await_bytes(client, "/map/tiles/manifest.json", true).bytes, "bytes");
    EXPECT_EQ(await_bytes(client, "/denied-json", false).error, QStringLiteral("ห้ามเข้า"));
    EXPECT_EQ(await_bytes(client, "/denied-png", false).error, QStringLiteral("ไม่มีสิทธิ์ทำสิ่งนี้ (403)"));
    // The same service by another spelling of its address is another origin.
    QString other = QStringLiteral("http://localhost:%1/elsewhere").arg(server.port());
    EXPECT_TRUE(await_bytes(client, other, true).ok());
    EXPECT_TRUE(await_bytes(client, server.base() + "/same", true).ok());
    ASSERT_EQ(server.seen.size(), 5);
    EXPECT_EQ(server.seen[0].headers.value("authorization"), "Bearer tok en+1");
    EXPECT_FALSE(server.seen[1].headers.contains("authorization"));
    EXPECT_FALSE(server.seen[3].headers.contains("authorization"));
    EXPECT_EQ(server.seen[4].headers.value("authorization"), "Bearer tok en+1");
}

// A download without the token may be sent on, but every hop keeps the rule
// of a first address: plain http only to this machine.
TEST_F(ClientTest, RedirectsOfADownloadKeepTheAddressRules)
{
    server.script = [this](const SeenRequest& r) {
        ScriptedReply reply;
        reply.status = 302;
        if (r.path == "/to-plain-http-elsewhere")
            reply.location = "http://10.20.30.40:8080/picture.png";
        else if (r.path == "/to-plain-http-by-name")
            reply.location = "http://pictures.example/picture.png";
        else if (r.path == "/to-loopback")
            reply.location = (server.base() + "/final").toUtf8();
        else
            reply = ScriptedReply { 200, "final bytes" };
        return reply;
    };
    for (const char* hop : { "/to-plain-http-elsewhere", "/to-plain-http-by-name" }) {
        const net::ByteResult r = await_bytes(client, server.base() + hop, false);
        EXPECT_FALSE(r.ok()) << hop;
        EXPECT_EQ(r.error, net::kTextRedirectRefused) << hop;
    }
    const net::ByteResult followed = await_bytes(client, server.base() + "/to-loopback", false);
    ASSERT_TRUE(followed.ok()) << followed.error.toStdString();
    EXPECT_EQ(*followed.bytes, "final bytes");
}

struct AudioCase
{
    qsizetype size;
    bool declare_length;
    bool ok;
};

class AnnouncementAudio : public ClientTest, public testing::WithParamInterface<AudioCase>
{
};

TEST_P(AnnouncementAudio, CapOfThreeMillionBytes)
{
    const AudioCase c = GetParam();
    server.script = [c](const SeenRequest&) {
        ScriptedReply r;
        r.body = QByteArray(c.size, 'w');
        r.content_type = "audio/wav";
        r.declare_length = c.declare_length;
        r.pieces = 8;
        return r;
    };
    QString path = QStringLiteral("/api/announcements/0123456789abcdef0123456789abcdef.wav");
    auto r = await_net<net::ByteResult>(
        client, [path](net::ServiceClient& c, auto done) { c.fetch_announcement_audio(path, done); });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->ok(), c.ok) << r->error.toStdString();
    if (c.ok)
        EXPECT_EQ(r->bytes->size(), c.size);
    else
        EXPECT_EQ(r->error, QStringLiteral("ไฟล์เสียงใหญ่เกินไป"));
}

INSTANTIATE_TEST_SUITE_P(Audio, AnnouncementAudio,
    testing::Values(AudioCase { 3000000, true, true }, AudioCase { 3000001, true, false },
        AudioCase { 3000000, false, true }, AudioCase { 3000001, false, false }));

// Every read has a cap, kept on the bytes as they arrive whatever the headers
// and the status say; the reader's own count of bytes held never passes it.
struct CapCase
{
    const char* name;
    bool json; // a JSON request; otherwise a byte download with `cap`
    qint64 cap;
    int status;
    qsizetype size;
    bool declare_length;
    qint64 claim_length;
    const char* error; // empty: the body is taken whole
    qint64 held_at_most;
};

class ReadCaps : public ClientTest, public testing::WithParamInterface<CapCase>
{
};

TEST_P(ReadCaps, BodyIsAbandonedAtItsCap)
{
    const CapCase c = GetParam();
    server.script = [c](const SeenRequest&) {
        ScriptedReply r;
        r.status = c.status;
        r.body = QByteArray(c.size, 'x');
        r.content_type = "application/octet-stream";
        r.declare_length = c.declare_length;
        r.claim_length = c.claim_length;
        r.pieces = 16;
        return r;
    };
    QString error;
    qint64 held = -1, size = -1;
    if (c.json) {
        const net::ApiResult r = await_json(client, { "/api/friends", std::nullopt });
        error = r.error;
        held = r.peak_held;
    } else {
        const qint64 cap = c.cap;
        auto r = await_net<net::ByteResult>(client, [cap](net::ServiceClient& c, auto done) {
            c.get_bytes("/downloads/latest.json", false, cap, done);
        });
        ASSERT_TRUE(r);
        error = r->error;
        held = r->peak_held;
        size = r->ok() ? r->bytes->size() : -1;
    }
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    EXPECT_LE(held, c.held_at_most);
    if (!c.json && !*c.error) {
        EXPECT_EQ(size, c.size);
    }
}

constexpr qint64 kApi = net::kApiReplyLimit, kErr = net::kErrorBodyLimit, kFeed = 1024 * 1024;
const char* const kReplyTooLarge = "คำตอบจากเซิร์ฟใหญ่เกินไป";
const char* const kFileTooLarge = "ไฟล์ใหญ่เกินไป";
const char* const kServerFault = "เซิร์ฟเวอร์ขัดข้อง (500)";

INSTANTIATE_TEST_SUITE_P(Http, ReadCaps,
    testing::Values(CapCase { "ApiReplyStated", true, 0, 200, kApi + 1, true, -1, kReplyTooLarge, 0 },
        CapCase { "ApiReplyUnstated", true, 0, 200, kApi + 1, false, -1, kReplyTooLarge, kApi },
        CapCase { "ApiReplyClaimsGiB", true, 0, 200, 1000, true, 1LL << 30, kReplyTooLarge, 0 },
        CapCase { "ApiErrorStated", true, 0, 500, 4 * kErr, true, -1, kServerFault, 0 },
        CapCase { "ApiErrorUnstated", true, 0, 500, 4 * 1024 * 1024, false, -1, kServerFault, kErr },
        CapCase { "FeedAtItsCap", false, kFeed, 200, kFeed, false, -1, "", kFeed },
        CapCase { "FeedStated", false, kFeed, 200, 2 * kFeed, true, -1, kFileTooLarge, 0 },
        CapCase { "FeedUnstated", false, kFeed, 200, 2 * kFeed, false, -1, kFileTooLarge, kFeed },
        CapCase { "FeedClaimsGiB", false, kFeed, 200, 1000, true, 1LL << 30, kFileTooLarge, 0 },
        CapCase {
            "DownloadErrorUnstated", false, kFeed, 500, 4 * 1024 * 1024, false, -1, kServerFault, kErr }),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures are decoded on a worker of their own, never on the network thread
// that also serves the live socket.
TEST_F(ClientTest, PicturesDecodeOffTheNetworkThread)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "png");
    server.script = [png](const SeenRequest&) { return ScriptedReply { 200, png, "image/png" }; };
    struct Seen
    {
        bool decoded = false;
        QThread* thread = nullptr;
    };
    auto r = await_net<Seen>(client, [](net::ServiceClient& c, auto done) {
        net::net_fetch_picture(c, "/map/island.png", 600, [done](net::PictureFetch f) {
            done(Seen { f.picture.has_value() && f.picture->image.size() == QSize(40, 20),
                QThread::currentThread() });
        });
    });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->decoded);
    EXPECT_NE(r->thread, client.thread_context()->thread());
    EXPECT_NE(r->thread, QThread::currentThread());
}

TEST_F(ClientTest, AnnouncementAudioPathAndStatus)
{
    server.script = [](const SeenRequest&) { return ScriptedReply { 404, "{}" }; };
    for (QString bad : { QStringLiteral("/api/announcements/0123456789abcdef0123456789abcde.wav"),
             QStringLiteral("/api/announcements/0123456789ABCDEF0123456789abcdef.wav"),
             QStringLiteral("/api/announcements/0123456789abcdef0123456789abcdef.wav?x") }) {
        auto r = await_net<net::ByteResult>(
            client, [bad](net::ServiceClient& c, auto done) { c.fetch_announcement_audio(bad, done); });
        EXPECT_EQ(r->error, QStringLiteral("ที่อยู่เสียงประกาศไม่ถูกต้อง"));
    }
    EXPECT_TRUE(server.seen.isEmpty());
    QString good = QStringLiteral("/api/announcements/0123456789abcdef0123456789abcdef.wav");
    auto r = await_net<net::ByteResult>(
        client, [good](net::ServiceClient& c, auto done) { c.fetch_announcement_audio(good, done); });
    EXPECT_EQ(r->error, QStringLiteral("โหลดเสียงประกาศไม่ได้ (404)"));
}

TEST_F(ClientTest, ResultsAfterASignOutOrOwnerGoneAreDropped)
{
    server.script = [](const SeenRequest&) {
        ScriptedReply r;
        r.delay_ms = 150;
        r.body = "{}";
        return r;
    };
    int applied = 0, stale = 0, stale_steps = 0, orphaned = 0;
    QObject owner;
    auto gone = std::make_unique<QObject>();
    net::LiveLink live(client);
    const auto in_session = [&](std::function<void(const net::ApiResult&)> apply,
                                std::function<void()> step) {
        return features::in_session<net::ApiResult>(client.session_now(), std::move(apply), std::move(step));
    };
    features::service_request(client, &owner, { "/api/friends", std::nullopt },
        in_session([&](const net::ApiResult&) { ++stale; }, [&] { ++stale_steps; }));
    features::service_request(
        client, gone.get(), { "/api/friends", std::nullopt }, [&](const net::ApiResult&) { ++orphaned; });
    // Not bound to the session: the transport alone keeps it.
    features::service_request(
        client, &owner, { "/api/status", std::nullopt }, [&](const net::ApiResult&) { ++applied; });
    live.stop_session(); // a sign-out while they were in flight
    gone.reset();
    features::service_request(client, &owner, { "/api/friends", std::nullopt },
        in_session([&](const net::ApiResult& r) { applied += r.ok(); }, [&] { ++stale_steps; }));
    live.start_session(nullptr, nullptr); // starting a session alone drops nothing
    EXPECT_TRUE(wait_until([&] { return applied == 2 && stale_steps == 1; }));
    // The dropped ones were answered together with these.
    EXPECT_TRUE(stays_true_for([&] { return stale == 0 && orphaned == 0 && stale_steps == 1; }, 100));
    live.stop_session();
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(orphaned, 0);
}

TEST(NetConfigure, TrailingSlashesAndEmpty)
{
    net::ServiceClient client;
    client.configure("https://svc.example///", QStringLiteral("x"));
    EXPECT_EQ(client.base_url(), "https://svc.example");
    EXPECT_EQ(client.token(), "x");
    client.configure("", std::nullopt);
    EXPECT_EQ(client.base_url(), "");
    EXPECT_FALSE(client.has_token());
    // Before any address, a request goes nowhere and says why.
    net::ApiResult r = await_json(client, { "/api/friends", std::nullopt });
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

} // namespace
