// Where the season pass page's reward track opens and stays, in the
// signed-in window under Xvfb (the page is 1000 px wide there): at the level
// before the player's, on the last columns near the season's end, also as the
// pass feature takes in the service's answer, and where the player scrolled
// it.
#include "pass_page_fixture.h"

#include "pass/pass.h"

using namespace pass_page;

namespace {
struct OpeningCase
{
    int level, rows;
    // -1: the last columns in view
    qreal content_x;
};
class TrackOpening : public Pass, public ::testing::WithParamInterface<OpeningCase>
{
};
} // namespace

// The track opens with the level before the player's at the left edge; a
// level past the last column opens it on the last columns, not on space.
TEST_P(TrackOpening, OpensAtThePlayersLevel)
{
    const OpeningCase& c = GetParam();
    load(3, QStringLiteral("Premium+"));
    bridge.set_pass_level(c.level);
    bridge.set_pass_level_rows(levels(c.rows, 12));
    reopen();
    ASSERT_TRUE(wait_until([&] { return flick()->property("contentWidth").toReal() == c.rows * 86; }));
    const qreal want = c.content_x >= 0 ? c.content_x : c.rows * 86 - flick()->width();
    EXPECT_TRUE(wait_until([&] { return std::abs(flick()->property("contentX").toReal() - want) < 0.5; }))
        << flick()->property("contentX").toReal();
    ASSERT_TRUE(page_test::next_frame(window()));
    EXPECT_NEAR(flick()->property("contentX").toReal(), want, 0.5);
    EXPECT_EQ(find_item(flick(), "trackBar")->isVisible(), c.rows * 86 > flick()->width());
    // The column of the level before the player's stands at the left edge.
    if (c.content_x > 0) {
        QQuickItem* left = in_host(("passLevel" + std::to_string(c.level - 2)).c_str());
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->x(), want);
    }
    // The last column is in view when the track opens at its end.
    if (c.content_x < 0) {
        EXPECT_TRUE(wait_until([&] { return in_host(("passLevel" + std::to_string(c.rows - 1)).c_str()); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackOpening,
    ::testing::Values(OpeningCase { 1, 30, 0 }, OpeningCase { 2, 30, 0 }, OpeningCase { 12, 30, 10 * 86 },
        OpeningCase { 40, 30, -1 }, OpeningCase { 30, 30, -1 }, OpeningCase { 3, 3, 0 }),
    [](const auto& info) {
        return "level" + std::to_string(info.param.level) + "of" + std::to_string(info.param.rows);
    });

// ---- where the track opens, as the client opens it --------------------------

namespace {

// The service's answer for a Premium+ player at `level` of a 30-level season.
net::Json season_answer(int level)
{
    net::Json levels = net::Json::array();
    for (int i = 1; i <= 30; ++i) {
        const net::Json corpse = net::Json::array({ { { "label", "ซากขนาดกลาง" } } });
        levels.push_back({ { "level", i }, { "reached", i <= level },
            { "tracks",
                { { "free", corpse }, { "pass", corpse }, { "premium", corpse },
                    { "premiumplus", corpse } } },
            { "claimed", net::Json::object() } });
    }
    return { { "season", 3 }, { "level", level }, { "maxLevel", 30 }, { "xpInLevel", 0 },
        { "xpPerLevel", 60 }, { "slots", 6 }, { "tier", "premiumplus" },
        { "tiers",
            net::Json::array({ { { "id", "premiumplus" }, { "name", "Premium+" }, { "owned", true } } }) },
        { "levels", levels } };
}

// How the player comes to the track.
enum class Opening {
    // At start-up: the bag is open on the pass tab before the season's
    // answer is in, and the columns arrive into a track already laid out.
    AnswerArrives,
    // Back to the tab: the page is made anew with the season known.
    SeasonKnown,
    // The answer arrives in a narrower window, which then grows to 1280 px.
    WindowGrows,
};

struct PlaceCase
{
    int level;
    Opening opening;
};

class TrackOpensAtTheLevel : public Pass, public ::testing::WithParamInterface<PlaceCase>
{
protected:
    // What the pass feature needs to take in an answer: nothing the track
    // depends on.
    net::ServiceClient client;
    features::Requests requests { client };
    features::Confirmation confirm { bridge };
    PassFeature season { requests, confirm, AppBridgePassView(bridge) };
};

std::vector<PlaceCase> place_cases()
{
    std::vector<PlaceCase> out;
    for (Opening way : { Opening::AnswerArrives, Opening::SeasonKnown, Opening::WindowGrows })
        for (int level : { 1, 5, 21, 29, 30 })
            out.push_back({ level, way });
    return out;
}

std::string place_name(const ::testing::TestParamInfo<PlaceCase>& info)
{
    static const char* const ways[] = { "AnswerArrives", "SeasonKnown", "WindowGrows" };
    return ways[int(info.param.opening)] + std::string("_level") + std::to_string(info.param.level) + "of30";
}

} // namespace

// The player's own column stands where the opening place puts it, with the
// level before it at the track's left edge or, near the season's end, the
// last column at its right edge, and so in view. What counts is where the
// columns stand in the view, not the content offset alone.
TEST_P(TrackOpensAtTheLevel, WhereTheColumnsStandInTheView)
{
    const PlaceCase& c = GetParam();
    switch (c.opening) {
    case Opening::AnswerArrives:
        ASSERT_TRUE(wait_until([&] { return flick() && flick()->width() == 886; }));
        ASSERT_TRUE(page_test::next_frame(window()));
        season.pass_apply_state(season_answer(c.level));
        break;
    case Opening::SeasonKnown:
        season.pass_apply_state(season_answer(c.level));
        reopen();
        break;
    case Opening::WindowGrows:
        resize(1100, 800);
        ASSERT_TRUE(wait_until([&] { return flick() && flick()->width() == 706; }));
        ASSERT_TRUE(page_test::next_frame(window()));
        season.pass_apply_state(season_answer(c.level));
        ASSERT_TRUE(page_test::next_frame(window()));
        resize(1280, 800);
        break;
    }
    ASSERT_TRUE(
        wait_until([&] { return flick()->width() == 886 && flick()->property("count").toInt() == 30; }));
    const qreal offset = std::min(std::max(0, c.level - 2) * 86.0, 30 * 86.0 - 886);
    // Column i's left edge in the view.
    const auto shown_at = [&](int i) -> std::optional<qreal> {
        const QQuickItem* column = in_host(("passLevel" + std::to_string(i)).c_str());
        if (!column)
            return std::nullopt;
        return column->x() - flick()->property("contentX").toReal();
    };
    const int own = c.level - 1;
    const qreal want = own * 86 - offset;
    EXPECT_TRUE(wait_until([&] { return shown_at(own) && std::abs(*shown_at(own) - want) < 0.5; }))
        << "level " << c.level << " shown at " << shown_at(own).value_or(-1) << ", not " << want;
    ASSERT_TRUE(page_test::next_frame(window()));
    ASSERT_TRUE(shown_at(own));
    EXPECT_NEAR(*shown_at(own), want, 0.5);
    EXPECT_GE(*shown_at(own), -0.5);
    EXPECT_LE(*shown_at(own) + 80, 886.5);
}

INSTANTIATE_TEST_SUITE_P(Levels, TrackOpensAtTheLevel, ::testing::ValuesIn(place_cases()), place_name);

// Once the player scrolls, the track stays where it was left.
TEST_F(Pass, TrackStaysWhereThePlayerScrolledIt)
{
    load(1, QStringLiteral("Pass"));
    bridge.set_pass_level(12);
    bridge.set_pass_level_rows(levels(30, 12));
    reopen();
    ASSERT_TRUE(wait_until([&] { return std::abs(flick()->property("contentX").toReal() - 860) < 0.5; }));
    // The bag page scrolls the track into the window first.
    auto* bag = host_item->property("contentItem").value<QQuickItem*>();
    bag->setProperty("contentY", rect_of(flick()).y() - 100);
    ASSERT_TRUE(page_test::next_frame(window()));
    const QPoint at = kit::centre_of(flick());
    ASSERT_LT(at.y(), window()->height());
    QTest::mousePress(window(), Qt::LeftButton, {}, at, kit::click_spacing());
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(window(), at + QPoint(i * 20, 0), 16);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at + QPoint(200, 0), 16);
    ASSERT_TRUE(wait_until([&] { return !flick()->property("moving").toBool(); }));
    const qreal left = flick()->property("contentX").toReal();
    EXPECT_LT(left, 860);
    bridge.set_pass_level(20);
    ASSERT_TRUE(page_test::next_frame(window()));
    EXPECT_EQ(flick()->property("contentX").toReal(), left);
}
