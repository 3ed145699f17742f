"""The species, each built from one of three body plans (biped, quadruped,
flyer) with its own proportions and features.

build(id) returns a Figure: the near parts, the far limbs (drawn darker in
paintings), the eye position and the head position (the portrait's focus).
"""

import math
from dataclasses import dataclass, field

from shapely.affinity import rotate
from shapely.geometry import Point

import body as B

# --- heads (local frame: back of the head at 0,0, snout towards +x, length 1)

HEADS = {
    "theropod": ([(-0.05, 0.26), (0.18, 0.42), (0.5, 0.37), (0.82, 0.25), (1.0, 0.1), (1.0, -0.05),
                  (0.6, -0.1), (0.2, -0.14), (0.0, -0.2)],
                 [(0.05, -0.13), (0.6, -0.09), (0.96, -0.06), (0.9, -0.2), (0.5, -0.3), (0.1, -0.33),
                  (-0.05, -0.24)], (0.3, 0.2)),
    "boxy": ([(-0.05, 0.3), (0.2, 0.46), (0.55, 0.44), (0.85, 0.32), (1.0, 0.14), (1.0, -0.05),
              (0.6, -0.1), (0.2, -0.14), (0.0, -0.22)],
             [(0.05, -0.13), (0.6, -0.09), (0.96, -0.06), (0.9, -0.22), (0.5, -0.34), (0.1, -0.36),
              (-0.05, -0.26)], (0.3, 0.24)),
    "raptor": ([(-0.05, 0.2), (0.22, 0.3), (0.6, 0.2), (1.0, 0.05), (1.0, -0.02), (0.2, -0.08), (0, -0.14)],
               [(0.05, -0.07), (0.95, -0.02), (0.85, -0.1), (0.3, -0.18), (0, -0.18)], (0.27, 0.15)),
    "beak": ([(-0.05, 0.25), (0.25, 0.36), (0.55, 0.3), (0.85, 0.15), (1.0, 0.0), (0.92, -0.1),
              (0.6, -0.14), (0.25, -0.24), (0, -0.25)], None, (0.32, 0.17)),
    "duckbill": ([(-0.05, 0.24), (0.22, 0.34), (0.5, 0.25), (0.8, 0.13), (1.05, 0.1), (1.12, -0.04),
                  (1.02, -0.12), (0.6, -0.15), (0.25, -0.28), (0, -0.25)], None, (0.26, 0.17)),
    "ceratopsian": ([(-0.1, 0.35), (0.3, 0.45), (0.7, 0.3), (0.95, 0.12), (1.02, -0.1), (0.92, -0.3),
                     (0.76, -0.2), (0.5, -0.34), (0.1, -0.4), (-0.1, -0.2)], None, (0.42, 0.18)),
    "croc": ([(-0.05, 0.16), (0.3, 0.15), (0.6, 0.09), (1.0, 0.06), (1.06, -0.02), (1.0, -0.08),
              (0.3, -0.12), (0, -0.16)], None, (0.24, 0.17)),
    "ptero": ([(-0.05, 0.12), (0.2, 0.15), (1.0, 0.0), (0.2, -0.08), (0, -0.1)], None, (0.12, 0.07)),
    "small": ([(-0.05, 0.22), (0.3, 0.3), (0.7, 0.15), (1.0, 0.02), (0.7, -0.1), (0.2, -0.18), (0, -0.2)],
              None, (0.3, 0.14)),
    "sauropod": ([(-0.05, 0.25), (0.2, 0.45), (0.5, 0.45), (0.85, 0.25), (1.0, 0.0), (0.9, -0.15),
                  (0.4, -0.22), (0, -0.22)], None, (0.4, 0.22)),
}


@dataclass
class Figure:
    near: object
    far: object
    eye: tuple
    head: tuple
    eye_r: float = 1.2
    mouth: list = field(default_factory=list)

    @property
    def shape(self):
        return B.union([self.near, self.far])


@dataclass
class Plan:
    kind: str = "biped"
    hip: float = 48.0          # hip height (leg length)
    body: float = 40.0         # hip to shoulder
    depth: float = 14.0        # largest body radius
    rise: float = 4.0          # shoulder above hip
    belly: float = 0.0         # extra belly drop
    tail: float = 90.0
    tail_r: float = 11.0
    droop: float = 6.0
    neck: float = 20.0
    neck_angle: float = 45.0
    neck_r: float = 7.0
    head: str = "theropod"
    head_len: float = 28.0
    head_depth: float = 1.0
    head_tilt: float = -12.0   # absolute head angle, degrees
    gape: float = 0.0
    arm: float = 12.0
    arm_r: float = 2.6
    leg_r: float = 1.0         # leg thickness factor
    shoulder_h: float = 0.0    # quadruped shoulder height
    stride: float = 1.0
    features: list = field(default_factory=list)


def head_shape(plan, origin, feats):
    upper, lower, eye = HEADS[plan.head]
    L, d = plan.head_len, plan.head_len * plan.head_depth
    ang = plan.head_tilt
    parts = [B.placed(B.poly(upper), origin, ang, L, d)]
    if lower:
        jaw_parts = [B.poly(lower)]
        if plan.gape > 0:
            # an open mouth shows its teeth
            for i in range(9):
                x = 0.22 + 0.08 * i
                parts.append(B.placed(B.poly([(x, -0.06), (x + 0.05, -0.06), (x + 0.02, -0.16)]),
                                      origin, ang, L, d))
                if i < 8:
                    jaw_parts.append(B.poly([(x + 0.02, -0.1), (x + 0.06, -0.1), (x + 0.05, -0.0)]))
        jaw = rotate(B.unary_union(jaw_parts), -plan.gape, origin=(0.05, -0.12))
        parts.append(B.placed(jaw, origin, ang, L, d))
    for f in feats:
        if callable(f):
            continue
        if f[0] == "head":
            parts.append(B.placed(B.poly(f[1]), origin, ang, L, d))
        elif f[0] == "head_circle":
            _, cx, cy, r = f
            parts.append(B.placed(Point(cx, cy).buffer(r, 16), origin, ang, L, d))
    a = math.radians(ang)

    def world(px, py):
        return (origin[0] + px * L * math.cos(a) - py * d * math.sin(a),
                origin[1] + px * L * math.sin(a) + py * d * math.cos(a))

    # the line of the mouth, from the corner to the tip, for the paintings
    if lower and plan.gape <= 0:
        mouth = [world(0.18, -0.12), world(0.6, -0.09), world(0.95, -0.06)]
    elif lower:
        mouth = []
    else:
        mouth = [world(0.3, -0.13), world(0.7, -0.1), world(0.93, -0.04)]
    return B.union(parts), world(*eye), mouth


def leg_chain(hipx, hipy, h, r, phase, stride, thick):
    """A digitigrade hind leg; phase -1..1 swings it back/forward."""
    s = phase * stride
    return B.tube([(hipx, hipy, r * 0.62 * thick),
                   (hipx + 7 + s * 6, h * 0.55, r * 0.4 * thick),
                   (hipx - 3 + s * 10, h * 0.2, r * 0.2 * thick),
                   (hipx + 3 + s * 12, 1.6, r * 0.15 * thick),
                   (hipx + 3 + s * 12 + h * 0.22, 0.8, 0.9)], samples=6)


def pillar(x, top, h, r, phase):
    s = phase * 4
    return B.tube([(x, top, r), (x + 2 + s * 0.5, h * 0.5, r * 0.72), (x + s, 2.2, r * 0.62),
                   (x + s + r * 0.9, 0.9, r * 0.5)], samples=6)


def build(plan):
    p = plan
    feats = p.features
    hy = p.hip
    if p.kind == "quad":
        sh = p.shoulder_h or hy
        top = max(hy, sh)
        spine_pts = [(-p.tail, hy * 0.55 - p.droop, 0.8),
                     (-p.tail * 0.65, hy * 0.8 - p.droop * 0.5, p.tail_r * 0.45),
                     (-p.tail * 0.3, hy + p.depth * 0.25, p.tail_r * 0.8),
                     (0, hy + p.depth * 0.3, p.depth * 0.85),
                     (p.body * 0.45, top + p.depth * 0.35 + p.rise - p.belly, p.depth),
                     (p.body, sh + p.depth * 0.35, p.depth * 0.78)]
        base_x, base_y = p.body, sh + p.depth * 0.35
    else:
        spine_pts = [(-p.tail, hy - p.droop, 0.8),
                     (-p.tail * 0.62, hy + 1 - p.droop * 0.45, p.tail_r * 0.42),
                     (-p.tail * 0.28, hy + 2, p.tail_r * 0.8),
                     (-4, hy + 1, p.tail_r),
                     (p.body * 0.35, hy + 1 + p.rise * 0.3 - p.belly, p.depth),
                     (p.body * 0.75, hy + p.rise * 0.7, p.depth * 0.86),
                     (p.body, hy + p.rise, p.depth * 0.62)]
        base_x, base_y = p.body, hy + p.rise
    na = math.radians(p.neck_angle)
    spine_pts += [(base_x + p.neck * math.cos(na) * 0.5, base_y + p.neck * math.sin(na) * 0.5, p.neck_r * 1.15),
                  (base_x + p.neck * math.cos(na), base_y + p.neck * math.sin(na), p.neck_r)]
    spine = B.Spine(spine_pts)
    neck_tip = spine_pts[-1][:2]
    head, eye, mouth = head_shape(p, (neck_tip[0] - p.head_len * 0.08, neck_tip[1]), feats)

    near = [spine.shape(), head]
    far = []
    r = p.depth
    if p.kind == "quad":
        t = 0.55 * p.leg_r
        near.append(pillar(2, hy, hy, r * t * 0.95, 0.3))
        far.append(pillar(-4, hy, hy, r * t * 0.85, -0.5))
        near.append(pillar(p.body - 2, sh, sh, r * t * 0.75, -0.3))
        far.append(pillar(p.body - 7, sh, sh, r * t * 0.68, 0.5))
    elif p.kind == "biped":
        near.append(leg_chain(2, hy - 2, hy, r, 0.25, p.stride, p.leg_r))
        far.append(leg_chain(-1, hy - 2, hy, r * 0.92, -0.7, p.stride, p.leg_r))
        if p.arm > 0:
            sx, sy = p.body * 0.9, hy + p.rise - r * 0.35
            a = p.arm
            near.append(B.tube([(sx, sy, p.arm_r), (sx + a * 0.35, sy - a * 0.6, p.arm_r * 0.7),
                                (sx + a * 0.75, sy - a * 0.45, p.arm_r * 0.45)], samples=4))
            far.append(B.tube([(sx - 3, sy + 1, p.arm_r * 0.9), (sx + a * 0.2, sy - a * 0.65, p.arm_r * 0.6),
                               (sx + a * 0.6, sy - a * 0.7, p.arm_r * 0.4)], samples=4))
    for f in feats:
        if callable(f):
            got = f(spine, p, neck_tip)
            if isinstance(got, tuple):
                near.extend(got[0])
                far.extend(got[1])
            else:
                near.extend(got)
    hx = neck_tip[0] + p.head_len * 0.5 * math.cos(math.radians(p.head_tilt))
    hy_ = neck_tip[1] + p.head_len * 0.5 * math.sin(math.radians(p.head_tilt))
    return Figure(B.union(near), B.union(far) if far else B.union([]), eye, (hx, hy_), mouth=mouth,
                  eye_r=min(1.4, max(0.9, p.head_len * 0.045)))
