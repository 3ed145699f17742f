/*
 * Parses SVG path text into a QPainterPath. A reader walks the text with one cursor, handing out
 * command letters and numbers, and svg_path loops over them, keeping the command in force, the
 * start of the subpath and the last curve's control point between rounds. Arcs go to arc_to, which
 * rewrites them as cubic curves. A segment is added after all of its numbers have been read, so
 * text that fails to parse ends the path at the last whole segment.
 */
#include "items/svgpath.h"

#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

class Reader
{
public:
    // The text is kept as a std::string because strtod needs a null-terminated char buffer that
    // outlives the calls.
    explicit Reader(const QString& text)
        : m_text(text.toStdString())
    {
    }

    void skip_separators()
    {
        while (m_at < m_text.size()
            && (std::isspace(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == ','))
            ++m_at;
    }
    bool at_end()
    {
        skip_separators();
        return m_at >= m_text.size();
    }
    // A command letter, or 0 where a number comes next.
    char command()
    {
        skip_separators();
        const char c = m_at < m_text.size() ? m_text[m_at] : 0;
        // An 'e' belongs to a number's exponent, so it is not taken as a command; strtod consumes
        // it as part of the number.
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
            ++m_at;
            return c;
        }
        return 0;
    }
    // On false the cursor has not moved past the bad text, and *out must not be used. Text that
    // overflows, such as "1e999", gives infinity and is refused too.
    bool number(double* out)
    {
        skip_separators();
        if (m_at >= m_text.size())
            return false;
        const char* start = m_text.c_str() + m_at;
        char* end = nullptr;
        *out = std::strtod(start, &end);
        if (end == start || !std::isfinite(*out))
            return false;
        m_at += size_t(end - start);
        return true;
    }

private:
    std::string m_text;
    size_t m_at = 0;
};

double angle_between(double ux, double uy, double vx, double vy)
{
    // The signed angle from u to v in radians, from -π to π, out of their cross and dot products.
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An elliptical arc from the current point to `to`, as SVG defines it (its
// centre worked out from the end points), in cubic pieces of at most 90°.
void arc_to(QPainterPath& path, double rx, double ry, double rotation_deg, bool large, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Both radii are divisors below, and with equal end points the centre would have no unique
    // solution.
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    const double phi = rotation_deg * std::numbers::pi / 180, c = std::cos(phi), s = std::sin(phi);
    // Half the chord, turned by -phi, so that the ellipse's axes lie along x and y for the centre
    // formula.
    const double hx = (from.x() - to.x()) / 2, hy = (from.y() - to.y()) / 2;
    const double x1 = c * hx + s * hy, y1 = -s * hx + c * hy;
    const double grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too short to span the chord are scaled up until they just do. From (0,0) to (10,0)
    // with radii 3, grow is 25/9, so both become 5.
    if (grow > 1) {
        rx *= std::sqrt(grow);
        ry *= std::sqrt(grow);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Two centres fit the end points, and the flags pick one by the sign. Rounding can leave num
    // slightly below zero after the radii were grown, hence the max before the root. From (0,0) to
    // (10,10) with radii 10, small and sweeping, k is 1 and the centre (0,10).
    const double k = (large == sweep ? -1 : 1) * std::sqrt(std::max(0.0, num / den));
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x() + to.x()) / 2,
                 cy = s * cx1 + c * cy1 + (from.y() + to.y()) / 2;
    const double start = angle_between(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle_between((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // The angle came out as the short way round; the sweep flag fixes the direction. With sweep
    // off, 90° becomes -270°.
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    // Maps the unit circle onto the rotated ellipse, so the pieces below can be worked out on the
    // circle.
    const QTransform ellipse = QTransform(c * rx, s * rx, -s * ry, c * ry, cx, cy);
    // The small subtraction keeps rounding from adding a piece: a half circle measured a hair over
    // 180° still takes two.
    const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    // The length of the control handles on the unit circle, about 0.552 for a quarter turn. It
    // carries the sign of step, so the tangents point the right way in both directions.
    const double step = delta / pieces, handle = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + i * step, a1 = a0 + step;
        const QPointF p0(std::cos(a0), std::sin(a0)), p1(std::cos(a1), std::sin(a1));
        const QPointF c0 = p0 + handle * QPointF(-p0.y(), p0.x()),
                      c1 = p1 - handle * QPointF(-p1.y(), p1.x());
        // The last piece ends on `to` itself, so rounding does not shift the point where the next
        // segment starts.
        path.cubicTo(ellipse.map(c0), ellipse.map(c1), i == pieces - 1 ? to : ellipse.map(p1));
    }
}

} // namespace

QPainterPath svg_path(const QString& commands)
{
    QPainterPath path;
    Reader in(commands);
    char command = 0;
    QPointF start;
    // The last curve's second control point, and whether it was cubic ('C')
    // or quadratic ('Q'), for the smooth forms that mirror it.
    QPointF control;
    char curve = 0;
    while (!in.at_end()) {
        // With no new letter the previous command repeats: "L 1 1 2 2" draws two lines.
        if (const char next = in.command())
            command = next;
        else if (command == 0)
            break; // numbers before any command
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const QPointF base = relative ? path.currentPosition() : QPointF();
        double a = 0, b = 0;
        const char kind = char(std::toupper(static_cast<unsigned char>(command)));
        const char last_curve = curve;
        // Cleared for every command and set again by the curves, so a line or move between two
        // curves stops the mirroring.
        curve = 0;
        // The mirror of the last control point of a curve of this kind, or
        // the current point.
        const QPointF mirrored = last_curve == (kind == 'S' ? 'C' : 'Q')
            ? 2 * path.currentPosition() - control
            : path.currentPosition();
        switch (kind) {
        case 'M':
            if (!in.number(&a) || !in.number(&b))
                return path;
            path.moveTo(base + QPointF(a, b));
            start = path.currentPosition();
            // "m 10 10 5 0" moves to (10,10), then draws a line to (15,10) from an empty path.
            command = relative ? 'l' : 'L'; // further pairs are lines
            break;
        case 'L':
            if (!in.number(&a) || !in.number(&b))
                return path;
            path.lineTo(base + QPointF(a, b));
            break;
        case 'H':
            if (!in.number(&a))
                return path;
            path.lineTo((relative ? base.x() : 0) + a, path.currentPosition().y());
            break;
        case 'V':
            if (!in.number(&a))
                return path;
            path.lineTo(path.currentPosition().x(), (relative ? base.y() : 0) + a);
            break;
        case 'C':
        case 'S': {
            double n[6] = {};
            const int count = kind == 'C' ? 6 : 4;
            for (int i = 0; i < count; ++i)
                if (!in.number(&n[i]))
                    return path;
            const QPointF first = kind == 'C' ? base + QPointF(n[0], n[1]) : mirrored;
            // S leaves out the first control point, so its remaining two points start at n[0]
            // instead of n[2].
            const double* rest = kind == 'C' ? n + 2 : n;
            control = base + QPointF(rest[0], rest[1]);
            path.cubicTo(first, control, base + QPointF(rest[2], rest[3]));
            curve = 'C';
            break;
        }
        case 'Q':
        case 'T': {
            double n[4] = {};
            const int count = kind == 'Q' ? 4 : 2;
            for (int i = 0; i < count; ++i)
                if (!in.number(&n[i]))
                    return path;
            // A mirrored point is stored as the new control point, so a run of T commands keeps
            // mirroring from one to the next.
            control = kind == 'Q' ? base + QPointF(n[0], n[1]) : mirrored;
            path.quadTo(control, base + (kind == 'Q' ? QPointF(n[2], n[3]) : QPointF(n[0], n[1])));
            curve = 'Q';
            break;
        }
        case 'A': {
            double rx = 0, ry = 0, rotation = 0, large = 0, sweep = 0;
            if (!in.number(&rx) || !in.number(&ry) || !in.number(&rotation) || !in.number(&large)
                || !in.number(&sweep) || !in.number(&a) || !in.number(&b))
                return path;
            arc_to(path, rx, ry, rotation, large != 0, sweep != 0, base + QPointF(a, b));
            break;
        }
        case 'Z':
            path.closeSubpath();
            path.moveTo(start); // what follows starts where this one did
            // Z takes no numbers, so repeating it for a number that follows would loop without
            // moving the cursor; with 0 the loop ends there.
            command = 0;
            break;
        default:
            return path; // a command these shapes never use
        }
    }
    return path;
}
