// The admin centre: the player list and the selected player's panel, the
// per-player actions, the Prime quest editor, the admin team, the top-up
// review with its slip pictures, the server tools, the rainbow colour and the
// voice announcements. The admin map tools are the map's (map/adminmap.h).
//
// Every action on a player carries that player's SteamID from the moment the
// admin asked; an answer about another player than the one selected now is
// dropped, never shown against the wrong player.
#pragma once

#include "admin/species.h"
#include "features/confirm.h"
#include "features/hold.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <deque>

Q_DECLARE_LOGGING_CATEGORY(lcAdmin)

struct AdminPlayer
{
    QString steam_id;
    QString name;
    bool operator==(const AdminPlayer&) const = default;
};

// "{species} · โต {g} · ❤ {h} · ⚡ {s}" of one player record.
QString admin_player_summary(const net::Json& record);
// A fraction as "76%", "–" when missing, not a number or negative.
QString admin_percent_text(const net::Json& v);

// The coin amount of the admin's text field.
struct CoinAmount
{
    std::optional<int64_t> delta; // none: nothing is sent
    QString problem; // why, when there is something to say
};
inline constexpr int64_t kCoinDeltaLimit = 1000000000;
CoinAmount admin_parse_coin_amount(const QString& text);
// A SteamID64: exactly 17 ASCII digits.
bool admin_valid_steam_id(const QString& id);

// The game commands of the selected player's buttons, by the verb the page
// passes and the service's command name: "tpto" (to the player), "tpme"
// (the player here), "heal" and "feed".
enum class AdminPlayerAction { TeleportTo, TeleportHere, Heal, Feed };
// Compared exactly; none for any other text.
std::optional<AdminPlayerAction> admin_player_action_from_verb(const QString& verb);
QString admin_player_action_verb(AdminPlayerAction action);

// At most the first 20 top-ups; the slip addresses are filled in on publishing.
QList<TopUpReviewRow> topup_review_rows_from_json(const net::Json& list);
QString topup_status_text(const QString& status);

class AdminFeature : public QObject
{
public:
    AdminFeature(features::Requests& requests, const features::Session& session,
        features::Confirmation& confirm, features::Announcements& announcements, AppBridgeAdminView view);

    AdminHandlers handlers();

    // Player list and selection; `ended` runs once the player list has
    // answered or failed.
    void admin_refresh_lists(features::ChangeHold::ReadEnded ended = {});
    // A successful player list answer, as a refresh applies it.
    void admin_apply_player_list(const net::Json& reply) { apply_player_list(reply, {}); }
    void admin_set_status(const QString& text, bool bad);
    void on_admin_select_player(const QString& steam_id);
    std::optional<AdminPlayer> selected() const;
    // The chosen player's balance; `ended` runs once it has answered or
    // failed (at once when none is chosen).
    void admin_load_player_wallet(features::ChangeHold::ReadEnded ended = {});

    // Player actions.
    // An unknown verb is refused with a log line.
    void on_admin_player_action(const QString& verb);
    void on_admin_set_growth(int percent);
    void on_admin_kill_player();
    void on_admin_kick_player();
    void on_admin_message_player(const QString& text);
    void on_admin_adjust_coins(const QString& amount);

    // Prime editor.
    void admin_load_player_prime();
    void admin_refresh_prime_state();
    void on_admin_prime_state(int index, bool checked);
    void on_admin_set_prime_bits(const QString& bits);

    // Team.
    void on_admin_add_admin(int index, const QString& typed);
    void on_admin_remove_admin(const QString& steam_id, const QString& name);

    // Top-ups.
    void on_admin_topup_decide(const QString& id, bool approve);
    void on_admin_save_promptpay(const QString& number);
    void on_admin_topup_action(const QString& id);

    // Server tools, rainbow, map tools.
    void on_admin_spawn_corpse(int position);
    void on_admin_spawn_nest();
    void on_admin_announce_text(const QString& text);
    void on_admin_save_server();
    void on_admin_wipe_corpses();
    // Reads the switch's state without showing it as saving; only a write
    // does, and a read answer that a write may have overtaken is dropped.
    void admin_read_rainbow();
    void on_admin_toggle_rainbow(bool on);

    // Voice announcements.
    void admin_on_announcement_text_edited();
    void on_announce_preview(const QString& text, int voice);
    void on_announce_broadcast();
    void on_announce_stop();
    // The preview could not be fetched or played here: it cannot be sent.
    void admin_preview_failed(const QString& error);

    // The session reset: nothing of the previous account stays on the page.
    void reset();

    // For tests.
    static constexpr int kSlipCacheLimit = 64;
    int slip_cache_size() const { return int(m_slips.size()); }

private:
    void show_player_rows();
    void show_selected_player(bool reload);
    // The rows keep the first kRowsMax players; `listed` says how many were sent.
    void apply_player_list(const net::Json& reply, const net::JsonListLengths& listed);
    // The rows keep the first kRowsMax admins; `listed` says how many were sent.
    void apply_team(const net::Json& reply, const net::JsonListLengths& listed);
    void apply_topups(const net::Json& reply);
    // What a save of the ticks says while the player's record still loads.
    static QString prime_still_loading_text(const QString& name);
    void fetch_missing_slips();
    void apply_slip(const QString& id, const QImage& picture);
    void publish_topup_rows(QList<TopUpReviewRow> rows);
    void decide_topup(const QString& id, bool approve);
    void set_admin(const QString& steam_id, bool on);
    void save_player_prime(const AdminPlayer& who, std::optional<QString> bits);
    void send_game_command(
        const AdminPlayer& who, const QString& label, const QString& code, const net::Json& extra);
    // Where an action is told: the admin centre's status box, or the line
    // under the coin row, which stays in view with the field it answers.
    enum class StatusLine { Centre, Coins };
    void show_status(StatusLine line, const QString& text, bool bad);
    // POST with a label: "⏳ label…", then the outcome on the status line;
    // `on_settled` runs once the request ends, whatever its outcome. After
    // an unknown outcome the same request (path and body) is not sent again
    // until what it touches has been read again.
    void send_action(const QString& path, const net::Json& body, const QString& label,
        std::function<void()> on_success = {}, std::function<void()> on_settled = {},
        StatusLine line = StatusLine::Centre);
    bool in_player_list(const QString& steam_id) const;
    void apply_preview(quint64 seq, const net::ApiResult& r);
    // Asks the rainbow state, or sets it with a body; `settle` frees the
    // request's guard and says whether its answer is still to be shown.
    void request_rainbow(
        std::optional<net::Json> body, net::SessionToken asked, std::function<bool()> settle);

    features::Requests& m_requests;
    const features::Session& m_session;
    features::Confirmation& m_confirm;
    features::Announcements& m_announcements;
    AppBridgeAdminView m_view;
    net::Json m_players = net::Json::array(); // at most kRowsMax, in the service's order
    std::optional<net::Json> m_selected;
    struct Condition
    {
        QString label;
        bool checked = false;
    };
    std::vector<Condition> m_conditions;
    QString m_conditions_for; // steamId the conditions belong to
    QString m_prime_loading_for; // steamId whose record is on its way
    std::unique_ptr<QTimer> m_prime_reload;

    QString m_topup_signature;
    std::optional<QString> m_promptpay_seen; // the service's number last shown
    // Top-ups whose decision is on its way: a second decision waits for the
    // answer, so one top-up is never credited twice.
    QSet<QString> m_topup_deciding;
    QHash<QString, QImage> m_slips;
    QSet<QString> m_slip_fetching; // downloads on their way
    std::deque<QString> m_slip_order;
    quint64 m_slip_revision = 0;

    // The rainbow switch is saving, or its state is being read, asked in
    // this session; writes counts the saves started.
    std::optional<net::SessionToken> m_rainbow_busy_for;
    std::optional<net::SessionToken> m_rainbow_read_for;
    quint64 m_rainbow_writes = 0;

    // The action whose outcome is unknown, held until its reads have answered.
    std::optional<std::pair<QString, std::string>> m_held_action;
    features::ChangeHold m_hold;

    quint64 m_announce_seq = 0;
    std::optional<net::Json> m_preview;
};
