// The scene-graph node of a field of squares cut from one picture of looks
// (the map's layer points, the players on the map): one textured geometry on
// the graphics card, each square painted from the picture on the software
// renderer, which draws no geometry of its own materials.
#pragma once

#include "items/mappointfield.h"
#include "items/paintednode.h"

#include <QHash>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>

#include <algorithm>
#include <memory>

namespace point_node {

class TexturedNode : public QSGGeometryNode
{
public:
    TexturedNode()
        : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&m_geometry);
        m_material.setFlag(QSGMaterial::Blending);
        m_material.setFiltering(QSGTexture::Linear);
        setMaterial(&m_material);
    }

    void set_texture(QSGTexture* texture)
    {
        m_texture.reset(texture);
        m_material.setTexture(texture);
        markDirty(DirtyMaterial);
    }
    bool has_texture() const { return bool(m_texture); }

    QSGGeometry m_geometry;
    QSGTextureMaterial m_material;
    std::unique_ptr<QSGTexture> m_texture;
};

class Painted final : public PaintedNode
{
public:
    using PaintedNode::PaintedNode;

    void set(PointDrawing drawing)
    {
        m_drawing = std::move(drawing);
        QRectF bounds;
        for (const auto& square : m_drawing.squares)
            bounds |= square.first;
        changed(bounds);
    }

private:
    void paint(QPainter& painter) override { m_drawing.paint(painter); }

    PointDrawing m_drawing;
};

} // namespace point_node

// Lays the looks' rectangles out on shelves, left to right and top to
// bottom, `gap` clear pixels around each, within `width`; the height used.
template <class Look> int point_sheet_shelves(QHash<Look, QRect>& places, int width, int gap)
{
    int x = gap, y = gap, shelf = 0;
    for (auto it = places.begin(); it != places.end(); ++it) {
        const int side = it->width();
        if (x + side + gap > width && x > gap) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        it->moveTo(x, y);
        x += side + gap;
        shelf = std::max(shelf, it->height());
    }
    return y + shelf + gap;
}

// The node that draws `drawing` in place of `old` (none when it has nothing
// to draw); `sheet_new` says the picture of looks changed since the last
// node took it, and is cleared once one has.
inline QSGNode* point_drawing_node(QQuickWindow* window, QSGNode* old, PointDrawing drawing, bool& sheet_new)
{
    if (drawing.squares.isEmpty() || drawing.sheet.isNull() || !window) {
        delete old;
        return nullptr;
    }
    if (PaintedNode::software(window)) {
        auto* painted = static_cast<point_node::Painted*>(old);
        if (!painted)
            painted = new point_node::Painted(window);
        painted->set(std::move(drawing));
        sheet_new = false;
        return painted;
    }
    auto* node = static_cast<point_node::TexturedNode*>(old);
    if (!node)
        node = new point_node::TexturedNode;
    if (sheet_new || !node->has_texture()) {
        node->set_texture(window->createTextureFromImage(drawing.sheet));
        sheet_new = false;
    }
    QSGGeometry& g = node->m_geometry;
    g.allocate(int(drawing.squares.size()) * 6);
    QSGGeometry::TexturedPoint2D* v = g.vertexDataAsTexturedPoint2D();
    const float sw = float(drawing.sheet.width()), sh = float(drawing.sheet.height());
    for (const auto& [at, from] : drawing.squares) {
        const float x0 = float(at.left()), y0 = float(at.top()), x1 = float(at.right()),
                    y1 = float(at.bottom());
        const float u0 = from.left() / sw, v0 = from.top() / sh, u1 = (from.left() + from.width()) / sw,
                    v1 = (from.top() + from.height()) / sh;
        v[0].set(x0, y0, u0, v0);
        v[1].set(x1, y0, u1, v0);
        v[2].set(x0, y1, u0, v1);
        v[3].set(x1, y0, u1, v0);
        v[4].set(x1, y1, u1, v1);
        v[5].set(x0, y1, u0, v1);
        v += 6;
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
