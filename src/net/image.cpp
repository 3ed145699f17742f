#include "net/image.h"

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
    QImageReader::setAllocationLimit(512);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "webp")
        return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    const int w = size.width(), h = size.height();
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
    return DecodedPicture{img.convertToFormat(QImage::Format_RGBA8888), w};
}

} // namespace net
