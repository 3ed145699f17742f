// A vector shape of the UI: Qt Quick's ShapePath elements (their paths,
// strokes, fills and gradients) drawn by one painted item into a picture of
// its box. The CPU renderer paints a Shape, a node that draws itself, over
// what lies outside the clips above it whenever it is drawn again (scrolled
// out of view, outside a round map's disc); a picture it clips as every other
// picture. The shape is painted again only when one of its paths changes or
// the box is resized, and nothing of it is drawn outside its box.
#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class VectorShape : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The ShapePath elements, drawn in their order.
    Q_PROPERTY(QQmlListProperty<QObject> paths READ paths)
    Q_CLASSINFO("DefaultProperty", "paths")

public:
    explicit VectorShape(QQuickItem* parent = nullptr);
    ~VectorShape() override;

    QQmlListProperty<QObject> paths();
    void paint(QPainter* painter) override;

    // The most pixels a shape's picture holds: more than any card of a page
    // at the largest window but one grown with a long list.
    static constexpr double kMaxPicturePixels = 1024.0 * 512.0;

private:
    void resize_picture();
    static void append(QQmlListProperty<QObject>* list, QObject* path);
    static qsizetype count(QQmlListProperty<QObject>* list);
    static QObject* at(QQmlListProperty<QObject>* list, qsizetype i);
    static void clear(QQmlListProperty<QObject>* list);

    QList<QPointer<QObject>> m_paths;
};

// The path a Qt Quick Path object (a ShapePath) describes: its start, its
// elements (PathSvg, PathLine, PathAngleArc, PathText) and its scale.
QPainterPath quick_path(const QObject& path);
