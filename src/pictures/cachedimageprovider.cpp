/*
 * Serves pictures by id and size from a list kept in order of last use, with a map from key to
 * list entry, both under one lock. A picture not in the list is made by treated, which takes one
 * effect word off the id and calls picture again for the rest, until an id without an effect
 * reaches make. The result is then stored by keep_picture, which trims the list to two budgets:
 * one for everything kept, one for pictures shown nowhere.
 */
#include "pictures/cachedimageprovider.h"

#include "pictures/pictureeffects.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <optional>

QImage clear_pixel()
{
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    return one;
}

QImage opaque_as_rgb32(const QImage& picture)
{
    // Pictures in other formats are returned as they are, without a look at their pixels.
    if (picture.format() != QImage::Format_ARGB32_Premultiplied && picture.format() != QImage::Format_ARGB32)
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

namespace {

// An effect's source up to this size is kept like a picture asked for: an
// icon tinted anew each refresh is drawn from it again; the photos that
// effects cut and shade are larger by far.
constexpr qsizetype kKeptSourceBytes = 256 * 1024;

// A picture that only the list holds is shown nowhere.
bool shown_nowhere(const QImage& picture)
{
    // Copies of a QImage share their data, so a detached one has no other holder. This holds only
    // if callers look at the entry by reference: a copy taken for the test would itself count as a
    // holder.
    return picture.isDetached();
}

} // namespace

CachedImageProvider::CachedImageProvider(qsizetype cache_bytes, qsizetype unshown_bytes)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_cache_bytes(cache_bytes)
    , m_unshown_bytes(unshown_bytes)
{
}

QImage CachedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested)
{
    const QImage shown = picture(id, requested, true);
    if (size)
        *size = shown.size();
    return shown;
}

qsizetype CachedImageProvider::unshown_kept_bytes() const
{
    QMutexLocker lock(&m_lock);
    qsizetype bytes = 0;
    for (const Kept& k : m_kept)
        bytes += shown_nowhere(k.picture) ? k.picture.sizeInBytes() : 0;
    return bytes;
}

// With `keep` false, as for an effect's source, only small results are stored: 256x256 at 4 bytes
// a pixel is exactly the 256 KiB limit and is kept, while 1920x1080, about 8 MB, is not.
QImage CachedImageProvider::picture(const QString& id, const QSize& requested, bool keep)
{
    const QString key = QStringLiteral("%1x%2 %3").arg(requested.width()).arg(requested.height()).arg(id);
    {
        QMutexLocker lock(&m_lock);
        if (const auto found = m_by_key.constFind(key); found != m_by_key.cend()) {
            // splice moves the entry to the front without invalidating its iterator, so the map
            // needs no update.
            m_kept.splice(m_kept.begin(), m_kept, *found);
            return m_kept.front().picture;
        }
    }
    // Made without the lock: decoding would hold up other threads, and an effect calls picture
    // again, which takes the lock itself. Two threads may therefore make the same picture at once.
    QImage made = treated(id, requested);
    // A failure becomes a clear pixel and is kept like a picture, so a bad id is not tried again
    // while its entry lasts.
    if (made.isNull())
        made = clear_pixel();
    // A picture without a see-through pixel is kept without alpha, so the
    // CPU renderer copies it instead of blending every pixel of it.
    made = opaque_as_rgb32(made);
    if (keep || made.sizeInBytes() <= kKeptSourceBytes) {
        QMutexLocker lock(&m_lock);
        keep_picture(key, id, requested, made);
    }
    return made;
}

// Call with m_lock held. The caller still holds `picture`, so the new entry counts as shown during
// the trimming below.
void CachedImageProvider::keep_picture(
    const QString& key, const QString& id, const QSize& requested, const QImage& picture)
{
    // A picture over the whole budget is handed out but not kept; one made
    // meanwhile by another thread is kept once.
    if (picture.sizeInBytes() > m_cache_bytes || m_by_key.contains(key))
        return;
    const auto unshown = [](const Kept& k) { return shown_nowhere(k.picture); };
    for (auto at = m_kept.begin(); at != m_kept.end();) {
        // Taken before forget, which invalidates `at`. Other sizes of the same id go as soon as
        // nothing shows them.
        const auto next = std::next(at);
        if (at->id == id && at->requested != requested && unshown(*at))
            forget(at);
        at = next;
    }
    m_kept.push_front({ key, id, requested, picture });
    m_by_key.insert(key, m_kept.begin());
    qsizetype all = 0, idle = 0;
    for (const Kept& k : m_kept) {
        all += k.picture.sizeInBytes();
        idle += unshown(k) ? k.picture.sizeInBytes() : 0;
    }
    // The least recently asked for go first.
    for (auto at = std::prev(m_kept.end());
         at != m_kept.begin() && (all > m_cache_bytes || idle > m_unshown_bytes);) {
        const auto before = std::prev(at);
        const bool idle_one = unshown(*at);
        if (all > m_cache_bytes || idle_one) {
            all -= at->picture.sizeInBytes();
            idle -= idle_one ? at->picture.sizeInBytes() : 0;
            forget(at);
        }
        at = before;
    }
}

void CachedImageProvider::forget(KeptList::iterator at)
{
    // The map entry goes first, because erase destroys the key that it is looked up by.
    m_by_key.remove(at->key);
    m_kept.erase(at);
}

namespace {

// The arguments after an effect's word, and the id they apply to.
struct Effect
{
    // These views point into the id given to effect_of, which must outlive them.
    QList<QStringView> args;
    QString inner;
};

// For "cover/200x100/0/0.5/a/b.png" with a count of 3 the arguments are "200x100", "0" and "0.5",
// and inner is "a/b.png". Too few parts, or nothing after them, means no effect.
std::optional<Effect> effect_of(const QString& id, QStringView word, int count)
{
    if (!QStringView(id).startsWith(word) || id.size() <= word.size() || id[word.size()] != u'/')
        return std::nullopt;
    Effect e;
    qsizetype at = word.size() + 1;
    for (int i = 0; i < count; ++i) {
        const qsizetype slash = id.indexOf(u'/', at);
        if (slash < 0)
            return std::nullopt;
        e.args << QStringView(id).mid(at, slash - at);
        at = slash + 1;
    }
    e.inner = id.mid(at);
    if (e.inner.isEmpty())
        return std::nullopt;
    return e;
}

std::optional<QRgb> colour_of(QStringView text)
{
    const QColor c = QColor::fromString(QStringLiteral("#") + text.toString());
    // The length check leaves six digits, or eight with the alpha first, and turns away the
    // shorter and longer forms that QColor also reads.
    if (!c.isValid() || (text.size() != 6 && text.size() != 8))
        return std::nullopt;
    return c.rgba();
}

// Numbers separated by commas, exactly `count` of them.
std::optional<QList<double>> numbers_of(QStringView text, int count, QChar separator = u',')
{
    QList<double> out;
    for (QStringView part : text.split(separator)) {
        bool ok = false;
        out << part.toDouble(&ok);
        if (!ok || !std::isfinite(out.back()))
            return std::nullopt;
    }
    if (out.size() != count)
        return std::nullopt;
    return out;
}

} // namespace

// The leftmost effect is applied last, to the finished picture of the rest. Arguments that do not
// parse give a null picture, which the caller turns into the clear pixel.
QImage CachedImageProvider::treated(const QString& id, const QSize& requested)
{
    // Pictures past this side are a mistake in an id.
    constexpr double kMaxSide = 8192;
    if (const auto e = effect_of(id, u"tint", 1)) {
        const auto colour = colour_of(e->args[0]);
        return colour ? tinted_picture(picture(e->inner, requested, false), *colour) : QImage();
    }
    if (const auto e = effect_of(id, u"shade", 2)) {
        const auto top = colour_of(e->args[0]), bottom = colour_of(e->args[1]);
        return top && bottom ? shaded_picture(picture(e->inner, requested, false), *top, *bottom) : QImage();
    }
    if (const auto e = effect_of(id, u"cover", 3)) {
        const auto box = numbers_of(e->args[0], 2, u'x');
        const auto top = numbers_of(e->args[1], 1), bottom = numbers_of(e->args[2], 1);
        if (!box || !top || !bottom || (*box)[0] < 1 || (*box)[1] < 1 || (*box)[0] > kMaxSide
            || (*box)[1] > kMaxSide)
            return {};
        // An invalid size asks for the source at its own size; the box in the id, not `requested`,
        // sets the size of the result. Fractions are cut off, so 200.7 becomes 200.
        return cover_picture(picture(e->inner, QSize(), false), QSize(int((*box)[0]), int((*box)[1])),
            (*top)[0], (*bottom)[0]);
    }
    if (const auto e = effect_of(id, u"patch", 2)) {
        const auto area = numbers_of(e->args[0], 4), arc = numbers_of(e->args[1], 3);
        // Only the width and height are bounded; the area's position may be any finite number.
        if (!area || !arc || (*area)[2] < 1 || (*area)[3] < 1 || (*area)[2] > kMaxSide
            || (*area)[3] > kMaxSide)
            return {};
        return patch_picture(picture(e->inner, QSize(), false),
            QRectF((*area)[0], (*area)[1], (*area)[2], (*area)[3]), QPointF((*arc)[0], (*arc)[1]), (*arc)[2]);
    }
    return make(id, requested);
}
