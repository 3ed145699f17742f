// The selected player's actions panel in the signed-in window under Xvfb,
// against AppBridge values: its rows and their cells at two widths, the
// buttons' kinds, what each control passes to its callback, the fields that
// empty after a send and when another player is chosen, the Prime card's
// lines, note and buttons, and service texts shown as they are.
#include "../pages/page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked in statically, and these macros are what refer to their plugins;
// without them the linker could drop the registration and the engine would not find the modules.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

AdminPrimeConditionRow condition(const QString& label, bool checked)
{
    AdminPrimeConditionRow r;
    r.label = label;
    r.checked = checked;
    return r;
}

// The online list as the program writes it, one of its rows chosen.
QList<AdminPlayerRow> players(int chosen)
{
    // chosen is an index from 0 to 2; with any other value no row comes back selected.
    QList<AdminPlayerRow> rows;
    for (int i = 0; i < 3; ++i) {
        AdminPlayerRow r;
        // The ids end in 11, 22 and 33, so they have one length and no two rows share one.
        r.steam_id = QStringLiteral("765611900000000%1").arg(11 * (i + 1));
        r.title = QStringLiteral("Player %1").arg(i);
        r.detail = QStringLiteral(u"Rex · โต 57% · ❤ 90%");
        r.selected = i == chosen;
        rows << r;
    }
    return rows;
}

// The first rows come back ticked, the rest not: conditions(10, 4) ticks the lines labelled 1 to
// 4, and conditions(12, 0) ticks none.
QList<AdminPrimeConditionRow> conditions(int n, int ticked)
{
    QList<AdminPrimeConditionRow> rows;
    for (int i = 0; i < n; ++i)
        rows << condition(QStringLiteral(u"เงื่อนไขที่ %1").arg(i + 1), i < ticked);
    return rows;
}

// Records what the panel sends through the bridge as strings in calls, so a test can compare both
// the order and the arguments. The starting state is an admin with row 0 chosen, 120 coins and
// four of ten conditions ticked; a test that needs another state writes it to the bridge before or
// after open_panel().
class AdminActions : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // An ASSERT_ that fails in the base SetUp returns from that function only, so the failure
        // has to be looked for here before anything the base was to prepare is used.
        if (HasFatalFailure())
            return;
        bridge.set_is_admin(true);
        bridge.on_admin_player_action([this](const QString& v) { calls << "action:" + v; });
        bridge.on_admin_set_growth([this](int p) { calls << QStringLiteral("growth:%1").arg(p); });
        bridge.on_admin_message_player([this](const QString& t) { calls << "message:" + t; });
        bridge.on_admin_adjust_coins([this](const QString& t) { calls << "coins:" + t; });
        bridge.on_admin_kill_player([this] { calls << "kill"; });
        bridge.on_admin_kick_player([this] { calls << "kick"; });
        bridge.on_admin_set_prime_bits([this](const QString& b) { calls << "bits:" + b; });
        // The index counts from 0 and the flag is the state asked for, not the present one: a
        // click on the ticked third line records "tick:2:false".
        bridge.on_admin_prime_state([this](int i, bool done) {
            calls << QStringLiteral("tick:%1:%2").arg(i).arg(done ? "true" : "false");
        });
        bridge.set_admin_player_name(QStringLiteral("DemoRex"));
        bridge.set_admin_player_rows(players(0));
        bridge.set_admin_player_coins(QStringLiteral("120"));
        bridge.set_admin_prime_text(QStringLiteral(u"4/10 · ยังไม่ได้ Prime"));
        bridge.set_admin_prime_rows(conditions(10, 4));
        bridge.set_admin_player_selected(true);
    }
    // Gives null when the page does not open. Otherwise it waits for the panel and then for a
    // frame, so that callers can measure positions and sizes as soon as it returns.
    QQuickItem* open_panel()
    {
        bridge.set_admin_tab(0);
        if (!open("admin", "AdminPageHost"))
            return nullptr;
        wait_until([&] { return in_host("AdminPlayerActions") != nullptr; });
        // The wait's own answer is not kept. After a timeout this lookup gives null, the EXPECT
        // below fails the test, and the caller's null check stops it.
        QQuickItem* it = in_host("AdminPlayerActions");
        EXPECT_TRUE(it && page_test::next_frame(window()));
        return it;
    }
    using PageHostTest::click;
    // Scrolls the admin centre's view until the item is in sight, then
    // clicks it.
    void click(QQuickItem* it)
    {
        // Two steps down: the view's contentItem is the flickable that scrolls, and the
        // flickable's contentItem is what it moves. Positions are taken in the latter, so they do
        // not change with the scroll.
        auto* flick = in_host("adminScroll")->property("contentItem").value<QQuickItem*>();
        auto* content = flick->property("contentItem").value<QQuickItem*>();
        // An item outside the scrolled content is clicked where it stands.
        if (content->isAncestorOf(it)) {
            const double top = it->mapToItem(content, QPointF(0, 0)).y();
            // The furthest scroll is the content's height less the view's. It is held at 0 when
            // everything fits, because std::clamp must not get an upper bound below its lower one.
            const double most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
            // Leaves 40 pixels above the item where the range allows. With content 1000 high in a
            // view of 600, most is 400: an item at 300 scrolls to 260, one at 20 stays at 0 and
            // one at 700 stops at 400.
            flick->setProperty("contentY", std::clamp(top - 40, 0.0, most));
            // The scroll has to take effect before the click, which is sent into the window. A
            // failure here returns from this helper only; the test is marked as failed but goes
            // on.
            ASSERT_TRUE(page_test::next_frame(window()));
        }
        PageHostTest::click(it);
    }
    // Colours are read from this inner item, and clicks are aimed at it, rather than at the button
    // around it.
    static QQuickItem* face_of(QQuickItem* button) { return quick_test::find_item(button, "face"); }
    static QQuickItem* label_of(QQuickItem* button) { return quick_test::find_item(button, "label"); }
    // implicitWidth is what the text needs, whatever width the layout gave it, so the expected
    // button widths can be worked out from it: the label plus 30, or plus 20 for the small growth
    // button.
    static double label_width(QQuickItem* button) { return label_of(button)->implicitWidth(); }
    // The rectangle is in the parent's coordinates, so a left of 0 means flush with the start of
    // the row. The named item must exist, since its parent is read at once.
    QRectF in_row(const char* name) const
    {
        QQuickItem* it = in_host(name);
        return page_test::item_rect(it, it->parentItem());
    }
    // The field must be empty beforehand, as the last check wants its whole text to equal what was
    // typed. Focus is waited for because keys go to whichever item has it; typing too early would
    // lose the first ones.
    void type_into(const char* field, const QString& text)
    {
        click(in_host(field));
        ASSERT_TRUE(wait_until([&] { return in_host(field)->hasActiveFocus(); }));
        page_test::type_text(window(), text);
        ASSERT_EQ(page_test::shown_text(in_host(field)), text);
    }
    // Searches anew at each call. Call it again after writing the rows to the bridge, since the
    // items found earlier may have been replaced.
    QList<QQuickItem*> prime_rows() const
    {
        return page_test::named_below(host_item, "AdminPrimeConditionItem");
    }

    // One entry for each callback, in the order they came: "name:argument", or the bare word for
    // kill and kick.
    QStringList calls;
};

} // namespace

// --- layout ------------------------------------------------------------------

TEST_F(AdminActions, CellsStackTenApartAndEachRowSharesItsWidthAsTheRowSays)
{
    for (int window_width : { 1280, 900 }) {
        SCOPED_TRACE(window_width);
        resize(window_width, 900);
        QQuickItem* panel = open_panel();
        ASSERT_NE(panel, nullptr);
        const double w = panel->width();
        // 32 is the panel's padding, 16 on the left and 16 on the right; what remains is the width
        // each row must fill.
        const double c = w - 32;
        EXPECT_EQ(w, in_host("adminColumn")->width());

        // y is where the next row should start: the top padding of 16, then each row's height and
        // a gap of 10. A row 36 high at 16 puts the next one at 62.
        double y = 16;
        for (const char* name :
            { "adminActionsName", "adminActionsDetail", "adminTeleportRow", "adminCareRow", "adminGrowthRow",
                "adminMessageRow", "adminPrimeCard", "adminCoinRow", "adminKillKickRow" }) {
            const QRectF r = page_test::item_rect(in_host(name), panel);
            EXPECT_EQ(r.topLeft(), QPointF(16, y)) << name;
            EXPECT_EQ(r.width(), c) << name;
            y += r.height() + 10;
        }
        // The loop also added a gap after the last row; it is taken back here and the bottom
        // padding of 16 put in its place.
        EXPECT_NEAR(panel->height(), y - 10 + 16, 0.5);
        for (const char* name :
            { "adminTeleportRow", "adminCareRow", "adminMessageRow", "adminCoinRow", "adminKillKickRow" })
            EXPECT_EQ(in_host(name)->height(), 36) << name;

        // Both buttons of a pair grow by the same amount over their minimum.
        for (auto [a, b] : { std::pair("adminWarpButton", "adminPullButton"),
                 std::pair("adminHealButton", "adminFeedButton") }) {
            const QRectF l = in_row(a), r = in_row(b);
            // A button needs its label plus 30, so what is left is its share of the spare room.
            // With labels of 60 and 100 in a row of 400, the spare is 400 - 8 - 90 - 130 = 172;
            // each grows by 86 and they come out 176 and 216 wide. Equal growth therefore does not
            // mean equal width.
            const double grow_l = l.width() - label_width(in_host(a)) - 30;
            const double grow_r = r.width() - label_width(in_host(b)) - 30;
            EXPECT_NEAR(grow_l, grow_r, 0.5) << a;
            EXPECT_GE(grow_l, 0) << a;
            EXPECT_EQ(l.left(), 0) << a;
            EXPECT_NEAR(r.left(), l.right() + 8, 0.5) << b;
            EXPECT_NEAR(r.right(), c, 0.5) << b;
            EXPECT_EQ(l.height(), 36) << a;
        }

        // Growth: the label at its width, the slider takes the rest, the
        // value 44 wide, "ตั้ง" 28 high 4 below the row's top.
        QQuickItem* label = in_host("adminGrowthLabel");
        // The row is as high as the tallest of the button's 28 and the two texts; the button's
        // offset of 4 does not count towards it.
        const double row_h
            = std::max({ 28.0, label->implicitHeight(), in_host("adminGrowthValue")->implicitHeight() });
        EXPECT_EQ(in_host("adminGrowthRow")->height(), row_h);
        EXPECT_NEAR(in_row("adminGrowthLabel").width(), label->implicitWidth(), 0.5);
        const QRectF slider = in_row("adminGrowthSlider");
        const QRectF value = in_row("adminGrowthValue");
        const QRectF set = in_row("adminGrowthSetButton");
        EXPECT_NEAR(slider.left(), label->implicitWidth() + 10, 0.5);
        EXPECT_EQ(slider.top(), 0);
        EXPECT_GE(slider.height(), 20);
        EXPECT_NEAR(value.left(), slider.right() + 10, 0.5);
        EXPECT_EQ(value.width(), 44);
        EXPECT_NEAR(set.left(), value.right() + 10, 0.5);
        // This small button has 20 around its label where the 36 high ones have 30.
        EXPECT_NEAR(set.width(), label_width(in_host("adminGrowthSetButton")) + 20, 0.5);
        EXPECT_EQ(set.top(), 4);
        EXPECT_EQ(set.height(), 28);
        EXPECT_NEAR(set.right(), c, 0.5);

        // Message: the field takes what the button leaves.
        const QRectF field = in_row("adminMessageField");
        const QRectF send = in_row("adminSendButton");
        EXPECT_NEAR(send.width(), label_width(in_host("adminSendButton")) + 30, 0.5);
        // The 8 is the gap between the two: with c at 600 and a button of 80, the field is 512
        // wide.
        EXPECT_NEAR(field.width(), c - 8 - send.width(), 0.5);
        EXPECT_GE(field.width(), 160);
        EXPECT_EQ(field.height(), 36);
        EXPECT_NEAR(send.right(), c, 0.5);

        // Coins: label and field 140 each, the button the rest.
        EXPECT_EQ(in_row("adminCoinLabel"), QRectF(0, 0, 140, 36));
        // Each cell starts 8 after the end of the one before: 0 + 140 + 8 = 148, then 148 + 140 +
        // 8 = 296. The button runs from there to c.
        EXPECT_EQ(in_row("adminCoinField"), QRectF(148, 0, 140, 36));
        EXPECT_EQ(in_row("adminCoinButton"), QRectF(296, 0, c - 296, 36));

        // Kill and kick stay at their labels, packed left.
        const QRectF kill = in_row("adminKillButton");
        const QRectF kick = in_row("adminKickButton");
        EXPECT_NEAR(kill.width(), label_width(in_host("adminKillButton")) + 30, 0.5);
        EXPECT_NEAR(kick.width(), label_width(in_host("adminKickButton")) + 30, 0.5);
        EXPECT_EQ(kill.left(), 0);
        EXPECT_NEAR(kick.left(), kill.right() + 8, 0.5);
        // Leaves the page, so that the next width starts from a closed page and not from the panel
        // laid out for this one.
        bridge.set_page("");
    }
}

TEST_F(AdminActions, PrimeCardStacksItsHeaderButtonsNoteAndTwentySixPixelLines)
{
    for (bool with_note : { false, true }) {
        SCOPED_TRACE(with_note);
        // Set before the panel opens, so the note is there or absent from the start; a note that
        // changes under an open panel has a test of its own further down.
        bridge.set_admin_prime_status(with_note ? QStringLiteral(u"กำลังโหลด…") : QString());
        QQuickItem* panel = open_panel();
        ASSERT_NE(panel, nullptr);
        QQuickItem* card = in_host("adminPrimeCard");
        EXPECT_TRUE(near_colour(colour_of(card), QColor("#CC241938")));
        EXPECT_EQ(card->property("radius").toReal(), 10);
        const double inner = card->width() - 24;
        // parts follows the order in which the card stacks its children. The note joins only when
        // there is a status, so the sum below also proves that an absent note leaves no gap
        // behind.
        QList<QQuickItem*> parts { in_host("adminPrimeHeader"), in_host("adminPrimeButtons") };
        EXPECT_EQ(in_host("AdminPrimeNote") != nullptr, with_note);
        if (with_note)
            parts << in_host("AdminPrimeNote");
        const QList<QQuickItem*> rows = prime_rows();
        ASSERT_EQ(rows.size(), 10);
        parts << rows;
        // The same running sum as for the panel's rows, here with a padding of 12 and gaps of 8: a
        // header 24 high puts the buttons at 12 + 24 + 8 = 44.
        double y = 12;
        for (QQuickItem* p : parts) {
            const QRectF r = page_test::item_rect(p, card);
            EXPECT_EQ(r.topLeft(), QPointF(12, y)) << p->objectName().toStdString();
            EXPECT_EQ(r.width(), inner) << p->objectName().toStdString();
            y += r.height() + 8;
        }
        EXPECT_NEAR(card->height(), y - 8 + 12, 0.5);
        for (QQuickItem* r : rows)
            EXPECT_EQ(r->height(), 26);

        QQuickItem* badge = in_host("adminPrimeBadge");
        const QRectF b = page_test::item_rect(badge, in_host("adminPrimeHeader"));
        // The badge is as wide as its label plus 20 and stands at the right end of the header, so
        // a longer text grows it to the left.
        EXPECT_NEAR(b.width(), quick_test::find_item(badge, "badgeLabel")->implicitWidth() + 20, 0.5);
        EXPECT_EQ(b.height(), 24);
        EXPECT_NEAR(b.right(), inner, 0.5);
        EXPECT_EQ(b.top(), 0);
        EXPECT_EQ(in_host("adminPrimeHeader")->height(),
            std::max(24.0, in_host("adminPrimeTitle")->implicitHeight()));
        // x is where the next button should start. These three keep to their labels and are packed
        // from the left, unlike the pairs in the rows above, which share the spare width.
        double x = 0;
        for (const char* name : { "adminPrimeGiveButton", "adminPrimeClearButton", "adminPrimeSaveButton" }) {
            const QRectF r = in_row(name);
            EXPECT_NEAR(r.left(), x, 0.5) << name;
            EXPECT_NEAR(r.width(), label_width(in_host(name)) + 30, 0.5) << name;
            EXPECT_EQ(r.height(), 36) << name;
            x = r.right() + 8;
        }
        bridge.set_page("");
    }
}

// --- buttons -------------------------------------------------------------------

struct ButtonCase
{
    const char* name;
    // UTF-16, so that Thai and emoji convert to a QString without depending on the encoding of
    // narrow strings.
    const char16_t* text;
    // Empty for the plain buttons, which are also the ones expected to have a border.
    const char* kind;
    const char* face; // the colour at rest
    const char* label;
    // The glow_blur expected while the pointer is elsewhere; only the primary button has one at
    // rest.
    double glow;
};

TEST_F(AdminActions, EveryButtonHasItsLabelAndKind)
{
    const ButtonCase cases[] = {
        { "adminWarpButton", u"🚀 วาปไปหา", "primary", "#9B4DFF", "#F5F1FB", 8 },
        { "adminPullButton", u"🧲 ดึงมาหาฉัน", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminHealButton", u"❤️ ฮีลเต็ม", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminFeedButton", u"🍖 เติมอาหาร+น้ำ+สารอาหาร", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminGrowthSetButton", u"ตั้ง", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminSendButton", u"✉ ส่ง", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminPrimeGiveButton", u"⭐ ให้ Prime (ครบ 10)", "gold", "#F2A93B", "#1A1206", 0 },
        { "adminPrimeClearButton", u"ล้าง Prime", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminPrimeSaveButton", u"💾 บันทึกที่ติ๊ก", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminCoinButton", u"ปรับเหรียญ", "", "#CC2A1D42", "#F5F1FB", 0 },
        { "adminKillButton", u"💀 ฆ่า", "danger", "#9B1F2A", "#F5F1FB", 0 },
        { "adminKickButton", u"👢 เตะ", "", "#CC2A1D42", "#F5F1FB", 0 },
    };
    ASSERT_NE(open_panel(), nullptr);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* b = in_host(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->property("text").toString(), QString::fromUtf16(c.text));
        EXPECT_EQ(b->property("kind").toString(), QString::fromLatin1(c.kind));
        EXPECT_TRUE(b->isEnabled());
        EXPECT_TRUE(near_colour(colour_of(face_of(b)), QColor(c.face)));
        EXPECT_TRUE(near_colour(colour_of(label_of(b)), QColor(c.label)));
        EXPECT_EQ(b->property("glow_blur").toReal(), c.glow);
        // An empty kind begins with its terminating zero. Those plain buttons have a border 1
        // wide, while the primary, gold and danger ones have none.
        const bool flat = *c.kind == 0;
        EXPECT_EQ(face_of(b)->property("border").value<QObject*>()->property("width").toReal(), flat ? 1 : 0);
        EXPECT_EQ(b->height(), QString::fromLatin1(c.name) == "adminGrowthSetButton" ? 28 : 36);
    }
    // Under the pointer the primary glow widens to 16 and the gold one to 10.
    for (auto [name, glow] :
        { std::pair("adminWarpButton", 16.0), std::pair("adminPrimeGiveButton", 10.0) }) {
        SCOPED_TRACE(name);
        QQuickItem* b = in_host(name);
        hover(kit::centre_of(b));
        // Waits for the exact end value, so a glow that widens step by step passes once it
        // arrives. The capture is spelled out as glow = glow because C++17 does not let a lambda
        // capture a structured binding directly.
        EXPECT_TRUE(wait_until([&, glow = glow] { return b->property("glow_blur").toReal() == glow; }));
    }
}

// Each click sends one more command, nothing waits or disables.
TEST_F(AdminActions, CommandButtonsPassTheirWordsAndRepeatWithEveryClick)
{
    ASSERT_NE(open_panel(), nullptr);
    // Giving Prime sends ten ones and clearing it ten zeros, one for each condition. Saving sends
    // an empty string, so the ticks themselves are not part of that call.
    const std::pair<const char*, const char*> cases[] = { { "adminWarpButton", "action:tpto" },
        { "adminPullButton", "action:tpme" }, { "adminHealButton", "action:heal" },
        { "adminFeedButton", "action:feed" }, { "adminKillButton", "kill" }, { "adminKickButton", "kick" },
        { "adminPrimeGiveButton", "bits:1111111111" }, { "adminPrimeClearButton", "bits:0000000000" },
        { "adminPrimeSaveButton", "bits:" } };
    for (auto [name, call] : cases) {
        SCOPED_TRACE(name);
        calls.clear();
        click(face_of(in_host(name)));
        // The second activation, after the mouse click above. Two equal entries must result; a
        // button that disabled itself after the first, or merged repeats, would leave one.
        page_test::press_action(face_of(in_host(name)));
        EXPECT_EQ(calls, QStringList({ QString::fromLatin1(call), QString::fromLatin1(call) }));
    }
}

TEST_F(AdminActions, GrowthShowsAndSendsTheNearestFive)
{
    ASSERT_NE(open_panel(), nullptr);
    QQuickItem* slider = in_host("adminGrowthSlider");
    QQuickItem* value = in_host("adminGrowthValue");
    QQuickItem* set = in_host("adminGrowthSetButton");
    EXPECT_EQ(page_test::shown_text(value), QStringLiteral("75%"));
    EXPECT_EQ(slider->property("from").toReal(), 25);
    EXPECT_EQ(slider->property("to").toReal(), 100);
    EXPECT_EQ(slider->property("stepSize").toReal(), 5);
    // Sends the value the panel opened with, before anything has moved; this is the "growth:75"
    // that want already holds.
    click(face_of(set));
    const struct
    {
        // Written straight to the slider's value, so it can lie between two steps. A half goes up
        // and the rest to the nearest five: 72.5 gives 75, 77.4 gives 75 and 57.5 gives 60.
        double at;
        const char* shown;
        int sent;
    } cases[] = { { 72.5, "75%", 75 }, { 77.4, "75%", 75 }, { 25, "25%", 25 }, { 100, "100%", 100 },
        { 57.5, "60%", 60 } };
    QStringList want { QStringLiteral("growth:75") };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        slider->setProperty("value", c.at);
        // The shown number and the sent one are both checked, since a rounding applied to only one
        // of them would tell the admin a different growth from the one that is set.
        EXPECT_EQ(page_test::shown_text(value), QString::fromLatin1(c.shown));
        click(face_of(set));
        want << QStringLiteral("growth:%1").arg(c.sent);
    }
    EXPECT_EQ(calls, want);
    // A drag to the left end sends the minimum.
    const QPointF start = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
    // The delay before the press keeps it from pairing with the last click on the button as a
    // double click.
    QTest::mousePress(window(), Qt::LeftButton, {}, start.toPoint(), kit::click_spacing());
    // The pointer goes 40 pixels past the slider's left end, so the value must stop at 25 and not
    // run below it.
    QTest::mouseMove(window(), slider->mapToScene(QPointF(-40, slider->height() / 2)).toPoint());
    QTest::mouseRelease(
        window(), Qt::LeftButton, {}, slider->mapToScene(QPointF(-40, slider->height() / 2)).toPoint());
    EXPECT_TRUE(wait_until([&] { return page_test::shown_text(value) == QLatin1String("25%"); }));
}

// --- fields --------------------------------------------------------------------

TEST_F(AdminActions, MessageAndCoinTextGoAsTypedAndTheFieldEmptiesAtOnce)
{
    ASSERT_NE(open_panel(), nullptr);
    const struct
    {
        const char* field;
        const char* button;
        // Includes outer spaces, spaces alone and text that is no number: the panel neither trims
        // nor judges what it passes on.
        const char16_t* typed;
        const char* call;
    } cases[] = {
        { "adminMessageField", "adminSendButton", u"  hi  ", "message:" },
        { "adminMessageField", "adminSendButton", u"   ", "message:" },
        { "adminCoinField", "adminCoinButton", u"+50", "coins:" },
        { "adminCoinField", "adminCoinButton", u" 12.9 ", "coins:" },
        { "adminCoinField", "adminCoinButton", u"abc", "coins:" },
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        calls.clear();
        // Relies on the round before having left this field empty, as type_into compares the whole
        // text.
        type_into(c.field, typed);
        // Enter sends nothing and keeps the text.
        QTest::keyClick(window(), Qt::Key_Return);
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(page_test::shown_text(in_host(c.field)), typed);
        click(face_of(in_host(c.button)));
        // Exactly one call, with the spaces kept: "  hi  " arrives as "message:  hi  ".
        EXPECT_EQ(calls, QStringList { QString::fromLatin1(c.call) + typed });
        EXPECT_EQ(page_test::shown_text(in_host(c.field)), QString());
        // A second click finds the field empty.
        page_test::press_action(face_of(in_host(c.button)));
        // value(1) gives an empty string when there is no second entry, so a missing call fails
        // the comparison instead of reading past the list's end. The empty text is still sent,
        // with nothing after the colon.
        EXPECT_EQ(calls.value(1), QString::fromLatin1(c.call));
    }
    EXPECT_EQ(in_host("adminMessageField")->property("placeholderText").toString(),
        QStringLiteral(u"ข้อความส่งถึงคนนี้"));
    EXPECT_EQ(
        in_host("adminCoinField")->property("placeholderText").toString(), QStringLiteral(u"+50 หรือ -20"));
}

// What was typed for one player never goes to the next one chosen; the same
// player's refresh keeps it.
TEST_F(AdminActions, TypedTextIsDroppedWhenAnotherPlayerIsChosen)
{
    ASSERT_NE(open_panel(), nullptr);
    type_into("adminMessageField", QStringLiteral(u"มาที่ฐานหน่อย"));
    type_into("adminCoinField", QStringLiteral("+50"));
    // A refresh that moves the chosen row keeps the texts.
    QList<AdminPlayerRow> moved = players(0);
    // The chosen player goes from index 0 to index 2 with its id and title unchanged, so a panel
    // that went by the position of the row would empty the fields here.
    std::swap(moved[0], moved[2]);
    bridge.set_admin_player_rows(moved);
    // Gives an unwanted reset the time to happen before the texts are checked.
    ASSERT_TRUE(page_test::next_frame(window()));
    EXPECT_EQ(page_test::shown_text(in_host("adminMessageField")), QStringLiteral(u"มาที่ฐานหน่อย"));
    EXPECT_EQ(page_test::shown_text(in_host("adminCoinField")), QStringLiteral("+50"));
    // Only the rows change; the player's name on the bridge stays the same. The new choice among
    // the rows must be enough to empty both fields.
    bridge.set_admin_player_rows(players(1));
    EXPECT_TRUE(wait_until([&] {
        return page_test::shown_text(in_host("adminMessageField")).isEmpty()
            && page_test::shown_text(in_host("adminCoinField")).isEmpty();
    }));
    // Sending after the switch shows that the old text is gone from what the buttons pass on, not
    // just from the display.
    click(face_of(in_host("adminSendButton")));
    click(face_of(in_host("adminCoinButton")));
    EXPECT_EQ(calls, QStringList({ QStringLiteral("message:"), QStringLiteral("coins:") }));
}

// --- Prime lines -------------------------------------------------------------------

TEST_F(AdminActions, PrimeLinesShowTheirTickNumberAndColourAndAClickAsksForTheFlip)
{
    // Twelve rows where the fixture has ten, so the lines must follow the list's length. One is
    // ticked and one has a label far too long for its line, each at an index the checks below use.
    QList<AdminPrimeConditionRow> rows = conditions(12, 0);
    rows[2].checked = true;
    rows[5].label = QStringLiteral(u"ยาวมาก ").repeated(60);
    bridge.set_admin_prime_rows(rows);
    ASSERT_NE(open_panel(), nullptr);
    // The row items may come after the panel itself, so the full number is waited for before any
    // is indexed.
    ASSERT_TRUE(wait_until([&] { return prime_rows().size() == 12; }));
    const QList<QQuickItem*> items = prime_rows();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* text = quick_test::find_item(items[i], "adminPrimeConditionText");
        // Rows count from 0 and lines from 1: rows[2], the ticked one, must read "☑  3. " followed
        // by its label.
        const QString want = (rows[i].checked ? QStringLiteral(u"☑  ") : QStringLiteral(u"☐  "))
            + QString::number(i + 1) + QStringLiteral(". ") + rows[i].label;
        EXPECT_EQ(page_test::shown_text(text), want);
        EXPECT_TRUE(near_colour(colour_of(text), QColor(rows[i].checked ? "#F2A93B" : "#F5F1FB")));
        EXPECT_EQ(text->width(), items[i]->width());
        // The text is centred in the line's height of 26: one 18 high sits at 4.
        EXPECT_NEAR(text->y(), (26 - text->height()) / 2, 0.5);
    }
    // The long label is cut with an ellipsis on its one line.
    QQuickItem* long_text = quick_test::find_item(items[5], "adminPrimeConditionText");
    // Both are needed: a label that wrapped would have more than one line, and one that ran on
    // past the edge would not count as truncated.
    EXPECT_TRUE(long_text->property("truncated").toBool());
    EXPECT_EQ(long_text->property("lineCount").toInt(), 1);

    click(items[2]);
    click(items[7]);
    // Row 2 was ticked and row 7 was not, so the clicks ask for false and true, the opposite of
    // what each line shows.
    EXPECT_EQ(calls, QStringList({ QStringLiteral("tick:2:false"), QStringLiteral("tick:7:true") }));
    // The line follows the rows the program writes back.
    rows[7].checked = true;
    bridge.set_admin_prime_rows(rows);
    // Looked up again because the write may have replaced the items. Index 7 is the line numbered
    // 8.
    QQuickItem* seventh = quick_test::find_item(prime_rows()[7], "adminPrimeConditionText");
    EXPECT_TRUE(page_test::shown_text(seventh).startsWith(QStringLiteral(u"☑  8. ")));
    EXPECT_TRUE(near_colour(colour_of(seventh), QColor("#F2A93B")));
}

TEST_F(AdminActions, ANoteComingAndGoingMovesTheLinesAndTheRowsBelow)
{
    QQuickItem* panel = open_panel();
    ASSERT_NE(panel, nullptr);
    // Measured while there is no note, as the positions that the rest of the test compares with.
    const double first_line = page_test::item_rect(prime_rows()[0], panel).y();
    const double coin_row = page_test::item_rect(in_host("adminCoinRow"), panel).y();
    const double height = panel->height();
    bridge.set_admin_prime_status(QStringLiteral(u"ยังไม่มีค่าจากเกม (ไดโนต้องอยู่ในเกม ~15 วิ)"));
    ASSERT_TRUE(wait_until([&] { return in_host("AdminPrimeNote") != nullptr; }));
    // The note can exist before the layout has made room for it, so a frame passes before anything
    // is measured.
    ASSERT_TRUE(page_test::next_frame(window()));
    // The note brings its own height and one gap of 8: a note 20 high moves all that follows it by
    // 28 and makes the panel 28 higher.
    const double shift = in_host("AdminPrimeNote")->height() + 8;
    EXPECT_NEAR(page_test::item_rect(prime_rows()[0], panel).y(), first_line + shift, 0.5);
    EXPECT_NEAR(page_test::item_rect(in_host("adminCoinRow"), panel).y(), coin_row + shift, 0.5);
    EXPECT_NEAR(panel->height(), height + shift, 0.5);
    bridge.set_admin_prime_status(QString());
    ASSERT_TRUE(wait_until([&] { return in_host("AdminPrimeNote") == nullptr; }));
    ASSERT_TRUE(page_test::next_frame(window()));
    // The gap has to go with the note; a leftover 8 would show here and in the panel's height.
    EXPECT_NEAR(page_test::item_rect(in_host("adminCoinRow"), panel).y(), coin_row, 0.5);
    EXPECT_NEAR(panel->height(), height, 0.5);
}

// --- texts -----------------------------------------------------------------------

TEST_F(AdminActions, ServiceTextsShowAsTheyAre)
{
    // Tags and an entity, as a player could put in a name. Read as rich text, the tags would
    // vanish and "&amp;" would turn into "&".
    const QString markup = QStringLiteral("<b>Rex</b> &amp; <i>co</i>");
    const struct
    {
        const char* item;
        // Run on the open panel, so each text arrives as a live change. Earlier cases are not
        // undone, which does no harm as each looks at its own item.
        std::function<void(AppBridge&)> set;
        QString shown;
    } cases[] = {
        { "adminActionsName", [&](AppBridge& b) { b.set_admin_player_name(markup); }, markup },
        { "adminActionsDetail", [&](AppBridge& b) { b.set_admin_player_detail(markup); }, markup },
        { "adminCoinLabel", [&](AppBridge& b) { b.set_admin_player_coins(markup); },
            QStringLiteral(u"🪙 เหรียญ ") + markup },
        { "AdminPrimeNote", [&](AppBridge& b) { b.set_admin_prime_status(markup); }, markup },
        { "badgeLabel", [&](AppBridge& b) { b.set_admin_prime_text(markup); }, markup },
        { "adminPrimeConditionText",
            [&](AppBridge& b) { b.set_admin_prime_rows({ condition(markup, false) }); },
            QStringLiteral(u"☐  1. ") + markup },
    };
    ASSERT_NE(open_panel(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        c.set(bridge);
        // The badge's label is looked for within the Prime badge, since a search from the host
        // would take the first item of that name anywhere on the page.
        QQuickItem* root
            = QLatin1String(c.item) == "badgeLabel" ? in_host("adminPrimeBadge") : host_item.data();
        // The note does not exist until its status is set, so the item is waited for rather than
        // expected at once.
        ASSERT_TRUE(wait_until([&] { return quick_test::find_item(root, c.item) != nullptr; }));
        QQuickItem* text = quick_test::find_item(root, c.item);
        EXPECT_EQ(page_test::shown_text(text), c.shown);
        // Pins the format itself: an item left to detect it would switch to rich text for some
        // names and not for others.
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    }
}

// The detail line's health and stamina marks are colour emoji: both are
// pictures, so no text item of the line holds one, and the line reads as
// the program wrote it.
TEST_F(AdminActions, TheDetailLineDrawsBothOfItsMarksAsPictures)
{
    const QString summary = QStringLiteral(u"Tyrannosaurus · โต 62% · ❤ 82% · ⚡ 64%");
    // Set before the panel opens, so the line is built with both marks in it from the start.
    bridge.set_admin_player_detail(summary);
    ASSERT_NE(open_panel(), nullptr);
    QQuickItem* detail = in_host("adminActionsDetail");
    // Although the line is split into parts, the text it reports as a whole must still be the
    // summary, marks included.
    EXPECT_EQ(page_test::shown_text(detail), summary);
    QQuickItem* heart = quick_test::find_item(detail, "emojiPart");
    QQuickItem* bolt = quick_test::find_item(detail, "middleEmojiPart");
    ASSERT_TRUE(heart && bolt);
    EXPECT_TRUE(heart->isVisible());
    EXPECT_EQ(page_test::shown_text(heart), QStringLiteral(u"❤"));
    EXPECT_EQ(page_test::shown_text(bolt), QStringLiteral(u"⚡"));
    // The words before, between and after the marks. A mark left in one of them would be drawn by
    // a font as well as by its picture.
    for (const char* words : { "headPart", "middlePart", "textPart" }) {
        const QString shown = page_test::shown_text(quick_test::find_item(detail, words));
        EXPECT_FALSE(shown.contains(u'❤') || shown.contains(u'⚡')) << words << shown.toStdString();
    }
}

// Only a chosen player opens the panel; leaving the choice drops it and a
// new panel starts with empty fields and the slider at 75.
TEST_F(AdminActions, ThePanelFollowsTheChoiceAndStartsAfresh)
{
    ASSERT_NE(open_panel(), nullptr);
    type_into("adminMessageField", QStringLiteral("hello"));
    // 40 differs from the starting 75, so a slider that kept its value would be noticed in the new
    // panel.
    in_host("adminGrowthSlider")->setProperty("value", 40.0);
    bridge.set_admin_player_selected(false);
    // The old panel must be gone before the choice returns; otherwise the next wait could be met
    // by that same panel and prove nothing.
    ASSERT_TRUE(wait_until([&] { return in_host("AdminPlayerActions") == nullptr; }));
    EXPECT_NE(in_host("AdminPlayerPlaceholder"), nullptr);
    bridge.set_admin_player_selected(true);
    ASSERT_TRUE(wait_until([&] { return in_host("AdminPlayerActions") != nullptr; }));
    EXPECT_EQ(page_test::shown_text(in_host("adminMessageField")), QString());
    EXPECT_EQ(page_test::shown_text(in_host("adminGrowthValue")), QStringLiteral("75%"));
    // Coins and name live on the bridge and so return with the new panel, while the typed text and
    // the slider's value belonged to the old one.
    EXPECT_EQ(
        page_test::shown_text(in_host("adminCoinLabel")), QStringLiteral(u"🪙 เหรียญ 120"));
    EXPECT_EQ(page_test::shown_text(in_host("adminActionsName")), QStringLiteral("DemoRex"));
}

// A long name is cut with "…" on its one line: the panel keeps the width
// the view gives it, and its buttons stay in view.
TEST_F(AdminActions, ALongNameIsElidedAndThePanelKeepsItsWidth)
{
    bridge.set_admin_player_name(QStringLiteral(u"ไทแรนโนซอรัสตัวใหญ่ที่สุดในเซิร์ฟ ").repeated(8));
    QQuickItem* panel = open_panel();
    ASSERT_NE(panel, nullptr);
    QQuickItem* name = in_host("adminActionsName");
    QQuickItem* view = in_host("adminScroll");
    // Makes sure the case is a real one: the name with its 32 of padding must need more than the
    // view has, or nothing would have to be cut.
    EXPECT_GT(name->implicitWidth() + 32, view->property("availableWidth").toReal());
    // The width is waited for, as the view's available width may still change after the panel is
    // there.
    EXPECT_TRUE(wait_until([&] { return panel->width() == view->property("availableWidth").toReal(); }));
    EXPECT_NEAR(name->width(), panel->width() - 32, 0.5);
    EXPECT_TRUE(name->property("truncated").toBool());
    EXPECT_EQ(name->property("lineCount").toInt(), 1);
    // contentWidth is that of the text as drawn, after the cut, where implicitWidth above is what
    // the whole name would take.
    EXPECT_LE(name->property("contentWidth").toReal(), name->width() + 0.5);
    // The scrolled content is as wide as the panel, so a long name gives the view nothing to
    // scroll sideways.
    EXPECT_NEAR(view->property("contentWidth").toReal(), panel->width(), 0.5);
}
