"""Every species' proportions and features."""

import math

from shapely.geometry import Point

import body as B
import species as S
from species import Plan


# --- feature helpers: each returns fn(spine, plan, neck_tip) -> [polygons]

def plates(x0, x1, n, height, width, kind="plate", lean=0.0):
    def f(spine, p, tip):
        return B.dorsal_row(spine, B.t_at_x(spine, x0), B.t_at_x(spine, x1), n, height, width, lean, kind)
    return f


def sail(x0, x1, height):
    return lambda spine, p, tip: [B.sail(spine, B.t_at_x(spine, x0), B.t_at_x(spine, x1), height)]


def tail_club(r):
    def f(spine, p, tip):
        x, y, _, _ = spine.at(0.01)
        return [Point(x + r * 0.6, y, ).buffer(r, 16).union(Point(x + r * 1.4, y).buffer(r * 0.8, 16))]
    return f


def arm_feathers(length, drop):
    """A fan of feathers hanging from the forearm."""
    def f(spine, p, tip):
        sx, sy = p.body * 0.9, p.hip + p.rise - p.depth * 0.35
        a = p.arm
        ex, ey = sx + a * 0.35, sy - a * 0.6
        hx, hy = sx + a * 0.75, sy - a * 0.45
        pts = [(sx - 2, sy), (ex, ey), (hx, hy)]
        n = 5
        for i in range(n, -1, -1):
            u = i / n
            bx = sx + (hx - sx) * u
            by = sy + (hy - sy) * u - a * 0.5 * math.sin(math.pi * u)
            pts.append((bx - length * 0.4, by - drop * (0.5 + 0.5 * u)))
        return [B.poly(pts)]
    return f


def tail_fan(length):
    """Feathers along the underside and end of the tail."""
    def f(spine, p, tip):
        pts = []
        for i in range(10):
            t = 0.02 + 0.2 * i / 9
            x, y, _ = spine.top(t, 0)
            pts.append((x, y))
        for i in range(9, -1, -1):
            t = 0.02 + 0.2 * i / 9
            x, y, _ = spine.bottom(t, length * (0.3 + 0.7 * (1 - i / 9)))
            pts.append((x - length * 0.2, y))
        return [B.poly(pts)]
    return f


def sickle():
    def f(spine, p, tip):
        x = 2 + 0.25 * p.stride * 12 + 3
        return [B.poly([(x - 1, 3.5), (x + 1.5, 7), (x + 4, 6), (x + 2.5, 2.5)])]
    return f


def bristles(x0, x1, n, h):
    return plates(x0, x1, n, h, 1.6, kind="spike", lean=0.5)


def hand_claws(length):
    def f(spine, p, tip):
        sx, sy = p.body * 0.9, p.hip + p.rise - p.depth * 0.35
        hx, hy = sx + p.arm * 0.75, sy - p.arm * 0.45
        return [B.poly([(hx - 1, hy + 1), (hx + 1.5, hy + 1), (hx + length * 0.7, hy - length),
                        (hx + length * 0.2, hy - length * 0.4)]),
                B.poly([(hx - 2, hy), (hx, hy), (hx + length * 0.3, hy - length * 0.9)])]
    return f


def side_spikes(x0, x1, n, length):
    """Armour spikes along the flank, pointing out and down."""
    def f(spine, p, tip):
        out = []
        for i in range(n):
            u = i / max(1, n - 1)
            x = x0 + (x1 - x0) * u
            t = B.t_at_x(spine, x)
            bx, by, _ = spine.bottom(t, 0)
            tx, ty, _ = spine.top(t, 0)
            my = by + (ty - by) * 0.42
            out.append(B.poly([(x - 2.2, my + 2), (x + 2.2, my + 2), (x - length * 0.3, my - length)]))
        return out
    return f


def head(points):
    return ("head", points)


def head_circle(cx, cy, r):
    return ("head_circle", cx, cy, r)


# --- species ---------------------------------------------------------------

THEROPOD = dict(kind="biped")

PLANS = {
    "tyrannosaurus": Plan(hip=50, body=42, depth=16, tail=92, tail_r=13, neck=18, neck_angle=50, neck_r=9,
                          head="boxy", head_len=34, head_tilt=-14, arm=9, arm_r=2.2, leg_r=1.15),
    "carnotaurus": Plan(hip=54, body=40, depth=13, tail=96, tail_r=11, neck=18, neck_angle=55, neck_r=7,
                        head="boxy", head_len=22, head_depth=1.15, head_tilt=-10, arm=6, arm_r=2.0,
                        features=[head([(0.2, 0.36), (0.14, 0.72), (0.32, 0.4)]),
                                  head([(0.34, 0.38), (0.46, 0.74), (0.48, 0.36)])]),
    "ceratosaurus": Plan(hip=48, body=42, depth=13, tail=100, tail_r=11, neck=20, neck_angle=48, neck_r=7,
                         head="theropod", head_len=28, head_tilt=-10, arm=11,
                         features=[head([(0.7, 0.25), (0.8, 0.62), (0.88, 0.2)]),
                                   head([(0.28, 0.38), (0.32, 0.52), (0.4, 0.38)]),
                                   plates(-60, 48, 24, 2.6, 3.2, kind="spike")]),
    "allosaurus": Plan(hip=50, body=44, depth=13.5, tail=98, tail_r=11, neck=22, neck_angle=45, neck_r=7,
                       head="theropod", head_len=28, head_tilt=-12, arm=17, arm_r=2.8,
                       features=[head([(0.34, 0.34), (0.4, 0.5), (0.5, 0.34)]),
                                 head([(0.5, 0.3), (0.54, 0.42), (0.62, 0.3)]),
                                 hand_claws(5)]),
    "dilophosaurus": Plan(hip=46, body=38, depth=11, tail=96, tail_r=9, neck=26, neck_angle=50, neck_r=5.5,
                          head="theropod", head_len=24, head_depth=0.85, head_tilt=-8, arm=16, arm_r=2.2,
                          features=[head([(0.1, 0.3), (0.3, 0.95), (0.5, 0.98), (0.85, 0.3)]),
                                    head([(0.0, 0.25), (0.05, 0.7), (0.2, 0.75), (0.3, 0.3)]),
                                    hand_claws(4)]),
    "omniraptor": Plan(hip=40, body=34, depth=10, tail=92, tail_r=7, droop=-8, neck=18, neck_angle=58,
                       neck_r=5, head="raptor", head_len=22, head_tilt=-8, arm=20, arm_r=2.4, stride=0.9,
                       features=[arm_feathers(10, 10), tail_fan(7), sickle(), hand_claws(5),
                                 bristles(10, 38, 8, 3.0)]),
    "austroraptor": Plan(hip=42, body=34, depth=9.5, tail=96, tail_r=7, droop=-6, neck=20, neck_angle=52,
                         neck_r=5, head="raptor", head_len=30, head_depth=0.8, head_tilt=-6, arm=9, arm_r=2.0,
                         features=[arm_feathers(6, 7), tail_fan(6), sickle(), bristles(8, 36, 7, 3.0)]),
    "herrerasaurus": Plan(hip=42, body=40, depth=10, tail=104, tail_r=8, droop=4, neck=20, neck_angle=42,
                          neck_r=5, head="theropod", head_len=22, head_depth=0.85, head_tilt=-10, arm=16,
                          arm_r=2.2, features=[hand_claws(4)]),
    "troodon": Plan(hip=38, body=26, depth=8, tail=76, tail_r=6, droop=-5, neck=20, neck_angle=62, neck_r=4,
                    head="raptor", head_len=16, head_depth=1.2, head_tilt=-4, arm=14, arm_r=1.8, stride=1.0,
                    features=[arm_feathers(7, 8), tail_fan(6), sickle(), bristles(-2, 26, 7, 2.5)]),
    "compsognathus": Plan(hip=30, body=22, depth=6, tail=74, tail_r=5, droop=0, neck=20, neck_angle=48,
                          neck_r=3, head="small", head_len=13, head_tilt=-10, arm=8, arm_r=1.2, leg_r=0.9),
    "gallimimus": Plan(hip=54, body=30, depth=11, tail=72, tail_r=8, droop=4, neck=40, neck_angle=72,
                       neck_r=3.8, head="small", head_len=14, head_tilt=-14, arm=17, arm_r=1.8, leg_r=0.95),
    "beipiaosaurus": Plan(hip=40, body=30, depth=14, rise=14, belly=2, tail=50, tail_r=9, droop=10, neck=26,
                          neck_angle=68, neck_r=4.5, head="small", head_len=14, head_tilt=-10, arm=24,
                          arm_r=2.6, features=[arm_feathers(9, 12), hand_claws(9), bristles(-20, 40, 14, 4),
                                               tail_fan(6)]),
    "dryosaurus": Plan(hip=40, body=32, depth=10, rise=2, tail=86, tail_r=8, droop=4, neck=16, neck_angle=40,
                       neck_r=5, head="beak", head_len=15, head_tilt=-16, arm=11, arm_r=1.8),
    "hypsilophodon": Plan(hip=30, body=24, depth=7.5, rise=1, tail=72, tail_r=6, droop=-2, neck=12,
                          neck_angle=44, neck_r=3.6, head="beak", head_len=11, head_tilt=-10, arm=9,
                          arm_r=1.4, leg_r=0.9),
    "pachycephalosaurus": Plan(hip=44, body=34, depth=12, rise=2, tail=74, tail_r=9, droop=2, neck=14,
                               neck_angle=30, neck_r=6, head="beak", head_len=20, head_tilt=-22, arm=10,
                               arm_r=2.0, features=[head_circle(0.3, 0.38, 0.42), head_circle(0.62, 0.22, 0.14),
                                                    head_circle(0.0, 0.16, 0.12), head_circle(0.12, 0.06, 0.09),
                                                    head_circle(0.74, 0.38, 0.1)]),
    "psittacosaurus": Plan(hip=28, body=26, depth=8.5, rise=1, tail=56, tail_r=6, droop=2, neck=10,
                           neck_angle=30, neck_r=4.4, head="ceratopsian", head_len=14, head_tilt=-14,
                           arm=10, arm_r=1.6,
                           features=[head([(0.32, -0.14), (0.24, -0.5), (0.46, -0.18)]),
                                     bristles(-36, -8, 9, 5.0)]),
    "tenontosaurus": Plan(kind="quad", hip=40, shoulder_h=28, body=42, depth=11, rise=0, tail=110, tail_r=10,
                          droop=4, neck=20, neck_angle=30, neck_r=5.5, head="beak", head_len=17,
                          head_tilt=-14, leg_r=0.95),
    "maiasaura": Plan(kind="quad", hip=44, shoulder_h=30, body=44, depth=14, rise=2, tail=84, tail_r=11,
                      droop=6, neck=22, neck_angle=26, neck_r=6.5, head="duckbill", head_len=22, head_tilt=-30,
                      features=[head([(0.28, 0.3), (0.36, 0.5), (0.46, 0.3)])]),
    "triceratops": Plan(kind="quad", hip=34, shoulder_h=30, body=44, depth=16, rise=2, tail=50, tail_r=10,
                        droop=14, neck=6, neck_angle=-10, neck_r=9, head="ceratopsian", head_len=30,
                        head_tilt=-22, leg_r=1.2,
                        features=[head([(0.3, 0.3), (0.1, 0.75), (-0.2, 1.1), (-0.5, 1.25), (-0.75, 1.1),
                                        (-0.85, 0.8), (-0.7, 0.4), (-0.35, 0.0)]),
                                  head([(0.4, 0.38), (0.8, 0.92), (1.1, 1.1), (0.78, 0.74), (0.5, 0.3)]),
                                  head([(0.72, 0.2), (0.92, 0.46), (0.86, 0.16)])]),
    "diabloceratops": Plan(kind="quad", hip=32, shoulder_h=28, body=40, depth=14, rise=2, tail=48, tail_r=9,
                           droop=14, neck=6, neck_angle=-10, neck_r=8, head="ceratopsian", head_len=26,
                           head_tilt=-22, leg_r=1.15,
                           features=[head([(0.3, 0.26), (0.05, 0.6), (-0.4, 1.05), (-0.6, 0.85),
                                           (-0.34, 0.08)]),
                                     head([(-0.3, 0.95), (-0.1, 1.5), (0.04, 1.52), (-0.12, 0.85)]),
                                     head([(-0.5, 0.85), (-0.52, 1.45), (-0.38, 1.4), (-0.3, 0.9)]),
                                     head([(0.42, 0.34), (0.56, 0.66), (0.56, 0.3)]),
                                     head([(0.72, 0.22), (0.84, 0.42), (0.86, 0.18)])]),
    "stegosaurus": Plan(kind="quad", hip=42, shoulder_h=24, body=46, depth=15, rise=-2, tail=70, tail_r=10,
                        droop=4, neck=12, neck_angle=-22, neck_r=6, head="beak", head_len=14, head_tilt=-28,
                        leg_r=1.1,
                        features=[plates(-40, 52, 10, lambda u: 8 + 14 * math.sin(math.pi * u) ** 0.7,
                                         lambda u: 6 + 6 * math.sin(math.pi * u)),
                                  plates(-68, -52, 4, 12, 2.6, kind="spike", lean=0.8)]),
    "kentrosaurus": Plan(kind="quad", hip=34, shoulder_h=22, body=36, depth=11, rise=-2, tail=64, tail_r=8,
                         droop=2, neck=12, neck_angle=-18, neck_r=5, head="beak", head_len=12, head_tilt=-26,
                         features=[plates(14, 44, 5, 6, 5),
                                   plates(-58, 10, 9, lambda u: 9 + 4 * u, 2.4, kind="spike", lean=0.55),
                                   lambda sp, p, t: [B.poly([(p.body - 9, p.shoulder_h + 5),
                                                             (p.body - 4, p.shoulder_h + 6),
                                                             (p.body - 20, p.shoulder_h + 18)])]]),
    "ankylosaurus": Plan(kind="quad", hip=24, shoulder_h=22, body=46, depth=14, rise=2, tail=64, tail_r=8,
                         droop=-2, neck=8, neck_angle=-8, neck_r=7, head="beak", head_len=16, head_depth=1.1,
                         head_tilt=-14, leg_r=1.3,
                         features=[tail_club(6), side_spikes(-10, 44, 7, 7),
                                   plates(-30, 48, 14, 3.2, 5.5, kind="spike", lean=0.3),
                                   head([(0.0, 0.2), (-0.25, 0.34), (0.0, 0.36)]),
                                   head([(0.06, -0.18), (-0.2, -0.38), (0.1, -0.3)])]),
    "camarasaurus": Plan(kind="quad", hip=56, shoulder_h=62, body=44, depth=17, rise=4, tail=100, tail_r=12,
                         droop=24, neck=62, neck_angle=58, neck_r=6, head="sauropod", head_len=14,
                         head_tilt=-18, leg_r=1.1),
    "deinosuchus": Plan(kind="quad", hip=12, shoulder_h=11, body=50, depth=11, rise=0, tail=84, tail_r=9,
                        droop=-4, neck=8, neck_angle=0, neck_r=6, head="croc", head_len=44, head_tilt=-2,
                        leg_r=0.95, features=[plates(-70, 56, 30, 2.4, 3.0, kind="spike", lean=0.2)]),
}

DEFAULT = Plan(hip=46, body=40, depth=13, tail=92, tail_r=11, neck=22, neck_angle=48, neck_r=7,
               head="theropod", head_len=26, head_tilt=-12, arm=13)


def flyer(crest, beak, span, neck=8, tilt=0.0, sweep=1.0):
    """A pterosaur seen from below in flight: wings spread, head turned in profile."""
    near = [B.tube([(0, -16, 1.0), (0, -8, 3.2), (0, 0, 4.6), (0, 6, 4.0)], samples=6),
            B.tube([(0, 6, 3.0), (0, 6 + neck * 0.6, 2.4), (0, 8 + neck, 2.2)], samples=6),
            B.tube([(-2, -7, 1.6), (-3, -13, 1.0), (-4, -18, 0.7)], samples=3),
            B.tube([(2, -7, 1.6), (3, -13, 1.0), (4, -18, 0.7)], samples=3)]
    hx, hy = 0, 8 + neck
    p = Plan(head="ptero", head_len=beak, head_depth=1.0, head_tilt=tilt)
    h, eye, mouth = S.head_shape(p, (hx - beak * 0.06, hy), [head(crest)] if crest else [])
    near.append(h)
    s = span
    for side in (-1, 1):
        wing = [(3, 6), (s * 0.28, 11), (s * 0.48, 12.5), (s * 0.62, 10), (s, 1),
                (s * 0.74, -2 * sweep), (s * 0.5, -5 * sweep), (s * 0.3, -9 * sweep), (s * 0.12, -11), (2, -8)]
        near.append(B.poly([(x * side, y) for x, y in wing]))
    return S.Figure(B.union(near), B.union([]), eye, (hx + beak * 0.3, hy), eye_r=1.0, mouth=mouth)


FLYERS = {
    "pteranodon": lambda: flyer([(0.0, 0.1), (-0.3, 0.22), (-0.95, 0.36), (-1.0, 0.28), (0.05, 0.0)], 30, 62),
    "pterodactylus": lambda: flyer([(0.1, 0.12), (0.2, 0.26), (0.42, 0.24), (0.5, 0.08)], 18, 42, neck=14,
                                   tilt=-18, sweep=2.0),
}

IDS = ["tyrannosaurus", "carnotaurus", "ceratosaurus", "allosaurus", "dilophosaurus", "omniraptor",
       "austroraptor", "herrerasaurus", "troodon", "compsognathus", "triceratops", "diabloceratops",
       "stegosaurus", "kentrosaurus", "ankylosaurus", "tenontosaurus", "maiasaura", "pachycephalosaurus",
       "gallimimus", "dryosaurus", "hypsilophodon", "psittacosaurus", "beipiaosaurus", "camarasaurus",
       "deinosuchus", "pteranodon", "pterodactylus"]


def figure(species_id, **overrides):
    if species_id in FLYERS:
        return FLYERS[species_id]()
    plan = PLANS.get(species_id, DEFAULT)
    if overrides:
        import dataclasses
        plan = dataclasses.replace(plan, **overrides)
    return S.build(plan)
