/*
 * Checks the navigation policy in two steps: a table of addresses for the verdict alone, then the
 * effects that follow from a verdict. The table feeds pelmora_nav_decide with one fixed origin and
 * varies the address and the two request flags. The last test calls pelmora_nav_allowed, which
 * answers yes or no and reports through the callbacks in NavEffects. Those callbacks write to
 * local lists, so the effects can be compared as plain values.
 */
#include "account/navpolicy.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using pelmora::NavRequest;
using pelmora::NavVerdict;

// Uses https on the default port; the :8443 and plain http rows share this host and still do not
// count as the service.
const QString kOrigin = QStringLiteral("https://voice.example.th");

struct NavCase
{
    const char* target;
    // This flag and the next fill NavRequest by position, so swapping them would still compile but
    // change what each row asks.
    bool main_frame;
    bool user;
    NavVerdict verdict;
};

class NavPolicy : public ::testing::TestWithParam<NavCase>
{
};

TEST_P(NavPolicy, Decides)
{
    const NavCase& c = GetParam();
    EXPECT_EQ(pelmora::pelmora_nav_decide(
                  kOrigin, QString::fromUtf8(c.target), NavRequest { c.main_frame, c.user }),
        c.verdict)
        << c.target;
}

INSTANTIATE_TEST_SUITE_P(Table, NavPolicy,
    ::testing::Values(NavCase { "https://voice.example.th/skins", true, false, NavVerdict::Allow },
        NavCase { "https://voice.example.th/skins/editor?x=1", true, false, NavVerdict::Allow },
        NavCase { "https://voice.example.th/skins?id=3", false, false, NavVerdict::Allow },
        NavCase { "https://voice.example.th/skinsale", true, true, NavVerdict::RefuseBlocked },
        NavCase { "https://voice.example.th/admin", true, true, NavVerdict::RefuseBlocked },
        NavCase { "https://voice.example.th/auth/steam", true, false, NavVerdict::RefuseSignIn },
        NavCase { "https://voice.example.th/authors", true, false, NavVerdict::RefuseBlocked },
        NavCase { "https://voice.example.th:8443/skins", true, true, NavVerdict::RefuseOpenOutside },
        NavCase {
            "http://voice.example.th/skins", true, true, NavVerdict::Refuse }, // plain http to another host
        NavCase { "https://other.example/page", true, true, NavVerdict::RefuseOpenOutside },
        NavCase { "https://other.example/page", true, false, NavVerdict::Refuse }, // a script or redirect
        NavCase { "https://other.example/page", false, true, NavVerdict::Refuse }, // a frame inside the page
        NavCase { "http://127.0.0.1:8189/x", true, true, NavVerdict::RefuseOpenOutside },
        NavCase { "http://localhost/x", true, true, NavVerdict::RefuseOpenOutside },
        NavCase { "about:blank", true, false, NavVerdict::Allow },
        // Documents that would run inside the view with its bridge and no address bar.
        NavCase { "data:text/html,hi", false, false, NavVerdict::Refuse },
        NavCase { "data:text/html,<script>ipc.postMessage(1)</script>", true, false, NavVerdict::Refuse },
        NavCase { "blob:https://voice.example.th/1", false, false, NavVerdict::Refuse },
        NavCase { "blob:https://voice.example.th/1", true, true, NavVerdict::Refuse },
        NavCase { "about:srcdoc", false, false, NavVerdict::Refuse },
        NavCase { "about:blank#x", true, false, NavVerdict::Refuse },
        NavCase { "file:///etc/passwd", true, true, NavVerdict::Refuse },
        NavCase { "javascript:alert(1)", true, true, NavVerdict::Refuse },
        NavCase { "steam://run/376210", true, true, NavVerdict::Refuse },
        NavCase { "not a url", true, true, NavVerdict::Refuse },
        NavCase { "/skins", true, true, NavVerdict::Refuse }));

// A service configured at a plain http address elsewhere: its pages are not
// loaded in the view, which would hand its bridge to whoever sits on the way.
TEST(NavPolicyOrigin, PlainHttpServicePagesOnlyFromThisMachine)
{
    // The target lies under the configured origin and on an allowed path, so the refusal comes
    // from plain http alone; the loopback pair below differs only in host and port.
    EXPECT_EQ(pelmora::pelmora_nav_decide("http://voice.example.th", "http://voice.example.th/skins", {}),
        NavVerdict::Refuse);
    EXPECT_EQ(pelmora::pelmora_nav_decide("http://127.0.0.1:8189", "http://127.0.0.1:8189/skins", {}),
        NavVerdict::Allow);
}

TEST(NavPolicyEffects, EachVerdictDoesItsOneThing)
{
    QStringList logged, opened, retried;
    // The order is log, open, retry. All three take a string, so a mix-up would compile and only
    // show in the list checks below.
    const pelmora::NavEffects fx { [&](const QString& l) { logged << l; },
        [&](const QString& u) { opened << u; }, [&](const QString& r) { retried << r; } };
    EXPECT_TRUE(pelmora::pelmora_nav_allowed(kOrigin, "https://voice.example.th/skins/a", {}, fx));
    EXPECT_FALSE(pelmora::pelmora_nav_allowed(kOrigin, "https://voice.example.th/admin", {}, fx));
    EXPECT_FALSE(pelmora::pelmora_nav_allowed(kOrigin, "https://voice.example.th/auth", {}, fx));
    EXPECT_FALSE(pelmora::pelmora_nav_allowed(kOrigin, "https://x.example/a?b=1", { true, true }, fx));
    // Comparing whole lists also proves that the allowed call added nothing and that no refusal
    // fired a second effect. The log line holds the path without the host.
    EXPECT_EQ(logged, QStringList { "pelmora: blocked /admin" });
    EXPECT_EQ(retried, QStringList { "the page went to a sign-in address" });
    EXPECT_EQ(opened, QStringList { "https://x.example/a?b=1" });
}

} // namespace
