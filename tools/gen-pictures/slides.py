"""The home page's pictures: the two news slides (a long-necked dinosaur on
a cliff at dusk; a skull among glowing crystals in a cave, which the event
panel shows too) and the account card's banner (a fossil tyrannosaur skull
on a rock in violet mist). The third slide is the home hero (scene.py)."""

import os

import numpy as np

import marks as M
import paint as P
import roster
import scenery as Z


def skull_masks(size, cx, cy, scale, mirror=False):
    """The logo's skull outline placed with its 512 px drawing centred at
    (cx, cy) and scaled: masks of the bone and of its openings."""
    w, h = size

    def place(poly):
        out = []
        for x, y in poly:
            dx = (x - 256) * scale
            out.append((cx - dx if mirror else cx + dx, cy + (y - 256) * scale))
        return out

    upper, lower = M.teeth()
    cranium = P.polygons_mask(size, [place(P.chaikin(M.CRANIUM))] + [place(t) for t in upper])
    mandible = P.polygons_mask(size, [place(P.chaikin(M.MANDIBLE))] + [place(t) for t in lower])
    skull = np.clip(cranium + mandible, 0, 1)
    holes = P.polygons_mask(size, [place(P.chaikin(p, 2)) for p in
                                   (M.ORBIT, M.ANTORBITAL, M.TEMPORAL, M.NOSTRIL, M.JAW_HOLE)])
    return skull, holes * skull


def lay_skull(lay, skull, holes, seed, base, light, halo):
    h, w = skull.shape
    shade = M.stone(h, w, skull * (1 - holes), seed, P.rgb(base), P.rgb(light))
    lay = P.over(lay, P.solid(P.rgb(halo), np.clip(P.blur(skull, w / 90) * 0.9, 0, 0.8)))
    lay = P.over(lay, P.solid(shade, skull))
    lay = P.over(lay, P.solid(P.rgb("#0D0915"), holes))
    return lay


def crystal(x, base, height, width, lean):
    """A six-sided crystal standing on the floor, leaning a little."""
    tip = (x + lean * height, base - height)
    return [(x - width / 2, base), (x - width / 2 + lean * height * 0.7, base - height * 0.78), tip,
            (x + width / 2 + lean * height * 0.7, base - height * 0.8), (x + width / 2, base)]


def finish(lay, seed, amount=0.03):
    h, w = lay.shape[:2]
    grain = (np.random.RandomState(seed).rand(h, w) - 0.5) * amount
    lay[..., :3] += grain[..., None]
    lay[..., 3] = 1
    return lay


def dusk_cliff(W, H, seed=21):
    """The latest-update slide: a sauropod on a cliff edge against a dusk sky."""
    rs = np.random.RandomState(seed)
    sky = P.vertical_gradient(H, W, [(0, P.rgb("#1C0B2E")), (0.35, P.rgb("#4A1B4E")),
                                     (0.62, P.rgb("#B2476A")), (0.8, P.rgb("#F08A5D")), (1, P.rgb("#F7B27A"))])
    lay = P.solid(sky, np.ones((H, W)))
    sun = np.exp(-(P.radial(H, W, 0.7 * W, 0.72 * H, 0.16 * H) ** 2))
    lay = P.add(lay, Z.tint_layer("#FFD9A0", sun * 0.55))
    lay = P.over(lay, P.solid(P.rgb("#F3ECFF"), Z.stars(H, W, seed, int(W * H / 5000), H * 0.3) * 0.5))
    # long thin clouds lit from below
    cl = P.noise(H, W, seed + 2, octaves=5, base=3)
    from scipy import ndimage
    cl = ndimage.gaussian_filter(cl, (3, 40))
    band = np.exp(-((np.arange(H) - H * 0.5) / (H * 0.12)) ** 2)[:, None]
    lay = P.over(lay, Z.tint_layer("#FF9E8A", np.clip((cl - 0.5) * 3, 0, 1) * band * 0.45))
    # far ridges fading into the haze
    for base, amp, col, a in ((0.74, 0.05, "#6A2E5E", 0.8), (0.82, 0.05, "#3E1A44", 0.95)):
        m = Z.shapes_mask((W, H), [("poly", Z.ridge(W, H * base, H * amp, rs, steps=48))])
        lay = P.over(lay, Z.tint_layer(col, P.blur(m, 1.2), a))
    # jungle at the foot
    jm = Z.treeline(W, H, H * 0.9, H * 0.05, seed + 4, 36)
    lay = P.over(lay, Z.tint_layer("#1A0C22", P.blur(jm, 1.0)))
    # the cliff on the right with a flat top
    top = 0.56 * H
    cliff = [(0.52 * W, H * 1.02), (0.55 * W, 0.8 * H), (0.58 * W, 0.66 * H), (0.6 * W, top + 6),
             (0.66 * W, top - 4), (0.78 * W, top + 2), (0.9 * W, top - 6), (1.02 * W, top), (1.02 * W, H * 1.02)]
    cm = Z.shapes_mask((W, H), [("poly", P.chaikin(cliff, 2))])
    tex = P.noise(H, W, seed + 6, 6, 14)
    col = P.mix(P.rgb("#120818"), P.rgb("#2C1430"), tex[..., None])
    lay = P.over(lay, P.solid(col, cm))
    lay = P.add(lay, Z.tint_layer("#FF9E7A", Z.volume_light(cm, W / 80, (-0.6, -0.5, 0.4)) * cm * 0.12))
    # the sauropod standing on the cliff, seen from the side
    fig = roster.figure("camarasaurus")
    x0, y0, x1, y1 = fig.shape.bounds
    span = (x1 - x0) / 0.3
    k = W / span
    # mirrored, so the figure's middle lands at 0.76 W
    view = ((x0 + x1) / 2 - 0.24 * W / k, y0 - (H - top) / k + 1.5, span)
    near, far, eye, er, _ = Z.figure_masks(fig, (W, H), view, mirror=True)
    lay = Z.paint_figure(lay, near, far, eye, er, "#2A1626", (0.7, -0.6), seed + 8, rim="#FFB28A",
                         eye_col="#FFC65C", rim_px=W / 500)
    vig = np.clip(P.radial(H, W, W * 0.6, H * 0.55, W * 0.75), 0, 1) ** 2
    lay[..., :3] *= (1 - 0.35 * vig)[..., None]
    return finish(lay, seed + 9)


def crystal_cave(W, H, seed=31):
    """The season slide: a dinosaur skull among glowing violet crystals."""
    rs = np.random.RandomState(seed)
    back = P.vertical_gradient(H, W, [(0, P.rgb("#07040C")), (0.5, P.rgb("#150A26")), (1, P.rgb("#0B0614"))])
    lay = P.solid(back, np.ones((H, W)))
    glow = np.exp(-(P.radial(H, W, 0.68 * W, 0.62 * H, 0.42 * W) ** 2))
    lay = P.add(lay, Z.tint_layer("#6A22D6", glow * 0.45))
    # rock walls and the cave mouth's ragged ceiling
    ceiling = [(-5, -5), (W + 5, -5)] + [(W * (1 - i / 30), H * (0.08 + 0.1 * rs.rand())) for i in range(31)]
    rock = Z.shapes_mask((W, H), [("poly", ceiling)])
    floor = Z.shapes_mask((W, H), [("poly", Z.ridge(W, H * 0.84, H * 0.03, rs, steps=40))])
    tex = P.noise(H, W, seed + 2, 6, 12)
    lay = P.over(lay, P.solid(P.mix(P.rgb("#0A0612"), P.rgb("#221436"), tex[..., None]), np.maximum(rock, floor)))
    # crystals: a glow below, then the faces, brighter towards the tips
    shapes = []
    for _ in range(26):
        x = rs.uniform(0.32, 1.02) * W
        height = H * rs.uniform(0.12, 0.5) * (0.5 + (x / W))
        shapes.append(("poly", crystal(x, H * (0.86 + rs.uniform(0, 0.06)), height, height * rs.uniform(0.16, 0.26),
                                       rs.uniform(-0.35, 0.35))))
    for _ in range(10):
        x = rs.uniform(0.4, 1.0) * W
        height = H * rs.uniform(0.08, 0.22)
        pts = crystal(x, H * 0.02, -height, height * 0.22, rs.uniform(-0.3, 0.3))
        shapes.append(("poly", pts))
    cm = Z.shapes_mask((W, H), shapes)
    lay = P.add(lay, Z.tint_layer("#9B4DFF", np.clip(P.blur(cm, W / 60) * 1.2, 0, 1) * 0.7))
    grad = np.linspace(1.0, 0.35, H)[:, None] * np.ones((1, W))
    face = P.mix(P.rgb("#5A2AA8"), P.rgb("#E2CCFF"), (P.noise(H, W, seed + 4, 4, 30)[..., None] * 0.6
                                                      + (1 - grad[..., None]) * 0.4))
    lay = P.over(lay, P.solid(face, cm * 0.92))
    lay = P.add(lay, Z.tint_layer("#F4EDFF", np.clip(cm - np.roll(cm, 3, axis=1), 0, 1) * 0.6))
    # the skull resting on the floor among them
    skull, holes = skull_masks((W, H), 0.7 * W, 0.7 * H, 0.62 * H / 512 * 1.6, mirror=False)
    lay = lay_skull(lay, skull, holes, seed + 5, "#4A3E60", "#D8CCEA", "#2A1048")
    ember = np.exp(-(P.radial(H, W, 0.7 * W + (207 - 256) * 0.62 * H / 512 * 1.6,
                              0.7 * H + (188 - 256) * 0.62 * H / 512 * 1.6, H * 0.02) ** 2))
    lay = P.add(lay, Z.tint_layer("#B48CFF", ember * 0.9))
    # sparks drifting up
    lay = P.add(lay, Z.tint_layer("#D9C4FF", Z.stars(H, W, seed + 6, int(W * H / 9000), H) * 0.7))
    return finish(lay, seed + 7)


def fossil_banner(W, H, seed=41):
    """The account card's banner: a fossil tyrannosaur skull on a rock in mist."""
    rs = np.random.RandomState(seed)
    back = P.vertical_gradient(H, W, [(0, P.rgb("#1A0A2A")), (0.45, P.rgb("#3A1650")), (1, P.rgb("#1E0C12"))])
    lay = P.solid(back, np.ones((H, W)))
    lay = P.add(lay, Z.tint_layer("#C86BFF", np.exp(-(P.radial(H, W, 0.5 * W, 0.4 * H, 0.5 * W) ** 2)) * 0.35))
    # the rock
    top = 0.7 * H
    rock = [(-5, H + 5), (-5, top + 0.08 * H), (0.15 * W, top + 0.02 * H), (0.35 * W, top - 0.02 * H),
            (0.6 * W, top - 0.03 * H), (0.82 * W, top + 0.01 * H), (W + 5, top + 0.06 * H), (W + 5, H + 5)]
    rm = Z.shapes_mask((W, H), [("poly", P.chaikin(rock, 2))])
    tex = P.noise(H, W, seed + 1, 6, 10)
    lay = P.over(lay, P.solid(P.mix(P.rgb("#140A1C"), P.rgb("#34203E"), tex[..., None]), rm))
    lay = P.add(lay, Z.tint_layer("#C9A8FF", Z.volume_light(rm, W / 50, (0.2, -0.8, 0.4)) * rm * 0.12))
    # the skull, pale bone, facing right
    scale = 0.78 * W / 512
    cx, cy = 0.5 * W, top - (400 - 256) * scale + 0.01 * H
    skull, holes = skull_masks((W, H), cx, cy, scale, mirror=False)
    lay = lay_skull(lay, skull, holes, seed + 2, "#6E5E58", "#EDE2D6", "#241030")
    # violet mist drifting across the lower part
    mist = P.noise(H, W, seed + 3, octaves=5, base=3)
    from scipy import ndimage
    mist = ndimage.gaussian_filter(mist, (6, 30))
    band = np.clip((np.arange(H)[:, None] / H - 0.45) * 2.2, 0, 1)
    lay = P.over(lay, Z.tint_layer("#8A5AC8", np.clip((mist - 0.35) * 1.8, 0, 1) * band * 0.55))
    vig = np.clip(P.radial(H, W, W * 0.5, H * 0.45, W * 0.8), 0, 1) ** 2
    lay[..., :3] *= (1 - 0.4 * vig)[..., None]
    return finish(lay, seed + 4)


def write_all(folder):
    P.save_jpeg(P.to_image(dusk_cliff(1344, 576), "RGB"), os.path.join(folder, "home-slide-patch.jpg"), quality=86)
    P.save_jpeg(P.to_image(crystal_cave(1344, 576), "RGB"), os.path.join(folder, "home-slide-season.jpg"),
                quality=86)
    P.save_jpeg(P.to_image(fossil_banner(900, 675), "RGB"), os.path.join(folder, "home-account-banner.jpg"),
                quality=86)
