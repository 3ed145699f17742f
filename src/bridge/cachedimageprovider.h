// The one way the QML engine gets pictures made in C++: each picture is made
// once per id and asked size and then kept, up to a byte budget, so a page
// that is built again on every visit finds its pictures ready.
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
    QMutex m_lock; // the image loader may call from its own thread
    QCache<QString, QImage> m_pictures;
    const int m_cache_bytes;
};

QImage clear_pixel();
