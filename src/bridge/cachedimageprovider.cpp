/*
 * Serves pictures from a cost-limited cache keyed by size and id, and calls the subclass's make
 * only on a miss. The lock guards the cache but is not held during make, so two threads may make
 * the same picture and the later insert replaces the earlier.
 */
#include "bridge/cachedimageprovider.h"

#include <algorithm>

QImage clear_pixel()
{
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    return one;
}

CachedImageProvider::CachedImageProvider(int cache_bytes)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_cache_bytes(cache_bytes)
{
    m_pictures.setMaxCost(cache_bytes);
}

QImage CachedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested)
{
    // The id is filled in last, so a percent sign in it is not taken for a placeholder.
    const QString key = QStringLiteral("%1x%2 %3").arg(requested.width()).arg(requested.height()).arg(id);
    QImage picture;
    {
        QMutexLocker lock(&m_lock);
        if (const QImage* cached = m_pictures.object(key))
            picture = *cached;
    }
    if (picture.isNull()) {
        picture = make(id, requested);
        if (picture.isNull())
            picture = clear_pixel();
        QMutexLocker lock(&m_lock);
        // A picture over the whole budget is handed out but not kept.
        if (picture.sizeInBytes() <= m_cache_bytes)
            m_pictures.insert(key, new QImage(picture), int(picture.sizeInBytes()));
    }
    if (size)
        *size = picture.size();
    return picture;
}
