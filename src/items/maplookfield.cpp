/*
 * Draws a layer of marks by keeping one picture of every distinct look and cutting squares from
 * it. A changed view value or option emits view_changed and asks for a polish; updatePolish then
 * collects the spots from the kind of layer, draws the looks not yet held, has draw_sheet pack
 * them into a new sheet where needed, and works out the squares. updatePaintNode hands sheet and
 * squares to the scene graph. m_places and m_anchors share their keys and describe m_sheet, so the
 * three must change together.
 */
#include "items/maplookfield.h"

#include "items/mapsource.h"
#include "items/pointnode.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>

#include <cmath>

namespace {

// The sheet's width is fixed; more looks only make it taller.
constexpr int kSheetWidth = 1024;
constexpr int kGap = 1; // clear pixels around each look, so filtering never reaches a neighbour
// Past this many looks the picture starts again from the ones in use: a
// layer shows at most a thousand names, and a picture of that many stays
// within what a graphics card takes.
constexpr int kMaxLooks = 1100;

} // namespace

// Hashes the same three fields that Look's equality compares, so equal looks find the same place
// in the sheet.
size_t qHash(const MapLookField::Look& look, size_t seed)
{
    return qHashMulti(seed, look.kind, look.flag, look.text);
}

MapLookField::MapLookField(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

MapLookField::~MapLookField() = default;

// The six view setters end here. Several changes before a frame lead to one updatePolish, since
// polish only schedules it.
void MapLookField::set_view(double& field, double v)
{
    if (!set_map_value(field, v))
        return;
    emit view_changed();
    polish();
}

void MapLookField::set_view_left(double v)
{
    set_view(m_view_left, v);
}

void MapLookField::set_view_top(double v)
{
    set_view(m_view_top, v);
}

void MapLookField::set_view_span_x(double v)
{
    set_view(m_span_x, v);
}

void MapLookField::set_view_span_y(double v)
{
    set_view(m_span_y, v);
}

void MapLookField::set_area_width(double v)
{
    set_view(m_area_w, v);
}

void MapLookField::set_area_height(double v)
{
    set_view(m_area_h, v);
}

// Options of the derived layers notify through view_changed too, as their properties declare.
void MapLookField::set_option(bool& option, bool on)
{
    if (on == option)
        return;
    option = on;
    emit view_changed();
    polish();
}

QFont MapLookField::font_of(int pixels, int weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The box is as wide as the text needs, up to the limit: a text 40.3 wide with a pad of 6 gives 41
// + 12 = 53, which at scale 1.5 is 79.5 and so 80 device pixels.
QImage MapLookField::tag_picture(const QString& text, const Tag& tag, qreal scale)
{
    const QFont font = font_of(tag.pixels, QFont::Normal);
    const QFontMetricsF metrics(font);
    const double width = std::min(std::ceil(metrics.horizontalAdvance(text)) + 2 * tag.pad, tag.max_width);
    QImage picture(QSize(int(std::ceil(width * scale)), int(std::ceil(tag.height * scale))),
        QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painting below is in unscaled units.
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tag.fill);
    painter.drawRoundedRect(QRectF(0, 0, width, tag.height), tag.radius, tag.radius);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(tag.pad, (tag.height - metrics.height()) / 2 + metrics.ascent()),
        metrics.elidedText(text, Qt::ElideRight, width - 2 * tag.pad));
    painter.end();
    // Back to 1, so that draw_sheet copies the picture pixel for pixel instead of shrinking it by
    // the scale.
    picture.setDevicePixelRatio(1);
    return picture;
}

QPointF MapLookField::place(double x, double y) const
{
    // With view_left 100, a span of 50 and an area 800 wide, x = 125 lands at 400. The spans are
    // divisors: zero gives infinity or not-a-number.
    return { (x - m_view_left) / m_span_x * m_area_w, (y - m_view_top) / m_span_y * m_area_h };
}

void MapLookField::updatePolish()
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QList<Spot> spots;
    collect(spots);
    QSet<Look> used;
    for (const Spot& s : std::as_const(spots))
        used.insert(s.look);
    // The picture keeps to the looks in use, give or take: a long list that
    // a short one replaced leaves none of its own behind.
    const bool restart = scale != m_sheet_scale;
    // With 10 looks in use, the 85th look held brings on a prune (2 * 10 + 64 = 84). The count is
    // taken before this pass adds its fresh looks.
    const bool prune = restart || m_places.size() > kMaxLooks || m_places.size() > 2 * used.size() + 64;
    // The old places are kept aside because draw_sheet still has to find the looks in the old
    // sheet after m_places has changed.
    QHash<Look, QRect> kept = m_places;
    if (prune) {
        m_places.clear();
        // At a new scale no old picture fits, so nothing is carried over and every look in use is
        // drawn afresh.
        if (!restart)
            for (const Look& look : std::as_const(used))
                if (const auto it = kept.constFind(look); it != kept.cend())
                    m_places.insert(look, *it);
        QHash<Look, QPointF> anchors;
        for (auto it = m_places.cbegin(); it != m_places.cend(); ++it)
            anchors.insert(it.key(), m_anchors.value(it.key()));
        m_anchors = std::move(anchors);
        m_sheet_scale = scale;
    }
    QHash<Look, QImage> fresh;
    for (const Look& look : std::as_const(used)) {
        if (m_places.contains(look))
            continue;
        QPointF anchor;
        QImage picture = look_picture(look, scale, &anchor);
        // Only the size counts here; the corner is settled when draw_sheet lays out the shelves.
        m_places.insert(look, QRect(QPoint(0, 0), picture.size()));
        m_anchors.insert(look, anchor);
        fresh.insert(look, std::move(picture));
    }
    if (!fresh.isEmpty() || prune || m_sheet.isNull())
        draw_sheet(fresh, restart ? QHash<Look, QRect>() : kept);
    m_quads.clear();
    m_quads.reserve(spots.size());
    for (const Spot& s : std::as_const(spots)) {
        const QRect from = m_places.value(s.look);
        const QPointF anchor = m_anchors.value(s.look);
        // On whole device pixels, so the picture is drawn one to one.
        const QPointF corner(std::round(s.at.x() * scale - anchor.x()) / scale,
            std::round(s.at.y() * scale - anchor.y()) / scale);
        // At scale 1.5 a point at 20.3 with its anchor at 15 gives 30.45 - 15 = 15.45, rounded to
        // device pixel 15, which is 10 in item units.
        m_quads.append({ QRectF(corner, QSizeF(from.width() / scale, from.height() / scale)), from });
    }
    update();
}

void MapLookField::draw_sheet(const QHash<Look, QImage>& fresh, const QHash<Look, QRect>& before)
{
    // The looks drawn before are copied from the picture they are in.
    const int height = point_sheet_shelves(m_places, kSheetWidth, kGap);
    // At least one row, since an image of height 0 is null and updatePolish would draw the sheet
    // again on each pass.
    QImage sheet(kSheetWidth, std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        if (const auto f = fresh.constFind(it.key()); f != fresh.cend())
            painter.drawImage(it->topLeft(), *f);
        else if (const auto b = before.constFind(it.key()); b != before.cend())
            painter.drawImage(it->topLeft(), m_sheet, *b);
    }
    painter.end();
    // Replaced only now: the loop above still copies from the old sheet.
    m_sheet = sheet;
    m_sheet_new = true;
}

PointDrawing MapLookField::drawing() const
{
    PointDrawing out { m_sheet, {} };
    out.squares.reserve(m_quads.size());
    for (const Quad& q : m_quads)
        out.squares.append({ q.at, q.from });
    return out;
}

QSGNode* MapLookField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // A pass that only moves squares does not set m_sheet_new. The GUI thread waits while this
    // runs, so the members are read without a lock.
    return point_drawing_node(window(), old, drawing(), m_sheet_new);
}
