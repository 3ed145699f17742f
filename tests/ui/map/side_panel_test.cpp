// The map page's side panel in the signed-in main window at 1280 x 800: the
// column's geometry, the mark, save, refresh and share-settings buttons, the
// pin rows, the admin tools, the layer switches and the Prime section,
// against the bridge.
#include "../pages/page_fixture.h"

#include <QCursor>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>

// Drives the map page's side panel through two ends at once: a test sets state on the bridge, then
// reads the items the panel made from it, or clicks an item and reads back what the bridge holds
// or was called with. The SidePanel fixture opens the page and holds the helpers that find,
// measure, scroll to and click items; parameterised fixtures derive from it to run one body over a
// table of cases. Geometry is measured in the column's or a row's own coordinates, so it holds
// however far the panel is scrolled. Since items are placed at the next frame, tests wait for one
// between changing rows and measuring them.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

// Builds a pin row in which a test names just what it looks at; owner and expiry have defaults
// because they matter to the owner line alone.
SharedPinRow pin(const char* id, const QString& label, bool mine,
    const QString& owner = QStringLiteral("Sunny"), const QString& expires = QStringLiteral("14:30"))
{
    SharedPinRow p;
    p.id = QString::fromLatin1(id);
    p.label = label;
    p.mine = mine;
    p.owner = owner;
    p.expires = expires;
    // A fixed place, the same for each pin made here. ViewPinCentresTheMapAtAQuarter expects these
    // two numbers back as the map's centre, so change them together.
    p.x = 300;
    p.y = 700;
    return p;
}

// Builds a Prime step with a fixed label. The default detail is an empty string, for which the row
// makes no detail item at all.
PrimeQuestStepRow step(const char* id, int number, bool done, bool locked, const QString& detail = {})
{
    return { QString::fromLatin1(id), number, QStringLiteral("ดื่มน้ำ"), detail, done, locked };
}

// Opens the map page for each test and keeps no item pointers of its own: the helpers look items
// up at each call, so a row rebuilt by a bridge change is found in its new form.
class SidePanel : public Pages
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() returns from that function alone, so it has to
        // be asked for here before the page is opened on a window that may not be there.
        Pages::SetUp();
        if (HasFatalFailure())
            return;
        open("map");
        // Tests call below() and column() without waiting, so the column has to exist before
        // SetUp() ends.
        ASSERT_TRUE(wait_until([&] { return below("sideColumn") != nullptr; }));
    }
    QQuickItem* column() const { return below("sideColumn"); }
    // Gives null when root has no such item; several tests rely on that to show that a button or a
    // detail line is absent.
    QQuickItem* in(QQuickItem* root, const char* name) const { return quick_test::find_item(root, name); }
    // Finds the items that share one objectName, as list rows do. Callers index the result as top
    // to bottom: rows[0] is the first row set on the bridge.
    QList<QQuickItem*> all(const char* name) const
    {
        return named_below(column(), QString::fromLatin1(name));
    }
    // The item's place in the column.
    QRectF place(const QQuickItem* it) const { return item_rect(it, column()); }
    // The first pin row, once the list has made it (as it comes into view).
    QQuickItem* pin_row() const
    {
        // The condition stores what it finds in row, so the item that ended the wait is the one
        // returned; a wait that runs out gives null.
        QQuickItem* row = nullptr;
        return wait_until([&] { return (row = below("PinListRow")) != nullptr; }) ? row : nullptr;
    }
    // Scrolls the panel so the item is in view and a frame shows it there.
    void reveal(QQuickItem* it)
    {
        ASSERT_TRUE(next_frame(window())); // the column has placed its rows
        QObject* flick = below("sideScroll")->property("contentItem").value<QObject*>();
        ASSERT_TRUE(flick);
        // The furthest the content is scrolled. Content shorter than 656 gives 0 here instead of a
        // negative number, which also keeps the upper bound of the clamp below from falling under
        // its lower one.
        const double most = std::max(0.0, flick->property("contentHeight").toDouble() - 656);
        // Aims to put the item 200 px below the top of the view. With content 1000 high the limit
        // is 344: an item at y 400 scrolls to 200, one at y 900 asks for 700 and gets 344, and one
        // at y 150 asks for -50 and gets 0. The clamp is needed because writing contentY directly
        // is not held to the content's bounds.
        flick->setProperty("contentY", std::clamp(place(it).y() - 200, 0.0, most));
        ASSERT_TRUE(next_frame(window()));
    }
    // Clicks with the pointer at the item's centre. The centre is worked out after reveal(), since
    // scrolling moves the item in the window.
    void click_item(QQuickItem* it)
    {
        reveal(it);
        click(kit::centre_of(it));
    }
    // Tells whether assistive tools see the button as enabled, which is held apart from
    // isEnabled() and from the opacity. The state is read from the button's "face" child, and a
    // face without an accessible interface counts as disabled.
    static bool a11y_enabled(QQuickItem* button)
    {
        // Qt leaves accessibility off until something asks for it, so it is switched on before the
        // interface is queried.
        QAccessible::setActive(true);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(in_static(button, "face"));
        return a && !a->state().disabled;
    }
    // The same lookup as in(), made static because a11y_enabled() has no fixture object to call it
    // on.
    static QQuickItem* in_static(QQuickItem* root, const char* name)
    {
        return quick_test::find_item(root, name);
    }
    // The width the label's text asks for, whatever width it was given. Button widths are checked
    // as this plus padding, so the tests hold for other fonts. The button must have a "label"
    // child, as the result is used unchecked.
    static double label_width(QQuickItem* button)
    {
        return quick_test::find_item(button, "label")->implicitWidth();
    }
};

// --- Column --------------------------------------------------------------------

TEST_F(SidePanel, ColumnStacksItsRowsEightApartAtSixteen)
{
    // Two layers, so that the gap between two switches is measured as well as the gaps around
    // them.
    bridge.set_map_layer_rows({ MapLayerRow { "zones", "⭕ วงโซน", true },
        MapLayerRow { "names", "🏷️ ชื่อโซน", false } });
    ASSERT_TRUE(next_frame(window()));
    // The column from top to bottom for a player who is not staff, with no pins, no Prime steps
    // and no dinosaur known; the rows those would add are left out. MapLayerToggleRow stands twice
    // because both switches carry that name.
    const char* order[] = { "pinsHeading", "sharingLine", "markButton", "pinNameField", "pinKindBox",
        "saveRow", "hintLine", "limitNote", "shareSettingsButton", "pinsSpacer", "layersHeading",
        "MapLayerToggleRow", "MapLayerToggleRow", "layersSpacer", "primeHeadingRow", "MapPrimeEmptyNotice",
        "cannibalWarning" };
    QList<QQuickItem*> rows;
    QList<QQuickItem*> layers = all("MapLayerToggleRow");
    // Fatal, because the loop below takes one switch from this list for each of the two entries
    // and must not run it dry.
    ASSERT_EQ(layers.size(), 2);
    // A lookup by name gives one item, so it can't tell the two switches apart; they are taken
    // from the list in turn instead.
    for (const char* name : order)
        rows << (QByteArray(name) == "MapLayerToggleRow" ? layers.takeFirst() : below(name));
    // The place where the next row should start. It begins at the top margin and then moves to 8
    // below the bottom the row really has, so one misplaced row does not make the rows after it
    // fail too.
    double y = 16;
    for (QQuickItem* r : rows) {
        ASSERT_TRUE(r);
        const QRectF at = place(r);
        const std::string name = r->objectName().toStdString();
        EXPECT_NEAR(at.y(), y, 0.5) << name;
        EXPECT_NEAR(at.x(), 16, 0.5) << name;
        EXPECT_NEAR(at.width(), 268, 0.5) << name;
        y = at.bottom() + 8;
    }
    // After the loop y already holds a gap past the last row; that 8 comes off and the bottom
    // margin of 16 goes on. A last row ending at 700 leaves y at 708 and asks for a column 716
    // high.
    EXPECT_NEAR(column()->height(), y - 8 + 16, 0.5);
    // The 268 px of each row with 16 on both sides.
    EXPECT_EQ(column()->width(), 300);
    // Heights the column fixes.
    EXPECT_EQ(below("markButton")->height(), 36);
    EXPECT_EQ(below("saveRow")->height(), 36);
    EXPECT_EQ(below("shareSettingsButton")->height(), 28);
    EXPECT_EQ(below("pinsSpacer")->height(), 8);
    EXPECT_EQ(below("layersSpacer")->height(), 6);
    // The two inputs have a least height, not a fixed one, unlike the buttons and spacers above.
    EXPECT_GE(below("pinNameField")->height(), 32);
    EXPECT_GE(below("pinKindBox")->height(), 32);
    for (QQuickItem* l : all("MapLayerToggleRow"))
        EXPECT_EQ(l->height(), 30);
}

// The row's 268 px are split from the right: refresh takes its label plus 20, then comes a gap of
// 6, and save gets what is left. A refresh label 60 wide makes refresh 80 wide at x 188 and save
// 182 wide.
TEST_F(SidePanel, SaveAndRefreshShareTheirRowAtItsTop)
{
    QQuickItem* save = below("saveButton");
    QQuickItem* refresh = below("refreshButton");
    EXPECT_NEAR(refresh->width(), label_width(refresh) + 20, 0.5);
    // Refresh is 8 px lower than save; both y checks below hold it to the top of the row instead
    // of its middle.
    EXPECT_EQ(refresh->height(), 28);
    EXPECT_EQ(save->height(), 36);
    EXPECT_EQ(save->y(), 0);
    EXPECT_EQ(refresh->y(), 0);
    EXPECT_EQ(save->x(), 0);
    EXPECT_NEAR(refresh->x(), 268 - refresh->width(), 0.5);
    EXPECT_NEAR(save->width(), 268 - 6 - refresh->width(), 0.5);
    // Save's width comes from what refresh leaves over, so this checks that the rest still has
    // room for save's label and 30 px of padding; the 0.5 allows for rounding.
    EXPECT_GE(save->width(), label_width(save) + 30 - 0.5);
    // The labels are centred in their faces.
    for (QQuickItem* b : { save, refresh, below("markButton"), below("shareSettingsButton") }) {
        QQuickItem* label = in(b, "label");
        EXPECT_NEAR(label->x(), (b->width() - label->width()) / 2, 0.5) << b->objectName().toStdString();
        EXPECT_NEAR(label->y(), (b->height() - label->height()) / 2, 0.5) << b->objectName().toStdString();
    }
}

// A text item by objectName, the colour it should have and its size in pixels.
struct LookCase
{
    const char* name;
    QColor colour;
    double px;
};

TEST_F(SidePanel, TextsHaveTheirLooks)
{
    const LookCase cases[] = { { "pinsHeading", QColor("#F5F1FB"), 15 },
        { "sharingLine", QColor("#BCB1CF"), 11 }, { "hintLine", QColor("#F2A93B"), 11 },
        { "limitNote", QColor("#BCB1CF"), 10 }, { "layersHeading", QColor("#F5F1FB"), 15 },
        { "primeHeading", QColor("#F5F1FB"), 15 }, { "MapPrimeEmptyNotice", QColor("#BCB1CF"), 13 },
        { "cannibalWarning", QColor("#F2A93B"), 11 } };
    for (const LookCase& c : cases) {
        QQuickItem* t = below(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_TRUE(near_colour(colour_of(t), c.colour)) << c.name;
        const QFont f = t->property("font").value<QFont>();
        // A QFont holds its size either in pixels or in points, and pixelSize() is -1 when points
        // were set. Points are turned into pixels at 96 to the inch: 11.25 pt gives 15 px, 8.25 pt
        // gives 11.
        const double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72;
        EXPECT_NEAR(px, c.px, 0.01) << c.name;
    }
    EXPECT_EQ(shown_text(below("limitNote")), QStringLiteral("จุดของคุณสูงสุด 5 จุด · หมดอายุใน 1 ชั่วโมง"));
    EXPECT_EQ(shown_text(below("cannibalWarning")),
        QStringLiteral(
            "⚠️ อย่ากินพวกเดียวกัน — จะติด Muscle Spasms "
            "และเสียสิทธิ์ "
            "Prime "
            "ทั้งชีวิตนั้น"));
    EXPECT_EQ(below("pinNameField")->property("placeholderText").toString(),
        QStringLiteral("ชื่อจุด เช่น จุดนัดพบ / น้ำ"));
}

// --- Header, sharing line and mark button ---------------------------------------

struct HeaderCase
{
    // Ends up as the test's suffix through the name function of the suite, so it has to be unique
    // in its table and made of letters, digits and underscores. The same goes for the other case
    // tables here.
    const char* name;
    int pins, shared;
    QString heading, line;
};

class SidePanelHeader : public SidePanel, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(SidePanelHeader, CountsPinsAndSharingFriends)
{
    const HeaderCase& c = GetParam();
    QList<SharedPinRow> rows;
    // The rows share one id and label; the heading depends on how many there are, not on what they
    // hold.
    for (int i = 0; i < c.pins; ++i)
        rows << pin("p", QStringLiteral("จุด"), false);
    bridge.set_shared_pin_rows(rows);
    // In spite of its name, this setter carries the number of friends who share: 3 puts "3" in the
    // sharing line, and 0 brings a sentence of its own without a number.
    bridge.set_map_mark_mode(c.shared);
    EXPECT_EQ(shown_text(below("pinsHeading")), c.heading);
    EXPECT_EQ(shown_text(below("sharingLine")), c.line);
}

// The second case uses different numbers, 2 pins and 3 friends, so that a heading and a line fed
// from each other's value would fail.
INSTANTIATE_TEST_SUITE_P(Cases, SidePanelHeader,
    ::testing::Values(HeaderCase { "none", 0, 0, "จุดมาร์คที่แชร์ · 0", "ยังไม่มีเพื่อนเปิดแชร์ให้กัน · เห็นเฉพาะคุณ" },
        HeaderCase { "three", 2, 3, "จุดมาร์คที่แชร์ · 2", "แชร์กับเพื่อนที่เปิดให้กัน 3 คน" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidePanel, MarkButtonArmsMarkingAndStopsFollowAndWarp)
{
    QQuickItem* mark = below("markButton");
    // Follow and warp are switched on first; otherwise finding them off after the click would show
    // nothing.
    bridge.set_map_follow_me(true);
    bridge.set_adminmap_warp_mode(true);
    EXPECT_EQ(shown_text(mark), QStringLiteral("＋ มาร์คจุดบนแผนที่"));
    // A plain button has an empty kind. Arming changes it to "gold", which also brings the dark
    // label colour checked below.
    EXPECT_EQ(mark->property("kind").toString(), QString());
    click_item(mark);
    EXPECT_TRUE(bridge.pin_armed());
    EXPECT_FALSE(bridge.map_follow_me());
    EXPECT_FALSE(bridge.adminmap_warp_mode());
    EXPECT_EQ(shown_text(mark), QStringLiteral("กำลังเลือกจุด · คลิกบนแผนที่"));
    EXPECT_EQ(mark->property("kind").toString(), QStringLiteral("gold"));
    EXPECT_TRUE(near_colour(colour_of(in(mark, "label")), QColor("#1A1206")));
    // Off again: following stays off.
    press_action(in(mark, "face"));
    // Disarming does not undo what arming did: follow was switched off by the first click and is
    // not brought back.
    EXPECT_FALSE(bridge.pin_armed());
    EXPECT_FALSE(bridge.map_follow_me());
    // While a pin is saved the button is dimmed and does nothing.
    bridge.set_pin_saving(true);
    // Marking is off at this point, so a click that still worked would arm it. Both the pointer
    // and press_action() on the face are tried below, since a button could block one way and leave
    // the other open.
    EXPECT_DOUBLE_EQ(mark->opacity(), 0.45);
    EXPECT_FALSE(a11y_enabled(mark));
    click_item(mark);
    press_action(in(mark, "face"));
    EXPECT_FALSE(bridge.pin_armed());
}

// --- Save, refresh and share settings -----------------------------------------------

struct SaveCase
{
    // What the bridge is told (picked, saving) and what the save button should show for it. Across
    // the three cases save is enabled when a point is picked and no save is running.
    const char* name;
    bool picked, saving;
    bool enabled;
    QString label;
};

class SaveButton : public SidePanel, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SaveButton, NeedsAPointAndNoSaveRunning)
{
    const SaveCase& c = GetParam();
    int saves = 0, refreshes = 0;
    bridge.on_map_pin_save([&] { ++saves; });
    // The refresh button reports through on_map_action_d.
    bridge.on_map_action_d([&] { ++refreshes; });
    bridge.set_pin_picked(c.picked);
    bridge.set_pin_saving(c.saving);
    QQuickItem* save = below("saveButton");
    QQuickItem* refresh = below("refreshButton");
    EXPECT_EQ(save->isEnabled(), c.enabled) << c.name;
    EXPECT_EQ(a11y_enabled(save), c.enabled) << c.name;
    EXPECT_EQ(shown_text(save), c.label) << c.name;
    EXPECT_DOUBLE_EQ(save->opacity(), c.enabled ? 1 : 0.45) << c.name;
    // Refresh and the mark button depend on saving alone. In "no_point" save is dimmed while these
    // two stay at full strength.
    EXPECT_DOUBLE_EQ(refresh->opacity(), c.saving ? 0.45 : 1) << c.name;
    EXPECT_DOUBLE_EQ(below("markButton")->opacity(), c.saving ? 0.45 : 1) << c.name;
    EXPECT_EQ(a11y_enabled(refresh), !c.saving) << c.name;
    // Both buttons are clicked whatever their state, so the counts below also show that a disabled
    // one reports nothing: "saving" ends with 0 saves and 0 refreshes, "no_point" with 0 and 1.
    click_item(save);
    click_item(refresh);
    EXPECT_EQ(saves, c.enabled ? 1 : 0) << c.name;
    EXPECT_EQ(refreshes, c.saving ? 0 : 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveButton,
    ::testing::Values(SaveCase { "no_point", false, false, false, "บันทึกและแชร์" },
        SaveCase { "point", true, false, true, "บันทึกและแชร์" },
        SaveCase { "saving", true, true, false, "กำลังบันทึก…" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidePanel, ShareSettingsOpensTheServerPageAlsoWhileSaving)
{
    QStringList pages;
    bridge.on_navigate([&](const QString& p) { pages << p; });
    // Saving blocks the save, refresh and mark buttons but not this one, which changes no pin.
    bridge.set_pin_saving(true);
    QQuickItem* share = below("shareSettingsButton");
    EXPECT_EQ(shown_text(share), QStringLiteral("ตั้งค่าการแชร์กับเพื่อน"));
    EXPECT_DOUBLE_EQ(share->opacity(), 1);
    // The button fills the row unless its label needs more: a label 200 wide gives 268, one 260
    // wide gives 280.
    EXPECT_NEAR(share->width(), std::max(268.0, label_width(share) + 20), 0.5);
    click_item(share);
    // The page's name as the bridge reports it is "dino", and one click reports it once.
    EXPECT_EQ(pages, QStringList { "dino" });
}

// Checks both directions for each input, and the bridge's direction again after the user has typed
// or pressed a key, since a value set by hand must not cut the input off from the bridge.
TEST_F(SidePanel, NameAndKindInputsAreTwoWay)
{
    QQuickItem* field = below("pinNameField");
    QQuickItem* box = below("pinKindBox");
    bridge.set_pin_name(QStringLiteral("รัง"));
    EXPECT_EQ(shown_text(field), QStringLiteral("รัง"));
    reveal(field);
    click(kit::centre_of(field));
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    // The click may leave the cursor inside the text already there. End moves it past that text,
    // so the typed part is added at the end and the two join to one word.
    QTest::keyClick(window(), Qt::Key_End);
    type_text(window(), QStringLiteral("ไข่"));
    EXPECT_EQ(bridge.pin_name(), QStringLiteral("รังไข่"));
    bridge.set_pin_name(QString());
    EXPECT_EQ(shown_text(field), QString());

    EXPECT_EQ(box->property("count").toInt(), 5);
    // The order matters: a kind is sent as its index in this list, 0 to 4.
    const QStringList kinds = { "ทั่วไป", "อาหาร", "น้ำ", "อันตราย", "จุดนัดพบ" };
    for (int i = 0; i < 5; ++i) {
        bridge.set_pin_kind(i);
        EXPECT_EQ(box->property("displayText").toString(), kinds[i]);
    }
    // The loop above ends on kind 4, the last in the list, where Down has no next entry. From 0
    // the key gives 1.
    bridge.set_pin_kind(0);
    box->forceActiveFocus();
    QTest::keyClick(window(), Qt::Key_Down);
    EXPECT_EQ(bridge.pin_kind(), 1);
    bridge.set_pin_kind(4);
    EXPECT_EQ(box->property("currentIndex").toInt(), 4);
}

// --- Pin rows ------------------------------------------------------------------------

struct PinRowCase
{
    // The owner line is built from mine, owner and expires, and mine also decides whether the row
    // has a delete button.
    const char* name;
    bool mine;
    QString owner, expires, line;
};

class PinRows : public SidePanel, public ::testing::WithParamInterface<PinRowCase>
{
};

TEST_P(PinRows, OwnerLineAndButtons)
{
    const PinRowCase& c = GetParam();
    bridge.set_shared_pin_rows({ pin("p1", QStringLiteral("บ่อน้ำ"), c.mine, c.owner, c.expires) });
    QQuickItem* row = pin_row();
    ASSERT_TRUE(row);
    EXPECT_EQ(shown_text(in(row, "pinName")), QStringLiteral("บ่อน้ำ"));
    EXPECT_EQ(shown_text(in(row, "ownerLine")), c.line) << c.name;
    QQuickItem* view = in(row, "viewPinButton");
    QQuickItem* del = in(row, "OwnPinDeleteButton");
    // The button has to be absent, not just hidden or disabled, on a pin that belongs to someone
    // else.
    EXPECT_EQ(del != nullptr, c.mine) << c.name;
    // The buttons hang from the bottom of the card: 9 px of margin under a button 28 high. That
    // keeps the check valid for a name of several lines.
    EXPECT_EQ(item_rect(view, row).topLeft(), QPointF(9, row->height() - 9 - 28)) << c.name;
    EXPECT_NEAR(view->width(), label_width(view) + 20, 0.5);
    if (del) {
        // After the view button's right edge comes a gap of 6.
        EXPECT_NEAR(item_rect(del, row).x(), 9 + view->width() + 6, 0.5);
        EXPECT_EQ(item_rect(del, row).y(), item_rect(view, row).y());
        EXPECT_NEAR(del->width(), label_width(del) + 20, 0.5);
        EXPECT_EQ(del->property("kind").toString(), QStringLiteral("danger"));
    }
    // The card: 268 wide, 9 px around, 5 px between its three lines.
    QQuickItem* name = in(row, "pinName");
    QQuickItem* line = in(row, "ownerLine");
    EXPECT_EQ(row->width(), 268);
    EXPECT_NEAR(row->height(), 9 + name->height() + 5 + line->height() + 5 + 28 + 9, 0.5);
    // Eight digits read as alpha first, so this is white at 8 of 255, a faint film over the panel.
    // The other eight-digit colours here read the same way.
    EXPECT_TRUE(near_colour(colour_of(row), QColor("#08FFFFFF")));
    EXPECT_EQ(row->property("radius").toDouble(), 8);
    EXPECT_TRUE(near_colour(colour_of(line), QColor("#BCB1CF")));
    EXPECT_TRUE(near_colour(colour_of(name), QColor("#F5F1FB")));
}

// An own pin shows the fixed words in place of the owner, though "Sunny" is set. An empty owner or
// expiry leaves its place blank and keeps the separator and the words around it.
INSTANTIATE_TEST_SUITE_P(Cases, PinRows,
    ::testing::Values(PinRowCase { "own", true, "Sunny", "14:30", "จุดของคุณ · ถึง 14:30" },
        PinRowCase { "friend", false, "Sunny", "14:30", "Sunny · ถึง 14:30" },
        PinRowCase { "no_owner", false, "", "14:30", " · ถึง 14:30" },
        PinRowCase { "no_expiry", false, "Sunny", "", "Sunny · ถึง " }),
    [](const auto& info) { return std::string(info.param.name); });

// The name may take several lines and makes the card taller, while the owner line is kept to one
// line and cut. The short first row serves as the measure for both.
TEST_F(SidePanel, LongPinLabelWrapsAndLongOwnerLineElides)
{
    const QString long_label = QStringLiteral("จุดนัดพบริมทะเลสาบใหญ่ทางเหนือของเกาะ ใกล้ต้นไม้ใหญ่สามต้น");
    bridge.set_shared_pin_rows(
        { pin("p1", QStringLiteral("บ่อ"), false), pin("p2", long_label, false, QString(40, QChar('W'))) });
    ASSERT_TRUE(next_frame(window()));
    const QList<QQuickItem*> rows = all("PinListRow");
    ASSERT_EQ(rows.size(), 2);
    QQuickItem* name = in(rows[1], "pinName");
    EXPECT_GT(name->property("lineCount").toInt(), 1);
    EXPECT_GT(rows[1]->height(), rows[0]->height());
    // The whole difference in height has to come from the name, so the long owner line adds
    // nothing to the card.
    EXPECT_NEAR(
        rows[1]->height() - rows[0]->height(), name->height() - in(rows[0], "pinName")->height(), 0.5);
    QQuickItem* line = in(rows[1], "ownerLine");
    EXPECT_TRUE(line->property("truncated").toBool());
    EXPECT_EQ(line->property("lineCount").toInt(), 1);
    EXPECT_NEAR(line->height(), in(rows[0], "ownerLine")->height(), 0.01);
    // The rows stand 8 apart in the column, after the share-settings button.
    EXPECT_NEAR(place(rows[0]).y(), place(below("shareSettingsButton")).bottom() + 8, 0.5);
    EXPECT_NEAR(place(rows[1]).y(), place(rows[0]).bottom() + 8, 0.5);
    EXPECT_NEAR(place(below("pinsSpacer")).y(), place(rows[1]).bottom() + 8, 0.5);
}

// Viewing a pin stops following, centres the map on the pin and sets the view width to 1024 / 4 =
// 256. Follow has to end, or the map would go back to the player.
TEST_F(SidePanel, ViewPinCentresTheMapAtAQuarter)
{
    bridge.set_map_follow_me(true);
    bridge.set_map_view_width(1024);
    bridge.set_shared_pin_rows({ pin("p1", QStringLiteral("บ่อ"), false) });
    click_item(in(pin_row(), "viewPinButton"));
    EXPECT_FALSE(bridge.map_follow_me());
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 256);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), 300);
    EXPECT_FLOAT_EQ(bridge.map_center_y(), 700);
}

TEST_F(SidePanel, DeleteAsksForThePinAndIsInertWhileSaving)
{
    QStringList deleted;
    // The delete button reports the pin's id through on_map_action_c; the panel does not take the
    // row away itself.
    bridge.on_map_action_c([&](const QString& id) { deleted << id; });
    bridge.set_shared_pin_rows({ pin("p1", QStringLiteral("บ่อ"), true) });
    QQuickItem* del = in(pin_row(), "OwnPinDeleteButton");
    ASSERT_TRUE(del);
    EXPECT_TRUE(a11y_enabled(del));
    click_item(del);
    EXPECT_EQ(deleted, QStringList { "p1" });

    bridge.set_pin_saving(true);
    // The same row and button as before: saving changes the look and the response, and the pointer
    // kept in del is still good.
    EXPECT_DOUBLE_EQ(del->opacity(), 0.45);
    EXPECT_FALSE(a11y_enabled(del));
    click_item(del);
    press_action(in(del, "face"));
    EXPECT_EQ(deleted, QStringList { "p1" });
    // The view button keeps working.
    EXPECT_DOUBLE_EQ(in(pin_row(), "viewPinButton")->opacity(), 1);

    // The row loses its delete button when the pin stops being the player's.
    bridge.set_shared_pin_rows({ pin("p1", QStringLiteral("บ่อ"), false) });
    // The row is looked up anew because the new pin list may have rebuilt it; del is not used past
    // this point.
    EXPECT_FALSE(in(pin_row(), "OwnPinDeleteButton"));
    EXPECT_EQ(shown_text(in(pin_row(), "ownerLine")), QStringLiteral("Sunny · ถึง 14:30"));
}

// --- Admin map panel -------------------------------------------------------------------

TEST_F(SidePanel, AdminPanelOnlyForStaffBetweenPinsAndLayers)
{
    // Before staff rights are given the panel does not exist and leaves no gap: the layers heading
    // stands one gap of 8 under the spacer. The same is checked at the end, after the rights are
    // taken back.
    EXPECT_FALSE(below("AdminMapPanel"));
    EXPECT_NEAR(place(below("layersHeading")).y(), place(below("pinsSpacer")).bottom() + 8, 0.5);
    bridge.set_is_admin(true);
    ASSERT_TRUE(next_frame(window()));
    QQuickItem* panel = below("AdminMapPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(place(panel).topLeft(), QPointF(16, place(below("pinsSpacer")).bottom() + 8));
    EXPECT_EQ(panel->width(), 268);
    EXPECT_NEAR(place(below("layersHeading")).y(), place(panel).bottom() + 8, 0.5);
    // Its cells, 8 apart.
    const char* cells[] = { "adminTitle", "showAllToggle", "warpButton", "warpNote", "flyButton",
        "hideButton", "gameStatus", "controlNote", "playersHeading", "bottomSpacer" };
    // Measured from the panel's own top, where the first cell starts at 0, because the margin of
    // 16 belongs to the column around it.
    double y = 0;
    for (const char* name : cells) {
        QQuickItem* c = in(panel, name);
        ASSERT_TRUE(c) << name;
        EXPECT_NEAR(item_rect(c, panel).y(), y, 0.5) << name;
        EXPECT_EQ(item_rect(c, panel).x(), 0) << name;
        EXPECT_EQ(c->width(), 268) << name;
        y += c->height() + 8;
    }
    EXPECT_EQ(in(panel, "warpButton")->height(), 36);
    EXPECT_EQ(in(panel, "flyButton")->height(), 36);
    EXPECT_EQ(in(panel, "showAllToggle")->height(), 30);
    EXPECT_EQ(
        shown_text(in(panel, "adminTitle")), QStringLiteral("🛡️ แผนที่แอดมิน"));
    // The heading counts the player rows, none of which are set here.
    EXPECT_EQ(shown_text(in(panel, "playersHeading")), QStringLiteral("ผู้เล่นบนแผนที่ · 0"));
    EXPECT_TRUE(near_colour(colour_of(in(panel, "gameStatus")), QColor("#F2A93B")));
    EXPECT_EQ(shown_text(in(panel, "gameStatus")), QStringLiteral("รอสถานะจากเกม"));
    bridge.set_is_admin(false);
    EXPECT_FALSE(below("AdminMapPanel"));
    // The panel is gone as soon as the bridge changes, but the rows under it move up when the
    // column is next laid out, so the place is measured after a frame.
    ASSERT_TRUE(next_frame(window()));
    EXPECT_NEAR(place(below("layersHeading")).y(), place(below("pinsSpacer")).bottom() + 8, 0.5);
}

struct ToolsCase
{
    // The bridge's state (control, busy) and what it should allow. Flying and hiding need control
    // known and no request waiting; warping needs just the second, so "unknown" allows warp alone.
    const char* name;
    bool control, busy;
    bool tools, warp;
};

class AdminTools : public SidePanel, public ::testing::WithParamInterface<ToolsCase>
{
};

TEST_P(AdminTools, EnabledByConfirmedStateAndNoRequestWaiting)
{
    const ToolsCase& c = GetParam();
    QList<QPair<QString, bool>> tools;
    int actions = 0;
    // A tool button reports a key and the state it asks for; on_adminmap_action is called by the
    // show-all switch.
    bridge.on_adminmap_tool([&](const QString& k, bool on) { tools << qMakePair(k, on); });
    bridge.on_adminmap_action([&] { ++actions; });
    bridge.set_is_admin(true);
    bridge.set_adminmap_control(c.control);
    bridge.set_adminmap_busy(c.busy);
    QQuickItem* panel = below("AdminMapPanel");
    ASSERT_TRUE(panel);
    QQuickItem* fly = in(panel, "flyButton");
    QQuickItem* hide = in(panel, "hideButton");
    QQuickItem* warp = in(panel, "warpButton");
    EXPECT_EQ(fly->isEnabled(), c.tools) << c.name;
    EXPECT_EQ(hide->isEnabled(), c.tools) << c.name;
    EXPECT_EQ(warp->isEnabled(), c.warp) << c.name;
    EXPECT_EQ(a11y_enabled(fly), c.tools) << c.name;
    EXPECT_DOUBLE_EQ(fly->opacity(), c.tools ? 1 : 0.45) << c.name;
    EXPECT_DOUBLE_EQ(warp->opacity(), c.warp ? 1 : 0.45) << c.name;
    click_item(fly);
    click_item(hide);
    press_action(in(fly, "face"));
    // Three presses were made: a click on fly, a click on hide and press_action() on fly's face.
    // They either all count or none do.
    EXPECT_EQ(tools.size(), c.tools ? 3 : 0) << c.name;
    click_item(warp);
    // Warp mode is off before the click, so it ends on exactly when the button was enabled.
    EXPECT_EQ(bridge.adminmap_warp_mode(), c.warp) << c.name;
    // The switch works whatever the tools say.
    click_item(in(panel, "showAllToggle"));
    // One call, from the switch; the tool and warp presses before it must not have reached this
    // handler. The setting starts on, so a single flip leaves it off.
    EXPECT_EQ(actions, 1) << c.name;
    EXPECT_FALSE(bridge.map_show_players()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AdminTools,
    ::testing::Values(ToolsCase { "unknown", false, false, false, true },
        ToolsCase { "known", true, false, true, true }, ToolsCase { "busy", true, true, false, false },
        ToolsCase { "unknown_busy", false, true, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// A tool button asks for the opposite of what the bridge says is on, and its label follows the
// bridge, not the press. That is why the test sets fly and hidden itself between the two rounds.
TEST_F(SidePanel, AdminToolButtonsSwitchTheOtherWay)
{
    QList<QPair<QString, bool>> tools;
    bridge.on_adminmap_tool([&](const QString& k, bool on) { tools << qMakePair(k, on); });
    bridge.set_is_admin(true);
    bridge.set_adminmap_control(true);
    QQuickItem* panel = below("AdminMapPanel");
    QQuickItem* fly = in(panel, "flyButton");
    QQuickItem* hide = in(panel, "hideButton");
    EXPECT_EQ(shown_text(fly), QStringLiteral("เปิดโหมดแอดมิน / บิน"));
    EXPECT_EQ(shown_text(hide), QStringLiteral("ซ่อนไดโนตัวเดิม"));
    press_action(in(fly, "face"));
    press_action(in(hide, "face"));
    bridge.set_adminmap_fly(true);
    bridge.set_adminmap_hidden(true);
    EXPECT_EQ(shown_text(fly), QStringLiteral("กลับเข้าไดโน"));
    EXPECT_EQ(shown_text(hide), QStringLiteral("แสดงไดโนตัวเดิม"));
    press_action(in(fly, "face"));
    press_action(in(hide, "face"));
    // The fly button's key is "spectator" and the hide button's is "hidden". Both ask for true
    // while the bridge says off and for false once it says on.
    const QList<QPair<QString, bool>> want
        = { { "spectator", true }, { "hidden", true }, { "spectator", false }, { "hidden", false } };
    EXPECT_EQ(tools, want);
}

TEST_F(SidePanel, WarpButtonEndsMarkingAndFlipsWarpMode)
{
    bridge.set_is_admin(true);
    // Marking is armed first so that the click has something to end: a click on the map can mean a
    // mark or a warp, not both.
    bridge.set_pin_armed(true);
    QQuickItem* warp = in(below("AdminMapPanel"), "warpButton");
    EXPECT_EQ(shown_text(warp), QStringLiteral("เปิดโหมดคลิกวาร์ป"));
    click_item(warp);
    EXPECT_FALSE(bridge.pin_armed());
    EXPECT_TRUE(bridge.adminmap_warp_mode());
    EXPECT_EQ(shown_text(warp), QStringLiteral("◎ คลิกแผนที่เพื่อวาร์ป"));
    EXPECT_EQ(warp->property("kind").toString(), QStringLiteral("gold"));
    EXPECT_TRUE(near_colour(colour_of(in(warp, "label")), QColor("#1A1206")));
    press_action(in(warp, "face"));
    // Leaving warp mode does not arm marking again, though it was armed before.
    EXPECT_FALSE(bridge.adminmap_warp_mode());
    EXPECT_FALSE(bridge.pin_armed());
    EXPECT_EQ(warp->property("kind").toString(), QString());
}

TEST_F(SidePanel, ShowAllWritesTheSettingBeforeRebuilding)
{
    QList<bool> seen;
    // Reads the setting at the moment of the call. The setting starts on, so false then true shows
    // that the new value was written first; calling before writing would record true then false.
    bridge.on_adminmap_action([&] { seen << bridge.map_show_players(); });
    bridge.set_is_admin(true);
    QQuickItem* toggle = in(below("AdminMapPanel"), "showAllToggle");
    EXPECT_TRUE(toggle->property("checked").toBool());
    click_item(toggle);
    // Spaces the clicks so that the second counts as a click of its own.
    QTest::qWait(kit::click_spacing());
    click_item(toggle);
    EXPECT_EQ(seen, (QList<bool> { false, true }));
    // The switch follows the bridge afterwards too.
    bridge.set_map_show_players(false);
    // The user's flips must not cut the switch off from the bridge: it stood on after the second
    // click and goes off here.
    EXPECT_FALSE(toggle->property("checked").toBool());
}

TEST_F(SidePanel, PlayerRowsViewAPlayerAtATwelfth)
{
    bridge.set_is_admin(true);
    // The width that the twelfth is taken from: 1200 / 12 = 100, the view width expected below.
    bridge.set_map_w(1200);
    bridge.set_adminmap_player_rows(
        { PositionRow { QStringLiteral("คุณ"), QStringLiteral("tyrannosaurus"), 0, 100, 200, true },
            PositionRow {
                QStringLiteral("Sunny · Triceratops"), QStringLiteral("triceratops"), 0, 900, 50, false } });
    // Player rows stand inside the admin panel, after its heading, so they are looked for there
    // and measured from its top.
    QQuickItem* panel = below("AdminMapPanel");
    EXPECT_EQ(shown_text(in(panel, "playersHeading")), QStringLiteral("ผู้เล่นบนแผนที่ · 2"));
    ASSERT_TRUE(next_frame(window()));
    const QList<QQuickItem*> rows = named_below(panel, "AdminMapPlayerRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NEAR(
        item_rect(rows[0], panel).y(), item_rect(in(panel, "playersHeading"), panel).bottom() + 8, 0.5);
    EXPECT_NEAR(item_rect(rows[1], panel).y(), item_rect(rows[0], panel).bottom() + 8, 0.5);
    for (QQuickItem* row : rows) {
        EXPECT_EQ(row->width(), 268);
        EXPECT_EQ(row->height(), 28);
        QQuickItem* button = in(row, "viewPlayerButton");
        QQuickItem* name = in(row, "playerName");
        EXPECT_EQ(item_rect(in(row, "playerSilhouette"), row), QRectF(0, 0, 34, 27));
        EXPECT_NEAR(button->x(), 268 - button->width(), 0.5);
        EXPECT_NEAR(button->width(), label_width(button) + 20, 0.5);
        EXPECT_EQ(name->x(), 40);
        // The name gets what the others leave: the 34 px silhouette and 6 px of gap put it at 40,
        // and another 6 separate it from the button. A button 60 wide leaves the name 162.
        EXPECT_NEAR(name->width(), 268 - 40 - 6 - button->width(), 0.5);
    }
    EXPECT_EQ(shown_text(in(rows[1], "playerName")), QStringLiteral("Sunny · Triceratops"));
    for (int i = 0; i < 2; ++i) {
        // Set again for each row, so the second click has to do the work itself. The view starts
        // at 50, narrower than the 100 it ends with, which shows that the width is set outright
        // and that viewing can also zoom out.
        bridge.set_map_follow_me(true);
        bridge.set_map_view_width(50);
        click_item(in(rows[i], "viewPlayerButton"));
        EXPECT_FALSE(bridge.map_follow_me()) << i;
        EXPECT_FLOAT_EQ(bridge.map_view_width(), 100) << i;
        EXPECT_FLOAT_EQ(bridge.map_center_x(), i ? 900 : 100) << i;
        EXPECT_FLOAT_EQ(bridge.map_center_y(), i ? 50 : 200) << i;
    }
}

// --- Layer switches -------------------------------------------------------------------

TEST_F(SidePanel, LayerFlipsReportTheKeyAndTheNewState)
{
    QList<QPair<QString, bool>> flips;
    // A switch reports its layer's key and the state it was flipped to through on_map_action_b.
    bridge.on_map_action_b([&](const QString& k, bool on) { flips << qMakePair(k, on); });
    bridge.set_map_layer_rows({ MapLayerRow { "animals", "🦌 สัตว์ AI", false } });
    QQuickItem* row = below("MapLayerToggleRow");
    ASSERT_TRUE(row);
    EXPECT_EQ(shown_text(row), QStringLiteral("🦌 สัตว์ AI"));
    click_item(row);
    EXPECT_EQ(flips.size(), 1);
    // A second flip before the rows are rebuilt sends the state before.
    QTest::qWait(kit::click_spacing());
    click_item(row);
    // The row on the bridge says false throughout, so the second value can't come from there: it
    // follows from where the switch itself stands after the first flip.
    const QList<QPair<QString, bool>> want = { { "animals", true }, { "animals", false } };
    EXPECT_EQ(flips, want);
    // The rebuilt rows move the switch.
    bridge.set_map_layer_rows({ MapLayerRow { "animals", "🦌 สัตว์ AI", true } });
    // The two flips left the switch off, so finding it on shows that the bridge moved it. The old
    // pointer is used on purpose: an update with the same number of rows keeps the item.
    EXPECT_TRUE(row->property("checked").toBool());
}

// A layer with an empty key can't be told to the bridge, so a click neither calls the handler nor
// moves the switch. A switch that moved would show a state nothing had taken up.
TEST_F(SidePanel, LayerRowWithoutAKeyReportsNothing)
{
    int flips = 0;
    bridge.on_map_action_b([&](const QString&, bool) { ++flips; });
    bridge.set_map_layer_rows({ MapLayerRow { "", "ชั้นที่ไม่มีชื่อ", false } });
    QQuickItem* row = below("MapLayerToggleRow");
    ASSERT_TRUE(row);
    click_item(row);
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(row->property("checked").toBool());
}

TEST_F(SidePanel, LongLayerLabelGrowsItsRow)
{
    const QString three_lines
        = QStringLiteral("ชั้นแผนที่ที่มีชื่อยาวมากจนต้องขึ้นบรรทัดใหม่หลายบรรทัด สำหรับทดสอบความสูงของแถว");
    bridge.set_map_layer_rows({ MapLayerRow { "long", three_lines, true } });
    QQuickItem* row = below("MapLayerToggleRow");
    QQuickItem* label = in(row, "label");
    EXPECT_GT(label->property("lineCount").toInt(), 1);
    // The label decides the height once it needs more than 22 px: a label 17 high keeps the row at
    // 30, one 51 high makes it 59.
    EXPECT_NEAR(row->height(), std::max(label->implicitHeight() + 8, 30.0), 0.5);
}

// --- Prime section -----------------------------------------------------------------------

struct PrimeClickCase
{
    // The value in sent is compared just when calls is 1; the locked cases leave it unread.
    const char* name;
    bool done, locked;
    int calls;
    bool sent;
    Qt::CursorShape cursor;
};

class PrimeClicks : public SidePanel, public ::testing::WithParamInterface<PrimeClickCase>
{
};

TEST_P(PrimeClicks, UnlockedRowsTickOrUntick)
{
    const PrimeClickCase& c = GetParam();
    QList<QPair<QString, bool>> sent;
    bridge.on_prime_step_toggle([&](const QString& id, bool done) { sent << qMakePair(id, done); });
    bridge.set_prime_step_rows({ step("mud", 3, c.done, c.locked) });
    QQuickItem* row = below("MapPrimeConditionRow");
    ASSERT_TRUE(row);
    // The hand cursor tells the user that a row can be ticked, so a locked row has to show the
    // plain arrow.
    EXPECT_EQ(in(row, "stepTouch")->cursor().shape(), c.cursor) << c.name;
    click_item(row);
    // Fatal, because the first entry is read next and must exist when a call is expected.
    ASSERT_EQ(sent.size(), c.calls) << c.name;
    if (c.calls) {
        EXPECT_EQ(sent[0].first, QStringLiteral("mud"));
        EXPECT_EQ(sent[0].second, c.sent) << c.name;
    }
    // A passed step shows a tick in place of its number, locked or not. The click does not change
    // it here, as the rows on the bridge stay as they were.
    EXPECT_EQ(shown_text(in(row, "stepGlyph")), c.done ? QStringLiteral("✓") : QStringLiteral("3")) << c.name;
}

// An unlocked row asks for the opposite of its state: "open" sends true and "done" sends false.
INSTANTIATE_TEST_SUITE_P(Cases, PrimeClicks,
    ::testing::Values(PrimeClickCase { "open", false, false, 1, true, Qt::PointingHandCursor },
        PrimeClickCase { "done", true, false, 1, false, Qt::PointingHandCursor },
        PrimeClickCase { "locked_open", false, true, 0, false, Qt::ArrowCursor },
        PrimeClickCase { "locked_done", true, true, 0, false, Qt::ArrowCursor }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidePanel, PrimeRowCardGeometryAndColours)
{
    // The first row has neither detail nor tick; the second has both, so the two cards show the
    // low and the tall form and the open and the passed colours.
    bridge.set_prime_step_rows(
        { step("a", 1, false, false), step("b", 12, true, false, QStringLiteral("ที่แหล่งน้ำไหนก็ได้")) });
    ASSERT_TRUE(next_frame(window()));
    const QList<QQuickItem*> rows = all("MapPrimeConditionRow");
    ASSERT_EQ(rows.size(), 2);
    // One line without detail: the badge decides, a 30 px card.
    EXPECT_EQ(rows[0]->height(), 30);
    EXPECT_EQ(rows[0]->width(), 268);
    EXPECT_FALSE(in(rows[0], "MapPrimeConditionDetail"));
    QQuickItem* label = in(rows[1], "stepLabel");
    QQuickItem* detail = in(rows[1], "MapPrimeConditionDetail");
    ASSERT_TRUE(detail);
    // The taller of the 18 px badge and the two texts, with 6 px above and below. Texts of 17 and
    // 14 give 31 + 12 = 43; a lone label of 17 leaves it to the badge, 18 + 12 = 30.
    EXPECT_NEAR(rows[1]->height(), std::max(18.0, label->height() + detail->height()) + 12, 0.5);
    EXPECT_EQ(item_rect(label, rows[1]).topLeft(), QPointF(34, 6));
    EXPECT_EQ(item_rect(detail, rows[1]).topLeft(), QPointF(34, 6 + label->height()));
    // From the label's left edge at 34 to 8 px before the card's right edge: 268 - 34 - 8.
    EXPECT_EQ(label->width(), 226);
    EXPECT_EQ(item_rect(in(rows[1], "stepBadge"), rows[1]), QRectF(8, 6, 18, 18));
    QQuickItem* glyph = in(rows[0], "stepGlyph");
    EXPECT_NEAR(glyph->x(), (18 - glyph->width()) / 2, 0.5);
    EXPECT_NEAR(glyph->y(), (18 - glyph->height()) / 2, 0.5);
    // Passed and open looks.
    EXPECT_TRUE(near_colour(colour_of(rows[0]), QColor("#CC241938")));
    // A border is a grouped property, an object with a colour of its own, so it takes two steps to
    // read.
    EXPECT_TRUE(near_colour(rows[0]->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor("#22B48CFF")));
    EXPECT_TRUE(near_colour(colour_of(rows[1]), QColor("#143DDC84")));
    EXPECT_TRUE(near_colour(rows[1]->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor("#593DDC84")));
    EXPECT_TRUE(near_colour(colour_of(in(rows[1], "stepBadge")), QColor("#3DDC84")));
    EXPECT_TRUE(near_colour(colour_of(in(rows[0], "stepBadge")), QColor("#14FFFFFF")));
    EXPECT_TRUE(near_colour(colour_of(in(rows[1], "stepGlyph")), QColor("#0B1A10")));
    EXPECT_TRUE(near_colour(colour_of(detail), QColor("#BCB1CF")));
    EXPECT_NEAR(detail->property("font").value<QFont>().pointSizeF() * 96 / 72, 10.5, 0.01);
    // The rows stand 8 apart, after the empty notice.
    EXPECT_NEAR(place(rows[0]).y(), place(below("MapPrimeEmptyNotice")).bottom() + 8, 0.5);
    EXPECT_NEAR(place(rows[1]).y(), place(rows[0]).bottom() + 8, 0.5);
    EXPECT_NEAR(place(below("cannibalWarning")).y(), place(rows[1]).bottom() + 8, 0.5);
    // A detail that goes away takes its height with it.
    bridge.set_prime_step_rows({ step("a", 1, false, false), step("b", 12, true, false) });
    ASSERT_TRUE(next_frame(window()));
    // The row is still the same item, updated in place, and has lost the detail's height without
    // being made anew.
    EXPECT_EQ(rows[1]->height(), 30);
}

TEST_F(SidePanel, DeadlineNoteShowsWhileThereIsAText)
{
    EXPECT_FALSE(below("MapPrimeDeadlineNote"));
    const QString note = QStringLiteral("โตเกิน 75% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ");
    bridge.set_prime_summary_text(note);
    ASSERT_TRUE(next_frame(window()));
    QQuickItem* n = below("MapPrimeDeadlineNote");
    ASSERT_TRUE(n);
    EXPECT_EQ(shown_text(n), note);
    EXPECT_TRUE(near_colour(colour_of(n), QColor("#FF5A64")));
    EXPECT_NEAR(n->property("font").value<QFont>().pointSizeF() * 96 / 72, 11.5, 0.01);
    EXPECT_EQ(place(n).topLeft(), QPointF(16, place(below("MapPrimeEmptyNotice")).bottom() + 8));
    EXPECT_EQ(n->width(), 268);
    bridge.set_prime_summary_text(QString());
    ASSERT_TRUE(next_frame(window()));
    // An empty text removes the note instead of leaving an empty line, and the check below shows
    // that its gap is closed too.
    EXPECT_FALSE(below("MapPrimeDeadlineNote"));
    EXPECT_NEAR(place(below("cannibalWarning")).y(), place(below("MapPrimeEmptyNotice")).bottom() + 8, 0.5);
}

TEST_F(SidePanel, BadgeWhileTheDinosaurIsKnownElseTheNotice)
{
    // No dinosaur is known at the start. The badge and the notice take turns: each is made when
    // the other goes.
    EXPECT_FALSE(below("MapPrimeProgressBadge"));
    QQuickItem* notice = below("MapPrimeEmptyNotice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(shown_text(notice), QStringLiteral("เข้าเกมแล้วเงื่อนไข Prime จะขึ้นที่นี่"));
    EXPECT_EQ(notice->width(), 268);

    bridge.set_dino_known(true);
    ASSERT_TRUE(next_frame(window()));
    EXPECT_FALSE(below("MapPrimeEmptyNotice"));
    QQuickItem* badge = below("MapPrimeProgressBadge");
    ASSERT_TRUE(badge);
    QQuickItem* text = in(badge, "badgeLabel");
    // Until the bridge gives a text, the badge shows a dash.
    EXPECT_EQ(shown_text(text), QStringLiteral("–"));
    EXPECT_NEAR(badge->width(), text->implicitWidth() + 20, 0.5);
    EXPECT_EQ(badge->height(), 24);
    QQuickItem* row = below("primeHeadingRow");
    EXPECT_NEAR(item_rect(badge, row).x(), 268 - badge->width(), 0.5);
    EXPECT_EQ(item_rect(badge, row).y(), 0);
    // The title gives way to the badge: a badge label 40 wide makes the badge 60 and leaves the
    // title 208.
    EXPECT_NEAR(below("primeHeading")->width(), 268 - badge->width(), 0.5);
    EXPECT_TRUE(near_colour(colour_of(badge), QColor("#24BCB1CF")));
    EXPECT_TRUE(near_colour(colour_of(text), QColor("#F5F1FB")));

    bridge.set_prime_passed_text(QStringLiteral("ผ่าน 5/5"));
    // The text and the flag are set apart from each other; the flag turns the badge and its text
    // green, and the words are not looked at for it.
    bridge.set_prime_passed_flag(true);
    EXPECT_EQ(shown_text(text), QStringLiteral("ผ่าน 5/5"));
    EXPECT_TRUE(near_colour(colour_of(text), QColor("#3DDC84")));
    EXPECT_TRUE(near_colour(colour_of(badge), QColor("#243DDC84")));
    EXPECT_NEAR(badge->width(), text->implicitWidth() + 20, 0.5);
    ASSERT_TRUE(next_frame(window()));
    // The warning follows the heading row when nothing else is there.
    EXPECT_NEAR(place(below("cannibalWarning")).y(), place(row).bottom() + 8, 0.5);
    // Unknown again: the title has the row to itself.
    bridge.set_dino_known(false);
    ASSERT_TRUE(next_frame(window()));
    EXPECT_FALSE(below("MapPrimeProgressBadge"));
    // With the badge gone the title takes back its share of the row.
    EXPECT_EQ(below("primeHeading")->width(), 268);
    EXPECT_NEAR(place(below("MapPrimeEmptyNotice")).y(), place(row).bottom() + 8, 0.5);
}

// The steps depend on the rows set on the bridge, not on a known dinosaur, so the notice stands
// above them instead of in their place.
TEST_F(SidePanel, PrimeRowsShowAlsoWithoutADinosaur)
{
    bridge.set_prime_step_rows({ step("a", 1, false, false) });
    ASSERT_TRUE(next_frame(window()));
    ASSERT_TRUE(below("MapPrimeEmptyNotice"));
    ASSERT_TRUE(below("MapPrimeConditionRow"));
    EXPECT_GT(place(below("MapPrimeConditionRow")).y(), place(below("MapPrimeEmptyNotice")).y());
}

// --- Plain text -------------------------------------------------------------------------

TEST_F(SidePanel, ServiceAndPlayerStringsShowAsPlainText)
{
    // Read as rich text, this would show a bold x without its tags and ask for an image. As plain
    // text the string appears letter for letter.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/p.png\">");
    bridge.set_is_admin(true);
    bridge.set_map_hint_text(markup);
    bridge.set_game_status_text(markup);
    bridge.set_prime_summary_text(markup);
    bridge.set_shared_pin_rows({ pin("p1", markup, false, markup, QStringLiteral("14:30")) });
    bridge.set_adminmap_player_rows({ PositionRow { markup, QString(), 0, 1, 1, false } });
    bridge.set_map_layer_rows({ MapLayerRow { "x", markup, false } });
    bridge.set_prime_step_rows({ { QStringLiteral("a"), 1, markup, markup, false, false } });
    ASSERT_TRUE(next_frame(window()));
    struct Where
    {
        const char* name;
        QString text;
    };
    // The owner line is the one place where the string is joined to other words, so its expected
    // text is built the same way.
    const Where shown[] = { { "hintLine", markup }, { "gameStatus", markup },
        { "MapPrimeDeadlineNote", markup }, { "pinName", markup },
        { "ownerLine", markup + QStringLiteral(" · ถึง 14:30") }, { "playerName", markup },
        { "label", markup }, { "stepLabel", markup }, { "MapPrimeConditionDetail", markup } };
    for (const Where& w : shown) {
        // Items are matched by name and text together, because "label" is also the name of the
        // text in the panel's buttons.
        const auto texts = items_below(column(), [&](QQuickItem* i) {
            return i->objectName() == QLatin1String(w.name) && i->property("text").toString() == w.text;
        });
        // Without a match the loop below would run over nothing and pass, so an empty result has
        // to fail here.
        ASSERT_FALSE(texts.isEmpty()) << w.name;
        // The format is compared by its number, as property() gives it: 0 is Text.PlainText.
        for (QQuickItem* t : texts)
            EXPECT_EQ(t->property("textFormat").toInt(), 0) << w.name;
    }
    // Nothing in the panel reads its text as markup.
    const auto styled = items_below(column(), [](QQuickItem* i) {
        // The first test is on the property's presence, since reading a missing one also gives 0.
        // The last keeps to items that show a "<", so fixed texts without one may have another
        // format. This catches an item not named in the table above.
        return i->metaObject()->indexOfProperty("textFormat") >= 0 && i->property("textFormat").toInt() != 0
            && i->property("text").toString().contains(QLatin1Char('<'));
    });
    EXPECT_TRUE(styled.isEmpty());
}

} // namespace
