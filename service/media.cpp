/*
 * Draws every picture and sound by arithmetic instead of loading assets. The map comes from one
 * height function: land gives a height, colour turns it into a pixel, and both the whole picture
 * and the tiles sample colour at the same relative positions, so they line up at any zoom.
 * Finished maps and tiles are kept in one shared cache, while the top-up pictures and the speech
 * are made anew on each call. Those take their variation from a hash of the input, so equal input
 * gives an equal pattern.
 */
#include "media.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <cmath>

namespace standin {

namespace {

// A negative quality leaves the writer's default. WebP needs Qt's image formats plugin; when a
// format has no writer, nothing reaches the buffer and the result is empty.
QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image);
    return out;
}

} // namespace

// The height is 1 at the centre (0.5, 0.52) and falls to 0 on the ellipse, before the waves add at
// most 0.19 either way. At u = 0 the ellipse part is 1 - 0.5 / 0.38, about -0.32, so the waves
// cannot lift the left or right edge out of the sea.
double Media::land(double u, double v) const
{
    // A lumpy island: an ellipse bent by a few fixed waves.
    const double dx = (u - 0.5) / 0.38, dy = (v - 0.52) / 0.42;
    const double wobble
        = 0.08 * std::sin(u * 19.0) + 0.06 * std::cos(v * 23.0) + 0.05 * std::sin((u + v) * 31.0);
    return 1.0 - std::sqrt(dx * dx + dy * dy) + wobble;
}

QRgb Media::colour(double u, double v) const
{
    const double h = land(u, v);
    if (h < -0.02)
        return qRgb(24, 62, 92);
    if (h < 0.03)
        return qRgb(196, 182, 132); // beach
    const double shade = std::min(1.0, h * 1.4);
    if (std::fabs(std::sin(u * 14.0 + std::cos(v * 9.0) * 2.0)) < 0.02)
        return qRgb(62, 128, 170); // rivers
    return qRgb(int(70 + 40 * (1 - shade)), int(110 + 40 * shade), int(60 + 20 * (1 - shade)));
}

QByteArray Media::island_png(int width, int height)
{
    const QString key = QStringLiteral("island:%1x%2").arg(width).arg(height);
    if (m_cache.contains(key))
        return m_cache.value(key);
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // RGB32 stores 32 bits a pixel in the layout of QRgb, which is what makes this cast valid.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = colour((x + 0.5) / width, (y + 0.5) / height);
    }
    const QByteArray png = encode(img, "png");
    m_cache.insert(key, png);
    return png;
}

// Samples a 9 x 9 grid that includes the tile's edges. The limit of -0.1 is stricter than the
// -0.02 at which colour starts the beach; the gap allows for land that rises between two samples.
// With tileSize 1024 and z = 3 a tile is 128 units wide and is sampled every 16 units.
bool Media::tile_is_sea(int z, int col, int row, double tileSize, int width, int height)
{
    const double units = tileSize / std::pow(2.0, z);
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double u = (col * units + units * i / 8.0) / width;
            const double v = (row * units + units * j / 8.0) / height;
            if (land(u, v) > -0.1)
                return false;
        }
    return true;
}

QByteArray Media::tile_webp(int z, int col, int row, double tileSize, int width, int height)
{
    const double units = tileSize / std::pow(2.0, z);
    // Only tiles that start outside the picture are refused. With tileSize 1000, z = 2 and width
    // 1000 a tile covers 250 units, so columns 0 to 3 are drawn and column 4 is empty. A tile that
    // starts inside but reaches past the edge is drawn in full, with u or v above 1.
    if (col < 0 || row < 0 || col * units >= width || row * units >= height)
        return {};
    // The key names only zoom, column and row, so one Media object expects the same tileSize,
    // width and height in every call.
    const QString key = QStringLiteral("tile:%1/%2_%3").arg(z).arg(col).arg(row);
    if (m_cache.contains(key))
        return m_cache.value(key);
    constexpr int px = 256;
    QImage img(px, px, QImage::Format_RGB32);
    for (int y = 0; y < px; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < px; ++x)
            line[x] = colour((col * units + (x + 0.5) * units / px) / width,
                (row * units + (y + 0.5) * units / px) / height);
    }
    const QByteArray webp = encode(img, "webp", 80);
    // Empties the whole cache, island pictures included, instead of tracking which tiles are old.
    // That costs only time, as the same pixels can be drawn again.
    if (m_cache.size() > 600)
        m_cache.clear();
    m_cache.insert(key, webp);
    return webp;
}

QByteArray Media::sea_tile_webp()
{
    QImage img(256, 256, QImage::Format_RGB32);
    // Must stay the same colour as open sea in colour(), or the shared tile would stand out beside
    // drawn ones.
    img.fill(QColor(24, 62, 92));
    return encode(img, "webp", 80);
}

QByteArray Media::qr_png(const QString& payload)
{
    // Looks like a QR code (finder squares and a module field drawn from the
    // payload's hash); it is a picture for the top-up panel, not a scannable code.
    constexpr int modules = 29, scale = 10, margin = 4;
    const int side = (modules + 2 * margin) * scale;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QByteArray bits = QCryptographicHash::hash(payload.toUtf8(), QCryptographicHash::Sha512);
    // One SHA-512 gives 512 bits and the field needs 29 x 29 = 841, so the loop runs once and ends
    // with 1024.
    while (bits.size() * 8 < modules * modules)
        bits += QCryptographicHash::hash(bits, QCryptographicHash::Sha512);
    auto cell = [&](int cx, int cy) {
        p.fillRect((cx + margin) * scale, (cy + margin) * scale, scale, scale, Qt::black);
    };
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x) {
            // Module (3, 1) is n = 32, which reads bit 0 of byte 4.
            const int n = y * modules + x;
            if (bits.at(n / 8) & (1 << (n % 8)))
                cell(x, y);
        }
    // The three corner squares come after the field because the white 9 x 9 patch has to wipe the
    // random modules beneath and around them. Black 7, white 5 and black 3 then nest inside it.
    for (const auto& [ox, oy] : { std::pair { 0, 0 }, { modules - 7, 0 }, { 0, modules - 7 } }) {
        p.fillRect(
            (ox + margin) * scale - scale, (oy + margin) * scale - scale, 9 * scale, 9 * scale, Qt::white);
        p.fillRect((ox + margin) * scale, (oy + margin) * scale, 7 * scale, 7 * scale, Qt::black);
        p.fillRect((ox + margin + 1) * scale, (oy + margin + 1) * scale, 5 * scale, 5 * scale, Qt::white);
        p.fillRect((ox + margin + 2) * scale, (oy + margin + 2) * scale, 3 * scale, 3 * scale, Qt::black);
    }
    p.end();
    return encode(img, "png");
}

QByteArray Media::slip_jpeg(const QString& seed)
{
    // A bank-slip lookalike: a white card with a header band and ruled lines.
    const QByteArray h = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256);
    QImage img(720, 1280, QImage::Format_RGB32);
    img.fill(QColor(236, 240, 244));
    QPainter p(&img);
    p.fillRect(40, 40, 640, 1200, Qt::white);
    // Halving and dividing by three keep the colour in range: red is at most 127 and green at most
    // 90 + 85 = 175.
    p.fillRect(40, 40, 640, 180, QColor(uchar(h[0]) / 2, 90 + uchar(h[1]) / 3, 160));
    for (int i = 0; i < 12; ++i)
        p.fillRect(90, 300 + i * 70, 200 + (uchar(h[i % h.size()]) % 340), 18, QColor(150, 156, 164));
    p.end();
    return encode(img, "jpeg", 80);
}

QByteArray Media::speech_wav(const QString& text, const QString& voice, int* durationMs)
{
    constexpr int rate = 16000;
    const int chars = std::max<int>(1, int(text.size()));
    // Ten characters give 1400 ms, 22400 samples and 44800 bytes of sound. Empty text counts as
    // one character and is raised to 1200 ms; from 162 characters on the length stays at 12 s.
    const int ms = std::clamp(700 + chars * 70, 1200, 12000);
    const int samples = rate * ms / 1000;
    const double base = voice == QLatin1String("male") ? 125.0 : 215.0;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    const QByteArray h = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        double s = 0;
        if (t < 0.5) { // the chime
            s = 0.35 * std::sin(2 * M_PI * (t < 0.25 ? 880 : 660) * t) * (1 - std::fmod(t, 0.25) / 0.25);
        } else { // syllables: a buzzy tone whose pitch follows the text's hash
            const int syl = int((t - 0.5) / 0.14);
            const double in = std::fmod(t - 0.5, 0.14) / 0.14;
            const double f = base * (1.0 + (uchar(h[syl % h.size()]) % 40) / 100.0);
            // The envelope is zero at both ends of a syllable, so the pitch can jump between
            // syllables without a click.
            const double env = std::sin(M_PI * in);
            s = env
                * (0.3 * std::sin(2 * M_PI * f * t) + 0.12 * std::sin(4 * M_PI * f * t)
                    + 0.06 * std::sin(6 * M_PI * f * t));
        }
        const qint16 v = qint16(std::clamp(s, -1.0, 1.0) * 30000);
        qToLittleEndian(v, pcm.data() + i * 2);
    }
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + pcm.size());
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(pcm.size());
    wav.append(pcm);
    if (durationMs)
        *durationMs = ms;
    return wav;
}

} // namespace standin
