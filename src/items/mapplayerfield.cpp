#include "items/mapplayerfield.h"

#include "bridge/uirules.h"
#include "pictures/pictureeffects.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace {

constexpr double kMargin = 20; // players this far outside the area still show
// The two looks of a player.
constexpr int kDot = 0, kName = 1;

// The looks of MapPlayerDot and MapPlayerName.
constexpr double kDotSize = 32; // with a species
constexpr double kSmallDotSize = 12.8; // without one
constexpr double kGlowBlur = 4;
const QColor kGlow("#1D5F9A");
const QColor kDisc("#4FB3FF");
constexpr double kPillHeight = 18;
const QColor kPill(0, 0, 0, 0xB0);

double dot_size(const QString& species)
{
    return species.isEmpty() ? kSmallDotSize : kDotSize;
}

// The species' silhouette fitted whole into `box` and centred, as the
// silhouette item shows it.
void draw_silhouette(QPainter& painter, const QString& species, const QRectF& box, qreal scale)
{
    QString path = ui_rules::silhouette_source(species);
    if (path.startsWith(QLatin1String("qrc:")))
        path = path.mid(3);
    QImageReader reader(path);
    const QSizeF natural = reader.size().isValid() ? QSizeF(reader.size()) : QSizeF(130, 80);
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    reader.setScaledSize((fitted * scale).toSize().expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    const QRectF at(box.x() + (box.width() - fitted.width()) / 2,
        box.y() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.drawImage(at, picture);
}

} // namespace

MapPlayerField::MapPlayerField(QQuickItem* parent)
    : MapLookField(parent)
{
}

void MapPlayerField::set_model(QObject* model)
{
    m_source.set_model(this, model, &MapPlayerField::changed);
}

void MapPlayerField::set_zoomed_out(bool on)
{
    set_option(m_zoomed_out, on);
}

void MapPlayerField::changed()
{
    bool has = false;
    PositionRow own;
    if (const QList<PositionRow>* all = m_source.rows()) {
        const auto it = std::find_if(all->begin(), all->end(), [](const PositionRow& r) { return r.own; });
        if (it != all->end()) {
            has = true;
            own = *it;
        }
    }
    if (has != m_has_own || !(own == m_own)) {
        m_has_own = has;
        m_own = own;
        emit own_changed();
    }
    polish();
}

void MapPlayerField::collect(QList<Spot>& spots)
{
    int dots = 0, names = 0;
    if (const QList<PositionRow>* all = m_source.rows()) {
        spots.reserve(all->size() * 2);
        for (const PositionRow& r : *all) {
            if (r.own)
                continue;
            const QPointF p = place(r.x, r.y);
            // Not-a-number fails every comparison and so never shows.
            if (!(p.x() > -kMargin && p.x() < area_w() + kMargin && p.y() > -kMargin
                    && p.y() < area_h() + kMargin))
                continue;
            spots.append({ p, Look { kDot, false, r.species } });
            ++dots;
            if (!m_zoomed_out && !r.label.isEmpty()) {
                spots.append({ p, Look { kName, !r.species.isEmpty(), r.label } });
                ++names;
            }
        }
    }
    if (dots != m_drawn || names != m_drawn_names) {
        m_drawn = dots;
        m_drawn_names = names;
        emit drawn();
    }
}

QImage MapPlayerField::look_picture(const Look& look, qreal scale, QPointF* anchor) const
{
    if (look.kind == kName) {
        // The pill beside the dot, vertically centred on the point; a dot
        // with a species is wider, so its pill stands further off.
        const double offset = look.flag ? kDotSize * 0.55 : kSmallDotSize * 0.875;
        *anchor = QPointF(-offset * scale, kPillHeight / 2 * scale);
        return tag_picture(look.text, { 11, kPillHeight, kPillHeight / 2, 5, 1e9, kPill }, scale);
    }
    // The glow, then the disc with its white ring inside its edge, then the
    // silhouette 2 px in from the disc's edge.
    const double size = dot_size(look.text);
    const int side = std::max(1, int(std::round(size * scale)));
    const double blur = kGlowBlur * scale;
    const int margin = box_shadow_margin(blur);
    const QImage glow = box_shadow_picture(QSize(side, side), side / 2.0, blur, kGlow.rgba());
    QImage picture(side + 2 * margin, side + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(picture.rect()), glow);
    painter.translate(margin, margin);
    painter.scale(scale, scale);
    const double r = size / 2, ring = std::max(size / 5, 2.0);
    QPainterPath outer, inner;
    outer.addEllipse(QPointF(r, r), r, r);
    inner.addEllipse(QPointF(r, r), r - ring, r - ring);
    painter.fillPath(outer.subtracted(inner), Qt::white);
    painter.fillPath(inner, kDisc);
    if (!look.text.isEmpty())
        draw_silhouette(painter, look.text, QRectF(2, 2, size - 4, size - 4), scale);
    painter.end();
    *anchor = QPointF(margin + side / 2.0, margin + side / 2.0);
    return picture;
}
