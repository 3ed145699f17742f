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

#include <cstdlib>
#include <string>

namespace {

struct LookCase
{
    const char* name;
};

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
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shots[i].waitForFinished(kWaitDeadlineMs * 6)) << graphs[i];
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
}

INSTANTIATE_TEST_SUITE_P(Windows, Looks,
    ::testing::Values(LookCase { "login" }, LookCase { "home" }, LookCase { "dino" }, LookCase { "map" },
        LookCase { "voice" }, LookCase { "shop" }, LookCase { "bag" }, LookCase { "pass" },
        LookCase { "notify" }, LookCase { "settings" }, LookCase { "help" }, LookCase { "admin" },
        LookCase { "confirm_dialog" }, LookCase { "reward_result" }, LookCase { "loot_result" },
        LookCase { "toasts" }, LookCase { "hud_numbers" }, LookCase { "hud_panel" }, LookCase { "hud_hex" },
        LookCase { "hud_compass" }, LookCase { "hud_minimal" }, LookCase { "hud_classic" },
        LookCase { "hud_strip" }, LookCase { "bigmap" }, LookCase { "stash_banner" },
        LookCase { "key_hints" }, LookCase { "kill_feed" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
