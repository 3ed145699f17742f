#include "bridge/colors.h"

#include <gtest/gtest.h>

struct ColorCase {
    const char* name;
    QColor input;
    char op; // b brighter, d darker, a with alpha
    double f;
    QColor expected;
};

class ColorOps : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorOps, FollowTheHsvValueRule)
{
    const ColorCase& c = GetParam();
    QColor out = c.op == 'b' ? color_brighter(c.input, c.f)
                 : c.op == 'd' ? color_darker(c.input, c.f)
                               : color_with_alpha(c.input, c.f);
    EXPECT_NEAR(out.red(), c.expected.red(), 1) << c.name;
    EXPECT_NEAR(out.green(), c.expected.green(), 1) << c.name;
    EXPECT_NEAR(out.blue(), c.expected.blue(), 1) << c.name;
    EXPECT_EQ(out.alpha(), c.expected.alpha()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorOps,
    ::testing::Values(
        // #9B4DFF already has full value: brightening cannot go past it.
        ColorCase{"brighter_clamps", QColor(0x9B4DFF), 'b', 0.12, QColor(0x9B4DFF)},
        // darker(0.2) divides the value 1.0 by 1.2 and keeps hue and saturation.
        ColorCase{"darker_divides", QColor(0x9B4DFF), 'd', 0.2, QColor(0x8140D4)},
        ColorCase{"brighter_scales", QColor(0x404040), 'b', 0.5, QColor(0x606060)},
        ColorCase{"alpha_keeps_alpha_on_darker", QColor(0x80, 0x80, 0x80, 0x40), 'd', 1.0,
                  QColor(0x40, 0x40, 0x40, 0x40)},
        ColorCase{"with_alpha_rounds", QColor(0xB48CFF), 'a', 0.35, QColor(0xB4, 0x8C, 0xFF, 89)},
        ColorCase{"with_alpha_clamps_high", QColor(0xB48CFF), 'a', 3.0, QColor(0xB4, 0x8C, 0xFF, 255)},
        ColorCase{"with_alpha_clamps_low", QColor(0xB48CFF), 'a', -1.0, QColor(0xB4, 0x8C, 0xFF, 0)}),
    [](const auto& info) { return std::string(info.param.name); });
