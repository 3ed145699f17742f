// The admin centre: the player list and the selected player's panel, the
// per-player actions, the Prime quest editor, the admin team, the top-up
// review with its slip pictures, the server tools, the rainbow colour and the
// voice announcements. The admin map tools are the map's (map/adminmap.h).
//
// Every action on a player carries that player's SteamID from the moment the
// admin asked; an answer about another player than the one selected now is
// dropped, never shown against the wrong player.
#pragma once

#include "account/glue.h"

#include <QHash>
#include <QImage>
#include <QObject>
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

// At most the first 20 top-ups; the slip addresses are filled in on publishing.
QList<TopUpReviewRow> topup_review_rows_from_json(const net::Json& list);
QString topup_status_text(const QString& status);

// The 35 species of the corpse spawner: id and the name shown.
struct SpawnSpecies
{
    const char* id;
    const char* shown;
};
const std::array<SpawnSpecies, 35>& admin_spawn_species();

class AdminFeature : public QObject
{
public:
    struct Hooks
    {
        // Queues the preview audio for playback even with announcements off;
        // the error text, or empty.
        std::function<QString(const QByteArray& wav)> play_preview;
    };
    explicit AdminFeature(Hooks hooks = {});

    void wire(AppBridge& bridge);

    // Player list and selection.
    void admin_refresh_lists(AppState& s);
    void admin_set_status(AppState& s, const QString& text, bool bad);
    void on_admin_select_player(AppState& s, const QString& steam_id);
    std::optional<AdminPlayer> selected(const AppState& s) const;
    void admin_load_player_wallet(AppState& s);

    // Player actions.
    void on_admin_player_action(AppState& s, const QString& action);
    void on_admin_set_growth(AppState& s, int percent);
    void on_admin_kill_player(AppState& s);
    void on_admin_kick_player(AppState& s);
    void on_admin_message_player(AppState& s, const QString& text);
    void on_admin_adjust_coins(AppState& s, const QString& amount);

    // Prime editor.
    void admin_load_player_prime(AppState& s);
    void admin_refresh_prime_state(AppState& s);
    void on_admin_prime_state(AppState& s, int index, bool checked);
    void on_admin_set_prime_bits(AppState& s, const QString& bits);

    // Team.
    void on_admin_add_admin(AppState& s, int index, const QString& typed);
    void on_admin_remove_admin(AppState& s, const QString& steam_id, const QString& name);

    // Top-ups.
    void on_admin_topup_decide(AppState& s, const QString& id, bool approve);
    void on_admin_save_promptpay(AppState& s, const QString& number);
    void on_admin_topup_action(AppState& s, const QString& id);

    // Server tools, rainbow, map tools.
    void on_admin_spawn_corpse(AppState& s, int position);
    void on_admin_spawn_nest(AppState& s);
    void on_admin_announce_text(AppState& s, const QString& text);
    void on_admin_save_server(AppState& s);
    void on_admin_wipe_corpses(AppState& s);
    void on_admin_toggle_rainbow(AppState& s, int mode);

    // Voice announcements.
    void admin_on_announcement_text_edited(AppState& s);
    void on_announce_preview(AppState& s, const QString& text, int voice);
    void on_announce_broadcast(AppState& s);
    void on_announce_stop(AppState& s);

    // The session reset: nothing of the previous account stays on the page.
    void reset(AppState& s);

    // For tests.
    static constexpr int kSlipCacheLimit = 64;
    int slip_cache_size() const { return int(m_slips.size()); }
    void set_prime_reload_ms(int ms) { m_prime_reload_ms = ms; }

private:
    void show_player_rows(AppState& s);
    void show_selected_player(AppState& s, bool reload);
    void apply_player_list(AppState& s, const net::Json& reply);
    void apply_team(AppState& s, const net::Json& reply);
    void apply_topups(AppState& s, const net::Json& reply);
    void apply_slip(AppState& s, const QString& id, const QImage& picture);
    void publish_topup_rows(AppState& s, QList<TopUpReviewRow> rows);
    void decide_topup(AppState& s, const QString& id, bool approve);
    void set_admin(AppState& s, const QString& steam_id, bool on);
    void save_player_prime(AppState& s, const AdminPlayer& who, std::optional<QString> bits);
    void send_game_command(AppState& s, const AdminPlayer& who, const QString& label, const QString& code,
        const net::Json& extra);
    // POST with a label: "⏳ label…", then the outcome on the status line.
    void send_action(AppState& s, const QString& path, const net::Json& body, const QString& label,
        std::function<void(AppState&)> on_success = {});
    bool in_player_list(const QString& steam_id) const;
    void apply_preview(AppState& s, quint64 seq, const feat::ApiResult& r);

    Hooks m_hooks;
    std::vector<net::Json> m_players;
    std::optional<net::Json> m_selected;
    struct Condition
    {
        QString label;
        bool checked = false;
    };
    std::vector<Condition> m_conditions;
    QString m_conditions_for; // steamId the conditions belong to
    std::unique_ptr<QTimer> m_prime_reload;
    int m_prime_reload_ms = 3500;

    QString m_topup_signature;
    QHash<QString, QImage> m_slips; // a null picture: the download failed
    std::deque<QString> m_slip_order;
    quint64 m_slip_revision = 0;

    bool m_rainbow_busy = false;

    quint64 m_announce_seq = 0;
    std::optional<net::Json> m_preview;
};
