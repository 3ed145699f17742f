"""Vector silhouettes: the union of a species' body model written as one SVG path."""

import os

from shapely.affinity import scale, translate

import body as B
import roster

FILL = "#EDE4FF"
SIZE = 200.0  # longest side of the viewBox
MARGIN = 4.0


def normalised(geom):
    """Flip y (SVG grows downwards) and fit the shape into SIZE with a margin."""
    g = scale(geom, 1, -1, origin=(0, 0))
    x0, y0, x1, y1 = g.bounds
    k = (SIZE - 2 * MARGIN) / max(x1 - x0, y1 - y0)
    g = scale(translate(g, -x0, -y0), k, k, origin=(0, 0))
    g = translate(g, MARGIN, MARGIN)
    return g.simplify(0.18, preserve_topology=True)


def ring_path(coords):
    pts = list(coords)[:-1]
    out = ["M%.1f %.1f" % pts[0]]
    out += ["L%.1f %.1f" % p for p in pts[1:]]
    return "".join(out) + "Z"


def svg(geom):
    g = normalised(geom)
    _, _, x1, y1 = g.bounds
    w, h = x1 + MARGIN, y1 + MARGIN
    parts = []
    for p in getattr(g, "geoms", [g]):
        parts.append(ring_path(p.exterior.coords))
        parts += [ring_path(r.coords) for r in p.interiors]
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %.0f %.0f" width="%.0f" height="%.0f">\n'
            '<path fill="%s" fill-rule="evenodd" d="%s"/>\n</svg>\n'
            % (w, h, w, h, FILL, "".join(parts)))


def shape_of(species_id):
    return B.largest_only(roster.figure(species_id).shape)


def write_all(folder):
    for sid in roster.IDS + ["default"]:
        with open(os.path.join(folder, sid + ".svg"), "w") as f:
            f.write(svg(shape_of(sid)))
