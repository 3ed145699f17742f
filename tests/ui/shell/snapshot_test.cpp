// Rendered pictures of the whole window, signed out and signed in. They are
// written to the build folder for a person to look at; the test checks
// properties of the pictures that hold on any machine, not exact pixels.
#include "bridge/appbridge.h"
#include "quick_fixture.h"
#include "test_paths.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quick_test;

namespace {
struct Region
{
    double hue = -1, saturation = 0, value = 0;
};

// Mean colour of a rectangle of the picture, as HSV.
Region mean_of(const QImage& image, const QRect& rect)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
            ++n;
        }
    }
    const QColor mean = QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
    return { mean.hsvHueF() * 360.0, mean.hsvSaturationF(), mean.valueF() };
}

QImage snapshot(AppWindowHost& host, const QString& name)
{
    QQuickWindow* window = host.window();
    EXPECT_TRUE(wait_for_frame(window));
    EXPECT_TRUE(wait_until([&] { return pictures_loaded(window->contentItem()); }));
    window->update();
    EXPECT_TRUE(wait_for_frame(window));
    QImage image = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QString dir = morkalin_binary_path("snapshots");
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
    return image;
}

bool purple(const Region& r)
{
    return r.hue >= 250 && r.hue <= 300 && r.saturation > 0.3;
}
} // namespace

TEST(WindowSnapshot, SignedOutAndSignedIn)
{
    AppBridge bridge;
    bridge.set_app_version("v0.7.29 · native");
    QString error;
    auto host = AppWindowHost::create(bridge, &error);
    ASSERT_TRUE(host) << error.toStdString();
    host->show();

    const QImage out = snapshot(*host, "window-signed-out");
    ASSERT_EQ(out.size(), QSize(1280, 800));
    // The Steam button: a saturated purple bar in the middle of the screen.
    QQuickItem* button = find_item(host->window()->contentItem(), "steamButton");
    ASSERT_NE(button, nullptr);
    const QPointF b = scene_pos(button);
    const Region steam = mean_of(out, QRect(int(b.x()) + 20, int(b.y()) + 4, 60, 6));
    EXPECT_TRUE(purple(steam)) << steam.hue << " " << steam.saturation;
    EXPECT_GT(steam.value, 0.6);
    // Around it the screen stays dark.
    EXPECT_LT(mean_of(out, QRect(20, 60, 200, 200)).value, 0.45);

    bridge.set_signed_in(true);
    bridge.set_server_online(true);
    bridge.set_online_count_text("42");
    bridge.set_ping_text("18 ms");
    bridge.set_clock_text("21:45:10");
    bridge.set_toast_rows({ ToastRow { QStringLiteral(u"ยินดีต้อนรับกลับมา"), false } });
    const QImage in = snapshot(*host, "window-signed-in");
    // The navigation column is a dark purple panel with its bright tiles.
    const Region nav = mean_of(in, QRect(4, 300, 8, 300));
    EXPECT_LT(nav.value, 0.25);
    EXPECT_GT(mean_of(in, QRect(16, 0, 208, 800)).value, nav.value);
    // The status chip's dot is green while the server is online.
    QQuickItem* dot = find_item(host->window()->contentItem(), "statusDot");
    ASSERT_NE(dot, nullptr);
    const QPointF d = scene_pos(dot);
    const Region green = mean_of(in, QRect(int(d.x()) + 3, int(d.y()) + 3, 4, 4));
    EXPECT_GT(green.hue, 120);
    EXPECT_LT(green.hue, 160);
    // The toast bubble sits in the bottom-right corner, above the background.
    const Region toast = mean_of(in, QRect(1280 - 370, 800 - 40, 40, 12));
    EXPECT_LT(toast.saturation, 0.4);
}
