// The settings page in the main window, signed in to the stand-in: the
// version card's check against the service's release feed (a newer release,
// the same one, a broken or unreachable feed) and the egg of an offered
// release whose download fails and then goes through; the account card's
// line for the signed-in player, its address field, saving the address and
// signing out and in again.
#include "../wiring/windowed_wiring.h"
#include "widget_fixture.h"

#include "net/client.h"

#include <QAccessible>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

const QString kFeed = QStringLiteral("/downloads/latest.json");

class SettingsService : public wiringtest::WindowedWiring
{
protected:
    void SetUp() override
    {
        // The feed is found from the stored address, as in a real run.
        feed_env = qgetenv("MORKALIN_FEED_URL");
        qunsetenv("MORKALIN_FEED_URL");
        WindowedWiring::SetUp();
    }
    void TearDown() override
    {
        WindowedWiring::TearDown();
        qputenv("MORKALIN_FEED_URL", feed_env);
    }
    void open_section(int section, const char* card)
    {
        bridge.set_settings_tab(section);
        bridge.navigate(QStringLiteral("settings"));
        ASSERT_TRUE(wait_for([&] { return find(card) != nullptr; })) << card;
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
    }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    QString shown(const char* name) const
    {
        QQuickItem* it = find(name);
        return it ? it->property("text").toString() : QString();
    }

    // The toast of a newer release is news, not a warning: its bubble is
    // filled in the normal look (#1D2023 at alpha 0xF2), not the alert's
    // (#3A1214), left of its text.
    void expect_news_toast(const QString& text)
    {
        QQuickItem* bubble = nullptr;
        ASSERT_TRUE(wait_for([&] {
            for (QQuickItem* child : find("toastColumn")->childItems())
                if (child->property("text").toString() == text)
                    bubble = child;
            return bubble != nullptr;
        }));
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
        const QImage shot = host->window()->grabWindow();
        const QPointF at
            = bubble->mapToScene(QPointF(6, bubble->height() / 2)) * host->window()->devicePixelRatio();
        const QColor fill = shot.pixelColor(at.toPoint());
        EXPECT_LE(std::max({ std::abs(fill.red() - 0x1D), std::abs(fill.green() - 0x20),
                      std::abs(fill.blue() - 0x23) }),
            6)
            << fill.name().toStdString();
    }

    QByteArray feed_env;
};

struct FeedCase
{
    const char* name;
    QJsonObject sim; // the stand-in's release, or empty
    QJsonObject fault; // how the feed answers, or empty
    QString status; // the status line once the answer is in
    bool offered;
};

class VersionCheck : public SettingsService, public ::testing::WithParamInterface<FeedCase>
{
};

} // namespace

// A press on the check button says it is checking, then what the feed
// offers; only a newer release brings the egg.
TEST_P(VersionCheck, StatusLineAndEggFollowTheFeed)
{
    const FeedCase& c = GetParam();
    if (!c.sim.isEmpty())
        standin.post_json("/_standin/sim", c.sim);
    if (!c.fault.isEmpty()) {
        QJsonObject fault = c.fault;
        fault.insert("path", kFeed);
        fault.insert("times", -1); // the automatic check meets it too
        standin.fault(fault);
    }
    open_section(3, "SettingsVersionSection");
    EXPECT_EQ(find("VersionStatusLine"), nullptr);
    EXPECT_EQ(find("UpdateEggTree"), nullptr);
    const int asked = requests_to("GET", kFeed);

    QStringList said;
    QObject::connect(&bridge, &AppBridge::update_status_text_changed, &bridge,
        [&] { said << bridge.update_status_text(); });
    click(find("checkButton"));
    ASSERT_TRUE(wait_for([&] { return said.size() == 2; }, 20000)) << said.join(" | ").toStdString();
    EXPECT_EQ(said, (QStringList { QStringLiteral("กำลังตรวจหาอัปเดต…"), c.status }))
        << said.join(" | ").toStdString();
    EXPECT_GT(requests_to("GET", kFeed), asked);
    ASSERT_TRUE(wait_for([&] { return shown("VersionStatusLine") == c.status; }));
    EXPECT_TRUE(wait_for([&] { return (find("UpdateEggTree") != nullptr) == c.offered; }));
    if (c.offered) {
        EXPECT_EQ(shown("eggLabel"), QStringLiteral("กดไข่เพื่ออัปเดตเป็น v0.7.30"));
        expect_news_toast(c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionCheck,
    ::testing::Values(FeedCase { "newer", { { "releaseVersion", "0.7.30" } }, {},
                          QStringLiteral("⬆ มีเวอร์ชันใหม่ v0.7.30 · กดปุ่มอัปเดตด้านบน"), true },
        FeedCase { "same", { { "releaseVersion", net::kAppVersionText } }, {},
            QStringLiteral("✅ เป็นเวอร์ชันล่าสุดแล้ว (v%1)").arg(net::kAppVersionText), false },
        FeedCase { "older", { { "releaseVersion", "0.6.1" } }, {},
            QStringLiteral("✅ เป็นเวอร์ชันล่าสุดแล้ว (v%1)").arg(net::kAppVersionText), false },
        FeedCase { "broken", {}, { { "malformed", true } }, QStringLiteral("❌ ตรวจหาอัปเดตไม่ได้: ไม่พบไฟล์อัปเดต"),
            false },
        FeedCase { "unreachable", {}, { { "drop", true } },
            QStringLiteral("❌ ตรวจหาอัปเดตไม่ได้: ") + net::kTextConnectionDropped, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The egg of an offered release: a failed download says why under the press
// text and in the status line; the next press downloads the signed file and
// hatches the egg.
TEST_F(SettingsService, OfferedReleaseFailsThenHatches)
{
    qputenv("MORKALIN_UPDATE_DRYRUN", "1");
    const QString file = QStringLiteral("/downloads/MorkalinVoice-0.7.30-linux-x86_64.bin");
    standin.fault({ { "path", file }, { "status", 500 }, { "error", "busy" } });
    open_section(3, "SettingsVersionSection");
    click(find("checkButton"));
    ASSERT_TRUE(wait_for([&] { return find("UpdateEggTree") != nullptr; }, 20000))
        << bridge.update_status_text().toStdString();
    QQuickItem* egg = quick_test::find_item(find("UpdateEggTree"), "egg");

    click(egg);
    const QString failed = QStringLiteral("อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (500)");
    ASSERT_TRUE(wait_for([&] { return find("eggFailure") != nullptr; }, 20000))
        << bridge.update_version_text().toStdString();
    EXPECT_EQ(requests_to("GET", file), 1);
    EXPECT_EQ(shown("eggFailure"), failed + QStringLiteral(" · กดไข่อีกครั้งเพื่อลองใหม่"));
    EXPECT_EQ(shown("eggLabel"), QStringLiteral("กดไข่เพื่ออัปเดตเป็น v0.7.30"));
    EXPECT_EQ(shown("VersionStatusLine"), failed);

    click(egg);
    EXPECT_TRUE(wait_for([&] { return find("eggFailure") == nullptr; }));
    ASSERT_TRUE(wait_for([&] { return bridge.update_progress() == 1.0f; }, 20000))
        << bridge.update_version_text().toStdString();
    EXPECT_TRUE(wait_for([&] { return shown("eggLabel") == QStringLiteral("ฟักแล้ว! กำลังเปิด v0.7.30…"); }));
    EXPECT_FALSE(quick_test::find_item(egg, "eggGroup")->isVisible());
    EXPECT_NE(quick_test::loaded(quick_test::find_item(egg, "eggArc")), nullptr);
    EXPECT_TRUE(wait_for([&] { return dir.read("native.log").contains("update dry run: would start "); }));
    qunsetenv("MORKALIN_UPDATE_DRYRUN");
}

namespace {

struct AccountCase
{
    const char* name;
    const char* token;
    const char* steam_id;
    const char* line;
};

class AccountCard : public SettingsService, public ::testing::WithParamInterface<AccountCase>
{
protected:
    const char* token() const override { return GetParam().token; }
};

} // namespace

// The account line names the signed-in player as the service's hello does;
// the field shows the stored address; saving it unchanged keeps the session,
// signing out ends it at once and clears the line, and signing in again
// brings the line back.
TEST_P(AccountCard, LineAddressSaveAndSignOut)
{
    const AccountCase& c = GetParam();
    open_section(2, "SettingsAccountSection");
    ASSERT_TRUE(wait_for([&] { return shown("accountLine") == QString::fromUtf8(c.line); }))
        << shown("accountLine").toStdString();
    EXPECT_EQ(shown("addressField"), standin.base());
    ASSERT_TRUE(wait_for([&] { return standin_has_session(standin, c.steam_id); }));

    click(find("accountSave"));
    EXPECT_TRUE(bridge.signed_in());
    EXPECT_EQ(app->settings.siteUrl, standin.base());
    EXPECT_TRUE(app->settings.token.has_value());
    EXPECT_TRUE(stays_true_for([&] { return standin_has_session(standin, c.steam_id); }, 300));

    click(find("accountSignOut"));
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_FALSE(bridge.dlg_open());
    EXPECT_EQ(bridge.account_name(), QString());
    EXPECT_TRUE(wait_for([&] { return !standin_has_session(standin, c.steam_id); }));
    EXPECT_FALSE(app->settings.token.has_value());

    signin_token_received(*app, QString::fromLatin1(c.token));
    ASSERT_TRUE(wait_for([&] { return find("SettingsAccountSection") != nullptr; }));
    EXPECT_TRUE(wait_for([&] { return shown("accountLine") == QString::fromUtf8(c.line); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountCard,
    ::testing::Values(AccountCase { "player", kDemoToken, kDemoId, "Steam 76561190000000011" },
        AccountCase { "owner", kOwnerToken, "76561190000000001", "Steam 76561190000000001 · แอดมิน" }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The items of a tree a user works: buttons, sliders, boxes and fields.
void controls_below(QQuickItem* root, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
            continue;
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child)) {
            const QAccessible::Role role = a->role();
            if (role == QAccessible::Button || role == QAccessible::Slider || role == QAccessible::ComboBox
                || role == QAccessible::EditableText || role == QAccessible::CheckBox) {
                out << child;
                continue;
            }
        }
        controls_below(child, out);
    }
}

struct TabCase
{
    int section;
    const char* area;
};

class SmallestWindow : public SettingsService, public ::testing::WithParamInterface<TabCase>
{
};

} // namespace

// In the smallest window the main window allows, every control of every
// settings tab is brought wholly into sight by turning the wheel over the
// tab, the voice tab's volume slider among them.
TEST_P(SmallestWindow, TheWheelBringsEveryControlOfTheTabIntoSight)
{
    const TabCase& c = GetParam();
    QQuickWindow* window = host->window();
    window->resize(1100, 700);
    ASSERT_TRUE(wait_for([&] { return window->width() == 1100 && window->height() == 700; }));
    // Shown as the tray shows it, the voice tab's checks run and fill its card.
    main_window_show(*app);
    open_section(c.section, c.area);
    if (c.section == 4) {
        ASSERT_TRUE(wait_for([&] { return bridge.voice_check_rows()->rowCount() == 3; }));
        ASSERT_TRUE(quick_test::wait_for_frame(window));
    }
    QQuickItem* area = find(c.area);
    ASSERT_TRUE(wait_for([&] { return find(c.area)->height() > 0; }));
    QList<QQuickItem*> controls;
    controls_below(area, controls);
    ASSERT_FALSE(controls.isEmpty());
    if (c.section == 4) {
        ASSERT_TRUE(controls.contains(find("volumeSlider")));
    }
    std::sort(controls.begin(), controls.end(), [](QQuickItem* a, QQuickItem* b) {
        return quick_test::scene_pos(a).y() < quick_test::scene_pos(b).y();
    });
    const auto shown_rect = [&] {
        return area->mapRectToScene(QRectF(0, 0, area->width(), area->height()))
            .intersected(QRectF(0, 0, window->width(), window->height()));
    };
    const QPointF over = shown_rect().center();
    int notches = 0;
    for (QQuickItem* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        const auto rect
            = [&] { return control->mapRectToScene(QRectF(0, 0, control->width(), control->height())); };
        for (int notch = 0; notch < 40 && !shown_rect().contains(rect()); ++notch) {
            const QPointF before = rect().topLeft();
            QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(ulong(1000 + 40 * ++notches));
            QCoreApplication::sendEvent(window, &wheel);
            quick_test::wait_for_frame(window);
            if (!wait_for([&] { return rect().topLeft() != before; }, 500))
                break;
        }
        EXPECT_TRUE(shown_rect().contains(rect()))
            << "at " << rect().x() << "," << rect().y() << " " << rect().width() << "x" << rect().height()
            << " in " << shown_rect().x() << "," << shown_rect().y() << " " << shown_rect().width() << "x"
            << shown_rect().height();
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, SmallestWindow,
    ::testing::Values(TabCase { 4, "SettingsVoiceTab" }, TabCase { 0, "SettingsSections" },
        TabCase { 1, "SettingsSections" }, TabCase { 2, "SettingsSections" },
        TabCase { 3, "SettingsSections" }),
    [](const auto& info) { return "section" + std::to_string(info.param.section); });
