"""Flat species pictures of 130 x 80: a sand body with a dark brown outline,
one of four shared body outlines (or the animal's own) and a feature path
drawn over it; a grey "?" disc for any other id. Plain SVG text, no model."""

import os

FILL = "#EABD64"
STROKE = "#3C2915"

# Heavy biped, slender biped (and its long-snouted form), quadruped.
A = ("M 5 45 Q 30 36 50 30 Q 70 24 88 22 L 96 15 L 118 16 L 121 22 L 110 25 L 119 28 L 118 31 "
     "L 100 33 Q 92 40 86 46 L 85 70 L 78 71 L 76 52 Q 68 54 61 52 L 60 70 L 52 71 L 48 50 Q 30 48 5 45 Z")
B = ("M 3 35 Q 40 30 70 28 Q 82 27 90 24 L 97 21 L 120 22 L 124 26 L 112 28 L 122 30 L 110 31 L 96 32 "
     "Q 88 36 82 42 L 79 68 L 73 70 L 72 50 Q 64 52 56 50 L 55 66 L 49 68 L 48 46 Q 30 42 3 35 Z")
B2 = B.replace("L 120 22 L 124 26", "L 124 22 L 128 26").replace("L 122 30", "L 126 30")
C = ("M 4 44 Q 30 30 60 22 Q 82 20 92 32 L 98 29 L 116 31 L 122 38 L 118 46 L 106 51 L 96 48 "
     "Q 92 50 89 52 L 89 66 L 81 67 L 79 55 Q 70 56 61 55 L 61 66 L 53 67 L 44 50 Q 24 48 4 44 Z")

# In comparison order: id, body outline, feature path (or None).
SPECIES = [
    ("tyrannosaurus", A, "M 88 22 L 96 11 L 120 12 L 125 19 L 108 22 L 123 27 L 120 34 L 98 33 Z"),
    ("carnotaurus", A, "M 96 16 L 94 5 L 102 14 Z M 106 16 L 113 6 L 110 17 Z M 82 40 L 92 44 L 88 47 Z"),
    ("ceratosaurus", A, "M 112 17 L 116 7 L 119 19 Z"),
    ("allosaurus", A, "M 94 18 L 98 11 L 101 16 L 105 11 L 109 18 Z M 82 37 L 95 44 L 91 48 L 84 41 Z"),
    ("dilophosaurus", B, "M 98 22 Q 100 6 116 3 Q 106 12 104 22 Z M 104 23 Q 107 11 114 9 Q 110 16 110 23 Z"),
    ("omniraptor", B, "M 82 36 L 98 42 L 101 48 L 95 45 L 84 41 Z M 50 58 Q 56 60 55 65 Q 53 62 50 61 Z"),
    ("austroraptor", B2, "M 81 35 L 96 40 L 93 43 L 83 39 Z"),
    ("herrerasaurus", B, "M 81 35 L 101 42 L 98 46 L 83 40 Z"),
    ("troodon", B, "M 70 29 L 73 23 L 75 30 L 78 24 L 80 31 M 83 36 L 97 42 L 94 45 L 85 40 Z"),
    ("compsognathus", B, "M 80 35 L 97 41 L 94 45 L 82 39 Z"),
    ("triceratops", C, "M 84 44 Q 82 22 94 14 Q 100 26 100 34 L 112 20 L 110 32 L 124 30 L 128 36 "
                       "L 118 40 L 116 47 Z"),
    ("diabloceratops", C, "M 86 46 Q 84 26 90 18 L 92 4 L 96 16 L 100 6 L 102 22 L 114 24 L 123 34 "
                          "L 116 44 L 104 48 Z"),
    ("stegosaurus", C, "M 25 32 L 32 18 L 38 30 L 44 12 L 52 28 L 60 9 L 68 26 L 76 12 L 82 28 L 90 20 "
                       "L 88 34 Z M 3 30 L 12 38 L 9 40 Z M 10 26 L 19 36 L 16 38 Z"),
    ("kentrosaurus", C, "M 1 40 L 8 32 L 14 38 L 22 26 L 28 34 L 38 18 L 44 28 L 54 12 L 60 24 L 70 14 "
                        "L 74 26 L 78 22 L 76 30 Z M 86 40 L 95 22 L 93 40 Z"),
    ("ankylosaurus", C, "M 0 40 Q 0 33 7 33 Q 13 36 13 40 Q 12 46 6 46 Q 0 46 0 40 Z M 30 34 L 34 26 "
                        "L 38 32 L 46 22 L 52 30 L 60 20 L 66 28 L 74 20 L 80 30 L 88 24 L 91 34 Z"),
    ("tenontosaurus", C, "M 0 40 Q 20 32 46 36 L 44 45 Q 22 42 0 40 Z"),
    ("maiasaura", C, "M 94 30 L 102 21 L 116 26 L 126 36 L 124 42 L 112 44 L 100 47 Z"),
    ("pachycephalosaurus", B, "M 92 25 Q 94 8 106 8 Q 115 10 115 25 Z"),
    ("gallimimus", B, "M 82 39 Q 90 22 98 10 L 108 8 L 117 12 L 108 15 L 102 16 Q 96 28 92 39 Z"),
    ("dryosaurus", B, "M 92 24 L 100 18 L 114 23 L 110 28 L 98 31 Z"),
    ("hypsilophodon", B, "M 95 24 L 103 17 L 115 24 L 110 29 L 98 32 Z"),
    ("psittacosaurus", C, "M 94 30 L 104 21 L 114 26 L 118 34 L 114 40 L 108 38 L 106 46 L 96 44 Z"),
    ("beipiaosaurus", B, "M 50 32 L 56 24 L 60 30 L 66 21 L 70 28 L 76 20 L 80 28 L 86 24 L 84 36 Z "
                         "M 82 36 L 98 46 L 101 53 L 95 50 L 84 41 Z"),
    ("camarasaurus", "M 4 46 Q 20 40 34 36 Q 50 26 72 30 Q 84 30 92 22 L 96 10 L 102 5 L 109 8 L 108 15 "
                     "L 101 16 L 99 26 Q 96 38 90 44 L 90 69 L 82 69 L 80 52 Q 68 54 56 52 L 56 69 L 48 69 "
                     "L 44 50 Q 24 50 4 46 Z", None),
    ("deinosuchus", "M 2 48 Q 30 36 60 33 Q 90 27 110 38 L 128 44 L 112 48 L 92 50 L 88 60 L 82 60 L 80 52 "
                    "L 58 52 L 56 64 L 50 64 L 48 52 L 36 52 L 34 62 L 28 62 L 28 52 Q 14 52 2 48 Z",
     "M 36 40 L 40 34 L 44 40 L 50 33 L 54 39 L 60 32 L 64 38 L 70 32 L 74 38 L 80 33 L 86 40 Z"),
    ("pteranodon", "M 4 8 Q 30 24 56 30 L 60 20 L 64 14 L 68 20 L 72 30 Q 100 24 127 8 Q 110 34 74 44 "
                   "L 70 62 L 72 73 L 66 70 L 64 73 L 60 70 L 62 62 L 58 44 Q 20 34 4 8 Z", None),
    ("pterodactylus", "M 5 9 Q 30 22 56 30 L 60 22 L 65 18 L 70 22 L 74 30 Q 100 22 126 9 Q 108 32 73 42 "
                      "L 70 56 L 71 64 L 66 61 L 61 64 L 62 56 L 59 42 Q 22 32 5 9 Z", None),
]

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 130 80">'

UNKNOWN = (HEAD + '<circle cx="65" cy="40" r="28" fill="#303634"/>'
           '<text x="65" y="53" text-anchor="middle" fill="%s" font-size="40">?</text></svg>\n' % FILL)


def card(outline, feature):
    paths = '<path d="%s"/>' % outline
    if feature:
        paths += '<path d="%s"/>' % feature
    return (HEAD + '<g fill="%s" stroke="%s" stroke-width="0.8" stroke-linejoin="round">%s</g></svg>\n'
            % (FILL, STROKE, paths))


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for sid, outline, feature in SPECIES:
        with open(os.path.join(folder, sid + ".svg"), "w") as f:
            f.write(card(outline, feature))
    with open(os.path.join(folder, "default.svg"), "w") as f:
        f.write(UNKNOWN)


if __name__ == "__main__":
    write_all(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "silhouettes"))
