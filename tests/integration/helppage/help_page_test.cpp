// The in-game help page in the main window, signed in to the stand-in: a
// click on the drop tool sends its request at once, the other tools only
// after the confirmation is accepted, the status box offers the cancel
// request while one runs, and the page polls the help state once a second
// only while it is shown.
#include "../wiring/windowed_wiring.h"
#include "widget_fixture.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using wiringtest::wait_for;

namespace {

class HelpPageService : public wiringtest::WindowedWiring
{
protected:
    void SetUp() override
    {
        WindowedWiring::SetUp();
        if (HasFatalFailure())
            return;
        // A long wait keeps a started request running while the test looks.
        standin.post_json("/_standin/sim",
            QJsonObject {
                { "help", QJsonObject { { "waitSec", 60 }, { "workSec", 1 }, { "dropCooldownSec", 30 } } } });
        bridge.navigate(QStringLiteral("help"));
        ASSERT_TRUE(wait_for([&] { return find("HelpToolsPanel") != nullptr && bridge.dino_known(); }));
        // The first poll has answered: the idle hint is shown.
        ASSERT_TRUE(wait_for([&] { return find("HelpCountdownArea") != nullptr && !bridge.help_busy(); }));
    }
    QQuickItem* tool(const char* card) const { return quick_test::find_item(find(card), "toolButton"); }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    void click_tool(const char* card) { click(quick_test::find_item(tool(card), "face")); }
    int starts(const char* kind) { return requests_to("POST", "/api/help/start", QString::fromLatin1(kind)); }
    bool dialog_focused() const
    {
        QQuickItem* scope = find("keyScope");
        return scope && scope->hasActiveFocus();
    }
};

} // namespace

TEST_F(HelpPageService, DropGoesAtOnceOtherToolsAfterTheirConfirmation)
{
    click_tool("dropCard");
    ASSERT_TRUE(wait_for([&] { return starts("drop") == 1; }));
    EXPECT_FALSE(bridge.dlg_open());
    EXPECT_EQ(requests_to("POST", "/api/help/start"), 1);
    // The drop runs, ends, and its cool-down from the service holds the
    // button back with the seconds left.
    ASSERT_TRUE(wait_for([&] { return !bridge.help_busy() && bridge.help_seconds_left() > 0; }));
    QQuickItem* drop = tool("dropCard");
    EXPECT_TRUE(wait_for([&] { return !drop->isEnabled(); }));
    EXPECT_EQ(
        drop->property("text").toString(), QStringLiteral(u"รอ %1 วินาที").arg(bridge.help_seconds_left()));

    // The respawn tool asks first, in the danger look; Escape sends nothing.
    click_tool("respawnCard");
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open() && dialog_focused(); }));
    EXPECT_TRUE(bridge.dlg_danger());
    QTest::keyClick(host->window(), Qt::Key_Escape);
    ASSERT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    EXPECT_TRUE(stays_true_for([&] { return starts("respawn") == 0; }, 300));

    click_tool("respawnCard");
    ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr; }));
    EXPECT_EQ(starts("respawn"), 0);
    click(find("dialogAccept"));
    ASSERT_TRUE(wait_for([&] { return starts("respawn") == 1; }));
    EXPECT_TRUE(wait_for([&] { return bridge.help_busy(); }));
    EXPECT_TRUE(
        wait_for([&] { return bridge.help_status().startsWith(QStringLiteral(u"ตายเพื่อเกิดใหม่ · อีก ")); }));
    EXPECT_EQ(requests_to("POST", "/api/help/start"), 2);
}

// Each click on the cancel button sends one cancel request: the click
// changes nothing on the page, so the button stays until the answer ends the
// run.
TEST_F(HelpPageService, EveryCancelClickSendsOneRequest)
{
    click_tool("unstuckCard");
    ASSERT_TRUE(wait_for([&] { return find("dialogAccept") != nullptr; }));
    click(find("dialogAccept"));
    ASSERT_TRUE(wait_for([&] { return find("HelpCancelButton") != nullptr; }));
    ASSERT_TRUE(wait_for([&] { return bridge.help_status().contains(QStringLiteral(u" · อีก ")); }));

    // Slow answers, so both clicks land while the run still shows.
    standin.post_json("/_standin/fault",
        QJsonObject { { "path", "/api/help/cancel" }, { "delayMs", 3000 }, { "times", 2 } });
    for (int n = 1; n <= 2; ++n) {
        QQuickItem* cancel = find("HelpCancelButton");
        ASSERT_NE(cancel, nullptr) << n;
        click(quick_test::find_item(cancel, "face"));
        ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/help/cancel") == n; })) << n;
        EXPECT_TRUE(bridge.help_busy()) << n;
    }
    ASSERT_TRUE(wait_for([&] { return !bridge.help_busy(); }));
    EXPECT_TRUE(wait_for([&] { return find("HelpCancelButton") == nullptr; }));
    EXPECT_EQ(find("helpStatusMessage")->property("text").toString(), QStringLiteral(u"ยกเลิกแล้ว"));
    EXPECT_EQ(requests_to("POST", "/api/help/cancel"), 2);
}

// About one status request a second while the page is shown; none once
// another page is shown and no request runs.
TEST_F(HelpPageService, PollsOnlyWhileShown)
{
    const int before = requests_to("GET", "/api/help");
    hold_still(5000);
    const int polled = requests_to("GET", "/api/help") - before;
    EXPECT_GE(polled, 4);
    EXPECT_LE(polled, 6);

    bridge.navigate(QStringLiteral("home"));
    ASSERT_TRUE(wait_for([&] { return find("HelpToolsPanel") == nullptr; }));
    // A poll sent just before the switch may still be counted.
    hold_still(300);
    const int after = requests_to("GET", "/api/help");
    hold_still(5000);
    EXPECT_EQ(requests_to("GET", "/api/help"), after);
}
