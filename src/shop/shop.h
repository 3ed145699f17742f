// The shop and the bag: the catalog (corpses by size with a filter and pages
// of five, loot boxes, top-up packages, the player's top-ups), the coin
// balance, corpse purchase and bag spawn, loot-box openings with their
// capsule animation, the wallet with the daily reward cycle and its claim,
// and top-up with a payment slip (QR of the chosen package, slip picked,
// size-checked, re-encoded and sent). Everything reports on the one shop
// status line.
#pragma once

#include "features/confirm.h"
#include "features/hold.h"
#include "features/request.h"
#include "features/services.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace features {

class Shop
{
public:
    Shop(Requests& requests, Confirmation& confirm, Notices& notices, SlipPicker& slips,
        AppBridgeShopView view);

    // The handlers of the shop and bag callbacks.
    ShopHandlers handlers();

    // Opening the shop or the bag page: the wallet, then the catalog.
    void load();
    void fetch_catalog();
    void fetch_wallet();
    // The balance and bag read again after a change whose outcome is
    // unknown: the shop's changes wait (`shop_reloading`) until the read has
    // answered.
    void reload_wallet();
    // The same for any read of the shop's, applied by `apply`.
    void reload_holding(
        net::ApiRequest read, features::ReadOrder& order, void (Shop::*apply)(const net::ApiResult&));
    static net::ApiRequest catalog_request();
    // The balance and the bag's count, for the home page (the first greeting
    // of a signed-in session, and each opening of the home page).
    void fetch_coins();
    void reset_session();
    // Whether the main window is shown: the loot box's capsule turns only then.
    void set_main_window_shown(bool shown) { m_window_shown = shown; }

    void set_status(const QString& text, bool bad);
    void show_coins(int64_t coins);
    // A read of the catalog or the wallet failed (`failed` is its flag): the
    // line tells of it until that read has come.
    void read_failed(bool& failed, const QString& error);
    // That read has come: the line stops telling of a failed load once no
    // read is failed; the other read's failure stays told.
    void read_loaded(bool& failed);
    // A change of the shop's own succeeded without a line of its own (a
    // prize): the line stops telling of an earlier failure.
    void clear_failure();

    void apply_catalog(const net::ApiResult& r);
    void refresh_corpse_page();
    void set_corpse_filter(int index);
    void change_corpse_page(int delta);

    void on_buy_corpse(const QString& id);
    void on_bag_spawn_corpse(const QString& species);
    void bag_apply_items(const net::Json& bag);

    void on_lootbox_open(const QString& box_id);
    void on_lootbox_ack_opening();
    // Escape while the box still spins: the view goes, the draw goes on and
    // its prizes still reach the bag and the balance.
    void on_lootbox_hide_opening();
    // The capsule animation of an opening and its 60 ms phase timer, without
    // the draw: the opening's first half, which the screenshot review shows
    // on its own.
    void begin_lootbox_opening(const QString& box_id);
    void stop_lootbox_timer();

    void apply_wallet(const net::ApiResult& r);
    void on_daily_claim();

    void on_topup_select_package(int index);
    void on_topup_pick_slip();
    void on_topup_send_slip();

    static QList<DailyRewardDayRow> daily_reward_rows(
        const std::vector<int64_t>& amounts, int64_t streak, bool claimed_today);
    // The slip of a file as it is sent ("data:image/jpeg;base64,…"), or the
    // error text: a plain file only, size-checked before it is read, decoded
    // by content under an allocation limit, fitted into 1600 × 1600 and
    // re-encoded as an opaque quality-75 JPEG. Any thread.
    using SlipRead = std::variant<std::string, QString>;
    static SlipRead prepare_slip(const QString& path);
    static constexpr qint64 kSlipMaxBytes = 20 * 1024 * 1024;
    static constexpr int kLootboxMinMs = 2400;

    bool daily_busy() const { return m_daily_busy; }
    bool upload_busy() const { return m_upload_busy; }
    bool slip_ready() const { return m_slip.has_value(); }
    bool lootbox_timer_running() const { return m_lootbox_timer != nullptr; }

private:
    void start_lootbox(const QString& box_id);
    void finish_lootbox(const net::SessionToken& asked, const net::ApiResult& r);
    void apply_lootbox_prizes(const net::Json& v);
    void apply_topup_submitted(const net::ApiResult& r);
    void read_chosen_slip(const QString& path);
    void submit_slip();
    // Whether both catalogues hold a package with the same price and coins at
    // the index.
    static bool same_package(const net::Json& before, const net::Json& after, int index);
    void drop_topup_choice();

    Requests& m_requests;
    Confirmation& m_confirm;
    Notices& m_notices;
    SlipPicker& m_slips;
    bool m_window_shown = true;
    AppBridgeShopView m_view;
    // The status line while nothing has been told (the hint about the bag),
    // as the bridge starts with it.
    const QString m_bag_hint;
    std::optional<net::Json> m_catalog;
    QList<ShopCorpseRow> m_corpses;
    int m_corpse_filter = 0;
    int m_corpse_page = 0;

    std::unique_ptr<QTimer> m_lootbox_timer;
    int m_lootbox_counter = 0;

    bool m_daily_busy = false;
    ChangeHold m_hold; // the shop's changes wait for a read again
    // The catalog and the wallet are read again before earlier reads answered.
    features::ReadOrder m_catalog_order;
    features::ReadOrder m_wallet_order;
    bool m_catalog_failed = false;
    bool m_wallet_failed = false;

    std::optional<int> m_topup_package;
    std::optional<std::string> m_slip; // the chosen slip as it is sent, read when chosen
    quint64 m_slip_request = 0; // the choice being read; a newer one wins
    bool m_slip_reading = false;
    bool m_send_when_read = false; // sent as soon as the reading ends
    quint64 m_qr_request = 0;
    bool m_upload_busy = false;
};

} // namespace features
