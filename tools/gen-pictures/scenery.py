"""Night jungle and swamp pieces in pixel coordinates (y down): palms, ferns,
canopy blobs, cliffs, water, moon, stars, and the painted figure of a species."""

import math

import numpy as np
from PIL import ImageDraw
from shapely.affinity import scale as sscale, translate as stranslate

import marks
import paint as P


def shapes_mask(size, shapes, ss=2):
    """shapes: ("poly", pts) or ("ellipse", cx, cy, rx, ry)."""
    def draw(d, s):
        for sh in shapes:
            if sh[0] == "poly":
                d.polygon([(x * s, y * s) for x, y in sh[1]], fill=255)
            else:
                _, cx, cy, rx, ry = sh
                d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s], fill=255)
    return P.mask(size, draw, ss)


def leaf(p0, angle, length, width, droop, rs):
    a = math.radians(angle)
    p1 = (p0[0] + math.cos(a) * length, p0[1] - math.sin(a) * length + droop)
    return ("poly", marks.slash_polygon(p0, p1, width, bend=droop * 0.35 * (1 if math.cos(a) > 0 else -1),
                                        n=20, head=0.55))


def palm(x, base, height, rs, lean=0.0, leaves=9, leaf_len=None):
    top = (x + lean * height, base - height)
    trunk = marks.slash_polygon((x, base + 4), top, height * 0.05, bend=lean * height * 0.3, n=24, head=1.0)
    # keep the trunk thick at the ground: a wide base wedge
    out = [("poly", trunk), ("poly", [(x - height * 0.035, base + 4), (x + height * 0.035, base + 4),
                                      ((x + top[0]) / 2, (base + top[1]) / 2)])]
    ll = leaf_len or height * 0.45
    for i in range(leaves):
        ang = -20 + 220 * i / (leaves - 1) + rs.uniform(-10, 10)
        droop = ll * (0.45 + 0.45 * abs(math.cos(math.radians(ang))))
        out.append(leaf(top, ang, ll * rs.uniform(0.75, 1.1), ll * 0.1, droop, rs))
    return out


def fern(x, base, size, rs, fronds=7):
    out = []
    for i in range(fronds):
        ang = 25 + 130 * i / (fronds - 1) + rs.uniform(-8, 8)
        length = size * rs.uniform(0.7, 1.05)
        a = math.radians(ang)
        p1 = (x + math.cos(a) * length, base - math.sin(a) * length * 0.8 + length * 0.25)
        bend = length * 0.18 * (1 if math.cos(a) > 0 else -1)
        out.append(("poly", marks.slash_polygon((x, base), p1, size * 0.05, bend, n=18, head=0.9)))
        # leaflets along the frond
        for k in range(1, 9):
            t = k / 9
            px = x + (p1[0] - x) * t
            py = base + (p1[1] - base) * t - math.sin(math.pi * t) * bend * 0.5
            lw = size * 0.22 * (1 - t * 0.7)
            for side in (-1, 1):
                la = a + side * 1.1
                q = (px + math.cos(la) * lw, py - math.sin(la) * lw + lw * 0.3)
                out.append(("poly", marks.slash_polygon((px, py), q, size * 0.035, 0, n=8, head=1.0)))
    return out


def treeline(w, h, base, amp, seed, bumps=18):
    """Mask of a forest edge: everything below a bumpy crown line."""
    rs = np.random.RandomState(seed)
    x = np.arange(w)
    line = np.zeros(w)
    for octave, a in ((bumps, 1.0), (bumps * 3, 0.4), (bumps * 9, 0.15)):
        pts = rs.rand(octave + 3)
        line += a * np.interp(x, np.linspace(0, w, octave + 3), pts)
    # crowns are rounded: take the upper envelope of little arcs
    line = base - amp * (line - line.min()) / (line.max() - line.min())
    yy = np.arange(h)[:, None]
    m = (yy >= line[None, :]).astype(float)
    return P.blur(m, 1.0)


def canopy(x, y, r, rs, blobs=7):
    out = []
    for _ in range(blobs):
        out.append(("ellipse", x + rs.uniform(-r, r), y + rs.uniform(-r * 0.4, r * 0.3),
                    r * rs.uniform(0.4, 0.7), r * rs.uniform(0.3, 0.5)))
    return out


def ridge(w, base, amp, rs, steps=40, jag=0.5):
    """Polygon of a hill or cliff line from the left to the right edge down to the bottom."""
    pts = []
    y = base
    for i in range(steps + 1):
        x = w * i / steps
        y += rs.uniform(-amp, amp) * jag
        y = min(max(y, base - amp * 2), base + amp)
        pts.append((x, y))
    return [(-5, 10 ** 4)] + [(-5, pts[0][1])] + pts + [(w + 5, pts[-1][1]), (w + 5, 10 ** 4)]


def tint_layer(colour, m, alpha=1.0):
    return P.solid(P.rgb(colour) if isinstance(colour, str) else colour, np.clip(m * alpha, 0, 1))


def moon(h, w, cx, cy, r, seed):
    """Moon disc with soft mottling, plus its wide glow (premultiplied layers)."""
    d = P.radial(h, w, cx, cy, r)
    disc = np.clip((1.0 - d) * r * 0.8, 0, 1)
    mott = P.noise(h, w, seed, octaves=4, base=max(4, int(w / r * 2.5)))
    maria = np.clip((mott - 0.55) * 4, 0, 1)
    col = P.mix(P.rgb("#F6F0FF")[None, None, :], P.rgb("#C4B2E2")[None, None, :], maria[..., None] * 0.6)
    col = col * (1 - 0.18 * np.clip(d, 0, 1)[..., None] ** 3)
    glow = np.exp(-np.maximum(d - 1, 0) * 2.2) * 0.55 + np.exp(-np.maximum(d - 1, 0) * 0.5) * 0.22
    glow = glow * (d > 0.98)
    return P.solid(col, disc), P.solid(P.rgb("#B48CFF"), np.clip(glow, 0, 1))


def stars(h, w, seed, count, max_y):
    rs = np.random.RandomState(seed)
    a = np.zeros((h, w))
    ys = (rs.rand(count) ** 1.6 * max_y).astype(int)
    xs = rs.randint(0, w, count)
    a[ys.clip(0, h - 1), xs] = rs.uniform(0.3, 1.0, count)
    return np.clip(P.blur(a, 0.7) * 3, 0, 1)


def water(lay, top, seed, moon_x):
    """Still swamp water from row top down: the scene above mirrored,
    darkened and rippled, with a glitter path under the moon."""
    h, w = lay.shape[:2]
    depth = h - top
    rows = np.clip(2 * top - np.arange(top, h) - 1, 0, h - 1)
    refl = lay[rows].copy()
    wobble = (np.sin(np.arange(depth) * 0.9) * (1 + np.arange(depth) / depth * 3)).astype(int)
    for i in range(depth):
        refl[i] = np.roll(refl[i], wobble[i], axis=0)
    fade = np.linspace(0.55, 0.25, depth)[:, None, None]
    refl[..., :3] = refl[..., :3] * fade + P.rgb("#120A20")[None, None, :] * (1 - fade)
    out = lay.copy()
    out[top:, :, :3] = refl[..., :3]
    streak = np.exp(-((np.arange(w)[None, :] - moon_x) / (w * 0.06)) ** 2)
    from scipy import ndimage
    glints = ndimage.gaussian_filter(np.random.RandomState(seed).rand(depth, w), (0.5, 4))
    sparkle = np.clip((glints - np.quantile(glints, 0.93)) * 40, 0, 1) * streak
    out[top:, :, :3] += (P.rgb("#C9A8FF")[None, None, :] * sparkle[..., None] * 0.35)
    out[top:top + 2, :, :3] = out[top:top + 2, :, :3] * 0.6 + P.rgb("#6A4A9A") * 0.4
    return out


# --- painting a species ----------------------------------------------------

def figure_masks(fig, size, view, mirror=False, ss=2):
    """Masks of the near and far parts and the eye position, for a view
    (x0, y0, units across) mapped onto a square-ish canvas of size (w, h)."""
    w, h = size
    x0, y0, span = view
    k = w / span

    def to_px(g):
        g = stranslate(g, -x0, -y0)
        g = sscale(g, k, -k, origin=(0, 0))
        g = stranslate(g, 0, h)
        if mirror:
            g = sscale(g, -1, 1, origin=(w / 2, 0))
        return g

    near = P.shapely_mask(size, to_px(fig.near), ss) if not fig.near.is_empty else np.zeros((h, w))
    far = P.shapely_mask(size, to_px(fig.far), ss) if not fig.far.is_empty else np.zeros((h, w))
    def pt(x, y):
        px, py = (x - x0) * k, h - (y - y0) * k
        return (w - px if mirror else px, py)

    mouth = [pt(*p) for p in fig.mouth]
    line = np.zeros((h, w))
    if mouth:
        line = P.mask(size, lambda d, s: d.line([(x * s, y * s) for x, y in mouth], fill=255,
                                                width=max(1, int(k * 0.5 * s)), joint="curve"), ss)
    # the eye stays a glint, however close the view
    return near, far, pt(*fig.eye), min(fig.eye_r * k, w / 90), line


def volume_light(m, radius, light):
    """Lambert light on a rounded height field raised from a mask's outline."""
    from scipy import ndimage
    dist = ndimage.distance_transform_edt(m > 0.5)
    height = np.sqrt(np.clip(dist / radius, 0, 1)) * radius * 0.9
    height = P.blur(height, 1.0)
    gy, gx = np.gradient(height)
    lx, ly, lz = light
    norm = np.sqrt(gx ** 2 + gy ** 2 + 1.0)
    return np.clip((-gx * lx - gy * ly + lz) / norm, 0, 1)


def paint_figure(canvas, near, far, eye, eye_r, skin, light_dir, seed, rim="#C9A8FF", eye_col="#FFC65C",
                 rim_px=None, lines=None):
    """Lays a shaded animal over the canvas: dark purple-tinted skin lit as a
    rounded form, a moonlit rim, mottled texture, the far limbs in shadow and
    a glinting eye."""
    h, w = near.shape
    skin = P.mix(P.rgb(skin), P.rgb("#3A1E5E"), 0.3)
    lx, ly = light_dir
    tex = P.noise(h, w, seed, octaves=5, base=8)
    fine = P.noise(h, w, seed + 2, octaves=3, base=40)
    stripes = 0.5 + 0.5 * np.sin((np.arange(w)[None, :] * 0.08 + tex * 7.0))
    lit = volume_light(near, w / 30, (lx * 0.8, ly * 0.8, 0.45))
    tone = 0.28 + 0.95 * lit
    body = skin[None, None, :] * tone[..., None] * (0.72 + 0.4 * tex[..., None]) \
        * (0.88 + 0.12 * stripes[..., None]) * (0.9 + 0.2 * fine[..., None])
    far_col = skin[None, None, :] * 0.42 * (0.8 + 0.3 * tex[..., None])
    canvas = P.over(canvas, P.solid(far_col, far))
    canvas = P.over(canvas, P.solid(body, near))
    # pale belly and throat, dark saddle marks along the back
    band = max(2, int(w / 28))
    belly = P.blur(np.clip(near - np.roll(near, -band, axis=0), 0, 1), band * 0.6) * near
    canvas = P.over(canvas, tint_layer(P.mix(skin, P.rgb("#D8C8C0"), 0.55), belly * 0.45))
    back = P.blur(np.clip(near - np.roll(near, band * 2, axis=0), 0, 1), band * 0.5) * near
    marks_ = np.clip((np.sin(np.arange(w)[None, :] * (9.0 / w) * 6.28 + tex * 5) - 0.35) * 3, 0, 1)
    canvas = P.over(canvas, tint_layer("#120A18", back * marks_ * 0.45))
    # moonlit rim on the side facing the light
    rim_px = rim_px or w / 55
    shift = (int(round(-ly * rim_px)), int(round(-lx * rim_px)))
    rim_m = np.clip(near - np.roll(np.roll(near, shift[0], axis=0), shift[1], axis=1), 0, 1)
    rim_m = P.blur(rim_m, 0.8) * near
    canvas = P.add(canvas, tint_layer(rim, rim_m * 0.7))
    if lines is not None:
        canvas = P.over(canvas, tint_layer("#0A0610", lines * near * 0.8))
    ex, ey = eye
    er = max(1.6, eye_r)
    d = P.radial(h, w, ex, ey, er)
    canvas = P.over(canvas, tint_layer("#140A1E", np.clip((1.5 - d) * 2, 0, 1)))
    canvas = P.over(canvas, tint_layer(eye_col, np.clip((1.0 - d) * er, 0, 1)))
    canvas = P.add(canvas, tint_layer(eye_col, np.exp(-d * d * 0.4) * 0.3))
    glint = P.radial(h, w, ex - er * 0.3, ey - er * 0.3, er * 0.35)
    canvas = P.add(canvas, tint_layer("#FFFFFF", np.clip(1 - glint, 0, 1) * 0.9))
    return canvas
