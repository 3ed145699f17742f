// Pictures that QML reads through an image provider: the store that program
// code writes them into, and the provider each QML engine serves them from
// (image://<provider>/<name>/<revision>; the revision makes QML fetch a
// picture again after a write).
#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

#include <memory>

// The pictures by name. Shared by its writer and every provider that serves
// it, so neither the writer nor an engine has to outlive the other.
class PictureStore
{
public:
    // Returns the number of this write, for forget().
    quint64 store(const QString& name, const QImage& picture);
    // Lets go of the picture under `name` if no write came after `write`.
    void forget(const QString& name, quint64 write);
    QImage picture(const QString& name) const;

private:
    mutable QMutex m_lock; // QML reads from its image loader thread
    QHash<QString, QImage> m_pictures;
    QHash<QString, quint64> m_writes; // the number of each name's last write
    quint64 m_last_write = 0;
};

// Handed to one QML engine, which owns and deletes it; it only keeps its
// share of the store.
class BridgeImageProvider : public QQuickImageProvider
{
public:
    explicit BridgeImageProvider(std::shared_ptr<PictureStore> pictures);

    std::shared_ptr<PictureStore> pictures() const { return m_pictures; }

    // The first path segment of `id` names the picture.
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

private:
    std::shared_ptr<PictureStore> m_pictures;
};
