#include "pictures/assetprovider.h"

#include <QImageReader>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lc_assets, "morkalin.assets")

// Every page's pictures at once, with room to spare; of a page left, its
// photos for a quick return (home's hero and slides are about 6 MiB).
constexpr qsizetype kAssetCacheBytes = 96 * 1024 * 1024;
constexpr qsizetype kAssetUnshownBytes = 6 * 1024 * 1024;

bool plain_name(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
            return false;
    return true;
}

} // namespace

AssetImageProvider::AssetImageProvider(QString root)
    : CachedImageProvider(kAssetCacheBytes, kAssetUnshownBytes)
    , m_root(std::move(root))
{
}

bool AssetImageProvider::plain_id(QStringView id)
{
    const qsizetype slash = id.indexOf(u'/');
    const qsizetype dot = id.lastIndexOf(u'.');
    if (slash <= 0 || dot <= slash + 1)
        return false;
    const QStringView suffix = id.mid(dot);
    return plain_name(id.left(slash)) && plain_name(id.mid(slash + 1, dot - slash - 1))
        && (suffix == u".png" || suffix == u".jpg" || suffix == u".svg");
}

QImage AssetImageProvider::make(const QString& id, const QSize& requested)
{
    if (!plain_id(id)) {
        qCWarning(lc_assets) << "not a picture name:" << id;
        return {};
    }
    QImageReader reader(m_root + id);
    const QSize full = reader.size();
    QSize wanted = full;
    if (!full.isEmpty() && (requested.width() > 0 || requested.height() > 0)) {
        const QSize box(
            requested.width() > 0 ? requested.width() : full.width() * requested.height() / full.height(),
            requested.height() > 0 ? requested.height() : full.height() * requested.width() / full.width());
        wanted = full.scaled(box.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
        // A drawing is made at the size asked for; a photo never larger
        // than it is.
        if (!id.endsWith(u".svg") && (wanted.width() > full.width() || wanted.height() > full.height()))
            wanted = full;
    }
    if (wanted != full)
        reader.setScaledSize(wanted);
    QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lc_assets) << "picture unreadable:" << id << reader.errorString();
        return {};
    }
    // Ready for the texture upload, which would convert it on every visit.
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
