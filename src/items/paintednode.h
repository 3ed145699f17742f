// A node for the software scene graph that paints with the window's own
// painter, placed, cut and faded as the renderer hands it over, and drawing
// nothing outside the rectangle it names: the renderer repaints only that
// rectangle when the node changes or moves. The items that draw this way
// give the graphics-card scene graph nodes of its own kinds instead.
#pragma once

#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

class PaintedNode : public QSGRenderNode
{
public:
    explicit PaintedNode(QQuickWindow* window)
        : m_window(window)
    {
    }

    void render(const RenderState* state) final
    {
        auto* painter = static_cast<QPainter*>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        // The renderer hands over the part of the window to draw, cut to the
        // node's clips: when that is empty (a change beside the node, all of
        // it past a clip that is no rectangle) nothing is drawn, not all.
        const QRegion* clip = state->clipRegion();
        if (!painter || (clip && clip->isEmpty()))
            return;
        painter->save();
        if (clip)
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        paint(*painter);
        painter->restore();
    }
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }

    static bool software(QQuickWindow* window)
    {
        return window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }

protected:
    // Paints in the item's coordinates.
    virtual void paint(QPainter& painter) = 0;
    // What the next frame draws lies within `bounds` (item coordinates).
    void changed(const QRectF& bounds)
    {
        m_bounds = bounds;
        markDirty(DirtyMaterial);
    }

private:
    QQuickWindow* m_window;
    QRectF m_bounds;
};
