// Each review mode in the client's own state against a fresh stand-in: the
// check files byte for byte, the snapshot names, the log lines, the
// prerequisites, and the failure path of the built client with its exit
// status.
#include "review_fixture.h"
#include "test_paths.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <X11/Xlib.h>

using namespace reviewtest;

namespace {

const QString kFailure = QStringLiteral("review failure:");

QStringList numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << stem.arg(i);
    return names;
}

// ---- circle ------------------------------------------------------------------

// A generated stand-in for the game world's picture.
void write_map_picture(const QString& path)
{
    QImage map(1024, 1024, QImage::Format_RGB32);
    QPainter p(&map);
    p.fillRect(map.rect(), QColor(0x2E, 0x5A, 0x3C));
    p.fillRect(QRect(300, 300, 400, 400), QColor(0x8A, 0x7A, 0x4F));
    p.end();
    ASSERT_TRUE(map.save(path));
}

// The middle of the big map's disc on every frame the window animates, from
// the window's first showing on: the disc grows about the place it rests
// closed, so its middle stays where the review centres it.
class DiscMiddles : public QObject
{
public:
    std::vector<QPointF> seen;
    std::vector<qreal> sizes;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* window = qobject_cast<QQuickWindow*>(object);
        if (event->type() != QEvent::Show || !window || m_windows.contains(window))
            return false;
        QPointer<QQuickItem> disc = window->findChild<QQuickItem*>(QStringLiteral("bigMapDisc"));
        if (!disc)
            return false;
        m_windows << window;
        connect(
            window, &QQuickWindow::afterAnimating, this,
            [this, disc] {
                if (!disc)
                    return;
                seen.push_back(disc->mapToScene(QPointF(disc->width() / 2, disc->height() / 2)));
                sizes.push_back(disc->width());
            },
            Qt::DirectConnection);
        return false;
    }

private:
    QList<QQuickWindow*> m_windows;
};

class CircleReview : public Review
{
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&middles);
        Review::SetUp();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&middles);
        Review::TearDown();
    }
    Env env() const override
    {
        return { { "MORKALIN_CIRCLE_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
    void before_state() override { write_map_picture(dir.path(QStringLiteral("review-map.png"))); }
    // The review's own schedule: its shot waits for the disc to stand open.
    double scale() const override { return 1.0; }

    DiscMiddles middles;
};

TEST_F(CircleReview, ChecksTheRoundMapThenShootsItsWindow)
{
    ASSERT_TRUE(wait_for([&] { return out_has("hold-M-circle.png") || failed(); }))
        << out_files().join(' ').toStdString();
    EXPECT_EQ(
        out_read("circle-check.json"), QByteArray(R"({"outsideTransparent":true,"centerOpaque":true})"));
    EXPECT_EQ(out_read("circle-check.json").size(), 47);
    EXPECT_EQ(out_files(), QStringList({ "circle-check.json", "hold-M-circle.png" }));
    EXPECT_EQ(logged(kFailure), QStringList());
    EXPECT_FALSE(failed());
    const QImage shot(out_path("hold-M-circle.png"));
    EXPECT_EQ(shot.size(), QSize(1000, 840));
    // The disc stands open, 620 across at (190, 110): its middle shows the
    // map, its edges lie just inside that square and nothing outside it.
    EXPECT_EQ(qAlpha(shot.pixel(190 + 310, 110 + 310)), 255);
    for (const QPoint inside : { QPoint(192, 420), QPoint(808, 420), QPoint(500, 112), QPoint(500, 728) })
        EXPECT_GT(qAlpha(shot.pixel(inside)), 128) << inside.x() << "," << inside.y();
    for (const QPoint outside : { QPoint(186, 420), QPoint(814, 420), QPoint(500, 106), QPoint(500, 734) })
        EXPECT_EQ(qAlpha(shot.pixel(outside)), 0) << outside.x() << "," << outside.y();
    EXPECT_EQ(qAlpha(shot.pixel(2, 2)), 0);
    // From its first frame to the shot, the disc grew about its middle.
    ASSERT_FALSE(middles.seen.empty());
    for (std::size_t i = 0; i < middles.seen.size(); ++i) {
        EXPECT_NEAR(middles.seen[i].x(), 500, 0.5) << "frame " << i << ", disc " << middles.sizes[i];
        EXPECT_NEAR(middles.seen[i].y(), 420, 0.5) << "frame " << i << ", disc " << middles.sizes[i];
    }
}

class CircleReviewWithoutMap : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_CIRCLE_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
};

TEST_F(CircleReviewWithoutMap, EndsTheRunBeforeAnyFile)
{
    ASSERT_TRUE(wait_for([&] { return failed(); }));
    EXPECT_EQ(logged(kFailure), QStringList({ "review failure: circle: map picture" }));
    EXPECT_EQ(out_files(), QStringList());
}

// ---- app key -------------------------------------------------------------------

// A window manager on this test's display, so minimizing is real.
class F3Review : public Review
{
protected:
    Env env() const override { return { { "MORKALIN_F3_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } }; }
    // The window manager's half second to carry out a minimize, as in a real run.
    double scale() const override { return 1.0; }
    void before_state() override
    {
        wm.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        ASSERT_TRUE(wm.waitForStarted(10000)) << "openbox (scripts/install-deps installs it)";
        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        const bool managed = wait_for([&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, rest = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                &count, &rest, &data);
            if (data)
                XFree(data);
            return count > 0;
        });
        XCloseDisplay(d);
        ASSERT_TRUE(managed);
    }
    void TearDown() override
    {
        Review::TearDown();
        wm.terminate();
        wm.waitForFinished(5000);
    }
    QProcess wm;
};

TEST_F(F3Review, TheNativeStateDecidesEveryPress)
{
    ASSERT_TRUE(wait_for([&] { return out_has("native-review.png") || failed(); }))
        << out_files().join(' ').toStdString();
    EXPECT_EQ(logged(kFailure), QStringList());
    EXPECT_EQ(out_read("native-toggle-check.json"),
        QByteArray(R"({"showThenHide":true,"restoreThenHide":true,"nativeStateAuthoritative":true})"));
    EXPECT_EQ(out_read("native-toggle-check.json").size(), 76);
    EXPECT_EQ(out_files(), QStringList({ "native-review.png", "native-toggle-check.json" }));
    EXPECT_TRUE(app->window_shown);
    // Press 8 hid the window that was restored behind the state's back.
    EXPECT_TRUE(logged(QStringLiteral("app key: shown=true minimized=false -> hide")).size() >= 3);
}

// ---- update egg ----------------------------------------------------------------

class EggReview : public Review
{
protected:
    // Needs neither offscreen mode nor anything else.
    Env env() const override { return { { "MORKALIN_EGG_REVIEW", folder() } }; }
};

TEST_F(EggReview, SixCropsOfTheTopRightStrip)
{
    ASSERT_TRUE(wait_for([&] { return out_has("egg-5.png"); }, 20000)) << out_files().join(' ').toStdString();
    EXPECT_EQ(out_files(), numbered(QStringLiteral("egg-%1.png"), 6));
    for (const QString& name : out_files())
        EXPECT_EQ(QImage(out_path(name)).size(), QSize(560, 76) * window.devicePixelRatio())
            << name.toStdString();
    EXPECT_EQ(bridge.update_latest_version(), QStringLiteral("0.7.99"));
    EXPECT_TRUE(bridge.update_available());
    EXPECT_FLOAT_EQ(bridge.update_progress(), 1.0f);
}

// ---- snapshots ---------------------------------------------------------------------

class Snapshot : public Review, public ::testing::WithParamInterface<const char*>
{
protected:
    Env env() const override { return { { "MORKALIN_SNAPSHOT", out_path(GetParam()).toUtf8() } }; }
};

TEST_P(Snapshot, LogsSavedWhetherOrNotTheNameGivesAFormat)
{
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("snapshot saved")).isEmpty(); }));
    const bool png = QString::fromLatin1(GetParam()).endsWith(QLatin1String(".png"));
    EXPECT_EQ(out_files(), png ? QStringList({ "x.png" }) : QStringList());
    EXPECT_EQ(logged(QStringLiteral("snapshot")), QStringList({ "snapshot saved" }));
}

INSTANTIATE_TEST_SUITE_P(Names, Snapshot, ::testing::Values("x.png", "x"));

class OverlaySnapshots : public Review
{
protected:
    // The reviews need offscreen mode: without it none of them writes a file.
    Env env() const override
    {
        Env switches { { "MORKALIN_SNAP_OVERLAYS", folder() } };
        for (const char* review :
            { "MORKALIN_CIRCLE_REVIEW", "MORKALIN_GENTLE_REVIEW", "MORKALIN_PREMIUM_SHELL_REVIEW",
                "MORKALIN_KEMRA_STORE_REVIEW", "MORKALIN_DASH_REVIEW", "MORKALIN_UI_REVIEW",
                "MORKALIN_KEMRA_REVIEW", "MORKALIN_EFFECTS_REVIEW", "MORKALIN_SHOP_REVIEW" })
            switches.push_back({ review, folder() });
        return switches;
    }
};

TEST_F(OverlaySnapshots, NoOverlayOpenNoFileAndTheLineSaysSo)
{
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("overlay snapshots")).isEmpty(); }));
    EXPECT_EQ(logged(QStringLiteral("overlay snapshots")),
        QStringList({ "overlay snapshots: none saved, no overlay window is open" }));
    EXPECT_EQ(out_files(), QStringList());
    EXPECT_EQ(logged(kFailure), QStringList());
}

class OverlaySnapshotsOfOpenWindows : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_TEST", "hud banner" }, { "MORKALIN_OFFSCREEN", "" },
            { "MORKALIN_SNAP_OVERLAYS", folder() } };
    }
};

// With the HUD and a banner up, the line names each file that was written.
TEST_F(OverlaySnapshotsOfOpenWindows, TheLineNamesTheFilesWritten)
{
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("overlay snapshots")).isEmpty(); }, 40000));
    const QStringList files = out_files();
    EXPECT_TRUE(files.contains(QStringLiteral("hud.png"))) << files.join(" ").toStdString();
    QStringList named = logged(QStringLiteral("overlay snapshots saved: "));
    ASSERT_EQ(named.size(), 1) << logged(QStringLiteral("overlay snapshots")).join(" | ").toStdString();
    named = named.first().mid(QStringLiteral("overlay snapshots saved: ").size()).split(QStringLiteral(", "));
    named.sort();
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(named, sorted);
}

// ---- test scenarios --------------------------------------------------------------

class TestScenarios : public Review
{
protected:
    // The real schedule: the app key's second press comes 2 s after the first.
    double scale() const override { return 1.0; }
    Env env() const override
    {
        return { { "MORKALIN_TEST", "mapzoom f3 eggupdate" }, { "MORKALIN_OFFSCREEN", "" },
            { "MORKALIN_SNAP_OVERLAYS", folder() } };
    }
};

TEST_F(TestScenarios, ZoomAppKeyTwiceAndNoInstallWithoutDryRun)
{
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("test eggupdate:")).isEmpty(); }));
    // The zoom comes once the map is in, however late it arrives.
    ASSERT_TRUE(wait_for([&] { return !bridge.map_follow_me(); }, 40000));
    const float w = bridge.map_w(), h = bridge.map_h();
    EXPECT_FLOAT_EQ(bridge.map_view_width(), w * 0.125f);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), w * 0.42f);
    EXPECT_FLOAT_EQ(bridge.map_center_y(), h * 0.45f);
    if (w == 1024.0f && h == 1024.0f) {
        EXPECT_FLOAT_EQ(bridge.map_view_width(), 128.0f);
        EXPECT_NEAR(bridge.map_center_x(), 430.08, 1e-3);
        EXPECT_NEAR(bridge.map_center_y(), 460.8, 1e-3);
    }
    EXPECT_EQ(logged(QStringLiteral("after 2nd press:")),
        QStringList({ "after 2nd press: shown=true visible=true" }));
    EXPECT_EQ(logged(QStringLiteral("test eggupdate:")),
        QStringList({ "test eggupdate: install skipped without MORKALIN_UPDATE_DRYRUN" }));
}

class TestScenariosWithoutOffscreen : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_TEST", "mapzoom f3" }, { "MORKALIN_SNAP_OVERLAYS", folder() } };
    }
};

TEST_F(TestScenariosWithoutOffscreen, PressNothing)
{
    // The overlay snapshots come 7 s after the scenarios would have run.
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("overlay snapshots")).isEmpty(); }));
    EXPECT_TRUE(bridge.map_follow_me());
    EXPECT_EQ(logged(QStringLiteral("app key:")), QStringList());
}

// ---- timing tour -------------------------------------------------------------------

class PerfTour : public Review
{
protected:
    Env env() const override { return { { "MORKALIN_PERF", out_path("perf.txt").toUtf8() } }; }
    double scale() const override { return 0.1; }
};

TEST_F(PerfTour, NineLinesInTourOrder)
{
    ASSERT_TRUE(wait_for([&] { return out_read("perf.txt").count('\n') == 9; }));
    const QStringList lines
        = QString::fromUtf8(out_read("perf.txt")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression shape(
        QStringLiteral(R"(^.{9} median [-0-9. ]{6} ms  min [-0-9. ]{6}  max [-0-9. ]{6}  \(\d+x\d+\)$)"));
    ASSERT_EQ(lines.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(lines[i].startsWith(QString::fromLatin1(ui_review::kPerfPages[i]).leftJustified(9)))
            << lines[i].toStdString();
        EXPECT_TRUE(shape.match(lines[i]).hasMatch()) << lines[i].toStdString();
    }
    EXPECT_EQ(bridge.page(), QStringLiteral("settings"));
}

// ---- kill feed ---------------------------------------------------------------------

class FeedReview : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_FEED_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
};

TEST_F(FeedReview, MotionShotsAndTheLoggedCounts)
{
    ASSERT_TRUE(wait_for([&] { return !logged(QStringLiteral("feed review expired:")).isEmpty(); }));
    EXPECT_EQ(out_files(),
        QStringList(
            { "feed-motion-1.png", "feed-motion-2.png", "feed-motion-3.png", "killfeed-native.png" }));
    EXPECT_EQ(logged(QStringLiteral("feed review duplicate:")),
        QStringList({ "feed review duplicate: before=4 after=4" }));
    // Compressed, the entries are still within their 10 s: window and queue agree.
    EXPECT_EQ(logged(QStringLiteral("feed review expired:")),
        QStringList({ "feed review expired: rows=4 model=4" }));
}

// ---- admin map ------------------------------------------------------------------------

class AdminMapReview : public Review
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_ADMINMAP_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
};

TEST_F(AdminMapReview, ThreeShotsTheLastSmall)
{
    ASSERT_TRUE(wait_for([&] { return out_has("admin-map-small.png"); }));
    EXPECT_EQ(out_files(), QStringList({ "admin-map-small.png", "admin-map.png", "admin-warp-result.png" }));
    EXPECT_EQ(QImage(out_path("admin-map-small.png")).size(), QSize(1100, 700) * window.devicePixelRatio());
    EXPECT_EQ(bridge.page(), QStringLiteral("map"));
    EXPECT_FALSE(bridge.map_follow_me());
}

// ---- admin list reload ------------------------------------------------------------------

// Whether the snapshot can be written or not, the check file is.
class AdminLoadReview : public Review, public ::testing::WithParamInterface<bool>
{
protected:
    Env env() const override
    {
        return { { "MORKALIN_ADMINLOAD_REVIEW", folder() }, { "MORKALIN_OFFSCREEN", "" } };
    }
    // A folder in the shot's place makes its write fail.
    void before_state() override
    {
        if (!GetParam())
            QDir(out.path()).mkdir(QStringLiteral("reconnected.png"));
    }
};

TEST_P(AdminLoadReview, ClearsOnlyTheStaleListErrorAndWritesTheCheck)
{
    ASSERT_TRUE(wait_for([&] { return out_has("native-check.json") || failed(); }));
    EXPECT_FALSE(failed());
    EXPECT_EQ(out_read("native-check.json"),
        QByteArray(
            R"({"staleConnectionErrorCleared":true,"playersLoaded":true,"unrelatedErrorPreserved":true})"));
    EXPECT_EQ(out_files(),
        GetParam() ? QStringList({ "native-check.json", "reconnected.png" })
                   : QStringList({ "native-check.json" }));
    if (GetParam()) {
        EXPECT_FALSE(QImage(out_path("reconnected.png")).isNull());
    }
    // Afterwards the admin page stays open with no players and the other error.
    EXPECT_EQ(bridge.page(), QStringLiteral("admin"));
    EXPECT_EQ(bridge.admin_player_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.game_required_hint(), QStringLiteral(u"ทดสอบข้อผิดพลาดจากคำสั่งอื่น"));
    EXPECT_TRUE(bridge.adm_bad());
}

INSTANTIATE_TEST_SUITE_P(Shot, AdminLoadReview, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? std::string("written") : std::string("unwritable"); });

// ---- the failure path of the built client ------------------------------------------------

// A review whose folder does not exist, in the built client.
struct FailingRun
{
    const char* mode;
    const char* line;
};

class ReviewFailure : public ::testing::TestWithParam<FailingRun>
{
};

TEST_P(ReviewFailure, EndsTheClientWithItsExitStatusAndOneLine)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORKALIN_CONFIG_DIR", config.path());
    env.insert("MORKALIN_OFFSCREEN", "");
    // A folder that does not exist: the first shot or check-file write that
    // must not fail ends the run.
    env.insert(GetParam().mode, QDir(config.path()).filePath("missing"));
    env.insert("MORKALIN_REVIEW_MAP", config.filePath("map.png"));
    write_map_picture(config.filePath("map.png"));
    // No service to reach: the reviews need none.
    QFile settings(config.filePath("settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"siteUrl": "http://127.0.0.1:9"})");
    settings.close();
    QProcess client;
    client.setProcessEnvironment(env);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.setStandardErrorFile(QProcess::nullDevice());
    client.start(morkalin_binary_path("bin/morkalin-voice"), {});
    ASSERT_TRUE(client.waitForStarted(10000));
    ASSERT_TRUE(client.waitForFinished(20000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), ui_review::kReviewFailureExit);
    QFile log(config.filePath("native.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(kFailure), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().line))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(config.filePath("gpu-starting")));
    EXPECT_FALSE(QDir(config.filePath("missing")).exists());
    EXPECT_FALSE(QFile::exists(config.filePath("native-check.json")));
}

INSTANTIATE_TEST_SUITE_P(Modes, ReviewFailure,
    ::testing::Values(
        FailingRun { "MORKALIN_CIRCLE_REVIEW", "review failure: circle: write circle-check.json" },
        FailingRun { "MORKALIN_DASH_REVIEW", "review failure: dashboard: shot dashboard-0.png" },
        FailingRun { "MORKALIN_KEMRA_STORE_REVIEW", "review failure: pass store: shot kemra-0.png" }));

} // namespace
