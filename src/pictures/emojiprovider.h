// Short texts drawn once into a picture: emoji above all. The font engine
// decodes a colour emoji's bitmap again for every text layout that holds
// it, so a page or map with many of them lays them out as pictures instead
// (image://emoji/<pixel size>/<rrggbb or aarrggbb>/<scale>/<percent-encoded
// text>).
#pragma once

#include "pictures/cachedimageprovider.h"

class EmojiImageProvider : public CachedImageProvider
{
public:
    EmojiImageProvider();

protected:
    // The text at the given pixel size, colour and device scale, as wide as
    // its advance and as high as its line; null for a malformed id.
    QImage make(const QString& id, const QSize& requested) override;
};

// The drawing itself, cached by nothing.
QImage emoji_picture(const QString& text, double pixel_size, QRgb color, double scale);

// The id of that drawing at the emoji provider, for the items that draw
// pictures themselves and take them from the engine's provider, which keeps
// what it made (a page built anew then draws nothing twice).
QString emoji_picture_id(const QString& text, double pixel_size, QRgb color, double scale);

// The advance of a text in the application font at a pixel size when every
// glyph of it comes from a colour font (a colour emoji), so a line can draw
// it as a picture and place the rest of its text after it; zero for any
// other text. It lays the text out, so a caller keeps the answer.
double colour_emoji_advance(const QString& text, double pixel_size);

// A text with an outline all round it, drawn once into a picture
// (image://outlined/<pixel size>/<fill>/<stroke>/<stroke width>/<scale>/
// <percent-encoded text>, colours as rrggbb or aarrggbb): the stroke lies
// outside the glyphs, which keep their fill. The picture is the text's
// advance and line height plus the stroke width on every side.
class OutlinedTextImageProvider : public CachedImageProvider
{
public:
    OutlinedTextImageProvider();

protected:
    QImage make(const QString& id, const QSize& requested) override;
};

QImage outlined_text_picture(
    const QString& text, double pixel_size, QRgb fill, QRgb stroke, double stroke_width, double scale);
