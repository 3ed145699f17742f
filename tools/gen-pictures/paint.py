"""Small raster toolkit shared by every picture: float RGBA layers in numpy,
anti-aliased shape masks (drawn large with PIL, then reduced), blur, noise.

Layers are premultiplied float arrays of shape (h, w, 4), values 0..1, so
compositing is a plain "over" and blurring a layer never darkens its edges.
"""

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

SUPER = 3  # supersampling factor for shape masks

PALETTE = {
    "night": "#0D0915",
    "deep": "#2A1048",
    "violet": "#9B4DFF",
    "lilac": "#B48CFF",
    "moon": "#F3ECFF",
}


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def mix(a, b, t):
    return a + (b - a) * t


def mask(size, draw_fn, ss=SUPER):
    """Coverage mask (h, w) in 0..1. draw_fn(draw, s) paints white with
    coordinates multiplied by s."""
    w, h = size
    im = Image.new("L", (w * ss, h * ss), 0)
    draw_fn(ImageDraw.Draw(im), ss)
    if ss != 1:
        im = im.resize((w, h), Image.LANCZOS)
    return np.asarray(im, dtype=np.float64) / 255.0


def polygons_mask(size, polygons, holes=(), ss=SUPER):
    def draw(d, s):
        for poly in polygons:
            d.polygon([(x * s, y * s) for x, y in poly], fill=255)
        for poly in holes:
            d.polygon([(x * s, y * s) for x, y in poly], fill=0)
    return mask(size, draw, ss)


def shapely_mask(size, geom, ss=SUPER, offset=(0.0, 0.0), scale=1.0):
    """Mask of a shapely (Multi)Polygon, interiors cut out."""
    ox, oy = offset

    def tr(coords):
        return [((x * scale + ox) * ss, (y * scale + oy) * ss) for x, y in coords]

    def draw(d, s):
        geoms = getattr(geom, "geoms", [geom])
        for g in geoms:
            d.polygon(tr(g.exterior.coords), fill=255)
            for ring in g.interiors:
                d.polygon(tr(ring.coords), fill=0)
    return mask(size, draw, ss)


def blur(a, sigma):
    if sigma <= 0:
        return a
    if a.ndim == 3:
        return ndimage.gaussian_filter(a, (sigma, sigma, 0), mode="nearest")
    return ndimage.gaussian_filter(a, sigma, mode="nearest")


def noise(h, w, seed, octaves=5, base=4, persistence=0.55):
    """Fractal value noise in roughly 0..1."""
    rs = np.random.RandomState(seed)
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cells = base * (2 ** o)
        gh, gw = max(2, int(cells * h / max(h, w)) + 2), max(2, int(cells * w / max(h, w)) + 2)
        grid = rs.rand(gh, gw)
        layer = ndimage.zoom(grid, (h / (gh - 1), w / (gw - 1)), order=3, mode="nearest")[:h, :w]
        out += amp * layer
        total += amp
        amp *= persistence
    out /= total
    return np.clip((out - out.mean()) * 2.2 + 0.5, 0, 1)


def layer(h, w):
    return np.zeros((h, w, 4))


def solid(colour, alpha):
    """Premultiplied layer from a colour (3,) or (h,w,3) and an alpha (h,w)."""
    c = np.asarray(colour, dtype=np.float64)
    a = alpha[..., None]
    if c.ndim == 1:
        c = c[None, None, :]
    return np.concatenate([c * a, a], axis=2)


def over(dst, src):
    """src over dst, both premultiplied."""
    return src + dst * (1.0 - src[..., 3:4])


def add(dst, src, amount=1.0):
    """Additive light (keeps alpha of dst, raises it where light lands)."""
    out = dst.copy()
    out[..., :3] += src[..., :3] * amount
    out[..., 3] = np.maximum(dst[..., 3], np.clip(src[..., 3] * amount, 0, 1))
    return out


def vertical_gradient(h, w, stops):
    """stops: list of (t, colour array). Returns (h, w, 3)."""
    t = np.linspace(0, 1, h)
    ts = [s[0] for s in stops]
    cols = np.array([s[1] for s in stops])
    chans = [np.interp(t, ts, cols[:, i]) for i in range(3)]
    col = np.stack(chans, axis=1)
    return np.repeat(col[:, None, :], w, axis=1)


def radial(h, w, cx, cy, r):
    yy, xx = np.mgrid[0:h, 0:w]
    return np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r


def to_image(lay, mode="RGBA"):
    a = np.clip(lay[..., 3:4], 0, 1)
    if mode == "RGB":
        rgbv = np.clip(lay[..., :3], 0, 1)
        return Image.fromarray((rgbv * 255 + 0.5).astype(np.uint8), "RGB")
    safe = np.where(a > 1e-6, a, 1.0)
    rgbv = np.clip(lay[..., :3] / safe, 0, 1)
    out = np.concatenate([rgbv, a], axis=2)
    return Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGBA")


def save_jpeg(img, path, min_kb=None, max_kb=None, quality=88):
    """Baseline JPEG; with a size window, picks the best quality inside it."""
    import io
    img = img.convert("RGB")

    def encode(q):
        buf = io.BytesIO()
        img.save(buf, "JPEG", quality=q, optimize=True, progressive=False, subsampling=0 if q >= 90 else 2)
        return buf.getvalue()

    data = encode(quality)
    if max_kb is not None:
        best = None
        for q in range(95, 20, -3):
            d = encode(q)
            if len(d) <= max_kb * 1024:
                best = d
                break
        data = best if best is not None else encode(20)
        if min_kb is not None and len(data) < min_kb * 1024:
            raise RuntimeError("%s: %d bytes at the best quality, below %d KB" % (path, len(data), min_kb))
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def save_png(img, path):
    img.save(path, "PNG", optimize=True)


def chaikin(poly, iterations=3, closed=True):
    """Rounds the corners of a polygon (corner cutting)."""
    pts = [tuple(p) for p in poly]
    for _ in range(iterations):
        out = []
        n = len(pts)
        rng = range(n) if closed else range(n - 1)
        if not closed:
            out.append(pts[0])
        for i in rng:
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            out.append((0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1))
            out.append((0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1))
        if not closed:
            out.append(pts[-1])
        pts = out
    return pts
