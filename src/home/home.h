// The home page and the player's dinosaur: version and patch-note lines, the
// activity rows (update, next restart, season pass, newest notifications,
// daily-login reminder), the three top species from the status record
// (re-read at most every 20 s while home is shown), the my-dinosaur card
// from each live state, the Prime quest card with its ticks, joining the
// game server and the invite page, and the HUD move mode.
#pragma once

#include "features/request.h"
#include "features/services.h"
#include "features/session.h"
#include "net/readers.h"

#include <QTime>
#include <QVariantList>

#include <chrono>
#include <functional>

namespace features {

class Home
{
public:
    // `hud` is the HUD window, where there is one.
    Home(Requests& requests, const Session& session, Notices& notices, CommunityLinks& links, HudWindow* hud,
        AppBridgeHomeView view);

    // The handlers of the home page's actions.
    HomeHandlers handlers();
    // The forwarded callbacks of this module; false for any other name.

    void refresh_status_texts();
    void refresh_top_species();
    // For every live "state" message (none: the session reset).
    void apply_dino_progress(const net::Json* self);
    void prime_refresh_quest(const net::Json& self);
    void on_prime_step_toggle(const QString& id, bool done);
    void join_game();
    void open_community_invite();
    void on_hud_move_toggle();
    void reset_session();

    static QList<SpeciesRow> species_count_rows(const QList<net::SpeciesCountRow>& counts, int limit);
    // Copies text to the clipboard of the windowing system; false without one.
    static bool clipboard_copy_text(const QString& text);

    // Clocks, replaceable by tests.
    std::function<int64_t()> now_ms;
    std::function<QTime()> now_local_time;
    std::function<std::chrono::steady_clock::time_point()> now_steady;

private:
    QList<NewsRow> activity_rows() const;
    void apply_status(const net::ApiResult& r);

    Requests& m_requests;
    const Session& m_session;
    Notices& m_notices;
    CommunityLinks& m_links;
    HudWindow* m_hud;
    AppBridgeHomeView m_view;
    QList<net::SpeciesCountRow> m_species_counts;
    std::optional<std::chrono::steady_clock::time_point> m_status_fetched_at;
    bool m_status_in_flight = false;
    // Live states still to come before the steps take presses again, after a
    // tick whose outcome is unknown: the first may have left before the tick.
    int m_prime_states_awaited = 0;
};

} // namespace features
