// How long a page switch takes to show: from writing `page` to the first frame
// of the signed-in main window that is rendered after it, for every page id.
// Each run starts from an empty page area, so the page is built every time.
// "skin+view" also makes a new embedded editor view (blank, no page loaded)
// and shows it over the page area, as the program does on the first visit of
// the skin page; later visits only show the view it keeps.
// "ServerPage/..." shows the server page with the lists the stand-in seeds for
// its demo player (two friends, one received request, a party of two, the
// online players): switching to it without and with the dinosaur record, and
// the record arriving while it is shown (placeholder card out, live blocks in).
// "MapPage/side_panel" shows the map page with the side panel's seeded pins,
// layer switches and Prime conditions; "MapPage/admin_panel_on" the admin
// map panel appearing on it.
// "ServerPage/.../status_card" does the same with the status card's data
// seeded (picture, meters, five conditions, warning, mutations).
// "shop" opens on the corpse tab and "shop/history" on the history tab, both
// with a seeded catalogue and coin history; "shop/topup" on the top-up tab
// with a package chosen, "shop/pass" on the pass tab with the tiers loaded.
// "HelpPage/switch/..." shows the help page with the stand-in's help state,
// idle and with a request counting down.
// "AdminCentre/switch/..." opens the admin page on its players,
// announcement, top-up, server tools, team and colour tabs with the owner's
// seeded players, top-ups and team; "AdminCentre/tab/..." chooses those tabs
// on the open page; "AdminCentre/actions_on" shows the chosen player's
// actions panel there.
// "Overlay/..." shows the loot-box opening panel as an opening of the big box
// starts and the reward result panel with the demo player's claimed lines:
// from the flag that shows each to the first frame with it.
// Run it on an X server with the software rasteriser, as the UI tests do:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/support/isolate --x -- build/bench/pages_bench
#include "support/frames.h"

#include "app/app.h"
#include "bridge/appbridge.h"
#include "pelmora/webview.h"
#include "window/appwindow.h"
#include "window/scenegraph.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

using bench::frame_after;
using bench::g_frames;

AppBridge* g_bridge = nullptr;
AppWindowHost* g_host = nullptr;
pelmora::WebViewHost* g_views = nullptr;

class QuietView : public pelmora::ViewEvents
{
public:
    bool navigation_allowed(const QString&, const QUrl&, pelmora::NavRequest) override { return false; }
    void new_window_requested(const QString&, const QUrl&, pelmora::NavRequest) override { }
    void load_finished(const QUrl&) override { }
    void message(const QString&) override { }
    void view_lost() override { }
};

bool fresh_frame()
{
    g_host->window()->update();
    return frame_after(g_frames.load());
}

// Times one bridge change to the first frame rendered after it: each
// iteration sets the state back (`change(false)`), waits for a frame of it,
// then makes the change (`change(true)`).
void change_to_frame(
    benchmark::State& state, const std::function<void(bool)>& change, const char* before, const char* after)
{
    for (auto _ : state) {
        change(false);
        if (!fresh_frame()) {
            state.SkipWithError(before);
            break;
        }
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        change(true);
        g_host->window()->update();
        if (!frame_after(seen)) {
            state.SkipWithError(after);
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_PageSwitchToFrame(benchmark::State& state, const char* page, bool new_view, int shop_tab)
{
    g_bridge->set_is_admin(QByteArray(page) == "admin");
    g_bridge->set_shop_tab(shop_tab);
    QuietView events;
    for (auto _ : state) {
        std::unique_ptr<pelmora::EditorView> view;
        g_bridge->set_page("");
        g_host->window()->update();
        if (!frame_after(g_frames.load())) {
            state.SkipWithError("no frame with an empty page area");
            break;
        }
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        g_bridge->set_page(page);
        if (new_view) {
            QString error;
            view = g_views->create(
                { "http://127.0.0.1:1", QUrl("about:blank"), QRectF(240, 104, 1040, 696), QColor("#0D0915") },
                events, &error);
            if (!view) {
                state.SkipWithError(qPrintable("no editor view: " + error));
                break;
            }
            view->set_shown(true);
        }
        g_host->window()->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after the switch");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The admin centre as the stand-in's owner sees it: the four seeded players
// (two staff) and its admin team of three, the colour read, the spawner's
// species as the start-up fills them.
void seed_admin_centre(AppBridge& b)
{
    b.set_spawn_species_choices(spawn_species_choices());
    b.set_admin_player_rows({ AdminPlayerRow { "76561190000000001", "Tyrannosaurus · โต 100% · ❤ 100%",
                                  "🛡️ Morkalin Owner (คุณ)", false },
        AdminPlayerRow { "76561190000000011", "Allosaurus · โต 76% · ❤ 90%", "DemoRex", false },
        AdminPlayerRow { "76561190000000022", "Utahraptor · โต 57% · ❤ 100%", "Sunny", false },
        AdminPlayerRow { "76561190000000033", "Stegosaurus · โต – · ❤ –", "🛡️ Third Admin", false } });
    b.set_admin_player_selected(false);
    b.set_admin_can_manage(true);
    b.set_admin_team_rows({ AdminTeamRow { "Morkalin Owner", "76561190000000001",
                                "76561190000000001 · ออนไลน์ · เจ้าของเซิร์ฟ", true, true },
        AdminTeamRow { "Ptera Pat", "76561190000000044", "76561190000000044 · ออนไลน์", true, false },
        AdminTeamRow { "Third Admin", "76561190000000033", "76561190000000033 · ออฟไลน์", false, false } });
    b.set_rainbow_known(true);
    b.set_rainbow_allowed(true);
    b.set_admin_color_status(QStringLiteral("ปิดแล้ว · ใช้สกินที่บันทึกไว้"));
    b.set_announce_status(QStringLiteral("พร้อมส่ง · 2.5 วินาที"));
    b.set_announce_ready(true);
}

// The stand-in's seeded top-ups as the owner's review shows them: two
// pending, one approved, slips not yet loaded.
void seed_topup_review(AppBridge& b)
{
    b.set_admin_promptpay_text(QStringLiteral("0812345678"));
    b.set_topup_pending_count(QStringLiteral("2"));
    b.set_topup_review_rows({ TopUpReviewRow { "tu-seed-1", "DemoRex · 100 ฿ → 🪙 120",
                                  "20/12 09:14 · ⏳ รอตรวจ", QString(), true },
        TopUpReviewRow {
            "tu-seed-2", "Sunny Trike · 50 ฿ → 🪙 50", "20/12 08:41 · ⏳ รอตรวจ", QString(), true },
        TopUpReviewRow {
            "tu-seed-3", "DemoRex · 300 ฿ → 🪙 400", "18/12 02:10 · ✅ อนุมัติแล้ว", QString(), false } });
}

// On the admin page, a tab chosen: from `admin_tab` to the first frame with
// the tab's cards, starting each time from the `from` tab.
void BM_AdminTabToFrame(benchmark::State& state, int tab, int from = 2)
{
    g_bridge->set_is_admin(true);
    g_bridge->set_page("admin");
    change_to_frame(
        state, [tab, from](bool on) { g_bridge->set_admin_tab(on ? tab : from); },
        "no frame on the first tab", "no frame after the tab change");
    g_bridge->set_page("");
}

// The stand-in's demo player chosen on the players tab: the panel's name,
// detail line, wallet and six Prime conditions, two of them ticked. From
// `admin_player_selected` to the first frame with the actions panel.
void BM_AdminActionsOn(benchmark::State& state)
{
    seed_admin_centre(*g_bridge);
    g_bridge->set_admin_player_name(QStringLiteral("DemoRex"));
    g_bridge->set_admin_player_summary(QStringLiteral(u"Tyrannosaurus · โต 62% · ❤ 82% · ⚡ 64%"));
    g_bridge->set_admin_player_coins(QStringLiteral("120"));
    QList<AdminPrimeConditionRow> conditions;
    for (const char16_t* label : { u"ดื่มน้ำ", u"ล่าเหยื่อ", u"แช่บ่อโคลน", u"เลียก้อนเกลือ", u"ย้ายถิ่น", u"นอนพัก" })
        conditions.append({ QString::fromUtf16(label), conditions.size() < 2 });
    g_bridge->set_admin_prime_rows(conditions);
    g_bridge->set_admin_prime_text(QStringLiteral(u"2/10 · ยังไม่ได้ Prime"));
    g_bridge->set_is_admin(true);
    g_bridge->set_admin_tab(0);
    g_bridge->set_page("admin");
    change_to_frame(
        state, [](bool on) { g_bridge->set_admin_player_selected(on); }, "no frame with the placeholder",
        "no frame after the choice");
    g_bridge->set_page("");
}

// The demo player's lists as the stand-in's fixtures seed them.
void seed_server_page(AppBridge& b)
{
    b.set_live_status_text(QStringLiteral("อัปเดตสดจากเกม"));
    b.set_friend_rows({ FriendRow { QStringLiteral("Sunny Trike"), QStringLiteral("76561190000000022"),
                            QStringLiteral("Triceratops"), true, true, true },
        FriendRow { QStringLiteral("Offline Olive"), QStringLiteral("76561190000000044"),
            QStringLiteral("ออฟไลน์"), false, false, false } });
    b.set_friend_request_rows(
        { FriendRequestRow { QStringLiteral("Ptera Pat"), QStringLiteral("76561190000000033"), true } });
    b.set_online_player_names({ TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral("Sunny Trike · Triceratops") },
        TextRow { QStringLiteral("Morkalin Owner · Allosaurus") },
        TextRow { QStringLiteral("Ptera Pat · Pteranodon") } });
    b.set_party_rows({ PartyMemberRow { QString(), QStringLiteral("DemoRex"),
                           QStringLiteral("Tyrannosaurus · 62%"), 0.82f, 0.64f, true },
        PartyMemberRow { QStringLiteral("140 ม."), QStringLiteral("Sunny Trike"),
            QStringLiteral("Triceratops · 80%"), 0.9f, 0.7f, false } });
}

// The demo player's dinosaur as the stand-in's live state carries it: the
// status card's picture, meters, five Prime conditions, a deadline warning
// and two mutations.
void seed_status_card(AppBridge& b)
{
    b.set_dino_species_key(QStringLiteral("tyrannosaurus"));
    b.set_dino_species_name(QStringLiteral("Tyrannosaurus"));
    b.set_dino_name(QStringLiteral("DemoRex"));
    b.set_dino_growth(0.62f);
    b.set_dino_health(0.82f);
    b.set_dino_stamina(0.64f);
    b.set_dino_hunger(0.2f);
    b.set_dino_thirst(0.55f);
    b.set_dino_bone_break(0.35f);
    b.set_prime_remaining_text(QStringLiteral(u"อีก 3 ข้อ"));
    b.set_elder_text(QStringLiteral(u"ยังไม่เป็น"));
    b.set_prime_goal_text(QStringLiteral(u"ไปสู่ Prime"));
    b.set_prime_progress_text(QStringLiteral("40%"));
    b.set_prime_progress(0.4f);
    b.set_prime_passed_text(QStringLiteral(u"ผ่าน 2/5"));
    b.set_dino_stage_text(QStringLiteral(u"โตเต็มวัยมาแล้ว 12.3 ชม. · Prime 20 ชม. · Elder 40 ชม."));
    QList<PrimeQuestStepRow> steps;
    for (int i = 1; i <= 5; ++i)
        steps.append({ QStringLiteral("c%1").arg(i), i, QStringLiteral(u"เงื่อนไขที่ %1").arg(i),
            i % 2 ? QStringLiteral(u"ได้ %1 จาก 3").arg(i % 3) : QString(), i <= 2, i == 3 });
    b.set_prime_step_rows(steps);
    b.set_prime_summary_text(QStringLiteral(u"โตเกิน 75% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ"));
    b.set_dino_mutation_rows(
        { TextRow { QStringLiteral("Hematophagy") }, TextRow { QStringLiteral("Reinforced Tendons") } });
}

void BM_DinoRecordArrives(benchmark::State& state)
{
    g_bridge->set_dino_known(false);
    g_bridge->set_page("dino");
    change_to_frame(
        state, [](bool on) { g_bridge->set_dino_known(on); }, "no frame with the placeholder card",
        "no frame after the record");
}

// The map page's side panel with what the stand-in seeds for its demo
// player: two shared pins (one the player's own), the seven layer switches
// and five Prime conditions; for staff, the players on the admin map.
void seed_map_panel(AppBridge& b)
{
    b.set_map_mark_mode(1);
    b.set_shared_pin_rows(
        { SharedPinRow { 1250, 1620, 2, QStringLiteral("pin-seed-1"), QStringLiteral("บ่อน้ำใส"),
              QStringLiteral("Sunny Trike"), QStringLiteral("02:10"), false },
            SharedPinRow { 1126, 1267, 3, QStringLiteral("pin-seed-2"), QStringLiteral("แก๊งแร็ปเตอร์"),
                QStringLiteral("DemoRex"), QStringLiteral("23:40"), true } });
    b.set_map_layer_rows({ MapLayerRow { "zones", "⭕ วงโซน", true },
        MapLayerRow { "names", "🏷️ ชื่อโซน / ชื่อพื้นที่", true },
        MapLayerRow { "animals", "🦌 สัตว์ AI", true },
        MapLayerRow { "salt", "🧂 ก้อนเกลือ", true },
        MapLayerRow { "water", "💧 น้ำดื่ม", true }, MapLayerRow { "mud", "🟫 บ่อโคลน", true },
        MapLayerRow {
            "poi", "🏛️ สิ่งก่อสร้าง / จุดสังเกต", true } });
    b.set_dino_known(true);
    b.set_prime_passed_text(QStringLiteral("ผ่าน 2/4"));
    b.set_prime_step_rows({ { "drink", 1, "ดื่มน้ำ 10 ครั้ง", "ที่แหล่งน้ำไหนก็ได้", true, true },
        { "hunt", 2, "ล่าเหยื่อ 5 ตัว", "สัตว์ AI หรือผู้เล่น", true, true },
        { "mud", 3, "แช่บ่อโคลน", "อย่างน้อย 1 นาที", false, false },
        { "salt", 4, "เลียก้อนเกลือ", "ก้อนไหนก็ได้", false, false },
        { "migrate", 5, "ย้ายถิ่นหนึ่งรอบ", "ตามโซน Migration", false, true } });
    b.set_adminmap_player_rows({ PositionRow { "คุณ", "allosaurus", 0, 1500, 400, true },
        PositionRow { "DemoRex · Tyrannosaurus", "tyrannosaurus", 0, 1180, 1330, false },
        PositionRow { "Sunny Trike · Triceratops", "triceratops", 0, 1200, 1310, false },
        PositionRow { "Ptera Pat · Pteranodon", "pteranodon", 0, 600, 900, false } });
}

// On the map page, staff rights arriving: from `is_admin` to the frame that
// shows the admin map panel.
void BM_MapAdminPanelOn(benchmark::State& state)
{
    g_bridge->set_page("map");
    change_to_frame(
        state, [](bool on) { g_bridge->set_is_admin(on); }, "no frame without the admin panel",
        "no frame after the rights");
    g_bridge->set_is_admin(false);
}

// The shop as the stand-in's seeded account shows it: a full first page of
// corpses (one of each size) and a coin history longer than one page.
void seed_shop(AppBridge& bridge)
{
    const struct
    {
        const char* id;
        const char16_t* name;
        const char* size;
        int price;
    } corpses[] = { { "deer", u"กวาง", "small", 40 }, { "boar", u"หมูป่า", "small", 60 },
        { "tenontosaurus", u"เทนอนโตซอรัส", "medium", 250 }, { "triceratops", u"ไทรเซอราท็อปส์", "large", 900 },
        { "tyrannosaurus", u"ไทรันโนซอรัส", "large", 1500 } };
    QList<ShopCorpseRow> rows;
    for (const auto& c : corpses) {
        ShopCorpseRow r;
        r.id = QString::fromLatin1(c.id);
        r.name = QString::fromUtf16(c.name);
        r.size = QString::fromLatin1(c.size);
        r.price = c.price;
        rows << r;
    }
    bridge.set_corpse_rows(rows);
    bridge.set_corpse_total(12);
    bridge.set_corpse_page_count(3);
    QList<CoinLedgerRow> ledger;
    for (int i = 0; i < 8; ++i) {
        CoinLedgerRow r;
        r.title = i % 2 ? QStringLiteral("-30") : QStringLiteral("+50");
        r.detail = i % 2 ? QStringLiteral(u"ซื้อซาก กวาง") : QStringLiteral(u"รางวัลล็อกอินรายวัน");
        r.time = QStringLiteral("17/12 10:%1").arg(i, 2, 10, QLatin1Char('0'));
        r.positive = i % 2 == 0;
        ledger << r;
    }
    bridge.set_coin_history_rows(ledger);
}

// The help page's values after the stand-in's first help state for the demo
// player: in game, with a position, no cool-down; idle, or with an unstuck
// request counting down (the status box with its cancel button).
void seed_help(AppBridge& b, bool running)
{
    b.set_dino_known(true);
    b.set_help_location_text(QStringLiteral(u"X 13014 · Y -6895 · Z 1200"));
    b.set_help_seconds_left(0);
    b.set_help_busy(running);
    b.set_help_status(running ? QStringLiteral(u"ย้ายออกจากจุดติด · อีก 4 วินาที")
                              : QStringLiteral(u"เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ"));
}

// The top-up and pass tabs as the stand-in seeds them: four packages, the
// second chosen with its QR, and the four pass tiers loaded for a Pass member.
void seed_topup_and_pass(AppBridge& bridge)
{
    const int packages[][2] = { { 50, 50 }, { 100, 120 }, { 300, 400 }, { 500, 700 } };
    QList<TopUpPackageRow> rows;
    for (const auto& p : packages)
        rows << TopUpPackageRow { p[1] > p[0] ? QStringLiteral(u"โบนัส +%1").arg(p[1] - p[0]) : QString(),
            p[0], p[1] };
    bridge.set_promptpay_set(true);
    bridge.set_topup_package_rows(rows);
    bridge.set_topup_package_index(1);
    bridge.set_topup_transfer_text(QStringLiteral(u"โอน 100 บาท → ได้ 🪙 120"));
    QImage qr(600, 600, QImage::Format_RGB32);
    qr.fill(Qt::white);
    bridge.set_topup_qr_image(qr);
    bridge.set_topup_slip_status(QStringLiteral("slip.png"));
    const struct
    {
        const char* id;
        const char* name;
        int price, cost, slot_count;
        bool owned;
    } tiers[] = { { "free", "ฟรี", 0, 0, 2, true }, { "pass", "Pass", 300, 0, 3, true },
        { "premium", "Premium", 600, 300, 4, false }, { "premiumplus", "Premium+", 900, 600, 6, false } };
    QList<PassTierRow> offers;
    for (const auto& t : tiers)
        offers << PassTierRow { QString::fromLatin1(t.id), QString::fromUtf8(t.name), t.cost, t.price,
            t.slot_count, t.owned };
    bridge.set_pass_tier_rows(offers);
    bridge.set_pass_tier(1);
    bridge.set_pass_loaded(true);
}

// What the voice and notifications pages show in a running client: the
// engine ready with its three self-test lines and a few microphones, the
// fourteen topics and a full list of recent notifications.
void seed_voice_and_notify(AppBridge& b)
{
    b.set_voice_ready(true);
    b.set_mic_level(0.4f);
    b.set_mic_devices({ { "ไมค์เริ่มต้นของระบบ" }, { "USB Microphone" }, { "Headset" } });
    b.set_voice_check_rows({ { "ไมค์เปิดตลอด", true }, { "ส่งเสียงออก 120 · เซิร์ฟได้รับ 118 · ส่งต่อให้คนอื่น 0", true },
        { "ได้ยินจากคนอื่น 0", false } });
    b.set_voice_mode_text("(ระยะ 60 ม.)");
    b.set_notify_topic_rows(notify_topic_rows(Prefs {}));
    QList<NotificationEntry> entries;
    for (int i = 0; i < 30; ++i)
        entries.append({ QStringLiteral("21:%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("เลือดต่ำ — เลือดเหลือ %1% หาที่ปลอดภัยก่อน").arg(30 - i), {}, false });
    b.set_notification_rows(entries);
}

// The bag page on each of its tabs, with rows like the stand-in's seeded
// player: two storage slots (one empty, one stored), an operation waiting,
// and seven kinds of corpse in the bag.
void bag_seed()
{
    StashSlotRow empty;
    empty.slot = 1;
    empty.badge = QStringLiteral("1");
    empty.title = QStringLiteral(u"ช่องว่าง");
    empty.detail = QStringLiteral(u"เก็บ Tyrannosaurus เข้าช่องนี้ได้");
    empty.action = QStringLiteral("store");
    empty.action_label = QStringLiteral(u"🧳 เก็บตัว");
    empty.empty = true;
    StashSlotRow stored;
    stored.slot = 2;
    stored.badge = QStringLiteral("2");
    stored.title = QStringLiteral("Stegosaurus");
    stored.detail = QStringLiteral(u"prime · Prime 7/10 · เกิดเป็น Stegosaurus ก่อนแล้วค่อยปล่อย");
    stored.species_id = QStringLiteral("stegosaurus");
    stored.action = QStringLiteral("restore");
    stored.action_label = QStringLiteral(u"🦖 ปล่อย");
    g_bridge->set_stash_slot_rows({ empty, stored });
    g_bridge->set_stash_op_rows({ { QStringLiteral("42"), QStringLiteral(u"เก็บไดโนลงช่อง 1"),
        QStringLiteral(u"เก็บไดโนลงช่อง 1"), QStringLiteral(u"อยู่นิ่ง ๆ อย่าขยับและอย่าโดนตี อีก 42 วิ"), true, 0 } });
    QList<BagCorpseRow> bag;
    const char* ids[] = { "deer", "boar", "goat", "rabbit", "chicken", "seaturtle", "crab" };
    const char* sizes[] = { "small", "medium", "large" };
    for (int i = 0; i < 7; ++i)
        bag.append({ QString::fromLatin1(ids[i]), QString::fromLatin1(ids[i]),
            QString::fromLatin1(sizes[i % 3]), i + 1 });
    while (bag.size() % 5)
        bag.append(BagCorpseRow {});
    g_bridge->set_corpse_bag_empty(false);
    g_bridge->set_corpse_bag_rows(bag);
    g_bridge->set_bag_corpse_count(28);
}

// The pass of the stand-in's seeded season: thirty levels with a reward on
// every track (boxes every fifth level), the first free reward claimed and
// the player at level 5 of tier `tier`.
void pass_seed(int tier)
{
    static const char* const names[] = { "", "Pass", "Premium", "Premium+" };
    QList<PassLevelRow> rows;
    int claimable = 0;
    for (int level = 1; level <= 30; ++level) {
        PassLevelRow row;
        row.level = level;
        row.reached = level <= 5;
        for (int track = 0; track < 4; ++track) {
            PassRewardCell cell;
            cell.icon = level % 5 == 0 ? QStringLiteral(u"🎁") : QStringLiteral(u"🍖");
            cell.label = track == 0 ? QStringLiteral(u"ซากขนาดเล็ก") : QStringLiteral(u"ซากขนาดกลาง");
            cell.has_reward = true;
            cell.claimed = level == 1 && track == 0;
            cell.unlocked = track <= tier;
            claimable += cell.unlocked && !cell.claimed && row.reached;
            row.rewards.append(QVariant::fromValue(cell));
        }
        rows << row;
    }
    g_bridge->set_pass_season(3);
    g_bridge->set_pass_level(5);
    g_bridge->set_pass_max_level(30);
    g_bridge->set_pass_xp(40);
    g_bridge->set_pass_xp_per_level(100);
    g_bridge->set_pass_slots(tier + 2);
    g_bridge->set_pass_ends_text(QStringLiteral(u"เหลือ 21 วัน 0 ชม. · จบ 07/01 12:00"));
    g_bridge->set_pass_tier(tier);
    g_bridge->set_pass_tier_name(QString::fromUtf8(names[tier]));
    g_bridge->set_pass_level_rows(rows);
    g_bridge->set_pass_claimable(claimable);
    g_bridge->set_pass_loaded(true);
}

void BM_BagTabToFrame(benchmark::State& state, int tab)
{
    bag_seed();
    g_bridge->set_bag_tab(tab);
    BM_PageSwitchToFrame(state, "bag", false, 0);
}

void BM_OverlayToFrame(benchmark::State& state, bool opening)
{
    AppBridge& b = *g_bridge;
    b.set_page("shop");
    b.set_loot_box_id("big");
    b.set_lootbox_spinning(true);
    b.set_lootbox_phase(0);
    b.set_loot_title(QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
    b.set_loot_detail(QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
    b.set_pass_claim_rows({ TextRow { QStringLiteral(u"🍖 กวาง (ซากเล็ก) · พาสเลเวล 1") },
        TextRow { QStringLiteral(u"🍖 หมูป่า (ซากกลาง) · พาสเลเวล 3") },
        TextRow { QStringLiteral(u"🍖 ไทรเซอราท็อปส์ (ซากใหญ่) · พาสเลเวล 5") } });
    const auto show
        = [&](bool on) { opening ? b.set_loot_result_open(on) : b.set_pass_claim_result_open(on); };
    change_to_frame(state, show, "no frame without the panel", "no frame with the panel");
    show(false);
}

} // namespace

int main(int argc, char** argv)
{
    pelmora::web_engine_prepare(scene_graph_may_use_opengl(false));
    QGuiApplication app(argc, argv);
    // The scene graph the program would choose here (MORKALIN_SCENE_GRAPH
    // forces one).
    scene_graph_apply(false);
    AppBridge bridge;
    QString error;
    std::unique_ptr<AppWindowHost> host = AppWindowHost::create(bridge, &error);
    if (!host) {
        std::fprintf(stderr, "pages_bench: %s\n", qPrintable(error));
        return 1;
    }
    g_bridge = &bridge;
    g_host = host.get();
    QTemporaryDir web_data;
    pelmora::WebViewHost views(host->window(), web_data.path());
    g_views = &views;
    bench::count_frames(host->window());
    bridge.set_signed_in(true);
    seed_voice_and_notify(bridge);
    // What a signed-in player's home page lists: announcements, the three
    // trend cards, the balance and the name.
    bridge.set_player_name("DemoRex");
    bridge.set_coin_balance_text("12,500");
    bridge.set_home_news_rows({ NewsRow { "ตอนนี้", "อัปเดต v0.7 พร้อมแล้ว", true },
        NewsRow { "อีก 2 ชม.", "เซิร์ฟรีสตาร์ทตามรอบ", false }, NewsRow { "5 วัน", "ซีซันพาสจบ", false } });
    bridge.set_home_species_rows({ SpeciesRow { "12 ตัวในเซิร์ฟ", "Tyrannosaurus", "tyrannosaurus" },
        SpeciesRow { "8 ตัวในเซิร์ฟ", "Triceratops", "triceratops" },
        SpeciesRow { "ยอดนิยม", "Stegosaurus", "stegosaurus" } });
    host->show();
    if (!frame_after(0)) {
        std::fprintf(stderr, "pages_bench: the window rendered no frame\n");
        return 1;
    }

    seed_shop(bridge);
    seed_topup_and_pass(bridge);
    const struct
    {
        const char* name;
        const char* page;
        bool new_view;
        int shop_tab;
    } runs[] = { { "home", "home", false, 0 }, { "dino", "dino", false, 0 }, { "map", "map", false, 0 },
        { "voice", "voice", false, 0 }, { "skin", "skin", false, 0 }, { "skin+view", "skin", true, 0 },
        { "shop", "shop", false, 0 }, { "shop/history", "shop", false, 4 },
        { "shop/topup", "shop", false, 3 }, { "shop/pass", "shop", false, 5 }, { "bag", "bag", false, 0 },
        { "notify", "notify", false, 0 }, { "settings", "settings", false, 0 }, { "help", "help", false, 0 },
        { "admin", "admin", false, 0 } };
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark((std::string("PageSwitchToFrame/") + run.name).c_str(),
            BM_PageSwitchToFrame, run.page, run.new_view, run.shop_tab)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(31)
            // The slowest run shows a first-time cost (the first editor view
            // starts the browser engine) that the median hides.
            ->ComputeStatistics(
                "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    const struct
    {
        const char* name;
        int tab;
    } bag_runs[] = { { "bag-dino", 0 }, { "bag-corpses", 1 }, { "bag-pass", 2 } };
    for (const auto& run : bag_runs) {
        benchmark::RegisterBenchmark(
            (std::string("PageSwitchToFrame/") + run.name).c_str(), BM_BagTabToFrame, run.tab)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(31)
            ->ReportAggregatesOnly(true);
    }
    const auto add_timed = [](const char* name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(31)
            ->ReportAggregatesOnly(true);
    };
    // The pass tab with the seeded season, for a free and a top-tier player.
    for (int tier : { 0, 3 })
        add_timed(
            ("PageSwitchToFrame/bag-pass/tier" + std::to_string(tier)).c_str(), [tier](benchmark::State& st) {
                bag_seed();
                pass_seed(tier);
                g_bridge->set_bag_tab(2);
                BM_PageSwitchToFrame(st, "bag", false, 0);
            });
    for (const bool running : { false, true })
        add_timed(
            running ? "HelpPage/switch/running" : "HelpPage/switch/idle", [running](benchmark::State& st) {
                seed_help(*g_bridge, running);
                BM_PageSwitchToFrame(st, "help", false, 0);
                seed_help(*g_bridge, false);
            });
    // The settings page on each of its sections but voice (the voice page has its own run).
    for (int tab : { 0, 1, 2, 3 })
        add_timed(
            ("PageSwitchToFrame/settings/tab" + std::to_string(tab)).c_str(), [tab](benchmark::State& st) {
                g_bridge->set_settings_tab(tab);
                g_bridge->set_account_name(QStringLiteral("Steam 76561198000000001 · แอดมิน"));
                g_bridge->set_site_url(QStringLiteral("http://127.0.0.1:8189"));
                BM_PageSwitchToFrame(st, "settings", false, 0);
            });
    add_timed("ServerPage/switch/not_in_game", [](benchmark::State& st) {
        seed_server_page(*g_bridge);
        g_bridge->set_dino_known(false);
        BM_PageSwitchToFrame(st, "dino", false, 0);
    });
    add_timed("ServerPage/switch/in_game", [](benchmark::State& st) {
        g_bridge->set_dino_known(true);
        BM_PageSwitchToFrame(st, "dino", false, 0);
    });
    add_timed("ServerPage/dino_on", [](benchmark::State& st) { BM_DinoRecordArrives(st); });
    add_timed("Overlay/loot_opening", [](benchmark::State& st) { BM_OverlayToFrame(st, true); });
    add_timed("Overlay/reward_result", [](benchmark::State& st) { BM_OverlayToFrame(st, false); });
    add_timed("MapPage/side_panel", [](benchmark::State& st) {
        seed_map_panel(*g_bridge);
        BM_PageSwitchToFrame(st, "map", false, 0);
    });
    add_timed("MapPage/admin_panel_on", [](benchmark::State& st) { BM_MapAdminPanelOn(st); });
    add_timed("ServerPage/switch/status_card", [](benchmark::State& st) {
        seed_status_card(*g_bridge);
        g_bridge->set_dino_known(true);
        BM_PageSwitchToFrame(st, "dino", false, 0);
    });
    add_timed("ServerPage/status_card_on", [](benchmark::State& st) { BM_DinoRecordArrives(st); });
    const struct
    {
        const char* name;
        int tab;
    } admin_runs[]
        = { { "players", 0 }, { "announce", 1 }, { "server_tools", 3 }, { "team", 4 }, { "colour", 5 } };
    for (const auto& run : admin_runs) {
        add_timed(
            ("AdminCentre/switch/" + std::string(run.name)).c_str(), [tab = run.tab](benchmark::State& st) {
                seed_admin_centre(*g_bridge);
                g_bridge->set_admin_tab(tab);
                BM_PageSwitchToFrame(st, "admin", false, 0);
            });
        add_timed(("AdminCentre/tab/" + std::string(run.name)).c_str(),
            [tab = run.tab](benchmark::State& st) { BM_AdminTabToFrame(st, tab); });
    }
    add_timed("AdminCentre/switch/topups", [](benchmark::State& st) {
        seed_admin_centre(*g_bridge);
        seed_topup_review(*g_bridge);
        g_bridge->set_admin_tab(2);
        BM_PageSwitchToFrame(st, "admin", false, 0);
    });
    add_timed("AdminCentre/tab/topups", [](benchmark::State& st) {
        seed_topup_review(*g_bridge);
        BM_AdminTabToFrame(st, 2, 4);
    });
    add_timed("AdminCentre/actions_on", [](benchmark::State& st) { BM_AdminActionsOn(st); });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host.reset();
    return 0;
}
