// The map's layer points drawn as one: each point's look and place in the
// rendered window, the points left out near and past the area's edges, and
// the point under the pointer handed to the map with its fields.
#include "bridge/appbridge.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

// A 400 x 300 area, one map pixel per screen pixel, on a white window.
const QByteArray kField = R"(
import QtQuick
import Morkalin.Bridge
import Morkalin.Items
Rectangle {
    width: 400; height: 300
    color: "#FFFFFF"
    MapPointField {
        objectName: "field"
        anchors.fill: parent
        model: AppBridge.minimap_rows
        view_span_x: 400; view_span_y: 300
        area_width: 400; area_height: 300
        view_width: 1024; map_width: 1024
    }
}
)";

MapMarker point(double x, double y, const char* colour = "#3399FF", bool animal = false,
    const char* icon = "W", const char* text = "Salt lick")
{
    return MapMarker { QString::fromUtf8(icon), QString::fromUtf8(text), QColor(colour), float(x), float(y),
        animal };
}

class PointField : public Kit
{
protected:
    QQuickItem* field = nullptr;

    void SetUp() override
    {
        Kit::SetUp();
        QQuickItem* root = show_qml(kField);
        ASSERT_TRUE(root);
        field = child(root, "field");
        ASSERT_TRUE(field);
    }
    void rows(const QList<MapMarker>& points) { bridge.set_minimap_rows(points); }
    bool drawn(int count)
    {
        return QTest::qWaitFor(
            [&] { return field->property("drawn_count").toInt() == count; }, kWaitDeadlineMs);
    }
    QImage shot()
    {
        quick_test::wait_for_frame(window);
        return window->grabWindow().convertToFormat(QImage::Format_ARGB32);
    }
};

struct LookCase
{
    const char* name;
    double view_width;
    bool animal;
    int size;
    bool compact;
};

class PointLooks : public PointField, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(PointLooks, DrawsEachPointAsItsRowWouldLook)
{
    const LookCase& c = GetParam();
    field->setProperty("view_width", c.view_width);
    rows({ point(100, 120, "#3399FF", c.animal) });
    ASSERT_TRUE(drawn(1));
    const QImage image = shot();
    const double r = c.size / 2.0;
    // Just inside the edge: the ring, dark for a dot, the point's colour for a disc.
    const QColor ring = image.pixelColor(int(100 + r - 0.5), 120);
    // Halfway out from the centre: a disc's dark fill over white.
    const QColor fill = image.pixelColor(100, int(120 - r / 2 - 0.5));
    if (c.compact) {
        EXPECT_TRUE(near_colour(image.pixelColor(100, 120), QColor("#3399FF"))) << c.name;
        // A one-pixel ring, softened at both edges.
        EXPECT_LT(ring.value(), 160) << c.name;
    } else {
        EXPECT_NEAR(ring.red(), 0x33, 40) << c.name << ring.name().toStdString();
        EXPECT_NEAR(ring.blue(), 0xFF, 40) << c.name;
        EXPECT_NEAR(fill.value(), 0x4F, 12) << c.name << fill.name().toStdString();
        // The white glyph in the middle.
        bool glyph = false;
        for (int dx = -3; dx <= 3 && !glyph; ++dx)
            glyph = image.pixelColor(100 + dx, 120).value() > 200;
        EXPECT_TRUE(glyph) << c.name;
    }
    // Nothing past the square.
    EXPECT_EQ(image.pixelColor(int(100 + r + 1.5), 120), QColor("#FFFFFF")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PointLooks,
    ::testing::Values(LookCase { "far_dot", 1024, false, 8, true },
        LookCase { "far_animal", 1024, true, 10, true }, LookCase { "mid_disc", 400, false, 18, false },
        LookCase { "close_disc", 100, false, 24, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointField, LeavesOutPointsTwentyPixelsPastTheArea)
{
    struct
    {
        double x, y;
        bool shown;
    } cases[] = { { -20, 100, false }, { -19.9, 100, true }, { 100, -20, false }, { 420, 100, false },
        { 419.9, 100, true }, { 100, 320, false }, { 100, 319.9, true }, { std::nan(""), 100, false } };
    QList<MapMarker> points;
    int shown = 0;
    for (const auto& c : cases) {
        points << point(c.x, c.y);
        shown += c.shown;
    }
    rows(points);
    EXPECT_TRUE(drawn(shown));
    // A zoom that brings them all in.
    field->setProperty("area_width", 200.0);
    field->setProperty("area_height", 150.0);
    EXPECT_TRUE(drawn(int(points.size()) - 1)); // never the one that is not a number
}

TEST_F(PointField, ManyLooksShareOnePictureOfLooks)
{
    // Three hundred colours of full discs fill several shelves of the picture.
    field->setProperty("view_width", 100.0);
    QList<MapMarker> points;
    for (int i = 0; i < 300; ++i)
        points << point(
            12 + (i % 15) * 25, 12 + (i / 15) * 14, qPrintable(QColor::fromHsv(i, 255, 255).name()));
    rows(points);
    ASSERT_TRUE(drawn(300));
    const QImage image = shot();
    // The last point (drawn on top of its neighbours) has its own ring colour.
    const QColor want = QColor::fromHsv(299, 255, 255);
    const QColor ring = image.pixelColor(12 + 14 * 25 + 11, 12 + 19 * 14);
    EXPECT_NEAR(ring.red(), want.red(), 40) << ring.name().toStdString();
    EXPECT_NEAR(ring.green(), want.green(), 40) << ring.name().toStdString();
    EXPECT_NEAR(ring.blue(), want.blue(), 40) << ring.name().toStdString();
}

TEST_F(PointField, ThePointUnderThePointerIsHandedToTheMap)
{
    rows({ point(100, 100, "#3399FF", false, "W", "Lower"), point(104, 100, "#FF0000", true, "X", "Upper"),
        point(300, 200, "#00FF00", false, "Y", "Apart") });
    ASSERT_TRUE(drawn(3));
    EXPECT_EQ(field->property("hovered_index").toInt(), -1);

    // Overlapping points: the one drawn last is on top.
    hover(QPoint(102, 100));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return field->property("hovered_index").toInt() == 1; }, kWaitDeadlineMs));
    EXPECT_EQ(field->property("hovered_label").toString(), "Upper");
    EXPECT_EQ(field->property("hovered_icon").toString(), "X");
    EXPECT_EQ(field->property("hovered_color").value<QColor>(), QColor("#FF0000"));
    EXPECT_EQ(field->property("hovered_x").toDouble(), 104);
    EXPECT_TRUE(field->property("hovered_animal").toBool());
    EXPECT_TRUE(drawn(2)); // the map draws that one itself

    // It stays while the pointer is on its grown square (24 px), not past it.
    QTest::mouseMove(window, QPoint(114, 100));
    EXPECT_EQ(field->property("hovered_index").toInt(), 1);
    QTest::mouseMove(window, QPoint(200, 150));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return field->property("hovered_index").toInt() == -1; }, kWaitDeadlineMs));
    EXPECT_TRUE(drawn(3));

    // A list that shrinks under the pointer forgets the point.
    hover(QPoint(300, 200));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return field->property("hovered_index").toInt() == 2; }, kWaitDeadlineMs));
    rows({ point(100, 100) });
    EXPECT_EQ(field->property("hovered_index").toInt(), -1);
    EXPECT_EQ(field->property("hovered_label").toString(), QString());
    EXPECT_TRUE(drawn(1));
}

} // namespace
