// The skin editor of the community web site, shown inside the main window on
// the "skin" page. The view is made on the first visit and then only hidden
// and shown; it carries the player's session as the "sid" cookie, stays on
// the editor's own pages, signs the page in again when it finds itself signed
// out (three times a minute at most), and after four failed creations in a row
// leaves the page to its cannot-open panel.
#pragma once

#include "account/navpolicy.h"

#include <QColor>
#include <QNetworkCookie>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora {

using Clock = std::chrono::steady_clock;

// The editor's pages for a service address, with any trailing "/" dropped.
QString editor_view_address(const QString& base);
QString editor_browser_address(const QString& base);
// scheme://host[:port] of the address; empty when it does not parse.
QString site_origin(const QString& base);

// The session cookie for the editor page: host-only, path "/", no expiry,
// HttpOnly, Secure over https, SameSite=Lax; the token form-urlencoded.
// None when the address does not parse.
std::optional<QNetworkCookie> session_cookie(const QString& base, const std::optional<QString>& token);

// Logical rectangle of the view: right of the navigation column and below the
// top bar, never smaller than 1 x 1.
QRectF view_placement(QSize physical, qreal scale);

inline constexpr QColor kViewBackground { 13, 16, 20 };
inline constexpr int kRetryDelayMs = 600;
inline constexpr int kReloadDelayMs = 400;
inline constexpr int kFollowMs = 150;
inline constexpr int kMaxCreations = 4;

// The scripts the view runs in the page.
inline constexpr char kScriptPause[] = "window.__morkalinPaused = true;";
inline constexpr char kScriptResume[] = "window.__morkalinPaused = false;";
inline constexpr char kScriptSignInProbe[]
    = "fetch('/api/me',{cache:'no-store'}).then(r=>r.json()).then(m=>{if(!(m&&(m.steamId||(m.me&&m.me."
      "steamId))))window.ipc.postMessage('auth:false')}).catch(()=>{})";
inline constexpr char kScriptTitleProbe[]
    = "document.title + ' | canvas:' + !!document.querySelector('canvas')";
inline constexpr char kScriptWhereProbe[] = "location.pathname + location.search";

// Three sign-ins again within a rolling minute at most.
class SignInLimiter
{
public:
    // Records an attempt at `now` and returns true, or false when three
    // attempts younger than 60 s already exist.
    bool allow(Clock::time_point now);

private:
    std::deque<Clock::time_point> m_attempts;
};

// What the view tells the editor. Calls may come while the view host is busy;
// everything but the navigation answer is handed on to the UI loop.
class ViewEvents
{
public:
    virtual ~ViewEvents() = default;
    virtual bool navigation_allowed(const QString& origin, const QUrl& target, NavRequest how) = 0;
    virtual void new_window_requested(const QString& origin, const QUrl& target, NavRequest how) = 0;
    virtual void load_finished(const QUrl& address) = 0;
    virtual void message(const QString& text) = 0;
    // The page's process died: the view is of no further use.
    virtual void view_lost() = 0;
};

struct ViewSetup
{
    QString origin;
    QUrl start;
    QRectF geometry;
    QColor background;
};

// The browser view as the editor uses it.
class EditorView
{
public:
    virtual ~EditorView() = default;
    virtual void load(const QUrl& address) = 0;
    virtual void run_script(const QString& script) = 0;
    // Runs a script and passes what it gives, as text, to `answer` once the
    // page has run it; never when the view goes first.
    virtual void ask(const QString& script, std::function<void(const QString&)> answer) = 0;
    virtual void set_cookie(const QNetworkCookie& cookie, const QUrl& origin) = 0;
    virtual void set_geometry(const QRectF& logical) = 0;
    virtual void set_shown(bool shown) = 0;
};

// The surroundings of the editor: the program's state, its log, its timers
// and the browser host.
class EditorEnv
{
public:
    virtual ~EditorEnv() = default;
    virtual QString base_url() const = 0;
    virtual std::optional<QString> token() const = 0;
    virtual QString page() const = 0;
    // Physical inner size and scale factor of the main window.
    virtual QSize window_size() const = 0;
    virtual qreal window_scale() const = 0;
    virtual bool has_native_window() const = 0;
    virtual void set_failed(bool failed) = 0;
    virtual void set_shown_flag(bool shown) = 0;
    virtual void open_outside(const QString& address) = 0;
    virtual void log(const QString& line) = 0;
    virtual Clock::time_point now() const = 0;
    // Runs fn on the UI loop after ms milliseconds; dropped when the editor's
    // surroundings are gone by then.
    virtual void later(int ms, std::function<void()> fn) = 0;
    // Null with *error set when the view cannot be made.
    virtual std::unique_ptr<EditorView> create_view(
        const ViewSetup& setup, ViewEvents& events, QString* error)
        = 0;
};

class SkinEditor final : public ViewEvents
{
public:
    explicit SkinEditor(EditorEnv& env);
    ~SkinEditor() override;

    void show(bool visible);
    // Creation attempts back to 0 and the cannot-open flag off.
    void reset_attempts();
    // The cannot-open panel's retry button.
    void retry();
    void sign_in_again(const QString& reason);
    // The review scenarios' probe: the given script, or where the page is.
    void test_probe(const std::optional<QString>& script);

    bool has_view() const { return m_view != nullptr; }
    unsigned creation_attempts() const { return m_attempts; }

    bool navigation_allowed(const QString& origin, const QUrl& target, NavRequest how) override;
    void new_window_requested(const QString& origin, const QUrl& target, NavRequest how) override;
    void load_finished(const QUrl& address) override;
    void message(const QString& text) override;
    void view_lost() override;

private:
    void create();
    void retry_tick();
    void follow_tick(quint64 generation);
    void probe_sign_in();
    void reload_page();
    void apply_placement();

    EditorEnv& m_env;
    std::unique_ptr<EditorView> m_view;
    QString m_view_base;
    unsigned m_attempts = 0;
    // Views whose page process died before a page finished loading.
    unsigned m_lost = 0;
    // Raised to stop the size follower; a tick of an older round ends it.
    quint64 m_follow_generation = 0;
    bool m_following = false;
    QSize m_last_size;
    SignInLimiter m_sign_ins;
    // Closures the view queued hold this, so they end with the editor.
    std::shared_ptr<SkinEditor*> m_alive;
};

} // namespace pelmora
