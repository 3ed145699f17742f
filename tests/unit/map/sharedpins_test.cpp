#include "map_fixture.h"

#include "features/format.h"
#include "map/sharedpins.h"

using namespace maptest;

namespace {

Json snap(const char* instance, Json revision, Json pins = Json::array(), Json shared = 0)
{
    return Json { { "viewer", "765" }, { "instance", instance }, { "revision", revision }, { "pins", pins },
        { "sharedWith", shared } };
}
Json pin(double x, double y, const char* id = "p")
{
    return Json { { "x", x }, { "y", y }, { "id", id } };
}

class Pins : public MapFixture
{
protected:
    void SetUp() override
    {
        live.my_steam_id = QStringLiteral("765");
        live.last_hello = Json { { "map",
            { { "worldMinX", -400000 }, { "worldMaxX", 400000 }, { "worldMinY", -400000 },
                { "worldMaxY", 400000 } } } };
    }
};

struct AcceptCase
{
    const char* name;
    Json snapshot;
    bool accepted;
};
class PinAcceptance : public Pins, public ::testing::WithParamInterface<AcceptCase>
{
};
TEST_P(PinAcceptance, HeldInstanceAtRevisionSeven)
{
    ASSERT_TRUE(map::sharedpins_apply_snapshot(ctx, snap("a", 7)));
    EXPECT_EQ(map::sharedpins_apply_snapshot(ctx, GetParam().snapshot), GetParam().accepted);
}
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
    live.my_steam_id.reset();
    EXPECT_FALSE(map::sharedpins_apply_snapshot(ctx, snap("a", 1)));
}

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
    EXPECT_EQ(a.label.size(), 48);
    EXPECT_EQ(a.owner, "เพื่อน");
    EXPECT_TRUE(a.mine);
    EXPECT_EQ(a.expires, ""); // no expiry: no time, not the epoch
    const SharedPinRow b = bridge.shared_pin_rows()->at(1);
    EXPECT_FLOAT_EQ(b.x, 1536);
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.owner, "Sunny");
    EXPECT_EQ(bridge.map_mark_mode(), 1000);
}

TEST_F(Pins, AtMostAThousandElementsAreLookedAt)
{
    Json pins = Json::array();
    for (int i = 0; i < 1200; ++i)
        pins.push_back(i < 5 ? Json("junk") : pin(0, 0));
    map::sharedpins_apply_snapshot(ctx, snap("a", 1, pins, "3"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 995);
    EXPECT_EQ(bridge.map_mark_mode(), 0);
}

TEST_F(Pins, DegenerateBoundsKeepTheOldRows)
{
    map::sharedpins_apply_snapshot(ctx, snap("a", 1, Json::array({ pin(0, 0) })));
    live.last_hello = Json { { "map",
        { { "worldMinX", 5 }, { "worldMaxX", 5 }, { "worldMinY", 0 }, { "worldMaxY", 1 } } } };
    map::sharedpins_apply_snapshot(ctx, snap("a", 2, Json::array()));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 1);
}

struct FetchErrorCase
{
    QString error, hint;
};
class PinFetchError : public Pins, public ::testing::WithParamInterface<FetchErrorCase>
{
};
TEST_P(PinFetchError, ErrorHints)
{
    map::sharedpins_fetch(ctx);
    host.answer("/api/map/pins", net::ApiResult::failure(GetParam().error));
    EXPECT_EQ(bridge.map_hint_text(), GetParam().hint);
}
INSTANTIATE_TEST_SUITE_P(Cases, PinFetchError,
    ::testing::Values(FetchErrorCase { "404", "เว็บยังไม่เปิดระบบจุดมาร์ครุ่นนี้" },
        FetchErrorCase { "4040", "โหลดจุดแชร์ไม่ได้: 4040" }, FetchErrorCase { "404 ", "โหลดจุดแชร์ไม่ได้: 404 " }));

class OwnPin : public Pins
{
protected:
    void SetUp() override
    {
        Pins::SetUp();
        bridge.set_pin_armed(true);
    }
};

struct PickCase
{
    float x, y;
    bool taken;
    double wx, wy;
};
class PinPick : public OwnPin, public ::testing::WithParamInterface<PickCase>
{
};
TEST_P(PinPick, ClickToWorld)
{
    map::sharedpins_pick_point(ctx, GetParam().x, GetParam().y);
    EXPECT_EQ(bridge.pin_picked(), GetParam().taken);
    ASSERT_EQ(state.pins.chosen.has_value(), GetParam().taken);
    if (GetParam().taken) {
        EXPECT_DOUBLE_EQ(state.pins.chosen->x(), GetParam().wx);
        EXPECT_DOUBLE_EQ(state.pins.chosen->y(), GetParam().wy);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, PinPick,
    ::testing::Values(PickCase { 512, 256, true, 0, -200000 }, PickCase { 1024, 1024, true, 400000, 400000 },
        PickCase { -0.5f, 10, false, 0, 0 }, PickCase { 1024.01f, 10, false, 0, 0 },
        PickCase { NAN, 10, false, 0, 0 }));

TEST_F(OwnPin, NotArmedIgnoresClicks)
{
    bridge.set_pin_armed(false);
    map::sharedpins_pick_point(ctx, 10, 10);
    EXPECT_FALSE(bridge.pin_picked());
}

struct NameCase
{
    QString name;
    bool sent;
};
class PinName : public OwnPin, public ::testing::WithParamInterface<NameCase>
{
};
TEST_P(PinName, CountsCodePoints)
{
    map::sharedpins_pick_point(ctx, 512, 512);
    bridge.set_pin_name(GetParam().name);
    map::sharedpins_save_marker(ctx, std::nullopt);
    EXPECT_EQ(host.count("/api/map/pins"), GetParam().sent ? 1 : 0);
    if (!GetParam().sent) {
        EXPECT_EQ(bridge.map_hint_text(), "กรอกชื่อจุด 1–48 ตัวอักษร");
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, PinName,
    ::testing::Values(NameCase { QString(48, QChar(0x0E01)), true },
        NameCase { QString(49, QChar(0x0E01)), false }, NameCase { "   ", false },
        NameCase { QString::fromUcs4(U"🦖🦖🦖"), true }));

TEST_F(OwnPin, SaveBodyAndOneRequestAtATime)
{
    map::sharedpins_pick_point(ctx, 512, 256);
    bridge.set_pin_name("  Nest  ");
    bridge.set_pin_kind(7);
    map::sharedpins_save_marker(ctx, std::nullopt);
    map::sharedpins_save_marker(ctx, std::nullopt);
    ASSERT_EQ(host.count("/api/map/pins"), 1);
    const Json& body = *host.json_calls.front().request.body;
    EXPECT_EQ(body, (Json { { "x", 0.0 }, { "y", -200000.0 }, { "label", "Nest" }, { "kind", "general" } }));
    EXPECT_TRUE(bridge.pin_saving());
}

struct SaveCase
{
    net::ApiResult answer;
    QString hint;
    bool form_cleared;
};
class PinSave : public OwnPin, public ::testing::WithParamInterface<SaveCase>
{
};
TEST_P(PinSave, HintAfterTheAnswer)
{
    map::sharedpins_pick_point(ctx, 512, 256);
    bridge.set_pin_name("Nest");
    map::sharedpins_save_marker(ctx, std::nullopt);
    host.answer("/api/map/pins", GetParam().answer);
    EXPECT_FALSE(bridge.pin_saving());
    EXPECT_EQ(bridge.map_hint_text(), GetParam().hint);
    EXPECT_EQ(bridge.pin_name().isEmpty(), GetParam().form_cleared);
    EXPECT_EQ(!bridge.pin_picked(), GetParam().form_cleared);
}
INSTANTIATE_TEST_SUITE_P(Cases, PinSave,
    ::testing::Values(SaveCase { net::ApiResult::success(Json { { "viewer", "765" }, { "instance", "a" },
                                     { "revision", 1 }, { "sharedWith", 3 } }),
                          "บันทึกแล้ว · แชร์กับเพื่อน 3 คน", true },
        SaveCase {
            net::ApiResult::success(Json { { "viewer", "765" }, { "instance", "a" }, { "revision", 1 } }),
            "บันทึกแล้ว · ตอนนี้เห็นเฉพาะคุณ", true },
        SaveCase { net::ApiResult::failure("ชื่อซ้ำ"), "ยังไม่สำเร็จ: ชื่อซ้ำ", false },
        // an answer for another account is no success
        SaveCase {
            net::ApiResult::success(Json { { "viewer", "9" }, { "instance", "a" }, { "revision", 1 } }),
            "ยังไม่สำเร็จ: คำตอบของเว็บไม่ตรงกับบัญชีนี้", false }));

TEST_F(OwnPin, ConnectionLossDuringSaveIgnoresTheAnswer)
{
    map::sharedpins_pick_point(ctx, 512, 256);
    bridge.set_pin_name("Nest");
    map::sharedpins_save_marker(ctx, std::nullopt);
    map::sharedpins_on_disconnect(ctx);
    host.answer("/api/map/pins", net::ApiResult::success(snap("a", 1)));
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
    const QString hint = bridge.map_hint_text();
    host.sessions.renew();
    ASSERT_TRUE(
        host.answer(GetParam().path, net::ApiResult::success(snap("a", 1, Json::array({ pin(0, 0) })))));
    EXPECT_FALSE(bridge.pin_saving());
    EXPECT_EQ(bridge.map_hint_text(), hint);
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.pin_name(), "Nest");
    // Nothing is left waiting: the next save goes out.
    map::sharedpins_save_marker(ctx, std::nullopt);
    EXPECT_EQ(host.count("/api/map/pins"), 1);
}
INSTANTIATE_TEST_SUITE_P(Requests, LatePinAnswer,
    ::testing::Values(LateSaveCase { "save", std::nullopt, "/api/map/pins" },
        LateSaveCase { "delete", QStringLiteral("p1"), "/api/map/pins/delete" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pins, AFetchAnsweredAfterASignOutIsDropped)
{
    map::sharedpins_fetch(ctx);
    host.sessions.renew();
    ASSERT_TRUE(
        host.answer("/api/map/pins", net::ApiResult::success(snap("a", 1, Json::array({ pin(0, 0) })))));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_TRUE(map::sharedpins_apply_snapshot(ctx, snap("b", 1)));
}

TEST_F(OwnPin, DeleteKeepsTheForm)
{
    bridge.set_pin_name("Keep");
    map::sharedpins_save_marker(ctx, QStringLiteral("p1"));
    ASSERT_EQ(host.count("/api/map/pins/delete"), 1);
    EXPECT_EQ(*host.json_calls.front().request.body, (Json { { "id", "p1" } }));
    host.answer("/api/map/pins/delete", net::ApiResult::success(snap("a", 2)));
    EXPECT_EQ(bridge.map_hint_text(), "ลบจุดของคุณแล้ว");
    EXPECT_EQ(bridge.pin_name(), "Keep");
}

TEST_F(OwnPin, DeleteWithoutAnIdAsksNothing)
{
    map::sharedpins_save_marker(ctx, QString());
    EXPECT_EQ(host.count("/api/map/pins/delete"), 0);
    EXPECT_FALSE(bridge.pin_saving());
    // The form stays free for a real delete.
    map::sharedpins_save_marker(ctx, QStringLiteral("p1"));
    EXPECT_EQ(host.count("/api/map/pins/delete"), 1);
}

TEST(TextCut, NeverSplitsASurrogatePair)
{
    const QString s = QString::fromUcs4(U"ab🦖c");
    EXPECT_EQ(features::first_scalars(s, 3), QString::fromUcs4(U"ab🦖"));
    EXPECT_EQ(features::first_scalars(s, 2), "ab");
    EXPECT_EQ(features::count_scalars(s), 4);
}

} // namespace
