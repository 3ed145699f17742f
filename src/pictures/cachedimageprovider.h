// The one way the QML engine gets pictures made in C++: each picture is made
// once per id and asked size and then kept, up to a byte budget, so a page
// that is built again on every visit finds its pictures ready. A picture
// the engine still shows costs nothing more kept (the two share its pixels);
// of those it shows no more, the last asked for are kept up to a smaller
// budget, and a picture made again at another size replaces them at their
// old sizes (a layout that settled). A large picture that an effect is made
// from (a photo to cut or shade) is not kept unless asked for itself.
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

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

#include <list>

class CachedImageProvider : public QQuickImageProvider
{
public:
    // `cache_bytes`: all it keeps; `unshown_bytes`: what it keeps of the
    // pictures shown no more. Each kind of picture has a budget of its own,
    // and what a window shows no more is kept only for a quick return: over
    // an evening, larger budgets filled up with pictures of values, names
    // and looks that were not shown again, and stayed resident.
    CachedImageProvider(qsizetype cache_bytes, qsizetype unshown_bytes);

    // The picture for the id at the asked size (the Image's sourceSize);
    // an id that gives nothing gives one clear pixel.
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) final;
    // The bytes of the pictures kept that nothing shows any more.
    qsizetype unshown_kept_bytes() const;

protected:
    // Makes the picture; a null image when the id cannot be read. May run on
    // the image loader's thread.
    virtual QImage make(const QString& id, const QSize& requested) = 0;

private:
    struct Kept
    {
        QString key;
        QString id;
        QSize requested;
        QImage picture;
    };
    using KeptList = std::list<Kept>;

    // `keep`: whether the picture is kept once made whatever its size (the
    // engine's requests, not an effect's sources).
    QImage picture(const QString& id, const QSize& requested, bool keep);
    QImage treated(const QString& id, const QSize& requested);
    // With the lock: keeps the picture and lets go of what the budgets leave out.
    void keep_picture(const QString& key, const QString& id, const QSize& requested, const QImage& picture);
    void forget(KeptList::iterator at);

    mutable QMutex m_lock; // the image loader may call from its own thread
    KeptList m_kept; // the last asked for first
    QHash<QString, KeptList::iterator> m_by_key;
    const qsizetype m_cache_bytes;
    const qsizetype m_unshown_bytes;
};

QImage clear_pixel();
// The picture in Format_RGB32 when none of its pixels lets anything through
// (drawn the same, copied rather than blended), else the picture itself.
QImage opaque_as_rgb32(const QImage& picture);
