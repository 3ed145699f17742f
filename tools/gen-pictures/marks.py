"""The brand marks: the glowing claw slashes and the stone skull logo."""

import math

import numpy as np
from scipy import ndimage

import paint as P


def slash_polygon(p0, p1, width, bend=0.0, n=48, head=0.8):
    """A claw slash: a gently bent stroke from p0 to p1 that swells and then
    tapers to a point at both ends (blunter at the start, sharp at the end)."""
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    cx, cy = (x0 + x1) / 2 + nx * bend, (y0 + y1) / 2 + ny * bend
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        # quadratic Bezier through the bent control point
        px = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        py = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        tx = 2 * (1 - t) * (cx - x0) + 2 * t * (x1 - cx)
        ty = 2 * (1 - t) * (cy - y0) + 2 * t * (y1 - cy)
        tl = math.hypot(tx, ty) or 1.0
        qx, qy = -ty / tl, tx / tl
        w = width * math.sin(math.pi * t ** head) ** 0.9 / 2
        left.append((px + qx * w, py + qy * w))
        right.append((px - qx * w, py - qy * w))
    return left + right[::-1]


def three_slashes(centre, direction, length, spacing, width, bend):
    cx, cy = centre
    dx, dy = direction
    dl = math.hypot(dx, dy)
    dx, dy = dx / dl, dy / dl
    nx, ny = -dy, dx
    out = []
    for k, scale in ((-1, 0.86), (0, 1.0), (1, 0.9)):
        mx, my = cx + nx * spacing * k, cy + ny * spacing * k
        half = length * scale / 2
        # the outer slashes start a little further along, like a raking paw
        shift = 0.06 * length * k
        p0 = (mx - dx * (half - shift), my - dy * (half - shift))
        p1 = (mx + dx * (half + shift), my + dy * (half + shift))
        out.append((p0, p1, width * scale))
    return out


def glowing_slashes(size, slashes, bend, glow=7.0):
    """Premultiplied layer of violet slashes with a hot core and soft glow."""
    w, h = size
    body = P.polygons_mask(size, [slash_polygon(a, b, wd, bend) for a, b, wd in slashes])
    core = P.polygons_mask(size, [slash_polygon(a, b, wd * 0.38, bend) for a, b, wd in slashes])
    core = P.blur(core, 0.6)
    lay = P.layer(h, w)
    lay = P.over(lay, P.solid(P.rgb("#6A22D6"), np.clip(P.blur(body, glow * 2.2) * 0.55, 0, 1)))
    lay = P.over(lay, P.solid(P.rgb("#9B4DFF"), np.clip(P.blur(body, glow) * 0.95, 0, 1)))
    lay = P.over(lay, P.solid(P.rgb("#B48CFF"), body))
    lay = P.over(lay, P.solid(P.rgb("#F4EDFF"), core * 0.95))
    return lay


def claw_marks(path):
    size = (400, 240)
    slashes = three_slashes((200, 122), (1.0, -0.58), 250, 40, 22, 0)
    lay = glowing_slashes(size, slashes, bend=-9, glow=6.0)
    img = P.to_image(lay)
    # nothing may remain along the border: the picture is laid over anything
    a = np.asarray(img)[..., 3]
    assert a[0].max() == 0 and a[-1].max() == 0 and a[:, 0].max() == 0 and a[:, -1].max() == 0
    P.save_png(img, path)


# --- the skull -------------------------------------------------------------

CRANIUM = [(120, 150), (190, 116), (262, 122), (332, 138), (396, 163), (442, 188), (466, 214),
           (474, 244), (464, 268), (400, 280), (330, 290), (260, 298), (200, 304), (152, 318),
           (122, 346), (94, 322), (76, 272), (78, 212), (94, 176)]
MANDIBLE = [(122, 332), (165, 318), (225, 324), (295, 334), (365, 346), (425, 360), (450, 370),
            (440, 388), (395, 394), (325, 400), (255, 400), (195, 392), (148, 374), (114, 354)]
ORBIT = [(190, 160), (214, 148), (230, 164), (222, 196), (207, 224), (194, 202), (184, 178)]
ANTORBITAL = [(250, 190), (292, 172), (345, 180), (384, 205), (350, 228), (292, 244), (258, 230)]
TEMPORAL = [(116, 206), (156, 196), (170, 222), (160, 270), (134, 288), (112, 258)]
NOSTRIL = [(420, 198), (440, 198), (452, 212), (434, 222), (418, 212)]
JAW_HOLE = [(190, 352), (236, 346), (266, 358), (238, 372), (196, 368)]


def tooth(x, y, length, width, down=True):
    s = 1 if down else -1
    return [(x - width / 2, y), (x + width / 2, y), (x + width * 0.15, y + s * length)]


def teeth():
    upper, lower = [], []
    for i, x in enumerate(range(214, 462, 22)):
        t = (x - 214) / 248
        yy = np.interp(x, [200, 260, 330, 400, 464], [304, 298, 290, 280, 268])
        upper.append(tooth(x, yy - 2, 16 + 18 * math.sin(math.pi * min(1, t * 1.3)), 12))
    for x in range(226, 430, 24):
        yy = np.interp(x, [225, 295, 365, 425], [324, 334, 346, 360])
        t = (x - 226) / 204
        lower.append(tooth(x, yy + 2, 12 + 12 * math.sin(math.pi * t), 11, down=False))
    return upper, lower


def stone(h, w, shape, seed, base, light):
    """Shade a shape as carved stone: a bevelled height field from the
    distance to the edge plus fractal noise, lit from the upper left."""
    inside = shape > 0.5
    dist = ndimage.distance_transform_edt(inside)
    height = np.clip(dist / 11.0, 0, 1) ** 0.7
    grain = P.noise(h, w, seed, octaves=6, base=6)
    height = height * 12 + grain * 5 + P.noise(h, w, seed + 1, octaves=3, base=3) * 3
    height = P.blur(height, 1.2)
    gy, gx = np.gradient(height)
    lx, ly, lz = -0.55, -0.65, 0.52
    nz = 1.0
    norm = np.sqrt(gx ** 2 + gy ** 2 + nz ** 2)
    lambert = np.clip((-gx * lx - gy * ly + nz * lz) / norm, 0, 1)
    tint = P.mix(base * 0.45, light, lambert[..., None] ** 1.3)
    tint = tint * (0.74 + 0.42 * grain[..., None])
    # cracks: thin dark ridges of a sharper noise
    crack = np.abs(P.noise(h, w, seed + 7, octaves=4, base=5) - 0.5) < 0.009
    tint[crack & inside] *= 0.72
    return np.clip(tint, 0, 1)


def logo(path):
    size = 512
    h = w = size
    upper, lower = teeth()
    round_ = P.chaikin
    cranium = P.polygons_mask((w, h), [round_(CRANIUM)] + upper)
    mandible = P.polygons_mask((w, h), [round_(MANDIBLE)] + lower)
    skull = np.clip(cranium + mandible, 0, 1)
    holes = P.polygons_mask((w, h), [round_(p, 2) for p in (ORBIT, ANTORBITAL, TEMPORAL, NOSTRIL, JAW_HOLE)])

    base = P.rgb("#5A4E6E")
    light = P.rgb("#D9CFE6")
    shade = stone(h, w, skull * (1 - holes), 11, base, light)

    lay = P.layer(h, w)
    # a dark violet halo keeps the outline readable on any backdrop
    lay = P.over(lay, P.solid(P.rgb("#2A1048"), np.clip(P.blur(skull, 9) * 1.1, 0, 0.85)))
    lay = P.over(lay, P.solid(shade, skull))
    # sockets: deep shadow with a faint violet glow inside the eye
    socket = P.rgb("#0D0915")
    lay = P.over(lay, P.solid(socket, holes * skull))
    inner = np.clip(P.blur(holes, 6) - 0.35, 0, 1) * holes
    ember = np.exp(-P.radial(h, w, 207, 188, 9.0) ** 2)
    lay = P.add(lay, P.solid(P.rgb("#B48CFF"), ember * 0.95))
    lay = P.over(lay, P.solid(P.rgb("#000000"), inner * 0.25))

    # claw flashes raking across the skull
    slashes = three_slashes((280, 262), (1.0, -0.85), 330, 46, 26, 0)
    lay = P.over(lay, glowing_slashes((w, h), slashes, bend=-14, glow=9.0))
    P.save_png(P.to_image(lay), path)
