/*
 * Checks the rules for hotkeys, the browser sign-in callback and the addresses that may be opened,
 * mostly through tables of cases. The hotkey tests feed key events in sequence to objects that
 * remember what is held, so the order of calls matters. The sign-in tests climb from one request
 * line, through a whole request head, to a SigninAttempt listening on a loopback port. There a
 * token goes from the socket to the checking callback and, after a true verdict, to the token
 * callback, which ends the attempt. The listener needs the test thread's Qt event loop to keep
 * turning while a client waits.
 */
#include "account/signin.h"
#include "platform/hotkeys.h"
#include "platform/urlopen.h"

#include "waits.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using enum HotkeyAction;

// The third name is the map key, as the Tab step further down shows. DupCase and
// hotkey_duplicates_text use another order, with the app key third and the map key last, so the
// two lists can't be copied into each other.
const HotkeyNames kDefault { "T", "F4", "M", "F3" };

TEST(HotkeyNamesTable, NamesAndChoiceLists)
{
    // Names are matched exactly: "T" gives the lower-case keysym XK_t, while "t" is no name at
    // all.
    EXPECT_EQ(hotkey_code_from_name("T"), std::optional<HotkeyCode>(XK_t));
    EXPECT_EQ(hotkey_code_from_name("Backquote"), std::optional<HotkeyCode>(XK_grave));
    EXPECT_FALSE(hotkey_code_from_name("t").has_value());
    EXPECT_FALSE(hotkey_code_from_name("").has_value());
    EXPECT_EQ(key_choice_index(ptt_key_choices(), "Q"), 0);
    EXPECT_EQ(key_choice_index(map_key_choices(), "Tab"), 2);
    EXPECT_EQ(key_choice_name(app_key_choices(), 9), "F3");
    // An index that matches no entry, such as -1, still yields a usable key name, so the result
    // can be stored without a check.
    EXPECT_EQ(key_choice_name(overlay_key_choices(), -1), "F4");
}

struct DupCase
{
    const char *ptt, *overlay, *app, *map, *text;
};
class HotkeyDuplicates : public ::testing::TestWithParam<DupCase>
{
};
TEST_P(HotkeyDuplicates, Warning)
{
    const auto& c = GetParam();
    EXPECT_EQ(hotkey_duplicates_text(c.ptt, c.overlay, c.app, c.map), QString::fromUtf8(c.text));
}
// A key shared by three actions is named once (F7), and two separate clashes are joined in one
// line (F6, F8).
INSTANTIATE_TEST_SUITE_P(Cases, HotkeyDuplicates,
    ::testing::Values(
        DupCase { "F5", "F5", "F3", "M",
            "⚠️ ปุ่ม F5 ถูกใช้ซ้ำ เลือกปุ่มอื่น" },
        DupCase { "T", "F7", "F7", "F7",
            "⚠️ ปุ่ม F7 ถูกใช้ซ้ำ เลือกปุ่มอื่น" },
        DupCase { "F6", "F6", "F8", "F8",
            "⚠️ ปุ่ม F6, F8 ถูกใช้ซ้ำ "
            "เลือกปุ่มอื่น" },
        DupCase { "T", "F4", "F3", "M", "" }));

using Ev = HotkeyEvent;

TEST(HookKeyState, AutoRepeatGivesOnePressAndOneRelease)
{
    HookKeyState k;
    std::vector<Ev> all;
    // Holding a key makes X send further presses without a release between them. Of these five
    // presses the first gives an event and the other four give an empty list, so talking doesn't
    // restart while the key is held.
    for (int i = 0; i < 5; ++i)
        for (auto e : k.on_key(XK_t, true, kDefault))
            all.push_back(e);
    for (auto e : k.on_key(XK_t, false, kDefault))
        all.push_back(e);
    EXPECT_EQ(all, (std::vector<Ev> { { PushToTalk, true }, { PushToTalk, false } }));
}

TEST(HookKeyState, SharedKeyPushToTalkWinsAndOverlayIsPressOnly)
{
    // One object serves the whole test, and the names come in with each call. What is held
    // therefore carries over from step to step, even where the names differ.
    HookKeyState k;
    // Push-to-talk and overlay share F5 here, and one press must not start both. The overlay gets
    // no event from the press or from the release.
    const HotkeyNames n { "F5", "F5", "M", "F3" };
    EXPECT_EQ(k.on_key(XK_F5, true, n), (std::vector<Ev> { { PushToTalk, true } }));
    EXPECT_EQ(k.on_key(XK_F5, false, n), (std::vector<Ev> { { PushToTalk, false } }));
    // The overlay's one event comes on the press yet carries false, so the flag can't be read as
    // "key is down" for this action. The repeat and the release that follow give nothing.
    EXPECT_EQ(k.on_key(XK_F4, true, kDefault), (std::vector<Ev> { { Overlay, false } }));
    EXPECT_EQ(k.on_key(XK_F4, true, kDefault), std::vector<Ev> {});
    EXPECT_EQ(k.on_key(XK_F4, false, kDefault), std::vector<Ev> {});
    EXPECT_EQ(k.on_key(XK_Tab, true, { "T", "F4", "Tab", "F3" }), (std::vector<Ev> { { Map, true } }));
    // F4 was released two steps earlier, so this press counts as a new one even though Tab is
    // still held for the map.
    EXPECT_EQ(k.on_key(XK_F4, true, { "T", "F4", "Tab", "F3" }), (std::vector<Ev> { { Overlay, false } }));
}

TEST(HookKeyState, ChangingTheKeyWhileHeldReleasesIt)
{
    HookKeyState k;
    EXPECT_EQ(k.on_key(XK_t, true, kDefault), (std::vector<Ev> { { PushToTalk, true } }));
    // The player picks V while T is still down: push-to-talk ends at once.
    const HotkeyNames v { "V", "F4", "M", "F3" };
    // The names passed here no longer contain T. The release has to be matched against what was
    // remembered at the press; a lookup in the current names would find nothing and leave
    // push-to-talk on.
    EXPECT_EQ(k.on_key(XK_t, false, v), (std::vector<Ev> { { PushToTalk, false } }));
    EXPECT_EQ(k.on_key(XK_v, true, v), (std::vector<Ev> { { PushToTalk, true } }));
}

// The app key's events, each with whether it fires.
struct AppKeyStep
{
    // The key code indexes the keymap of held keys, while the keysym in the next field is what is
    // compared with the configured name.
    unsigned code;
    HotkeyCode key;
    bool down;
    // The app key's configured name at this step; it may change between steps while a key is down.
    const char* name;
    bool fires;
};
struct AppKeyCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    unsigned held_at_start; // a key code, 0 for none
    std::vector<AppKeyStep> steps;
};
class AppKeyEdges : public ::testing::TestWithParam<AppKeyCase>
{
};
TEST_P(AppKeyEdges, FireOnPressesOfAKeyThatWasUp)
{
    // The X keymap has one bit for each of 256 key codes, in 32 bytes. Key code c is bit c % 8 of
    // byte c / 8: for kF3, 69 / 8 = 8 and 69 % 8 = 5, so byte 8 becomes 0x20.
    std::array<char, 32> keys {};
    if (const unsigned c = GetParam().held_at_start)
        keys[c / 8] = char(1 << (c % 8));
    AppKeyEdge edge(keys);
    int i = 0;
    // The same edge object takes the steps in order, so each expected result depends on the
    // presses and releases before it.
    for (const AppKeyStep& s : GetParam().steps)
        EXPECT_EQ(edge.on_key(s.code, s.key, s.down, s.name), s.fires) << "step " << i++;
}
constexpr unsigned kF3 = 69, kF5 = 71, kTab = 23;
// A press fires when its key matches the name and was up before. In
// "held_when_the_name_changes_to_it" F5 goes down while the name is F3: nothing fires, but F5 is
// remembered as held. Once the name is F5, the next press is a mere repeat, and F5 fires only
// after a release. Key code 300 would need byte 37 of a 32-byte keymap, so it is refused although
// its keysym matches.
INSTANTIATE_TEST_SUITE_P(Cases, AppKeyEdges,
    ::testing::Values(AppKeyCase { "auto_repeat_fires_once", 0,
                          { { kF3, XK_F3, true, "F3", true }, { kF3, XK_F3, true, "F3", false },
                              { kF3, XK_F3, false, "F3", false }, { kF3, XK_F3, true, "F3", true } } },
        AppKeyCase { "held_at_start", kF3,
            { { kF3, XK_F3, true, "F3", false }, { kF3, XK_F3, false, "F3", false },
                { kF3, XK_F3, true, "F3", true } } },
        AppKeyCase { "held_when_the_name_changes_to_it", 0,
            { { kF5, XK_F5, true, "F3", false }, { kF5, XK_F5, true, "F5", false },
                { kF5, XK_F5, false, "F5", false }, { kF5, XK_F5, true, "F5", true } } },
        AppKeyCase { "another_key", 0, { { kF5, XK_F5, true, "F3", false } } },
        AppKeyCase { "a_name_outside_f3_to_f8", 0, { { kTab, XK_Tab, true, "Tab", false } } },
        AppKeyCase { "a_key_code_beyond_the_keymap", 0, { { 300, XK_F3, true, "F3", false } } }),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase
{
    const char* name;
    QByteArray line;
    // Holds nullopt where the line must not give a token, which is distinct from giving an empty
    // one.
    std::optional<QString> token;
};
class SigninLine : public ::testing::TestWithParam<LineCase>
{
};
TEST_P(SigninLine, Token)
{
    EXPECT_EQ(signin_token_from_request_line(GetParam().line), GetParam().token);
}
// The token is percent-decoded before it is judged, with "+" read as a space: "a%20b+c" becomes "a
// b c". Control characters are refused after decoding, so %0D%0A, %00 and %7F can't slip through
// in encoded form. The path must match exactly, including case and the lack of a trailing slash.
INSTANTIATE_TEST_SUITE_P(Cases, SigninLine,
    ::testing::Values(LineCase { "plain", "GET /done?token=abc HTTP/1.1\r\n", QString("abc") },
        LineCase { "encoded_space", "GET /done?token=a%20b+c HTTP/1.1\r\n", QString("a b c") },
        LineCase { "first_token_wins", "GET /done?x=1&token=one&token=two HTTP/1.1\r\n", QString("one") },
        LineCase { "trailing_slash", "GET /done/?token=abc HTTP/1.1\r\n", std::nullopt },
        LineCase { "capitals", "GET /DONE?token=abc HTTP/1.1\r\n", std::nullopt },
        LineCase { "favicon", "GET /favicon.ico HTTP/1.1\r\n", std::nullopt },
        LineCase { "empty_token", "GET /done?token= HTTP/1.1\r\n", std::nullopt },
        LineCase { "encoded_line_break", "GET /done?token=abc%0D%0AX-Evil:%201 HTTP/1.1\r\n", std::nullopt },
        LineCase { "encoded_nul", "GET /done?token=abc%00 HTTP/1.1\r\n", std::nullopt },
        LineCase { "encoded_delete", "GET /done?token=%7Fabc HTTP/1.1\r\n", std::nullopt },
        LineCase { "bare_token", "GET /done?token HTTP/1.1\r\n", std::nullopt },
        LineCase { "not_utf8", "GET /done?token=\xff\xfe HTTP/1.1\r\n", std::nullopt },
        LineCase { "empty", "", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

struct HeadCase
{
    const char* name;
    QByteArray head; // "PORT" stands for the listener's port, "STATE" for the attempt's value
    std::optional<QString> token;
};
class SigninHead : public ::testing::TestWithParam<HeadCase>
{
};
// Only a GET of the callback that brings the attempt's one-time value back,
// addressed to the listener itself, and not sent by a web page (no Origin,
// no fetch metadata of a subresource), carries a token.
TEST_P(SigninHead, Token)
{
    const QString state = QStringLiteral("Zq3_-one-time");
    QByteArray head = GetParam().head;
    // Both replacements are case-sensitive, so the placeholder STATE changes while the parameter
    // name "state" stays. Port 4321 must agree with the port passed below; the "other_port" row
    // misses it by one with 4322.
    head.replace("PORT", "4321");
    head.replace("STATE", state.toUtf8());
    EXPECT_EQ(signin_token_from_request(head, 4321, state), GetParam().token);
}
// Most refused rows differ from "callback" in one respect, so a failure points at one rule.
// "other_state" differs from the right value in its last letter alone, and "state_prefix" checks
// that a matching start isn't enough. A repeated state is refused in either order, even with equal
// values, so it doesn't matter which copy a parser would pick. "%73tate" decodes to "state", so
// names have to be decoded before repeats are looked for. A repeated token is treated differently:
// there the first one wins.
INSTANTIATE_TEST_SUITE_P(Cases, SigninHead,
    ::testing::Values(
        HeadCase { "callback", "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            QString("abc") },
        HeadCase { "host_any_case_bare_lf",
            "GET /done?state=STATE&token=abc HTTP/1.1\nhOsT:127.0.0.1:PORT\n\n", QString("abc") },
        HeadCase { "browser_navigation",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nSec-Fetch-Site: "
            "cross-site\r\n"
            "Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n\r\n",
            QString("abc") },
        HeadCase { "no_state", "GET /done?token=abc HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", std::nullopt },
        HeadCase { "other_state",
            "GET /done?token=abc&state=Zq3_-one-timf HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "state_prefix", "GET /done?token=abc&state=Zq3_ HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "empty_state", "GET /done?token=abc&state= HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "state_twice_right_first",
            "GET /done?token=abc&state=STATE&state=WRONG HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "state_twice_right_last",
            "GET /done?state=WRONG&token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "state_twice_the_same",
            "GET /done?token=abc&state=STATE&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "state_twice_one_encoded",
            "GET /done?token=abc&state=STATE&%73tate=WRONG HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "picture_of_a_page",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nSec-Fetch-Site: "
            "cross-site\r\n"
            "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\nReferer: https://evil.example/\r\n\r\n",
            std::nullopt },
        HeadCase { "frame_of_a_page",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nSec-Fetch-Mode: navigate\r\n"
            "Sec-Fetch-Dest: iframe\r\n\r\n",
            std::nullopt },
        HeadCase { "post", "POST /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "no_host", "GET /done?token=abc&state=STATE HTTP/1.1\r\n\r\n", std::nullopt },
        HeadCase { "localhost", "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: localhost:PORT\r\n\r\n",
            std::nullopt },
        HeadCase { "other_port", "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:4322\r\n\r\n",
            std::nullopt },
        HeadCase {
            "no_port", "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", std::nullopt },
        HeadCase { "rebound_name",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: evil.example:PORT\r\n\r\n", std::nullopt },
        HeadCase { "two_hosts",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nHost: evil.example\r\n\r\n",
            std::nullopt },
        HeadCase { "origin",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nOrigin: "
            "http://evil.example\r\n\r\n",
            std::nullopt },
        HeadCase { "origin_null",
            "GET /done?token=abc&state=STATE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nOrigin: null\r\n\r\n",
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SigninState, EachAttemptHasItsOwnUnguessableValue)
{
    const QString a = signin_new_state(), b = signin_new_state();
    // Base64 puts six bits in a character: 42 characters hold 252 bits, and the last four need a
    // 43rd. A length of 44 would mean that "=" padding was left on.
    EXPECT_EQ(a.size(), 43); // 256 bits
    EXPECT_NE(a, b);
    // These characters need no escaping in a query, which lets the value be appended to an address
    // as it is.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$")).match(a).hasMatch())
        << a.toStdString();
}

TEST(SigninReply, ContentLengthCountsBytes)
{
    const QByteArray reply = signin_reply(true);
    const qsizetype split = reply.indexOf("\r\n\r\n");
    // The body begins after the four bytes of the blank line.
    const QByteArray body = reply.mid(split + 4);
    // Thai letters take three bytes each in UTF-8. A length counted in characters would be too
    // small, and the browser would cut the page short.
    EXPECT_TRUE(
        reply.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close"));
    EXPECT_TRUE(body.contains(QStringLiteral("เข้าสู่ระบบแล้ว").toUtf8()));
    EXPECT_TRUE(signin_reply(false).contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8()));
}

TEST(SigninPage, AddressHasOneSlashBeforeAuth)
{
    // The two slashes at the end of the base address shrink to one. The port and the state travel
    // along so that the page can call back to this listener with the attempt's value.
    EXPECT_EQ(signin_page_url("https://a.example//", 4321, "s-1"),
        "https://a.example/auth/steam?app=1&port=4321&state=s-1");
}

// A blocking client for use on a second thread. It returns what arrives until the server closes or
// stays silent for wait_ms; that limit applies to each wait, not to the whole call. A failed
// connection returns a text found in neither page, so the caller's check fails with a readable
// message.
QByteArray request(quint16 port, const QByteArray& bytes, int wait_ms = 3000)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(2000))
        return "no connection";
    s.write(bytes);
    s.waitForBytesWritten(1000);
    QByteArray reply;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(wait_ms))
        reply += s.readAll();
    // Picks up bytes that were already buffered when the connection closed and the loop ended.
    reply += s.readAll();
    return reply;
}

void accept_all(const QString&, std::function<void(bool)> verdict)
{
    // Answers before returning, so the attempt must cope with a verdict that arrives inside its
    // own call to the checker.
    verdict(true);
}

TEST(SigninAttempt, WaitsThroughOtherRequestsAndAcceptsOneCallback)
{
    QStringList tokens;
    SigninAttempt attempt([&](QString t) { tokens << t; }, accept_all, 60000, 300);
    QString error;
    ASSERT_TRUE(attempt.listen(&error)) << error.toStdString();
    // The port is known once listen has succeeded, and the Host header and every request below are
    // built from it.
    const quint16 port = attempt.port();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    const QByteArray state = "&state=" + attempt.state().toUtf8();
    QByteArray a, b, c, d, post, origin, forged, forged_picture;
    // Written by the client thread and polled by this one, hence atomic. The replies are plain
    // byte arrays, because they are read after join.
    std::atomic<bool> finished { false };
    // The client blocks on its sockets, so it can't share the thread whose event loop serves the
    // listener; each request would time out unanswered.
    std::thread client([&] {
        a = request(port, "GET /favicon.ico HTTP/1.1\r\n" + host + "\r\n");
        // Sends "token=&state=..." with the right state, so the empty token is the reason for the
        // refusal.
        b = request(port, "GET /done?token=" + state + " HTTP/1.1\r\n" + host + "\r\n");
        // The answer has to come within request's 3000 ms, or c stays empty and the check for the
        // page fails.
        c = request(port, ""); // sends nothing: answered after the read time-out
        post = request(
            port, "POST /done?token=p" + state + " HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n");
        origin = request(port,
            "GET /done?token=o" + state + " HTTP/1.1\r\n" + host + "Origin: http://evil.example\r\n\r\n");
        // Another account's token sent by some page, which cannot know the
        // attempt's value: neither as a navigation nor as a picture.
        forged = request(port,
            "GET /done?token=other-account HTTP/1.1\r\n" + host
                + "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\n\r\n");
        forged_picture = request(port,
            "GET /done?token=other-account&state=guess HTTP/1.1\r\n" + host
                + "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\nReferer: "
                  "https://evil.example/\r\n\r\n");
        // %2B is an encoded plus sign, so the token arrives as "tok+1"; a bare "+" would have
        // become a space.
        d = request(port, "GET /done?token=tok%2B1" + state + " HTTP/1.1\r\n" + host + "\r\n");
        finished = true;
    });
    // Waiting this way keeps the event loop running, which is what accepts and answers the
    // client's connections.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, 8000));
    client.join();
    for (const QByteArray& other : { a, b, c, post, origin, forged, forged_picture })
        EXPECT_TRUE(other.contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8())) << other.constData();
    EXPECT_TRUE(d.contains(QStringLiteral("เข้าสู่ระบบแล้ว").toUtf8())) << d.constData();
    // One entry shows that none of the seven earlier requests handed over a token, though three of
    // them carried the right state.
    EXPECT_EQ(tokens, QStringList { "tok+1" });
    // The attempt is over: nobody listens on its port any more.
    EXPECT_FALSE(attempt.pending());
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(late.waitForConnected(500));
}

TEST(SigninAttempt, OverlongRequestLineIsNoCallback)
{
    QStringList tokens;
    SigninAttempt attempt([&](QString t) { tokens << t; }, accept_all, 60000, 2000);
    ASSERT_TRUE(attempt.listen(nullptr));
    const quint16 port = attempt.port();
    QByteArray reply;
    std::atomic<bool> finished { false };
    std::thread client([&] {
        // No blank line ends the head, so the reply can't depend on having received a complete
        // one.
        reply = request(port, "GET /done?token=" + QByteArray(9000, 'a') + " HTTP/1.1\r\n");
        finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, 6000));
    client.join();
    EXPECT_TRUE(reply.contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8()));
    EXPECT_TRUE(tokens.isEmpty());
    // A refused request doesn't use up the attempt; the real callback may still come.
    EXPECT_TRUE(attempt.pending());
}

// The service has the last word: a token it refuses gets the not-found page
// and the wait goes on; the success page is sent only once it accepted one,
// and a second token while one is being asked about is not taken.
TEST(SigninAttempt, PageSaysSignedInOnlyAfterTheServiceAccepted)
{
    QStringList tokens, asked;
    // Keeps the checker's answer open so that the test decides when the service replies. Each new
    // question overwrites it, so a verdict has to be given before the next token is asked about.
    std::function<void(bool)> verdict;
    SigninAttempt attempt([&](QString t) { tokens << t; },
        [&](const QString& t, std::function<void(bool)> v) {
            asked << t;
            verdict = std::move(v);
        },
        60000, 2000);
    ASSERT_TRUE(attempt.listen(nullptr));
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(attempt.port()) + "\r\n\r\n";
    // These sockets live on the listener's own thread. Connecting works without the event loop
    // because the system completes the connection for a listening port; the request is read later,
    // while the test waits.
    auto callback = [&](QTcpSocket& c, const QByteArray& token) {
        c.connectToHost(QHostAddress::LocalHost, attempt.port());
        ASSERT_TRUE(c.waitForConnected(2000));
        c.write("GET /done?token=" + token + "&state=" + attempt.state().toUtf8() + " HTTP/1.1\r\n" + host);
    };
    auto page = [](QTcpSocket& c) {
        QByteArray all;
        wait_until(
            [&] {
                // readAll empties the socket, so the pieces are collected until the page's end or
                // the disconnect.
                all += c.readAll();
                return c.state() == QAbstractSocket::UnconnectedState || all.contains("</body>");
            },
            3000);
        return all;
    };
    QTcpSocket refused, overlapping, accepted;
    callback(refused, "someone-else");
    // The second callback may go out only when the first token is really being asked about;
    // otherwise the overlap wouldn't be tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 1; }, 3000));
    callback(overlapping, "meanwhile");
    EXPECT_TRUE(page(overlapping).contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8()));
    EXPECT_EQ(refused.bytesAvailable(), 0); // nothing said before the service answered
    verdict(false);
    EXPECT_TRUE(page(refused).contains(QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ").toUtf8()));
    EXPECT_TRUE(attempt.pending());
    EXPECT_TRUE(tokens.isEmpty());

    callback(accepted, "mine");
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2; }, 3000));
    verdict(true);
    EXPECT_TRUE(page(accepted).contains(QStringLiteral("เข้าสู่ระบบแล้ว").toUtf8()));
    EXPECT_EQ(tokens, QStringList { "mine" });
    // "meanwhile" is absent: the overlapping token was turned away without being put to the
    // service.
    EXPECT_EQ(asked, (QStringList { "someone-else", "mine" }));
    EXPECT_FALSE(attempt.pending());
}

struct UrlCase
{
    const char* url;
    bool ok;
};
class OpenUrlRule : public ::testing::TestWithParam<UrlCase>
{
};
TEST_P(OpenUrlRule, AllowList)
{
    // The rows have no names, so the address is printed to tell which one failed.
    EXPECT_EQ(url_allowed(QUrl(GetParam().url)), GetParam().ok) << GetParam().url;
}
INSTANTIATE_TEST_SUITE_P(Cases, OpenUrlRule,
    ::testing::Values(UrlCase { "https://discord.gg/x", true }, UrlCase { "http://127.0.0.1:8189/", true },
        UrlCase { "http://localhost/skins", true }, UrlCase { "http://example.org/", false },
        UrlCase { "steam://run/376210", true }, UrlCase { "steam://install/1", false },
        UrlCase { "file:///etc/passwd", false }, UrlCase { "javascript:alert(1)", false }));

} // namespace
