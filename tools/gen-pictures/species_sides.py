"""Flat side views of the species for the bag's storage slots: the body model's
outline in white on transparent, 492 x 164, and its exact mirror image. The
program tints them; only the alpha matters."""

import os

import numpy as np
from PIL import Image

import paint as P
import roster

SIZE = (492, 164)
# The alpha-weighted centre of a normal view sits here, right of the middle.
CENTRE_X = 272.0

SIDE_IDS = ["allosaurus", "beipiaosaurus", "carnotaurus", "ceratosaurus", "deinosuchus",
            "diabloceratops", "dilophosaurus", "dryosaurus", "gallimimus", "herrerasaurus",
            "hypsilophodon", "kentrosaurus", "maiasaura", "omniraptor", "pachycephalosaurus",
            "pteranodon", "stegosaurus", "tenontosaurus", "triceratops", "troodon", "tyrannosaurus"]


def side_mask(species_id):
    w, h = SIZE
    fig = roster.figure(species_id)
    shape = fig.shape
    x0, y0, x1, y1 = shape.bounds
    # fit inside the frame with a small margin, feet near the bottom
    k = min((w - 16) / (x1 - x0), (h - 12) / (y1 - y0))
    geom = shape

    def place(dx):
        from shapely.affinity import scale, translate
        g = translate(geom, -x0, -y1)
        g = scale(g, k, -k, origin=(0, 0))
        return translate(g, dx, 6 + (h - 12 - (y1 - y0) * k))

    m = P.shapely_mask(SIZE, place(0.0))
    cols = np.arange(w)[None, :]
    cx = float((m * cols).sum() / max(m.sum(), 1e-9))
    m = P.shapely_mask(SIZE, place(CENTRE_X - cx))
    return m


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for sid in SIDE_IDS:
        a = np.clip(np.round(side_mask(sid) * 255), 0, 255).astype(np.uint8)
        rgba = np.zeros((SIZE[1], SIZE[0], 4), np.uint8)
        rgba[..., :3] = 255
        rgba[..., 3] = a
        P.save_png(Image.fromarray(rgba, "RGBA"), os.path.join(folder, sid + ".png"))
        P.save_png(Image.fromarray(np.ascontiguousarray(rgba[:, ::-1]), "RGBA"),
                   os.path.join(folder, sid + "-mirrored.png"))
