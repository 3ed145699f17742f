/*
 * Checks the three colour helpers against a table of hex colours worked out beforehand. Each row
 * names an operation by a letter, the test body picks the helper from it, and the result is
 * compared channel by channel. Red, green and blue may be off by one, but alpha must match
 * exactly.
 */
#include "bridge/colors.h"

#include <gtest/gtest.h>

struct ColorCase
{
    // Also becomes the test's name through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    QColor input;
    char op; // b brighter, d darker, a with alpha
    double f;
    QColor expected;
};

class ColorOps : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ColorOps, FollowThePerChannelRule)
{
    const ColorCase& c = GetParam();
    // A letter other than 'b' or 'd' falls through to the alpha helper, so a mistyped one would
    // not be reported as such.
    QColor out = c.op == 'b' ? color_brighter(c.input, c.f)
        : c.op == 'd'        ? color_darker(c.input, c.f)
                             : color_with_alpha(c.input, c.f);
    // The tolerance of one absorbs rounding differences in a scaled channel.
    EXPECT_NEAR(out.red(), c.expected.red(), 1) << c.name;
    EXPECT_NEAR(out.green(), c.expected.green(), 1) << c.name;
    EXPECT_NEAR(out.blue(), c.expected.blue(), 1) << c.name;
    EXPECT_EQ(out.alpha(), c.expected.alpha()) << c.name;
}

// Brighter multiplies by 1 + f: 0x9B is 155, times 1.12 is 173.6, so 174 (0xAE). Darker divides by
// 1 + f rather than multiplying by 1 - f: 155 / 1.2 is 129.2, so 129 (0x81). Alpha is f times 255,
// held to 0..255: 0.45 gives 114.75, so 115 (0x73). Some rows take an earlier row's result as
// input, so changing one expected colour may call for changing the rows built on it.
INSTANTIATE_TEST_SUITE_P(Cases, ColorOps,
    ::testing::Values(
        // Each channel is scaled on its own; a full channel stays at 255.
        ColorCase { "brighter_clamps", QColor(0x9B4DFF), 'b', 0.12, QColor(0xAE56FF) },
        ColorCase { "brighter_tenth", QColor(0x9B4DFF), 'b', 0.1, QColor(0xAB55FF) },
        ColorCase { "brighter_gold", QColor(0xF2A93B), 'b', 0.12, QColor(0xFFBD42) },
        ColorCase { "brighter_twice", QColor(0xFFBD42), 'b', 0.1, QColor(0xFFD049) },
        ColorCase { "hover_gradient_top", QColor(0xAE56FF), 'b', 0.1, QColor(0xBF5FFF) },
        ColorCase { "hover_gradient_bottom", QColor(0xAE56FF), 'd', 0.08, QColor(0xA150EC) },
        ColorCase { "pressed_gradient_top", QColor(0x8140D4), 'b', 0.1, QColor(0x8E46E9) },
        ColorCase { "pressed_gradient_bottom", QColor(0x8140D4), 'd', 0.08, QColor(0x773BC4) },
        // 255 / 1.2 is an exact half: it goes down to 212 (0xD4).
        ColorCase { "darker_divides", QColor(0x9B4DFF), 'd', 0.2, QColor(0x8140D4) },
        ColorCase {
            "darker_keeps_alpha", QColor(0x2A, 0x1D, 0x42, 0xCC), 'd', 0.2, QColor(0x23, 0x18, 0x37, 0xCC) },
        ColorCase { "brighter_scales", QColor(0x404040), 'b', 0.5, QColor(0x606060) },
        ColorCase { "alpha_keeps_alpha_on_darker", QColor(0x80, 0x80, 0x80, 0x40), 'd', 1.0,
            QColor(0x40, 0x40, 0x40, 0x40) },
        ColorCase { "with_alpha_rounds", QColor(0xB48CFF), 'a', 0.35, QColor(0xB4, 0x8C, 0xFF, 89) },
        ColorCase { "with_alpha_half_goes_down", QColor(0xB48CFF), 'a', 0.5, QColor(0xB4, 0x8C, 0xFF, 0x7F) },
        ColorCase { "with_alpha_glow", QColor(0x9B4DFF), 'a', 0.45, QColor(0x9B, 0x4D, 0xFF, 0x73) },
        ColorCase { "with_alpha_clamps_high", QColor(0xB48CFF), 'a', 3.0, QColor(0xB4, 0x8C, 0xFF, 255) },
        ColorCase { "with_alpha_clamps_low", QColor(0xB48CFF), 'a', -1.0, QColor(0xB4, 0x8C, 0xFF, 0) }),
    [](const auto& info) { return std::string(info.param.name); });
