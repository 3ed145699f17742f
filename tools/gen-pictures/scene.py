"""The night scene: a roaring tyrannosaur on a ledge before a full moon,
cliffs with waterfalls, jungle below. Drawn sharp for the home hero and
blurred and darkened for the window background."""

import os

import numpy as np
from scipy import ndimage

import paint as P
import roster
import scenery as Z


def cliff(x0, x1, top, h, rs, steps=14):
    """A mesa: rough near-vertical faces, a broken top edge."""
    left = [(x0 + rs.uniform(-1, 1) * (x1 - x0) * 0.04, h * 1.02)]
    for i in range(1, 6):
        y = h - (h - top) * i / 5
        left.append((x0 + (x1 - x0) * (0.02 * i + rs.uniform(0, 0.04)), y))
    crest = []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * (0.12 + 0.76 * i / steps)
        crest.append((x, top + rs.uniform(-1, 1) * (h - top) * 0.03))
    right = []
    for i in range(5, 0, -1):
        y = h - (h - top) * i / 5
        right.append((x1 - (x1 - x0) * (0.02 * i + rs.uniform(0, 0.04)), y))
    return left + crest + right + [(x1, h * 1.02)]


def waterfall(lay, x, top, bottom, width, seed, strength=1.0):
    h, w = lay.shape[:2]
    rs = np.random.RandomState(seed)
    yy, xx = np.mgrid[0:h, 0:w]
    t = np.clip((yy - top) / max(1.0, bottom - top), 0, 1)
    half = width * (0.5 + 0.7 * t)
    inside = (np.abs(xx - x) < half) & (yy >= top) & (yy <= bottom)
    streaks = ndimage.gaussian_filter(rs.rand(h, w), (h / 40, 0.6))
    streaks = np.clip((streaks - streaks.mean()) * 25 + 0.6, 0, 1)
    edge = np.clip(1 - np.abs(xx - x) / np.maximum(half, 1), 0, 1) ** 0.5
    m = inside * edge * (0.55 + 0.45 * streaks)
    m = P.blur(m.astype(float), 0.8)
    lay = P.add(lay, Z.tint_layer("#D8C6FF", m * 0.75 * strength))
    mist = np.exp(-(((xx - x) / (width * 3.5)) ** 2 + ((yy - bottom) / (width * 1.6)) ** 2))
    lay = P.add(lay, Z.tint_layer("#B48CFF", mist * 0.35 * strength))
    return lay


def rex_masks(W, H):
    fig = roster.figure("tyrannosaurus", gape=32, head_tilt=34, neck_angle=68, droop=-4, arm=8)
    k = 5.3 * W / 1672.0
    x0, _, x1, _ = fig.shape.bounds
    view = (x1 - 0.47 * W / k, -0.24 * H / k, W / k)
    return Z.figure_masks(fig, (W, H), view, mirror=True)


def draw(W, H, seed=7):
    rs = np.random.RandomState(seed)
    sky = P.vertical_gradient(H, W, [(0, P.rgb("#140828")), (0.35, P.rgb("#2A1048")),
                                     (0.7, P.rgb("#4A2478")), (1, P.rgb("#1E0F36"))])
    lay = P.solid(sky, np.ones((H, W)))
    mx, my, mr = 0.6 * W, 0.3 * H, 0.2 * H
    lay = P.over(lay, P.solid(P.rgb("#F3ECFF"), Z.stars(H, W, seed, int(W * H / 2500), H * 0.6) * 0.8))
    disc, glow = Z.moon(H, W, mx, my, mr, seed + 1)
    lay = P.add(lay, glow, 0.9)
    lay = P.over(lay, disc)
    # thin clouds drifting over the lower moon
    cl = P.noise(H, W, seed + 2, octaves=5, base=3)
    cl = ndimage.gaussian_filter(cl, (2, 30))
    band = np.exp(-((np.arange(H) - H * 0.42) / (H * 0.07)) ** 2)[:, None]
    lay = P.over(lay, Z.tint_layer("#7E5CB8", np.clip((cl - 0.45) * 3, 0, 1) * band * 0.5))

    # far cliffs, hazy, with the thin bright lines of distant falls
    for x0, x1, top, fall in ((-0.05, 0.22, 0.36, 0.12), (0.16, 0.36, 0.46, 0.27), (0.82, 1.05, 0.4, 0.9)):
        m = Z.shapes_mask((W, H), [("poly", cliff(x0 * W, x1 * W, top * H, H, rs))])
        tex = P.noise(H, W, seed + 5, 5, 10)
        col = P.mix(P.rgb("#2E1A52"), P.rgb("#4A3078"), tex[..., None])
        lay = P.over(lay, P.solid(col, P.blur(m, 1.5) * 0.95))
        lay = waterfall(lay, fall * W, top * H + H * 0.01, H * 0.78, W * 0.006, seed + int(fall * 100), 0.7)
    # haze rising from the river valley
    haze = np.exp(-((np.arange(H) - H * 0.78) / (H * 0.12)) ** 2)[:, None] * np.ones((1, W))
    lay = P.over(lay, Z.tint_layer("#6A48A8", haze * P.noise(H, W, seed + 8, 3, 4) * 0.45))
    # nearer cliff on the left with a broad waterfall
    m = Z.shapes_mask((W, H), [("poly", cliff(-0.08 * W, 0.2 * W, 0.22 * H, H, rs))])
    tex = P.noise(H, W, seed + 9, 6, 14)
    col = P.mix(P.rgb("#160C28"), P.rgb("#2E1A4E"), tex[..., None])
    lay = P.over(lay, P.solid(col, m))
    lay = P.add(lay, Z.tint_layer("#9B78D8", Z.volume_light(m, W / 60, (0.6, -0.5, 0.5)) * m * 0.18))
    lay = waterfall(lay, 0.13 * W, 0.23 * H, H * 0.86, W * 0.014, seed + 11, 1.0)

    # jungle in the valley
    for depth, (col, base, amp, count) in enumerate((("#24143E", 0.8, 0.05, 10), ("#120A22", 0.88, 0.06, 8))):
        shapes = []
        for _ in range(count):
            x = rs.uniform(0.15, 1.0) * W
            shapes += Z.palm(x, H * (base + 0.03), H * rs.uniform(0.12, 0.2) * (1 + depth * 0.4), rs,
                             lean=rs.uniform(-0.25, 0.25), leaves=11, leaf_len=H * 0.07 * (1 + depth * 0.4))
        jm = np.maximum(Z.shapes_mask((W, H), shapes), Z.treeline(W, H, H * base, H * amp, seed + 30 + depth, 40))
        lay = P.over(lay, Z.tint_layer(col, P.blur(jm, 1.6 - depth), 0.95))

    # the ledge and the tyrannosaur roaring at the sky
    ledge = [(0.36 * W, 0.79 * H), (0.44 * W, 0.76 * H), (0.6 * W, 0.755 * H), (0.78 * W, 0.77 * H),
             (0.92 * W, 0.74 * H), (1.02 * W, 0.73 * H), (1.02 * W, 1.02 * H)]
    lm = Z.shapes_mask((W, H), [("poly", P.chaikin(ledge, 2, closed=False) + [(0.5 * W, 1.02 * H),
                                                                             (0.39 * W, 0.86 * H)])])
    ltex = P.noise(H, W, seed + 13, 6, 16)
    lay = P.over(lay, P.solid(P.mix(P.rgb("#0D0915"), P.rgb("#2A1A40"), ltex[..., None]), lm))
    near, far, eye, er, _ = rex_masks(W, H)
    lay = Z.paint_figure(lay, near, far, eye, er, "#241830", (-0.6, -0.8), seed + 14, rim="#D9C4FF",
                         eye_col="#C9A8FF", rim_px=W / 420)
    # the roar lights the haze around the head a little
    vig = np.clip(P.radial(H, W, W * 0.55, H * 0.45, W * 0.7), 0, 1) ** 2
    lay[..., :3] *= (1 - 0.4 * vig)[..., None]
    grain = (np.random.RandomState(seed + 20).rand(H, W) - 0.5) * 0.03
    lay[..., :3] += grain[..., None]
    lay[..., 3] = 1
    return lay


def write_all(folder):
    hero = draw(1672, 941)
    P.save_jpeg(P.to_image(hero, "RGB"), os.path.join(folder, "home-hero.jpg"), quality=88)
    back = draw(1280, 720)
    back = P.blur(back, 7.0)
    back[..., :3] *= 0.62
    P.save_jpeg(P.to_image(back, "RGB"), os.path.join(folder, "background.jpg"), quality=86)
