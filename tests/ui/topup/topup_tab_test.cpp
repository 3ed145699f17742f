// The shop's top-up and pass tabs in the signed-in window under Xvfb,
// against AppBridge values: the closed note, the package cards and their
// choice, the QR and slip panel, the pass tab's scroll view, and service
// texts shown as they are.
#include "../pages/page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins are dropped by the linker unless something refers to them; each
// macro makes that reference, so the engine can resolve the module's types when the window loads.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

// The bonus is decoded as UTF-8 because the tests pass Thai literals. Left out, it becomes an
// empty string, and a card with an empty bonus is expected to have no TopUpBonusLabel at all.
TopUpPackageRow package(int baht, int coins, const char* bonus = "")
{
    TopUpPackageRow r;
    r.baht = baht;
    r.coins = coins;
    r.bonus = QString::fromUtf8(bonus);
    return r;
}

// The bridge callbacks registered in SetUp write into the members, so a test acts on the window
// and then reads what came back. The lookup helpers search below tab_item, so open_tab must run
// before any of them.
class TopUpTab : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it is tested here before
        // the callbacks are registered.
        if (HasFatalFailure())
            return;
        bridge.on_topup_select_package([this](int i) { chosen << i; });
        bridge.on_topup_pick_slip([this] { ++picks; });
        bridge.on_topup_send_slip([this] { ++sends; });
    }
    void open_tab(int tab, const char* name)
    {
        // The tab number goes to the bridge before the page is opened, and tab_item is taken once
        // the named tab has been found in the host.
        bridge.set_shop_tab(tab);
        ASSERT_NE(open("shop", "ShopPageHost"), nullptr);
        ASSERT_TRUE(wait_until([&] { return in_host(name) != nullptr; })) << name;
        tab_item = in_host(name);
    }
    QQuickItem* in_tab(const char* name) const { return quick_test::find_item(tab_item, name); }
    // Maps the item's own rectangle into the tab's coordinates, so expected positions such as 18,
    // 18 do not depend on where the tab lies in the window.
    QRectF in_tab_rect(const QQuickItem* it) const
    {
        return it->mapRectToItem(tab_item, QRectF(0, 0, it->width(), it->height()));
    }
    // A missing item reads as an empty string, so a comparison with real text fails as an ordinary
    // expectation instead of dereferencing null.
    QString text_of(const char* name) const
    {
        QQuickItem* it = in_tab(name);
        return it ? it->property("text").toString() : QString();
    }
    // The temporary string behind qPrintable lives until the end of the full expression, which
    // covers the whole in_tab call.
    QQuickItem* card(int i) const { return in_tab(qPrintable(QStringLiteral("TopUpAmountChoice%1").arg(i))); }

    // A QPointer turns null when its item is destroyed, so a wait can test it before use while the
    // window is being changed.
    QPointer<QQuickItem> tab_item;
    QList<int> chosen;
    int picks = 0, sends = 0;
};

} // namespace

TEST_F(TopUpTab, ClosedTopUpShowsTheNoteAndCardsDoNotReact)
{
    // PromptPay is not set on the bridge here: the closed state under test is the one the bridge
    // starts in.
    bridge.set_topup_package_rows({ package(100, 120, "โบนัส +20"), package(300, 300) });
    open_tab(3, "ShopTopUpTab");
    QQuickItem* title = in_tab("topupTitle");
    QQuickItem* note = in_tab("TopUpClosedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral(u"💳 เติมเหรียญ (PromptPay)"));
    EXPECT_EQ(
        note->property("text").toString(), QStringLiteral(u"ยังไม่เปิดเติมเงิน (แอดมินยังไม่ได้ตั้งเบอร์ PromptPay)"));
    EXPECT_EQ(in_tab_rect(title).topLeft(), QPointF(18, 18));
    EXPECT_NEAR(in_tab_rect(note).y(), 18 + title->height() + 10, 0.5);
    EXPECT_NEAR(in_tab_rect(in_tab("packageRow")).y(), in_tab_rect(note).bottom() + 10, 0.5);
    ASSERT_NE(card(1), nullptr);
    hover(kit::centre_of(card(0)));
    // The face must keep its resting colour under the pointer. The same hover gives #10FFFFFF once
    // top-up is open, so the two checks together show that the closed state is what holds it back.
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(card(0), "face")), QColor("#CC241938")));
    click(card(0));
    EXPECT_TRUE(chosen.isEmpty());
    // Open: the note goes, the package row moves up under the title.
    bridge.set_promptpay_set(true);
    EXPECT_TRUE(wait_until([&] { return in_tab("TopUpClosedNote") == nullptr; }));
    // With the note gone, the row starts 10 px under the title, where the note itself used to
    // start.
    EXPECT_NEAR(in_tab_rect(in_tab("packageRow")).y(), 18 + title->height() + 10, 0.5);
    // The row has moved, so the card's centre is worked out again before hovering.
    hover(kit::centre_of(card(0)));
    EXPECT_TRUE(wait_until(
        [&] { return near_colour(colour_of(quick_test::find_item(card(0), "face")), QColor("#10FFFFFF")); }));
    // The second card is clicked so that the reported index, 1, differs from zero and must come
    // from the card's place in the row.
    click(card(1));
    EXPECT_EQ(chosen, QList<int> { 1 });
}

TEST_F(TopUpTab, PackageCardsLinesAndSelection)
{
    // PromptPay is set, so when the last two cards ignore clicks below, their -1 values are the
    // reason and not the closed state.
    bridge.set_promptpay_set(true);
    bridge.set_topup_package_rows(
        { package(100, 120, "โบนัส +20"), package(100, 100), package(-1, 50), package(70, -1) });
    open_tab(3, "ShopTopUpTab");
    ASSERT_NE(card(3), nullptr);
    QQuickItem* price = quick_test::find_item(card(0), "priceLine");
    QQuickItem* coin = quick_test::find_item(card(0), "coinLine");
    QQuickItem* bonus = quick_test::find_item(card(0), "TopUpBonusLabel");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(price->property("text").toString(), QStringLiteral(u"100 ฿"));
    EXPECT_EQ(price->property("font").value<QFont>().pixelSize(), 15);
    EXPECT_EQ(price->property("font").value<QFont>().weight(), 700);
    EXPECT_EQ(coin->property("text").toString(), QStringLiteral(u"🪙 120"));
    EXPECT_TRUE(near_colour(colour_of(coin), QColor("#F2A93B")));
    EXPECT_EQ(bonus->property("text").toString(), QStringLiteral(u"โบนัส +20"));
    EXPECT_TRUE(near_colour(colour_of(bonus), QColor("#3DDC84")));
    EXPECT_EQ(quick_test::find_item(card(1), "TopUpBonusLabel"), nullptr);
    // Lines centred in the 66 px card, with or without the bonus.
    for (int i : { 0, 1 }) {
        // The text block is centred by its own height: a block 46 px high starts at (66 - 46) / 2
        // = 10. A card without a bonus has a shorter block and so a larger y.
        QQuickItem* lines = quick_test::find_item(card(i), "lines");
        EXPECT_EQ(card(i)->height(), 66);
        EXPECT_NEAR(lines->y(), (66 - lines->height()) / 2, 0.5) << i;
    }
    // Missing numbers read as dashes and the card does not react.
    EXPECT_EQ(
        quick_test::find_item(card(2), "priceLine")->property("text").toString(), QStringLiteral(u"– ฿"));
    EXPECT_EQ(
        quick_test::find_item(card(3), "coinLine")->property("text").toString(), QStringLiteral(u"🪙 –"));
    click(card(2));
    click(card(3));
    EXPECT_TRUE(chosen.isEmpty());
    // Cards share the row 8 px apart, each at least its widest line.
    QQuickItem* row = in_tab("packageRow");
    qreal x = 0, total = 0;
    // x follows the expected left edge of each card, and total sums the widths without gaps. Four
    // cards have three gaps, so in a row of 964 px the widths must add up to 940.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(card(i)->x(), x, 0.5) << i;
        // natural_width is a lower bound, because cards also stretch to fill the row; the half
        // pixel allows for rounding.
        EXPECT_GE(card(i)->width() + 0.5, card(i)->property("natural_width").toReal());
        x += card(i)->width() + 8;
        total += card(i)->width();
    }
    EXPECT_NEAR(total + 3 * 8, row->width(), 0.5);
    EXPECT_NEAR(row->width(), 1000 - 36, 0.5);

    const auto face = [&](int i) { return quick_test::find_item(card(i), "face"); };
    bridge.set_topup_package_index(0);
    EXPECT_TRUE(near_colour(colour_of(face(0)), QColor(0xF2, 0xA9, 0x3B, 0x29)));
    // The border is a grouped property, an object of its own, so its width and colour are read
    // through a second QObject lookup.
    EXPECT_EQ(face(0)->property("border").value<QObject*>()->property("width").toInt(), 2);
    EXPECT_TRUE(near_colour(
        face(0)->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#F2A93B")));
    EXPECT_EQ(face(1)->property("border").value<QObject*>()->property("width").toInt(), 1);
    // Index 7 lies past the four rows. It must select nothing, and card 0 must give up its 2 px
    // border again.
    bridge.set_topup_package_index(7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(face(i)->property("border").value<QObject*>()->property("width").toInt(), 1) << i;
}

TEST_F(TopUpTab, SlipPanelOfTheChosenPackage)
{
    bridge.set_promptpay_set(true);
    bridge.set_topup_package_rows({ package(100, 120, "โบนัส +20") });
    open_tab(3, "ShopTopUpTab");
    // Rows alone do not bring up the panel; it appears after a package index is set.
    EXPECT_EQ(in_tab("TopUpSlipPanel"), nullptr);
    bridge.set_topup_package_index(0);
    bridge.set_topup_transfer_text(QStringLiteral(u"โอน 100 บาท → ได้ 🪙 120"));
    bridge.set_topup_status(QStringLiteral(u"กำลังสร้าง QR…"));
    ASSERT_TRUE(wait_until([&] { return in_tab("TopUpSlipPanel") != nullptr; }));
    QQuickItem* panel = in_tab("TopUpSlipPanel");
    EXPECT_NEAR(in_tab_rect(panel).y(), in_tab_rect(in_tab("packageRow")).bottom() + 10, 0.5);
    EXPECT_EQ(in_tab_rect(panel).x(), 18);
    QQuickItem* frame = in_tab("qrFrame");
    EXPECT_EQ(frame->size(), QSizeF(200, 200));
    EXPECT_TRUE(near_colour(colour_of(frame), QColor("#FFFFFF")));
    QQuickItem* status = in_tab("qrStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_TRUE(near_colour(colour_of(status), QColor("#333333")));
    // Measured inside the 200 px frame: 10 px stay free on each side, which leaves 180 for the
    // text, and the text is centred by its height.
    const QRectF s = status->mapRectToItem(frame, QRectF(0, 0, status->width(), status->height()));
    EXPECT_EQ(s.x(), 10);
    EXPECT_EQ(s.width(), 180);
    EXPECT_NEAR(s.y(), (200 - s.height()) / 2, 0.5);
    // The image is larger than the frame on purpose. The picture item must still be 188 px square,
    // the frame's 200 less 6 px on each side.
    QImage qr(300, 300, QImage::Format_RGB32);
    qr.fill(Qt::black);
    bridge.set_topup_qr_image(qr);
    // Emptying the status removes its label from the frame, which the wait below looks for.
    bridge.set_topup_status(QString());
    EXPECT_TRUE(wait_until([&] { return in_tab("qrStatus") == nullptr; }));
    QQuickItem* picture = in_tab("qrPicture");
    EXPECT_EQ(picture->mapRectToItem(frame, QRectF(0, 0, picture->width(), picture->height())),
        QRectF(6, 6, 188, 188));

    QQuickItem* column = in_tab("slipColumn");
    // The column starts after the 200 px QR frame and a 16 px gap. Since x alone is compared, a 1
    // by 1 rectangle is enough to map.
    EXPECT_EQ(column->mapRectToItem(panel, QRectF(0, 0, 1, 1)).x(), 216);
    EXPECT_EQ(text_of("amountLine"), QStringLiteral(u"โอน 100 บาท → ได้ 🪙 120"));
    EXPECT_EQ(text_of("instruction1"), QStringLiteral(u"1. สแกน QR ด้วยแอปธนาคาร (ยอดเงินใส่ให้แล้ว)"));
    EXPECT_EQ(text_of("instruction2"), QStringLiteral(u"2. แคปสลิปการโอน"));
    EXPECT_EQ(text_of("instruction3"), QStringLiteral(u"3. แนบสลิปแล้วกดส่ง · แอดมินตรวจแล้วเหรียญเข้าเอง"));
    QQuickItem* pick = in_tab("pickButton");
    QQuickItem* send = in_tab("sendButton");
    EXPECT_EQ(pick->property("text").toString(), QStringLiteral(u"📎 เลือกรูปสลิป"));
    EXPECT_EQ(pick->property("kind").toString(), QString());
    EXPECT_NEAR(pick->width(), quick_test::find_item(pick, "label")->implicitWidth() + 30, 0.5);
    EXPECT_EQ(send->property("text").toString(), QStringLiteral(u"📤 ส่งสลิป"));
    EXPECT_EQ(send->property("kind").toString(), QStringLiteral("primary"));
    EXPECT_NEAR(send->width(), column->width(), 0.5);
    EXPECT_EQ(send->height(), 36);
    // Cells 6 px apart; the slip row is 36 high and the name fills it.
    qreal y = 0;
    // The names must stay in top-to-bottom order, since y carries the expected top of the next
    // cell. After the loop y holds one gap too many, hence y - 6 below; the panel is at least as
    // tall as the 200 px QR frame.
    for (const char* name :
        { "amountLine", "instruction1", "instruction2", "instruction3", "slipRow", "sendButton" }) {
        QQuickItem* it = in_tab(name);
        EXPECT_NEAR(it->mapRectToItem(column, QRectF(0, 0, 1, 1)).y(), y, 0.5) << name;
        y += it->height() + 6;
    }
    EXPECT_NEAR(panel->height(), std::max(200.0, y - 6), 0.5);
    QQuickItem* name = in_tab("slipName");
    EXPECT_NEAR(name->x(), pick->width() + 8, 0.5);
    EXPECT_EQ(name->height(), 36);
    // Twenty repeats of 22 characters plus the extension make 444 characters, far more than the
    // row can show, so the name must be cut short and not widen the row.
    bridge.set_topup_slip_status(
        QStringLiteral("a-very-long-file-name-").repeated(20) + QStringLiteral(".png"));
    EXPECT_TRUE(wait_until([&] { return name->property("truncated").toBool(); }));

    // One click on pick and two on send give different counts, so swapped handlers would show.
    click(pick);
    click(send);
    click(send);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(sends, 2);
}

TEST_F(TopUpTab, ServiceTextsArePlain)
{
    // The string holds a tag, an entity and an image, each of which rich text would interpret
    // rather than show.
    const QString markup = QStringLiteral("<b>x</b> &amp; <img src=\"y.png\">");
    bridge.set_promptpay_set(true);
    bridge.set_topup_package_rows({ package(100, 120, "โบนัส +20") });
    bridge.set_topup_package_index(0);
    bridge.set_topup_transfer_text(markup);
    bridge.set_topup_status(markup);
    bridge.set_topup_slip_status(markup);
    open_tab(3, "ShopTopUpTab");
    for (const char* name : { "qrStatus", "slipName", "amountLine" }) {
        QQuickItem* it = in_tab(name);
        ASSERT_NE(it, nullptr) << name;
        // The text property returns the string as it was set whatever the format, so the format
        // has to be checked as well.
        EXPECT_EQ(it->property("textFormat").toInt(), int(Qt::PlainText)) << name;
        EXPECT_EQ(it->property("text").toString(), markup) << name;
    }
}

// The pass tab: a fresh scroll view at the top, its bar only when the panel
// needs more height than the tab has.
TEST_F(TopUpTab, PassTabScrollsOnlyWhenThePanelIsTaller)
{
    PassTierRow r;
    r.id = QStringLiteral("pass");
    r.name = QStringLiteral("Pass");
    r.price = r.cost = 300;
    bridge.set_pass_tier_rows({ r });
    open_tab(5, "ShopPassTab");
    QQuickItem* panel = in_tab("KemrapassShopPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), tab_item->width());
    QQuickItem* bar = in_tab("verticalBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), 14);
    // Whether the panel fits at the first window size depends on its content, so the test compares
    // the bar with the measured heights. A scroll bar's size is the visible share of the content:
    // below 1 when there is something to scroll.
    const bool taller = panel->implicitHeight() > tab_item->height();
    EXPECT_EQ(bar->property("size").toReal() < 1, taller);
    // Lowering the window to 500 px forces the taller case, whichever way the first comparison
    // went.
    resize(1280, 500);
    ASSERT_TRUE(wait_until([&] { return tab_item && panel->implicitHeight() > tab_item->height(); }));
    EXPECT_TRUE(wait_until([&] { return bar->property("size").toReal() < 1; }));
    EXPECT_EQ(panel->width(), tab_item->width()); // the bar lies over the panel
    // Moving the bar must move the content too; contentY of the view's inner flickable shows that
    // it did.
    bar->setProperty("position", 0.5);
    EXPECT_GT(tab_item->property("contentItem").value<QQuickItem*>()->property("contentY").toReal(), 0);
    bridge.set_shop_tab(3);
    // The old view must be gone before the tab is opened again; otherwise open_tab could find the
    // scrolled one and the check for contentY 0 would look at the wrong item.
    ASSERT_TRUE(wait_until([&] { return in_host("ShopPassTab") == nullptr; }));
    open_tab(5, "ShopPassTab");
    EXPECT_EQ(tab_item->property("contentItem").value<QQuickItem*>()->property("contentY").toReal(), 0);
}

// The shop's tab buttons: one 36 px row, 8 px apart; the open tab is gold,
// the others plain; no tab is gold for a tab number the shop does not have.
TEST_F(TopUpTab, OpenTabButtonIsGold)
{
    // Buttons exist for 0 to 5, so tab 7 matches none of them and the loop then expects each kind
    // to be empty.
    for (int tab : { 0, 3, 5, 7 }) {
        bridge.set_shop_tab(tab);
        ASSERT_NE(open("shop", "ShopPageHost"), nullptr);
        QQuickItem* strip = in_host("shopTabs");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->height(), 36);
        qreal x = 0;
        for (int i = 0; i < 6; ++i) {
            QQuickItem* b = quick_test::find_item(strip, QStringLiteral("tab%1").arg(i));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->property("kind").toString(), i == tab ? QStringLiteral("gold") : QString())
                << tab << i;
            EXPECT_EQ(b->height(), 36);
            EXPECT_NEAR(b->x(), x, 0.5);
            // The label plus 30 px is a minimum, not the exact width, because the buttons also
            // fill the strip: the last one must end at its right edge.
            EXPECT_GE(b->width() + 0.5, b->property("label_width").toReal() + 30);
            x += b->width() + 8;
            if (i == tab) {
                // The background colour is waited for, as it need not be there at once after the
                // tab changes.
                EXPECT_TRUE(
                    wait_until([&] { return near_colour(colour_of(b, "shown"), QColor("#F2A93B")); }));
                EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(b, "label")), QColor("#1A1206")));
            }
        }
        EXPECT_NEAR(x - 8, strip->width(), 0.5);
    }
}
