/*
 * Keeps pictures by name under one lock and serves them to QML, scaled to the asked size; each
 * write gets a number from a shared counter, so a writer's late forget cannot drop a picture
 * stored after its own.
 */
#include "pictures/imageprovider.h"

quint64 PictureStore::store(const QString& name, const QImage& picture)
{
    QMutexLocker lock(&m_lock);
    m_pictures.insert(name, picture);
    m_writes.insert(name, ++m_last_write);
    return m_last_write;
}

void PictureStore::forget(const QString& name, quint64 write)
{
    QMutexLocker lock(&m_lock);
    if (m_writes.value(name) != write)
        return;
    m_pictures.remove(name);
    m_writes.remove(name);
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
    // The ratio is kept, so a 200x100 picture asked at 50x50 comes out 50x25.
    if (!picture.isNull() && requested.isValid() && !requested.isEmpty())
        picture = picture.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = picture.size();
    return picture;
}
