// The own pin form: picking a point, the name's length, and saving and
// deleting one request at a time with the hint each answer leaves.
#include "sharedpins_fixture.h"

#include "features/format.h"

using namespace pinstest;

namespace {

// wx and wy are only compared when taken is true; the zeros in the other cases are fillers.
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
    // Ends the test on a mismatch, so chosen is not read while it is empty.
    ASSERT_EQ(state.pins.chosen.has_value(), GetParam().taken);
    if (GetParam().taken) {
        EXPECT_DOUBLE_EQ(state.pins.chosen->x(), GetParam().wx);
        EXPECT_DOUBLE_EQ(state.pins.chosen->y(), GetParam().wy);
    }
}
// A click maps to click / 1024 * 800000 - 400000, so 256 gives -200000. The far edge 1024 still
// counts as inside, whereas 1024.01, -0.5 and NaN are refused.
INSTANTIATE_TEST_SUITE_P(Cases, PinPick,
    ::testing::Values(PickCase { 512, 256, true, 0, -200000 }, PickCase { 1024, 1024, true, 400000, 400000 },
        PickCase { -0.5f, 10, false, 0, 0 }, PickCase { 1024.01f, 10, false, 0, 0 },
        PickCase { NAN, 10, false, 0, 0 }));

TEST_F(OwnPin, NotArmedIgnoresClicks)
{
    // The fixture arms the form, so it has to be switched off again here.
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
    // A point is picked first so that the name is the only thing that can hold the request back.
    map::sharedpins_pick_point(ctx, 512, 512);
    bridge.set_pin_name(GetParam().name);
    map::sharedpins_save_marker(ctx, std::nullopt);
    EXPECT_EQ(host.count("/api/map/pins"), GetParam().sent ? 1 : 0);
    if (!GetParam().sent) {
        EXPECT_EQ(bridge.map_hint_text(), "กรอกชื่อจุด 1–48 ตัวอักษร");
    }
}
// 48 characters pass and 49 do not. A name of spaces counts as empty because it is trimmed before
// it is measured. Each emoji is one code point but two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(Cases, PinName,
    ::testing::Values(NameCase { QString(48, QChar(0x0E01)), true },
        NameCase { QString(49, QChar(0x0E01)), false }, NameCase { "   ", false },
        NameCase { QString::fromUcs4(U"🦖🦖🦖"), true }));

// The body carries the trimmed name and world coordinates, and the unknown kind 7 is sent as
// "general". The second save comes while the first is unanswered, so it is ignored rather than
// queued.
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
// The busy flag is cleared after each of these answers, but the name and the picked point are
// cleared only on success, so after a failure the user can try again without typing anything anew.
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
// An answer without sharedWith counts as shared with nobody and gets the "only you" hint. None of
// the successful answers carries a pin list, and the save still counts.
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

// The second argument chooses the request: an id means delete, none means save. A delete needs no
// picked point and must not wipe a name that is being typed for a new pin.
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
    // An empty id is not the same as no id: it must neither fall through to a save nor mark the
    // form busy.
    map::sharedpins_save_marker(ctx, QString());
    EXPECT_EQ(host.count("/api/map/pins/delete"), 0);
    EXPECT_FALSE(bridge.pin_saving());
    // The form stays free for a real delete.
    map::sharedpins_save_marker(ctx, QStringLiteral("p1"));
    EXPECT_EQ(host.count("/api/map/pins/delete"), 1);
}

TEST(TextCut, NeverSplitsASurrogatePair)
{
    // Four code points but five UTF-16 units, since the emoji takes two. Cutting after three units
    // would leave half of the pair, while first_scalars(s, 3) returns four units.
    const QString s = QString::fromUcs4(U"ab🦖c");
    EXPECT_EQ(features::first_scalars(s, 3), QString::fromUcs4(U"ab🦖"));
    EXPECT_EQ(features::first_scalars(s, 2), "ab");
    EXPECT_EQ(features::count_scalars(s), 4);
}

} // namespace
