// Every page, dialog and overlay window drawn by both renderers: the software
// scene graph (the CPU path) and OpenGL (the graphics-card path, here on
// Mesa's rasteriser) must give the same picture, within a mean difference of
// 3 of 255 per channel over the window. Each picture is taken by look_shot,
// one process per renderer, since a process draws with one scene graph; the
// pair and their difference are kept in the build folder (looks/) for a
// person to look at.
#include "test_paths.h"
#include "waits.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A check of one picture on its pixels, colours as #AARRGGBB, within 2 per
// channel (alpha included): `at` some pixel within 1 px of the point has
// the colour; `none_in` no pixel of the box has it; `some_in` one has it;
// `as_drawn_afresh` the box is as the other renderer draws it (where one
// of the two paints what does not belong there); `none_past_disc` no pixel
// from 3 to 30 px outside the disc has the colour.
struct Probe
{
    enum Kind { At, NoneIn, SomeIn, AsDrawnAfresh } kind;
    QRect box;
    QRgb colour;
    // A band around a disc instead of the whole box: its centre and radii.
    QPointF centre = {};
    double inner = 0, outer = 0;
};

Probe at(int x, int y, QRgb colour)
{
    return { Probe::At, QRect(x - 1, y - 1, 3, 3), colour };
}
Probe none_in(QRect box, QRgb colour)
{
    return { Probe::NoneIn, box, colour };
}
Probe some_in(QRect box, QRgb colour)
{
    return { Probe::SomeIn, box, colour };
}
Probe as_drawn_afresh(QRect box)
{
    return { Probe::AsDrawnAfresh, box, 0 };
}
Probe none_past_disc(QPointF centre, double radius, QRgb colour)
{
    const double outer = radius + 30;
    const QRect box = QRectF(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer)).toAlignedRect();
    return { Probe::NoneIn, box, colour, centre, radius + 3, outer };
}

// The round map's picture (its ground and its road, as hud_feed in
// look_shot paints them) stays within the disc at `centre` of `radius`.
std::vector<Probe> map_within_disc(QPointF centre, double radius)
{
    return { none_past_disc(centre, radius, 0xFF2E4A30), none_past_disc(centre, radius, 0xFF6FA36A) };
}

struct LookCase
{
    const char* name;
    std::vector<Probe> probes = {};
    // Its picture is what the screen shows (look_shot takes those of the
    // cases that act or stand over another window from the screen).
    bool from_screen = false;
};

bool near(QRgb a, QRgb b, int spread)
{
    return std::abs(qRed(a) - qRed(b)) <= spread && std::abs(qGreen(a) - qGreen(b)) <= spread
        && std::abs(qBlue(a) - qBlue(b)) <= spread && std::abs(qAlpha(a) - qAlpha(b)) <= spread;
}

// How many pixels of the box (cut to the picture) have the colour.
int count_in(const QImage& picture, const Probe& p)
{
    const QRect box = p.box & picture.rect();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (p.outer > 0) {
                const double d = std::hypot(x + 0.5 - p.centre.x(), y + 0.5 - p.centre.y());
                if (d < p.inner || d > p.outer)
                    continue;
            }
            n += near(picture.pixel(x, y), p.colour, 2);
        }
    return n;
}

// What the probe finds wrong in the picture; empty when it holds.
std::string probe_fault(const QImage& picture, const Probe& p)
{
    const int n = count_in(picture, p);
    const bool holds = p.kind == Probe::NoneIn ? n == 0 : n > 0;
    if (holds)
        return {};
    const QPoint c = p.box.center();
    if (p.outer > 0)
        return QStringLiteral("no #%1 from %2 to %3 px off (%4, %5): %6 pixels")
            .arg(p.colour, 8, 16, QLatin1Char('0'))
            .arg(p.inner)
            .arg(p.outer)
            .arg(p.centre.x())
            .arg(p.centre.y())
            .arg(n)
            .toStdString();
    return QStringLiteral("%1 #%2 in (%3, %4, %5 x %6): %7 pixels; at the centre #%8")
        .arg(p.kind == Probe::NoneIn ? QStringLiteral("no") : QStringLiteral("some"))
        .arg(p.colour, 8, 16, QLatin1Char('0'))
        .arg(p.box.x())
        .arg(p.box.y())
        .arg(p.box.width())
        .arg(p.box.height())
        .arg(n)
        .arg(picture.rect().contains(c) ? picture.pixel(c) : 0u, 8, 16, QLatin1Char('0'))
        .toStdString();
}

// What differs in the box between the two pictures: more than one pixel in
// a hundred off by over 32 in a channel (the renderers smooth edges a little
// differently); empty when they agree.
std::string box_difference(const QImage& a, const QImage& b, const QRect& box)
{
    const QRect in = box & a.rect();
    int off = 0;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            off += !near(a.pixel(x, y), b.pixel(x, y), 32);
    if (off * 100 <= in.width() * in.height())
        return {};
    return QStringLiteral("(%1, %2, %3 x %4) differs from the other renderer's in %5 pixels")
        .arg(in.x())
        .arg(in.y())
        .arg(in.width())
        .arg(in.height())
        .arg(off)
        .toStdString();
}

// The mean absolute difference per channel (alpha included), 0 to 255, and
// a picture of where the two differ (brighter: more).
double mean_difference(const QImage& a, const QImage& b, QImage* where)
{
    *where = QImage(a.size(), QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(where->scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d[] = { std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) };
            total += d[0] + d[1] + d[2] + d[3];
            const int most = std::min(255, 4 * std::max({ d[0], d[1], d[2], d[3] }));
            out[x] = qRgb(most, most, most);
        }
    }
    return total / (4.0 * a.width() * a.height());
}

class Looks : public ::testing::TestWithParam<LookCase>
{
};

// The round map's disc of three looks at 0.75, in the window.
const std::vector<Probe> compass_disc = map_within_disc(QPointF(119.4, 188.3), 86.1);
const std::vector<Probe> classic_disc = map_within_disc(QPointF(143.55, 171.5), 84);
const std::vector<Probe> minimal_disc = map_within_disc(QPointF(65.85, 115.85), 50.4);

TEST_P(Looks, BothRenderersDrawTheSame)
{
    const QString name = QString::fromLatin1(GetParam().name);
    const QString dir = morkalin_binary_path("looks");
    ASSERT_TRUE(QDir().mkpath(dir));
    QImage pictures[2];
    const char* graphs[] = { "software", "opengl" };
    QProcess shots[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MORKALIN_SCENE_GRAPH"), QString::fromLatin1(graphs[i]));
        shots[i].setProcessEnvironment(env);
        shots[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        shots[i].start(QStringLiteral(LOOK_SHOT_PATH),
            { name, dir + '/' + name + '-' + QLatin1String(graphs[i]) + QStringLiteral(".png") });
        // A picture taken from the screen would catch the other window.
        if (GetParam().from_screen)
            shots[i].waitForFinished(kWaitDeadlineMs * 6);
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shots[i].state() == QProcess::NotRunning || shots[i].waitForFinished(kWaitDeadlineMs * 6))
            << graphs[i];
        ASSERT_EQ(shots[i].exitStatus(), QProcess::NormalExit) << graphs[i];
        ASSERT_EQ(shots[i].exitCode(), 0) << graphs[i];
        pictures[i] = QImage(dir + '/' + name + '-' + QLatin1String(graphs[i]) + QStringLiteral(".png"))
                          .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(pictures[i].isNull()) << graphs[i];
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    QImage where;
    const double difference = mean_difference(pictures[0], pictures[1], &where);
    where.save(dir + '/' + name + QStringLiteral("-difference.png"));
    RecordProperty("mean_difference", std::to_string(difference));
    EXPECT_LE(difference, 3.0) << name.toStdString();
    // Something was drawn at all: a blank window would match a blank one.
    int drawn = 0;
    for (int y = 0; y < pictures[0].height(); y += 4)
        for (int x = 0; x < pictures[0].width(); x += 4)
            drawn += qAlpha(pictures[0].pixel(x, y)) > 0;
    EXPECT_GT(drawn, pictures[0].width() * pictures[0].height() / 16 / 20) << "less than 5 % drawn";
    // Where the two may agree on a wrong picture: the numbers the look has.
    for (const Probe& p : GetParam().probes)
        if (p.kind == Probe::AsDrawnAfresh)
            if (const std::string fault = box_difference(pictures[0], pictures[1], p.box); !fault.empty())
                ADD_FAILURE() << name.toStdString() << ": " << fault;
    for (int i = 0; i < 2; ++i)
        for (const Probe& p : GetParam().probes)
            if (p.kind == Probe::AsDrawnAfresh)
                continue;
            else if (const std::string fault = probe_fault(pictures[i], p); !fault.empty())
                ADD_FAILURE() << name.toStdString() << " (" << graphs[i] << "): " << fault;
}

INSTANTIATE_TEST_SUITE_P(Windows, Looks,
    ::testing::Values(LookCase { "login" }, LookCase { "home" }, LookCase { "dino" }, LookCase { "map" },
        LookCase { "voice" }, LookCase { "shop" }, LookCase { "bag" }, LookCase { "pass" },
        LookCase { "notify" }, LookCase { "settings" }, LookCase { "help" }, LookCase { "admin" },
        LookCase { "confirm_dialog" }, LookCase { "reward_result" }, LookCase { "loot_result" },
        LookCase { "toasts" }, LookCase { "hud_numbers" }, LookCase { "hud_panel" }, LookCase { "hud_hex" },
        LookCase { "hud_compass" }, LookCase { "hud_minimal" }, LookCase { "hud_classic" },
        LookCase { "hud_strip" }, LookCase { "bigmap" }, LookCase { "stash_banner" },
        LookCase { "key_hints" }, LookCase { "kill_feed" },
        // Scrolled by ten notches, the HUD shown over the window and a card
        // pressed: the first card's hexagons, now above the view, stay
        // unseen.
        LookCase { "settings_hud_scrolled", { none_in(QRect(280, 0, 191, 241), 0xFFFFD98A) }, true },
        // Scrolled to its end and then uncovered by a window passed over it:
        // the page's shapes, now above the view, stay unseen over the title
        // bar and the top bar.
        // (The title bar's own colours where the cards would lie.)
        LookCase { "dino_scrolled",
            { as_drawn_afresh(QRect(0, 0, 1280, 100)), at(1000, 10, 0xFF191029), at(600, 30, 0xFF1F1331) },
            true },
        LookCase { "home_1100_scrolled",
            { as_drawn_afresh(QRect(0, 0, 1100, 100)), none_in(QRect(264, 36, 630, 66), 0xFFE01F6C) }, true },
        // A zone below the round map's square and one over its corner are
        // cut to the disc: the frame's background shows past it.
        LookCase { "hud_compass_zone", { at(175, 300, 0xE50B0E0D), at(52, 114, 0xE6111614) } },
        // Beside the ring, over the corner zone's outline, the disc's cut
        // leaves the ring's own edge: no zone blue past it.
        LookCase { "hud_classic_zone",
            { at(200, 285, 0xE50C1110), none_in(QRect(85, 109, 3, 3), 0xFF58AAE2),
                none_in(QRect(81, 113, 3, 3), 0xFF58AAE2) } },
        LookCase { "hud_minimal_zone",
            { at(135, 224, 0x00000000), at(120, 215, 0xE5090C0B), none_in(QRect(39, 85, 3, 3), 0xFF57A9E1),
                none_in(QRect(35, 89, 3, 3), 0xFF57A9E1) } },
        // The player at a corner of the map: the arrow, in the corner of the
        // round map's square, is cut away with all that lies past the disc.
        // The player at each corner of the map, turning: the view is pinned
        // and the arrow, in that corner of the round map's square, is cut
        // away with all that lies past the disc, on screen after the turns
        // (each repaints only the arrow's box).
        LookCase { "hud_compass_corner_tl", compass_disc, true },
        LookCase { "hud_compass_corner_tr", compass_disc, true },
        LookCase { "hud_compass_corner_bl", compass_disc, true },
        LookCase { "hud_compass_corner_br", compass_disc, true },
        LookCase { "hud_classic_corner_tl", classic_disc, true },
        LookCase { "hud_classic_corner_tr", classic_disc, true },
        LookCase { "hud_classic_corner_bl", classic_disc, true },
        LookCase { "hud_classic_corner_br", classic_disc, true },
        LookCase { "hud_minimal_corner_tl", minimal_disc, true },
        LookCase { "hud_minimal_corner_tr", minimal_disc, true },
        LookCase { "hud_minimal_corner_bl", minimal_disc, true },
        LookCase { "hud_minimal_corner_br", minimal_disc, true },
        // A dimmed button is the button at 0.45 over the card, as one: its
        // face lets no glow through, its glow shows dimmed around it, and
        // its label's core is the label's colour at 0.45 over the card (the
        // face does not show through it): light on the primary and danger
        // faces, dark on the gold one.
        LookCase {
            "hotkeys_clash", { at(290, 573, 0xFF542B89), some_in(QRect(292, 558, 20, 18), 0xFF7B7588) } },
        LookCase { "dimmed_button",
            { at(30, 40, 0xFF542B89), at(120, 20, 0xFF1F1333), some_in(QRect(90, 30, 60, 20), 0xFF7C7588),
                some_in(QRect(90, 90, 60, 20), 0xFF19111A), some_in(QRect(90, 150, 60, 20), 0xFF7C7588) } },
        // The egg's lines keep their widths at 40 x 40: the track 3 px (its
        // left side covers a pixel whole), the arc 3.5, the egg's outline
        // 1 and, at 0.9, the cracks 1.3 (each reaches its own colour).
        LookCase { "egg_stages",
            { at(10, 28, 0xFF322A40), at(145, 11, 0xFFFFC65C), some_in(QRect(18, 15, 21, 27), 0xFF6B4F2A),
                some_in(QRect(242, 15, 21, 27), 0xFF3D2A12) } },
        // The self-test rows' marks are in their line's colour, the cross
        // red and the tick green, not grey colour glyphs.
        LookCase { "voice_checks",
            { some_in(QRect(278, 350, 12, 15), 0xFFFF5A64), none_in(QRect(278, 350, 12, 15), 0xFF616266),
                some_in(QRect(278, 372, 12, 15), 0xFF3DDC84) } },
        // Over a green screen without a compositor, the banner's window is
        // cut to its card: green beside it, below it and past its corner.
        LookCase { "stash_banner_root",
            { at(130, 45, 0xFF00FF00), at(310, 92, 0xFF00FF00), at(141, 7, 0xFF00FF00) }, true },
        // The help result's tick is in the banner's text colour, white on
        // the green circle, not black.
        LookCase { "help_banner", { some_in(QRect(164, 32, 24, 24), 0xFFFFFFFF) } },
        // The HUD's and the party's rounded frames and the key hints' round
        // ends: the green shows past their corners, no black.
        LookCase { "hud_classic_root",
            { none_in(QRect(0, 0, 287, 24), 0xFF000000), at(7, 7, 0xFF00FF00), at(279, 7, 0xFF00FF00) },
            true },
        LookCase { "party_root",
            { none_in(QRect(0, 0, 279, 24), 0xFF000000), at(13, 7, 0xFF00FF00), at(272, 7, 0xFF00FF00) },
            true },
        LookCase { "key_hints_root", { none_in(QRect(0, 0, 200, 40), 0xFF000000) }, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
