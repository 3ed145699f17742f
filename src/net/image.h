// Pictures downloaded from the service, decoded on the network thread and
// scaled down so that a large photo costs at most max_side × max_side pixels.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace net {

struct DecodedPicture
{
    QImage image;       // RGBA8888
    int source_width = 0; // before scaling
};

// PNG, JPEG or WebP, recognised by content; none for any other format, damaged
// data or a picture above the allocation limit.
std::optional<DecodedPicture> image_decode_scaled(const QByteArray& bytes, quint32 max_side);

} // namespace net
