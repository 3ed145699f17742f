#include "pictures/imageprovider.h"

void PictureStore::store(const QString& name, const QImage& picture)
{
    QMutexLocker lock(&m_lock);
    m_pictures.insert(name, picture);
}

void PictureStore::forget(const QString& name, qint64 cache_key)
{
    QMutexLocker lock(&m_lock);
    const auto it = m_pictures.constFind(name);
    if (it != m_pictures.cend() && it->cacheKey() == cache_key)
        m_pictures.erase(it);
}

QImage PictureStore::picture(const QString& name) const
{
    QMutexLocker lock(&m_lock);
    return m_pictures.value(name);
}

BridgeImageProvider::BridgeImageProvider(std::shared_ptr<PictureStore> pictures)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_pictures(std::move(pictures))
{
}

QImage BridgeImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested)
{
    QImage picture = m_pictures->picture(id.section(QLatin1Char('/'), 0, 0));
    if (!picture.isNull() && requested.isValid() && !requested.isEmpty())
        picture = picture.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = picture.size();
    return picture;
}
