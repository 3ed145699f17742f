// The one way the QML engine gets pictures made in C++: each picture is made
// once per id and asked size and then kept, up to a byte budget, so a page
// that is built again on every visit finds its pictures ready.
//
// Any picture of a provider can be given an effect by a word in front of its
// id; the effects nest, and each result is kept like the picture itself:
//   tint/<colour>/<id>                the picture's shape in the colour
//   shade/<colour>/<colour>/<id>      under a vertical shade, top to bottom
//   cover/<w>x<h>/<top>/<bottom>/<id> scaled to cover w x h, the overflow cut
//                                     off, the top and bottom corners rounded
//   patch/<x>,<y>,<w>,<h>/<cx>,<cy>,<r>/<id>
//                                     the part x, y, w, h; with r > 0 clear
//                                     inside the circle of radius r around
//                                     cx, cy (in the part's pixels)
// Colours are rrggbb or aarrggbb; see bridge/pictureeffects.h.
#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class CachedImageProvider : public QQuickImageProvider
{
public:
    explicit CachedImageProvider(int cache_bytes);

    // The picture for the id at the asked size (the Image's sourceSize);
    // an id that gives nothing gives one clear pixel.
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) final;

protected:
    // Makes the picture; a null image when the id cannot be read. May run on
    // the image loader's thread.
    virtual QImage make(const QString& id, const QSize& requested) = 0;

private:
    QImage picture(const QString& id, const QSize& requested);
    QImage treated(const QString& id, const QSize& requested);

    QMutex m_lock; // the image loader may call from its own thread
    QCache<QString, QImage> m_pictures;
    const int m_cache_bytes;
};

QImage clear_pixel();
// The picture in Format_RGB32 when none of its pixels lets anything through
// (drawn the same, copied rather than blended), else the picture itself.
QImage opaque_as_rgb32(const QImage& picture);
