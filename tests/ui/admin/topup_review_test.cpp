// The admin centre's top-up review tab in the signed-in window under Xvfb,
// against AppBridge values: the card's column with and without rows, a row
// pending and decided, what its slip and buttons call, the PromptPay field
// that keeps its own edit, and service texts shown as they are.
#include "../pages/page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

// Opens the admin page on its review tab and compares the card's parts, found by object name below
// the page's host item, with the bridge values set beforehand. The fixture turns on the admin flag
// and records decisions, slip clicks and saved numbers in lists, which the click tests compare as
// a whole. A test sets its rows and texts, calls open_tab and then searches for items. Later
// setter calls change the open tab, and for the PromptPay text the flow also runs back from the
// field to the bridge.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

// Takes detail and pending separately, so nothing here keeps the status in the text in step with
// the flag; the callers have to.
TopUpReviewRow topup(const QString& id, const QString& title, const QString& detail, bool pending)
{
    TopUpReviewRow r;
    r.id = id;
    r.title = title;
    r.detail = detail;
    r.pending = pending;
    return r;
}

// Two pending rows followed by a decided one, which the tests address by index. Tests that need
// another state change a copy, so the list stays the reference to compare with.
const QList<TopUpReviewRow> kRows = {
    topup("tu-1", QStringLiteral(u"DemoRex · 100 ฿ → 🪙 120"),
        QStringLiteral(u"20/12 09:14 · ⏳ รอตรวจ"), true),
    topup("tu-2", QStringLiteral(u"…0022 · 50 ฿ → 🪙 50"), QStringLiteral(u"20/12 08:41 · ⏳ รอตรวจ"),
        true),
    topup("tu-3", QStringLiteral(u"DemoRex · 300 ฿ → 🪙 400"),
        QStringLiteral(u"18/12 02:10 · ✅ อนุมัติแล้ว"), false),
};

class TopupReview : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function. Without this check the code
        // below would go on with a window that may not be there.
        if (HasFatalFailure())
            return;
        // Set here so that it already holds when open_tab opens the admin page.
        bridge.set_is_admin(true);
        bridge.on_admin_topup_decide(
            [this](const QString& id, bool approve) { decisions << std::pair(id, approve); });
        bridge.on_admin_topup_action([this](const QString& id) { slips << id; });
        bridge.on_admin_save_promptpay([this](const QString& number) { saves << number; });
    }
    // Returns null when the page does not open or the tab does not appear in time, so callers
    // assert the result. The outcome of the wait itself is not used: the search after it decides,
    // and the frame is awaited just for a tab that was found.
    QQuickItem* open_tab()
    {
        // Chosen before the page opens, so that the review is the tab the page starts with.
        bridge.set_admin_tab(2);
        if (!open("admin", "AdminPageHost"))
            return nullptr;
        wait_until([&] { return in_host("TopupReviewTab") != nullptr; });
        QQuickItem* it = in_host("TopupReviewTab");
        EXPECT_TRUE(it && page_test::next_frame(window()));
        return it;
    }
    // Searches anew on each call, so it can be used inside a wait to follow the list as it
    // changes.
    QList<QQuickItem*> rows() const { return page_test::named_below(host_item, "TopupReviewItem"); }
    static QQuickItem* face_of(QQuickItem* button) { return quick_test::find_item(button, "face"); }
    static QQuickItem* label_of(QQuickItem* button) { return quick_test::find_item(button, "label"); }

    QList<std::pair<QString, bool>> decisions;
    QStringList slips, saves;
};

} // namespace

// --- the card ------------------------------------------------------------------

struct CardCase
{
    const char* name;
    QList<TopUpReviewRow> rows;
    // The badge text as the case wants it, written by hand next to the rows; for the mixed list
    // "2" matches the two pending ones.
    const char* pending;
};

class TopupCards : public TopupReview, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(TopupCards, HeaderPromptPayRowAndNoteOrRowsStackTenApart)
{
    const CardCase& c = GetParam();
    bridge.set_topup_review_rows(c.rows);
    bridge.set_topup_pending_count(QString::fromLatin1(c.pending));
    QQuickItem* card = open_tab();
    ASSERT_NE(card, nullptr);
    const double w = card->width();
    // A card that has not been laid out would have no width and make the arithmetic below
    // meaningless, so the test stops here in that case.
    ASSERT_GT(w, 400);

    QQuickItem* badge = in_host("topupPendingBadge");
    QQuickItem* badge_label = quick_test::find_item(badge, "badgeLabel");
    EXPECT_EQ(badge_label->property("text").toString(), QString::fromLatin1(c.pending));
    EXPECT_TRUE(near_colour(badge->property("tint").value<QColor>(), QColor("#F2A93B")));
    EXPECT_NEAR(badge->width(), badge_label->implicitWidth() + 20, 0.5);
    // The badge ends at the card's inner edge, 16 px from its right side, whatever its text is.
    EXPECT_NEAR(page_test::item_rect(badge, card).right(), w - 16, 0.5);
    EXPECT_EQ(in_host("topupTitle")->property("text").toString(), QStringLiteral(u"💳 เติมเงินรอตรวจ"));

    // The PromptPay row: label, the field taking the rest, the button.
    QQuickItem* label = in_host("promptpayLabel");
    QQuickItem* field = in_host("promptpayField");
    QQuickItem* save = in_host("promptpaySaveButton");
    EXPECT_EQ(label->property("text").toString(), QStringLiteral(u"เบอร์ PromptPay"));
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#BCB1CF")));
    EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral(u"เบอร์ 10 หลัก หรือเลขบัตร 13 หลัก"));
    EXPECT_EQ(label_of(save)->property("text").toString(), QStringLiteral(u"บันทึก"));
    EXPECT_EQ(save->property("kind").toString(), QString());
    const double label_w = label->implicitWidth();
    const QRectF f = page_test::item_rect(field, card), b = page_test::item_rect(save, card);
    EXPECT_NEAR(b.width(), label_of(save)->implicitWidth() + 30, 0.5);
    EXPECT_EQ(b.height(), 36);
    EXPECT_NEAR(f.x(), 16 + label_w + 8, 0.5);
    // The field gets what two margins of 16, two gaps of 8, the label and the button leave over.
    // With a card of 800, a label of 90 and a button of 70 that is 592: the field runs from 114 to
    // 706 and the button from 714 to 784. If the floor of 160 applied, the button would end beyond
    // the margin, so the check of its right edge needs a card wide enough.
    EXPECT_NEAR(f.width(), std::max(160.0, w - 32 - label_w - b.width() - 16), 0.5);
    EXPECT_EQ(f.height(), 36);
    EXPECT_NEAR(b.x(), f.right() + 8, 0.5);
    EXPECT_NEAR(b.right(), w - 16, 0.5);

    // Collected in stacking order, with the note or the rows added below. The loop depends on that
    // order because it carries one y through the list.
    QList<QQuickItem*> parts { in_host("topupHeader"), in_host("promptpayRow") };
    const QList<QQuickItem*> shown = rows();
    ASSERT_EQ(shown.size(), c.rows.size());
    EXPECT_EQ(in_host("topupEmptyNote") != nullptr, c.rows.isEmpty());
    if (c.rows.isEmpty()) {
        parts << in_host("topupEmptyNote");
        EXPECT_EQ(
            in_host("topupEmptyNote")->property("text").toString(), QStringLiteral(u"ยังไม่มีรายการเติมเงิน"));
    }
    parts << shown;
    // Starts at the card's padding. The header of 24 puts the PromptPay row at 16 + 24 + 10 = 50,
    // and its 36 px put the note or the first row at 96.
    double y = 16;
    for (QQuickItem* part : parts) {
        const QRectF r = page_test::item_rect(part, card);
        EXPECT_EQ(r.topLeft(), QPointF(16, y)) << part->objectName().toStdString();
        EXPECT_EQ(r.width(), w - 32) << part->objectName().toStdString();
        y += r.height() + 10;
    }
    for (QQuickItem* row : shown)
        EXPECT_EQ(row->height(), 70);
    EXPECT_EQ(in_host("topupHeader")->height(), 24);
    EXPECT_EQ(in_host("promptpayRow")->height(), 36);
    // y has already moved one gap past the last part, so that gap is taken back and the bottom
    // padding added. Three rows at 96, 176 and 256 leave y at 336 and make a card of 342.
    EXPECT_NEAR(card->height(), y - 10 + 16, 0.5);
}

// The last case holds the same row twice, same id included, and still expects two items: a
// repeated id must not merge rows.
INSTANTIATE_TEST_SUITE_P(Lists, TopupCards,
    ::testing::Values(CardCase { "empty", {}, "0" }, CardCase { "mixed", kRows, "2" },
        CardCase { "all_decided", { kRows[2], kRows[2] }, "0" }),
    [](const auto& info) { return std::string(info.param.name); });

// --- a row -----------------------------------------------------------------------

TEST_F(TopupReview, PendingRowsCarryTheButtonsDecidedOnesAreDimmedAndAFlipFollowsInPlace)
{
    bridge.set_topup_review_rows(kRows);
    ASSERT_NE(open_tab(), nullptr);
    const QList<QQuickItem*> shown = rows();
    ASSERT_EQ(shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QQuickItem* row = shown[i];
        const bool pending = kRows[i].pending;
        EXPECT_EQ(row->opacity(), pending ? 1.0 : 0.6) << i;
        QQuickItem* body = quick_test::find_item(row, "topupRowBody");
        EXPECT_EQ(body->property("radius").toReal(), 9);
        // A colour string with eight digits has its alpha in front, so this is 0x241938 at 80 %.
        EXPECT_TRUE(near_colour(colour_of(body), QColor("#CC241938")));
        QQuickItem* box = quick_test::find_item(row, "topupSlipBox");
        EXPECT_EQ(page_test::item_rect(box, row), QRectF(8, 8, 54, 54));
        EXPECT_EQ(box->property("radius").toReal(), 6);
        EXPECT_TRUE(near_colour(colour_of(box), QColor("#000000")));
        QQuickItem* image = quick_test::find_item(row, "topupSlipImage");
        EXPECT_EQ(image->property("fillMode").toInt(), 2 /* PreserveAspectCrop */);
        EXPECT_TRUE(image->clip());

        QQuickItem* texts = quick_test::find_item(row, "topupTextColumn");
        QQuickItem* title = quick_test::find_item(row, "topupTitleLine");
        QQuickItem* detail = quick_test::find_item(row, "topupDetailLine");
        EXPECT_EQ(title->property("text").toString(), kRows[i].title);
        EXPECT_EQ(detail->property("text").toString(), kRows[i].detail);
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 13);
        EXPECT_EQ(title->property("font").value<QFont>().weight(), 600);
        EXPECT_EQ(detail->property("font").value<QFont>().pixelSize(), 11);
        EXPECT_TRUE(near_colour(colour_of(title), QColor("#F5F1FB")));
        EXPECT_TRUE(near_colour(colour_of(detail), QColor("#BCB1CF")));
        // A long name gives way in the middle, so the amount at the end stays.
        EXPECT_EQ(title->property("elide").toInt(), Qt::ElideMiddle);
        EXPECT_EQ(detail->property("elide").toInt(), Qt::ElideRight);
        EXPECT_EQ(texts->x(), 74);
        EXPECT_NEAR(texts->y(), 8 + (54 - title->height() - detail->height()) / 2, 0.5);

        QQuickItem* approve = quick_test::find_item(row, "TopupApproveButton");
        QQuickItem* reject = quick_test::find_item(row, "TopupRejectButton");
        // Fatal on purpose, because the code below uses both pointers. A row with just one of the
        // two buttons fails here as well.
        ASSERT_EQ(approve != nullptr, pending) << i;
        ASSERT_EQ(reject != nullptr, pending) << i;
        if (!pending) {
            // 74 is the 8 px margin, the 54 px square and the gap of 12; the 8 is the right
            // margin. A decided row thus gives the buttons' room to its texts.
            EXPECT_NEAR(texts->width(), row->width() - 74 - 8, 0.5);
            continue;
        }
        // Measured against the row rather than read from x and y, which are relative to each
        // button's direct parent.
        const QRectF a = page_test::item_rect(approve, row), r = page_test::item_rect(reject, row);
        EXPECT_EQ(label_of(approve)->property("text").toString(), QStringLiteral(u"✔ อนุมัติ"));
        EXPECT_EQ(label_of(reject)->property("text").toString(), QStringLiteral(u"✖ ปฏิเสธ"));
        EXPECT_EQ(approve->property("kind").toString(), "primary");
        EXPECT_EQ(reject->property("kind").toString(), QString());
        EXPECT_NEAR(a.width(), label_of(approve)->implicitWidth() + 20, 0.5);
        EXPECT_NEAR(r.width(), label_of(reject)->implicitWidth() + 20, 0.5);
        EXPECT_EQ(a.y(), 8);
        EXPECT_EQ(r.y(), 8);
        EXPECT_EQ(a.height(), 28);
        EXPECT_EQ(r.height(), 28);
        EXPECT_NEAR(r.right(), row->width() - 8, 0.5);
        EXPECT_NEAR(a.right(), r.x() - 12, 0.5);
        EXPECT_NEAR(texts->x() + texts->width(), a.x() - 12, 0.5);
        // The reject button has its border, the approve button none.
        EXPECT_EQ(face_of(approve)->property("border").value<QObject*>()->property("width").toReal(), 0);
        EXPECT_EQ(face_of(reject)->property("border").value<QObject*>()->property("width").toReal(), 1);
    }

    // The first top-up decided by a later answer: its row loses the buttons
    // and dims at once; undecided again, they come back.
    QList<TopUpReviewRow> next = kRows;
    next[0].pending = false;
    next[0].detail = QStringLiteral(u"20/12 09:14 · ✅ อนุมัติแล้ว");
    bridge.set_topup_review_rows(next);
    // The rows are searched again on each poll. Once the approve button is gone, the reject button
    // and the opacity are checked without another wait, so they have to change together with it.
    ASSERT_TRUE(
        wait_until([&] { return quick_test::find_item(rows()[0], "TopupApproveButton") == nullptr; }));
    EXPECT_EQ(quick_test::find_item(rows()[0], "TopupRejectButton"), nullptr);
    EXPECT_EQ(rows()[0]->opacity(), 0.6);
    bridge.set_topup_review_rows(kRows);
    ASSERT_TRUE(
        wait_until([&] { return quick_test::find_item(rows()[0], "TopupApproveButton") != nullptr; }));
    EXPECT_EQ(rows()[0]->opacity(), 1.0);
}

TEST_F(TopupReview, ButtonsAndTheSlipCallWithTheirRowsIdAndLongTextsStayOnOneLine)
{
    QList<TopUpReviewRow> list = kRows;
    // The long title sits in the row whose buttons are clicked below, so the buttons must keep
    // their place beside a text far wider than its column.
    list[1].title = QString(200, QChar(u'ก'));
    bridge.set_topup_review_rows(list);
    ASSERT_NE(open_tab(), nullptr);
    const QList<QQuickItem*> shown = rows();
    ASSERT_EQ(shown.size(), 3);
    click(face_of(quick_test::find_item(shown[1], "TopupApproveButton")));
    // A second click on the same button must give a second entry in decisions.
    click(face_of(quick_test::find_item(shown[1], "TopupApproveButton")));
    click(face_of(quick_test::find_item(shown[0], "TopupRejectButton")));
    // Sent as the accessible action instead of a click; it must report the same id and the same
    // flag.
    page_test::press_action(face_of(quick_test::find_item(shown[0], "TopupApproveButton")));
    page_test::press_action(face_of(quick_test::find_item(shown[1], "TopupRejectButton")));
    // The row never holds a click back: the guard against a second decision is the program's.
    EXPECT_EQ(decisions,
        (QList<std::pair<QString, bool>>(
            { { "tu-2", true }, { "tu-2", true }, { "tu-1", false }, { "tu-1", true }, { "tu-2", false } })));
    // The decided row comes first here, which shows that its slip still answers and that the ids
    // come in click order.
    click(quick_test::find_item(shown[2], "topupSlipTouch"));
    click(quick_test::find_item(shown[0], "topupSlipTouch"));
    EXPECT_EQ(slips, QStringList({ "tu-3", "tu-1" }));

    QQuickItem* title = quick_test::find_item(shown[1], "topupTitleLine");
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_EQ(shown[1]->height(), 70);
}

// --- the PromptPay field -------------------------------------------------------------

TEST_F(TopupReview, ThePromptPayFieldWritesItsEditsBackAndAReBuiltTabShowsThem)
{
    // Set before the tab exists, so the field has to take it as its first text.
    bridge.set_admin_promptpay_text(QStringLiteral("0812345678"));
    ASSERT_NE(open_tab(), nullptr);
    QQuickItem* field = in_host("promptpayField");
    QQuickItem* save = in_host("promptpaySaveButton");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("0812345678"));

    // A new number from program code shows.
    bridge.set_admin_promptpay_text(QStringLiteral("0899999999"));
    // Read without a wait: the new value must be in the field when the setter returns.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("0899999999"));

    // Each edit goes back to the property.
    click(field);
    // Key events go to the item with active focus, so typing must wait for it.
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    // Selects the old number, so that the typed text replaces it instead of being added to it.
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    // The spaces at both ends are there to show that neither the field nor the property trims the
    // text.
    page_test::type_text(window(), QStringLiteral(" 1234567890123 "));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral(" 1234567890123 "));
    EXPECT_EQ(bridge.admin_promptpay_text(), QStringLiteral(" 1234567890123 "));

    // "บันทึก" passes the text as typed, also an empty one.
    click(face_of(save));
    // The field is not clicked again, so the click on the save button has to leave the focus in
    // it; otherwise the text would not become empty.
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_Delete);
    EXPECT_EQ(bridge.admin_promptpay_text(), QString());
    page_test::press_action(face_of(save));
    // The first entry comes from the click, spaces included, and the second from the press action
    // with the emptied field. An empty text is still handed on.
    EXPECT_EQ(saves, QStringList({ " 1234567890123 ", "" }));

    // A tab built anew shows what was typed last.
    click(field);
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    page_test::type_text(window(), QStringLiteral("0861112222"));
    bridge.set_admin_tab(3);
    // Waiting until the old tab is gone matters: otherwise the next search could find the old
    // field, which has the text anyway, and the test would prove nothing.
    ASSERT_TRUE(wait_until([&] { return in_host("TopupReviewTab") == nullptr; }));
    bridge.set_admin_tab(2);
    ASSERT_TRUE(wait_until([&] { return in_host("promptpayField") != nullptr; }));
    // The field that was typed into no longer exists, so the number can come just from the bridge
    // property it was written back to.
    EXPECT_EQ(in_host("promptpayField")->property("text").toString(), QStringLiteral("0861112222"));
}

// --- service texts show as they are -------------------------------------------------

TEST_F(TopupReview, MarkupInTheRowsShowsLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    // The added "!" makes the detail differ from the title, so two swapped lines would be noticed.
    bridge.set_topup_review_rows({ topup("tu-1", markup, markup + "!", true) });
    // The count is passed as text, so it can carry markup like the other two.
    bridge.set_topup_pending_count(markup);
    ASSERT_NE(open_tab(), nullptr);
    const struct
    {
        QQuickItem* item;
        QString text;
    } cases[] = { { in_host("topupTitleLine"), markup }, { in_host("topupDetailLine"), markup + "!" },
        { quick_test::find_item(in_host("topupPendingBadge"), "badgeLabel"), markup } };
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr);
        // The text property gives back its source even where markup is interpreted, so the format
        // is what proves that the tags stay visible.
        EXPECT_EQ(c.item->property("textFormat").toInt(), 0 /* Text.PlainText */)
            << c.item->objectName().toStdString();
        EXPECT_EQ(c.item->property("text").toString(), c.text);
    }
}
