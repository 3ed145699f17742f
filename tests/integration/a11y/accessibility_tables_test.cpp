// The pages as assistive technology gets them: the main window signed in to
// the stand-in, read and worked through Qt's bridge on an accessibility bus
// of the test's own, as a screen reader does. Each page's listed elements
// come with their role, label, states and actions, and each action does what
// a click or a drag does: the value saved, the list opened, the page changed.
#include "../admin/admin_standin_fixture.h"
#include "app/overlaymodule.h"
#include "atspi_client.h"
#include "overlay/overlaywindows.h"

#include <QJsonDocument>
#include <QQuickItem>

#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using atspi::State;
using wiringtest::wait_for;

namespace {

const QString kText = QStringLiteral("label");
const QString kButton = QStringLiteral("push button");
const QString kSlider = QStringLiteral("slider");
const QString kCombo = QStringLiteral("combo box");
const QString kPress = QStringLiteral("Press");
const QString kExpand = QStringLiteral("ShowMenu");
const QStringList kSliderActions { QStringLiteral("Increase"), QStringLiteral("Decrease") };

// One row of a page's accessibility table.
struct Listed
{
    QString role;
    QString name;
    // The actions exactly, for the buttons, pickers and sliders; a text
    // offers nothing but the bridge's own focus action.
    std::optional<QStringList> actions = std::nullopt;
};

// A fixture of the main window signed in to the stand-in, with a client of
// the accessibility bus beside it.
template <class Signed> class OnTheBus : public Signed
{
protected:
    void SetUp() override
    {
        Signed::SetUp();
        if (this->HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(at.connect(&error)) << error.toStdString();
        ASSERT_TRUE(wait_for([&] { return !at.tree().isEmpty(); })) << at.last_error().toStdString();
    }

    void open_settings(int tab, const char* section)
    {
        this->bridge.set_settings_tab(tab);
        this->bridge.navigate(QStringLiteral("settings"));
        ASSERT_TRUE(wait_for([&] { return this->find(section) != nullptr; })) << section;
        ASSERT_TRUE(quick_test::wait_for_frame(this->host->window()));
    }
    void open_page(const char* page, const char* component)
    {
        this->bridge.navigate(QString::fromLatin1(page));
        ASSERT_TRUE(wait_for([&] { return this->find(component) != nullptr; })) << component;
        ASSERT_TRUE(quick_test::wait_for_frame(this->host->window()));
    }

    // The element with ROLE and NAME once it is in the tree: a shown one
    // where there are several (a card scrolled out of view is still there).
    std::optional<atspi::Node> element(const QString& role, const QString& name)
    {
        std::optional<atspi::Node> found;
        wait_for([&] {
            found.reset();
            for (const atspi::Node& n : at.find(role, name))
                if (!found || (n.has(State::Showing) && !found->has(State::Showing)))
                    found = n;
            return found.has_value();
        });
        return found;
    }
    QList<atspi::Node> shown_all(const QString& role)
    {
        QList<atspi::Node> out;
        for (const atspi::Node& n : at.find(role))
            if (n.has(State::Showing))
                out << n;
        return out;
    }
    QString tree_text()
    {
        QString out;
        for (const atspi::Node& n : at.tree())
            out += QString(n.depth * 2, QLatin1Char(' ')) + atspi::describe(n) + QLatin1Char('\n');
        return out;
    }
    void expect_listed(const QList<Listed>& table)
    {
        for (const Listed& row : table) {
            SCOPED_TRACE((row.role + QStringLiteral(" \"") + row.name + QLatin1Char('"')).toStdString());
            const auto n = element(row.role, row.name);
            if (!n) {
                ADD_FAILURE() << "not in the tree; the tree is:\n" << tree_text().toStdString();
                continue;
            }
            EXPECT_TRUE(n->has(State::Enabled) && n->has(State::Sensitive))
                << atspi::describe(*n).toStdString();
            if (row.actions)
                EXPECT_EQ(n->actions, *row.actions) << atspi::describe(*n).toStdString();
            else
                for (const QString& a : n->actions)
                    EXPECT_EQ(a, QStringLiteral("SetFocus")) << atspi::describe(*n).toStdString();
        }
    }
    void expect_range(const atspi::Node& slider, double value, double minimum, double maximum, double step)
    {
        const auto v = at.value(slider);
        ASSERT_TRUE(v) << at.last_error().toStdString();
        EXPECT_NEAR(v->current, value, 1e-3);
        EXPECT_DOUBLE_EQ(v->minimum, minimum);
        EXPECT_DOUBLE_EQ(v->maximum, maximum);
        EXPECT_DOUBLE_EQ(v->step, step);
    }
    // A picker says it opens, opens its list by its one action, and says so.
    void expect_expands(const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        const auto picker = element(kCombo, name);
        ASSERT_TRUE(picker) << tree_text().toStdString();
        EXPECT_EQ(picker->actions, QStringList { kExpand }) << atspi::describe(*picker).toStdString();
        EXPECT_TRUE(picker->has(State::Expandable)) << atspi::describe(*picker).toStdString();
        EXPECT_FALSE(picker->has(State::Expanded)) << atspi::describe(*picker).toStdString();
        ASSERT_TRUE(at.act(*picker, kExpand)) << at.last_error().toStdString();
        EXPECT_TRUE(wait_for([&] {
            const auto now = element(kCombo, name);
            return now && now->has(State::Expanded);
        })) << tree_text().toStdString();
    }
    double saved(const char* file, const char* key) const
    {
        return QJsonDocument::fromJson(this->dir.read(file)).object().value(QLatin1String(key)).toDouble(-1);
    }
    bool present(const QString& role, const QString& name) { return !at.find(role, name).isEmpty(); }

    atspi::Client at;
};

class Tables : public OnTheBus<wiringtest::WindowedWiring>
{
protected:
    bool with_ui_engine() const override { return true; }
};

class AdminTables : public OnTheBus<admintest::AdminStandin>
{
};

// The HUD look card: its texts and buttons; the size slider with its range,
// set and stepped as a drag sets it, the page showing and the settings
// keeping each size; the two buttons doing what their clicks do.
TEST_F(Tables, HudLookSectionSetsStepsAndSavesTheSize)
{
    open_settings(1, "HudLookSection");
    expect_listed({
        { kText, QStringLiteral("หน้าตา HUD ทับเกม") },
        { kText, QStringLiteral("วางที่มุมจอ") },
        { kText, QStringLiteral("ขนาด") },
        { kText, QStringLiteral("75%") },
        { kButton, QStringLiteral("✋ ลากย้ายตำแหน่ง HUD"), QStringList { kPress } },
        { kText, QStringLiteral("✋ ลากย้ายตำแหน่ง HUD") },
        { kButton, QStringLiteral("👁️ เปิด/ปิด HUD"), QStringList { kPress } },
        { kText, QStringLiteral("👁️ เปิด/ปิด HUD") },
        { kText, QStringLiteral("แสดงสถิติประสิทธิภาพบน HUD (สำหรับเช็คความลื่น)") },
    });
    const auto slider = element(kSlider, QString());
    ASSERT_TRUE(slider) << tree_text().toStdString();
    EXPECT_EQ(slider->actions, kSliderActions);
    EXPECT_TRUE(slider->has(State::Enabled));
    expect_range(*slider, 75, 60, 160, 5);

    struct Step
    {
        const char* what;
        std::function<bool()> run;
        double percent;
    };
    const Step steps[] = {
        { "set to 100", [&] { return at.set_value(*slider, 100); }, 100 },
        { "increase", [&] { return at.act(*slider, kSliderActions[0]); }, 105 },
        { "decrease", [&] { return at.act(*slider, kSliderActions[1]); }, 100 },
        { "set to 83", [&] { return at.set_value(*slider, 83); }, 85 },
        { "set past the end", [&] { return at.set_value(*slider, 400); }, 160 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.run()) << at.last_error().toStdString();
        const QString text = QString::number(step.percent) + QLatin1Char('%');
        EXPECT_TRUE(wait_for([&] { return present(kText, text); })) << tree_text().toStdString();
        EXPECT_TRUE(wait_for([&] {
            return std::abs(saved("settings.json", "overlayScale") - step.percent / 100) < 1e-6;
        })) << dir.read("settings.json").toStdString();
        const auto v = at.value(*slider);
        ASSERT_TRUE(v);
        EXPECT_NEAR(v->current, step.percent, 1e-3);
    }

    const auto move = element(kButton, QStringLiteral("✋ ลากย้ายตำแหน่ง HUD"));
    ASSERT_TRUE(move);
    ASSERT_TRUE(at.act(*move, kPress)) << at.last_error().toStdString();
    EXPECT_TRUE(wait_for([&] { return present(kText, QStringLiteral("✅ เสร็จ (บันทึกตำแหน่ง)")); }))
        << tree_text().toStdString();
    EXPECT_TRUE(bridge.hud_drag_mode());
    const auto done = element(kButton, QStringLiteral("✅ เสร็จ (บันทึกตำแหน่ง)"));
    ASSERT_TRUE(done);
    ASSERT_TRUE(at.act(*done, kPress));
    EXPECT_TRUE(wait_for([&] { return !bridge.hud_drag_mode(); }));

    const auto overlay_open = [&] {
        return read_state<bool>([](AppState& s) { return s.features.overlay->windows().hud_open(); });
    };
    const bool was_open = overlay_open();
    const auto show = element(kButton, QStringLiteral("👁️ เปิด/ปิด HUD"));
    ASSERT_TRUE(show);
    ASSERT_TRUE(at.act(*show, kPress));
    EXPECT_TRUE(wait_for([&] { return overlay_open() != was_open; }));
}

// The hotkeys section: its four key choosers open their lists.
TEST_F(Tables, HotkeyChoosersExpand)
{
    open_settings(0, "HotkeysSection");
    const QList<atspi::Node> choosers = shown_all(kCombo);
    ASSERT_EQ(choosers.size(), 4) << tree_text().toStdString();
    for (const atspi::Node& chooser : choosers)
        expect_expands(chooser.name);
    expect_listed({
        { kText, QStringLiteral("กดค้างเพื่อพูด") },
        { kButton, QStringLiteral("บันทึกปุ่มลัด"), QStringList { kPress } },
        { kText, QStringLiteral("บันทึกปุ่มลัด") },
    });
    // The save button's default action saves, as its click does.
    const QByteArray before = dir.read("settings.json");
    const auto save = element(kButton, QStringLiteral("บันทึกปุ่มลัด"));
    ASSERT_TRUE(save);
    ASSERT_TRUE(at.act(*save, kPress)) << at.last_error().toStdString();
    EXPECT_TRUE(wait_for([&] { return present(kText, QStringLiteral("บันทึกแล้ว")); }))
        << tree_text().toStdString();
    EXPECT_TRUE(wait_for([&] { return dir.read("settings.json").contains("\"pttKey\""); }))
        << before.toStdString();
}

// The help page: its texts and tool buttons; a tool that asks first opens
// the question, whose buttons press as their clicks; the drop goes at once.
TEST_F(Tables, HelpToolsAndTheirQuestion)
{
    open_page("help", "HelpToolsPanel");
    const QString unstuck = QStringLiteral("ย้ายออกจากจุดติด");
    expect_listed({
        { kText, QStringLiteral("ช่วยเหลือในเกม") },
        { kText, QStringLiteral("เฉพาะตัวละครของคุณ") },
        { kText, QStringLiteral("ให้เกมตรวจหาพื้นที่ปลอดภัยใกล้ตัว แล้วย้ายออกจากหินหรือสิ่งกีดขวาง") },
        { kText, QStringLiteral("รอ 8 วินาที · ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก") },
        { kText, QStringLiteral("ตัวติด ออกไม่ได้") },
        { kText, QStringLiteral("🪨") },
        { kButton, unstuck, QStringList { kPress } },
        { kText, unstuck },
        { kText, QStringLiteral("ส่งคำขอให้เกมปล่อยสิ่งที่คาบอยู่ เหมาะกับกรณีปุ่ม G ไม่ตอบสนอง") },
        { kText, QStringLiteral("ส่งคำขอทันที · ใช้ซ้ำได้หลัง 90 วินาที") },
        { kText, QStringLiteral("ปล่อยของที่คาบค้าง") },
        { kText, QStringLiteral("🦴") },
    });
    const auto starts
        = [&](const char* kind) { return requests_to("POST", "/api/help/start", QString::fromLatin1(kind)); };
    const auto tool = element(kButton, unstuck);
    ASSERT_TRUE(tool);
    ASSERT_TRUE(at.act(*tool, kPress)) << at.last_error().toStdString();
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open(); }));
    expect_listed({
        { kText, bridge.dlg_icon() },
        { kText, bridge.dlg_title() },
        { kButton, QStringLiteral("ยกเลิก"), QStringList { kPress } },
        { kText, QStringLiteral("ยกเลิก") },
        { kText, bridge.dlg_text() },
        { kButton, bridge.dlg_ok(), QStringList { kPress } },
        { kText, bridge.dlg_ok() },
    });
    const auto cancel = element(kButton, QStringLiteral("ยกเลิก"));
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(at.act(*cancel, kPress));
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    EXPECT_EQ(starts("unstuck"), 0);

    ASSERT_TRUE(at.act(*element(kButton, unstuck), kPress));
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open(); }));
    const auto accept = element(kButton, bridge.dlg_ok());
    ASSERT_TRUE(accept);
    ASSERT_TRUE(at.act(*accept, kPress));
    EXPECT_TRUE(wait_for([&] { return starts("unstuck") == 1; }));
}

// The notifications page: its test button presses as its click does.
TEST_F(Tables, NotificationsTestButton)
{
    int tested = 0;
    bridge.on_notify_test([&] { ++tested; });
    open_page("notify", "NotificationsPageHost");
    const QString test = QStringLiteral("🔔 ทดสอบ");
    expect_listed({ { kButton, test, QStringList { kPress } }, { kText, test } });
    ASSERT_TRUE(at.act(*element(kButton, test), kPress));
    EXPECT_TRUE(wait_for([&] { return tested == 1; }));
}

// The voice page: its texts, the microphone chooser that opens, and the mix
// slider with its range, set and stepped and the volume kept.
TEST_F(Tables, VoicePageChooserAndMixSlider)
{
    open_page("voice", "VoicePage");
    expect_listed({
        { kText, QStringLiteral("เสียงตามระยะ") },
        { kText, QStringLiteral("ไมโครโฟน") },
        { kText, QStringLiteral("เสียงคนอื่น (รวม)") },
        { kText, QStringLiteral("🎧 วิธีทำงาน") },
    });
    QQuickItem* chooser = find("micChooser");
    ASSERT_NE(chooser, nullptr);
    expect_expands(chooser->property("displayText").toString());

    const auto slider = element(kSlider, QString());
    ASSERT_TRUE(slider) << tree_text().toStdString();
    EXPECT_EQ(slider->actions, kSliderActions);
    const double start = bridge.master_volume();
    expect_range(*slider, start, 0, 200, 1);
    ASSERT_TRUE(at.set_value(*slider, 150));
    EXPECT_TRUE(wait_for([&] { return std::abs(bridge.master_volume() - 150) < 1e-6; }));
    ASSERT_TRUE(at.act(*slider, kSliderActions[1]));
    EXPECT_TRUE(wait_for([&] { return std::abs(bridge.master_volume() - 149) < 1e-6; }));
    EXPECT_TRUE(wait_for([&] { return std::abs(saved("ui-prefs.json", "masterVol") - 149) < 1e-6; }, 20000))
        << dir.read("ui-prefs.json").toStdString();
}

// The server page: its buttons press as clicks do (the map button changes
// the page), the online-player picker opens.
TEST_F(Tables, ServerPageButtonsAndPicker)
{
    open_page("dino", "ServerPageHost");
    expect_listed({
        { kText, QStringLiteral("เซิร์ฟเวอร์ · ไดโนของฉัน") },
        { kButton, QStringLiteral("🗺️ ดูบนแผนที่"), QStringList { kPress } },
        { kText, QStringLiteral("🗺️ ดูบนแผนที่") },
        { kButton, QStringLiteral("🖥️ เปิด HUD ทับเกม"), QStringList { kPress } },
        { kText, QStringLiteral("🖥️ เปิด HUD ทับเกม") },
        { kText, QStringLiteral("🦖 ปาร์ตี้ในเกม") },
        { kText, QStringLiteral("👥 เพื่อน") },
        { kButton, QStringLiteral("ส่งคำขอเป็นเพื่อน"), QStringList { kPress } },
        { kText, QStringLiteral("ส่งคำขอเป็นเพื่อน") },
        { kText, QStringLiteral("🔒 ตำแหน่งของคุณจะเห็นได้เฉพาะเพื่อนที่คุณเปิด \"แชร์ตำแหน่ง\" ให้เท่านั้น") },
    });
    // The page's one picker, which shows the entry it is on.
    const QList<atspi::Node> pickers = shown_all(kCombo);
    ASSERT_EQ(pickers.size(), 1) << tree_text().toStdString();
    expect_expands(pickers.first().name);

    const auto map = element(kButton, QStringLiteral("🗺️ ดูบนแผนที่"));
    ASSERT_TRUE(map);
    ASSERT_TRUE(at.act(*map, kPress));
    EXPECT_TRUE(wait_for([&] { return bridge.page() == QLatin1String("map"); }));
}

// A picker read by a screen reader keeps its list unmade until it is opened,
// as a picker seen on the screen does: lists made by reading the tree took
// their page down with them (a crash) when the player went to another page.
TEST_F(Tables, PickersReadLeaveTheirListsUnmadeUntilOpened)
{
    open_page("map", "pinKindBox");
    QQuickItem* box = find("pinKindBox");
    ASSERT_NE(box, nullptr);
    const auto made_list = [box] {
        const QObjectList children = box->children();
        return std::any_of(
            children.begin(), children.end(), [](const QObject* c) { return c->inherits("QQuickPopup"); });
    };
    const QList<atspi::Node> pickers = shown_all(kCombo);
    ASSERT_FALSE(pickers.isEmpty()) << tree_text().toStdString();
    for (const atspi::Node& picker : pickers)
        EXPECT_TRUE(picker.has(State::Collapsed)) << atspi::describe(picker).toStdString();
    EXPECT_FALSE(made_list()) << "reading the tree made the picker's list";
    expect_expands(box->property("displayText").toString());
    EXPECT_TRUE(made_list());
}

// The shop's daily tab: its title and subtitle, and the claim button.
TEST_F(Tables, DailyTabTextsAndClaim)
{
    bridge.set_shop_tab(2);
    open_page("shop", "ShopDailyTab");
    ASSERT_TRUE(wait_for([&] { return bridge.daily_reward_days()->rowCount() > 0; }));
    const QString claim = bridge.daily_claim_label();
    expect_listed({
        { kText, QStringLiteral("🎁 ล็อกอินรายวัน") },
        { kText, QStringLiteral("รับได้วันละครั้ง · ต่อเนื่องได้มากขึ้น") },
        { kButton, claim, QStringList { kPress } },
        { kText, claim },
    });
    ASSERT_FALSE(bridge.daily_claimed());
    const auto button = element(kButton, claim);
    ASSERT_TRUE(button);
    ASSERT_TRUE(at.act(*button, kPress)) << at.last_error().toStdString();
    EXPECT_TRUE(wait_for([&] { return bridge.daily_claimed(); }));
    EXPECT_TRUE(wait_for([&] {
        const auto now = element(kButton, bridge.daily_claim_label());
        return now && !now->has(State::Enabled);
    })) << tree_text().toStdString();
}

// The navigation's tiles and the top bar's round buttons: each one's only
// action, the default, is its click, which opens its page; the tile of the
// page shown is selected.
TEST_F(Tables, TilesAndTopBarButtonsOpenTheirPages)
{
    const QString tab = QStringLiteral("page tab");
    const struct
    {
        const QString& role;
        const char* label;
        const char* page;
    } cases[] = {
        { tab, "เซิร์ฟเวอร์", "dino" },
        { tab, "ร้านค้า", "shop" },
        { tab, "หน้าหลัก", "home" },
        { kButton, "แจ้งเตือน", "notify" },
        { kButton, "ช่วยเหลือ", "help" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString label = QString::fromUtf8(c.label);
        const auto element_now = element(c.role, label);
        ASSERT_TRUE(element_now) << tree_text().toStdString();
        EXPECT_EQ(element_now->actions, QStringList { kPress });
        ASSERT_TRUE(at.act(*element_now, kPress)) << at.last_error().toStdString();
        EXPECT_TRUE(wait_for([&] { return bridge.page() == QLatin1String(c.page); }))
            << bridge.page().toStdString();
        if (c.role == tab) {
            EXPECT_TRUE(wait_for([&] {
                const auto now = element(tab, label);
                return now && now->has(State::Selected);
            })) << tree_text().toStdString();
        }
    }
}

} // namespace

namespace {

// The admin centre's growth slider: its range and step, and a set value that
// the set button then sends.
TEST_F(AdminTables, GrowthSliderRangeAndSetValue)
{
    bridge.set_admin_tab(0);
    open_page("admin", "AdminOnlinePlayersTab");
    // The online list's row of the player, chosen as its click chooses it.
    ASSERT_TRUE(wait_for([&] { return find("AdminPlayerListItem") != nullptr; }));
    bridge.admin_select_player(QString::fromLatin1(kDemoId));
    ASSERT_TRUE(wait_for([&] { return find("AdminPlayerActions") != nullptr; }));
    expect_listed({
        { kText, QStringLiteral("📈 การโต") },
        { kText, QStringLiteral("75%") },
        { kButton, QStringLiteral("ตั้ง"), QStringList { kPress } },
    });
    const auto slider = element(kSlider, QStringLiteral("📈 การโต"));
    ASSERT_TRUE(slider) << tree_text().toStdString();
    EXPECT_EQ(slider->actions, kSliderActions);
    expect_range(*slider, 75, 25, 100, 5);
    ASSERT_TRUE(at.set_value(*slider, 90));
    EXPECT_TRUE(wait_for([&] { return present(kText, QStringLiteral("90%")); })) << tree_text().toStdString();
    ASSERT_TRUE(at.act(*slider, kSliderActions[1]));
    EXPECT_TRUE(wait_for([&] { return present(kText, QStringLiteral("85%")); })) << tree_text().toStdString();
    ASSERT_TRUE(at.act(*element(kButton, QStringLiteral("ตั้ง")), kPress));
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/admin/game", "grow") == 1; }));
    EXPECT_EQ(last_body("POST", "/api/admin/game").value("value").toInt(), 85);
}

} // namespace

namespace {

// Every page and tab as a screen reader finds it, the admin centre's too:
// each button and tab offers one action, its default, the press; each
// picker is expandable with its one action that opens it; each slider
// reports a range and a step.
TEST_F(AdminTables, EveryPageKeepsTheRulesOfItsKind)
{
    struct Visit
    {
        const char* page;
        std::function<void()> tab;
    };
    const auto shop = [&](int t) { return [this, t] { bridge.set_shop_tab(t); }; };
    const auto settings = [&](int t) { return [this, t] { bridge.set_settings_tab(t); }; };
    const auto admin = [&](int t) { return [this, t] { bridge.set_admin_tab(t); }; };
    const auto bag = [&](int t) { return [this, t] { bridge.set_bag_tab(t); }; };
    const Visit visits[] = {
        { "home", {} },
        { "dino", {} },
        { "map", {} },
        { "voice", {} },
        { "notify", {} },
        { "help", {} },
        { "shop", shop(0) },
        { "shop", shop(1) },
        { "shop", shop(2) },
        { "shop", shop(3) },
        { "shop", shop(4) },
        { "shop", shop(5) },
        { "bag", bag(0) },
        { "bag", bag(1) },
        { "bag", bag(2) },
        { "settings", settings(0) },
        { "settings", settings(1) },
        { "settings", settings(2) },
        { "settings", settings(3) },
        { "settings", settings(4) },
        { "admin", admin(0) },
        { "admin", admin(1) },
        { "admin", admin(2) },
        { "admin", admin(3) },
        { "admin", admin(4) },
        { "admin", admin(5) },
    };
    for (const Visit& v : visits) {
        if (v.tab)
            v.tab();
        bridge.navigate(QString::fromLatin1(v.page));
        ASSERT_TRUE(wait_for([&] { return bridge.page() == QLatin1String(v.page); }));
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
        for (const atspi::Node& n : at.tree()) {
            SCOPED_TRACE((QString::fromLatin1(v.page) + QLatin1Char(' ') + atspi::describe(n)).toStdString());
            if (n.role == kButton || n.role == QLatin1String("page tab")) {
                EXPECT_EQ(n.actions, QStringList { kPress });
            }
            if (n.role == kCombo) {
                EXPECT_EQ(n.actions, QStringList { kExpand });
                EXPECT_TRUE(n.has(State::Expandable));
            }
            if (n.role == kSlider) {
                EXPECT_EQ(n.actions, kSliderActions);
                const auto range = at.value(n);
                ASSERT_TRUE(range) << at.last_error().toStdString();
                EXPECT_LT(range->minimum, range->maximum);
                EXPECT_GT(range->step, 0);
                EXPECT_GE(range->current, range->minimum);
                EXPECT_LE(range->current, range->maximum);
            }
        }
    }
}

} // namespace
