// Pictures downloaded from the service: fetched under their own size cap,
// measured from their header and refused when too large before any decode,
// then decoded on a picture worker (never on the network thread, which also
// serves the live socket) and scaled down so that a large photo costs at most
// max_side × max_side pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace net {

class ServiceClient;

inline constexpr qint64 kPictureByteLimit = 32LL * 1024 * 1024;
// Above what any slip photo, map picture or tile has; a header naming more is
// refused before a single pixel is decoded.
inline constexpr int kPictureMaxSide = 16384;
inline constexpr qint64 kPictureMaxPixels = 50'000'000;

struct DecodedPicture
{
    QImage image; // RGBA8888, or RGBX8888 for a picture without an alpha channel
    int source_width = 0; // before scaling
};

// PNG, JPEG or WebP, recognised by content; none for any other format, damaged
// data or a picture whose header names more than the caps above.
std::optional<DecodedPicture> image_decode_scaled(const QByteArray& bytes, quint32 max_side);

struct PictureFetch
{
    std::optional<DecodedPicture> picture;
    QString error; // the download's error text; empty with no picture: not decodable
};

// Network thread: GETs path with the token (at most kPictureByteLimit bytes)
// and decodes it on a picture worker; done runs on that worker.
void net_fetch_picture(
    ServiceClient& client, const QString& path, quint32 max_side, std::function<void(PictureFetch)> done);

} // namespace net
