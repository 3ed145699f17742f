// A picture laid out whole, of which only one part is ever seen: the round
// minimaps place the map's picture around the disc and cut it to the disc.
// It draws as an Image with `smooth` would, but on the software scene graph
// it tells the renderer that it draws no more than `shown`, so moving the
// picture repaints that part of the window instead of the picture's whole
// box (the renderer takes only a one-rectangle clip as a node's bound, and
// the disc's cut is not one). Pictures come from an image provider
// ("image://<provider>/<id>"), made at `sourceSize` as an Image asks for it.
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class MapPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE set_source NOTIFY source_changed)
    Q_PROPERTY(QSize sourceSize READ source_size WRITE set_source_size NOTIFY source_size_changed)
    // The part of this item that can be seen, in its own coordinates.
    Q_PROPERTY(QRectF shown READ shown WRITE set_shown NOTIFY shown_changed)
    Q_PROPERTY(Status status READ status NOTIFY status_changed)

public:
    // The values of Image.status.
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit MapPicture(QQuickItem* parent = nullptr);

    QUrl source() const { return m_source; }
    void set_source(const QUrl& source);
    QSize source_size() const { return m_source_size; }
    void set_source_size(const QSize& size);
    QRectF shown() const { return m_shown; }
    void set_shown(const QRectF& shown);
    Status status() const { return m_status; }

signals:
    void source_changed();
    void source_size_changed();
    void shown_changed();
    void status_changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void load();

    QUrl m_source;
    QSize m_source_size;
    QRectF m_shown;
    Status m_status = Null;
    QImage m_picture;
    bool m_picture_new = false; // loaded again, not yet drawn
};
