"""The pass mascots: a cartoon tyrannosaur at three growth stages
(`mascots/hatchling.png`, `mascots/juvenile.png`, `mascots/grown.png`).

Each sheet is 1024 x 512 with alpha: eight 256 x 256 cells in two rows of
four, frame 0 top left. The frames are one idle cycle of the same pose: the
head tilts up and back, the eyes half close, the near eye winks. The animal
stands on the bottom edge of its cell, facing right, in a dark outline.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFilter

CELL = 256
SS = 4  # drawn at four times the size, then reduced

# head tilt (degrees, negative lifts the snout), near eye, far eye, pupil shift
FRAMES = [
    (0, "open", "open", 0.0),
    (-4, "open", "open", 0.0),
    (-8, "open", "open", 1.0),
    (-4, "half", "half", 0.5),
    (0, "open", "open", -1.0),
    (4, "open", "open", 0.0),
    (2, "wink", "open", 0.0),
    (0, "half", "half", 0.0),
]

STAGES = {
    # size: the animal's scale in its cell; head: head size against the body
    "hatchling": dict(size=0.74, head=1.32, skin="#6CC7F0", belly="#D9F4FF", spots="#3F97C9",
                      shell=True, teeth=0, tail=0.7, spikes=0),
    "juvenile": dict(size=0.86, head=1.14, skin="#F2B04A", belly="#FFE8B8", spots="#C9782A",
                     shell=False, teeth=2, tail=0.9, spikes=3),
    "grown": dict(size=1.0, head=1.0, skin="#A774E8", belly="#E9D8FF", spots="#6E43B0",
                  shell=False, teeth=4, tail=1.0, spikes=5),
}

OUTLINE = (34, 20, 52, 255)


def hex_rgba(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def ellipse(cx, cy, rx, ry, n=72, start=0.0, end=360.0):
    pts = []
    for i in range(n + 1):
        t = math.radians(start + (end - start) * i / n)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def rotate(pts, pivot, degrees):
    px, py = pivot
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(px + (x - px) * c - (y - py) * s, py + (x - px) * s + (y - py) * c) for x, y in pts]


def transform(pts, scale, origin):
    ox, oy = origin
    return [((ox + x * scale) * SS, (oy + y * scale) * SS) for x, y in pts]


class Sketch:
    """Shapes in cell units, kept in drawing order; outlines are drawn under
    the whole animal so touching parts merge into one silhouette."""

    def __init__(self, scale, origin):
        self.scale, self.origin = scale, origin
        self.fills = []

    def poly(self, pts, colour, outline=True):
        self.fills.append((transform(pts, self.scale, self.origin), colour, outline))

    def line(self, pts, colour, width):
        self.fills.append((transform(pts, self.scale, self.origin), colour, ("line", width * self.scale * SS)))

    def render(self):
        size = CELL * SS
        sil = Image.new("L", (size, size), 0)
        d = ImageDraw.Draw(sil)
        for pts, _, outline in self.fills:
            if outline is True:
                d.polygon(pts, fill=255)
        ring = sil.filter(ImageFilter.MaxFilter(int(5 * SS * self.scale) | 1))
        img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        img.paste(Image.new("RGBA", (size, size), OUTLINE), (0, 0), ring)
        d = ImageDraw.Draw(img)
        for pts, colour, outline in self.fills:
            if isinstance(outline, tuple):
                d.line(pts, fill=colour, width=max(1, int(outline[1])), joint="curve")
            else:
                d.polygon(pts, fill=colour)
        return img.resize((CELL, CELL), Image.LANCZOS)


def eye(sk, cx, cy, r, state, look, skin):
    white = (255, 255, 255, 255)
    if state == "wink":
        sk.line(ellipse(cx, cy + r * 0.2, r * 0.9, r * 0.55, n=16, start=200, end=340), OUTLINE, 2.6)
        return
    sk.poly(ellipse(cx, cy, r, r * 1.1), OUTLINE, outline=False)
    sk.poly(ellipse(cx, cy, r * 0.86, r * 0.96), white, outline=False)
    sk.poly(ellipse(cx + r * 0.25 + look * r * 0.15, cy + r * 0.1, r * 0.48, r * 0.56), (30, 18, 44, 255),
            outline=False)
    sk.poly(ellipse(cx + r * 0.1 + look * r * 0.15, cy - r * 0.25, r * 0.17, r * 0.17), white, outline=False)
    if state == "half":
        # the lid: skin over the top half, with its edge drawn
        sk.poly(ellipse(cx, cy, r * 1.02, r * 1.12, n=24, start=180, end=360) + [(cx + r, cy + r * 0.05)],
                skin, outline=False)
        sk.line([(cx - r, cy + r * 0.05), (cx + r, cy + r * 0.05)], OUTLINE, 2.2)


def draw_frame(stage, frame):
    st = STAGES[stage]
    tilt, near, far, look = FRAMES[frame]
    scale = st["size"]
    # the animal is laid out in a 256 box standing on y 250; scale about the bottom middle
    origin = (128 - 128 * scale, 250 - 250 * scale)
    sk = Sketch(scale, origin)
    skin, belly, spots = hex_rgba(st["skin"]), hex_rgba(st["belly"]), hex_rgba(st["spots"])
    shade = tuple(int(c * 0.78) for c in skin[:3]) + (255,)

    # tail, sweeping left and up a little
    tl = st["tail"]
    tail = [(92, 150), (92 - 50 * tl, 150 - 8 * tl), (92 - 78 * tl, 132 - 14 * tl), (92 - 52 * tl, 168),
            (100, 196)]
    sk.poly(tail, skin)
    # far leg (shaded, behind the body)
    sk.poly(ellipse(100, 196, 20, 26), shade)
    sk.poly(ellipse(108, 238, 24, 9), shade)
    # body
    sk.poly(ellipse(122, 166, 52, 44), skin)
    sk.poly(ellipse(134, 178, 30, 28, start=-80, end=200), belly, outline=False)
    for i in range(st["spikes"]):
        x = 84 + i * 14
        sk.poly([(x - 6, 132 + i * -2), (x, 118 - i * 1.5), (x + 6, 130 + i * -2)], spots)
    sk.poly(ellipse(100, 150, 7, 5), spots, outline=False)
    sk.poly(ellipse(114, 140, 5, 4), spots, outline=False)
    # near leg
    sk.poly(ellipse(128, 198, 24, 30), skin)
    sk.poly(ellipse(140, 238, 28, 10), skin)
    for i in range(3):
        sk.poly(ellipse(154 + i * 7, 240, 3.2, 3), belly, outline=False)
    # little arm
    sk.line([(160, 172), (172, 180), (178, 176)], OUTLINE, 7)
    sk.line([(160, 172), (172, 180), (178, 176)], skin, 4)

    if st["shell"]:
        # the hatchling still sits in the lower half of its egg
        shell = [(70, 206)]
        for i in range(9):
            shell.append((70 + i * 12.5 + 6, 196 if i % 2 == 0 else 210))
        shell += [(186, 206)] + ellipse(128, 214, 58, 36, n=24, start=0, end=180)[::-1][1:-1]
        sk.poly(shell, (250, 244, 226, 255))
        sk.poly(ellipse(100, 232, 6, 4), (226, 214, 186, 255), outline=False)
        sk.poly(ellipse(152, 224, 5, 3.5), (226, 214, 186, 255), outline=False)

    # head, turned about the neck
    hs = st["head"]
    pivot = (150, 136)

    def head(pts):
        return rotate([(pivot[0] + (x - pivot[0]) * hs, pivot[1] + (y - pivot[1]) * hs) for x, y in pts], pivot,
                      tilt)

    sk.poly(head([(132, 150), (140, 110), (168, 128), (160, 160)]), skin)  # neck
    sk.poly(head(ellipse(168, 102, 46, 34)), skin)
    sk.poly(head(ellipse(190, 118, 34, 17)), skin)  # snout and jaw
    sk.poly(head(ellipse(196, 126, 24, 8, start=-10, end=190)), belly, outline=False)
    sk.line(head([(172, 124), (196, 128), (218, 120)]), OUTLINE, 2.4)  # smile
    for i in range(st["teeth"]):
        x = 186 + i * 7
        sk.poly(head([(x, 125), (x + 3, 131), (x + 6, 125)]), (255, 255, 255, 255), outline=False)
    sk.poly(head(ellipse(216, 104, 2.6, 2)), OUTLINE, outline=False)  # nostril
    sk.poly(head(ellipse(150, 90, 6, 4)), spots, outline=False)
    far_c = head([(198, 90)])[0]
    near_c = head([(172, 92)])[0]
    eye(sk, far_c[0], far_c[1], 7.5 * hs, far, look, skin)
    eye(sk, near_c[0], near_c[1], 11 * hs, near, look, skin)
    sk.poly(head(ellipse(196, 112, 6, 3.5)), (255, 150, 170, 140), outline=False)  # cheek
    return sk.render()


def sheet(stage):
    out = Image.new("RGBA", (CELL * 4, CELL * 2), (0, 0, 0, 0))
    for f in range(8):
        out.paste(draw_frame(stage, f), ((f % 4) * CELL, (f // 4) * CELL))
    return out


def write_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for stage in STAGES:
        sheet(stage).save(os.path.join(out_dir, stage + ".png"), "PNG", optimize=True)
