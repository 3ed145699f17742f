/*
 * Turns the rows of shared pins into looks for the base class: a disc for each pin inside the area
 * and, with labels on, a name tag after it. collect runs on each placing and look_picture only for
 * looks the sheet lacks, so pins of one kind share a disc and equal labels share a tag.
 */
#include "items/mappinfield.h"

#include "bridge/maprules.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The two looks of a pin: the disc, and the name tag hanging at its lower right.
constexpr int kDisc = 0, kTag = 1;
constexpr double kDiscSize = 20;
const QColor kDiscEdge("#111820");
const QColor kGlyph("#101820");
constexpr double kTagHeight = 21;
constexpr double kTagMaxWidth = 180;
const QColor kTagFill(0x09, 0x10, 0x17, 0xDD);
// The tag hangs from the disc's corner at (14, 15).
const QPointF kTagAt(14 - kDiscSize / 2, 15 - kDiscSize / 2);

} // namespace

MapPinField::MapPinField(QQuickItem* parent)
    : MapLookField(parent)
{
}

void MapPinField::set_model(QObject* model)
{
    // The handler passed here only asks for a polish; the rows are read later, in collect.
    m_source.set_model(this, model, &MapPinField::changed);
}

void MapPinField::set_show_label(bool on)
{
    set_option(m_show_label, on);
}

void MapPinField::collect(QList<Spot>& spots)
{
    int discs = 0, labels = 0;
    if (const QList<SharedPinRow>* all = m_source.rows()) {
        // Room for a disc and a tag per pin, the most a row can add.
        spots.reserve(all->size() * 2);
        for (const SharedPinRow& r : *all) {
            // Narrowing to float lets a tiny rounding excess pass the edge test: in an area 800
            // wide, 800.00001 becomes 800 and counts as inside.
            const QPointF exact = place(r.x, r.y);
            const QPointF p(float(exact.x()), float(exact.y()));
            // Inside the area, its edges included; not-a-number never is.
            if (!(p.x() >= 0 && p.x() <= area_w() && p.y() >= 0 && p.y() <= area_h()))
                continue;
            // The kind travels as text, which look_picture turns back into a number.
            spots.append({ p, Look { kDisc, false, QString::number(r.kind) } });
            ++discs;
            if (m_show_label) {
                spots.append({ p, Look { kTag, false, r.label } });
                ++labels;
            }
        }
    }
    // Signalled only when a count differs, so dragging the map with the same number of pins in
    // sight stays quiet.
    if (discs != m_drawn || labels != m_drawn_labels) {
        m_drawn = discs;
        m_drawn_labels = labels;
        emit drawn();
    }
}

QImage MapPinField::look_picture(const Look& look, qreal scale, QPointF* anchor) const
{
    // kTagAt is (4, 5), so the anchor at scale 1 is (-4, -5). The base class subtracts it, which
    // puts the tag's corner 4 right of and 5 below the pin's point.
    if (look.kind == kTag) {
        *anchor = -kTagAt * scale;
        return tag_picture(look.text, { 11, kTagHeight, 5, 6, kTagMaxWidth, kTagFill }, scale);
    }
    const int kind = look.text.toInt();
    // At scale 1.25 the disc takes 25 device pixels; the lower limit keeps the image from being
    // null at a tiny scale.
    const int side = std::max(1, int(std::round(kDiscSize * scale)));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, kDiscSize, kDiscSize);
    // The fill inside the edge and the edge itself, not overlapping, as a
    // bordered rectangle draws them (an unknown kind's fill is clear).
    QPainterPath outer, inner;
    outer.addEllipse(box);
    inner.addEllipse(box.adjusted(2, 2, -2, -2));
    painter.fillPath(outer.subtracted(inner), kDiscEdge);
    painter.fillPath(inner, map_rules::pin_kind_color(kind));
    const QFont font = font_of(12, QFont::ExtraBold);
    const QFontMetricsF metrics(font);
    const QString glyph = map_rules::pin_kind_glyph(kind);
    painter.setFont(font);
    painter.setPen(kGlyph);
    // drawText takes the baseline, so the ascent is added to the top of the centred line.
    painter.drawText(QPointF((kDiscSize - metrics.horizontalAdvance(glyph)) / 2,
                         (kDiscSize - metrics.height()) / 2 + metrics.ascent()),
        glyph);
    painter.end();
    // The sheet copies device pixels, so the ratio used for painting is taken off again.
    picture.setDevicePixelRatio(1);
    *anchor = QPointF(kDiscSize / 2 * scale, kDiscSize / 2 * scale);
    return picture;
}
