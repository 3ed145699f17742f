"""The species picture sheet of the dinosaur status card: the 21 painted
species on a transparent ground, one per cell of a 1918 x 820 sheet, in
alphabetical order, 7 across and 3 down. The program cuts a painting out by
its cell rectangle, so each one stays inside its cell with a clear margin."""

import os

import numpy as np
from PIL import Image

import paint as P
import portraits
import roster
import scenery as Z

SIZE = (1918, 820)
# Transparent pixels kept on every side of a painting inside its cell.
MARGIN = 5

# (x, y, width, height) of each cell, in the order of the ids below.
CELLS = [
    (69, 92, 198, 156), (338, 79, 166, 170), (577, 86, 204, 162), (850, 98, 203, 149),
    (1119, 142, 212, 102), (1393, 79, 196, 170), (1662, 96, 180, 153),
    (80, 345, 178, 142), (335, 334, 169, 154), (587, 350, 196, 138), (862, 351, 168, 136),
    (1119, 350, 212, 137), (1393, 345, 199, 142), (1657, 349, 191, 140),
    (76, 572, 179, 155), (337, 578, 161, 151), (575, 581, 211, 145), (850, 586, 203, 140),
    (1120, 581, 202, 147), (1396, 587, 173, 138), (1649, 579, 200, 148),
]
SHEET_IDS = ["allosaurus", "beipiaosaurus", "carnotaurus", "ceratosaurus", "deinosuchus",
             "diabloceratops", "dilophosaurus", "dryosaurus", "gallimimus", "herrerasaurus",
             "hypsilophodon", "kentrosaurus", "maiasaura", "omniraptor", "pachycephalosaurus",
             "pteranodon", "stegosaurus", "tenontosaurus", "triceratops", "troodon", "tyrannosaurus"]


def view_to_fit(fig, w, h):
    """(x0, y0, span) that puts the whole figure, centred, inside w x h less the margin."""
    x0, y0, x1, y1 = fig.shape.bounds
    k = min((w - 2 * MARGIN - 2) / (x1 - x0), (h - 2 * MARGIN - 2) / (y1 - y0))
    span = w / k
    left = (x0 + x1) / 2 - span / 2
    # figure_masks maps y0 to the bottom row: centre the figure vertically
    bottom = (y0 + y1) / 2 - h / k / 2
    return left, bottom, span


def painting(species_id, w, h, seed):
    fig = roster.figure(species_id)
    # the portraits' night skins, lifted so the animal reads on the card's dark ground
    base = P.mix(P.rgb(portraits.PORTRAITS[species_id][2]), P.rgb("#C9B89A"), 0.45)
    skin = "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in base)
    near, far, eye, er, mouth = Z.figure_masks(fig, (w, h), view_to_fit(fig, w, h))
    lay = P.layer(h, w)
    lay = Z.paint_figure(lay, near, far, eye, er, skin, (0.4, -0.8), seed, lines=mouth)
    # the eye's glow must not light the transparent ground around the body
    body = np.clip(near + far, 0, 1)
    lay *= np.where(lay[..., 3:4] > body[..., None], body[..., None] / np.maximum(lay[..., 3:4], 1e-9), 1.0)
    lay[:MARGIN] = 0
    lay[-MARGIN:] = 0
    lay[:, :MARGIN] = 0
    lay[:, -MARGIN:] = 0
    return lay


def write_all(path):
    sheet = P.layer(SIZE[1], SIZE[0])
    for i, (sid, (x, y, w, h)) in enumerate(zip(SHEET_IDS, CELLS)):
        sheet[y:y + h, x:x + w] = painting(sid, w, h, 300 + i * 13)
    P.save_png(P.to_image(sheet, "RGBA"), path)
