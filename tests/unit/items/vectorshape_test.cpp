// The vector shapes' paths as Qt Quick's ShapePath elements describe them:
// the start and lines, a clockwise angle arc, an SVG path under the path's
// scale, and a text whose outline's top lies on its y.
#include "items/vectorshape.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {

struct QuickPathCase
{
    const char* name;
    const char* elements; // inside a ShapePath
    QRectF bounds;
    QPointF end; // where the path ends
};

class QuickPath : public ::testing::TestWithParam<QuickPathCase>
{
};

TEST_P(QuickPath, FollowsTheElements)
{
    const QuickPathCase& c = GetParam();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nimport QtQuick.Shapes\nShapePath {\n") + c.elements + "\n}",
        QUrl(QStringLiteral("qrc:/path.qml")));
    std::unique_ptr<QObject> shape_path(component.create());
    ASSERT_TRUE(shape_path) << component.errorString().toStdString();
    const QPainterPath path = quick_path(*shape_path);
    const QRectF got = path.boundingRect();
    EXPECT_NEAR(got.left(), c.bounds.left(), 0.5) << c.name;
    EXPECT_NEAR(got.top(), c.bounds.top(), 0.5) << c.name;
    EXPECT_NEAR(got.right(), c.bounds.right(), 0.5) << c.name;
    EXPECT_NEAR(got.bottom(), c.bounds.bottom(), 0.5) << c.name;
    EXPECT_NEAR(path.currentPosition().x(), c.end.x(), 0.01) << c.name;
    EXPECT_NEAR(path.currentPosition().y(), c.end.y(), 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickPath,
    ::testing::Values(QuickPathCase { "start_and_lines",
                          "startX: 10; startY: 10\nPathLine { x: 50; y: 10 }\nPathLine { x: 50; y: 40 }",
                          { 10, 10, 40, 30 }, { 50, 40 } },
        // From 0 degrees (east) a quarter turn clockwise on the screen: down
        // to the south point.
        QuickPathCase { "angle_arc_turns_clockwise",
            "PathAngleArc { centerX: 50; centerY: 50; radiusX: 20; radiusY: 20; startAngle: 0; sweepAngle: "
            "90 }",
            { 50, 50, 20, 20 }, { 50, 70 } },
        QuickPathCase { "svg_under_the_scale",
            "scale: Qt.size(2, 0.5)\nPathSvg { path: \"M 0 0 L 10 0 L 10 10\" }", { 0, 0, 20, 5 },
            { 20, 5 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickPath, TextOutlineTopIsOnItsY)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Shapes\nShapePath {\n"
                      "PathText { x: 5; y: 7; text: \"H\"; font.pixelSize: 20 } }",
        QUrl(QStringLiteral("qrc:/text.qml")));
    std::unique_ptr<QObject> shape_path(component.create());
    ASSERT_TRUE(shape_path) << component.errorString().toStdString();
    const QRectF got = quick_path(*shape_path).boundingRect();
    EXPECT_NEAR(got.top(), 7, 0.01);
    EXPECT_GE(got.left(), 5);
    EXPECT_GT(got.height(), 10);
}

} // namespace
