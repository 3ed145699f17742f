"""Shop pictures: every corpse frozen belly-up in a glass cryo-capsule
(`carcasses/<id>.png`, 512 x 256, transparent around it) and the three
loot-box chests (`lootboxes/<key>.png`, 480 x 320)."""

import math
import os

import numpy as np
from shapely.affinity import scale as sscale, translate as stranslate
from shapely.geometry import Point, Polygon

import body as B
import marks
import paint as P
import roster
import scenery as Z
import species as S
from species import Plan

CARCASS_IDS = ["deer", "boar", "goat", "rabbit", "chicken", "seaturtle", "crab", "bullfrog",
               "compsognathus", "psittacosaurus", "hypsilophodon", "dryosaurus", "troodon", "beipiaosaurus",
               "pterodactylus", "gallimimus", "pachycephalosaurus", "tenontosaurus", "maiasaura",
               "kentrosaurus", "diabloceratops", "dilophosaurus", "herrerasaurus", "omniraptor",
               "austroraptor", "pteranodon", "stegosaurus", "triceratops", "ceratosaurus", "carnotaurus",
               "allosaurus", "deinosuchus", "tyrannosaurus"]

# The island's small game, in the same body model as the dinosaurs.
GAME = {
    "deer": Plan(kind="quad", hip=46, shoulder_h=48, body=40, depth=11, rise=2, tail=10, tail_r=4, droop=-4,
                 neck=26, neck_angle=60, neck_r=5, head="small", head_len=16, head_tilt=-30, leg_r=0.6,
                 features=[roster.head([(0.1, 0.3), (-0.2, 1.2), (0.05, 1.3), (0.2, 0.3)])]),
    "boar": Plan(kind="quad", hip=22, shoulder_h=24, body=42, depth=14, rise=3, tail=12, tail_r=4, droop=0,
                 neck=6, neck_angle=0, neck_r=10, head="small", head_len=22, head_tilt=-20, leg_r=0.75,
                 features=[roster.bristles(-4, 40, 10, 4.0)]),
    "goat": Plan(kind="quad", hip=32, shoulder_h=34, body=34, depth=11, rise=2, tail=8, tail_r=3, droop=-4,
                 neck=16, neck_angle=55, neck_r=5, head="small", head_len=15, head_tilt=-40, leg_r=0.7,
                 features=[roster.head([(0.1, 0.25), (-0.6, 0.9), (-0.5, 0.6), (0.3, 0.2)])]),
    "rabbit": Plan(kind="quad", hip=14, shoulder_h=10, body=20, depth=9, rise=4, tail=5, tail_r=3, droop=-2,
                   neck=6, neck_angle=40, neck_r=5, head="small", head_len=12, head_tilt=-20, leg_r=0.9,
                   features=[roster.head([(0.1, 0.2), (-0.2, 1.6), (0.1, 1.6), (0.3, 0.2)])]),
    "chicken": Plan(hip=16, body=14, depth=8, rise=4, tail=10, tail_r=6, droop=-8, neck=10, neck_angle=70,
                    neck_r=3.5, head="small", head_len=8, head_tilt=-5, arm=0, leg_r=0.6,
                    features=[roster.head([(0.2, 0.2), (0.3, 0.7), (0.6, 0.6), (0.7, 0.2)])]),
    "seaturtle": Plan(kind="quad", hip=10, shoulder_h=10, body=40, depth=14, rise=8, tail=12, tail_r=4,
                      droop=4, neck=12, neck_angle=10, neck_r=4, head="small", head_len=12, head_tilt=-5,
                      leg_r=1.3),
    "bullfrog": Plan(kind="quad", hip=10, shoulder_h=14, body=22, depth=10, rise=6, tail=3, tail_r=2,
                     droop=0, neck=4, neck_angle=30, neck_r=8, head="croc", head_len=14, head_tilt=-10,
                     leg_r=1.6),
}


def crab():
    shell = sscale(Point(0, 14).buffer(1.0, resolution=24), 22, 11)
    parts = [shell]
    for i in range(4):
        for side in (-1, 1):
            x0 = side * (6 + i * 4)
            parts.append(B.tube([(x0, 10, 1.6), (x0 + side * 8, 6, 1.3), (x0 + side * 12, 0, 0.8)], samples=4))
    for side in (-1, 1):
        parts.append(B.tube([(side * 14, 18, 2.0), (side * 24, 24, 2.4)], samples=4))
        parts.append(sscale(Point(side * 28, 26).buffer(1.0, resolution=16), 6, 4))
    return S.Figure(B.union(parts), B.union([]), (6, 18), (0, 18), eye_r=0.8)


def figure(species_id):
    if species_id == "crab":
        return crab()
    if species_id in GAME:
        return S.build(GAME[species_id])
    return roster.figure(species_id)


SKIN = {"deer": "#7A5236", "boar": "#4A3A32", "goat": "#8A7A66", "rabbit": "#8A7460", "chicken": "#B08A5A",
        "seaturtle": "#3E5A44", "crab": "#A0442E", "bullfrog": "#4E6A36"}


def stadium(x0, y0, x1, y1):
    r = (y1 - y0) / 2
    return Point(x0 + r, y0 + r).buffer(r, resolution=48).union(
        Point(x1 - r, y0 + r).buffer(r, resolution=48)).union(Polygon([(x0 + r, y0), (x1 - r, y0),
                                                                        (x1 - r, y1), (x0 + r, y1)]))


def rounded_rect(x0, y0, x1, y1, r):
    return Polygon([(x0 + r, y0 + r), (x1 - r, y0 + r), (x1 - r, y1 - r), (x0 + r, y1 - r)]).buffer(
        r, resolution=12)


def glow_dot(lay, x, y, r, colour, strength=1.0):
    h, w = lay.shape[:2]
    d = P.radial(h, w, x, y, r)
    lay = P.add(lay, Z.tint_layer(colour, np.exp(-d * d * 0.25) * 0.8 * strength))
    return P.over(lay, Z.tint_layer("#EFFFFF", np.clip((1 - d) * r, 0, 1)))


def metal(h, w, m, top, bottom, seed):
    grad = P.vertical_gradient(h, w, [(0, P.rgb(top)), (0.5, P.rgb(bottom)), (1, P.rgb(top) * 0.6)])
    tex = P.noise(h, w, seed, octaves=3, base=30)
    return P.solid(grad * (0.85 + 0.3 * tex[..., None]), m)


def carcass(species_id, seed):
    W, H = 512, 256
    size = (W, H)
    lay = P.layer(H, W)
    # soft shadow on the floor under the capsule
    floor = np.exp(-((np.arange(W)[None, :] - W / 2) / 180.0) ** 4 - ((np.arange(H)[:, None] - 214) / 9.0) ** 2)
    lay = P.over(lay, Z.tint_layer("#000000", floor * 0.55))

    gx0, gy0, gx1, gy1 = 70, 70, 442, 196
    glass = P.shapely_mask(size, stadium(gx0, gy0, gx1, gy1))
    # cold dark inside of the tube
    inside = P.vertical_gradient(H, W, [(0, P.rgb("#1A3448")), (0.5, P.rgb("#0C1826")), (1, P.rgb("#142A3A"))])
    lay = P.over(lay, P.solid(inside, glass))

    # the animal, belly up, fitted into the glass with a margin
    fig = figure(species_id)
    x0, y0, x1, y1 = fig.shape.bounds
    bw, bh = gx1 - gx0 - 70, gy1 - gy0 - 26
    k = min(bw / (x1 - x0), bh / (y1 - y0))
    cx, cy = (gx0 + gx1) / 2, (gy0 + gy1) / 2

    def to_px(g):
        g = stranslate(g, -(x0 + x1) / 2, -(y0 + y1) / 2)
        return stranslate(sscale(g, k, k, origin=(0, 0)), cx, cy)  # y up in the model: belly up on screen

    near = P.shapely_mask(size, to_px(fig.near)) * glass
    far = P.shapely_mask(size, to_px(fig.far)) * glass if not fig.far.is_empty else np.zeros((H, W))
    ex, ey = fig.eye
    eye = ((ex - (x0 + x1) / 2) * k + cx, (ey - (y0 + y1) / 2) * k + cy)
    skin = SKIN.get(species_id, roster_skin(species_id))
    lay = Z.paint_figure(lay, near, far, eye, 1.2, skin, (0.3, 0.8), seed, rim="#9FE8FF", eye_col="#8FB8C8")
    # frost over the body and the glass
    frost = P.noise(H, W, seed + 7, octaves=4, base=18)
    lay = P.over(lay, Z.tint_layer("#BFE6F5", (near + far) * (0.18 + 0.22 * frost)))
    lay = P.over(lay, Z.tint_layer("#9ED8F0", glass * np.clip(frost - 0.45, 0, 1) * 0.35))
    # the glass itself: a faint cyan body, a bright streak near the top and
    # a thin lit rim
    lay = P.over(lay, Z.tint_layer("#7FD0FF", glass * 0.12))
    streak = P.shapely_mask(size, stadium(gx0 + 30, gy0 + 10, gx1 - 30, gy0 + 24))
    lay = P.add(lay, Z.tint_layer("#E8FBFF", P.blur(streak, 2.0) * glass * 0.45))
    low = P.shapely_mask(size, stadium(gx0 + 50, gy1 - 14, gx1 - 50, gy1 - 8))
    lay = P.add(lay, Z.tint_layer("#8FE6FF", P.blur(low, 1.5) * glass * 0.25))
    ring = np.clip(glass - P.shapely_mask(size, stadium(gx0 + 3, gy0 + 3, gx1 - 3, gy1 - 3)), 0, 1)
    lay = P.over(lay, Z.tint_layer("#BFF2FF", ring * 0.55))

    # dark metal end caps with cyan lights
    for left in (True, False):
        a, b = (40, 104) if left else (408, 472)
        cap = P.shapely_mask(size, rounded_rect(a, 60, b, 206, 14))
        lay = P.over(lay, metal(H, W, cap, "#4A4C5C", "#1C1D26", seed + (1 if left else 2)))
        band = P.shapely_mask(size, rounded_rect(a + 6, 128, b - 6, 138, 3))
        lay = P.over(lay, Z.tint_layer("#0C0D12", band * 0.8))
        edge = np.clip(cap - P.shapely_mask(size, rounded_rect(a + 2, 62, b - 2, 204, 12)), 0, 1)
        lay = P.add(lay, Z.tint_layer("#9AA0B8", edge * 0.35))
        mid = (a + b) / 2
        for y in (88, 178):
            lay = glow_dot(lay, mid, y, 3.2, "#3FE0FF")
    return P.to_image(lay)


def roster_skin(species_id):
    import portraits
    got = portraits.PORTRAITS.get(species_id)
    return got[2] if got else "#4A3346"


# --- loot boxes -------------------------------------------------------------

BOXES = {
    # key: (body box, seam colour, metal top, metal bottom, corners, handle)
    "big": ((78, 96, 402, 290), "#FFB43C", "#3A3440", "#16131C", "#B07A3A", False),
    "medium": ((78, 96, 402, 290), "#B46CFF", "#3C3850", "#17141F", "#6E6A82", False),
    "small": ((128, 140, 352, 282), "#46D8FF", "#48506A", "#1A1E2A", "#7C8AA0", True),
}


def octagon(cx, cy, r):
    return Polygon([(cx + r * math.cos(math.radians(22.5 + 45 * i)), cy + r * math.sin(math.radians(22.5 + 45 * i)))
                    for i in range(8)])


def lootbox(key, seed):
    W, H = 480, 320
    size = (W, H)
    (x0, y0, x1, y1), seam, top, bottom, corner, handle = BOXES[key]
    lay = P.layer(H, W)
    floor = np.exp(-((np.arange(W)[None, :] - W / 2) / ((x1 - x0) * 0.5)) ** 4
                   - ((np.arange(H)[:, None] - (y1 + 8)) / 8.0) ** 2)
    lay = P.over(lay, Z.tint_layer("#000000", floor * 0.6))
    # halo of the seams' light behind the chest
    halo = P.blur(P.shapely_mask(size, rounded_rect(x0, y0, x1, y1, 18)), 18)
    lay = P.add(lay, Z.tint_layer(seam, halo * 0.35))
    if handle:
        hx0, hx1 = (x0 + x1) / 2 - 50, (x0 + x1) / 2 + 50
        grip = P.shapely_mask(size, rounded_rect(hx0, y0 - 34, hx1, y0 + 6, 14)) \
            - P.shapely_mask(size, rounded_rect(hx0 + 12, y0 - 22, hx1 - 12, y0 + 10, 6))
        lay = P.over(lay, metal(H, W, np.clip(grip, 0, 1), top, bottom, seed + 3))
    chest = P.shapely_mask(size, rounded_rect(x0, y0, x1, y1, 16))
    lay = P.over(lay, metal(H, W, chest, top, bottom, seed))
    # frosted surface
    frost = P.noise(H, W, seed + 5, octaves=4, base=16)
    lay = P.over(lay, Z.tint_layer("#D8E6F5", chest * np.clip(frost - 0.5, 0, 1) * 0.2))
    # the lid line and the glowing seams
    lid_y = y0 + (y1 - y0) * 0.34
    seams = P.shapely_mask(size, Polygon([(x0 + 8, lid_y - 2), (x1 - 8, lid_y - 2), (x1 - 8, lid_y + 2),
                                          (x0 + 8, lid_y + 2)]))
    for fx in (0.22, 0.78):
        sx = x0 + (x1 - x0) * fx
        seams = np.maximum(seams, P.shapely_mask(size, Polygon([(sx - 1.5, lid_y + 6), (sx + 1.5, lid_y + 6),
                                                                (sx + 1.5, y1 - 10), (sx - 1.5, y1 - 10)])))
    lay = P.add(lay, Z.tint_layer(seam, P.blur(seams, 4) * 0.9))
    lay = P.over(lay, Z.tint_layer(P.mix(P.rgb(seam), P.rgb("#FFFFFF"), 0.5), seams))
    # heavy corners
    cs = 34 if key != "small" else 24
    for (ax, ay) in ((x0, y0), (x1 - cs, y0), (x0, y1 - cs), (x1 - cs, y1 - cs)):
        c = P.shapely_mask(size, rounded_rect(ax, ay, ax + cs, ay + cs, 8)) * chest
        lay = P.over(lay, metal(H, W, c, corner, P.mix(P.rgb(corner), P.rgb("#000000"), 0.55).tolist()
                                if False else bottom, seed + 9))
        lay = P.over(lay, Z.tint_layer(corner, c * 0.55))
    # the octagonal emblem with three claw slashes
    ecx, ecy = (x0 + x1) / 2, lid_y + (y1 - lid_y) * 0.48
    er = (y1 - lid_y) * 0.34
    emblem = P.shapely_mask(size, octagon(ecx, ecy, er))
    inner = P.shapely_mask(size, octagon(ecx, ecy, er * 0.82))
    lay = P.over(lay, Z.tint_layer("#0E0C14", emblem * 0.9))
    lay = P.add(lay, Z.tint_layer(seam, np.clip(emblem - inner, 0, 1) * 0.9))
    slashes = []
    for i in (-1, 0, 1):
        p0 = (ecx + i * er * 0.32 - er * 0.2, ecy - er * 0.55)
        p1 = (ecx + i * er * 0.32 + er * 0.2, ecy + er * 0.55)
        slashes.append(marks.slash_polygon(p0, p1, er * 0.16, bend=0.15, n=24))
    claw = P.polygons_mask(size, slashes) * inner
    lay = P.add(lay, Z.tint_layer(seam, P.blur(claw, 3) * 0.7))
    lay = P.over(lay, Z.tint_layer(P.mix(P.rgb(seam), P.rgb("#FFFFFF"), 0.35), claw))
    # a cold highlight along the top edge
    edge = np.clip(chest - np.roll(chest, 3, axis=0), 0, 1)
    lay = P.add(lay, Z.tint_layer("#E6F0FF", edge * 0.4))
    return P.to_image(lay)


def write_all(folder):
    carcasses = os.path.join(folder, "carcasses")
    boxes = os.path.join(folder, "lootboxes")
    os.makedirs(carcasses, exist_ok=True)
    os.makedirs(boxes, exist_ok=True)
    for i, sid in enumerate(CARCASS_IDS):
        img = carcass(sid, 300 + i * 11)
        if sid == "pterodactylus":
            img = img.crop((0, 0, 512, 255))
        P.save_png(img, os.path.join(carcasses, sid + ".png"))
    for i, key in enumerate(BOXES):
        P.save_png(lootbox(key, 700 + i * 13), os.path.join(boxes, key + ".png"))
