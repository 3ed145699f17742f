// The emoji pictures: drawn at the size and scale asked, cached by their id,
// and a clear pixel for every id that cannot be read.
#include "pictures/emojiprovider.h"

#include "bridge/uirules.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QUrl>

namespace {

QString id_of(
    const char* text, const char* size = "14", const char* color = "ffffffff", const char* scale = "1")
{
    return QStringLiteral("%1/%2/%3/").arg(QLatin1String(size), QLatin1String(color), QLatin1String(scale))
        + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text)));
}

bool has_ink(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                return true;
    return false;
}

bool clear_pixel(const QImage& picture)
{
    return picture.size() == QSize(1, 1) && qAlpha(picture.pixel(0, 0)) == 0;
}

TEST(EmojiProvider, DrawsTheTextOnceAtItsSizeAndScale)
{
    EmojiImageProvider provider;
    QSize size;
    const QImage gift = provider.requestImage(id_of("🎁"), &size, {});
    ASSERT_FALSE(gift.isNull());
    EXPECT_EQ(size, gift.size());
    EXPECT_GE(gift.height(), 14);
    EXPECT_TRUE(has_ink(gift));
    EXPECT_EQ(gift.size(), emoji_picture(QStringLiteral("🎁"), 14, 0xFFFFFFFF, 1).size());

    // The second ask is the same picture, not a new drawing.
    EXPECT_EQ(provider.requestImage(id_of("🎁"), nullptr, {}).cacheKey(), gift.cacheKey());

    const QImage sharp = provider.requestImage(id_of("🎁", "14", "ffffffff", "2"), nullptr, {});
    EXPECT_NEAR(sharp.width(), 2 * gift.width(), 2);
    EXPECT_NEAR(sharp.height(), 2 * gift.height(), 2);
}

TEST(EmojiProvider, PlainTextTakesTheColourAndASlashStaysInTheText)
{
    EmojiImageProvider provider;
    const QImage red = provider.requestImage(id_of("x", "20", "ffff0000"), nullptr, {});
    bool found = false;
    for (int y = 0; y < red.height() && !found; ++y)
        for (int x = 0; x < red.width() && !found; ++x)
            found = qAlpha(red.pixel(x, y)) == 255 && qRed(red.pixel(x, y)) == 255
                && qGreen(red.pixel(x, y)) == 0;
    EXPECT_TRUE(found);
    EXPECT_EQ(provider.requestImage(id_of("a/b"), nullptr, {}).size(),
        emoji_picture(QStringLiteral("a/b"), 14, 0xFFFFFFFF, 1).size());
}

// The id an item builds for a drawing gives that very drawing: a size or
// scale with many digits keeps them, and a text keeps its slashes and its
// percent signs (taken once, never read as an escape).
TEST(EmojiProvider, AnIdMadeForADrawingGivesThatDrawing)
{
    struct Case
    {
        const char* text;
        double size;
        QRgb color;
        double scale;
    };
    const Case cases[] = {
        { "💧", 9, 0xFFFFFFFF, 1 },
        { "🦴", 10.333333333333334, 0xFFFFFFFF, 1.25 },
        { "%41 a/b", 14, 0x80FF0000, 2 },
        { "x", 20, 0x00000000, 1 },
    };
    EmojiImageProvider provider;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QImage drawn = emoji_picture(text, c.size, c.color, c.scale);
        const QImage given
            = provider.requestImage(emoji_picture_id(text, c.size, c.color, c.scale), nullptr, {});
        EXPECT_EQ(given.size(), drawn.size()) << c.text;
        EXPECT_EQ(given.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << c.text;
    }
}

TEST(EmojiProvider, UnreadableIdsGiveOneClearPixel)
{
    EmojiImageProvider provider;
    const QString long_text(65, QLatin1Char('a'));
    for (const QString& id : { QString(), QStringLiteral("14"), QStringLiteral("14/ffffff/1"),
             id_of("a", "x"), id_of("a", "14", "zz"), id_of("a", "14", "ffffff", "0"), id_of("a", "0"),
             id_of("a", "1e9"), id_of("a", "14", "ffffff", "1e9"), id_of("a", "nan"), id_of(""),
             QStringLiteral("14/ffffff/1/") + long_text }) {
        QSize size;
        const QImage picture = provider.requestImage(id, &size, {});
        EXPECT_TRUE(clear_pixel(picture)) << id.toStdString();
        EXPECT_EQ(size, QSize(1, 1)) << id.toStdString();
    }
}

// A colour emoji's advance is its advance in a layout of its own; a text
// whose glyphs come from an outline font has none.
TEST(EmojiProvider, OnlyColourEmojiHaveAnAdvanceOfTheirOwn)
{
    QTextLayout layout(QStringLiteral("🚀"), QGuiApplication::font());
    QFont font = QGuiApplication::font();
    font.setPointSizeF(13.5 * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    layout.setFont(font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    EXPECT_GT(colour_emoji_advance(QStringLiteral("🚀"), 13.5), 0);
    EXPECT_DOUBLE_EQ(colour_emoji_advance(QStringLiteral("🚀"), 13.5), line.naturalTextWidth());
    // One asked for in its colour form is one too, whichever font draws the
    // selector, and its advance takes in the selector's. (A heart with the
    // selector is no test of it: an outline font may draw the heart itself.)
    for (const char16_t* selected : { u"🛡️" }) {
        const QString symbol = QString::fromUtf16(selected);
        QTextLayout whole(symbol, font);
        whole.beginLayout();
        const QTextLine whole_line = whole.createLine();
        whole.endLayout();
        EXPECT_GT(colour_emoji_advance(symbol, 13.5), 0) << symbol.toStdString();
        EXPECT_DOUBLE_EQ(colour_emoji_advance(symbol, 13.5), whole_line.naturalTextWidth())
            << symbol.toStdString();
    }
    for (const char16_t* plain : { u"a", u"✔", u"ตั้ง", u"🚀 a", u"" })
        EXPECT_EQ(colour_emoji_advance(QString::fromUtf16(plain), 13.5), 0)
            << QString::fromUtf16(plain).toStdString();
    EXPECT_EQ(colour_emoji_advance(QStringLiteral("🚀"), 0), 0);
}

} // namespace

// An outlined text: the stroke lies all round the glyphs, outside them, and
// the glyphs keep their fill.
TEST(OutlinedText, TheStrokeRunsRoundTheGlyphsOnEverySide)
{
    OutlinedTextImageProvider provider;
    QSize size;
    const QImage tab = provider.requestImage(
        QStringLiteral("40/ffffff/ff000000/1.5/1/") + QString::fromLatin1(QUrl::toPercentEncoding("I")),
        &size, {});
    ASSERT_FALSE(tab.isNull());
    EXPECT_EQ(size, tab.size());
    const QImage bare = outlined_text_picture(QStringLiteral("I"), 40, 0xFFFFFFFF, 0xFF000000, 0, 1);
    EXPECT_EQ(tab.width(), bare.width() + 3);
    EXPECT_EQ(tab.height(), bare.height() + 3);
    // Along the middle row and the middle column: dark, then white, then
    // dark again, so the outline is on both sides each way.
    const auto crossings = [&](bool across) {
        QString seen;
        const int n = across ? tab.width() : tab.height();
        for (int i = 0; i < n; ++i) {
            const QRgb p = across ? tab.pixel(i, tab.height() / 2) : tab.pixel(tab.width() / 2, i);
            const QChar c = qAlpha(p) < 100 ? u'.' : (qRed(p) > 200 ? u'w' : u'd');
            if (seen.isEmpty() || seen.back() != c)
                seen += c;
        }
        return seen;
    };
    EXPECT_TRUE(crossings(true).contains(QStringLiteral("dwd"))) << crossings(true).toStdString();
    EXPECT_TRUE(crossings(false).contains(QStringLiteral("dwd"))) << crossings(false).toStdString();
    EXPECT_TRUE(clear_pixel(provider.requestImage(QStringLiteral("40/nope/ff000000/1.5/1/I"), nullptr, {})));
}

// A line cut round every colour emoji of it: each part is placed where one
// layout of the whole line, in the line's own font, puts it.
TEST(EmojiProvider, ALineIsCutRoundEachOfItsColourEmoji)
{
    const UiRules rules;
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    const struct
    {
        const char16_t* text;
        const char16_t* head;
        QList<const char16_t*> symbols; // empty: nothing cut
    } cases[] = { { u"🚀 วาปไปหา", u"", { u"🚀" } },
        { u"DemoRex · 100 ฿ → 🪙 120", u"DemoRex · 100 ฿ → ", { u"🪙" } },
        { u"✔ อนุมัติ · ⏳ รอตรวจ", u"✔ อนุมัติ · ", { u"⏳" } }, { u"💧 75", u"", { u"💧" } },
        { u"Tyrannosaurus · 62% · 🩸 82% · 💨 64%", u"Tyrannosaurus · 62% · ", { u"🩸", u"💨" } },
        { u"🚀 วาป · 🧲 ดึง · 🍖 เติม", u"", { u"🚀", u"🧲", u"🍖" } },
        { u"🍖 64% 🍖", u"", { u"🍖", u"🍖" } }, { u"ตั้ง", nullptr, {} }, { u"✔ อนุมัติ", nullptr, {} },
        { u"", nullptr, {} } };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const QVariantMap cut = rules.emoji_cut(text, font);
        if (c.symbols.isEmpty()) {
            EXPECT_TRUE(cut.isEmpty());
            continue;
        }
        ASSERT_FALSE(cut.isEmpty());
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        EXPECT_EQ(cut[QStringLiteral("head")].toString(), QString::fromUtf16(c.head));
        // The parts in order: the head, the first symbol, the words and
        // symbol of each later one, the tail; each symbol where the whole
        // line puts it, its words starting where the one before ends.
        QString rebuilt = cut[QStringLiteral("head")].toString();
        QStringList symbols;
        const auto symbol_at = [&](const QString& symbol, double x) {
            EXPECT_NEAR(x, line.cursorToX(int(rebuilt.size())), 0.5) << symbols.size();
            symbols << symbol;
            rebuilt += symbol;
        };
        symbol_at(cut[QStringLiteral("symbol")].toString(), cut[QStringLiteral("head_width")].toDouble());
        const QVariantList middle = cut[QStringLiteral("middle")].toList();
        for (const QVariant& part : middle) {
            const QVariantMap m = part.toMap();
            EXPECT_NEAR(m[QStringLiteral("text_x")].toDouble(), line.cursorToX(int(rebuilt.size())), 0.5);
            rebuilt += m[QStringLiteral("text")].toString();
            symbol_at(m[QStringLiteral("symbol")].toString(), m[QStringLiteral("symbol_x")].toDouble());
        }
        EXPECT_NEAR(cut[QStringLiteral("tail_x")].toDouble(), line.cursorToX(int(rebuilt.size())), 0.5);
        rebuilt += cut[QStringLiteral("tail")].toString();
        EXPECT_EQ(rebuilt, text);
        QStringList expected;
        for (const char16_t* symbol : c.symbols)
            expected << QString::fromUtf16(symbol);
        EXPECT_EQ(symbols, expected);
        EXPECT_NEAR(cut[QStringLiteral("width")].toDouble(), line.naturalTextWidth(), 0.5);
        // The first symbol's own advance is what the line gives it.
        const double after_first = middle.isEmpty() ? cut[QStringLiteral("tail_x")].toDouble()
                                                    : middle[0].toMap()[QStringLiteral("text_x")].toDouble();
        EXPECT_NEAR(
            cut[QStringLiteral("head_width")].toDouble() + cut[QStringLiteral("symbol_width")].toDouble(),
            after_first, 0.5);
        // Asked again, the same answer from what was kept.
        EXPECT_EQ(rules.emoji_cut(text, font), cut);
    }
}
