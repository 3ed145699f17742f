/*
 * Loads a picture from its provider when the source or size changes, and draws it stretched over
 * the item's box. load keeps the result and marks it new; updatePaintNode then shows it through a
 * painted node on the software scene graph or a textured image node elsewhere. Only the painted
 * node makes use of the shown part, as its bound.
 */
#include "items/mappicture.h"

#include "items/paintednode.h"
#include "items/providerpicture.h"

#include <QLoggingCategory>
#include <QSGImageNode>

Q_LOGGING_CATEGORY(lcMapPicture, "morkalin.mappicture")

namespace {

// The software scene graph's drawing: the picture over the item's box, as
// its image node would paint it, bounded by the part that can be seen.
class PaintedPictureNode final : public PaintedNode
{
public:
    using PaintedNode::PaintedNode;

    void set(const QImage& picture, const QRectF& box, const QRectF& shown, bool smooth)
    {
        m_picture = picture;
        m_box = box;
        m_smooth = smooth;
        // The bound is cut to the box, yet paint still lays out the whole picture, so its scale
        // does not depend on the shown part.
        changed(shown & box);
    }

private:
    void paint(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawImage(m_box, m_picture, QRectF(m_picture.rect()));
    }

    QImage m_picture;
    QRectF m_box;
    bool m_smooth = true;
};

} // namespace

MapPicture::MapPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::smoothChanged, this, &QQuickItem::update);
}

void MapPicture::set_source(const QUrl& source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit source_changed();
    load();
}

void MapPicture::set_source_size(const QSize& size)
{
    if (size == m_source_size)
        return;
    m_source_size = size;
    emit source_size_changed();
    load();
}

void MapPicture::set_shown(const QRectF& shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shown_changed();
    update();
}

void MapPicture::componentComplete()
{
    QQuickItem::componentComplete();
    load();
}

void MapPicture::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    // A mere move needs no new drawing, as the node works in the item's own coordinates.
    if (now.size() != before.size())
        update();
}

void MapPicture::load()
{
    // Source and size set during creation wait for componentComplete, so the picture is loaded
    // once with both known.
    if (!isComponentComplete())
        return;
    // Loading happens within this call, so the status goes straight to Ready or Error, or to Null
    // for an empty source.
    Status status = Null;
    QImage picture;
    if (!m_source.isEmpty()) {
        QString error;
        picture = provider_picture(
            qmlEngine(this), m_source, m_source_size.isValid() ? m_source_size : QSize(), &error);
        status = picture.isNull() ? Error : Ready;
        if (picture.isNull())
            qCWarning(lcMapPicture).noquote() << error;
    }
    m_picture = picture;
    m_picture_new = true;
    update();
    // Told last, so that a handler already finds the new picture in place.
    if (status != m_status) {
        m_status = status;
        emit status_changed();
    }
}

QSGNode* MapPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    const QRectF box = boundingRect();
    if (m_picture.isNull() || box.isEmpty()) {
        delete old;
        return nullptr;
    }
    // The old node is cast unchecked: it must come from the same branch, which holds as long as
    // the window keeps its kind of renderer.
    if (PaintedNode::software(window())) {
        auto* painted = static_cast<PaintedPictureNode*>(old);
        if (!painted)
            painted = new PaintedPictureNode(window());
        // An unset or empty shown part counts as the whole box.
        painted->set(m_picture, box, m_shown.isValid() ? m_shown : box, smooth());
        m_picture_new = false;
        return painted;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        // The node frees its texture when it gets another or is deleted.
        node->setOwnsTexture(true);
        // A new node has no texture even if the picture was drawn before, as after the box was
        // empty for a while.
        m_picture_new = true;
    }
    if (m_picture_new) {
        node->setTexture(window()->createTextureFromImage(m_picture));
        m_picture_new = false;
    }
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    node->setRect(box);
    node->setSourceRect(QRectF(QPointF(0, 0), m_picture.size()));
    return node;
}
