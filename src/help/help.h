// Help requests: the four self-help tools (unstuck, loc, respawn, drop), the
// confirmation before the first three, start and cancel, and the one-second
// poll of the help state while the help page is shown or an operation is
// under way, shown on the help page and on the status overlay.
#pragma once

#include "features/confirm.h"
#include "features/hold.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace features {

class Help
{
public:
    // `status` shows the operation over the game, where there is one.
    Help(Requests& requests, const Session& session, Confirmation& confirm, StatusOverlay* status,
        AppBridgeHelpView view);

    // The handlers of help_start and help_cancel.
    HelpHandlers handlers();

    void on_help_request(const QString& kind);
    void begin_request(const QString& kind);
    void on_help_cancel();
    // The help page was shown: ask at once, and poll every second while the
    // page is shown or an operation is under way.
    void open_page();
    void poll_tick();
    void apply_state(const net::Json& reply);
    // Stops the poll and forgets the old session's operation.
    void reset_session();

    bool busy() const { return m_request_busy; }
    bool active() const { return m_active; }
    bool polling() const { return m_poll_timer != nullptr; }

private:
    void poll_start();
    // `ended` runs once the state has answered or failed, whatever came in
    // between.
    void fetch_status(ChangeHold::ReadEnded ended = {});
    // Sends one request whose result applies only while no later start,
    // cancel or session reset came in between.
    void send(net::ApiRequest request, std::function<void(const net::ApiResult&)> on_failure,
        ChangeHold::ReadEnded ended = {});
    void show_status(const QString& icon, const QString& title, const QString& text, int state, bool final);

    Requests& m_requests;
    const Session& m_session;
    Confirmation& m_confirm;
    StatusOverlay* m_status;
    AppBridgeHelpView m_view;
    quint64 m_generation = 0;
    quint64 m_question = 0; // the confirmation this feature asked last
    bool m_request_busy = false;
    bool m_active = false;
    std::unique_ptr<QTimer> m_poll_timer;
    ChangeHold m_hold; // a start or cancel that may have been made waits for the state
};

} // namespace features
