// Pictures made in code for the decoder's tests and benchmarks: real files
// of chosen dimensions, and headers that claim more than the data holds.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray encode(int w, int h, const char* format)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

inline quint32 crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline QByteArray be32(quint32 v)
{
    const char bytes[] = { char(v >> 24), char(v >> 16), char(v >> 8), char(v) };
    return QByteArray(bytes, 4);
}

inline QByteArray png_chunk(const QByteArray& type, const QByteArray& data)
{
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

// A real, complete 1-bit grey PNG of side × side black pixels: tiny on the
// wire (12 KB for 10000 × 10000), a large decode (about 400 MB and a second)
// that still fits the decoder's own limit, so only the header check refuses it.
inline QByteArray huge_mono_png(int side)
{
    const QByteArray ihdr = be32(quint32(side)) + be32(quint32(side)) + QByteArray("\x01\x00\x00\x00\x00", 5);
    const qsizetype row = 1 + (side + 7) / 8;
    const QByteArray zlib
        = qCompress(QByteArray(row * side, '\0'), 9).mid(4); // qCompress prefixes the length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", zlib)
        + png_chunk("IEND", {});
}

// A small JPEG whose frame header is made to claim side × side: the decoder
// would allocate for the claim and fill the missing data with grey.
inline QByteArray jpeg_claiming(int side)
{
    QByteArray jpeg = encode(16, 16, "jpeg");
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    jpeg[sof + 5] = char(side >> 8);
    jpeg[sof + 6] = char(side);
    jpeg[sof + 7] = char(side >> 8);
    jpeg[sof + 8] = char(side);
    return jpeg;
}
