// Photographs one window of the UI in one state, as the program builds it,
// with the scene graph that MORKALIN_SCENE_GRAPH names: the look test runs it
// once per renderer and compares the pictures.
//   look_shot <case> <picture.png>
#include "bridge/appbridge.h"
#include "bridge/hudlooks.h"
#include "overlay/overlaywindow.h"
#include "overlay/overlaywindows.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"
#include "window/scenegraph.h"

#include <QApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngineExtensionPlugin>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

// The signed-in window with the values the pages show most of.
void signed_in(AppBridge& b, const char* page)
{
    b.set_signed_in(true);
    b.set_online_count_text(QStringLiteral("128"));
    b.set_clock_text(QStringLiteral("21:30:00"));
    b.set_server_online(true);
    b.set_dino_known(true);
    b.set_dino_species_key(QStringLiteral("tyrannosaurus"));
    b.set_dino_species_name(QStringLiteral("Tyrannosaurus"));
    b.set_dino_health(0.8f);
    b.set_dino_stamina(0.5f);
    b.set_dino_hunger(0.3f);
    b.set_dino_thirst(0.6f);
    b.set_dino_growth(0.7f);
    b.set_mic_level(0.6f);
    b.set_home_news_rows(
        { NewsRow { "1 ชม.", "อัปเดตแพตช์ใหม่", true }, NewsRow { "2 ชม.", "กิจกรรมสุดสัปดาห์", false } });
    b.set_home_species_rows({ SpeciesRow { "12", "Tyrannosaurus", "tyrannosaurus" },
        SpeciesRow { "9", "Triceratops", "triceratops" }, SpeciesRow { "7", "Allosaurus", "allosaurus" } });
    StashSlotRow slot;
    slot.slot = 1;
    slot.title = QStringLiteral("Rex");
    slot.species_id = QStringLiteral("tyrannosaurus");
    slot.can_act = true;
    b.set_stash_slot_rows({ slot });
    b.set_page(QString::fromLatin1(page));
}

using MainSetUp = std::function<void(AppBridge&)>;

const std::map<std::string, MainSetUp>& main_cases()
{
    static const std::map<std::string, MainSetUp> cases = {
        { "login", [](AppBridge&) {} },
        { "home", [](AppBridge& b) { signed_in(b, "home"); } },
        { "dino", [](AppBridge& b) { signed_in(b, "dino"); } },
        { "map", [](AppBridge& b) { signed_in(b, "map"); } },
        { "voice", [](AppBridge& b) { signed_in(b, "voice"); } },
        { "shop", [](AppBridge& b) { signed_in(b, "shop"); } },
        { "bag", [](AppBridge& b) { signed_in(b, "bag"); } },
        { "pass",
            [](AppBridge& b) {
                signed_in(b, "bag");
                b.set_bag_tab(2);
                b.set_pass_loaded(true);
                b.set_pass_tier(3);
                b.set_pass_tier_name(QStringLiteral("Legend"));
            } },
        { "notify", [](AppBridge& b) { signed_in(b, "notify"); } },
        { "settings", [](AppBridge& b) { signed_in(b, "settings"); } },
        { "help", [](AppBridge& b) { signed_in(b, "help"); } },
        { "admin",
            [](AppBridge& b) {
                b.set_is_admin(true);
                signed_in(b, "admin");
            } },
        { "confirm_dialog",
            [](AppBridge& b) {
                signed_in(b, "home");
                b.set_dlg_title(QStringLiteral("ยืนยัน"));
                b.set_dlg_text(QStringLiteral("ต้องการทำรายการนี้หรือไม่"));
                b.set_dlg_open(true);
            } },
        { "reward_result",
            [](AppBridge& b) {
                signed_in(b, "bag");
                b.set_pass_claim_result_open(true);
            } },
        { "loot_result",
            [](AppBridge& b) {
                signed_in(b, "shop");
                b.set_loot_result_text(QStringLiteral("ได้รับ 100 เหรียญ"));
                b.set_loot_result_open(true);
            } },
        { "settings_hud_scrolled",
            [](AppBridge& b) {
                b.set_hud_style_rows(hud_style_rows());
                b.set_settings_tab(1);
                signed_in(b, "settings");
            } },
        { "dino_scrolled", [](AppBridge& b) { signed_in(b, "dino"); } },
        { "home_1100_scrolled", [](AppBridge& b) { signed_in(b, "home"); } },
        { "hotkeys_clash",
            [](AppBridge& b) {
                b.set_settings_tab(0);
                b.set_hotkey_status(QStringLiteral("ปุ่ม T ซ้ำกับปุ่มลัดอื่น"));
                signed_in(b, "settings");
            } },
        { "voice_checks",
            [](AppBridge& b) {
                b.set_voice_ready(true);
                b.set_voice_check_rows({ VoiceCheckRow { QStringLiteral("ปุ่มกดพูดยังไม่ตอบสนอง"), false },
                    VoiceCheckRow { QStringLiteral("ส่งเสียงอยู่"), true } });
                signed_in(b, "voice");
            } },
        { "toasts",
            [](AppBridge& b) {
                signed_in(b, "home");
                b.set_toast_rows({ ToastRow { "เชื่อมต่อแล้ว", false }, ToastRow { "เสียงขาดหาย", true } });
            } },
    };
    return cases;
}

// The centre of an item in its window.
QPoint centre_of(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Every item below `root` with this objectName, depth first.
void named_below(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* child : root->childItems())
        named_below(child, name, out);
}

// Turns the wheel `steps` notches down over `at`, 40 ms and a frame apart,
// as a hand does: the page flicks on the notches' pace.
void wheel_down(QQuickWindow* window, QPoint at, int steps)
{
    for (int i = 0; i < steps; ++i) {
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(ulong(1000 + 40 * i));
        QCoreApplication::sendEvent(window, &wheel);
        quick_test::wait_for_frame(window);
    }
}

// A window of 700 x 450 passed over `window` in 14 steps, top left to bottom
// right, and taken away: the window draws again what each step uncovers.
void pass_a_window_over(QQuickWindow* window)
{
    {
        QQuickWindow other;
        other.setFlags(Qt::FramelessWindowHint);
        other.setColor(QColor("#808080"));
        other.resize(700, 450);
        for (int i = 0; i < 14; ++i) {
            other.setPosition(window->x() + (window->width() - 700) * i / 13,
                window->y() + (window->height() - 450) * i / 13);
            if (i == 0)
                other.show();
            quick_test::wait_for_frame(&other);
            QCoreApplication::processEvents();
        }
    }
    quick_test::wait_for_frame(window);
}

// Scrolls the page's view by the wheel until it rests at its end.
bool scroll_to_end(QQuickWindow* w, const QString& view_name)
{
    QQuickItem* view = nullptr;
    if (!wait_until([&] {
            view = quick_test::find_item(w->contentItem(), view_name);
            return view && view->height() > 0;
        }))
        return false;
    quick_test::wait_for_frame(w);
    auto* flick = view->property("contentItem").value<QQuickItem*>();
    if (!flick)
        return false;
    for (int round = 0; round < 20 && !flick->property("atYEnd").toBool(); ++round) {
        wheel_down(w, centre_of(view), 5);
        wait_until([&] { return !flick->property("moving").toBool(); });
    }
    return flick->property("atYEnd").toBool()
        && wait_until([&] { return !flick->property("moving").toBool(); });
}

// What a user does in a window once it has drawn, before its picture is
// taken; false when an item to press is missing.
using MainAct = std::function<bool(QQuickWindow*)>;

const std::map<std::string, MainAct>& main_acts()
{
    static const std::map<std::string, MainAct> acts = {
        // Scrolled to its end, the page's top cards above the view, and a
        // window passed over it.
        { "dino_scrolled",
            [](QQuickWindow* w) {
                if (!scroll_to_end(w, QStringLiteral("socialScroll")))
                    return false;
                pass_a_window_over(w);
                return true;
            } },
        // Made smaller by a hand, to 1100 x 700, scrolled to its end and a
        // window passed over it.
        { "home_1100_scrolled",
            [](QQuickWindow* w) {
                w->resize(1100, 700);
                if (!wait_until([&] { return w->width() == 1100 && w->height() == 700; }))
                    return false;
                quick_test::wait_for_frame(w);
                if (!scroll_to_end(w, QStringLiteral("homeScroll")))
                    return false;
                pass_a_window_over(w);
                return true;
            } },
        { "settings_hud_scrolled",
            [](QQuickWindow* w) {
                QQuickItem* page = nullptr;
                QQuickItem* show = nullptr;
                QList<QQuickItem*> cards;
                // The section is built and laid out.
                wait_until([&] {
                    page = quick_test::find_item(w->contentItem(), QStringLiteral("SettingsSections"));
                    show = quick_test::find_item(w->contentItem(), QStringLiteral("showButton"));
                    cards.clear();
                    named_below(w->contentItem(), QStringLiteral("HudStyleOptionRow"), cards);
                    // Each line holds every card; the card shows in its own.
                    cards.removeIf([](QQuickItem* c) { return !c->isVisible(); });
                    return page && show && cards.size() == 7 && show->width() > 0;
                });
                if (!page || !show || cards.size() != 7)
                    return false;
                quick_test::wait_for_frame(w);
                wheel_down(w, centre_of(page), 10);
                // The page's flick has come to rest.
                auto* flick = page->property("contentItem").value<QQuickItem*>();
                if (!flick || !wait_until([&] { return !flick->property("moving").toBool(); }))
                    return false;
                QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(show));
                quick_test::wait_for_frame(w);
                // The HUD shows over the window's corner, as the button
                // opens it, and is closed again: the window repaints what
                // it uncovers.
                {
                    QQuickWindow hud;
                    hud.setFlags(Qt::FramelessWindowHint);
                    hud.setGeometry(w->x(), w->y(), 480, 250);
                    hud.show();
                    quick_test::wait_for_frame(&hud);
                }
                quick_test::wait_for_frame(w);
                QTest::mouseClick(w, Qt::LeftButton, {}, centre_of(cards[5]), 300);
                quick_test::wait_for_frame(w);
                return true;
            } },
    };
    return acts;
}

// What the HUD's feeder writes: the own dinosaur on a 4096 map, its stats,
// a few layer points and labels around it.
void hud_feed(map::HudOverlay& hud, const QString& style, double scale, QPointF player = QPointF(2000, 2100))
{
    HudFrame frame = hud_frame(style, scale, false);
    hud.set_frame(frame);
    QImage picture(2048, 2048, QImage::Format_RGB32);
    picture.fill(QColor("#2E4A30"));
    {
        QPainter p(&picture);
        p.setPen(QPen(QColor("#6FA36A"), 24));
        p.drawLine(0, 0, 2048, 2048);
        p.drawEllipse(QPoint(1024, 1024), 300, 200);
    }
    hud.set_minimap_image(picture);
    hud.set_hex_minimap_image(picture);
    HudContent c;
    c.in_game = true;
    c.species = QStringLiteral("Tyrannosaurus");
    c.growth = 0.6f;
    c.stage_text = QStringLiteral("กำลังโต");
    c.growth_text = QStringLiteral("60% · กำลังโต");
    c.world_w = c.world_h = 4096;
    c.map_image_scale = 0.5f;
    c.player_x = float(player.x());
    c.player_y = float(player.y());
    c.view_span = 4096.0f / 5;
    hud.set_content(c);
    hud.set_zone_text(QStringLiteral("ทะเลสาบ"));
    hud.set_stat_rows({ { "❤", "เลือด", QColor("#FF5D5D"), 0.8f, false },
        { "⚡", "สตามิน่า", QColor("#FFD23F"), 0.2f, true }, { "🍖", "อาหาร", QColor("#F29A4A"), 0.6f, false },
        { "💧", "น้ำ", QColor("#4FB3FF"), 0.3f, false } });
    // Two water holes and two names near the player, as on a walk.
    const QList<MapGroupMarker> groups { { "💧", "บ่อน้ำ", QColor("#4FB3FF"), c.player_x - 180, c.player_y + 120,
                                             true },
        { "💧", "บ่อน้ำ", QColor("#4FB3FF"), c.player_x + 220, c.player_y - 60, true } };
    const QList<MapLabelMarker> labels { { "ทะเลสาบ", QColor("#8BD25F"), c.player_x + 60, c.player_y - 250,
                                             false },
        { "ภูเขา", QColor("#8BD25F"), c.player_x - 200, c.player_y - 40, false } };
    hud.set_map_groups(groups);
    hud.set_map_labels(labels);
    hud.set_map_players({ { "Me", "tyrannosaurus", 40, c.player_x, c.player_y, true } });
    // The hex look's chips and groups, in its block's pixels.
    hud.set_hex_map_labels({ { "ทะเลสาบ", QColor("#8BD25F"), 70, 40, false } });
    hud.set_hex_map_groups({ { "💧", "บ่อน้ำ", QColor("#4FB3FF"), 40, 100, true } });
}

// Widgets in states no page holds still for, each in a plain window at
// 1:1: the update egg at its six stages, 56 px apart, and a dimmed primary,
// gold and danger button over the settings card's colour.
const std::map<std::string, const char*>& component_cases()
{
    static const std::map<std::string, const char*> cases = {
        { "egg_stages", R"(
            import QtQuick
            import Morkalin.Ui
            Rectangle {
                width: 344; height: 56; color: "#191029"
                Repeater {
                    model: [-1, 0, 0.3, 0.6, 0.9, 1]
                    UpdateEgg { required property int index; required property real modelData
                                x: 8 + 56 * index; y: 8; progress: modelData }
                }
            })" },
        { "dimmed_button", R"(
            import QtQuick
            import Morkalin.Ui
            Rectangle {
                width: 240; height: 200; color: "#191029"
                ActionButton { x: 20; y: 22; width: 200; height: 36; kind: "primary"; text: "บันทึก"
                               enabled: false }
                ActionButton { x: 20; y: 82; width: 200; height: 36; kind: "gold"; text: "บันทึก"
                               enabled: false }
                ActionButton { x: 20; y: 142; width: 200; height: 36; kind: "danger"; text: "บันทึก"
                               enabled: false }
            })" },
    };
    return cases;
}

// An overlay window, made and filled; null with the reason on failure.
std::unique_ptr<map::OverlayWindow> overlay_case(const std::string& name, QQmlEngine& engine, QString* error)
{
    if (name.rfind("hud_", 0) == 0) {
        // "hud_<look>", or "hud_<look>_zone" with a zone just below the
        // round map's square and one over its top left corner, past the
        // disc's edge (the minimal look at full size), or
        // "hud_<look>_corner_<tl|tr|bl|br>" with the player at that corner
        // of the map: the view is pinned and the player's arrow lies in the
        // square's corner, past the disc.
        auto hud = map::HudOverlay::create(engine, error);
        if (!hud)
            return nullptr;
        QString style = QString::fromStdString(name.substr(4));
        const bool zone = style.endsWith(QLatin1String("_zone"));
        const qsizetype corner_at = style.indexOf(QLatin1String("_corner_"));
        QPointF at(2000, 2100);
        if (corner_at >= 0) {
            const QString corner = style.mid(corner_at + 8);
            at = QPointF(corner.endsWith('r') ? 4090 : 6, corner.startsWith('b') ? 4090 : 6);
            style.truncate(corner_at);
        }
        style.chop(zone ? 5 : 0);
        hud_feed(*hud, style, zone && style == QLatin1String("minimal") ? 1.0 : 0.75, at);
        if (zone) {
            QColor fill("#4AA3DF");
            fill.setAlpha(38);
            hud->set_map_shapes({ { QStringLiteral("M 2150 2560 L 2450 2560 L 2450 2760 L 2150 2760 Z"), fill,
                                      QColor("#4AA3DF") },
                { QStringLiteral("M 1560 1660 L 1720 1660 L 1720 1820 L 1560 1820 Z"), fill,
                    QColor("#4AA3DF") } });
        }
        return hud;
    }
    if (name == "bigmap") {
        auto big = map::BigMapOverlay::create(engine, error);
        if (!big)
            return nullptr;
        QImage crop(700, 700, QImage::Format_RGB32);
        crop.fill(QColor("#35573A"));
        {
            QPainter p(&crop);
            p.setPen(QPen(QColor("#7FB0D8"), 30));
            p.drawLine(0, 350, 700, 200);
        }
        big->update([](BigMapView& v) {
            v.window_w = 900;
            v.window_h = 800;
            v.open_size = v.closed_size = 700;
            v.open_x = v.closed_x = 100;
            v.open_y = v.closed_y = 50;
            v.is_open = true;
            v.heading_visible = true;
            v.heading = 30;
            v.zone_name = QStringLiteral("ทะเลสาบ");
        });
        big->set_map_crop(crop);
        big->set_label_rows(
            { BigMapLabel { "ทะเลสาบ", 300, 300, false }, BigMapLabel { "ภูเขา", 660, 350, true } });
        big->set_marker_rows({ BigMapMarker { "💧", QColor("#4FB3FF"), 400, 420 },
            BigMapMarker { "🦖", QColor("#FF5D5D"), 20, 340 } });
        return big;
    }
    if (name == "party") {
        auto party = map::PartyOverlay::create(engine, error);
        if (party) {
            party->set_scale(0.75);
            party->set_members({ { "120 ม.", "Rex", "Tyrannosaurus · โต 80%", 0.8f, 0.5f, true, false },
                { "", "Trike", "ไม่ได้อยู่ในเกม", -1, -1, false, false } });
        }
        return party;
    }
    if (name == "help_banner") {
        // The help result's banner: a tick on the success colour.
        auto banner = map::BannerOverlay::create(engine, error);
        if (banner) {
            banner->set_card(QStringLiteral("✓"), QStringLiteral("ย้ายออกจากจุดติดแล้ว"), QStringLiteral("Rex"),
                QColor(0x64, 0xDC, 0x8C));
            banner->set_shown(true);
        }
        return banner;
    }
    if (name == "stash_banner") {
        auto banner = map::BannerOverlay::create(engine, error);
        if (banner) {
            banner->set_card(QStringLiteral("📦"), QStringLiteral("ฝากไดโนแล้ว"),
                QStringLiteral("Rex อยู่ในช่อง 1"), QColor("#4AA3DF"));
            banner->set_shown(true);
        }
        return banner;
    }
    if (name == "key_hints")
        return map::KeyHintsOverlay::create(engine, error);
    if (name == "kill_feed") {
        auto feed = map::KillFeedOverlay::create(engine, error);
        if (feed) {
            KillFeedRow row;
            row.id = QStringLiteral("1");
            row.killer_name = QStringLiteral("Rex");
            row.killer_species = QStringLiteral("Tyrannosaurus");
            row.killer_species_key = QStringLiteral("tyrannosaurus");
            row.victim_name = QStringLiteral("Trike");
            row.victim_species = QStringLiteral("Triceratops");
            row.victim_species_key = QStringLiteral("triceratops");
            row.has_killer = true;
            row.revealed = true;
            feed->set_rows({ row });
        }
        return feed;
    }
    *error = QStringLiteral("no such case");
    return nullptr;
}

// Saved once `ready` holds and the picture has held still for 400 ms: the
// animations that start with the window (300 ms at most) have ended. One
// that never ends gives its last picture. On a busy machine a window may
// draw no frame for longer than that in the middle of its animation, so a
// window that can say it has ended does.
// With `from_screen` the picture is what the X server shows of the window
// (what earlier frames left in it included, and cut to its shape), not a
// frame drawn afresh for the grab.
bool save_when_drawn(QQuickWindow* window, const QString& path, const std::function<bool()>& ready = {},
    bool from_screen = false)
{
    if (!quick_test::wait_for_frame(window)
        || !wait_until([&] { return quick_test::pictures_loaded(window->contentItem()); })
        || (ready && !wait_until(ready, 3 * kWaitDeadlineMs)))
        return false;
    QImage last;
    const auto grab = [&] {
        const QImage picture = from_screen
            ? window->screen()
                  ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                  .toImage()
            : window->grabWindow();
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    wait_until(
        [&] {
            last = grab();
            return stays_true_for([&] { return grab() == last; }, 400);
        },
        3 * kWaitDeadlineMs);
    return last.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: look_shot <case> <picture.png>\n");
        return 2;
    }
    scene_graph_apply(false);
    if (!fonts_register_once())
        return 3;
    const std::string name = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    AppBridge bridge;
    const auto& cases = main_cases();
    if (const auto it = cases.find(name); it != cases.end()) {
        QString error;
        auto host = AppWindowHost::create(bridge, &error);
        if (!host) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 3;
        }
        host->window()->resize(1280, 800);
        it->second(bridge);
        host->show();
        const auto act = main_acts().find(name);
        if (act != main_acts().end()
            && (!quick_test::wait_for_frame(host->window()) || !act->second(host->window()))) {
            std::fprintf(stderr, "%s: the steps could not be taken\n", argv[1]);
            return 4;
        }
        return save_when_drawn(host->window(), path, {}, act != main_acts().end()) ? 0 : 4;
    }
    QQmlEngine engine;
    ui_engine_prepare(engine, bridge);
    if (const auto it = component_cases().find(name); it != component_cases().end()) {
        QQmlComponent component(&engine);
        component.setData(it->second, QUrl(QStringLiteral("qrc:/look_shot/") + QString::fromStdString(name)));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        if (!item) {
            std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(component.errorString()));
            return 3;
        }
        QQuickWindow window;
        window.resize(item->size().toSize());
        item->setParentItem(window.contentItem());
        window.show();
        return save_when_drawn(&window, path, {}, true) ? 0 : 4;
    }
    // "<case>_root": the overlay over a green window that fills the screen,
    // the picture taken from the screen: what the window's shape lets
    // through of what lies below.
    const bool over_green = name.size() > 5 && name.compare(name.size() - 5, 5, "_root") == 0;
    QString error;
    auto overlay = overlay_case(over_green ? name.substr(0, name.size() - 5) : name, engine, &error);
    if (!overlay || !overlay->window()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 3;
    }
    QQuickWindow green;
    if (over_green) {
        green.setFlags(Qt::FramelessWindowHint);
        green.setColor(QColor("#00FF00"));
        green.setGeometry(green.screen()->geometry());
        green.show();
        if (!quick_test::wait_for_frame(&green))
            return 4;
    }
    // Shown as the program shows it, cut to its shape where no compositor runs.
    if (over_green)
        overlay->show();
    else
        overlay->window()->show();
    std::function<bool()> ready;
    if (auto* big = dynamic_cast<map::BigMapOverlay*>(overlay.get()))
        ready = [big] { return big->disc_open(); };
    // At a corner the player turns on the spot, a frame apart, as on a walk:
    // each turn repaints only the arrow's box, in the square's corner past
    // the disc, and the picture is what the screen then shows.
    auto* hud = dynamic_cast<map::HudOverlay*>(overlay.get());
    const bool turning = hud && name.find("_corner_") != std::string::npos;
    if (turning) {
        if (!save_when_drawn(overlay->window(), path, {}, true))
            return 4;
        for (int step = 1; step <= 6; ++step) {
            QList<MapPlayerMarker> players = hud->map_players();
            players[0].heading += 15;
            hud->set_map_players(players);
            if (!quick_test::wait_for_frame(overlay->window()))
                return 4;
        }
    }
    return save_when_drawn(overlay->window(), path, ready, over_green || turning) ? 0 : 4;
}
