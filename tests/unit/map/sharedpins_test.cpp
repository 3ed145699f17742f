// Which pin snapshots are taken, the rows made from them, the fetch's error
// hints, and a lost connection or sign-out dropping the fetch, save and delete
// answers asked for before it.
#include "sharedpins_fixture.h"

using namespace pinstest;

namespace {

struct AcceptCase
{
    const char* name;
    Json snapshot;
    bool accepted;
};
class PinAcceptance : public Pins, public ::testing::WithParamInterface<AcceptCase>
{
};
// Each case starts from instance "a" at revision 7. A snapshot has to name this viewer and the
// held instance, with a whole revision that is not below the held one.
TEST_P(PinAcceptance, HeldInstanceAtRevisionSeven)
{
    ASSERT_TRUE(map::sharedpins_apply_snapshot(ctx, snap("a", 7)));
    EXPECT_EQ(map::sharedpins_apply_snapshot(ctx, GetParam().snapshot), GetParam().accepted);
}
// The same revision is taken again, so repeating a snapshot does no harm. 7.5 is higher than 7 but
// refused for not being whole, and "b" is refused however high its revision is.
INSTANTIATE_TEST_SUITE_P(Cases, PinAcceptance,
    ::testing::Values(AcceptCase { "other_instance", snap("b", 99), false },
        AcceptCase { "older", snap("a", 6), false }, AcceptCase { "same", snap("a", 7), true },
        AcceptCase { "newer", snap("a", 8), true }, AcceptCase { "fraction", snap("a", 7.5), false },
        AcceptCase { "negative", snap("a", -1), false }, AcceptCase { "empty_instance", snap("", 9), false },
        AcceptCase {
            "other_viewer", Json { { "viewer", "766" }, { "instance", "a" }, { "revision", 9 } }, false },
        AcceptCase { "not_object", Json::array(), false }),
    [](const auto& info) { return info.param.name; });

TEST_F(Pins, BeforeTheGreetingNothingIsAccepted)
{
    // Without a known account there is nothing to match the snapshot's viewer against.
    live.my_steam_id.reset();
    EXPECT_FALSE(map::sharedpins_apply_snapshot(ctx, snap("a", 1)));
}

// The late answer has the old instance and a higher revision, so the acceptance rules alone would
// let it in; it is dropped because it was asked for before the disconnect. Taking "b" at revision
// 1 afterwards shows that the held instance and revision 50 were both forgotten.
TEST_F(Pins, ResetTakesANewInstanceAndDropsOldAnswers)
{
    map::sharedpins_apply_snapshot(ctx, snap("a", 50));
    map::sharedpins_fetch(ctx);
    map::sharedpins_on_disconnect(ctx);
    EXPECT_EQ(bridge.map_hint_text(), "ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่");
    host.answer("/api/map/pins", net::ApiResult::success(snap("a", 60, Json::array({ pin(0, 0) }))));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_TRUE(map::sharedpins_apply_snapshot(ctx, snap("b", 1)));
}

// The string x and the "junk" element are left out without spoiling the rest. The second pin lands
// at (800000 + 400000) / 800000 * 1024 = 1536, outside the picture, and is not clamped.
TEST_F(Pins, RowsFromPins)
{
    Json pins = Json::array({ { { "x", 400000 }, { "y", 400000 }, { "kind", "water" },
                                  { "label", std::string(60, 'x') }, { "mine", true } },
        { { "x", 800000 }, { "y", 0 }, { "ownerName", "Sunny" }, { "kind", "lava" } },
        { { "x", "1" }, { "y", 0 } }, "junk" });
    map::sharedpins_apply_snapshot(ctx, snap("a", 1, pins, 5000));
    ASSERT_EQ(bridge.shared_pin_rows()->rowCount(), 2);
    const SharedPinRow a = bridge.shared_pin_rows()->at(0);
    EXPECT_FLOAT_EQ(a.x, 1024);
    EXPECT_FLOAT_EQ(a.y, 1024);
    EXPECT_EQ(a.kind, 2);
    // The 60 characters are cut to the same 48 that the form allows.
    EXPECT_EQ(a.label.size(), 48);
    // No owner name was sent, so the general word for a friend is used, even on a pin marked as
    // mine.
    EXPECT_EQ(a.owner, "เพื่อน");
    EXPECT_TRUE(a.mine);
    EXPECT_EQ(a.expires, ""); // no expiry: no time, not the epoch
    const SharedPinRow b = bridge.shared_pin_rows()->at(1);
    EXPECT_FLOAT_EQ(b.x, 1536);
    // The unknown kind "lava" falls back to 0.
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.owner, "Sunny");
    // The 5000 in sharedWith is capped at 1000.
    EXPECT_EQ(bridge.map_mark_mode(), 1000);
}

// The limit counts elements, not usable pins: the five junk entries take up places among the first
// 1000, which leaves 995 rows. The number sent is kept apart from the number shown.
TEST_F(Pins, AtMostAThousandElementsAreLookedAt)
{
    Json pins = Json::array();
    for (int i = 0; i < 1200; ++i)
        pins.push_back(i < 5 ? Json("junk") : pin(0, 0));
    map::sharedpins_apply_snapshot(ctx, snap("a", 1, pins, "3"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 995);
    EXPECT_EQ(bridge.shared_pin_sent(), 1200);
    // sharedWith is the string "3" here, and only a number counts.
    EXPECT_EQ(bridge.map_mark_mode(), 0);
    // A reading that stopped early says how many were sent.
    const net::JsonListLengths listed { { "pins", 5000 } };
    // The separate length wins over the size of the array, 5000 against 1200.
    map::sharedpins_apply_snapshot(ctx, snap("a", 2, pins, "3"), &listed);
    EXPECT_EQ(bridge.shared_pin_sent(), 5000);
    map::sharedpins_reset(ctx);
    EXPECT_EQ(bridge.shared_pin_sent(), 0);
}

// The second snapshot is newer and has no pins, but with equal x bounds nothing can be placed, so
// the rows from before stay instead of being emptied.
TEST_F(Pins, DegenerateBoundsKeepTheOldRows)
{
    map::sharedpins_apply_snapshot(ctx, snap("a", 1, Json::array({ pin(0, 0) })));
    live.last_hello = Json { { "map",
        { { "worldMinX", 5 }, { "worldMaxX", 5 }, { "worldMinY", 0 }, { "worldMaxY", 1 } } } };
    map::sharedpins_apply_snapshot(ctx, snap("a", 2, Json::array()));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 1);
}

// The hint of a version without pins goes by the bare status, not by a
// text that reads like one.
struct FetchErrorCase
{
    net::ApiResult result;
    QString hint;
};
class PinFetchError : public Pins, public ::testing::WithParamInterface<FetchErrorCase>
{
};
TEST_P(PinFetchError, ErrorHints)
{
    map::sharedpins_fetch(ctx);
    host.answer("/api/map/pins", GetParam().result);
    EXPECT_EQ(bridge.map_hint_text(), GetParam().hint);
}
// The bare status 404 gets its own hint, and 500 is shown with the server text. A failure whose
// text happens to be "404" is treated as an ordinary error.
INSTANTIATE_TEST_SUITE_P(Cases, PinFetchError,
    ::testing::Values(FetchErrorCase { net::ApiResult::refused(404), "เว็บยังไม่เปิดระบบจุดมาร์ครุ่นนี้" },
        FetchErrorCase { net::ApiResult::refused(500), "โหลดจุดแชร์ไม่ได้: เซิร์ฟเวอร์ขัดข้อง (500)" },
        FetchErrorCase { net::ApiResult::failure("404"), "โหลดจุดแชร์ไม่ได้: 404" }));

TEST_F(OwnPin, ConnectionLossDuringSaveIgnoresTheAnswer)
{
    map::sharedpins_pick_point(ctx, 512, 256);
    bridge.set_pin_name("Nest");
    map::sharedpins_save_marker(ctx, std::nullopt);
    map::sharedpins_on_disconnect(ctx);
    host.answer("/api/map/pins", net::ApiResult::success(snap("a", 1)));
    // The hint from the disconnect has to stay; a "saved" hint here would mean the late answer was
    // still handled.
    EXPECT_EQ(bridge.map_hint_text(), "ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่");
    EXPECT_FALSE(bridge.pin_saving());
}

// A save or delete answered after a sign-out: dropped, and the form is free
// again without waiting for the session reset.
struct LateSaveCase
{
    const char* name;
    std::optional<QString> id; // none: save
    const char* path;
};
class LatePinAnswer : public OwnPin, public ::testing::WithParamInterface<LateSaveCase>
{
};
TEST_P(LatePinAnswer, FromBeforeASignOutIsDroppedAndClearsBusy)
{
    map::sharedpins_pick_point(ctx, 512, 256);
    bridge.set_pin_name("Nest");
    map::sharedpins_save_marker(ctx, GetParam().id);
    ASSERT_TRUE(bridge.pin_saving());
    // Kept for comparison, because a dropped answer must leave the hint as it was.
    const QString hint = bridge.map_hint_text();
    host.sessions.renew();
    // Asserted because the checks below would also hold if no request had been waiting on this
    // path.
    ASSERT_TRUE(
        host.answer(GetParam().path, net::ApiResult::success(snap("a", 1, Json::array({ pin(0, 0) })))));
    EXPECT_FALSE(bridge.pin_saving());
    EXPECT_EQ(bridge.map_hint_text(), hint);
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.pin_name(), "Nest");
    // Nothing is left waiting: the next save goes out.
    map::sharedpins_save_marker(ctx, std::nullopt);
    // Answered requests no longer count, so in the "save" case this 1 is the new request and not
    // the first one.
    EXPECT_EQ(host.count("/api/map/pins"), 1);
}
INSTANTIATE_TEST_SUITE_P(Requests, LatePinAnswer,
    ::testing::Values(LateSaveCase { "save", std::nullopt, "/api/map/pins" },
        LateSaveCase { "delete", QStringLiteral("p1"), "/api/map/pins/delete" }),
    [](const auto& info) { return std::string(info.param.name); });

// A snapshot of instance "b" can only be taken if the dropped answer did not make "a" the held
// instance, so the last check covers more than the empty rows do.
TEST_F(Pins, AFetchAnsweredAfterASignOutIsDropped)
{
    map::sharedpins_fetch(ctx);
    host.sessions.renew();
    ASSERT_TRUE(
        host.answer("/api/map/pins", net::ApiResult::success(snap("a", 1, Json::array({ pin(0, 0) })))));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_TRUE(map::sharedpins_apply_snapshot(ctx, snap("b", 1)));
}

} // namespace
