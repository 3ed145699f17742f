// The marks the UI shows, each in the form its line gives it, checked on the
// pixels of its own ink: a tick, cross, check box or arrow in a line of text
// is drawn in the line's colour (its text form); a pictograph shown as an
// icon keeps its colour form. Both ways a line is drawn are checked: a text
// item, and the line that shows colour emoji as pictures.
#include "waits.h"
#include "widget_fixture.h"

#include <QImage>

namespace {

using kit::Kit;

struct MarkCase
{
    const char* name;
    const char16_t* mark;
    bool text_form;
};

class Marks : public Kit, public ::testing::WithParamInterface<MarkCase>
{
};

constexpr QRgb kPage = 0xFF101010;
constexpr QRgb kLine = 0xFFFF5A64; // the self-test list's red

// How far a pixel lies from every blend of the page and the line's colour,
// per channel at most, and how far along that blend it is (0 to 1).
std::pair<int, double> off_the_blend(QRgb p)
{
    const int from[] = { qRed(kPage), qGreen(kPage), qBlue(kPage) };
    const int to[] = { qRed(kLine), qGreen(kLine), qBlue(kLine) };
    const int got[] = { qRed(p), qGreen(p), qBlue(p) };
    // Along the channel that changes most.
    const double t = std::clamp(double(got[0] - from[0]) / (to[0] - from[0]), 0.0, 1.0);
    int off = 0;
    for (int i = 0; i < 3; ++i)
        off = std::max(off, std::abs(got[i] - int(std::lround(from[i] + t * (to[i] - from[i])))));
    return { off, t };
}

TEST_P(Marks, InkIsTheLinesColourOrTheMarksOwn)
{
    const MarkCase& c = GetParam();
    const QString mark = QString::fromUtf16(c.mark);
    for (const char* type : { "Text", "EmojiText" }) {
        QQuickItem* root
            = show_qml(QByteArray("import QtQuick\nimport Morkalin.Ui\nRectangle { color: \"#101010\"\n")
                    + "  " + type + " { objectName: \"line\"; x: 10; y: 10; width: 60; height: 40\n"
                    + "    font.pixelSize: 26; color: \"#FF5A64\"; text: \"" + mark.toUtf8() + "\" } }",
                { 80, 60 });
        ASSERT_TRUE(root);
        root->setSize(QSizeF(80, 60));
        ASSERT_TRUE(wait_until([&] { return quick_test::pictures_loaded(root); }));
        ASSERT_TRUE(quick_test::wait_for_frame(window));
        const QImage shot = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        int ink = 0, worst = 0;
        bool full = false;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (std::abs(qRed(p) - qRed(kPage)) + std::abs(qGreen(p) - qGreen(kPage))
                        + std::abs(qBlue(p) - qBlue(kPage))
                    <= 6)
                    continue;
                ++ink;
                const auto [off, t] = off_the_blend(p);
                worst = std::max(worst, off);
                full = full || (off <= 2 && t >= 0.99);
            }
        ASSERT_GT(ink, 20) << c.name << " in a " << type << ": nothing drawn";
        if (c.text_form) {
            EXPECT_LE(worst, 24) << c.name << " in a " << type << ": ink off the line's colour";
            EXPECT_TRUE(full) << c.name << " in a " << type << ": no pixel of the line's own colour";
        } else {
            EXPECT_GT(worst, 40) << c.name << " in a " << type << ": drawn in the line's colour, not its own";
        }
        delete window;
        window = nullptr;
    }
}

// The marks of the UI's lines and of the texts the program builds: the
// self-test rows and the top-up buttons (✔ ✖), the Prime conditions (☑ ☐),
// the done marks (✓) and the stash's (✕ ✖), the corner chips (↖ ↗ ↙ ↘) and
// the egg's badge (↑); the HUD's and the status card's stat icons (❤ ⚡ 🍖 💧)
// and the banner's (📦) are pictographs.
INSTANTIATE_TEST_SUITE_P(UiMarks, Marks,
    ::testing::Values(MarkCase { "heavy_tick", u"✔", true }, MarkCase { "heavy_cross", u"✖", true },
        MarkCase { "ticked_box", u"☑", true }, MarkCase { "empty_box", u"☐", true },
        MarkCase { "tick", u"✓", true }, MarkCase { "cross", u"✕", true }, MarkCase { "up_left", u"↖", true },
        MarkCase { "up_right", u"↗", true }, MarkCase { "down_left", u"↙", true },
        MarkCase { "down_right", u"↘", true }, MarkCase { "up", u"↑", true },
        MarkCase { "heart", u"❤", false }, MarkCase { "bolt", u"⚡", false }, MarkCase { "meat", u"🍖", false },
        MarkCase { "drop", u"💧", false }, MarkCase { "parcel", u"📦", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
