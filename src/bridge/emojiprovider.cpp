#include "bridge/emojiprovider.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

namespace {

// Past these, a request is a mistake rather than a glyph.
constexpr double kMaxPixelSize = 512;
constexpr double kMaxScale = 8;
constexpr qsizetype kMaxText = 64;
// About 2,000 pictures of a 24 px emoji at scale 1.
constexpr int kCacheBytes = 8 * 1024 * 1024;

} // namespace

QImage emoji_picture(const QString& text, double pixel_size, QRgb color, double scale)
{
    if (!(pixel_size > 0 && pixel_size <= kMaxPixelSize) || !(scale > 0 && scale <= kMaxScale)
        || text.isEmpty() || text.size() > kMaxText)
        return clear_pixel();
    // In points, as a text item sizes its font, so a fractional size stays
    // fractional.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pixel_size * 72.0 / dpi);
    // Laid out as a plain text item lays it out, so the picture takes the
    // size the text would.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return clear_pixel();
    const double width = std::ceil(line.naturalTextWidth());
    const double height = std::ceil(line.height());
    const int w = std::max(1, int(std::ceil(width * scale)));
    const int h = std::max(1, int(std::ceil(height * scale)));
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setPen(QColor::fromRgba(color));
    layout.draw(&painter, QPointF(0, 0));
    painter.end();
    return picture;
}

EmojiImageProvider::EmojiImageProvider()
    : CachedImageProvider(kCacheBytes)
{
}

QImage EmojiImageProvider::make(const QString& id, const QSize&)
{
    // Four parts; the text is the last and may hold a slash of its own.
    const QList<QStringView> parts = QStringView(id).split(QLatin1Char('/'));
    if (parts.size() < 4)
        return {};
    bool ok_size = false, ok_scale = false;
    const double pixel_size = parts[0].toDouble(&ok_size);
    const QColor color = QColor::fromString(QStringLiteral("#") + parts[1].toString());
    const double scale = parts[2].toDouble(&ok_scale);
    const qsizetype text_at = parts[0].size() + parts[1].size() + parts[2].size() + 3;
    const QString text = QUrl::fromPercentEncoding(id.mid(text_at).toUtf8());
    if (!ok_size || !ok_scale || !color.isValid())
        return {};
    return emoji_picture(text, pixel_size, color.rgba(), scale);
}
