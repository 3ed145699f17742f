// Serves the AppBridge image properties to QML as image://bridge/<name>/<rev>.
// The revision in the address makes QML fetch a picture again after a write.
#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class BridgeImageProvider : public QQuickImageProvider
{
public:
    BridgeImageProvider();

    void store(const QString& name, const QImage& picture);
    void clear();
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

    // Set once a QML engine has taken ownership of the provider.
    void mark_handed_over() { m_handed_over = true; }
    bool handed_over() const { return m_handed_over; }

private:
    QMutex m_lock; // QML may ask from its image loader thread
    QHash<QString, QImage> m_pictures;
    bool m_handed_over = false;
};
