// The shared-pins review in the client's own state against the mock service
// at its fixed address: the three check files, all checks true, and a
// snapshot after every step; the shots of the two map reviews in the
// program's main window, each showing the map picture.
#include "review_fixture.h"

#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace reviewtest;

namespace {

class PinsReview : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_PINS_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
    // Each step waits on the stand-in's answer to the one before it.
    double scale() const override { return 0.5; }
    QStringList standin_args() const override { return { "--port", "8189" }; }
};

TEST_F(PinsReview, WritesItsThreeChecksAllTrueAgainstTheMock)
{
    window.resize(1280, 800);
    ASSERT_TRUE(wait_for([&] { return out_has("shared-map-5.png") || failed(); }, 30000))
        << out_files().join(' ').toStdString();
    EXPECT_EQ(logged(QStringLiteral("review failure:")), QStringList());

    EXPECT_EQ(out_read("ordering-check.json"),
        R"({"staleSnapshotsRejected":true,"wrongInstanceRejected":true,"wrongAccountRejected":true})");
    EXPECT_EQ(out_read("ordering-check.json").size(), 88);
    const QRegularExpression native(
        R"(^\{"saved":true,"coordinateRoundTrip":true,"sharedWith":(\d+),"visiblePins":([1-9]\d*)\}$)");
    const auto match = native.match(QString::fromLatin1(out_read("native-pin-check.json")));
    ASSERT_TRUE(match.hasMatch()) << out_read("native-pin-check.json").toStdString();
    // The friends the service says see the pins (the lost connection has since cleared the count).
    const QJsonObject pins
        = standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(kDemoToken)).json();
    EXPECT_EQ(match.captured(1).toInt(), pins.value("sharedWith").toInt(-1));
    EXPECT_EQ(out_read("disconnect-check.json"), R"({"cachedPinsCleared":true})");
    QStringList files { "disconnect-check.json", "native-pin-check.json", "ordering-check.json" };
    for (int step = 0; step < 6; ++step)
        files << QStringLiteral("shared-map-%1.png").arg(step);
    EXPECT_EQ(out_files(), files);
    // From step 4 on the window is 1100 × 700.
    EXPECT_EQ(QImage(out_path("shared-map-3.png")).size(), QSize(1280, 800) * window.devicePixelRatio());
    EXPECT_EQ(QImage(out_path("shared-map-4.png")).size(), QSize(1100, 700) * window.devicePixelRatio());

    // The last step leaves the lost-connection hint and the resized window.
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_EQ(window.size(), QSize(1100, 700));
    EXPECT_EQ(bridge.page(), QStringLiteral("map"));
}

// A folder that is not there: the first check file ends the run, and the
// review never makes the folder.
class PinsReviewWithoutFolder : public PinsReview
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_PINS_REVIEW", QDir(out.path()).filePath("missing").toUtf8() },
            { "MORKALIN_OFFSCREEN", "" } };
    }
};

TEST_F(PinsReviewWithoutFolder, FailsAtTheFirstCheckFile)
{
    ASSERT_TRUE(wait_for([&] { return failed(); }, 30000));
    EXPECT_EQ(logged(QStringLiteral("review failure:")),
        QStringList({ "review failure: pins: step 3: write ordering-check.json" }));
    EXPECT_FALSE(QDir(out_path("missing")).exists());
    EXPECT_EQ(out_files(), QStringList());
}

// The share of a picture's pixels that show the stand-in's land: green over
// the page's purples and greys.
double land_share(const QImage& shot)
{
    qint64 land = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            land += c.green() >= 100 && c.green() > c.red() + 15 && c.green() > c.blue() + 40;
        }
    return shot.isNull() ? 0.0 : double(land) / (double(shot.width()) * shot.height());
}

struct ShotsCase
{
    const char* name;
    const char* mode; // the review's switch
    QStringList shots; // the last one comes last
};

// A map review in the program's main window, against the mock service.
class MapReviewShots : public PinsReview, public ::testing::WithParamInterface<ShotsCase>
{
protected:
    Env env() const override { return { { GetParam().mode, folder() }, { "MORKALIN_OFFSCREEN", "" } }; }
    QQuickWindow* main_window() override
    {
        QString error;
        host = AppWindowHost::create(bridge, &error);
        EXPECT_TRUE(host) << error.toStdString();
        if (!host)
            return &window;
        host->window()->resize(1280, 800);
        host->show();
        return host->window();
    }
    void TearDown() override
    {
        PinsReview::TearDown();
        host.reset();
    }

    std::unique_ptr<AppWindowHost> host;
};

} // namespace

// Every shot shows the map page with the map picture drawn, not the page
// still loading it.
TEST_P(MapReviewShots, EveryShotShowsTheMapPicture)
{
    const ShotsCase& c = GetParam();
    ASSERT_TRUE(host);
    ASSERT_TRUE(wait_for([&] { return out_has(c.shots.last()) || failed(); }, 60000))
        << out_files().join(' ').toStdString();
    EXPECT_EQ(logged(QStringLiteral("review failure:")), QStringList());
    for (const QString& name : c.shots) {
        SCOPED_TRACE(name.toStdString());
        const QImage shot(out_path(name));
        ASSERT_FALSE(shot.isNull());
        EXPECT_GT(land_share(shot), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Reviews, MapReviewShots,
    ::testing::Values(ShotsCase { "admin_map", "MORKALIN_ADMINMAP_REVIEW",
                          { "admin-map.png", "admin-warp-result.png", "admin-map-small.png" } },
        ShotsCase { "shared_map", "MORKALIN_PINS_REVIEW",
            { "shared-map-0.png", "shared-map-1.png", "shared-map-2.png", "shared-map-3.png",
                "shared-map-4.png", "shared-map-5.png" } }),
    [](const auto& info) { return std::string(info.param.name); });
