// One row of the top-up review in a plain window under Xvfb, repeated over
// the bridge's list as the review tab repeats it: the slip square, the two
// lines and the decision buttons for the width it is given, the dimmed
// decided row, in-place changes, what a click passes and texts shown as they
// are.
#include "bridge/colors.h"
#include "pictures/imageprovider.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QAccessibleActionInterface>
#include <QtQml/qqmlextensionplugin.h>

// Puts rows on the bridge, instantiates the delegate from a small QML text and compares sizes,
// colours and properties, found by object name, with fixed pixel numbers. The fixture records both
// bridge callbacks in one string list, so one comparison covers ids, order and number of calls. A
// test sets the rows first, then calls show_rows and stores its result in root, because row() and
// in() search below root. Setting the rows again later changes the living items, which is how the
// in-place behaviour is tested.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using kit::centre_of;
using kit::colour_of;
using kit::near_colour;

namespace {

// The detail text and the pending flag both come from the same argument, so they cannot disagree.
// The slip keeps its default, which the arriving-slip test relies on to see an image without a
// source at first.
TopUpReviewRow topup(const QString& id, bool pending,
    const QString& title = QStringLiteral(u"Sunny · 100 ฿ → 🪙 1,000"))
{
    TopUpReviewRow r;
    r.id = id;
    r.title = title;
    r.detail = QStringLiteral(u"20/12 01:15 · ")
        + (pending ? QStringLiteral(u"⏳ รอตรวจ") : QStringLiteral(u"✅ อนุมัติแล้ว"));
    r.pending = pending;
    return r;
}

// Maps just the top-left corner and takes the item's own size, so the result is right as long as
// nothing between the two items scales or rotates.
QRectF rect_in(const QQuickItem* it, const QQuickItem* ref)
{
    return QRectF(it->mapToItem(ref, QPointF(0, 0)), it->size());
}

class TopupRow : public kit::Kit
{
protected:
    void SetUp() override
    {
        Kit::SetUp();
        // The flag picks the suffix: id "t1" with false is stored as "t1 reject". The slip
        // callback below writes into the same list, so the order between slips and decisions is
        // kept too.
        bridge.on_admin_topup_decide(
            [this](const QString& id, bool ok) { calls << id + (ok ? " approve" : " reject"); });
        bridge.on_admin_topup_action([this](const QString& id) { calls << id + " slip"; });
    }
    // The rows of the list, `width` wide, 80 apart as the tab stacks them.
    QQuickItem* show_rows(int width)
    {
        // The width goes to the delegate itself, and the window is 20 px wider so that nothing is
        // cut at the side. Three rows of 70 with two gaps of 10 take 230 of the 400 px height, so
        // a click on the third row still lands inside the window.
        return show_qml(QStringLiteral("import QtQuick\nimport Morkalin.Bridge\nimport Morkalin.Ui\n"
                                       "Column { spacing: 10; Repeater { model: AppBridge.topup_review_rows\n"
                                       "delegate: TopupReviewItem { width: %1 } } }")
                            .arg(width)
                            .toUtf8(),
            QSize(width + 20, 400));
    }
    // Counts by object name because the Repeater is itself a child item of the Column. seen is
    // raised after a name has matched, so row(1) passes over the first match and returns the
    // second. An index past the end, or a root not yet set, gives null.
    QQuickItem* row(int i) const
    {
        int seen = 0;
        if (!root)
            return nullptr;
        for (QQuickItem* it : root->childItems())
            if (it->objectName() == QLatin1String("TopupReviewItem") && seen++ == i)
                return it;
        return nullptr;
    }
    // Searches below one row, so that equally named items of its neighbours are not found. The
    // tests assert that the row exists before they use this.
    QQuickItem* in(int i, const char* name) const { return child(row(i), name); }

    QQuickItem* root = nullptr;
    QStringList calls;
};

struct RowCase
{
    const char* name;
    int width;
    bool pending;
};

class TopupRowLayout : public TopupRow, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(TopupRowLayout, SlipTextsAndButtonsFollowTheWidth)
{
    const RowCase& c = GetParam();
    bridge.set_topup_review_rows({ topup("t1", c.pending) });
    root = show_rows(c.width);
    ASSERT_NE(row(0), nullptr);
    // Positioners such as Column place their children in the polish step ahead of a frame, so
    // geometry is read after one has been shown.
    ASSERT_TRUE(quick_test::wait_for_frame(window));
    QQuickItem* r = row(0);
    const double W = c.width;
    EXPECT_EQ(r->height(), 70);
    EXPECT_EQ(r->opacity(), c.pending ? 1.0 : 0.6);
    QQuickItem* card = in(0, "topupRowBody");
    EXPECT_EQ(rect_in(card, r), QRectF(0, 0, W, 70));
    EXPECT_EQ(card->property("radius").toDouble(), 9);
    // The last argument is alpha: 0xCC is 204 of 255, or 80 %.
    EXPECT_TRUE(near_colour(colour_of(card), QColor(0x24, 0x19, 0x38, 0xCC)));
    QQuickItem* slip = in(0, "topupSlipBox");
    // 8 px above, 54 px of square and 8 px below make up the row's height of 70.
    EXPECT_EQ(rect_in(slip, r), QRectF(8, 8, 54, 54));
    EXPECT_EQ(slip->property("radius").toDouble(), 6);
    EXPECT_TRUE(near_colour(colour_of(slip), QColor("#000000")));
    EXPECT_EQ(rect_in(in(0, "topupSlipImage"), r), QRectF(8, 8, 54, 54));

    QQuickItem* texts = in(0, "topupTextColumn");
    QQuickItem* amount = in(0, "topupTitleLine");
    QQuickItem* detail = in(0, "topupDetailLine");
    QQuickItem* approve = in(0, "TopupApproveButton");
    QQuickItem* reject = in(0, "TopupRejectButton");
    EXPECT_EQ(texts->x(), 8 + 54 + 12);
    EXPECT_EQ(texts->y(), 8);
    EXPECT_EQ(texts->height(), 54);
    // The two lines, each one line high, centred together in the 54 px.
    const double lines = amount->height() + detail->height();
    EXPECT_NEAR(amount->y(), (54 - lines) / 2, 0.5);
    EXPECT_NEAR(detail->y(), amount->y() + amount->height(), 0.5);
    EXPECT_EQ(amount->width(), texts->width());
    EXPECT_EQ(detail->width(), texts->width());
    // Without buttons the text column runs on to the 8 px margin: at 600 wide it spans 74 to 592.
    // The early return also keeps the null buttons from being used below.
    if (!c.pending) {
        EXPECT_EQ(approve, nullptr);
        EXPECT_EQ(reject, nullptr);
        EXPECT_NEAR(texts->x() + texts->width(), W - 8, 0.5);
        return;
    }
    ASSERT_NE(approve, nullptr);
    ASSERT_NE(reject, nullptr);
    // The 20 px beyond the label's own width are 10 on each side, since the label is centred.
    for (QQuickItem* b : { approve, reject }) {
        QQuickItem* label = child(b, "label");
        EXPECT_NEAR(b->width(), label->implicitWidth() + 20, 0.5);
        EXPECT_EQ(b->height(), 28);
        EXPECT_EQ(rect_in(b, r).y(), 8);
        EXPECT_NEAR(label->x(), (b->width() - label->width()) / 2, 0.5);
        EXPECT_NEAR(label->y(), (28 - label->height()) / 2, 0.5);
    }
    // The chain is measured from the right edge: at 360 wide the reject button ends at 352, the
    // approve button ends 12 before it begins, and the texts end 12 before that. The text column
    // is what gives way in a narrow row.
    EXPECT_NEAR(rect_in(reject, r).right(), W - 8, 0.5);
    EXPECT_NEAR(rect_in(approve, r).right() + 12, rect_in(reject, r).x(), 0.5);
    EXPECT_NEAR(texts->x() + texts->width() + 12, rect_in(approve, r).x(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rows, TopupRowLayout,
    ::testing::Values(RowCase { "pending_w600", 600, true }, RowCase { "decided_w600", 600, false },
        RowCase { "pending_w360", 360, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopupRow, ButtonsLooksAndLabels)
{
    bridge.set_topup_review_rows({ topup("t1", true) });
    root = show_rows(600);
    ASSERT_NE(row(0), nullptr);
    // An empty kind stands for the plain look, with a border of 1 and weight 500, against no
    // border and weight 600 for the primary one.
    const struct
    {
        const char* name;
        const char16_t* label;
        const char* kind;
        int border;
        int weight;
    } buttons[] = { { "TopupApproveButton", u"✔ อนุมัติ", "primary", 0, 600 },
        { "TopupRejectButton", u"✖ ปฏิเสธ", "", 1, 500 } };
    for (const auto& b : buttons) {
        QQuickItem* it = in(0, b.name);
        ASSERT_NE(it, nullptr) << b.name;
        QQuickItem* label = child(it, "label");
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf16(b.label)) << b.name;
        EXPECT_EQ(it->property("kind").toString(), b.kind) << b.name;
        EXPECT_EQ(it->property("font_size").toDouble(), 12) << b.name;
        EXPECT_EQ(label->property("font").value<QFont>().weight(), b.weight) << b.name;
        // border is a grouped property, an object of its own, so its width is read through the
        // QObject pointer.
        EXPECT_EQ(
            child(it, "face")->property("border").value<QObject*>()->property("width").toInt(), b.border)
            << b.name;
    }
    // The approve glow widens at once under the pointer.
    QQuickItem* approve = in(0, "TopupApproveButton");
    QQuickItem* glow = child(approve, "glow");
    EXPECT_EQ(glow->property("blur").toDouble(), 8);
    hover(centre_of(approve));
    ASSERT_TRUE(wait_until([&] { return approve->property("hovered").toBool(); }));
    // Read right after hovered turns true and without a wait, so a glow that animated from 8 to 16
    // would fail here.
    EXPECT_EQ(glow->property("blur").toDouble(), 16);
    EXPECT_TRUE(near_colour(colour_of(approve, "target"), color_brighter(QColor("#9B4DFF"), 0.12)));
    EXPECT_EQ(child(in(0, "TopupRejectButton"), "glow")->property("blur").toDouble(), 0);
}

TEST_F(TopupRow, EachActivationPassesItsRowsIdOnce)
{
    bridge.set_topup_review_rows({ topup("t1", true), topup("t2", true), topup("t3", false) });
    root = show_rows(600);
    ASSERT_NE(row(2), nullptr);
    ASSERT_TRUE(quick_test::wait_for_frame(window));
    // The rows are used out of order, so that a handler tied to the wrong row's id shows. The
    // decided third row has no buttons but its slip must still answer.
    click(centre_of(in(1, "TopupApproveButton")));
    click(centre_of(in(0, "TopupRejectButton")));
    click(centre_of(in(2, "topupSlipBox")));
    for (const char* name : { "TopupApproveButton", "TopupRejectButton" }) {
        // The face is the item that carries the button role. Its press action arrives without a
        // pointer and must lead to the same call as a click.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child(in(1, name), "face"));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->role(), QAccessible::Button) << name;
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(calls, QStringList({ "t2 approve", "t1 reject", "t3 slip", "t2 approve", "t2 reject" }));
}

TEST_F(TopupRow, ADecisionInPlaceDimsAndDropsTheButtonsAtOnce)
{
    bridge.set_topup_review_rows({ topup("t1", true) });
    root = show_rows(600);
    ASSERT_NE(row(0), nullptr);
    QQuickItem* r = row(0);
    // The row starts pending, is decided and then returns to pending. No step waits, so the setter
    // must reach the bindings before it returns.
    const QList<std::pair<bool, double>> steps = { { false, 0.6 }, { true, 1.0 } };
    for (const auto& [pending, opacity] : steps) {
        bridge.set_topup_review_rows({ topup("t1", pending) });
        EXPECT_EQ(row(0), r) << "the row is updated in place";
        EXPECT_EQ(r->opacity(), opacity);
        EXPECT_EQ(in(0, "TopupApproveButton") != nullptr, pending);
        EXPECT_EQ(in(0, "TopupRejectButton") != nullptr, pending);
    }
}

TEST_F(TopupRow, AnArrivingSlipFillsTheSquareCropped)
{
    bridge.set_topup_review_rows({ topup("t1", true) });
    root = show_rows(600);
    ASSERT_NE(row(0), nullptr);
    QQuickItem* image = in(0, "topupSlipImage");
    EXPECT_EQ(image->property("status").toInt(), 0 /* Image.Null */);
    // Cropping scales by the larger of 54/60 and 54/300, which is 0.9, so the picture is painted
    // 54 wide and 270 high.
    QImage tall(60, 300, QImage::Format_RGB32);
    tall.fill(Qt::white);
    // Stored before a row refers to it, so that the image's first request already finds the
    // picture.
    bridge.pictures().store(QStringLiteral("topup_slip_0"), tall);
    TopUpReviewRow with_slip = topup("t1", true);
    with_slip.slip = QStringLiteral("image://bridge/topup_slip_0/1");
    bridge.set_topup_review_rows({ with_slip });
    ASSERT_TRUE(wait_until([&] { return image->property("status").toInt() == 1 /* Image.Ready */; }));
    EXPECT_EQ(image->property("fillMode").toInt(), 2 /* Image.PreserveAspectCrop */);
    // Image does not cut a cropped picture by itself: without clip the 270 px would spill 108 px
    // above and below the square.
    EXPECT_TRUE(image->clip());
    EXPECT_NEAR(image->property("paintedWidth").toDouble(), 54, 0.5);
    EXPECT_NEAR(image->property("paintedHeight").toDouble(), 270, 0.5);
}

TEST_F(TopupRow, LongNamesAreCutAndTextsShowLiterally)
{
    // The text property returns its source whether or not it is read as markup, so comparing it
    // proves little alone; the check of textFormat is what shows that the tags are not
    // interpreted.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    TopUpReviewRow marked = topup("t1", true, markup);
    marked.detail = markup;
    bridge.set_topup_review_rows(
        { marked, topup("t2", true, QString(200, u'ก') + QStringLiteral(u" · 100 ฿")) });
    root = show_rows(600);
    ASSERT_NE(row(1), nullptr);
    for (const char* name : { "topupTitleLine", "topupDetailLine" }) {
        EXPECT_EQ(in(0, name)->property("textFormat").toInt(), 0 /* Text.PlainText */) << name;
        EXPECT_EQ(in(0, name)->property("text").toString(), markup) << name;
    }
    QQuickItem* amount = in(1, "topupTitleLine");
    EXPECT_TRUE(amount->property("truncated").toBool());
    EXPECT_EQ(amount->property("lineCount").toInt(), 1);
    // The cut title must leave the short detail line of the same row whole.
    EXPECT_FALSE(in(1, "topupDetailLine")->property("truncated").toBool());
    EXPECT_EQ(row(1)->height(), 70);
}

} // namespace
