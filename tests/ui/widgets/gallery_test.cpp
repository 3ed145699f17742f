// The whole kit in one window: a picture for a person to look at, written
// to the build folder. Hover and pressed looks come from the real pointer,
// one button at a time, pasted into the one picture.
#include "bridge/colors.h"
#include "test_paths.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

using namespace kit;

namespace {

QColor mean_colour(const QImage& image, const QRect& rect)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    return QColor(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

TEST_F(Kit, GalleryOfEveryWidgetAndState)
{
    QFile file(morkalin_source_path("tests/ui/widgets/gallery.qml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QQuickItem* gallery = show_qml(file.readAll(), { 1000, 780 });
    ASSERT_NE(gallery, nullptr);
    const auto grab = [&] {
        window->update();
        EXPECT_TRUE(quick_test::wait_for_frame(window));
        return window->grabWindow().convertToFormat(QImage::Format_RGB32);
    };
    QTest::mouseMove(window, QPoint(990, 930));
    QImage picture = grab();
    const auto button = [&](const char* prefix, int i) {
        return child(gallery, (QByteArray(prefix) + QByteArray::number(i)).constData());
    };
    // The region of a button with room for its glow.
    const auto region = [](QQuickItem* b) {
        return QRectF(b->mapToScene(QPointF(-10, -10)), QSizeF(b->width() + 20, b->height() + 20)).toRect();
    };
    const auto settle
        = [](QQuickItem* b) { ASSERT_SOON(near_colour(colour_of(b, "shown"), colour_of(b, "target"))); };
    QPainter paste(&picture);
    for (int i = 0; i < 6; ++i) {
        QQuickItem* b = button("hover", i);
        QTest::mouseMove(window, centre_of(b));
        ASSERT_SOON(b->property("hovered").toBool());
        settle(b);
        const QRect r = region(b);
        paste.drawImage(r.topLeft(), grab().copy(r));
    }
    for (int i = 0; i < 6; ++i) {
        QQuickItem* b = button("press", i);
        QTest::mousePress(window, Qt::LeftButton, {}, centre_of(b), click_spacing());
        settle(b);
        const QRect r = region(b);
        paste.drawImage(r.topLeft(), grab().copy(r));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(990, 930));
    }
    paste.end();
    const QString dir = morkalin_binary_path("snapshots");
    QDir().mkpath(dir);
    ASSERT_TRUE(picture.save(dir + "/ui-kit-gallery.png"));

    // What holds on any machine: each kind's face in its own colour, a
    // disabled face fainter than its usable twin, hovered faces brighter and
    // pressed ones darker than at rest.
    const auto face = [&](const char* prefix, int i) {
        QQuickItem* b = button(prefix, i);
        return mean_colour(
            picture, QRectF(b->mapToScene(QPointF(20, 15)), QSizeF(b->width() - 40, 6)).toRect());
    };
    EXPECT_GT(face("rest", 0).hueF() * 360, 250); // violet
    EXPECT_LT(face("rest", 0).hueF() * 360, 290);
    EXPECT_GT(face("rest", 1).hueF() * 360, 25); // amber
    EXPECT_LT(face("rest", 1).hueF() * 360, 45);
    EXPECT_TRUE(face("rest", 2).hueF() * 360 > 340 || face("rest", 2).hueF() * 360 < 10); // red
    for (int i : { 0, 1, 2 })
        EXPECT_LT(face("off", i).valueF(), face("rest", i).valueF()) << i;
    for (int i : { 0, 1, 2 }) {
        EXPECT_GT(face("hover", i).red() + face("hover", i).green(),
            face("rest", i).red() + face("rest", i).green())
            << i;
        EXPECT_LT(face("press", i).valueF(), face("rest", i).valueF()) << i;
    }
    // The card cuts what lies past its edge.
    QQuickItem* card = child(gallery, "galleryCard");
    const QPoint past = card->mapToScene(QPointF(310, 140)).toPoint();
    EXPECT_LT(mean_colour(picture, QRect(past, QSize(2, 2))).red(), 150);
    const QPoint inside = card->mapToScene(QPointF(280, 130)).toPoint();
    EXPECT_GT(mean_colour(picture, QRect(inside, QSize(4, 4))).red(), 200);
}

} // namespace
