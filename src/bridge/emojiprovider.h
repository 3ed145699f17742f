// Short texts drawn once into a picture: emoji above all. The font engine
// decodes a colour emoji's bitmap again for every text layout that holds
// it, so a page or map with many of them lays them out as pictures instead
// (image://emoji/<pixel size>/<rrggbb or aarrggbb>/<scale>/<percent-encoded
// text>).
#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class EmojiImageProvider : public QQuickImageProvider
{
public:
    EmojiImageProvider();

    // The text at the given pixel size, colour and device scale, as wide as
    // its advance and as high as its line; a malformed id gives one clear
    // pixel.
    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

private:
    QMutex m_lock; // the image loader may call from its own thread
    QCache<QString, QImage> m_pictures;
};

// The drawing itself, cached by nothing.
QImage emoji_picture(const QString& text, double pixel_size, QRgb color, double scale);
