#!/usr/bin/python3
"""Draws every picture of the client from code and writes it under assets/.

    /usr/bin/python3 tools/gen-pictures/gen_pictures.py [--only NAME ...] [--out DIR]

NAME is one of: logo, claws, silhouettes, portraits, sides, sheet, scene, capsules, home, mascots. Without --only
everything is drawn. The output is deterministic (fixed seeds).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import marks  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", default=None)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    want = set(args.only or ["logo", "claws", "silhouettes", "portraits", "sides", "sheet", "scene", "capsules", "home", "mascots"])
    for sub in ("pictures", "portraits", "silhouettes", "sides"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)

    if "logo" in want:
        marks.logo(os.path.join(out, "pictures", "logo.png"))
    if "claws" in want:
        marks.claw_marks(os.path.join(out, "pictures", "claw-marks.png"))
    if "silhouettes" in want:
        import species_cards
        species_cards.write_all(os.path.join(out, "silhouettes"))
    if "portraits" in want:
        import portraits
        portraits.write_all(os.path.join(out, "portraits"))
    if "sides" in want:
        import species_sides
        species_sides.write_all(os.path.join(out, "sides"))
    if "sheet" in want:
        import species_sheet
        species_sheet.write_all(os.path.join(out, "pictures", "species-sheet.png"))
    if "scene" in want:
        import scene
        scene.write_all(os.path.join(out, "pictures"))
    if "capsules" in want:
        import capsules
        capsules.write_all(out)
    if "home" in want:
        import slides
        slides.write_all(os.path.join(out, "pictures"))
    if "mascots" in want:
        import mascots
        mascots.write_all(os.path.join(out, "mascots"))


if __name__ == "__main__":
    main()
