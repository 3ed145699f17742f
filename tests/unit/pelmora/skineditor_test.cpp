/*
 * Drives the skin editor without a browser, a window or real time: SkinEditor talks to a fake
 * environment that makes fake views, holds a clock and queues delayed work. Views write each call
 * into one list in the environment, so the tests can check what happened and in which order.
 * Deferred work runs only when a test calls advance, and advance(0ms) runs what was queued without
 * delay. The first tests cover the plain rules on addresses, cookies, placement and sign-in
 * limits; the others follow views through creation, retries, signing in again, navigation and
 * loss.
 */
#include "pelmora/skineditor.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace std::chrono_literals;

namespace {

// Records calls as text. The list belongs to the environment and outlives the view, so the entries
// of a view that has been replaced or lost can still be read.
struct FakeView : EditorView
{
    QStringList* calls;
    explicit FakeView(QStringList* c)
        : calls(c)
    {
    }
    void load(const QUrl& a) override { *calls << "load " + a.toString(); }
    void run_script(const QString& s) override { *calls << "script " + s; }
    void ask(const QString& s, std::function<void(const QString&)> answer) override
    {
        *calls << "ask " + s;
        // Answers at once, inside the call, so the editor's callback has run by the time ask
        // returns.
        answer(QStringLiteral("/skins?app=1"));
    }
    void set_cookie(const QNetworkCookie& c, const QUrl& o) override
    {
        *calls << "cookie " + QString::fromLatin1(c.value()) + " " + o.toString();
    }
    void set_geometry(const QRectF& r) override
    {
        *calls << QStringLiteral("place %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void set_shown(bool s) override { *calls << (s ? "shown" : "hidden"); }
};

// A clock and a timer queue that the test moves by hand.
class FakeEnv : public EditorEnv
{
public:
    QString base = QStringLiteral("https://voice.example.th/");
    // The space and the slash show whether the token is encoded on its way into the cookie: it
    // must arrive as tok+en%2F1.
    std::optional<QString> tok = QStringLiteral("tok en/1");
    QString page_id = QStringLiteral("skin");
    QSize size { 1000, 700 };
    // Counts down with every failed creation; at zero, creation succeeds again.
    int creations_to_fail = 0;
    // Added to the clock during create_view, so the editor measures a slow creation without any
    // waiting.
    std::chrono::milliseconds creation_time { 0 };
    // Empty until the editor first reports, so a test can tell "set to false" from "never set".
    std::optional<bool> failed;
    bool shown_flag = false;
    QStringList logs, opened, calls, setups;
    Clock::time_point t {};

    struct Pending
    {
        Clock::time_point due;
        std::function<void()> fn;
    };
    // Kept in the order of queueing, not of due time; advance searches for the earliest.
    std::vector<Pending> pending;

    QString base_url() const override { return base; }
    std::optional<QString> token() const override { return tok; }
    QString page() const override { return page_id; }
    QSize window_size() const override { return size; }
    qreal window_scale() const override { return 1.0; }
    bool has_native_window() const override { return true; }
    void set_failed(bool f) override { failed = f; }
    void set_shown_flag(bool s) override { shown_flag = s; }
    void open_outside(const QString& a) override { opened << a; }
    void log(const QString& l) override { logs << l; }
    Clock::time_point now() const override { return t; }
    void later(int ms, std::function<void()> fn) override
    {
        pending.push_back({ t + std::chrono::milliseconds(ms), fn });
    }
    std::unique_ptr<EditorView> create_view(const ViewSetup& setup, ViewEvents&, QString* error) override
    {
        // The clock moves before the outcome is decided, so a failed attempt takes time too.
        t += creation_time;
        setups << setup.origin + " " + setup.start.toString();
        if (creations_to_fail > 0) {
            --creations_to_fail;
            *error = QStringLiteral("no runtime");
            return nullptr;
        }
        return std::make_unique<FakeView>(&calls);
    }

    // Moves the clock forward, running what falls due on the way.
    void advance(std::chrono::milliseconds d)
    {
        const Clock::time_point end = t + d;
        for (;;) {
            // Among entries due at the same time min_element returns the first, so they run in the
            // order in which they were queued.
            auto next = std::min_element(pending.begin(), pending.end(),
                [](const Pending& a, const Pending& b) { return a.due < b.due; });
            // Work due exactly at the end still runs: something queued for 600 ms runs after 599ms
            // plus 1ms.
            if (next == pending.end() || next->due > end)
                break;
            // A slow creation inside a callback may have carried the clock past the next due time;
            // the larger value avoids stepping back to it.
            t = std::max(t, next->due);
            // Copied and removed before it is called, because the callback may queue more work,
            // and growing the vector would invalidate next. New work that falls due before the end
            // runs in this same loop.
            auto fn = next->fn;
            pending.erase(next);
            fn();
        }
        t = end;
    }
};

TEST(SkinEditorRules, AddressesCookieAndPlacement)
{
    for (const char* base :
        { "https://voice.example.th", "https://voice.example.th/", "https://voice.example.th///" }) {
        EXPECT_EQ(editor_view_address(base), "https://voice.example.th/skins?app=1") << base;
        EXPECT_EQ(editor_browser_address(base), "https://voice.example.th/skins") << base;
        EXPECT_EQ(site_origin(base), "https://voice.example.th") << base;
    }
    EXPECT_EQ(site_origin("http://127.0.0.1:8189/"), "http://127.0.0.1:8189");
    EXPECT_EQ(site_origin("not an address"), "");

    // The value is form-encoded, which turns a space into a plus.
    const auto c = session_cookie("https://voice.example.th/", QStringLiteral("a b"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "sid");
    EXPECT_EQ(c->value(), "a+b");
    EXPECT_EQ(c->path(), "/");
    EXPECT_TRUE(c->domain().isEmpty()); // host-only
    EXPECT_TRUE(c->isSessionCookie());
    EXPECT_TRUE(c->isHttpOnly());
    EXPECT_TRUE(c->isSecure());
    EXPECT_EQ(c->sameSitePolicy(), QNetworkCookie::SameSite::Lax);
    // Without a token there is still a cookie, with an empty value; only an unusable address gives
    // none.
    const auto plain = session_cookie("http://127.0.0.1:8189", std::nullopt);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isSecure()); // a Secure cookie would never reach plain http
    EXPECT_EQ(plain->value(), "");
    EXPECT_FALSE(session_cookie("::", QStringLiteral("t")));

    // The view starts at 240,104 and fills the rest: 1000 - 240 = 760 and 700 - 104 = 596. The
    // size is divided by the scale first, so 2000x1400 at scale 2 gives the same result. Where
    // nothing is left, as with 200 - 240, the side is held at 1.
    EXPECT_EQ(view_placement({ 1000, 700 }, 1), QRectF(240, 104, 760, 596));
    EXPECT_EQ(view_placement({ 2000, 1400 }, 2), QRectF(240, 104, 760, 596));
    EXPECT_EQ(view_placement({ 200, 50 }, 1), QRectF(240, 104, 1, 1));
}

TEST(SkinEditorRules, SignInLimiterAllowsThreePerRollingMinute)
{
    SignInLimiter l;
    const Clock::time_point t0 {};
    EXPECT_TRUE(l.allow(t0));
    EXPECT_TRUE(l.allow(t0 + 10s));
    EXPECT_TRUE(l.allow(t0 + 20s));
    // A refusal is not counted itself. If it were, the minute before the next call would hold the
    // tries at 10, 20 and 59 seconds, and that call would be refused too.
    EXPECT_FALSE(l.allow(t0 + 59s));
    EXPECT_TRUE(l.allow(t0 + 60s)); // the first one is a whole minute old
    // The tries at 10, 20 and 60 seconds fill the minute; the one at 10 is only 59 seconds old.
    EXPECT_FALSE(l.allow(t0 + 69s));
}

class Editor : public ::testing::Test
{
protected:
    // Must stay above editor: members are built in this order and destroyed in reverse, so the
    // environment exists for the editor's whole life.
    FakeEnv env;
    SkinEditor editor { env };
};

TEST_F(Editor, FirstShowMakesTheViewSignedInAndPlaced)
{
    editor.show(true);
    ASSERT_TRUE(editor.has_view());
    // The view starts on an empty page, so that the session cookie is in place before the site is
    // first requested.
    EXPECT_EQ(env.setups, QStringList { "https://voice.example.th about:blank" });
    EXPECT_EQ(env.calls,
        (QStringList { "cookie tok+en%2F1 https://voice.example.th",
            "load https://voice.example.th/skins?app=1", "place 240,104 760x596",
            QString("script ") + kScriptResume, "shown" }));
    EXPECT_EQ(env.failed, false);
    EXPECT_TRUE(env.shown_flag);
    EXPECT_TRUE(env.logs.isEmpty());

    // Hidden, then shown again: the same view, paused and resumed.
    env.calls.clear();
    editor.show(false);
    editor.show(true);
    EXPECT_EQ(env.setups.size(), 1);
    // No cookie and no load here: the page keeps its state. It is paused before it is hidden, and
    // placed and resumed before it is shown.
    EXPECT_EQ(env.calls,
        (QStringList { QString("script ") + kScriptPause, "hidden", "place 240,104 760x596",
            QString("script ") + kScriptResume, "shown" }));

    // The follower places the view again only when the window size changed.
    env.calls.clear();
    env.advance(450ms);
    EXPECT_TRUE(env.calls.isEmpty());
    env.size = QSize(1200, 800);
    env.advance(150ms);
    // 1200 - 240 = 960 and 800 - 104 = 696.
    EXPECT_EQ(env.calls, QStringList { "place 240,104 960x696" });
    editor.show(false);
    env.calls.clear();
    env.size = QSize(1300, 800);
    env.advance(1s);
    EXPECT_TRUE(env.calls.isEmpty());

    // Another service address: a new view for the new site.
    env.base = QStringLiteral("http://127.0.0.1:8189");
    editor.show(true);
    EXPECT_EQ(env.setups.last(), "http://127.0.0.1:8189 about:blank");
}

TEST_F(Editor, FourFailedCreationsLeaveThePageToItsPanel)
{
    // More failures than the eight attempts made below, so no attempt succeeds by accident.
    env.creations_to_fail = 10;
    editor.show(true);
    EXPECT_EQ(env.setups.size(), 1);
    env.advance(599ms);
    EXPECT_EQ(env.setups.size(), 1);
    env.advance(1ms);
    EXPECT_EQ(env.setups.size(), 2);
    // The attempts fall at 0, 600, 1200 and 1800 ms. This step covers the last two, and the fourth
    // failure sets the flag.
    env.advance(1200ms);
    EXPECT_EQ(env.setups.size(), 4);
    EXPECT_EQ(env.failed, true);
    env.advance(5s);
    EXPECT_EQ(env.setups.size(), 4); // no more automatic attempts
    EXPECT_EQ(env.logs.count("pelmora webview: no runtime"), 4);
    // A failed creation is logged however short it was, unlike a successful one.
    EXPECT_EQ(env.logs.count("pelmora: creating the page took 0 ms (ok=false)"), 4);

    // Leaving and coming back starts again from zero.
    editor.reset_attempts();
    EXPECT_EQ(env.failed, false);
    editor.show(true);
    env.advance(1200ms);
    // Attempts five to seven: one at once and two more, 600 ms apart. The eighth, in the next
    // step, brings the panel back.
    EXPECT_EQ(env.setups.size(), 7);
    EXPECT_EQ(env.failed, false);
    env.advance(600ms);
    EXPECT_EQ(env.failed, true);

    // A retry that succeeds clears the panel; leaving the page stops retries.
    env.creations_to_fail = 0;
    // Tries at once, with no need to move the clock.
    editor.retry();
    EXPECT_TRUE(editor.has_view());
    EXPECT_EQ(env.failed, false);
    EXPECT_EQ(editor.creation_attempts(), 0u);
}

TEST_F(Editor, RetriesStopWhenThePageIsLeft)
{
    // Just one failure is set, so a second attempt would succeed. That no view exists afterwards
    // shows that the retry noticed the page change.
    env.creations_to_fail = 1;
    editor.show(true);
    env.page_id = QStringLiteral("home");
    env.advance(2s);
    EXPECT_EQ(env.setups.size(), 1);
    EXPECT_FALSE(editor.has_view());
}

TEST_F(Editor, SlowCreationIsLoggedOnlyAboveOneAndAHalfSeconds)
{
    env.creation_time = 1200ms;
    editor.show(true);
    EXPECT_TRUE(env.logs.isEmpty());
    // The first editor already has a view and would not create another, so a second one shares the
    // environment.
    SkinEditor second(env);
    env.creation_time = 1600ms;
    second.show(true);
    EXPECT_EQ(env.logs, QStringList { "pelmora: creating the page took 1600 ms (ok=true)" });
}

TEST_F(Editor, SignInAgainFromTheFilterAndThePage)
{
    editor.show(true);
    env.calls.clear();
    const QString origin = site_origin(env.base);
    const NavRequest script { true, false };
    EXPECT_TRUE(editor.navigation_allowed(origin, QUrl("https://voice.example.th/skins/3"), script));
    EXPECT_FALSE(editor.navigation_allowed(origin, QUrl("https://voice.example.th/admin"), script));
    // A sign-in address is refused as well, but starts a new sign-in in place of a "blocked" line.
    EXPECT_FALSE(editor.navigation_allowed(origin, QUrl("https://voice.example.th/auth/steam"), script));
    EXPECT_EQ(env.logs, QStringList { "pelmora: blocked /admin" });
    // Signing in is queued and not done inside the filter, so it takes a turn of the timer queue.
    // The cookie is set then, and the page loads 400 ms later.
    env.advance(0ms);
    EXPECT_EQ(env.logs.last(), "pelmora: signing in again (the page went to a sign-in address)");
    EXPECT_EQ(env.calls, QStringList { "cookie tok+en%2F1 https://voice.example.th" });
    env.advance(399ms);
    EXPECT_EQ(env.calls.size(), 1);
    env.advance(1ms);
    EXPECT_EQ(env.calls.last(), "load https://voice.example.th/skins?app=1");

    // Only the exact message counts.
    for (const char* text : { "auth:false ", "Auth:false", "auth:false\n", "auth", "" })
        editor.message(QString::fromUtf8(text));
    env.advance(0ms);
    EXPECT_EQ(env.logs.count("pelmora: signing in again (the page is not signed in)"), 0);
    // Together with the sign-in from the filter, these two use up the three tries of the minute.
    editor.message(QStringLiteral("auth:false"));
    editor.message(QStringLiteral("auth:false"));
    env.advance(0ms);
    EXPECT_EQ(env.logs.count("pelmora: signing in again (the page is not signed in)"), 2);
    // A fourth within the minute is refused; a minute later they may run again.
    EXPECT_FALSE(editor.navigation_allowed(origin, QUrl("https://voice.example.th/auth"), script));
    env.advance(0ms);
    EXPECT_EQ(env.logs.last(), "pelmora: still not signed in after 3 tries, leaving it");
    // The last two tries were made at 400 ms, so after this step they are exactly one minute old
    // and no longer count.
    env.advance(60s);
    editor.message(QStringLiteral("auth:false"));
    env.advance(0ms);
    EXPECT_EQ(env.logs.last(), "pelmora: signing in again (the page is not signed in)");
}

TEST_F(Editor, PageLoadsProbesAndWindows)
{
    editor.show(true);
    env.calls.clear();
    // A finished load outside the editor's page gets no probes.
    editor.load_finished(QUrl("https://voice.example.th/other"));
    env.advance(0ms);
    EXPECT_TRUE(env.calls.isEmpty());
    editor.load_finished(QUrl("https://voice.example.th/skins?app=1"));
    env.advance(0ms);
    EXPECT_EQ(env.calls,
        (QStringList { QString("script ") + kScriptSignInProbe, QString("script ") + kScriptTitleProbe }));

    // New windows never open; allowed addresses load in the view, links to
    // other sites that the user followed open in the browser.
    env.calls.clear();
    const QString origin = site_origin(env.base);
    editor.new_window_requested(origin, QUrl("https://voice.example.th/skins?id=2"), { true, false });
    // The same kind of link as the next one, but without the second flag: it is dropped and opens
    // nowhere.
    editor.new_window_requested(origin, QUrl("https://other.example/a"), { true, false });
    editor.new_window_requested(origin, QUrl("https://other.example/b"), { true, true });
    env.advance(0ms);
    EXPECT_EQ(env.calls, QStringList { "load https://voice.example.th/skins?id=2" });
    EXPECT_EQ(env.opened, QStringList { "https://other.example/b" });

    env.calls.clear();
    // Without a script the probe asks the page where it is, and the fake view's fixed answer ends
    // up in the log.
    editor.test_probe(std::nullopt);
    editor.test_probe(QStringLiteral("1+1"));
    EXPECT_EQ(env.calls, (QStringList { QString("ask ") + kScriptWhereProbe, "script 1+1" }));
    EXPECT_EQ(
        env.logs, (QStringList { "pelmora test: page is at /skins?app=1", "pelmora test: running 1+1" }));
}

TEST_F(Editor, ProbeWithoutAViewOnlyLogs)
{
    editor.test_probe(QStringLiteral("1"));
    EXPECT_EQ(env.logs, QStringList { "pelmora test: no view" });
}

TEST_F(Editor, ViewsWhosePageKeepsDyingEndInThePanel)
{
    for (int i = 0; i < 3; ++i) {
        editor.show(true);
        ASSERT_TRUE(editor.has_view());
        // The loss is handled from the timer queue, so the view goes only after advance(0ms).
        editor.view_lost();
        env.advance(0ms);
        EXPECT_FALSE(editor.has_view());
        env.advance(600ms); // made again
        EXPECT_TRUE(editor.has_view()) << i;
    }
    // The fourth loss. The successful creations in between did not reset the count, so a page that
    // dies each time cannot cause endless new views.
    editor.view_lost();
    env.advance(5s);
    EXPECT_FALSE(editor.has_view());
    EXPECT_EQ(env.failed, true);
    EXPECT_EQ(env.logs.count("pelmora webview: the page process ended"), 4);
}

} // namespace
