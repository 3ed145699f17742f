// The map page's side panel in the real main window, signed in to a fresh
// stand-in as the demo player: the seeded pins with their owners and expiry
// times, a delete and a save through the panel's own buttons, the layer
// switches saved to the preferences and a Prime condition ticked.
#include "../../ui/pages/page_fixture.h"
#include "../../unit/shell/shell_test_support.h"
#include "../standin/standin_process.h"

#include "app/app.h"
#include "app/realservices.h"
#include "bridge/appbridge.h"
#include "window/appwindow.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// Builds the whole application around a real window, with its site address set to a local service
// process, and works the map's side panel with mouse and keyboard. SetUp signs in and waits until
// the picture and both seeded pin rows are there, so each test begins from a filled panel. A test
// clicks an item, polls until the bridge and the items have changed, then compares the panel with
// what the service or the preferences file now holds. Items are found by name or by type below the
// side column.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using page_test::named_below;

namespace {

// A missing item reads as an empty string, so a comparison with real text fails with a message
// instead of dereferencing null.
QString text_of(QQuickItem* root, const char* name)
{
    QQuickItem* it = quick_test::find_item(root, QString::fromLatin1(name));
    return it ? it->property("text").toString() : QString();
}

class PanelOnStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
        // Written before the app state is created, so the service's address is in place before
        // sign-in.
        dir.write("settings.json", QJsonDocument(QJsonObject { { "siteUrl", standin.base() } }).toJson());
        host = AppWindowHost::create(bridge, &error);
        ASSERT_TRUE(host) << error.toStdString();
        app = app_state_init(bridge, host->window(), notifier, secrets,
            [this](AppState& s) {
                ShellServices sv = real_services(s, &host->engine());
                // All services are the real ones except voice, which is replaced by the quiet one
                // this fixture owns.
                sv.voice = voice;
                return sv;
            },
            { "morkalin-voice" });
        signin_token_received(*app, QString::fromLatin1(kDemoToken));
        host->show();
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
        bridge.navigate(QStringLiteral("map"));
        // The model can have its two pins before the view has made their rows, so both are
        // counted. column() is tested first because rows() searches below it.
        ASSERT_TRUE(wait_until(
            [&] {
                return bridge.map_image_ready() && column() && bridge.shared_pin_rows()->rowCount() == 2
                    && rows().size() == 2;
            },
            20000));
    }
    void TearDown() override
    {
        // The app state was built on the host's window and engine, so it goes before the host.
        // Google Test calls this even when SetUp stopped early; resetting an empty pointer does
        // nothing.
        app.reset();
        host.reset();
    }
    QQuickItem* column() const { return quick_test::find_item(host->window()->contentItem(), "sideColumn"); }
    // Searched afresh at each call, so rows added or removed by a save or a delete are seen.
    QList<QQuickItem*> rows() const { return named_below(column(), QStringLiteral("PinListRow")); }
    QQuickItem* row_named(const QString& label) const
    {
        for (QQuickItem* r : rows())
            if (text_of(r, "pinName") == label)
                return r;
        return nullptr;
    }
    // Asks the service directly, past the app, so a test can tell a stored change from one only
    // shown in the panel.
    QJsonArray service_pins()
    {
        return standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(kDemoToken))
            .json()
            .value("pins")
            .toArray();
    }
    void click(QQuickItem* it)
    {
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    // Scrolls the side panel so the item is in view, and waits for the frame.
    void reveal(QQuickItem* it)
    {
        QQuickItem* scroll = quick_test::find_item(host->window()->contentItem(), "sideScroll");
        ASSERT_TRUE(scroll);
        QObject* flick = scroll->property("contentItem").value<QObject*>();
        ASSERT_TRUE(flick);
        // Zero when the content is shorter than the view, which also keeps the clamp below valid:
        // its upper bound may not be less than its lower one.
        const double most = std::max(0.0, flick->property("contentHeight").toDouble() - scroll->height());
        const double y = it->mapToItem(column(), QPointF(0, 0)).y();
        // Leaves 200 above the item where the scroll range allows. With a range of 1000, an item
        // at 900 scrolls to 700, one at 150 stays at 0 and one at 1300 stops at 1000.
        flick->setProperty("contentY", std::clamp(y - 200, 0.0, most));
        // The item must lie wholly inside the view, top and bottom, since a click goes to its
        // centre.
        ASSERT_TRUE(wait_until([&] {
            const QPointF at = it->mapToItem(scroll, QPointF(0, 0));
            return at.y() >= 0 && at.y() + it->height() <= scroll->height();
        }));
        // Drawn there before the pointer goes to it.
        ASSERT_TRUE(page_test::next_frame(host->window()));
    }
    static QString local_time(qint64 ms)
    {
        return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
    }

    ConfigDirFixture dir;
    StandinProcess standin;
    AppBridge bridge;
    QuietNotifier notifier;
    MemorySecretStore secrets;
    std::shared_ptr<QuietVoice> voice = std::make_shared<QuietVoice>();
    std::unique_ptr<AppWindowHost> host;
    std::unique_ptr<AppState> app;
};

TEST_F(PanelOnStandin, SeededPinsShowWhoseTheyAreAndUntilWhen)
{
    const QJsonArray pins = service_pins();
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(text_of(column(), "pinsHeading"), QStringLiteral("จุดมาร์คที่แชร์ · 2"));
    EXPECT_EQ(text_of(column(), "sharingLine"), QStringLiteral("แชร์กับเพื่อนที่เปิดให้กัน 1 คน"));
    for (const QJsonValue& v : pins) {
        const QJsonObject p = v.toObject();
        // Rows are matched by label, so the panel may list the pins in another order than the
        // service.
        QQuickItem* row = row_named(p.value("label").toString());
        ASSERT_TRUE(row) << p.value("label").toString().toStdString();
        const bool mine = p.value("mine").toBool();
        const QString expires = local_time(qint64(p.value("expiresAt").toDouble()));
        // An own pin reads like "จุดของคุณ · ถึง 14:30"; another player's starts with the owner's
        // name.
        EXPECT_EQ(text_of(row, "ownerLine"),
            (mine ? QStringLiteral("จุดของคุณ") : p.value("ownerName").toString()) + QStringLiteral(" · ถึง ")
                + expires);
        // The delete button must exist on own rows and be absent from the others.
        EXPECT_EQ(quick_test::find_item(row, "OwnPinDeleteButton") != nullptr, mine);
    }
}

TEST_F(PanelOnStandin, DeleteThroughTheOwnRow)
{
    QQuickItem* own = row_named(QStringLiteral("แก๊งแร็ปเตอร์"));
    ASSERT_TRUE(own);
    QQuickItem* del = quick_test::find_item(own, "OwnPinDeleteButton");
    ASSERT_TRUE(del);
    // The button goes inert at once, until the answer. The answer may come
    // back within the click itself over loopback, so what the button did
    // meanwhile is recorded rather than looked at afterwards.
    bool went_inert = false;
    const QMetaObject::Connection watch = QObject::connect(del, &QQuickItem::enabledChanged, del, [&] {
        // The signal also fires when the button is enabled again, so only a disabled button during
        // a save counts.
        if (!del->isEnabled() && bridge.pin_saving())
            went_inert = true;
    });
    click(del);
    const bool answered = wait_until([&] { return rows().size() == 1 && !bridge.pin_saving(); });
    // The watcher holds a reference to a local variable. It is disconnected before the assertion,
    // which could leave the function and end that variable's life.
    QObject::disconnect(watch);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(went_inert);
    EXPECT_EQ(text_of(column(), "hintLine"), QStringLiteral("ลบจุดของคุณแล้ว"));
    EXPECT_EQ(text_of(column(), "pinsHeading"), QStringLiteral("จุดมาร์คที่แชร์ · 1"));
    EXPECT_FALSE(row_named(QStringLiteral("แก๊งแร็ปเตอร์")));
    // The pin is gone from the service as well, not just from the list.
    EXPECT_EQ(service_pins().size(), 1);
}

TEST_F(PanelOnStandin, MarkNameAndSaveThroughThePanel)
{
    QQuickItem* win = host->window()->contentItem();
    click(quick_test::find_item(column(), "markButton"));
    ASSERT_TRUE(bridge.pin_armed());
    // A click in the middle of the map chooses the point.
    click(quick_test::find_item(win, "centreReference"));
    // The armed click is what picks the point; the name and kind are filled in after it.
    ASSERT_TRUE(wait_until([&] { return bridge.pin_picked(); }));
    EXPECT_EQ(text_of(column(), "hintLine"), QStringLiteral("เลือกจุดแล้ว · ตั้งชื่อและกดบันทึกและแชร์"));
    QQuickItem* field = quick_test::find_item(column(), "pinNameField");
    click(field);
    // Typed keys go to the item with focus, so typing waits until the field has it.
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    page_test::type_text(host->window(), QStringLiteral("รังไข่"));
    QQuickItem* kinds = quick_test::find_item(column(), "pinKindBox");
    kinds->forceActiveFocus();
    // One step down takes the kind to 1, which the service is expected to store as "food" below.
    QTest::keyClick(host->window(), Qt::Key_Down);
    EXPECT_EQ(bridge.pin_kind(), 1);
    QQuickItem* save = quick_test::find_item(column(), "saveButton");
    // A disabled button would ignore the click, and the test would then fail only at the end of
    // the wait below.
    ASSERT_TRUE(save->isEnabled());
    click(save);
    ASSERT_TRUE(wait_until([&] { return row_named(QStringLiteral("รังไข่")) && !bridge.pin_saving(); }));
    EXPECT_TRUE(text_of(column(), "hintLine").startsWith(QStringLiteral("บันทึกแล้ว")));
    EXPECT_FALSE(bridge.pin_armed());
    EXPECT_EQ(text_of(column(), "pinNameField"), QString());
    QJsonObject saved;
    for (const QJsonValue& v : service_pins())
        if (v.toObject().value("label").toString() == QStringLiteral("รังไข่"))
            saved = v.toObject();
    // Still empty if the service has no pin with this label, so the fields below are read only
    // from a real one.
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.value("kind").toString(), QStringLiteral("food"));
    EXPECT_EQ(text_of(row_named(QStringLiteral("รังไข่")), "ownerLine"),
        QStringLiteral("จุดของคุณ · ถึง ") + local_time(qint64(saved.value("expiresAt").toDouble())));
}

TEST_F(PanelOnStandin, LayerSwitchIsSavedAndPrimeConditionTicked)
{
    // Waiting for the full counts also makes first() below valid, since the list then has rows.
    ASSERT_TRUE(wait_until([&] {
        return named_below(column(), QStringLiteral("MapLayerToggleRow")).size() == 7
            && named_below(column(), QStringLiteral("MapPrimeConditionRow")).size() == 5;
    }));
    QQuickItem* layer = named_below(column(), QStringLiteral("MapLayerToggleRow")).first();
    const QString key = layer->property("layer_id").toString();
    // Read before the click, so the test works whichever way the switch starts: if it was on,
    // false must be saved.
    const bool was = layer->property("checked").toBool();
    reveal(layer);
    click(layer);
    // Only the key's presence in the file is awaited; its value is checked after parsing.
    ASSERT_TRUE(wait_until([&] { return dir.read("ui-prefs.json").contains(key.toUtf8()); }));
    const QJsonObject layers
        = QJsonDocument::fromJson(dir.read("ui-prefs.json")).object().value("mapLayers").toObject();
    EXPECT_EQ(layers.value(key).toBool(), !was);
    ASSERT_TRUE(wait_until([&] { return layer->property("checked").toBool() == !was; }));

    QQuickItem* mud = nullptr;
    // Found by its step id, so its place in the list does not matter.
    for (QQuickItem* r : named_below(column(), QStringLiteral("MapPrimeConditionRow")))
        if (r->property("step_id").toString() == QStringLiteral("mud"))
            mud = r;
    ASSERT_TRUE(mud);
    // An unticked condition shows its number, here 3; the click must turn that into the tick.
    EXPECT_EQ(text_of(mud, "stepGlyph"), QStringLiteral("3"));
    reveal(mud);
    click(mud);
    ASSERT_TRUE(wait_until([&] { return text_of(mud, "stepGlyph") == QStringLiteral("✓"); }));
}

} // namespace
