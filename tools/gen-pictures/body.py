"""A parametric side-view body model for the species.

An animal is a smooth spine (tail tip to the back of the head) whose radius
varies along it, limbs made of tapered segments, a head outline placed at the
end of the neck, and species features (horns, frills, plates, sails, crests,
wings, spikes) as extra polygons. Coordinates: x forwards (the animal faces
+x), y up, ground at y = 0. The union of all parts is one silhouette.
"""

import math

from shapely.affinity import rotate, scale, translate
from shapely.geometry import MultiPolygon, Point, Polygon
from shapely.ops import unary_union


def catmull(points, samples=8):
    """Catmull-Rom through (x, y, r) control points."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(3)))
    out.append(tuple(points[-1]))
    return out


def tube(points, samples=8, res=10):
    """Union of the hulls of consecutive circles along a smoothed chain."""
    pts = catmull(points, samples) if len(points) > 2 else list(points)
    parts = []
    prev = None
    for x, y, r in pts:
        c = Point(x, y).buffer(max(r, 0.05), res)
        parts.append(c if prev is None else prev.union(c).convex_hull)
        prev = c
    return unary_union(parts)


class Spine:
    def __init__(self, points):
        self.ctrl = points
        self.pts = catmull(points, 10)
        # cumulative length for a 0..1 parameter
        self.s = [0.0]
        for (x0, y0, _), (x1, y1, _) in zip(self.pts, self.pts[1:]):
            self.s.append(self.s[-1] + math.hypot(x1 - x0, y1 - y0))

    def at(self, t):
        """(x, y, r, tangent angle) at fraction t of the length from the tail tip."""
        target = t * self.s[-1]
        for i in range(1, len(self.s)):
            if self.s[i] >= target:
                a, b = self.pts[i - 1], self.pts[i]
                seg = self.s[i] - self.s[i - 1] or 1.0
                f = (target - self.s[i - 1]) / seg
                x = a[0] + (b[0] - a[0]) * f
                y = a[1] + (b[1] - a[1]) * f
                r = a[2] + (b[2] - a[2]) * f
                return x, y, r, math.atan2(b[1] - a[1], b[0] - a[0])
        x, y, r = self.pts[-1]
        a = self.pts[-2]
        return x, y, r, math.atan2(y - a[1], x - a[0])

    def top(self, t, lift=0.0):
        """Point on the upper surface (left of the direction of travel)."""
        x, y, r, ang = self.at(t)
        nx, ny = -math.sin(ang), math.cos(ang)
        if ny < 0:
            nx, ny = -nx, -ny
        return x + nx * (r + lift), y + ny * (r + lift), ang

    def bottom(self, t, drop=0.0):
        x, y, r, ang = self.at(t)
        nx, ny = math.sin(ang), -math.cos(ang)
        if ny > 0:
            nx, ny = -nx, -ny
        return x + nx * (r + drop), y + ny * (r + drop), ang

    def shape(self):
        return tube(self.ctrl, 10, 12)


def poly(points):
    return Polygon(points).buffer(0)


def placed(geom, origin, angle_deg, sx=1.0, sy=1.0):
    """Geometry drawn in a local frame (origin 0,0, facing +x), scaled, turned and moved."""
    g = scale(geom, sx, sy, origin=(0, 0))
    g = rotate(g, angle_deg, origin=(0, 0))
    return translate(g, origin[0], origin[1])


def spike(base_a, base_b, tip):
    return poly([base_a, tip, base_b])


def dorsal_row(spine, t0, t1, n, height, width, lean=0.0, kind="plate"):
    """Plates or spikes standing on the back between t0 and t1. height and
    width may be callables of the position u in 0..1 along the row."""
    out = []
    for i in range(n):
        u = i / max(1, n - 1)
        t = t0 + (t1 - t0) * u
        hgt = height(u) if callable(height) else height
        wid = width(u) if callable(width) else width
        x, y, ang = spine.top(t, -0.5)
        dx, dy = math.cos(ang), math.sin(ang)
        nx, ny = -dy, dx
        if ny < 0:
            nx, ny = -nx, -ny
        tipx = x + nx * hgt - dx * lean * hgt
        tipy = y + ny * hgt - dy * lean * hgt
        a = (x - dx * wid / 2, y - dy * wid / 2)
        b = (x + dx * wid / 2, y + dy * wid / 2)
        if kind == "plate":
            # a rounded diamond, widest a little above the back
            mx, my = x + nx * hgt * 0.42, y + ny * hgt * 0.42
            out.append(poly([a, (mx - dx * wid * 0.62, my - dy * wid * 0.62), (tipx, tipy),
                             (mx + dx * wid * 0.62, my + dy * wid * 0.62), b]))
        else:
            out.append(spike(a, b, (tipx, tipy)))
    return out


def sail(spine, t0, t1, height):
    pts = []
    n = 16
    for i in range(n + 1):
        u = i / n
        x, y, _ = spine.top(t0 + (t1 - t0) * u, -1.0)
        pts.append((x, y))
    for i in range(n, -1, -1):
        u = i / n
        x, y, _ = spine.top(t0 + (t1 - t0) * u, height * math.sin(math.pi * u) ** 0.8)
        pts.append((x, y))
    return poly(pts)


def union(parts):
    g = unary_union([p for p in parts if p is not None and not p.is_empty])
    # close tiny gaps between touching parts so the silhouette is one shape
    return g.buffer(0.35, 8).buffer(-0.35, 8)


def largest_only(g):
    if isinstance(g, MultiPolygon):
        return max(g.geoms, key=lambda p: p.area)
    return g


def t_at_x(spine, x):
    """Spine parameter of the sample nearest to the given x (the spine runs
    tail to head, so x grows along it)."""
    best, bt = None, 0.0
    for i, (px, _, _) in enumerate(spine.pts):
        d = abs(px - x)
        if best is None or d < best:
            best, bt = d, spine.s[i] / spine.s[-1]
    return bt
