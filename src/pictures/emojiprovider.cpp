#include "pictures/emojiprovider.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

namespace {

// Past these, a request is a mistake rather than a glyph.
constexpr double kMaxPixelSize = 512;
constexpr double kMaxScale = 8;
constexpr qsizetype kMaxText = 64;
// About 2,000 pictures of a 24 px emoji at scale 1; of those shown no more
// (names of a kill feed gone by), a few hundred.
constexpr qsizetype kEmojiCacheBytes = 8 * 1024 * 1024;
constexpr qsizetype kEmojiUnshownBytes = 1024 * 1024;

} // namespace

namespace {

bool drawable(const QString& text, double pixel_size, double scale)
{
    return pixel_size > 0 && pixel_size <= kMaxPixelSize && scale > 0 && scale <= kMaxScale && !text.isEmpty()
        && text.size() <= kMaxText;
}

// The application font at a pixel size, in points, as a text item sizes its
// font, so a fractional size stays fractional.
QFont font_at(double pixel_size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pixel_size * 72.0 / dpi);
    return font;
}

// A clear picture of the size at the device scale, at least one pixel each way.
QImage blank_picture(double width, double height, double scale)
{
    const auto pixels = [scale](double length) { return std::max(1, int(std::ceil(length * scale))); };
    QImage picture(pixels(width), pixels(height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// A picture id: numbers and colours ("rrggbb" or "aarrggbb") between
// slashes, then the percent-encoded text, which may hold slashes of its own.
struct PictureId
{
    enum Part { Number, Colour };
    PictureId(const QString& id, std::initializer_list<Part> heads)
    {
        const QList<QStringView> parts = QStringView(id).split(QLatin1Char('/'));
        if (parts.size() <= qsizetype(heads.size()))
            return;
        qsizetype text_at = 0;
        qsizetype i = 0;
        for (Part kind : heads) {
            const QStringView part = parts[i++];
            text_at += part.size() + 1;
            if (kind == Number) {
                bool good = false;
                numbers << part.toDouble(&good);
                if (!good)
                    return;
            } else {
                const QColor c = QColor::fromString(QStringLiteral("#") + part.toString());
                if (!c.isValid())
                    return;
                colours << c.rgba();
            }
        }
        text = QUrl::fromPercentEncoding(id.mid(text_at).toUtf8());
        ok = true;
    }
    QList<double> numbers;
    QList<QRgb> colours;
    QString text;
    bool ok = false;
};

} // namespace

QImage outlined_text_picture(
    const QString& text, double pixel_size, QRgb fill, QRgb stroke, double stroke_width, double scale)
{
    if (!drawable(text, pixel_size, scale) || !(stroke_width >= 0 && stroke_width <= pixel_size))
        return clear_pixel();
    const QFont font = font_at(pixel_size);
    const QFontMetricsF metrics(font);
    QPainterPath glyphs;
    glyphs.addText(QPointF(stroke_width, stroke_width + metrics.ascent()), font, text);
    const double width = std::ceil(metrics.horizontalAdvance(text)) + 2 * stroke_width;
    const double height = std::ceil(metrics.height()) + 2 * stroke_width;
    QImage picture = blank_picture(width, height, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Twice the width, centred on the outline; the glyphs drawn over it
    // cover the inner half, so the stroke lies wholly outside them.
    if (stroke_width > 0)
        painter.strokePath(glyphs,
            QPen(QColor::fromRgba(stroke), 2 * stroke_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(glyphs, QColor::fromRgba(fill));
    painter.end();
    return picture;
}

QImage emoji_picture(const QString& text, double pixel_size, QRgb color, double scale)
{
    if (!drawable(text, pixel_size, scale))
        return clear_pixel();
    const QFont font = font_at(pixel_size);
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
    QImage picture = blank_picture(width, height, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setPen(QColor::fromRgba(color));
    layout.draw(&painter, QPointF(0, 0));
    painter.end();
    return picture;
}

QString emoji_picture_id(const QString& text, double pixel_size, QRgb color, double scale)
{
    // Numbers to their last digit, so the provider draws exactly this size.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::number(pixel_size, 'g', 17), QString::number(color, 16).rightJustified(8, u'0'),
            QString::number(scale, 'g', 17), QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

double colour_emoji_advance(const QString& text, double pixel_size)
{
    if (!drawable(text, pixel_size, 1))
        return 0;
    QTextLayout layout(text, font_at(pixel_size));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid() || layout.glyphRuns().isEmpty())
        return 0;
    // Bitmap colour glyphs (CBDT, sbix) or layered ones (COLR) for every
    // character but a variation selector: the one that asks for the colour
    // form (U+FE0F) may be drawn, as a blank, from another font. A table is
    // read as a copy: CBDT is told by its small index (CBLC), since the
    // bitmaps themselves are most of the emoji font, and reading them would
    // bring all of its file into memory for each call.
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const char32_t c = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                       : char32_t(text.at(at).unicode());
        if (c < 0xFE00 || c > 0xFE0F) {
            for (const QGlyphRun& run : layout.glyphRuns(int(at), int(length))) {
                const QRawFont font = run.rawFont();
                if (font.fontTable("CBLC").isEmpty() && font.fontTable("COLR").isEmpty()
                    && font.fontTable("sbix").isEmpty())
                    return 0;
            }
        }
        at += length;
    }
    return line.naturalTextWidth();
}

EmojiImageProvider::EmojiImageProvider()
    : CachedImageProvider(kEmojiCacheBytes, kEmojiUnshownBytes)
{
}

QImage EmojiImageProvider::make(const QString& id, const QSize&)
{
    // <pixel size>/<colour>/<scale>/<text>
    const PictureId p(id, { PictureId::Number, PictureId::Colour, PictureId::Number });
    if (!p.ok)
        return {};
    return emoji_picture(p.text, p.numbers[0], p.colours[0], p.numbers[1]);
}

OutlinedTextImageProvider::OutlinedTextImageProvider()
    : CachedImageProvider(kEmojiCacheBytes, kEmojiUnshownBytes)
{
}

QImage OutlinedTextImageProvider::make(const QString& id, const QSize&)
{
    // <pixel size>/<fill>/<stroke>/<stroke width>/<scale>/<text>
    const PictureId p(id,
        { PictureId::Number, PictureId::Colour, PictureId::Colour, PictureId::Number, PictureId::Number });
    if (!p.ok)
        return {};
    return outlined_text_picture(
        p.text, p.numbers[0], p.colours[0], p.colours[1], p.numbers[1], p.numbers[2]);
}
