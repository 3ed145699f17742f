/*
 * Keeps named pictures in a hash behind a mutex; a request looks up only the id's part before the
 * first slash, so the revision never affects which picture is found.
 */
#include "bridge/imageprovider.h"

BridgeImageProvider::BridgeImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void BridgeImageProvider::store(const QString& name, const QImage& picture)
{
    QMutexLocker lock(&m_lock);
    m_pictures.insert(name, picture);
}

void BridgeImageProvider::clear()
{
    QMutexLocker lock(&m_lock);
    m_pictures.clear();
}

QImage BridgeImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested)
{
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    QImage picture;
    {
        // Scaling stays outside this lock, so a slow resize does not hold up store or clear.
        QMutexLocker lock(&m_lock);
        picture = m_pictures.value(name);
    }
    if (!picture.isNull() && requested.isValid() && !requested.isEmpty())
        picture = picture.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = picture.size();
    return picture;
}
