// The settings page's hotkeys and account sections in the signed-in main
// window, with the shell's own state behind the bridge (quiet devices and
// service): the key choosers and their clash warning, what the two save
// buttons store and say, unsaved edits across HUD changes, signing out, and
// service text shown as plain text.
#include "settings_fixture.h"

#include "bridge/uiglobals.h"
#include "platform/hotkeys.h"

#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;
using settings_test::SettingsShell;

namespace {

class SettingsPage : public settings_test::SettingsShell
{
protected:
    // The key rows of the hotkeys section, push-to-talk first.
    QList<QQuickItem*> key_rows() const
    {
        QList<QQuickItem*> rows { below("pttRow") };
        rows << named_below(below("hotkeysColumn"), "KeyBindingRow");
        rows.removeAll(below("pttRow"));
        rows.prepend(below("pttRow"));
        return rows;
    }
    QQuickItem* chooser(int row) const { return quick_test::find_item(key_rows().at(row), "keyChooser"); }
    // Opens a row's chooser with the pointer and clicks the entry.
    void pick(int row, const QString& key)
    {
        QQuickItem* box = chooser(row);
        click(kit::centre_of(box));
        QQuickItem* entry = nullptr;
        // The list grows its entries in while it opens, and the box moves and
        // sizes itself to them: the entry is clicked once it is in the list's
        // shown part and has stood still for a few turns of the event loop.
        QRectF last;
        int still = 0;
        ASSERT_TRUE(wait_until([&] {
            const QList<QQuickItem*> found = items_below(window()->contentItem(), [&](QQuickItem* i) {
                return i->inherits("QQuickItemDelegate") && i->isVisible() && shown_text(i) == key;
            });
            entry = found.isEmpty() ? nullptr : found.first();
            if (!entry || entry->window() != window())
                return false;
            QQuickItem* list = entry->parentItem();
            while (list && !list->inherits("QQuickListView"))
                list = list->parentItem();
            const QRectF shown = list ? QRectF(list->mapToScene({ 0, 0 }), list->size()) : QRectF();
            const QRectF rect(entry->mapToScene({ 0, 0 }), entry->size());
            if (rect.isEmpty() || !shown.contains(rect) || list->property("moving").toBool()) {
                still = 0;
                return false;
            }
            still = rect == last ? still + 1 : 0;
            last = rect;
            return still >= 3;
        })) << key.toStdString();
        click(kit::centre_of(entry));
        ASSERT_TRUE(wait_until([&] { return box->property("displayText").toString() == key; }));
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastRow& r : bridge.toast_rows()->rows())
            out << r.text;
        return out;
    }
};

} // namespace

// The column of the hotkeys card and the rows' geometry in a 600 px section.
TEST_F(SettingsPage, KeyRowsInASixHundredPixelSection)
{
    start(0);
    resize(880, 800); // page 640 wide, sections 600
    QQuickItem* section = below("HotkeysSection");
    ASSERT_TRUE(wait_until([&] { return section->width() == 600; }));
    ASSERT_TRUE(next_frame(window()));
    const QList<QQuickItem*> rows = key_rows();
    ASSERT_EQ(rows.size(), 4);
    for (QQuickItem* row : rows) {
        SCOPED_TRACE(shown_text(quick_test::find_item(row, "label")).toStdString());
        EXPECT_EQ(item_rect(row, section).x(), 22);
        EXPECT_EQ(row->width(), 556);
        EXPECT_EQ(item_rect(quick_test::find_item(row, "label"), row), QRectF(0, 0, 200, row->height()));
        const QRectF box = item_rect(quick_test::find_item(row, "keyChooser"), row);
        EXPECT_EQ(box.x(), 216);
        EXPECT_EQ(box.width(), 340);
        EXPECT_GE(row->height(), 32);
        EXPECT_EQ(box.height(), row->height());
        EXPECT_EQ(named_below(row, "keyChooser").size(), 1);
    }
    const struct
    {
        QStringList keys;
        const char* label;
    } kinds[] = { { KeyChoices::ptt_keys(), "กดค้างเพื่อพูด" }, { KeyChoices::overlay_keys(), "เปิด / ปิด HUD" },
        { KeyChoices::app_keys(), "เปิด / ปิดหน้าต่างแอป" }, { KeyChoices::map_keys(), "กดค้างดูแผนที่" } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown_text(quick_test::find_item(rows[i], "label")), QString::fromUtf8(kinds[i].label));
        EXPECT_EQ(chooser(i)->property("count").toInt(), kinds[i].keys.size());
        EXPECT_EQ(chooser(i)->property("model").toStringList(), kinds[i].keys);
    }
    EXPECT_EQ(KeyChoices::overlay_keys().first(), "F4");
    EXPECT_EQ(KeyChoices::app_keys().first(), "F3");
    EXPECT_EQ(KeyChoices::map_keys().size(), 5);

    // Title, hint, four rows, save: 14 px apart inside 22 px of padding.
    const QList<QQuickItem*> cells { below("hotkeysTitle"), below("hotkeysHint"), rows[0], rows[1], rows[2],
        rows[3], below("saveRow") };
    double y = 22;
    for (QQuickItem* cell : cells) {
        EXPECT_NEAR(item_rect(cell, section).y(), y, 0.5) << cell->objectName().toStdString();
        y += cell->height() + 14;
    }
    EXPECT_NEAR(section->height(), y - 14 + 22, 0.5);
    EXPECT_EQ(below("hotkeysSave")->width(),
        quick_test::find_item(below("hotkeysSave"), "label")->implicitWidth() + 30);
}

// Picks through the choosers name the shared keys; the warning sits above
// the save button, which is dimmed and inert while it shows.
TEST_F(SettingsPage, ClashingPicksWarnAndBlockTheSave)
{
    start(0);
    int saves = 0;
    bridge.on_settings_action([&] { ++saves; });
    const struct
    {
        QList<std::pair<int, QString>> picks;
        const char* warning;
    } cases[] = {
        { { { 0, "F5" }, { 1, "F5" } },
            "⚠️ ปุ่ม F5 ถูกใช้ซ้ำ เลือกปุ่มอื่น" },
        { { { 2, "F7" }, { 3, "F7" } },
            "⚠️ ปุ่ม F5, F7 ถูกใช้ซ้ำ "
            "เลือกปุ่มอื่น" },
        { { { 0, "F6" }, { 1, "F6" }, { 2, "F6" }, { 3, "M" } },
            "⚠️ ปุ่ม F6 ถูกใช้ซ้ำ เลือกปุ่มอื่น" },
    };
    for (const auto& c : cases) {
        for (const auto& [row, key] : c.picks)
            pick(row, key);
        const QString warning = QString::fromUtf8(c.warning);
        EXPECT_EQ(bridge.hotkey_status(), warning);
        QQuickItem* line = nullptr;
        ASSERT_TRUE(wait_until([&] { return (line = below("HotkeyClashWarning")) != nullptr; }));
        ASSERT_TRUE(next_frame(window()));
        EXPECT_EQ(shown_text(line), warning);
        EXPECT_TRUE(near_colour(line->property("color").value<QColor>(), QColor("#F2A93B")));
        EXPECT_NEAR(item_rect(line, below("HotkeysSection")).y(),
            item_rect(key_rows().last(), below("HotkeysSection")).bottom() + 14, 0.5);
        EXPECT_NEAR(item_rect(below("saveRow"), below("HotkeysSection")).y(),
            item_rect(line, below("HotkeysSection")).bottom() + 14, 0.5);
        QQuickItem* save = below("hotkeysSave");
        EXPECT_DOUBLE_EQ(save->opacity(), 0.45);
        click(kit::centre_of(save));
        press_action(quick_test::find_item(save, "face"));
        EXPECT_EQ(saves, 0);
    }
    // The last clash cleared: the line goes and the button works again.
    pick(1, "F4");
    pick(2, "F3");
    EXPECT_TRUE(wait_until([&] { return below("HotkeyClashWarning") == nullptr; }));
    EXPECT_EQ(bridge.hotkey_status(), "");
    EXPECT_DOUBLE_EQ(below("hotkeysSave")->opacity(), 1.0);
    click(kit::centre_of(below("hotkeysSave")));
    EXPECT_EQ(saves, 1);
}

// A key the lists do not hold shows its action's default; saving stores the
// four keys and says so only when the file was written.
TEST_F(SettingsPage, SavingTheKeysStoresThemAndTellsTheTruth)
{
    start(0, R"({"overlayKey":"F9","siteUrl":"http://127.0.0.1:8189"})");
    EXPECT_EQ(bridge.sel_overlay_key(), 0);
    EXPECT_EQ(chooser(1)->property("displayText").toString(), "F4");
    pick(0, "B");
    pick(1, "F6");
    pick(2, "F8");
    pick(3, "Tab");
    click(kit::centre_of(below("hotkeysSave")));
    const QJsonObject o = stored();
    EXPECT_EQ(o.value("pttKey").toString(), "B");
    EXPECT_EQ(o.value("overlayKey").toString(), "F6");
    EXPECT_EQ(o.value("appKey").toString(), "F8");
    EXPECT_EQ(o.value("mapKey").toString(), "Tab");
    EXPECT_EQ(toasts().last(), "บันทึกแล้ว");
    EXPECT_EQ(state->hotkeys.get().overlay, "F6");

    // A folder in place of the file: the write fails and says so.
    QFile::remove(dir.path("settings.json"));
    QDir().mkpath(dir.path("settings.json"));
    const qsizetype before = toasts().size();
    click(kit::centre_of(below("hotkeysSave")));
    ASSERT_GT(toasts().size(), 0);
    EXPECT_TRUE(toasts().last().startsWith("บันทึกไม่สำเร็จ: "));
    EXPECT_LE(toasts().size(), before + 1);
    EXPECT_NE(toasts().last(), "บันทึกแล้ว");
}

// A HUD look change stores and republishes the HUD values only: an address
// being typed and a key picked but not saved stay on screen.
TEST_F(SettingsPage, HudChangesKeepUnsavedEditsAndPicks)
{
    start(2);
    QQuickItem* field = below("addressField");
    click(kit::centre_of(field));
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    type_text(window(), "/extra");
    const QString typed = "http://127.0.0.1:8189/extra";
    ASSERT_EQ(bridge.site_url(), typed);
    bridge.set_sel_map_key(2);
    bridge.hud_set_corner(1);
    bridge.hud_option_a("compass");
    bridge.hud_option_b(90);
    EXPECT_EQ(stored().value("overlayCorner").toString(), "tr");
    EXPECT_EQ(bridge.hud_corner_index(), 1);
    EXPECT_EQ(bridge.site_url(), typed);
    EXPECT_EQ(field->property("text").toString(), typed);
    EXPECT_EQ(bridge.sel_map_key(), 2);

    bridge.set_settings_tab(0);
    ASSERT_TRUE(wait_until([&] { return below("HotkeysSection"); }));
    EXPECT_EQ(chooser(3)->property("displayText").toString(), "Tab");
}

struct ScaleCase
{
    const char* stored; // overlayScale as the file writes it
    const char* shown;
    double knob; // the slider's visual position, 0 to 1
};

class StoredScale : public SettingsPage, public ::testing::WithParamInterface<ScaleCase>
{
};

// The size slider shows the scale the HUD is drawn at, whatever the file says.
TEST_P(StoredScale, TheSliderShowsTheScaleTheHudIsDrawnAt)
{
    const ScaleCase& c = GetParam();
    start(1, QByteArray(R"({"siteUrl":"http://127.0.0.1:8189","overlayScale":)") + c.stored + "}");
    EXPECT_EQ(below("sizeValue")->property("text").toString(), QString::fromLatin1(c.shown));
    EXPECT_NEAR(below("sizeSlider")->property("visualPosition").toDouble(), c.knob, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredScale,
    ::testing::Values(
        ScaleCase { "1e300", "160%", 1.0 }, ScaleCase { "-5", "60%", 0.0 }, ScaleCase { "1.2", "120%", 0.6 }),
    [](const auto& info) { return "scale" + std::to_string(info.index); });

struct AddressCase
{
    const char* typed;
    const char* stored; // the file's siteUrl afterwards
    bool signed_in;
    const char* toast;
};

class AccountSave : public SettingsPage, public ::testing::WithParamInterface<AddressCase>
{
};

// What the account save stores for an address typed into the field, and
// whether the session survives it.
TEST_P(AccountSave, StoresTheNormalisedAddressOrRefusesIt)
{
    const AddressCase& c = GetParam();
    start(2);
    QPointer<QQuickItem> field = below("addressField");
    click(kit::centre_of(field));
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    type_text(window(), QString::fromUtf8(c.typed));
    click(kit::centre_of(below("accountSave")));
    EXPECT_EQ(stored().value("siteUrl").toString(), QString::fromUtf8(c.stored));
    EXPECT_EQ(bridge.signed_in(), c.signed_in);
    EXPECT_EQ(toasts().last(), QString::fromUtf8(c.toast));
    // Signed out, the window shows the sign-in screen instead of the page.
    if (c.signed_in && QByteArray(c.toast) == "บันทึกแล้ว") {
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(field->property("text").toString(), QString::fromUtf8(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountSave,
    ::testing::Values(AddressCase { "  http://127.0.0.1:8189//  ", "http://127.0.0.1:8189", true, "บันทึกแล้ว" },
        AddressCase { "http://127.0.0.1:8190", "http://127.0.0.1:8190", false, "บันทึกแล้ว" },
        AddressCase { "http://example.org", "http://127.0.0.1:8189", true,
            "ที่อยู่เซิร์ฟเวอร์ต้องขึ้นต้นด้วย https:// (ยกเว้นเครื่องนี้เอง)" }),
    [](const auto& info) { return "address" + std::to_string(info.index); });

// While the keys clash the account save is dimmed and stores nothing, even
// through its accessible action; signing out always works, with no dialog.
TEST_F(SettingsPage, AccountSaveFollowsTheClashAndSignOutNeedsNoDialog)
{
    start(2);
    bridge.set_sel_overlay_key(2);
    bridge.set_sel_ptt_key(5);
    bridge.hotkey_set();
    QQuickItem* save = below("accountSave");
    ASSERT_TRUE(wait_until([&] { return save->opacity() == 0.45; }));
    const QByteArray before = dir.read("settings.json");
    click(kit::centre_of(save));
    press_action(quick_test::find_item(save, "face"));
    EXPECT_EQ(dir.read("settings.json"), before);

    // The handler itself refuses a clash, whoever calls it.
    bridge.settings_action();
    EXPECT_EQ(dir.read("settings.json"), before);
    EXPECT_EQ(toasts().last(),
        "⚠️ ปุ่ม F5 ถูกใช้ซ้ำ เลือกปุ่มอื่น");
    EXPECT_TRUE(bridge.toast_rows()->rows().last().alert);

    click(kit::centre_of(below("accountSignOut")));
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_FALSE(bridge.dlg_open());
    EXPECT_FALSE(state->settings.token.has_value());
}

// Service and player text (the account line, the address, the warning) is
// shown as it is, never read as markup.
TEST_F(SettingsPage, ServiceTextIsPlain)
{
    const QString markup = "<b>x</b>&amp;<img src=\"a.png\">";
    const struct
    {
        int section;
        std::function<void(AppBridge&)> set;
        const char* item;
    } cases[] = {
        { 2, [&](AppBridge& b) { b.set_account_name(markup); }, "accountLine" },
        { 0, [&](AppBridge& b) { b.set_hotkey_status(markup); }, "HotkeyClashWarning" },
    };
    start(0);
    for (const auto& c : cases) {
        bridge.set_settings_tab(c.section);
        c.set(bridge);
        QQuickItem* text = nullptr;
        ASSERT_TRUE(wait_until([&] { return (text = below(c.item)) != nullptr; })) << c.item;
        EXPECT_EQ(shown_text(text), markup);
        EXPECT_EQ(text->property("textFormat").toInt(), 0) << c.item; // Text.PlainText
    }
    bridge.set_settings_tab(2);
    bridge.set_site_url(markup);
    ASSERT_TRUE(wait_until([&] { return below("addressField"); }));
    EXPECT_EQ(shown_text(below("addressField")), markup);
}
