// The bag page's tab bodies in the signed-in window under Xvfb: the storage
// card with its note, slot cards, buttons and operation panel; the corpse bag
// with its grid, cards and shop link; the pass tab's place; plain text.
#include "page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Pushes row data and flags into the bridge, waits for the QML page to follow, then compares item
// geometry, text and colours and records what clicks report back. The row builders supply
// ready-made slot and corpse data. The Bag fixture selects a tab and opens the page on it: storage
// by default, the corpse tab through Corpses, while the pass tab is reached by switching later.
// Items appear asynchronously after a setter, so tests wait for an item by name before they read
// it.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;
using namespace Qt::StringLiterals;

namespace {

// Builds the row of a slot with nothing stored. The badge changes above slot 2, so slot 2 gets "2"
// and slot 3 gets "P". Being in the game decides both the detail text and whether the store button
// acts; swap and idle flags keep the row type's defaults.
StashSlotRow empty_slot(int slot, bool in_game)
{
    StashSlotRow r;
    r.slot = slot;
    r.badge = slot > 2 ? QStringLiteral("P") : QString::number(slot);
    r.title = QStringLiteral(u"ช่องว่าง");
    r.detail = in_game ? QStringLiteral(u"เก็บ Rex เข้าช่องนี้ได้") : QStringLiteral(u"เข้าเกมก่อนแล้วเก็บไดโนได้");
    r.action = QStringLiteral("store");
    r.action_label = QStringLiteral(u"🧳 เก็บตัว");
    r.empty = true;
    r.can_act = in_game;
    return r;
}

// Builds an occupied row. Restoring needs the same species and no running operation, while
// swapping ignores the species and is refused only when busy or when the badge is the star. So
// stored_slot(1, "1", false) cannot restore but can still swap.
StashSlotRow stored_slot(int slot, const QString& badge, bool same, bool busy = false)
{
    StashSlotRow r;
    r.slot = slot;
    r.badge = badge;
    r.title = QStringLiteral("Tyrannosaurus");
    r.detail = QStringLiteral("adult · Prime 3/10");
    r.species_id = QStringLiteral("tyrannosaurus");
    r.action = QStringLiteral("restore");
    r.action_label = QStringLiteral(u"🦖 ปล่อย");
    r.can_act = same && !busy;
    r.can_swap = !busy && badge != QStringLiteral(u"★");
    r.idle = !busy;
    return r;
}

// The name is UTF-16 because it holds Thai text; id and size go through Latin-1, so they must stay
// plain keys.
BagCorpseRow corpse(const char* id, const char16_t* name, const char* size, int count)
{
    return { QString::fromLatin1(id), QString::fromUtf16(name), QString::fromLatin1(size), count };
}

// Fills the last row of five with default-made entries, as the grid tests expect: 7 rows become 10
// and 1 becomes 5, while an empty list or an exact multiple stays as it is. The list is taken by
// value, so the caller's copy does not grow.
QList<BagCorpseRow> padded(QList<BagCorpseRow> rows)
{
    while (rows.size() % 5)
        rows << BagCorpseRow {};
    return rows;
}

class Bag : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this check keeps the
        // fixture from going on with a window that failed to come up.
        if (HasFatalFailure())
            return;
        // The tab is chosen before the page opens, so the page comes up on the wanted body with no
        // switch in between.
        bridge.set_bag_tab(tab);
        ASSERT_NE(open("bag", "BagPageHost"), nullptr);
    }
    // Dereferences the item without a null check, so the named item must already exist; wait for
    // it first or check it by pointer.
    QString text_of(const char* name) const { return in_host(name)->property("text").toString(); }
    // Card names count from 0 in row order, not by slot number. The result is null while no such
    // card exists, which is what the waits and the absence checks rely on.
    QQuickItem* card(int i) const
    {
        return in_host(QStringLiteral("slotCard%1").arg(i).toLatin1().constData());
    }
    // Searches below one root. The cards repeat the same child names, so the root decides whose
    // button or label is found.
    QQuickItem* in(QQuickItem* root, const char* name) const { return quick_test::find_item(root, name); }
    // Read once by Bag::SetUp. A derived fixture must set it before calling that, or the page
    // opens on tab 0.
    int tab = 0;
};

class Storage : public Bag
{
};

struct NoteCase
{
    bool online, failed;
    const char16_t* note;
};
// Storage supplies the window and WithParamInterface the case, so SetUp runs anew for each note.
class StorageNote : public Storage, public ::testing::WithParamInterface<NoteCase>
{
};

} // namespace

// No rows are set here, so the note must stand alone, with neither cards nor an operation panel
// beside it.
TEST_P(StorageNote, BeforeAnyStateTheCardShowsTitleRulesAndTheNote)
{
    bridge.set_server_online(GetParam().online);
    bridge.set_stash_load_failed(GetParam().failed);
    ASSERT_TRUE(wait_until([&] { return in_host("DinoStorageStatusNote") != nullptr; }));
    EXPECT_EQ(text_of("storageTitle"), QStringLiteral(u"คลังไดโนเสาร์ · 2 ช่อง"));
    EXPECT_EQ(text_of("storageRules"),
        QStringLiteral(u"ฝาก / ปล่อย: อยู่นิ่ง 60 วินาที · ปล่อยได้เฉพาะสายพันธุ์เดียวกัน · การลบต้องยืนยันก่อน"));
    // The item can exist before its text has followed the two flags, so the text is waited for
    // separately.
    EXPECT_TRUE(
        wait_until([&] { return text_of("DinoStorageStatusNote") == QString::fromUtf16(GetParam().note); }));
    EXPECT_EQ(in_host("StashOpPanel"), nullptr);
    EXPECT_EQ(card(0), nullptr);
    // The card: padding 18, 10 between cells; 20 px under the header row.
    const QRectF tab_rect = rect_of(in_host("DinoStorageTab"));
    EXPECT_EQ(tab_rect.x(), 20);
    EXPECT_EQ(tab_rect.width(), 1000);
    const QRectF title = rect_of(in_host("storageTitle"));
    const QRectF note = rect_of(in_host("DinoStorageStatusNote"));
    // The tab item is the card itself: content starts 18 px in from its left and top, and the
    // note, as the last cell, ends 18 px above its bottom.
    EXPECT_EQ(title.topLeft(), tab_rect.topLeft() + QPointF(18, 18));
    EXPECT_NEAR(note.bottom() + 18, tab_rect.bottom(), 0.5);
    EXPECT_NEAR(rect_of(in_host("storageRules")).y(), title.bottom() + 10, 0.5);
}

// Cases are named by index because GoogleTest accepts only ASCII letters, digits and underscores
// in a name, which rules out the Thai text.
INSTANTIATE_TEST_SUITE_P(Cases, StorageNote,
    ::testing::Values(NoteCase { false, false, u"เชื่อมต่อเว็บไซต์ไม่ได้ · ข้อมูลช่องเก็บจะขึ้นเมื่อเชื่อมต่อได้" },
        NoteCase { true, false, u"กำลังโหลดช่องเก็บไดโน…" },
        NoteCase { true, true, u"โหลดช่องเก็บไดโนไม่ได้ · ลองเปิดหน้านี้ใหม่" }),
    [](const auto& info) { return "note" + std::to_string(info.index); });

// Two cards share a row, and an odd last one spans it. Inside the 18 px padding 964 px remain, so
// the first two are (964 - 10) / 2 = 477 wide, the second starts at 38 + 477 + 10 = 525, and the
// third is 964 wide.
TEST_F(Storage, ThreeSlotsMakeTwoRowsAndTheLastCardTakesTheWidth)
{
    // The title takes its number from this setter and not from the row list: it reads 4 here
    // although three rows follow.
    bridge.set_stash_active_slots(4);
    bridge.set_stash_slot_rows(
        { empty_slot(1, false), stored_slot(3, "P", false), stored_slot(5, u"★"_s, false) });
    ASSERT_TRUE(wait_until([&] { return card(2) != nullptr; }));
    // Rows replace the note, whatever the online and load flags say at this point.
    EXPECT_EQ(in_host("DinoStorageStatusNote"), nullptr);
    EXPECT_EQ(text_of("storageTitle"), QStringLiteral(u"คลังไดโนเสาร์ · 4 ช่อง"));
    const QRectF a = rect_of(card(0)), b = rect_of(card(1)), c = rect_of(card(2));
    const qreal inner = 1000 - 36;
    EXPECT_NEAR(a.width(), (inner - 10) / 2, 0.5);
    EXPECT_NEAR(b.width(), a.width(), 0.5);
    EXPECT_NEAR(b.x(), a.right() + 10, 0.5);
    EXPECT_EQ(a.y(), b.y());
    EXPECT_EQ(c.x(), a.x());
    EXPECT_NEAR(c.width(), inner, 0.5);
    EXPECT_NEAR(c.y(), a.bottom() + 10, 0.5);
    for (const QRectF& r : { a, b, c })
        EXPECT_EQ(r.height(), 232);
    EXPECT_EQ(a.x(), 20 + 18);

    // One line per card: the label joins the slot number with a suffix that follows the badge,
    // none for "1", one for "P" and another for the star.
    const struct
    {
        int card;
        const char16_t* label;
        const char16_t* status;
        const char* status_colour;
        // Eight-digit colours are read by QColor as alpha first, so #22B48CFF is B48CFF at alpha
        // 0x22, not a colour ending in an alpha byte.
        const char* border;
        const char* title_colour;
    } looks[] = { { 0, u"ช่อง 1", u"ว่าง", "#BCB1CF", "#22B48CFF", "#BCB1CF" },
        { 1, u"ช่อง 3 · KEMRAPASS", u"ฝากแล้ว", "#F2A93B", "#59F2A93B", "#F5F1FB" },
        { 2, u"ช่อง 5 · ช่องพิเศษ", u"ฝากแล้ว", "#F2A93B", "#59F2A93B", "#F5F1FB" } };
    for (const auto& l : looks) {
        QQuickItem* k = card(l.card);
        EXPECT_EQ(in(k, "slotLabel")->property("text").toString(), QString::fromUtf16(l.label));
        EXPECT_EQ(in(k, "slotStatus")->property("text").toString(), QString::fromUtf16(l.status));
        EXPECT_TRUE(near_colour(colour_of(in(k, "slotStatus")), QColor(l.status_colour))) << l.card;
        // A Rectangle's border is a grouped property, so its colour is reached through the object
        // that the border property returns.
        EXPECT_TRUE(near_colour(
            in(k, "slotBody")->property("border").value<QObject*>()->property("color").value<QColor>(),
            QColor(l.border)))
            << l.card;
        EXPECT_TRUE(near_colour(colour_of(in(k, "slotTitle")), QColor(l.title_colour))) << l.card;
        // The status word ends at the content's right edge, 16 px in.
        EXPECT_NEAR(rect_of(in(k, "slotStatus")).right(), rect_of(k).right() - 16, 0.5);
    }
    // Occupied: picture, no "+"; empty: "+" only.
    EXPECT_NE(in(card(1), "DinoSlotPicture"), nullptr);
    // Picture and plus mark exclude each other; the one not in use is absent from the item tree
    // rather than hidden.
    EXPECT_EQ(in(card(1), "DinoSlotEmptyMark"), nullptr);
    EXPECT_EQ(in(card(0), "DinoSlotPicture"), nullptr);
    EXPECT_NE(in(card(0), "DinoSlotEmptyMark"), nullptr);
}

struct EmptyCase
{
    bool in_game;
    const char16_t* detail;
    // Expected opacity of the main button: 1.0 when it acts, 0.45 when it is dimmed.
    double opacity;
};
class EmptySlot : public Storage, public ::testing::WithParamInterface<EmptyCase>
{
};

// The button stays in place when the player is out of the game; it is only dimmed and stops
// reporting clicks.
TEST_P(EmptySlot, ShowsThePlusAndTheGoldStoreButton)
{
    bridge.set_stash_slot_rows({ empty_slot(1, GetParam().in_game) });
    ASSERT_TRUE(wait_until([&] { return card(0) != nullptr; }));
    QQuickItem* k = card(0);
    EXPECT_EQ(in(k, "slotDetail")->property("text").toString(), QString::fromUtf16(GetParam().detail));
    QQuickItem* plus = in(k, "emptyMark");
    const QRectF frame = rect_of(in(k, "pictureFrame"));
    EXPECT_EQ(frame.size(), QSizeF(96, 72));
    EXPECT_EQ(plus->property("font").value<QFont>().pixelSize(), 36);
    // Centres are compared instead of edges, because the glyph's own size depends on the font.
    EXPECT_NEAR(rect_of(plus).center().x(), frame.center().x(), 0.5);
    EXPECT_NEAR(rect_of(plus).center().y(), frame.center().y(), 0.5);
    QQuickItem* button = in(k, "slotMainButton");
    EXPECT_EQ(button->property("kind").toString(), "gold");
    EXPECT_EQ(button->property("text").toString(), QStringLiteral(u"🧳 เก็บตัว"));
    EXPECT_DOUBLE_EQ(button->opacity(), GetParam().opacity);
    // Neither swap nor delete on an empty slot: the main button spans the row.
    EXPECT_EQ(in(k, "DinoSlotSwapButton"), nullptr);
    EXPECT_EQ(in(k, "DinoSlotDeleteButton"), nullptr);
    // The 32 px are the 16 px insets on both sides of the card, so no room is held back for the
    // missing side buttons.
    EXPECT_NEAR(button->width(), rect_of(k).width() - 32, 0.5);
    EXPECT_EQ(rect_of(button).bottom(), rect_of(k).bottom() - 16);

    QList<int> calls;
    bridge.on_stash_slot_action([&](int i, const QString&) { calls << i; });
    click(button);
    // Slot 1 is reported as index 0. Out of the game the same click must leave the list empty.
    EXPECT_EQ(calls, GetParam().in_game ? QList<int> { 0 } : QList<int> {});
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptySlot,
    ::testing::Values(
        EmptyCase { true, u"เก็บ Rex เข้าช่องนี้ได้", 1.0 }, EmptyCase { false, u"เข้าเกมก่อนแล้วเก็บไดโนได้", 0.45 }),
    [](const auto& info) { return info.param.in_game ? "in_game" : "out_of_game"; });

// Callbacks carry the card's index, one less than the slot number: clicking the card of slot 4
// reports 3.
TEST_F(Storage, ButtonsCallWithTheZeroBasedSlotAndLeaveWhileBusy)
{
    // The first card is of another species and the last of the same one, so swap is tried where
    // restore is not allowed and restore where it is.
    bridge.set_stash_slot_rows(
        { stored_slot(1, "1", false), empty_slot(2, true), empty_slot(3, true), stored_slot(4, "P", true) });
    ASSERT_TRUE(wait_until([&] { return card(3) != nullptr; }));
    QList<QPair<int, QString>> actions;
    QList<int> deletes;
    bridge.on_stash_slot_action([&](int i, const QString& a) { actions << qMakePair(i, a); });
    bridge.on_stash_delete([&](int i) { deletes << i; });
    click(in(card(3), "slotMainButton"));
    click(in(card(0), "DinoSlotSwapButton"));
    click(in(card(0), "DinoSlotDeleteButton"));
    // Restore and swap arrive through one callback, told apart by the action string and kept in
    // click order. Delete has a callback of its own and must not show up in this list.
    EXPECT_EQ(actions, (QList<QPair<int, QString>> { { 3, "restore" }, { 0, "swap" } }));
    EXPECT_EQ(deletes, QList<int> { 0 });

    // Main, swap, delete: 8 px apart, the side buttons as wide as label + 30.
    QQuickItem* k = card(0);
    const QRectF main = rect_of(in(k, "slotMainButton"));
    const QRectF swap = rect_of(in(k, "DinoSlotSwapButton"));
    const QRectF del = rect_of(in(k, "DinoSlotDeleteButton"));
    EXPECT_NEAR(swap.x(), main.right() + 8, 0.5);
    EXPECT_NEAR(del.x(), swap.right() + 8, 0.5);
    EXPECT_NEAR(del.right(), rect_of(k).right() - 16, 0.5);
    EXPECT_NEAR(swap.width(), in(k, "DinoSlotSwapButton")->property("label_width").toReal() + 30, 0.5);
    EXPECT_NEAR(del.width(), in(k, "DinoSlotDeleteButton")->property("label_width").toReal() + 30, 0.5);
    EXPECT_EQ(swap.height(), 36);
    EXPECT_EQ(in(k, "DinoSlotSwapButton")->property("kind").toString(), "gold");
    EXPECT_EQ(in(k, "DinoSlotDeleteButton")->property("kind").toString(), "ghost");
    EXPECT_EQ(in(card(3), "slotMainButton")->property("kind").toString(), "primary");

    // An operation under way: every main button dimmed, no swap or delete.
    bridge.set_stash_slot_rows({ stored_slot(1, "1", false, true), empty_slot(2, false), empty_slot(3, false),
        stored_slot(4, "P", true, true) });
    // The swap button vanishing from the first card shows that the busy rows have arrived; the
    // loop below can then read without waiting.
    ASSERT_TRUE(wait_until([&] { return in(card(0), "DinoSlotSwapButton") == nullptr; }));
    // Both kinds of row are covered: stored ones are blocked by busy, empty ones by not being able
    // to act.
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(in(card(i), "slotMainButton")->opacity(), 0.45) << i;
        EXPECT_EQ(in(card(i), "DinoSlotDeleteButton"), nullptr) << i;
        EXPECT_EQ(in(card(i), "DinoSlotSwapButton"), nullptr) << i;
    }
}

// A panel row with what it should produce. The last number in the row picks the tone: 0 gives
// amber, 1 green, 2 red, and 3 falls back to amber.
struct OpCase
{
    const char* name;
    StashOpRow row;
    // Whether the hint and the cancel button should exist at all. The hint follows a non-empty
    // hint string in the row, the button the row's flag.
    bool hint, cancel;
    const char* border;
    const char* fill;
};
class OpPanel : public Storage, public ::testing::WithParamInterface<OpCase>
{
};

// The panel is the last thing in the storage card, so its bottom edge is measured from the card's
// bottom padding.
TEST_P(OpPanel, ShowsBadgeTitleHintCancelInTheToneColour)
{
    const OpCase& c = GetParam();
    bridge.set_stash_op_rows({ c.row });
    ASSERT_TRUE(wait_until([&] { return in_host("stashOpBox") != nullptr; }));
    QQuickItem* box = in_host("stashOpBox");
    // The box can exist before the column has placed it, so its final position is awaited before
    // the rectangles are taken; rectangles read earlier would hold a stale layout.
    EXPECT_TRUE(wait_until([&] {
        return std::abs(rect_of(box).bottom() - (rect_of(in_host("DinoStorageTab")).bottom() - 18)) < 0.5;
    }));
    const QRectF panel = rect_of(box);
    const QRectF tab_rect = rect_of(in_host("DinoStorageTab"));
    EXPECT_EQ(panel.height(), 52);
    EXPECT_EQ(panel.x(), tab_rect.x() + 18);
    EXPECT_EQ(panel.width(), tab_rect.width() - 36);
    EXPECT_NEAR(panel.bottom(), tab_rect.bottom() - 18, 0.5);
    EXPECT_EQ(box->property("radius").toReal(), 10);
    EXPECT_TRUE(near_colour(
        box->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(c.border)));
    EXPECT_TRUE(near_colour(colour_of(box), QColor(c.fill)));
    // Badge and title are compared with the row itself, so a new case needs no second copy of its
    // strings.
    EXPECT_EQ(text_of("stashOpBadge"), c.row.icon);
    EXPECT_GE(in_host("stashOpBadge")->width(), 30);
    EXPECT_EQ(text_of("stashOpTitle"), c.row.text);
    EXPECT_EQ(in_host("StashOpHint") != nullptr, c.hint);
    if (c.hint) {
        EXPECT_EQ(text_of("StashOpHint"), c.row.hint);
    }
    EXPECT_EQ(in_host("StashOpCancelButton") != nullptr, c.cancel);
    const QRectF title = rect_of(in_host("stashOpTitle"));
    if (c.cancel) {
        const QRectF button = rect_of(in_host("stashCancelButton"));
        EXPECT_EQ(button.height(), 28);
        // The button is centred in the panel: (52 - 28) / 2 = 12.
        EXPECT_NEAR(button.y(), panel.y() + 12, 0.5);
        EXPECT_NEAR(button.right(), panel.right() - 8, 0.5);
        EXPECT_NEAR(button.width(), in_host("stashCancelButton")->property("label_width").toReal() + 20, 0.5);
        EXPECT_NEAR(title.right() + 12, button.x(), 0.5);
        int cancels = 0;
        bridge.on_stash_cancel([&] { ++cancels; });
        click(in_host("stashCancelButton"));
        click(in_host("stashCancelButton"));
        // Each click is reported, so the panel does not disarm the button after the first one; the
        // row on the bridge is unchanged between them.
        EXPECT_EQ(cancels, 2);
    } else {
        // Without a cancel button the title takes over its space, up to the same 8 px from the
        // right edge.
        EXPECT_NEAR(title.right(), panel.right() - 8, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpPanel,
    ::testing::Values(OpCase { "wait",
                          { u"42"_s, u"เก็บไดโนลงช่อง 2"_s, u"เก็บไดโนลงช่อง 2"_s,
                              u"อยู่นิ่ง ๆ อย่าขยับและอย่าโดนตี อีก 42 วิ"_s, true, 0 },
                          true, true, "#F2A93B", "#1AF2A93B" },
        OpCase { "working", { u"⏳"_s, u"เก็บไดโนลงช่อง 2"_s, u"กำลังเก็บ"_s, {}, false, 0 }, false, false,
            "#F2A93B", "#1AF2A93B" },
        OpCase { "done", { u"✅"_s, {}, u"เก็บแล้ว"_s, {}, false, 1 }, false, false, "#3DDC84", "#1F3DDC84" },
        OpCase { "fail", { u"✖"_s, {}, u"โดนตี"_s, {}, false, 2 }, false, false, "#E5484D", "#24E5484D" },
        OpCase { "other", { u"✖"_s, {}, u"ปล่อยไดโนจากช่อง 1"_s, {}, false, 3 }, false, false, "#F2A93B",
            "#1AF2A93B" }),
    [](const auto& info) { return std::string(info.param.name); });

// A panel needs no slot rows: with only an operation set, the note stays and the panel is placed
// 10 px below it.
TEST_F(Storage, OperationPanelStandsUnderTheNoteWhenThereAreNoSlots)
{
    bridge.set_stash_op_rows({ { u"⏳"_s, {}, u"กำลังเก็บ"_s, {}, false, 0 } });
    ASSERT_TRUE(wait_until([&] { return in_host("stashOpBox") != nullptr; }));
    // The column places the new panel on its next layout pass.
    EXPECT_TRUE(wait_until([&] {
        return std::abs(rect_of(in_host("stashOpBox")).y()
                   - (rect_of(in_host("DinoStorageStatusNote")).bottom() + 10))
            < 0.5;
    }));
    // An empty list removes the panel from the tree instead of leaving an empty box.
    bridge.set_stash_op_rows({});
    EXPECT_TRUE(wait_until([&] { return in_host("StashOpPanel") == nullptr; }));
}

// The side view: fitted 3 : 1 into the frame, sand tint; mirrored grey-green;
// an unknown key draws nothing and keeps its size.
TEST_F(Storage, SpeciesPictureFitsTheFrameAndUnknownKeysDrawNothing)
{
    // Kept as a variable because the loop at the end sends the same row again with only the
    // species key changed.
    StashSlotRow row = stored_slot(1, "1", false);
    bridge.set_stash_slot_rows({ row });
    ASSERT_TRUE(wait_until([&] { return in(card(0), "speciesPicture") != nullptr; }));
    QQuickItem* picture = in(card(0), "speciesPicture");
    // Status 1 is Image.Ready. The painted size means nothing until the picture has loaded.
    ASSERT_TRUE(wait_until([&] { return picture->property("status").toInt() == 1; }));
    // The side view painted in its tint, a picture made once per colour.
    EXPECT_EQ(
        picture->property("source").toUrl().toString(), "image://asset/tint/c6ad78/sides/tyrannosaurus.png");
    // A 3 : 1 picture fitted into 96 by 72 is limited by the width: 96 wide, 96 / 3 = 32 high,
    // with free space above and below.
    EXPECT_EQ(picture->property("paintedWidth").toReal(), 96);
    EXPECT_NEAR(picture->property("paintedHeight").toReal(), 32, 0.5);
    QQuickItem* image = in(card(0), "DinoSlotPicture");
    EXPECT_EQ(QSizeF(image->width(), image->height()), QSizeF(96, 72));
    image->setProperty("mirrored", true);
    // Mirroring picks a different file and a different tint rather than flipping the loaded
    // picture, so the source address shows both changes.
    EXPECT_EQ(picture->property("source").toUrl().toString(),
        "image://asset/tint/9da79c/sides/tyrannosaurus-mirrored.png");
    image->setProperty("mirrored", false);

    // Keys are matched by exact case, so the capitalised name counts as unknown just like a
    // foreign key and an empty one.
    for (const char* key : { "Tyrannosaurus", "austroraptor", "" }) {
        row.species_id = QString::fromLatin1(key);
        bridge.set_stash_slot_rows({ row });
        // The item found for the first row is read again after each new list, so this relies on
        // the card being updated in place and not rebuilt.
        EXPECT_TRUE(wait_until([&] {
            return image->property("source").toString() == "image://asset/sides/none.png";
        })) << key;
        EXPECT_EQ(QSizeF(image->width(), image->height()), QSizeF(96, 72));
    }
}

// ---- corpse bag -------------------------------------------------------------

namespace {
class Corpses : public Bag
{
protected:
    void SetUp() override
    {
        // Must come before Bag::SetUp, which reads the value while opening the page.
        tab = 1;
        Bag::SetUp();
    }
    // Index in grid order, fillers included; null until the card has been built.
    QQuickItem* corpse_card(int i) const
    {
        return in_host(QStringLiteral("corpseCard%1").arg(i).toLatin1().constData());
    }
};
} // namespace

// Neither the empty flag nor the rows are touched, so this also pins what a freshly opened corpse
// tab shows.
TEST_F(Corpses, EmptyBagShowsTheHeaderTheNoteAndTheShopLink)
{
    ASSERT_TRUE(wait_until([&] { return in_host("CorpseBagEmptyNote") != nullptr; }));
    EXPECT_EQ(text_of("corpseBagTitle"), QStringLiteral(u"🎒 กระเป๋าซาก"));
    EXPECT_EQ(text_of("corpseBagHint"), QStringLiteral(u"กดเพื่อเสกตรงที่ไดโนคุณยืน (ต้องอยู่ในเกม)"));
    EXPECT_EQ(
        text_of("CorpseBagEmptyNote"), QStringLiteral(u"กระเป๋าว่าง · ซื้อซากหรือเปิดกล่องสุ่ม แล้วซากจะเข้ากระเป๋า"));
    EXPECT_EQ(corpse_card(0), nullptr);
    // The hint keeps its one-line width at the header's right end.
    const QRectF hint = rect_of(in_host("corpseBagHint"));
    // Width equal to implicitWidth means the text is neither wrapped nor cut short.
    EXPECT_NEAR(hint.width(), in_host("corpseBagHint")->implicitWidth(), 0.5);
    EXPECT_NEAR(hint.right(), 20 + 1000 - 18, 0.5);

    // The shop link: label + 20 wide, 28 high, 14 px under the card.
    QQuickItem* link = in_host("corpseShopLink");
    const QRectF card = rect_of(in_host("corpseBagCard"));
    const QRectF l = rect_of(link);
    EXPECT_NEAR(l.width(), link->property("label_width").toReal() + 20, 0.5);
    EXPECT_EQ(l.height(), 28);
    EXPECT_EQ(l.x(), card.x());
    EXPECT_NEAR(l.y(), card.bottom() + 14, 0.5);
    EXPECT_NEAR(card.bottom(), rect_of(in_host("CorpseBagEmptyNote")).bottom() + 18, 0.5);

    // Opens the shop on whichever tab it showed last.
    bridge.set_shop_tab(3);
    QList<int> tab_at_navigate;
    QStringList pages;
    // The tab is read inside the handler, at the moment of navigation; reading it after the click
    // would miss the order of the two.
    bridge.on_navigate([&](const QString& p) {
        pages << p;
        tab_at_navigate << bridge.shop_tab();
    });
    click(link);
    EXPECT_EQ(pages, QStringList { "shop" });
    EXPECT_EQ(tab_at_navigate, QList<int> { 3 });
}

// Four 8 px gaps leave (1000 - 36 - 32) / 5 = 186.4 px per card. Card 7 is column 2 of the second
// row: x = 38 + 2 * 194.4 = 426.8, and y is 202 lower, a 192 px card plus a 10 px gap.
TEST_F(Corpses, SevenKindsFillTwoRowsOfFiveAndPaddingStaysInert)
{
    QList<BagCorpseRow> rows;
    for (int i = 0; i < 7; ++i)
        rows << corpse("deer", u"กวาง", "small", i + 1);
    // The empty flag is separate from the rows, so it has to be cleared as well for the note to
    // go.
    bridge.set_corpse_bag_empty(false);
    bridge.set_corpse_bag_rows(padded(rows));
    ASSERT_TRUE(wait_until([&] { return corpse_card(9) != nullptr; }));
    EXPECT_EQ(in_host("CorpseBagEmptyNote"), nullptr);
    const qreal w = (1000 - 36 - 32) / 5.0;
    for (int i = 0; i < 10; ++i) {
        const QRectF r = rect_of(corpse_card(i));
        EXPECT_NEAR(r.width(), w, 0.5) << i;
        EXPECT_EQ(r.height(), 192) << i;
        EXPECT_NEAR(r.x(), 20 + 18 + (i % 5) * (w + 8), 0.5) << i;
        EXPECT_NEAR(r.y(), rect_of(corpse_card(0)).y() + (i / 5) * 202, 0.5) << i;
        // Fillers are fully transparent but still hold their cells, so the real cards keep a fifth
        // of the width.
        EXPECT_EQ(corpse_card(i)->opacity(), i < 7 ? 1.0 : 0.0) << i;
        // MouseArea's own "enabled" says whether it takes the pointer.
        EXPECT_EQ(in(corpse_card(i), "corpseTouch")->property("enabled").toBool(), i < 7) << i;
    }
    QStringList spawned;
    bridge.on_bag_spawn_corpse([&](const QString& id) { spawned << id; });
    // The filler is clicked first and must add nothing; the one entry in the list then comes from
    // the real card.
    click(corpse_card(8));
    click(corpse_card(1));
    EXPECT_EQ(spawned, QStringList { "deer" });
}

// A bag row with the texts and border it should give; active says whether the card answers to
// hover and click.
struct CardCase
{
    BagCorpseRow row;
    const char16_t* name_line;
    const char16_t* size_line;
    const char* border;
    bool active;
};
class CorpseCard : public Corpses, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(CorpseCard, ShowsNameCountSizeAndReactsOnlyWithSomethingToSpawn)
{
    const CardCase& c = GetParam();
    bridge.set_corpse_bag_empty(false);
    // One row is padded to five, so the card has its usual width and not that of the whole grid.
    bridge.set_corpse_bag_rows(padded({ c.row }));
    ASSERT_TRUE(wait_until([&] { return corpse_card(0) != nullptr; }));
    QQuickItem* k = corpse_card(0);
    EXPECT_EQ(in(k, "corpseName")->property("text").toString(), QString::fromUtf16(c.name_line));
    EXPECT_EQ(in(k, "corpseSize")->property("text").toString(), QString::fromUtf16(c.size_line));
    EXPECT_EQ(in(k, "corpseHint")->property("text").toString(), QStringLiteral(u"✨ กดเพื่อเสก"));
    EXPECT_TRUE(near_colour(colour_of(in(k, "corpseHint")), QColor("#F2A93B")));
    QQuickItem* box = in(k, "corpseCardBox");
    EXPECT_TRUE(near_colour(
        box->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(c.border)));
    EXPECT_EQ(in(k, "corpsePicture")->height(), 96);
    EXPECT_NEAR(in(k, "corpsePicture")->width(), k->width() - 12, 0.5);
    EXPECT_EQ(in(k, "corpseName")->property("font").value<QFont>().pixelSize(), 13);

    QStringList spawned;
    bridge.on_bag_spawn_corpse([&](const QString& id) { spawned << id; });
    hover(kit::centre_of(k));
    // The active card's hover colour is waited for, as it may take a moment to settle; the
    // inactive card must still have its resting fill.
    if (c.active) {
        EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(box), QColor("#0FFFFFFF")); }));
    } else {
        EXPECT_TRUE(near_colour(colour_of(box), QColor("#CC241938")));
    }
    click(k);
    // The callback passes the row's id, not the shown name or the position in the grid.
    EXPECT_EQ(spawned, c.active ? QStringList { c.row.id } : QStringList {});
}

// The size key picks both the size text and the border, and an empty key is treated as small. A
// large count is printed without digit grouping: 10000 stays "10000".
INSTANTIATE_TEST_SUITE_P(Cases, CorpseCard,
    ::testing::Values(
        CardCase { corpse("deer", u"กวาง", "large", 2), u"กวาง × 2", u"ซากขนาดใหญ่", "#809B4DFF", true },
        CardCase { corpse("boar", u"หมูป่า", "medium", 1), u"หมูป่า × 1", u"ซากขนาดกลาง", "#66F2A93B", true },
        CardCase { corpse("goat", u"แพะ", "small", 10000), u"แพะ × 10000", u"ซากขนาดเล็ก", "#3DB48CFF", true },
        CardCase { corpse("goat", u"แพะ", "", 3), u"แพะ × 3", u"ซากขนาดเล็ก", "#3DB48CFF", true },
        // A kind whose count is missing: name only, nothing to spawn.
        CardCase { corpse("crab", u"ปู", "small", -1), u"ปู", u"ซากขนาดเล็ก", "#3DB48CFF", false }),
    [](const auto& info) { return "card" + std::to_string(info.index); });

// ---- pass tab ---------------------------------------------------------------

TEST_F(Bag, PassTabHoldsThePassPageAcrossTheColumnAndRebuildsIt)
{
    // The fixture opened the page on tab 0, so this covers switching on a live page.
    bridge.set_bag_tab(2);
    ASSERT_TRUE(wait_until([&] { return in_host("KemrapassPage") != nullptr; }));
    // QPointer turns null when its object is destroyed. That lets the wait below prove the page is
    // really torn down on leaving the tab, not merely hidden, without touching a dead pointer.
    QPointer<QQuickItem> page = in_host("KemrapassPage");
    const QRectF r = rect_of(page);
    EXPECT_EQ(r.x(), 20);
    EXPECT_EQ(r.width(), 1000);
    EXPECT_NEAR(r.y(), rect_of(in_host("bagHeaderRow")).bottom() + 14, 0.5);
    bridge.set_bag_tab(1);
    ASSERT_TRUE(wait_until([&] { return page.isNull(); }));
    bridge.set_bag_tab(2);
    EXPECT_TRUE(wait_until([&] { return in_host("KemrapassPage") != nullptr; }));
}

// ---- plain text ---------------------------------------------------------------

// Service and player strings show as they are: markup in any of them is text.
TEST_F(Bag, ServiceStringsShowLiterally)
{
    // A bold tag and an image tag: as rich text the tags would disappear from view and the image
    // would be requested.
    const QString markup = QStringLiteral("<b>Rex</b><img src=\"x.png\">");
    StashSlotRow row = stored_slot(1, "1", true);
    row.title = markup;
    row.detail = markup;
    bridge.set_stash_slot_rows({ row });
    // The same markup goes into all four strings of the row, so whichever of them an item shows is
    // covered.
    bridge.set_stash_op_rows({ { markup, markup, markup, markup, true, 0 } });
    bridge.set_corpse_bag_empty(false);
    bridge.set_corpse_bag_rows(padded({ { "boar", markup, "small", 2 } }));
    // Checks the format of each Text item below the host, not just the ones known to show outside
    // strings, so a label added later is held to the rule too.
    const auto texts_plain = [&] {
        const QList<QQuickItem*> texts
            = page_test::items_below(host_item, [](QQuickItem* i) { return i->inherits("QQuickText"); });
        // Starts false when nothing was found; otherwise the loop would pass without having
        // checked an item.
        bool all = !texts.isEmpty();
        for (QQuickItem* t : texts)
            all = all && t->property("textFormat").toInt() == Qt::PlainText;
        return all;
    };
    ASSERT_TRUE(wait_until([&] { return in_host("StashOpHint") != nullptr && card(0) != nullptr; }));
    EXPECT_EQ(in(card(0), "slotTitle")->property("text").toString(), markup);
    EXPECT_EQ(in(card(0), "slotDetail")->property("text").toString(), markup);
    EXPECT_EQ(text_of("stashOpBadge"), markup);
    EXPECT_EQ(text_of("stashOpTitle"), markup);
    EXPECT_EQ(text_of("StashOpHint"), markup);
    EXPECT_TRUE(texts_plain());
    // The scan sees only the items that exist at that time, so it is repeated once the corpse
    // tab's cards are built.
    bridge.set_bag_tab(1);
    ASSERT_TRUE(wait_until([&] { return in_host("corpseCard0") != nullptr; }));
    // The count is appended to the name in one string, so the markup has to survive being joined
    // as well.
    EXPECT_EQ(in_host("corpseName")->property("text").toString(), markup + QStringLiteral(u" × 2"));
    EXPECT_TRUE(texts_plain());
}
