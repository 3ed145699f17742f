// Generated media of the stand-in: the island picture and its tile pyramid,
// top-up QR and slip pictures, and announcement speech as 16 kHz mono 16-bit
// WAV. Everything is drawn from a fixed seed, so every run serves the same bytes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

namespace standin {

class Media
{
public:
    // The map picture: width x height pixels, PNG.
    QByteArray island_png(int width, int height);
    // One square tile of the island at zoom z (tileSize / 2^z picture units a side), WebP.
    // Empty when the tile lies outside the picture.
    QByteArray tile_webp(int z, int col, int row, double tileSize, int width, int height);
    QByteArray sea_tile_webp();
    // True when the tile shows nothing but open sea (such tiles are served through one alias).
    bool tile_is_sea(int z, int col, int row, double tileSize, int width, int height);

    QByteArray qr_png(const QString& payload);
    QByteArray slip_jpeg(const QString& seed);

    // A chime and a voice-like tone pattern, about 70 ms per character.
    static QByteArray speech_wav(const QString& text, const QString& voice, int* durationMs);

private:
    double land(double u, double v) const; // > 0 on land; u, v in 0..1
    QRgb colour(double u, double v) const;
    QHash<QString, QByteArray> m_cache;
};

} // namespace standin
