/*
 * Drives the numbered steps of a pin review through the map context and checks the outcome, the
 * report text and the files each step leaves. The fixture sets up a mock greeting and a 2048 x
 * 2048 map, and each test sends steps through step(), which writes into a temporary directory.
 * Step 3 works on the snapshot currently held, so tests apply one before calling it.
 */
#include "map_fixture.h"

#include "map/pinsreview.h"
#include "map/sharedpins.h"

#include <QDir>
#include <QTemporaryDir>

using namespace maptest;

namespace {

class Review : public MapFixture
{
protected:
    void SetUp() override
    {
        live.my_steam_id = QStringLiteral("765");
        live.last_hello = greeting(true);
        bridge.set_map_w(2048);
        bridge.set_map_h(2048);
    }
    // mock is taken as Json rather than bool so that a test can send a value of the wrong type.
    static Json greeting(Json mock)
    {
        return Json { { "type", "hello" }, { "mock", mock },
            { "map",
                { { "worldMinX", -400000 }, { "worldMaxX", 400000 }, { "worldMinY", -400000 },
                    { "worldMaxY", 400000 }, { "imageWidth", 2048 }, { "imageHeight", 2048 } } } };
    }
    // The viewer equals the account set in SetUp; a snapshot for another viewer would not be
    // accepted.
    static Json snapshot(int revision, Json pins)
    {
        return Json { { "viewer", "765" }, { "instance", "a" }, { "revision", revision }, { "pins", pins } };
    }
    // The window as the review finds it: opening the map page is counted.
    map::ReviewStepResult step(int n)
    {
        return map::pins_review_step(ctx, out.path(), n, { [this] { ++maps_opened; }, {} });
    }
    QStringList files() const { return QDir(out.path()).entryList(QDir::Files); }

    QTemporaryDir out;
    int maps_opened = 0;
};

TEST_F(Review, OnlyAgainstTheMockServiceAnythingHappens)
{
    // The first two differ from the mock base only in port or host name. The string "true" is no
    // substitute for the boolean, and a greeting without the field does not count either.
    const std::pair<QString, Json> others[] = { { QStringLiteral("http://127.0.0.1:8190"), greeting(true) },
        { QStringLiteral("http://localhost:8189"), greeting(true) },
        { map::kReviewMockBase, greeting(false) }, { map::kReviewMockBase, greeting("true") },
        { map::kReviewMockBase, Json { { "type", "hello" } } } };
    for (const auto& [base, hello] : others) {
        host.base = base;
        live.last_hello = hello;
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(step(n).outcome, map::ReviewOutcome::Skipped) << base.toStdString() << hello.dump();
    }
    // Being skipped must also mean having no effect: no page change, no armed pin, no request and
    // no file.
    EXPECT_EQ(maps_opened, 0);
    EXPECT_EQ(bridge.page(), QStringLiteral("home"));
    EXPECT_FALSE(bridge.pin_armed());
    EXPECT_TRUE(host.json_calls.empty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Review, MarkingStepsDriveTheMapPage)
{
    EXPECT_EQ(step(0).outcome, map::ReviewOutcome::Done);
    EXPECT_EQ(maps_opened, 1);
    EXPECT_FALSE(bridge.map_follow_me());
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 2048);
    // Switched on beforehand so that the check after step 1 proves the step turns it off.
    bridge.set_adminmap_warp_mode(true);
    EXPECT_EQ(step(1).outcome, map::ReviewOutcome::Done);
    EXPECT_TRUE(bridge.pin_picked());
    EXPECT_FALSE(bridge.adminmap_warp_mode());
    EXPECT_EQ(bridge.pin_name(), map::kMeetingPointName);
    EXPECT_EQ(bridge.pin_kind(), 4);
}

// Each part gets one stage further than the one before, which shows that the checks of step 3 run
// in a fixed order and that the first failure ends the step.
TEST_F(Review, FailedChecksStopWithoutTheirFiles)
{
    auto r = step(3);
    EXPECT_EQ(r.outcome, map::ReviewOutcome::Failed);
    EXPECT_EQ(r.report, QStringLiteral("no held snapshot to copy"));

    // A held revision of 0 lets the stale copy through, which empties the rows.
    const Json pin = { { "x", 0 }, { "y", 0 }, { "id", "p" }, { "mine", true }, { "label", "อื่น" } };
    ASSERT_TRUE(map::sharedpins_apply_snapshot(ctx, snapshot(0, Json::array({ pin }))));
    r = step(3);
    EXPECT_EQ(r.outcome, map::ReviewOutcome::Failed);
    EXPECT_TRUE(r.report.startsWith(QStringLiteral("stale"))) << r.report.toStdString();
    EXPECT_TRUE(files().isEmpty());

    // The orderings hold, but no own meeting point was saved.
    ASSERT_TRUE(map::sharedpins_apply_snapshot(ctx, snapshot(5, Json::array({ pin }))));
    r = step(3);
    EXPECT_EQ(r.report, QStringLiteral("mock native waypoint must be saved"));
    // The ordering file is written before the meeting point is checked, so it stays although the
    // step as a whole fails.
    EXPECT_EQ(files(), QStringList { "ordering-check.json" });
}

// (16000 + 400000) / 800000 = 0.52 and (40000 + 400000) / 800000 = 0.55.
TEST_F(Review, SavedMeetingPointPassesAndTheLostConnectionClearsTheRows)
{
    // World (16000, 40000) is picture (0.52, 0.55) of the 2048 map.
    const Json pin = { { "x", 16000 }, { "y", 40000 }, { "id", "p" }, { "mine", true },
        { "label", map::kMeetingPointName.toStdString() } };
    ASSERT_TRUE(map::sharedpins_apply_snapshot(ctx, snapshot(5, Json::array({ pin }))));
    // With the pin in place, an armed form alone is enough to fail the step. The same step passes
    // once the form is disarmed, so a failed step can be repeated.
    bridge.set_pin_armed(true);
    EXPECT_EQ(step(3).report, QStringLiteral("mark mode still on after the save"));
    bridge.set_pin_armed(false);
    EXPECT_EQ(step(3).outcome, map::ReviewOutcome::Done);
    QFile native(QDir(out.path()).filePath("native-pin-check.json"));
    ASSERT_TRUE(native.open(QIODevice::ReadOnly));
    // Compares the raw bytes, so the order of the keys and the lack of spaces count as well.
    EXPECT_EQ(
        native.readAll(), R"({"saved":true,"coordinateRoundTrip":true,"sharedWith":0,"visiblePins":1})");

    EXPECT_EQ(step(5).outcome, map::ReviewOutcome::Done);
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่"));
    EXPECT_EQ(files().size(), 3);
}

} // namespace
