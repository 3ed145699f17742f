/*
 * Runs the drop button's rules and the location text through fixed cases, comparing whole strings
 * so that wording and spacing are pinned too.
 */
#include "bridge/helprules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ui_rules;

// The drop button's label and its readiness come from one test of the
// cool-down: a negative cool-down reads and acts as ready, not as waiting.
TEST(HelpRules, DropLabelAndReadinessAgree)
{
    const struct
    {
        bool busy;
        int cooldown;
        bool ready;
        const char16_t* label;
    } cases[] = {
        { false, 0, true, u"ปล่อยของทันที" },
        { false, -3, true, u"ปล่อยของทันที" },
        { false, std::numeric_limits<int>::min(), true, u"ปล่อยของทันที" },
        { false, 45, false, u"รอ 45 วินาที" },
        { false, 1, false, u"รอ 1 วินาที" },
        { false, 12345, false, u"รอ 12345 วินาที" },
        { true, 0, false, u"ปล่อยของทันที" },
        { true, 90, false, u"รอ 90 วินาที" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(help_drop_ready(c.busy, c.cooldown), c.ready) << c.busy << " " << c.cooldown;
        // The label depends on the cool-down alone, so a busy button with cool-down 0 keeps the
        // ready wording while its readiness is false.
        EXPECT_EQ(help_drop_button_text(c.cooldown), QString::fromUtf16(c.label)) << c.cooldown;
    }
}

TEST(HelpRules, LocationDescriptionKeepsThePositionAsGiven)
{
    const QString first = QStringLiteral(u"ดูตำแหน่ง X, Y, Z เพื่อแจ้งแอดมินเมื่อพบปัญหา");
    const char16_t* positions[] = { u"X 12.5 · Y -3 · Z 0", u"ต้องอยู่ในเกมก่อน", u"", u" <b>x</b>\nสอง" };
    for (const char16_t* p : positions) {
        // The position must come through character for character: an empty one still leaves the
        // line break after the first line, and leading spaces, tags and inner breaks stay.
        const QString position = QString::fromUtf16(p);
        EXPECT_EQ(help_location_description(position), first + u'\n' + position);
    }
}
