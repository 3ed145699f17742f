/*
 * Connects the stash, pass and admin features to the client: it hands their handlers to the bridge
 * and turns page changes, ticks and hellos into refreshes. All three share one request helper, and
 * the pass also works with the stash. A session reset clears each of them.
 */
#include "app/accountmodule.h"

#include "app/app.h"

// The shell's services stand for the notices and the announcement player.
AccountModule::AccountModule(
    AppState& app, net::ServiceClient& client, StashOverlayFactory status_window, features::Shop* bag)
    : m_app(app)
    , m_requests(client)
    , m_stash(m_requests, app.session, app.confirmation, app.shell_services, AppBridgeStashView(app.bridge),
          placed_for_mode(std::move(status_window)))
    , m_pass(m_requests, app.confirmation, AppBridgePassView(app.bridge), &m_stash, bag)
    , m_admin(m_requests, app.session, app.confirmation, app.shell_services, AppBridgeAdminView(app.bridge))
{
}

void AccountModule::install(AppBridge& bridge)
{
    bridge.install(m_admin.handlers());
    bridge.install(m_pass.handlers());
    bridge.install(m_stash.handlers());
}

void AccountModule::subscribe(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(&AccountModule::on_hello));
}

void AccountModule::on_page_opened(Page page)
{
    if (page == Page::Bag)
        m_stash.stash_refresh();
    // The bag page refreshes both the stash and the pass. The admin lists are asked for only when
    // the session is an admin's.
    if (page == Page::Shop || page == Page::Home || page == Page::Bag)
        m_pass.pass_refresh();
    else if (page == Page::Admin && m_app.session.is_admin)
        m_admin.admin_refresh_lists();
}

void AccountModule::admin_tick()
{
    // Refreshes only while the admin page is open; an id that names no page gives an empty
    // optional and does not match.
    if (m_app.session.is_admin && page_from_id(m_app.bridge.page()) == Page::Admin)
        m_admin.admin_refresh_lists();
}

void AccountModule::on_hello(const net::HelloMessage& hello)
{
    // An account the service names no admin (demoted, or named only after
    // the admin page was opened at the start) has nothing there to see.
    if (!m_app.session.is_admin && page_from_id(m_app.bridge.page()) == Page::Admin)
        open_page(m_app, Page::Home);
    // A hello that does not start a session gets only the page check above, without reloading
    // anything.
    if (!hello.starts_session)
        return;
    m_stash.stash_refresh();
    m_pass.pass_refresh();
}

void AccountModule::stash_overlay_set(bool visible)
{
    m_stash.overlay_switch(visible);
}

void AccountModule::reset_session()
{
    m_stash.reset();
    m_pass.reset();
    m_admin.reset();
}

namespace {

// The stash's status window, placed for the shell's overlay mode.
class PlacedForMode final : public StashOverlayWindow
{
public:
    explicit PlacedForMode(std::unique_ptr<StashOverlayWindow> window)
        : m_window(std::move(window))
    {
    }
    void set_texts(
        const QString& icon, const QString& title, const QString& text, const QColor& accent) override
    {
        m_window->set_texts(icon, title, text, accent);
    }
    void set_status_style(bool on) override { m_window->set_status_style(on); }
    // The one call that is changed on its way: with MORKALIN_OFFSCREEN set and no valid
    // MORKALIN_EDGE, x 100 becomes -8900.
    void move_to(QPointF logical) override { m_window->move_to(overlay_x_for_mode(logical)); }
    void show() override { m_window->show(); }
    void hide() override { m_window->hide(); }
    void set_click_through(bool on) override { m_window->set_click_through(on); }

private:
    std::unique_ptr<StashOverlayWindow> m_window;
};

} // namespace

StashOverlayFactory AccountModule::placed_for_mode(StashOverlayFactory overlay)
{
    // An empty factory stays empty, so the stash can still tell that there is no status window.
    if (!overlay)
        return {};
    return [overlay = std::move(overlay)]() -> std::unique_ptr<StashOverlayWindow> {
        auto window = overlay();
        // A window that could not be made is passed on as null; wrapped, its first forwarded call
        // would dereference null.
        if (!window)
            return nullptr;
        return std::make_unique<PlacedForMode>(std::move(window));
    };
}
