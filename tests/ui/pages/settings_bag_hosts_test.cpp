// The settings and bag page hosts in the signed-in window under Xvfb: which
// area or pane each tab value shows, the chip that is highlighted, what a
// chip click writes or opens, and the geometry of their columns.
#include "page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

// Opens the settings and bag pages in a test window, drives them through bridge setters or real
// chip clicks, and reads back bridge values, live items and rectangles. Each fixture opens its
// page in SetUp, so a test body starts with the host in place. Areas and panes come and go after a
// tab change, so the tests poll with wait_until before they measure. The expected numbers follow
// from a page area of 1040 by 696 px with 20 px of padding.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;

namespace {

class SettingsHost : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        ASSERT_NE(open("settings", "SettingsPageHost"), nullptr);
    }
    // The index is the chip's position in the strip, not a section number: chip 0 writes section 4
    // and chip 1 writes section 0.
    QQuickItem* chip(int index) const
    {
        return quick_test::find_item(in_host("settingsTabs"), QStringLiteral("tab%1").arg(index));
    }
    // Reads the strip's own highlight, also a position, so it differs from bridge.settings_tab():
    // section 2 gives 4 here.
    int selected_chip() const { return in_host("settingsTabs")->property("current_index").toInt(); }
};

struct SectionCase
{
    int section;
    int chip;
};

class SettingsSectionsShown : public SettingsHost, public ::testing::WithParamInterface<SectionCase>
{
};

} // namespace

TEST_P(SettingsSectionsShown, SectionPicksItsChipAndItsArea)
{
    const SectionCase& c = GetParam();
    bridge.set_settings_tab(c.section);
    // Section 4 alone swaps the sections area for the voice tab; the other values, out-of-range
    // ones included, keep the sections area.
    const bool voice = c.section == 4;
    // Both halves of the swap are awaited together, so a moment with both areas or with neither
    // does not end the wait.
    ASSERT_TRUE(wait_until([&] {
        return (in_host("SettingsVoiceTab") != nullptr) == voice
            && (in_host("SettingsSections") != nullptr) == !voice;
    })) << c.section;
    EXPECT_EQ(selected_chip(), c.chip) << c.section;
    EXPECT_TRUE(chip(c.chip)->property("selected").toBool());
    // Chip 3 opens another page and stands for no section, so no section value may highlight it.
    EXPECT_FALSE(chip(3)->property("selected").toBool());

    // The column: padding 20, 14 px between header, tabs and the area.
    const QRectF header = rect_of(in_host("settingsHeader"));
    const QRectF strip = rect_of(in_host("settingsTabs"));
    const QRectF area = rect_of(in_host(voice ? "SettingsVoiceTab" : "SettingsSections"));
    EXPECT_EQ(header, QRectF(20, 20, 1000, in_host("settingsHeader")->implicitHeight()));
    EXPECT_NEAR(strip.y(), header.bottom() + 14, 0.5);
    EXPECT_EQ(strip.x(), 20);
    EXPECT_EQ(strip.width(), 1000);
    EXPECT_NEAR(area.y(), strip.bottom() + 14, 0.5);
    EXPECT_EQ(area.x(), 20);
    EXPECT_EQ(area.width(), 1000);
    // The area takes all the height that is left: it ends at 676, the padding above the page's
    // lower edge.
    EXPECT_NEAR(area.bottom(), 696 - 20, 0.5);
}

// Sections 9 and -1 are out of range and highlight chip 5, as section 3 does. The names use the
// case index because GoogleTest rejects a minus sign in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsSectionsShown,
    ::testing::Values(SectionCase { 0, 1 }, SectionCase { 1, 2 }, SectionCase { 2, 4 }, SectionCase { 3, 5 },
        SectionCase { 4, 0 }, SectionCase { 9, 5 }, SectionCase { -1, 5 }),
    [](const auto& info) { return "section" + std::to_string(info.index); });

TEST_F(SettingsHost, VoiceChipSwapsTheAreaAndTheVoicePageIsInsetTwentyPixels)
{
    EXPECT_EQ(selected_chip(), 1);
    // A QPointer turns null when its item is destroyed, so isNull() below proves that the area was
    // deleted and not just hidden.
    QPointer<QQuickItem> sections = in_host("SettingsSections");
    ASSERT_FALSE(sections.isNull());
    click(chip(0));
    EXPECT_EQ(bridge.settings_tab(), 4);
    ASSERT_TRUE(wait_until([&] { return sections.isNull() && in_host("VoicePage"); }));
    const QRectF voice = rect_of(in_host("VoicePage"));
    EXPECT_EQ(voice.x(), 20);
    EXPECT_EQ(voice.width(), host_item->width() - 40);
    EXPECT_NEAR(voice.y(), rect_of(in_host("settingsTabs")).bottom() + 14, 0.5);

    // Narrower window: still 20 px from both sides.
    resize(1100, 700);
    // The page area is 240 px narrower than the window: 1100 - 240 = 860, and the padding on both
    // sides leaves 820 for the voice page.
    EXPECT_TRUE(wait_until([&] { return rect_of(in_host("VoicePage")).width() == 860 - 40; }));
    EXPECT_EQ(rect_of(in_host("VoicePage")).x(), 20);

    QPointer<QQuickItem> voice_tab = in_host("SettingsVoiceTab");
    click(chip(1));
    EXPECT_EQ(bridge.settings_tab(), 0);
    EXPECT_TRUE(wait_until(
        [&] { return voice_tab.isNull() && in_host("SettingsSections") && in_host("HotkeysSection"); }));
}

// The chip for the editor only navigates. Section 2 is set first so that a changed section or a
// moved highlight would show: chip 4 must stay selected.
TEST_F(SettingsHost, SkinChipOpensTheEditorAndKeepsTheSection)
{
    QStringList pages;
    bridge.on_navigate([&](const QString& p) { pages << p; });
    bridge.set_settings_tab(2);
    click(chip(3));
    EXPECT_EQ(pages, QStringList { "skin" });
    EXPECT_EQ(bridge.settings_tab(), 2);
    EXPECT_EQ(selected_chip(), 4);
}

TEST_F(SettingsHost, SectionsAreaLivesAcrossTheOtherTabs)
{
    const struct
    {
        int chip;
        // Chip 5 is clicked twice in a row to show that a click on the chosen chip leaves the
        // section at 3.
        int section;
    } clicks[] = { { 2, 1 }, { 4, 2 }, { 5, 3 }, { 5, 3 }, { 1, 0 } };
    QPointer<QQuickItem> sections = in_host("SettingsSections");
    ASSERT_FALSE(sections.isNull());
    for (const auto& c : clicks) {
        click(chip(c.chip));
        EXPECT_EQ(bridge.settings_tab(), c.section) << c.chip;
        EXPECT_EQ(selected_chip(), c.chip);
    }
    bridge.set_settings_tab(9);
    // Comparing addresses shows that one and the same item served all the clicks and the
    // out-of-range value; a rebuilt area would be a different object.
    EXPECT_EQ(in_host("SettingsSections"), sections.data());
    EXPECT_GE(in_host("SettingsSections")->height(), 50);
}

// --- bag page -----------------------------------------------------------------

namespace {

// Not in tab order: tab 1 shows CorpseBagTab and tab 2 shows BagPassRewardsTab.
const char* const kBagPanes[] = { "DinoStorageTab", "BagPassRewardsTab", "CorpseBagTab" };

class BagHost : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        ASSERT_NE(open("bag", "BagPageHost"), nullptr);
    }
    QStringList panes() const { return present(kBagPanes); }
};

struct PaneCase
{
    int tab;
    const char* pane; // null: none
};

class BagPanes : public BagHost, public ::testing::WithParamInterface<PaneCase>
{
};

} // namespace

TEST_P(BagPanes, TabValueShowsItsPaneUnderTheHeader)
{
    const PaneCase& c = GetParam();
    bridge.set_bag_tab(c.tab);
    const QStringList want = c.pane ? QStringList { c.pane } : QStringList {};
    // The whole list is compared, so the wait ends only when the former pane is gone as well as
    // the wanted one present.
    ASSERT_TRUE(wait_until([&] { return panes() == want; })) << c.tab;
    // The bag strip takes the tab value unchanged, even 3 and -1, unlike the settings strip with
    // its own chip positions.
    EXPECT_EQ(in_host("bagTabs")->property("current_index").toInt(), c.tab);
    const QRectF row = rect_of(in_host("bagHeaderRow"));
    if (c.pane) {
        // The pane's parent is measured, because that slot is what the column positions.
        const QRectF pane = rect_of(in_host(c.pane)->parentItem());
        EXPECT_NEAR(pane.y(), row.bottom() + 14, 0.5);
        EXPECT_EQ(pane.x(), 20);
        EXPECT_EQ(pane.width(), row.width());
    }
    // The slots stand in the page's declared order.
    QStringList order;
    // Named children such as the header row are skipped; the slots have no objectName and are told
    // apart by their name property, whether or not their pane is loaded.
    for (QQuickItem* child : in_host("bagColumn")->childItems())
        if (child->objectName().isEmpty())
            order << child->property("name").toString();
    EXPECT_EQ(order, QStringList({ "DinoStorageTab", "BagPassRewardsTab", "CorpseBagTab" }));
}

INSTANTIATE_TEST_SUITE_P(Cases, BagPanes,
    ::testing::Values(PaneCase { 0, "DinoStorageTab" }, PaneCase { 1, "CorpseBagTab" },
        PaneCase { 2, "BagPassRewardsTab" }, PaneCase { 3, nullptr }, PaneCase { -1, nullptr }),
    [](const auto& info) { return "tab" + std::to_string(info.index); });

struct WidthCase
{
    int window_width;
};

class BagWidths : public BagHost, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(BagWidths, TabRowStaysFiveHundredAndTheHeaderTakesTheRest)
{
    resize(GetParam().window_width, 800);
    // For a window of 1100 the page is 860 wide, the row 820 and the header 820 - 12 - 500 = 308.
    // For 1280 they are 1040, 1000 and 488.
    const qreal visible = GetParam().window_width - 240;
    ASSERT_TRUE(wait_until([&] { return in_host("bagHeaderRow")->width() == visible - 40; }));
    const QRectF row = rect_of(in_host("bagHeaderRow"));
    const QRectF tabs = rect_of(in_host("bagTabs"));
    const QRectF header = rect_of(in_host("bagHeader"));
    EXPECT_EQ(row.topLeft(), QPointF(20, 20));
    EXPECT_EQ(row.height(), std::max(32.0, in_host("bagHeader")->implicitHeight()));
    EXPECT_EQ(tabs.width(), 500);
    EXPECT_EQ(tabs.right(), row.right());
    EXPECT_EQ(tabs.y(), row.y());
    EXPECT_EQ(tabs.height(), row.height());
    EXPECT_EQ(header.x(), row.x());
    EXPECT_EQ(header.width(), row.width() - 12 - 500);
    EXPECT_EQ(in_host("bagColumn")->width(), visible);
    EXPECT_EQ(in_host("bagColumn")->x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BagWidths, ::testing::Values(WidthCase { 1100 }, WidthCase { 1280 }),
    [](const auto& info) { return "w" + std::to_string(info.param.window_width); });

TEST_F(BagHost, ChipClickWritesTheTabThenStoresItAlsoForTheChosenOne)
{
    QList<int> stored;
    bridge.on_bag_select_tab([&](int i) {
        // Checked inside the callback, this proves that the new tab is already in the bridge when
        // the store request arrives.
        EXPECT_EQ(bridge.bag_tab(), i);
        stored << i;
    });
    QQuickItem* strip = in_host("bagTabs");
    click(quick_test::find_item(strip, "tab1"));
    ASSERT_TRUE(wait_until([&] { return in_host("CorpseBagTab") != nullptr; }));
    QPointer<QQuickItem> pane = in_host("CorpseBagTab");
    // Clicking the chosen chip again must still ask for a store, hence the second 1 in the
    // expected list.
    click(quick_test::find_item(strip, "tab1"));
    click(quick_test::find_item(strip, "tab2"));
    EXPECT_EQ(stored, QList<int>({ 1, 1, 2 }));
    EXPECT_EQ(bridge.bag_tab(), 2);
    EXPECT_TRUE(wait_until([&] { return pane.isNull() && in_host("BagPassRewardsTab"); }));
}

TEST_F(BagHost, LabelsCountCorpsesAndRewardsAndOnlyTheTitleIsAccessible)
{
    QQuickItem* strip = in_host("bagTabs");
    const auto label = [&](int i) {
        return quick_test::find_item(strip, QStringLiteral("tab%1").arg(i))->property("text").toString();
    };
    EXPECT_EQ(label(0), QStringLiteral(u"🦖 ไดโนที่เก็บ"));
    EXPECT_EQ(label(1), QStringLiteral(u"🍖 ซากที่เก็บ"));
    EXPECT_EQ(label(2), QStringLiteral("Kemrapass"));
    // The counts arrive while tab 2 is open, so the test can also show that they change the labels
    // without moving the tab.
    bridge.set_bag_tab(2);
    bridge.set_bag_corpse_count(7);
    bridge.set_pass_claimable(3);
    EXPECT_TRUE(wait_until([&] { return label(1) == QStringLiteral(u"🍖 ซากที่เก็บ (7)"); }));
    EXPECT_EQ(label(2), QStringLiteral("Kemrapass (3)"));
    EXPECT_EQ(bridge.bag_tab(), 2);

    QAccessibleInterface* title = a11y(in_host("pageTitle"));
    EXPECT_EQ(title->role(), QAccessible::StaticText);
    EXPECT_EQ(title->text(QAccessible::Name), QStringLiteral(u"กระเป๋า"));
    // The page starts at the top.
    EXPECT_EQ(host_item->property("contentItem").value<QQuickItem*>()->property("contentY").toReal(), 0);
}
