// The wallet, daily reward and top-up in the client as its root composes
// them, against the stand-in: coin texts, the daily cycle, the QR of the
// chosen package, the slip's checks and re-encoding, the choice across
// catalogue reloads, and the faults: double sends, late QR answers, pipes
// chosen as the slip.
#include "shop_fixture.h"

#include "features/format.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/stat.h>

using features::Shop;
using namespace wiringtest;

namespace {

// ---- coins and the daily cycle ------------------------------------------

struct CoinCase
{
    int64_t coins;
    const char* text;
};
class CoinGrouping : public testing::TestWithParam<CoinCase>
{
};
TEST_P(CoinGrouping, GroupsByThousands)
{
    EXPECT_EQ(features::format_grouped_int(GetParam().coins), QString::fromUtf8(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Cases, CoinGrouping,
    testing::Values(CoinCase { 0, "0" }, CoinCase { 999, "999" }, CoinCase { 1000, "1,000" },
        CoinCase { 1234567, "1,234,567" }, CoinCase { -1500, "-1,500" },
        CoinCase { INT64_MAX, "9,223,372,036,854,775,807" },
        CoinCase { INT64_MIN, "-9,223,372,036,854,775,808" }));

struct DailyCase
{
    std::vector<int64_t> amounts;
    int64_t streak;
    bool claimed_today;
    const char* claimed; // one letter per day: c claimed, - not
    int today; // -1 none
};
class DailyCells : public testing::TestWithParam<DailyCase>
{
};
TEST_P(DailyCells, ClaimedAndTodayFollowTheStreak)
{
    const DailyCase c = GetParam();
    const auto rows = Shop::daily_reward_rows(c.amounts, c.streak, c.claimed_today);
    ASSERT_EQ(rows.size(), qsizetype(c.amounts.size()));
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].claimed, c.claimed[i] == 'c');
        EXPECT_EQ(rows[i].today, i == c.today);
        EXPECT_EQ(rows[i].day, QStringLiteral("วัน %1").arg(i + 1));
        EXPECT_EQ(rows[i].coins, QString::number(c.amounts[size_t(i)]));
    }
}
const std::vector<int64_t> kWeek { 10, 20, 30, 40, 50, 60, 1500 };
INSTANTIATE_TEST_SUITE_P(Cases, DailyCells,
    testing::Values(DailyCase { kWeek, 3, false, "ccc----", 3 }, DailyCase { kWeek, 7, true, "ccccccc", -1 },
        DailyCase { kWeek, 8, true, "c------", -1 }, DailyCase { kWeek, 0, false, "-------", 0 },
        DailyCase { {}, 5, false, "", -1 }));

TEST_F(ShopTest, WalletFillsTheDailyTabHistoryAndBag)
{
    // The shop page shows the wallet and the season pass, which also tells
    // the coins; the wallet's refresh then gets this one. The page's own ask
    // for the pass is answered first: on a busy machine it came in after
    // the wallet below and told the stand-in's coins over it.
    const int passes = requests_to("GET", "/api/pass");
    open_shop();
    ASSERT_TRUE(wait_for([&] {
        return bridge.pass_loaded() && requests_to("GET", "/api/pass") > passes
            && answered("GET", "/api/pass") && answered("GET", "/api/wallet");
    }));
    // Every wallet answer from here on: one the root asks for meanwhile
    // tells the same.
    script("/api/wallet",
        QJsonObject { { "body", QString::fromUtf8(R"({"coins": 9007199254740993, "rewards": [10, 20, 1500],
        "streak": 4, "claimedToday": false, "nextReward": 20, "log": [{"delta": 5, "why": "x", "at": 1}],
        "bag": [{"id": "deer", "size": "small", "count": 2}, {"id": "boar", "size": "large", "count": 0},
                {"id": "goat", "size": "medium", "count": 3}]})") },
            { "times", -1 } });
    shop().fetch_wallet();
    ASSERT_TRUE(wait_for([&] { return bridge.daily_reward_days()->rowCount() == 3; }));
    EXPECT_EQ(bridge.coin_balance_text(), QStringLiteral("9,007,199,254,740,993"));
    EXPECT_EQ(bridge.daily_claim_label(), QStringLiteral("🎁 รับ 20 เหรียญวันนี้"));
    EXPECT_EQ(bridge.daily_streak_text(), QStringLiteral("ล็อกอินต่อเนื่อง 4 วัน"));
    EXPECT_EQ(bridge.daily_reward_days()->rows()[2].coins, QStringLiteral("1500"));
    EXPECT_EQ(bridge.coin_history_rows()->rowCount(), 1);
    EXPECT_EQ(bridge.bag_corpse_count(), 5);
    EXPECT_FALSE(bridge.corpse_bag_empty());
    EXPECT_EQ(bridge.corpse_bag_rows()->rowCount(), 5); // three items and two empty places
}

TEST_F(ShopTest, DailyClaimIsSentOnceWhileInFlightThenRefusedByTheService)
{
    script("/api/wallet/daily", QJsonObject { { "delayMs", 600 } });
    bridge.daily_claim();
    bridge.daily_claim();
    EXPECT_TRUE(shop().daily_busy());
    ASSERT_TRUE(wait_for([&] { return !shop().daily_busy(); }));
    EXPECT_EQ(requests_to("POST", "/api/wallet/daily"), 1);
    EXPECT_TRUE(bridge.corpse_bag_hint().startsWith(QStringLiteral("🎁 ได้ ")));
    // One banner: shown, and none waits behind it.
    EXPECT_TRUE(banner().contains(QStringLiteral("ล็อกอินรายวัน · วันที่ "))) << banner().toStdString();
    EXPECT_TRUE(app->notices.banners().empty());
    ASSERT_TRUE(wait_for([&] { return bridge.daily_claimed(); })); // the wallet refresh that follows
    bridge.daily_claim();
    ASSERT_TRUE(wait_for([&] { return bridge.shop_error(); }));
    EXPECT_TRUE(bridge.corpse_bag_hint().startsWith(QStringLiteral("❌ ")));
}

// ---- top-up ---------------------------------------------------------------

TEST_F(ShopTest, OnlyTheStillChosenPackageGetsItsQr)
{
    load_catalog();
    script("/api/topup/qr", QJsonObject { { "delayMs", 700 }, { "status", 500 }, { "error", "ช้า" } });
    bridge.topup_select_package(-3); // acts as package 0
    EXPECT_EQ(bridge.topup_package_index(), 0);
    // Package 0's request takes the slow answer: the next is chosen once it
    // has reached the service (two requests under way at once may reach it
    // in either order, and the later one took the slow error).
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/topup/qr") == 1; }));
    bridge.topup_select_package(1);
    ASSERT_TRUE(wait_for([&] { return !bridge.topup_qr_loading(); }));
    EXPECT_EQ(bridge.topup_status(), QString());
    // The late answer for package 0 goes out, arrives and is dropped.
    ASSERT_TRUE(wait_for([&] { return answered("GET", "/api/topup/qr"); }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.topup_status().isEmpty(); }, 200));
    EXPECT_EQ(bridge.topup_package_index(), 1);
    const QJsonArray qr = request_log("GET", "/api/topup/qr");
    ASSERT_EQ(qr.size(), 2);
    EXPECT_EQ(qr[0].toObject().value("query").toString(), QStringLiteral("pkg=0"));
    EXPECT_EQ(qr[1].toObject().value("query").toString(), QStringLiteral("pkg=1"));
    bridge.topup_select_package(99);
    EXPECT_EQ(bridge.topup_package_index(), 1);
}

TEST_F(ShopTest, SendingNeedsAPackageAndASlipAndSendsOnce)
{
    bridge.topup_send_slip();
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("เลือกแพ็กเกจก่อน"));
    load_catalog();
    bridge.topup_select_package(2);
    bridge.topup_send_slip();
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("เลือกรูปสลิปก่อน"));
    EXPECT_TRUE(bridge.shop_error());

    QTemporaryDir dir;
    const QString path = dir.filePath("slip.png"); // JPEG data under a PNG name: the content decides
    QImage(4000, 3000, QImage::Format_RGB32).save(path, "JPEG");
    slip_file = path;
    bridge.topup_pick_slip();
    EXPECT_EQ(bridge.topup_slip_status(), QStringLiteral("slip.png"));
    script("/api/topup", QJsonObject { { "delayMs", 400 } });
    bridge.topup_send_slip();
    bridge.topup_send_slip();
    ASSERT_TRUE(wait_for([&] { return !shop().upload_busy(); }, 15000));
    EXPECT_EQ(requests_to("POST", "/api/topup"), 1);
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("✅ ส่งสลิปแล้ว · แอดมินตรวจแล้วเหรียญจะเข้าบัญชี"));
    EXPECT_EQ(bridge.topup_slip_status(), QString());
    bridge.topup_send_slip();
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("เลือกรูปสลิปก่อน"));
}

struct SlipCase
{
    int w, h;
    const char* format;
    bool alpha;
    int out_w, out_h;
};
class SlipReencoding : public testing::TestWithParam<SlipCase>
{
};
TEST_P(SlipReencoding, FitsInto1600AndBecomesAnOpaqueJpeg)
{
    const SlipCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("slip");
    QImage img(c.w, c.h, c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(c.alpha ? QColor(10, 200, 30, 60) : QColor(10, 200, 30));
    ASSERT_TRUE(img.save(path, c.format));
    auto body = Shop::prepare_slip(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(body)) << std::get<QString>(body).toStdString();
    const std::string slip = std::get<std::string>(body);
    const std::string prefix = "data:image/jpeg;base64,";
    ASSERT_EQ(slip.rfind(prefix, 0), 0u);
    QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(slip.substr(prefix.size())));
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage out = reader.read();
    EXPECT_EQ(out.size(), QSize(c.out_w, c.out_h));
    EXPECT_FALSE(out.hasAlphaChannel());
}
INSTANTIATE_TEST_SUITE_P(Cases, SlipReencoding,
    testing::Values(SlipCase { 4000, 3000, "JPEG", false, 1600, 1200 },
        SlipCase { 1000, 4000, "PNG", false, 400, 1600 }, SlipCase { 800, 600, "PNG", false, 800, 600 },
        SlipCase { 300, 200, "PNG", true, 300, 200 }));

TEST(SlipChecks, TextFilesAndOversizedFilesAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("slip.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    auto r = Shop::prepare_slip(text.fileName());
    ASSERT_TRUE(std::holds_alternative<QString>(r));
    EXPECT_EQ(std::get<QString>(r), QStringLiteral("อ่านรูปไม่ได้"));

    QFile big(dir.filePath("big.jpg"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(Shop::kSlipMaxBytes + 1)); // sparse: nothing is written
    big.close();
    r = Shop::prepare_slip(big.fileName());
    ASSERT_TRUE(std::holds_alternative<QString>(r));
    EXPECT_EQ(std::get<QString>(r), QStringLiteral("ไฟล์สลิปใหญ่เกิน 20 MB"));

    // The system's English error text never reaches the player.
    r = Shop::prepare_slip(dir.filePath("missing.jpg"));
    ASSERT_TRUE(std::holds_alternative<QString>(r));
    EXPECT_EQ(std::get<QString>(r), QStringLiteral("อ่านไฟล์สลิปไม่ได้"));
}

// A pipe chosen as the slip (or a name that is one by the time it is read)
// is refused at once without a byte read: the read would never end, and the
// program's exit would wait on it.
TEST(SlipChecks, APipeIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("slip.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    const auto r = Shop::prepare_slip(fifo);
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_TRUE(std::holds_alternative<QString>(r));
    EXPECT_EQ(std::get<QString>(r), QStringLiteral("ไฟล์สลิปต้องเป็นไฟล์รูปภาพ"));
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(fifo, link));
    EXPECT_EQ(std::get<QString>(Shop::prepare_slip(link)), QStringLiteral("ไฟล์สลิปต้องเป็นไฟล์รูปภาพ"));
}

// What is sent is the picture of the file as it was when chosen: changing
// the file afterwards changes nothing. A pipe chosen through the dialog says
// so, names no slip and sends nothing.
TEST_F(ShopTest, TheSlipIsReadWhenChosenAndAPipeIsRefused)
{
    load_catalog();
    bridge.topup_select_package(1);
    QTemporaryDir dir;
    const QString path = dir.filePath("slip.png");
    QImage shown(40, 30, QImage::Format_RGB32);
    shown.fill(QColor(0, 200, 0));
    ASSERT_TRUE(shown.save(path, "PNG"));
    slip_file = path;
    bridge.topup_pick_slip();
    ASSERT_TRUE(wait_for([&] { return shop().slip_ready(); }));
    QImage other(400, 300, QImage::Format_RGB32);
    other.fill(QColor(200, 0, 0));
    ASSERT_TRUE(other.save(path, "PNG"));
    bridge.topup_send_slip();
    ASSERT_TRUE(
        wait_for([&] { return requests_to("POST", "/api/topup") == 1 && !shop().upload_busy(); }, 15000));
    const QString slip = last_body("POST", "/api/topup").value("slip").toString();
    const QByteArray jpeg = QByteArray::fromBase64(slip.mid(slip.indexOf(',') + 1).toLatin1());
    const QImage sent = QImage::fromData(jpeg, "JPEG");
    EXPECT_EQ(sent.size(), QSize(40, 30));
    EXPECT_GT(qGreen(sent.pixel(20, 15)), 150);

    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    slip_file = fifo;
    bridge.topup_pick_slip();
    bridge.topup_send_slip();
    ASSERT_TRUE(
        wait_for([&] { return bridge.corpse_bag_hint() == QStringLiteral("❌ ไฟล์สลิปต้องเป็นไฟล์รูปภาพ"); }));
    EXPECT_TRUE(bridge.shop_error());
    EXPECT_EQ(bridge.topup_slip_status(), QString());
    EXPECT_FALSE(shop().upload_busy());
    EXPECT_TRUE(count_stays("POST", "/api/topup", 1));
}

// The choice names its package by position: a reloaded catalogue with
// another package there drops it, the same package keeps it.
struct ReloadCase
{
    const char* name;
    const char* packages;
    int rows, index;
};
class CatalogueReload : public ShopTest, public testing::WithParamInterface<ReloadCase>
{
};
TEST_P(CatalogueReload, DropsTheChoiceWhenThePackageMoved)
{
    const ReloadCase& c = GetParam();
    load_catalog();
    bridge.topup_select_package(1);
    ASSERT_EQ(bridge.topup_package_index(), 1);
    ASSERT_TRUE(wait_for([&] { return !bridge.topup_qr_loading(); }));
    script("/api/shop",
        QJsonObject { { "body",
            QStringLiteral(R"({"promptpaySet": true, "packages": %1})")
                .arg(QString::fromUtf8(c.packages)) } });
    open_shop();
    ASSERT_TRUE(wait_for([&] { return bridge.topup_package_rows()->rowCount() == c.rows; })) << c.name;
    EXPECT_EQ(bridge.topup_package_index(), c.index) << c.name;
    if (c.index < 0) {
        EXPECT_EQ(bridge.topup_transfer_text(), QString());
        EXPECT_EQ(bridge.topup_qr_image(), QString());
        EXPECT_EQ(bridge.topup_status(), QString());
        bridge.topup_send_slip();
        EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("เลือกแพ็กเกจก่อน"));
    } else {
        EXPECT_EQ(
            bridge.topup_transfer_text(), QStringLiteral("โอน 100 บาท → ได้ 🪙 120"));
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueReload,
    testing::Values(ReloadCase { "same", R"([{"baht":50,"coins":50},{"baht":100,"coins":120}])", 2, 1 },
        ReloadCase { "other_coins", R"([{"baht":50,"coins":50},{"baht":100,"coins":150}])", 2, -1 },
        ReloadCase { "shifted", R"([{"baht":100,"coins":120}])", 1, -1 },
        ReloadCase { "none", R"([])", 0, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

// While top-up is closed nothing can be chosen or sent; a package without
// its numbers cannot be chosen.
TEST_F(ShopTest, ClosedTopUpAndIncompletePackagesAreRefused)
{
    script_body("/api/shop", R"({"promptpaySet": false, "packages": [{"baht":100,"coins":120}]})");
    open_shop();
    ASSERT_TRUE(wait_for([&] { return bridge.topup_package_rows()->rowCount() == 1; }));
    bridge.topup_select_package(0);
    EXPECT_EQ(bridge.topup_package_index(), -1);
    EXPECT_EQ(requests_to("GET", "/api/topup/qr"), 0);

    // Chosen while open, closed since: the same package stays chosen, but
    // the slip is not sent.
    script_body("/api/shop", R"({"promptpaySet": true, "packages": [{"baht":100,"coins":120}]})");
    open_shop();
    ASSERT_TRUE(wait_for([&] { return bridge.promptpay_set(); }));
    bridge.topup_select_package(0);
    ASSERT_EQ(bridge.topup_package_index(), 0);
    QTemporaryDir dir;
    slip_file = dir.filePath("slip.png");
    QImage(40, 30, QImage::Format_RGB32).save(*slip_file, "PNG");
    bridge.topup_pick_slip();
    script_body("/api/shop", R"({"promptpaySet": false, "packages": [{"baht":100,"coins":120}]})");
    open_shop();
    ASSERT_TRUE(wait_for([&] { return !bridge.promptpay_set(); }));
    EXPECT_EQ(bridge.topup_package_index(), 0);
    bridge.topup_send_slip();
    EXPECT_EQ(bridge.corpse_bag_hint(), QStringLiteral("ยังไม่เปิดเติมเงิน (แอดมินยังไม่ได้ตั้งเบอร์ PromptPay)"));
    EXPECT_TRUE(bridge.shop_error());
    EXPECT_FALSE(shop().upload_busy());
    EXPECT_TRUE(count_stays("POST", "/api/topup", 0));

    script_body("/api/shop",
        R"({"promptpaySet": true, "packages": [{"coins":120},{"baht":100,"coins":"many"},{"baht":-1,"coins":5}]})");
    open_shop();
    ASSERT_TRUE(wait_for([&] { return bridge.topup_package_rows()->rowCount() == 3; }));
    for (int i = 0; i < 3; ++i) {
        bridge.topup_select_package(i);
        EXPECT_EQ(bridge.topup_package_index(), -1) << i;
    }
    EXPECT_EQ(requests_to("GET", "/api/topup/qr"), 1);
}

} // namespace
