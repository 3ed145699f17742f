// What the picture cache keeps: every picture the engine still shows, the
// last of those it no longer shows up to their budget, and neither a large
// picture made only as the source of an effect nor one at a size the layout
// has left.
#include "pictures/assetprovider.h"
#include "pictures/cachedimageprovider.h"
#include "pictures/emojiprovider.h"
#include "pictures/pictureeffects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// Each id is a solid picture of the asked size (64 x 64 when none is asked);
// counts how often each id and size was made.
class CountingProvider final : public CachedImageProvider
{
public:
    CountingProvider()
        : CachedImageProvider(256 * 1024 * 1024, 12 * 1024 * 1024)
    {
    }
    int made(const QString& id, QSize requested = {}) const { return m_made.value(key(id, requested)); }

protected:
    QImage make(const QString& id, const QSize& requested) override
    {
        ++m_made[key(id, requested)];
        QImage picture(requested.isEmpty() ? QSize(64, 64) : requested, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(200, 40, 40, 128));
        return picture;
    }

private:
    static QString key(const QString& id, QSize requested)
    {
        return QStringLiteral("%1x%2 %3").arg(requested.width()).arg(requested.height()).arg(id);
    }
    QHash<QString, int> m_made;
};

// 4 MiB each.
const QSize kLarge(1024, 1024);

TEST(PictureCache, KeepsWhatIsShownAndTheLastOfWhatIsNoLongerShown)
{
    CountingProvider p;
    QList<QImage> shown;
    for (int i = 0; i < 8; ++i)
        shown << p.requestImage(QStringLiteral("shown-%1").arg(i), nullptr, kLarge);
    // Made and let go, 4 MiB at a time: the last ones are kept up to 12 MiB
    // (and the one in hand), the first ones go.
    for (int i = 0; i < 6; ++i)
        p.requestImage(QStringLiteral("gone-%1").arg(i), nullptr, kLarge);
    for (int i = 0; i < 8; ++i) {
        p.requestImage(QStringLiteral("shown-%1").arg(i), nullptr, kLarge);
        EXPECT_EQ(p.made(QStringLiteral("shown-%1").arg(i), kLarge), 1) << i;
    }
    for (int i = 3; i < 6; ++i) {
        p.requestImage(QStringLiteral("gone-%1").arg(i), nullptr, kLarge);
        EXPECT_EQ(p.made(QStringLiteral("gone-%1").arg(i), kLarge), 1) << i;
    }
    p.requestImage(QStringLiteral("gone-0"), nullptr, kLarge);
    EXPECT_EQ(p.made(QStringLiteral("gone-0"), kLarge), 2);
}

TEST(PictureCache, NeitherALargeSourceOfAnEffectNorASizeLeftBehindIsKept)
{
    CountingProvider p;
    // A photo an effect shades is made for it and let go; an icon it tints is kept.
    const QImage shaded = p.requestImage(QStringLiteral("tint/ffffff/photo"), nullptr, kLarge);
    const QImage tinted = p.requestImage(QStringLiteral("tint/ffffff/icon"), nullptr, {});
    EXPECT_EQ(p.made(QStringLiteral("photo"), kLarge), 1);
    const QImage photo = p.requestImage(QStringLiteral("photo"), nullptr, kLarge);
    EXPECT_EQ(p.made(QStringLiteral("photo"), kLarge), 2) << "the large source was not kept";
    p.requestImage(QStringLiteral("tint/000000/icon"), nullptr, {});
    EXPECT_EQ(p.made(QStringLiteral("icon")), 1) << "the small source was kept";
    // Asked for itself, a large one is kept too.
    p.requestImage(QStringLiteral("tint/000000/photo"), nullptr, kLarge);
    EXPECT_EQ(p.made(QStringLiteral("photo"), kLarge), 2);

    // A layout that settles asks at a passing size first.
    p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 0));
    const QImage hero = p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 200));
    p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 0));
    EXPECT_EQ(p.made(QStringLiteral("hero"), QSize(300, 0)), 2);
    // Shown at two sizes, neither goes when it is made at a third.
    const QImage small = p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 0));
    p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 100));
    p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 200));
    p.requestImage(QStringLiteral("hero"), nullptr, QSize(300, 0));
    EXPECT_EQ(p.made(QStringLiteral("hero"), QSize(300, 200)), 1);
    EXPECT_EQ(p.made(QStringLiteral("hero"), QSize(300, 0)), 2);
}

} // namespace

// Over an evening the windows ask for pictures that are shown once and not
// again: gauge values, names of a kill feed gone by, a look left, a page
// left. Every kind of picture the window's engine makes, each asked for far
// past its budget and let go: all of them together keep little of it.
TEST(PictureCache, TheWindowsKindsTogetherKeepLittleOfWhatIsShownNoMore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath("pictures"));
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(QColor(30, 90, 60));
    ASSERT_TRUE(photo.save(folder.path() + "/pictures/photo.png"));
    const auto text = [](int i) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("DemoRex-%1").arg(i)));
    };
    struct Kind
    {
        const char* name;
        std::unique_ptr<CachedImageProvider> provider;
        std::function<QString(int)> id;
    };
    std::vector<Kind> kinds;
    kinds.push_back({ "asset", std::make_unique<AssetImageProvider>(folder.path() + "/"),
        [](int i) { return QStringLiteral("cover/%1x400/0/0/pictures/photo.png").arg(600 + i); } });
    kinds.push_back({ "emoji", std::make_unique<EmojiImageProvider>(),
        [&](int i) { return QStringLiteral("96/ffffff/2/") + text(i); } });
    kinds.push_back({ "outlined", std::make_unique<OutlinedTextImageProvider>(),
        [&](int i) { return QStringLiteral("96/ffffff/ff000000/1.5/2/") + text(i); } });
    kinds.push_back({ "shadow", std::make_unique<ShadowImageProvider>(),
        [](int i) { return QStringLiteral("420x420/200/2/80%1").arg(i, 6, 16, QLatin1Char('0')); } });
    kinds.push_back({ "arc", std::make_unique<ArcImageProvider>(),
        [](int i) { return QStringLiteral("4/0/%1/45/8/ffffff").arg(20 + i); } });
    kinds.push_back({ "hexagon", std::make_unique<HexagonImageProvider>(),
        [](int i) { return QStringLiteral("%1x300/1f3a2b/ffd98a/1.5").arg(300 + i); } });
    // Each kind is asked for more than any one budget of them holds.
    constexpr qsizetype kAskedFor = 16 * 1024 * 1024;
    qsizetype all = 0;
    for (Kind& kind : kinds) {
        qsizetype made = 0;
        for (int i = 0; i < 2000 && made <= kAskedFor; ++i)
            made += kind.provider->requestImage(kind.id(i), nullptr, {}).sizeInBytes();
        ASSERT_GT(made, kAskedFor) << kind.name << ": the pictures asked for fill no budget";
        const qsizetype kept = kind.provider->unshown_kept_bytes();
        EXPECT_GT(kept, 0) << kind.name;
        all += kept;
    }
    EXPECT_LE(all, 14 * 1024 * 1024);
}
