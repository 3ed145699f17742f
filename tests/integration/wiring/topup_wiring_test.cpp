// The shop's top-up and pass tabs in the real window, signed in to the
// stand-in through the shell's own services: a slip upload from the package
// choice to the history list, with the file dialog filled by the test, and a
// pass purchase through the confirmation dialog.
#include "windowed_wiring.h"

#include "app/communitymodule.h"
#include "shop/shop.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace wiringtest;

namespace {

class ShopWiring : public WindowedWiring
{
protected:
    void SetUp() override
    {
        WindowedWiring::SetUp();
        if (HasFatalFailure())
            return;
        host->window()->resize(1280, 800);
        ASSERT_TRUE(quick_test::wait_for_frame(host->window()));
        pick_slip = [this](QObject*, std::function<void(const QString&)> chosen) {
            ++dialogs;
            if (next_slip)
                chosen(*next_slip);
        };
    }
    QString text_of(const char* name) const
    {
        QQuickItem* it = find(name);
        return it ? it->property("text").toString() : QString();
    }
    void click(const QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        const QPoint at = it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, at, kit_click_spacing());
    }
    static int kit_click_spacing() { return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100; }
    void fault(const QJsonObject& f) { ASSERT_EQ(standin.post_json("/_standin/fault", f).status, 200); }
    void open_shop_tab(int tab, const char* name)
    {
        bridge.set_shop_tab(tab);
        bridge.navigate(QStringLiteral("shop"));
        ASSERT_TRUE(wait_for([&] { return find(name) != nullptr; })) << name;
    }

    // Every buy button the store shows now.
    QList<QQuickItem*> page_buttons() const
    {
        QList<QQuickItem*> out;
        for (int i = 0; i < 8; ++i)
            if (QQuickItem* h = find(qPrintable(QStringLiteral("KemrapassTierList%1").arg(i))))
                if (QQuickItem* b = quick_test::find_item(h, QStringLiteral("KemrapassTierBuyButton")))
                    out << b;
        return out;
    }

    std::optional<QString> next_slip;
    int dialogs = 0;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ShopWiring, SlipUploadFromPackageToHistory)
{
    open_shop_tab(3, "ShopTopUpTab");
    ASSERT_TRUE(wait_for([&] { return bridge.promptpay_set() && find("TopUpAmountChoice1") != nullptr; }));
    click(find("TopUpAmountChoice1"));
    ASSERT_TRUE(wait_for([&] { return find("TopUpSlipPanel") != nullptr; }));
    EXPECT_EQ(text_of("amountLine"), QStringLiteral(u"โอน 100 บาท → ได้ 🪙 120"));
    // The QR arrives: the picture shows it and the note goes.
    ASSERT_TRUE(wait_for([&] { return find("qrStatus") == nullptr; }));
    QQuickItem* picture = find("qrPicture");
    EXPECT_FALSE(picture->property("source").toString().isEmpty());
    ASSERT_TRUE(wait_for([&] { return picture->property("status").toInt() == 1; })); // Image.Ready

    // Sending without a slip is refused in the shop's status line.
    click(find("sendButton"));
    EXPECT_EQ(text_of("shopNoticeText"), QStringLiteral(u"เลือกรูปสลิปก่อน"));
    EXPECT_TRUE(bridge.shop_error());

    const QString path = dir.filePath("slip.png");
    QImage slip(600, 900, QImage::Format_RGB32);
    slip.fill(QColor(20, 120, 40));
    ASSERT_TRUE(slip.save(path, "PNG"));
    next_slip = path;
    click(find("pickButton"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(text_of("slipName"), QStringLiteral("slip.png"));

    // A second send while the first is on its way does nothing.
    fault({ { "path", "/api/topup" }, { "delayMs", 600 }, { "times", 1 } });
    click(find("sendButton"));
    EXPECT_EQ(text_of("shopNoticeText"), QStringLiteral(u"⏳ กำลังส่งสลิป…"));
    click(find("sendButton"));
    ASSERT_TRUE(wait_for(
        [&] {
            return text_of("shopNoticeText") == QStringLiteral(u"✅ ส่งสลิปแล้ว · แอดมินตรวจแล้วเหรียญจะเข้าบัญชี");
        },
        15000));
    EXPECT_FALSE(bridge.shop_error());
    EXPECT_EQ(requests_to("POST", "/api/topup"), 1);
    EXPECT_EQ(text_of("slipName"), QString());
    EXPECT_EQ(text_of("amountLine"), QStringLiteral(u"โอน 100 บาท → ได้ 🪙 120"));
    EXPECT_NE(find("TopUpSlipPanel"), nullptr);

    // The history's top-up list has the request, waiting for the admin.
    open_shop_tab(4, "ShopHistoryTab");
    click(find("topupsButton"));
    ASSERT_TRUE(wait_for([&] { return find("TopUpRecordList") != nullptr; }));
    ASSERT_TRUE(wait_for([&] {
        for (int i = 0; i < bridge.topup_history_rows()->count(); ++i) {
            const MyTopUpRow& r = bridge.topup_history_rows()->at(i);
            if (r.title == QStringLiteral(u"⏳ รอแอดมินตรวจ")
                && r.detail == QStringLiteral(u"100 ฿ → 🪙 120"))
                return true;
        }
        return false;
    }));
}

// A slip over the size limit is refused with a Thai line and never sent.
TEST_F(ShopWiring, OversizedSlipIsRefused)
{
    open_shop_tab(3, "ShopTopUpTab");
    ASSERT_TRUE(wait_for([&] { return bridge.promptpay_set() && find("TopUpAmountChoice0") != nullptr; }));
    click(find("TopUpAmountChoice0"));
    ASSERT_TRUE(wait_for([&] { return find("pickButton") != nullptr; }));
    QFile big(dir.filePath("big.jpg"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(features::Shop::kSlipMaxBytes + 1)); // sparse: nothing is written
    big.close();
    next_slip = big.fileName();
    // Refused as it is chosen: no slip is named, and sending asks for one.
    click(find("pickButton"));
    ASSERT_TRUE(
        wait_for([&] { return text_of("shopNoticeText") == QStringLiteral(u"❌ ไฟล์สลิปใหญ่เกิน 20 MB"); }));
    EXPECT_TRUE(bridge.shop_error());
    EXPECT_EQ(text_of("slipName"), QString());
    click(find("sendButton"));
    EXPECT_EQ(text_of("shopNoticeText"), QStringLiteral(u"เลือกรูปสลิปก่อน"));
    EXPECT_EQ(requests_to("POST", "/api/topup"), 0);
    // A cancelled dialog changes nothing.
    next_slip.reset();
    click(find("pickButton"));
    EXPECT_EQ(text_of("slipName"), QString());
}

TEST_F(ShopWiring, QrThatIsNoPictureSaysSo)
{
    fault({ { "path", "/api/topup/qr" }, { "body", "x" }, { "times", 1 } });
    open_shop_tab(3, "ShopTopUpTab");
    ASSERT_TRUE(wait_for([&] { return bridge.promptpay_set() && find("TopUpAmountChoice0") != nullptr; }));
    click(find("TopUpAmountChoice0"));
    ASSERT_TRUE(wait_for([&] { return text_of("qrStatus") == QStringLiteral(u"❌ อ่านรูป QR ไม่ได้"); }));
}

// A purchase goes through the confirmation dialog and sends the offer's id;
// every button fades while it runs; then a short balance (402) on the next
// offer reads "เหรียญไม่พอ" in red with the reload button.
TEST_F(ShopWiring, PassPurchaseThroughTheDialog)
{
    open_shop_tab(5, "ShopPassTab");
    ASSERT_TRUE(wait_for([&] { return bridge.pass_loaded() && find("KemrapassTierBuyButton") != nullptr; }));
    // The first offer the player can still buy, and its card's button.
    const auto next_offer = [&](PassTierRow* offer) -> QQuickItem* {
        for (int i = 0; i < bridge.pass_tier_rows()->count(); ++i) {
            const PassTierRow& r = bridge.pass_tier_rows()->at(i);
            if (r.id != QLatin1String("free") && !r.owned && r.id != offer->id) {
                *offer = r;
                QQuickItem* host_item = find(qPrintable(QStringLiteral("KemrapassTierList%1").arg(i)));
                return host_item ? quick_test::find_item(host_item, QStringLiteral("KemrapassTierBuyButton"))
                                 : nullptr;
            }
        }
        return nullptr;
    };
    PassTierRow offer;
    QQuickItem* button = next_offer(&offer);
    ASSERT_NE(button, nullptr);

    fault({ { "path", "/api/pass/buy" }, { "delayMs", 500 }, { "times", 1 } });
    click(button);
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open(); }));
    const bool upgrade = offer.cost < offer.price;
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("%1 %2?").arg(upgrade ? u"อัปเกรดเป็น" : u"ซื้อ", offer.name));
    EXPECT_EQ(
        bridge.dlg_ok(), QStringLiteral(u"%1 🪙 %2").arg(upgrade ? u"อัปเกรด" : u"ซื้อ").arg(offer.cost));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.pass_busy(); }));
    for (QQuickItem* b : page_buttons())
        EXPECT_NEAR(b->opacity(), 0.45, 0.001);
    ASSERT_TRUE(wait_for([&] { return !bridge.pass_busy(); }));
    EXPECT_EQ(requests_to("POST", "/api/pass/buy", QStringLiteral("\"%1\"").arg(offer.id)), 1);
    ASSERT_TRUE(wait_for([&] {
        return bridge.pass_status() == QStringLiteral(u"✅ ได้ %1 แล้ว").arg(offer.name);
    })) << bridge.pass_status().toStdString();
    ASSERT_TRUE(wait_for([&] { return find("KemrapassShopStatusNote") != nullptr; }));
    EXPECT_EQ(find("KemrapassShopStatusNote")->property("color").value<QColor>(), QColor("#3DDC84"));
    EXPECT_EQ(find("KemrapassReloadButton"), nullptr);

    button = next_offer(&offer);
    ASSERT_NE(button, nullptr);
    fault({ { "path", "/api/pass/buy" }, { "status", 402 }, { "times", 1 } });
    click(button);
    ASSERT_TRUE(wait_for([&] { return bridge.dlg_open(); }));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.pass_status() == QStringLiteral(u"❌ เหรียญไม่พอ"); }));
    EXPECT_FALSE(bridge.pass_busy());
    QQuickItem* note = find("KemrapassShopStatusNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("color").value<QColor>(), QColor("#FF5A64"));
    QQuickItem* reload = find("KemrapassReloadButton");
    ASSERT_NE(reload, nullptr);
    const int loads = requests_to("GET", "/api/pass");
    click(reload);
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/pass") == loads + 1; }));
    ASSERT_TRUE(wait_for([&] { return find("KemrapassReloadButton") == nullptr; }));
    EXPECT_EQ(find("KemrapassShopStatusNote"), nullptr);
}
