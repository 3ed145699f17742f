#include "net/image.h"

#include "net/client.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace net {

std::optional<DecodedPicture> image_decode_scaled(const QByteArray& bytes, quint32 max_side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The decoder's own ceiling for one picture's pixels, in MiB.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(512);
        return true;
    }();
    Q_UNUSED(limited);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "webp")
        return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    const int w = size.width(), h = size.height();
    if (w > kPictureMaxSide || h > kPictureMaxSide || qint64(w) * h > kPictureMaxPixels) {
        qCWarning(lcNet) << "picture refused before decoding:" << w << "x" << h;
        return std::nullopt;
    }
    if (quint32(std::max(w, h)) > max_side) {
        double ratio = std::min(double(max_side) / w, double(max_side) / h);
        int nw = std::max(1, int(std::round(w * ratio)));
        int nh = std::max(1, int(std::round(h * ratio)));
        // Lets JPEG decode at a reduced size instead of decoding the whole photo.
        reader.setScaledSize(QSize(nw, nh));
    }
    QImage img = reader.read();
    if (img.isNull())
        return std::nullopt;
    // The two formats Qt Quick makes textures of as they are: any other is
    // converted again each time a texture is made of it. A picture without
    // an alpha channel keeps none, so it is drawn as an opaque texture,
    // without blending, and covers what lies below it instead of being drawn
    // over it.
    return DecodedPicture { img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32),
        w };
}

void net_fetch_picture(
    ServiceClient& client, const QString& path, quint32 max_side, std::function<void(PictureFetch)> done)
{
    client.get_bytes(
        path, true, kPictureByteLimit, [&client, max_side, done = std::move(done)](ByteResult r) {
            if (!r.ok()) {
                done({ std::nullopt, r.error });
                return;
            }
            client.run_picture_work([bytes = std::move(*r.bytes), max_side, done] {
                done({ image_decode_scaled(bytes, max_side), {} });
            });
        });
}

} // namespace net
