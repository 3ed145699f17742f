// The marks font and the text rules agree: a line draws in its own colour
// exactly the marks the font holds.
#include "bridge/uirules.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <QRawFont>

namespace {

TEST(MarksFont, HoldsExactlyTheMarksTheTextRulesName)
{
    const QRawFont font(morkalin_source_path("assets/fonts/MorkalinMarks.ttf"), 16);
    ASSERT_TRUE(font.isValid());
    int held = 0;
    // Past the space: a font may map the control and space characters.
    for (char32_t c = 0x21; c <= 0x2FFFF; ++c) {
        const bool in_font = font.supportsCharacter(uint(c));
        held += in_font;
        EXPECT_EQ(in_font, ui_rules::text_form_mark(c)) << std::hex << uint(c);
    }
    EXPECT_GT(held, 0);
}

} // namespace
