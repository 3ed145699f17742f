// The review harness's own rules: the update egg's crop, the timing line and
// which test scenarios a text selects.
#include "ui_review/review.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(EggCrop, TopRightStripOrWholeWidth)
{
    // The crop is 560x76 at the right edge, 34 down: width 1000 puts it at x = 440. A narrower
    // window gives its whole width, and a height of 60 leaves 60 - 34 = 26. At height 20 the top
    // moves up to 20 and nothing is left.
    const struct
    {
        QSize window;
        QRect crop;
    } cases[] = {
        { { 1000, 800 }, { 440, 34, 560, 76 } },
        { { 560, 110 }, { 0, 34, 560, 76 } },
        { { 400, 800 }, { 0, 34, 400, 76 } },
        { { 1000, 60 }, { 440, 34, 560, 26 } },
        { { 1000, 20 }, { 440, 20, 560, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui_review::egg_crop(c.window), c.crop) << c.window.width() << "x" << c.window.height();
}

TEST(PerfLine, MedianAtHalfTheCountAndFixedColumns)
{
    // The median is the sorted sample at index count / 2, so six samples 1 to 6 give index 3, the
    // value 4.0, and not the mean 3.5. No samples print as -1.0.
    const struct
    {
        std::vector<double> samples;
        const char* line;
    } cases[] = {
        { { 6, 1, 5, 2, 4, 3 }, "dino      median    4.0 ms  min    1.0  max    6.0  (1280x800)\n" },
        { { 9.94, 2.24, 7.5, 3.0, 12.0 },
            "dino      median    7.5 ms  min    2.2  max   12.0  (1280x800)\n" },
        { {}, "dino      median   -1.0 ms  min   -1.0  max   -1.0  (1280x800)\n" },
        { { 1234.56 }, "dino      median 1234.6 ms  min 1234.6  max 1234.6  (1280x800)\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ui_review::perf_line(QStringLiteral("dino"), c.samples, { 1280, 800 }).toStdString(), c.line);

    // A label longer than nine characters would push the columns out and fail here.
    const QRegularExpression shape(
        QStringLiteral(R"(^.{9} median [-0-9. ]{6} ms  min [-0-9. ]{6}  max [-0-9. ]{6}  \(\d+x\d+\)\n$)"));
    for (const char* label : ui_review::kPerfPages)
        EXPECT_TRUE(
            shape.match(ui_review::perf_line(QString::fromLatin1(label), { 3.25 }, { 1, 1 })).hasMatch())
            << label;
}

TEST(TestScenarios, SubstringsInTheFixedOrder)
{
    // The result follows the fixed order and not the text's. Matching is case-sensitive, and since
    // "skinnav" contains "skin", it selects both.
    const struct
    {
        const char* text;
        QStringList selected;
    } cases[] = {
        { "help hud", { "hud", "help" } },
        { "skinnav", { "skinnav", "skin" } },
        { "bigmap,f3,mapzoom", { "mapzoom", "f3", "bigmap" } },
        { "", {} },
        { "HUD", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui_review::scenarios_selected(QString::fromLatin1(c.text)), c.selected) << c.text;
}

} // namespace
