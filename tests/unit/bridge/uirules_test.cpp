#include "bridge/uirules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ui_rules;

TEST(UiRules, ServerStatusText)
{
    EXPECT_EQ(server_status_text(false, true), QStringLiteral(u"เซิร์ฟเวอร์ออฟไลน์"));
    EXPECT_EQ(server_status_text(false, false), QStringLiteral(u"เซิร์ฟเวอร์ออฟไลน์"));
    EXPECT_EQ(server_status_text(true, false), QStringLiteral(u"เซิร์ฟเวอร์ออนไลน์ - พร้อมให้บริการ"));
    EXPECT_EQ(server_status_text(true, true), QStringLiteral(u"ออนไลน์ · คุณอยู่ในเกม"));
}

struct LabelCase {
    double progress;
    const char16_t* text;
};

class UpdateLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(UpdateLabel, ReadsAsThePercentOfTheDownload)
{
    EXPECT_EQ(update_progress_label(GetParam().progress), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateLabel,
                         ::testing::Values(LabelCase{-1, u"อัปเดต"}, LabelCase{-0.01, u"อัปเดต"},
                                           LabelCase{0, u"0%"}, LabelCase{0.5, u"53%"},
                                           LabelCase{0.95, u"100%"}, LabelCase{1, u"ฟักแล้ว!"},
                                           LabelCase{1.5, u"ฟักแล้ว!"}));

namespace {
struct Arc {
    int large;
    double x, y;
};
Arc parse_arc(const QString& path)
{
    static const QRegularExpression re(R"(^M 50 4 A 46 46 0 ([01]) 1 (\S+) (\S+)$)");
    const auto m = re.match(path);
    EXPECT_TRUE(m.hasMatch()) << path.toStdString();
    return {m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble()};
}
} // namespace

TEST(UiRules, EggArcLargeFlagAndEndPoint)
{
    // Just above 0: a tiny sliver at the top, still drawn.
    Arc a = parse_arc(egg_arc_path(0));
    EXPECT_EQ(a.large, 0);
    EXPECT_NEAR(a.x, 50.0, 0.05);
    EXPECT_NEAR(a.y, 4.0, 0.01);
    // Half way: no large-arc flag; end at the bottom.
    a = parse_arc(egg_arc_path(0.5));
    EXPECT_EQ(a.large, 0);
    EXPECT_NEAR(a.y, 96.0, 0.1);
    EXPECT_EQ(parse_arc(egg_arc_path(0.5001)).large, 1);
    // Full: nearly closed, never exactly at the start.
    a = parse_arc(egg_arc_path(1.7));
    EXPECT_EQ(a.large, 1);
    EXPECT_LT(a.x, 50.0);
    EXPECT_NEAR(a.y, 4.0, 0.01);
}

TEST(UiRules, HeadingArrowCorners)
{
    EXPECT_EQ(heading_arrow_path(0), "M 50 4 L 88.64 88.64 L 50 68.4 L 11.36 88.64 Z");
    const QString east = heading_arrow_path(90);
    EXPECT_TRUE(east.startsWith("M 96 50")) << east.toStdString();
}

TEST(UiRules, PictureFallbacks)
{
    EXPECT_EQ(portrait_source("triceratops"), "qrc:/assets/portraits/triceratops.jpg");
    for (const char* other : {"", "Triceratops", "triceratops ", "ankylosaurus", "pterodactylus"})
        EXPECT_EQ(portrait_source(other), "qrc:/assets/portraits/tyrannosaurus.jpg") << other;
    EXPECT_EQ(silhouette_source("ankylosaurus"), "qrc:/assets/silhouettes/ankylosaurus.svg");
    EXPECT_EQ(silhouette_source(""), "qrc:/assets/silhouettes/default.svg");
    EXPECT_EQ(silhouette_source("rex"), "qrc:/assets/silhouettes/default.svg");
}
