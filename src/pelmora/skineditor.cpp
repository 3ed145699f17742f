/*
 * Keeps one browser view for the web editor and drives it through the timers and state of
 * EditorEnv. Showing creates the view when there is none, places it and starts a follower that
 * tracks the window size; hiding pauses the page but keeps the view. What the view reports arrives
 * through ViewEvents, and work that touches the view is queued, so it runs outside the view's own
 * call. Failed creations and lost pages are retried after a delay until a limit sets the failed
 * flag.
 */
#include "pelmora/skineditor.h"

#include "bridge/navigation.h"
#include "net/live.h"

#include <algorithm>

namespace pelmora {

namespace {

// Addresses are built from this form and show() compares it, so a trailing slash more or less does
// not cost a new view.
QString strip_slashes(QString base)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl parsed_site(const QString& base)
{
    // Strict mode rejects a malformed address instead of repairing it. One without a scheme or
    // host is turned into an empty QUrl as well, which is what the callers test for.
    const QUrl url(strip_slashes(base), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    return url;
}

} // namespace

QString editor_view_address(const QString& base)
{
    return strip_slashes(base) + QStringLiteral("/skins?app=1");
}

QString editor_browser_address(const QString& base)
{
    return strip_slashes(base) + QStringLiteral("/skins");
}

QString site_origin(const QString& base)
{
    const QUrl url = parsed_site(base);
    if (url.isEmpty())
        return {};
    QString o = url.scheme().toLower() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1)
        o += QLatin1Char(':') + QString::number(url.port());
    return o;
}

std::optional<QNetworkCookie> session_cookie(const QString& base, const std::optional<QString>& token)
{
    const QUrl site = parsed_site(base);
    if (site.isEmpty())
        return std::nullopt;
    // A missing token is treated as an empty one and still yields a cookie; only an unusable
    // address yields none.
    QNetworkCookie c("sid", net::form_urlencode(token.value_or(QString())));
    // No domain: the cookie stays with the service's own host, not its
    // subdomains. No expiry: it ends with the program.
    c.setPath(QStringLiteral("/"));
    c.setHttpOnly(true);
    // Browsers keep Secure cookies off plain http, so a service reached that way needs the cookie
    // without the mark.
    c.setSecure(site.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);
    c.setSameSitePolicy(QNetworkCookie::SameSite::Lax);
    return c;
}

QRectF view_placement(QSize physical, qreal scale)
{
    // A scale of zero or less counts as 1, which avoids dividing by it. A 1920 x 1080 window at
    // scale 1.5 is 1280 x 720 logical, which leaves 1040 x 616 for the view.
    const qreal s = scale > 0 ? scale : 1.0;
    return { 240, 104, std::max(physical.width() / s - 240, 1.0),
        std::max(physical.height() / s - 104, 1.0) };
}

bool SignInLimiter::allow(Clock::time_point now)
{
    // Attempts are stored in time order, so checking the front is enough. After tries at 0, 10 and
    // 20 s, one at 59 s is refused and one at 60 s allowed. Refused tries are not stored and do
    // not prolong the wait.
    while (!m_attempts.empty() && now - m_attempts.front() >= std::chrono::seconds(60))
        m_attempts.pop_front();
    if (m_attempts.size() >= 3)
        return false;
    m_attempts.push_back(now);
    return true;
}

SkinEditor::SkinEditor(EditorEnv& env)
    : m_env(env)
    , m_alive(std::make_shared<SkinEditor*>(this))
{
}

SkinEditor::~SkinEditor() = default;

// Runs fn on the editor later, if it still exists: the closure holds only a weak pointer, and
// lock() fails once the editor and its m_alive are gone. A delay of 0 still moves the work out of
// the current call.
template <class Fn>
static void queue(EditorEnv& env, const std::shared_ptr<SkinEditor*>& alive, int ms, Fn fn)
{
    env.later(ms, [weak = std::weak_ptr<SkinEditor*>(alive), fn] {
        if (auto editor = weak.lock())
            fn(**editor);
    });
}

void SkinEditor::show(bool visible)
{
    if (!visible) {
        // The follower's next tick carries an older number and ends there.
        ++m_follow_generation;
        m_env.set_shown_flag(false);
        if (!m_view)
            return;
        m_view->run_script(QString::fromLatin1(kScriptPause));
        m_view->set_shown(false);
        return;
    }
    const QString base = strip_slashes(m_env.base_url());
    // A view belongs to the address it was made for, with its origin and cookie, so a changed
    // address needs a new one.
    if (m_view && m_view_base != base)
        m_view.reset();
    if (!m_view)
        create();
    if (!m_view) {
        // Counts failures in a row. The first three each plan another try after kRetryDelayMs; the
        // fourth raises the failed flag instead.
        ++m_attempts;
        if (m_attempts < kMaxCreations)
            queue(m_env, m_alive, kRetryDelayMs, [](SkinEditor& e) { e.retry_tick(); });
        else
            m_env.set_failed(true);
        return;
    }
    m_attempts = 0;
    m_env.set_failed(false);
    apply_placement();
    m_view->run_script(QString::fromLatin1(kScriptResume));
    m_view->set_shown(true);
    m_env.set_shown_flag(true);
    // A new number also ends the follower of an earlier show, so repeated calls leave only the
    // newest one running.
    const quint64 round = ++m_follow_generation;
    m_last_size = m_env.window_size();
    queue(m_env, m_alive, kFollowMs, [round](SkinEditor& e) { e.follow_tick(round); });
}

void SkinEditor::create()
{
    const Clock::time_point start = m_env.now();
    const QString base = strip_slashes(m_env.base_url());
    if (!m_env.has_native_window()) {
        m_env.log(QStringLiteral("pelmora: no native window yet"));
    } else {
        const ViewSetup setup { site_origin(base), QUrl(QStringLiteral("about:blank")),
            view_placement(m_env.window_size(), m_env.window_scale()), kViewBackground };
        QString error;
        std::unique_ptr<EditorView> view = m_env.create_view(setup, *this, &error);
        if (!view) {
            m_env.log(QStringLiteral("pelmora webview: ") + error);
        } else {
            // The view starts on a blank page so that the cookie can be set before the editor page
            // is requested; otherwise the first request would go out without the session.
            if (auto cookie = session_cookie(base, m_env.token()))
                view->set_cookie(*cookie, QUrl(setup.origin));
            view->load(QUrl(editor_view_address(base)));
            m_view = std::move(view);
            // Later sign-ins and reloads use this address, so they stay with the service the view
            // was made for even if the setting changes.
            m_view_base = base;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_env.now() - start).count();
    if (!m_view || ms > 1500)
        m_env.log(QStringLiteral("pelmora: creating the page took %1 ms (ok=%2)")
                      .arg(ms)
                      .arg(m_view ? QStringLiteral("true") : QStringLiteral("false")));
}

void SkinEditor::reset_attempts()
{
    // Both counters go back, or a single further failure after the limit would raise the flag
    // again at once.
    m_attempts = 0;
    m_lost = 0;
    m_env.set_failed(false);
}

void SkinEditor::retry()
{
    reset_attempts();
    show(true);
}

void SkinEditor::retry_tick()
{
    // During the delay the player may have left the page, or another show() may have made the
    // view; either one ends the retry.
    if (page_from_id(m_env.page()) == Page::Skin && !m_view)
        show(true);
}

void SkinEditor::follow_tick(quint64 round)
{
    if (round != m_follow_generation || !m_view)
        return;
    const QSize size = m_env.window_size();
    if (size != m_last_size) {
        m_last_size = size;
        apply_placement();
    }
    queue(m_env, m_alive, kFollowMs, [round](SkinEditor& e) { e.follow_tick(round); });
}

void SkinEditor::apply_placement()
{
    if (m_view)
        m_view->set_geometry(view_placement(m_env.window_size(), m_env.window_scale()));
}

bool SkinEditor::navigation_allowed(const QString& origin, const QUrl& target, NavRequest how)
{
    EditorEnv& env = m_env;
    // The view needs its yes or no at once, so only the side effects are queued: opening an
    // address outside and signing in again.
    const NavEffects fx { [&env](const QString& line) { env.log(line); },
        [&env, alive = m_alive](const QString& url) {
            queue(env, alive, 0, [url](SkinEditor& e) { e.m_env.open_outside(url); });
        },
        [&env, alive = m_alive](const QString& reason) {
            queue(env, alive, 0, [reason](SkinEditor& e) { e.sign_in_again(reason); });
        } };
    return pelmora_nav_allowed(origin, target.toString(QUrl::FullyEncoded), how, fx);
}

void SkinEditor::new_window_requested(const QString& origin, const QUrl& target, NavRequest how)
{
    if (!navigation_allowed(origin, target, how))
        return;
    // No second window is made; an allowed target opens in the existing view.
    queue(m_env, m_alive, 0, [target](SkinEditor& e) {
        if (e.m_view)
            e.m_view->load(target);
    });
}

void SkinEditor::load_finished(const QUrl& address)
{
    // Only page losses without a finished load between them add up to the limit.
    m_lost = 0;
    if (address.toString().contains(QLatin1String("/skins")))
        queue(m_env, m_alive, 0, [](SkinEditor& e) { e.probe_sign_in(); });
}

void SkinEditor::probe_sign_in()
{
    if (!m_view)
        return;
    // The page answers with "auth:false" only when the reply names no signed-in player. A failed
    // request stays silent, so network trouble does not start a new sign-in.
    m_view->run_script(QString::fromLatin1(kScriptSignInProbe));
    m_view->run_script(QString::fromLatin1(kScriptTitleProbe));
}

void SkinEditor::message(const QString& text)
{
    if (text == QLatin1String("auth:false"))
        queue(m_env, m_alive, 0,
            [](SkinEditor& e) { e.sign_in_again(QStringLiteral("the page is not signed in")); });
}

void SkinEditor::sign_in_again(const QString& reason)
{
    // The reload below ends in load_finished, which probes again. Without this limit, a token the
    // service refuses would keep that circle going for good.
    if (!m_sign_ins.allow(m_env.now())) {
        m_env.log(QStringLiteral("pelmora: still not signed in after 3 tries, leaving it"));
        return;
    }
    m_env.log(QStringLiteral("pelmora: signing in again (") + reason + QLatin1Char(')'));
    if (!m_view)
        return;
    if (auto cookie = session_cookie(m_view_base, m_env.token()))
        m_view->set_cookie(*cookie, QUrl(site_origin(m_view_base)));
    queue(m_env, m_alive, kReloadDelayMs, [](SkinEditor& e) { e.reload_page(); });
}

void SkinEditor::reload_page()
{
    if (m_view)
        m_view->load(QUrl(editor_view_address(m_view_base)));
}

void SkinEditor::view_lost()
{
    // Queued because the view is destroyed here, which must not happen inside its own callback.
    queue(m_env, m_alive, 0, [](SkinEditor& e) {
        if (!e.m_view)
            return;
        // Dropped before show(false), which then runs no script in the dead page but still stops
        // the follower and lowers the shown flag.
        e.m_view.reset();
        e.m_env.log(QStringLiteral("pelmora webview: the page process ended"));
        e.show(false);
        // A browser that cannot keep a page alive counts like one that cannot
        // make a view, or every new view would die the same way.
        if (++e.m_lost < kMaxCreations)
            queue(e.m_env, e.m_alive, kRetryDelayMs, [](SkinEditor& ed) { ed.retry_tick(); });
        else
            e.m_env.set_failed(true);
    });
}

void SkinEditor::test_probe(const std::optional<QString>& script)
{
    if (!m_view) {
        m_env.log(QStringLiteral("pelmora test: no view"));
        return;
    }
    if (script) {
        m_env.log(QStringLiteral("pelmora test: running ") + *script);
        m_view->run_script(*script);
    } else {
        // The closure can use `this` directly: the editor owns the view, and a view that is gone
        // gives no answer.
        m_view->ask(QString::fromLatin1(kScriptWhereProbe),
            [this](const QString& where) { m_env.log(QStringLiteral("pelmora test: page is at ") + where); });
    }
}

} // namespace pelmora
