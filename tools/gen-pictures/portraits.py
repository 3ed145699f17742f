"""Species portraits: the body model painted into a purple night jungle or swamp."""

import os

import numpy as np

import paint as P
import roster
import scenery as Z

# id: (width, height, skin, setting, share of the body length in view, mirrored)
PORTRAITS = {
    "tyrannosaurus": (360, 356, "#4A3346", "jungle", 0.62, False),
    "allosaurus": (360, 359, "#5A3C3A", "swamp", 0.6, True),
    "carnotaurus": (354, 360, "#6A3030", "jungle", 0.6, False),
    "ceratosaurus": (360, 359, "#4E4036", "swamp", 0.58, True),
    "deinosuchus": (360, 359, "#3C4436", "swamp", 0.36, False),
    "dilophosaurus": (360, 359, "#4A4A2E", "jungle", 0.58, True),
    "herrerasaurus": (360, 359, "#5C4630", "jungle", 0.58, False),
    "omniraptor": (360, 359, "#3E3450", "swamp", 0.62, True),
    "troodon": (358, 360, "#5A4A3C", "jungle", 0.7, False),
    "pteranodon": (360, 359, "#5A3E52", "swamp", 1.0, False),
    "triceratops": (360, 356, "#4E4A40", "jungle", 0.8, True),
    "stegosaurus": (360, 359, "#4C5036", "swamp", 0.78, False),
    "diabloceratops": (358, 360, "#5A3A36", "jungle", 0.8, True),
    "kentrosaurus": (358, 360, "#5A5034", "swamp", 0.8, False),
    "maiasaura": (360, 359, "#4A5040", "swamp", 0.68, True),
    "tenontosaurus": (360, 360, "#5C4A36", "jungle", 0.62, False),
    "pachycephalosaurus": (360, 358, "#54403A", "jungle", 0.7, True),
    "dryosaurus": (360, 360, "#4A5244", "swamp", 0.66, False),
    "hypsilophodon": (359, 360, "#4E5A40", "jungle", 0.7, True),
    "gallimimus": (360, 359, "#5A4A3A", "swamp", 0.75, False),
    "beipiaosaurus": (359, 360, "#4E3A30", "jungle", 0.85, True),
}


def view_for(fig, share, aspect):
    """(x0, y0, span): the head end of the animal, ground near the bottom."""
    x0, y0, x1, y1 = fig.shape.bounds
    length = x1 - x0
    if share >= 1.0:  # flyers: the whole figure, centred
        span = max(length, (y1 - y0) * aspect) * 0.96
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        return cx - span / 2, cy - span / aspect / 2, span
    span = max(length * share, (y1 + 4) * 1.1 * aspect)
    right = x1 + span * 0.12
    return right - span, -span / aspect * 0.07, span


def background(w, h, setting, seed):
    rs = np.random.RandomState(seed)
    sky = P.vertical_gradient(h, w, [(0, P.rgb("#3A1A66")), (0.45, P.rgb("#2A1048")), (1, P.rgb("#120A1E"))])
    lay = P.solid(sky, np.ones((h, w)))
    mx, my = rs.uniform(0.15, 0.85) * w, rs.uniform(0.12, 0.3) * h
    disc, glow = Z.moon(h, w, mx, my, w * 0.09, seed + 3)
    lay = P.add(lay, glow, 0.8)
    lay = P.over(lay, disc)
    lay = P.over(lay, P.solid(P.rgb("#F3ECFF"), Z.stars(h, w, seed + 4, 60, h * 0.5) * 0.7))
    # three depths of jungle, each hazier and paler than the one before it
    layers = [("#5A3A8C", 0.52, 3.0, 0.55), ("#3A2260", 0.66, 1.6, 0.8), ("#1E1234", 0.8, 0.8, 1.0)]
    horizon = h * (0.7 if setting == "swamp" else 0.78)
    for i, (col, scale, bl, alpha) in enumerate(layers):
        shapes = [("poly", Z.ridge(w, horizon - h * 0.08 * (2 - i), h * 0.03, rs, jag=0.6))]
        for _ in range(4 + i):
            x = rs.uniform(-0.1, 1.1) * w
            shapes += Z.palm(x, horizon, h * scale * rs.uniform(0.6, 1.0), rs, lean=rs.uniform(-0.25, 0.25))
        m = np.maximum(Z.shapes_mask((w, h), shapes),
                       Z.treeline(w, h, horizon - h * 0.05 * (3 - i), h * 0.08, seed + 40 + i, 10))
        m = P.blur(m, bl)
        lay = P.over(lay, Z.tint_layer(col, m, alpha))
        # mist between the layers
        mist = np.clip(1 - np.abs(np.linspace(0, 1, h) - horizon / h) * 6, 0, 1)[:, None] * np.ones((1, w))
        lay = P.over(lay, Z.tint_layer("#7A56B8", mist * P.noise(h, w, seed + 10 + i, 3, 3) * 0.22))
    if setting == "swamp":
        lay = Z.water(lay, int(horizon), seed + 20, mx)
    else:
        shapes = [("poly", Z.ridge(w, horizon + h * 0.04, h * 0.02, rs))]
        for _ in range(6):
            shapes += Z.fern(rs.uniform(0, w), horizon + h * 0.06, h * rs.uniform(0.06, 0.1), rs, fronds=5)
        ground = P.blur(Z.shapes_mask((w, h), shapes), 0.8)
        lay = P.over(lay, Z.tint_layer("#140C22", ground))
    return lay, horizon


def foreground(lay, w, h, seed):
    rs = np.random.RandomState(seed)
    shapes = []
    for side in (0, 1):
        if rs.rand() < 0.8:
            x = (rs.uniform(-0.05, 0.15) if side == 0 else rs.uniform(0.85, 1.05)) * w
            shapes += Z.fern(x, h * 1.02, h * rs.uniform(0.22, 0.32), rs)
    if shapes:
        m = P.blur(Z.shapes_mask((w, h), shapes), 2.2)
        lay = P.over(lay, Z.tint_layer("#0D0915", m, 0.95))
    return lay


def portrait(species_id, seed):
    w, h, skin, setting, share, mirror = PORTRAITS[species_id]
    fig = roster.figure(species_id)
    lay, horizon = background(w, h, setting, seed)
    view = view_for(fig, share, w / h)
    near, far, eye, er, mouth = Z.figure_masks(fig, (w, h), view, mirror)
    if setting == "swamp" and share < 1.0:
        # wading: the lower legs sink into dark water
        cut = np.clip((np.arange(h)[:, None] - h * 0.9) / (h * 0.05), 0, 1)
        near = near * (1 - cut * 0.85)
        far = far * (1 - cut)
    shadow = P.blur(near + far, 6)
    lay = P.over(lay, Z.tint_layer("#000000", shadow * 0.25))
    lay = Z.paint_figure(lay, near, far, eye, er, skin, (-0.4 if mirror else 0.4, -0.8), seed + 5,
                         lines=mouth)
    # low mist over the feet ties the animal to the ground
    mist = np.clip((np.arange(h)[:, None] - h * 0.8) / (h * 0.2), 0, 1) ** 1.5 * np.ones((1, w))
    lay = P.over(lay, Z.tint_layer("#5A3C8C", mist * P.noise(h, w, seed + 30, 4, 5) * 0.5))
    lay = foreground(lay, w, h, seed + 9)
    # soft focus, vignette and grain make it read as painted rather than drawn
    lay = P.blur(lay, 0.55)
    vig = np.clip(P.radial(h, w, w / 2, h / 2, w * 0.75), 0, 1) ** 2
    lay[..., :3] *= (1 - 0.45 * vig)[..., None]
    grain = (np.random.RandomState(seed + 1).rand(h, w) - 0.5) * 0.05
    lay[..., :3] += grain[..., None]
    lay[..., 3] = 1
    return P.to_image(lay, "RGB")


def write_all(folder):
    for i, sid in enumerate(PORTRAITS):
        img = portrait(sid, 100 + i * 17)
        P.save_jpeg(img, os.path.join(folder, sid + ".jpg"), min_kb=30, max_kb=48)
