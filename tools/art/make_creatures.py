#!/usr/bin/env python3
"""Writes assets/art/creatures.svg: every creature frame, one world unit square each.

The spider's thread is one unit tall (the game stretches it), the body comes in six eye glances;
the caterpillar crawls both ways, the bird has six wing frames facing right, the penguin faces
both ways, and a crate stands in for an unknown creature. Run it after changing the drawing and
commit both:

    python3 tools/art/make_creatures.py
"""
import os
import math

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
INK = "#2b2335"
SPIDER, SPIDER_SHADE, SPIDER_LIGHT = "#5b4a75", "#44365a", "#7d6a9a"
THREAD, THREAD_LIGHT = "#8a8494", "#f4f2f6"
CAT, CAT_SHADE, CAT_HEAD = "#7cc24a", "#6b8e23", "#5fb33a"
BIRD, BIRD_SHADE, BEAK = "#d7263d", "#9c1b2e", "#e8a33d"
PEN, PEN_SHADE, BELLY = "#3a3346", "#2b2335", "#f4f2f6"
out = []
cursor = [0]

def sprite(name, body, w=64, h=64, pivot="0.5 0.5"):
    x = cursor[0]
    out.append(f'  <g id="{name}" data-rect="{x} 0 {w} {h}" data-pivot="{pivot}">\n    <g transform="translate({x} 0)">\n{body}    </g>\n  </g>')
    cursor[0] += w + 8

# --- spider thread: exactly one unit tall so the game can stretch it to any length
sprite("spider_line", f'    <rect x="3" y="0" width="6" height="64" fill="{INK}"/>\n'
                      f'    <rect x="5" y="0" width="2.5" height="64" fill="{THREAD_LIGHT}"/>\n', w=12)

# --- spider body: round body hanging from the thread at the centre, eight legs, two eyes
def spider(look_down, side):
    s = ""
    cy = 38
    for k, (dx, dy) in enumerate([(-1, -1), (-1, 0), (-1, 1), (-1, 2)]):
        for sgn in (-1, 1):
            x0 = 32 + sgn * 14
            y0 = cy - 4 + dy * 4
            x1 = 32 + sgn * (25 + abs(dy) * 1)
            y1 = cy - 12 + dy * 7
            x2 = 32 + sgn * (29 - (dy == 2) * 2)
            y2 = cy + 4 + dy * 7
            s += f'    <path d="M{x0} {y0} L{x1} {y1} L{x2} {y2}" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round"/>\n'
            s += f'    <path d="M{x0} {y0} L{x1} {y1} L{x2} {y2}" fill="none" stroke="{SPIDER_LIGHT}" stroke-width="1.8" stroke-linejoin="round" stroke-linecap="round"/>\n'
    s += f'    <ellipse cx="32" cy="{cy}" rx="18" ry="15" fill="{SPIDER}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <path d="M20 {cy+7} C26 {cy+13} 38 {cy+13} 44 {cy+7}" fill="none" stroke="{SPIDER_SHADE}" stroke-width="3" stroke-linecap="round"/>\n'
    s += f'    <ellipse cx="25" cy="{cy-8}" rx="5" ry="3" fill="#ffffff" opacity="0.7"/>\n'
    ey = cy + (3 if look_down else -3)
    px = {"ctr": 0, "lft": -2.5, "rgt": 2.5}[side]
    py = 2.5 if look_down else -2.5
    for ex in (25, 39):
        s += f'    <circle cx="{ex}" cy="{ey}" r="5.5" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>\n'
        s += f'    <circle cx="{ex + px}" cy="{ey + py}" r="2.5" fill="{INK}"/>\n'
    return s
for grp, down in (("up", False), ("down", True)):
    for side in ("ctr", "lft", "rgt"):
        sprite(f"spider_{grp}_{side}", spider(down, side))

# --- caterpillar: five segments along the ground (the cell's foot), the head at the front
def caterpillar(pose, right):
    lift = {"flat": 0, "mid": 5, "up": 11}[pose]
    s = ""
    xs = [12, 21, 30, 39, 48]
    ys = [54, 54 - lift * 0.6, 54 - lift, 54 - lift * 0.6, 53]
    if not right:
        xs = [64 - x for x in xs]
    for i in range(4):
        x, y = xs[i], ys[i]
        s += f'    <path d="M{x - 3} {y + 6} L{x - 4} {min(62, y + 10)} M{x + 3} {y + 6} L{x + 4} {min(62, y + 10)}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n' if ys[i] > 50 else ""
        s += f'    <circle cx="{x}" cy="{y}" r="7.5" fill="{CAT}" stroke="{INK}" stroke-width="3.5"/>\n'
        s += f'    <path d="M{x - 4} {y + 3} A5 5 0 0 0 {x + 4} {y + 3}" fill="none" stroke="{CAT_SHADE}" stroke-width="2.5" stroke-linecap="round"/>\n'
    hx, hy = xs[4], ys[4] - 2
    d = 1 if right else -1
    s += f'    <path d="M{hx - 2*d} {hy - 7} L{hx - 4*d} {hy - 15} M{hx + 3*d} {hy - 7} L{hx + 6*d} {hy - 14}" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>\n'
    s += f'    <circle cx="{hx - 4*d}" cy="{hy - 15}" r="2.2" fill="{BEAK}" stroke="{INK}" stroke-width="1.5"/>\n'
    s += f'    <circle cx="{hx + 6*d}" cy="{hy - 14}" r="2.2" fill="{BEAK}" stroke="{INK}" stroke-width="1.5"/>\n'
    s += f'    <circle cx="{hx}" cy="{hy}" r="9" fill="{CAT_HEAD}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <circle cx="{hx + 3*d}" cy="{hy - 2}" r="3" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>\n'
    s += f'    <circle cx="{hx + 4*d}" cy="{hy - 2}" r="1.4" fill="{INK}"/>\n'
    s += f'    <path d="M{hx + 1*d} {hy + 4} Q{hx + 4*d} {hy + 6} {hx + 6*d} {hy + 3}" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>\n'
    s += f'    <circle cx="{xs[2] - 3}" cy="{ys[2] - 3}" r="2.2" fill="#ffffff" opacity="0.75"/>\n'
    return s
for dname, right in (("rt", True), ("lf", False)):
    for pose in ("flat", "mid", "up"):
        sprite(f"caterpillar_{dname}_{pose}", caterpillar(pose, right))

# --- bird: faces right; six wing positions round one flap
def bird(k):
    ang = [-55, -30, 0, 30, 10, -25][k]
    s = ""
    # tail
    s += f'    <path d="M14 30 L3 24 L5 36 Z" fill="{BIRD_SHADE}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    # far wing (behind), slightly darker
    a = math.radians(ang + 12)
    fx, fy = 30 + 20 * math.cos(a) * 0.6, 30 + 20 * math.sin(a)
    s += f'    <path d="M26 30 Q{fx - 6:.1f} {fy:.1f} {fx:.1f} {fy:.1f} Q{fx + 8:.1f} {fy + (4 if ang < 0 else -4):.1f} 36 31 Z" fill="{BIRD_SHADE}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    s += f'    <ellipse cx="30" cy="33" rx="18" ry="12" fill="{BIRD}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <path d="M18 39 C24 44 36 45 44 39" fill="none" stroke="{BIRD_SHADE}" stroke-width="3" stroke-linecap="round"/>\n'
    s += f'    <circle cx="46" cy="24" r="9" fill="{BIRD}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <path d="M54 21 L62 25 L54 29 Z" fill="{BEAK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    s += f'    <circle cx="48" cy="22" r="3" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>\n'
    s += f'    <circle cx="49" cy="22" r="1.4" fill="{INK}"/>\n'
    s += f'    <ellipse cx="24" cy="27" rx="5" ry="2.5" fill="#ffffff" opacity="0.7"/>\n'
    # near wing
    a = math.radians(ang)
    nx, ny = 26 + 24 * math.cos(a) * 0.55, 31 + 24 * math.sin(a)
    s += f'    <path d="M20 31 Q{nx - 8:.1f} {ny:.1f} {nx:.1f} {ny:.1f} Q{nx + 10:.1f} {ny + (5 if ang < 0 else -5):.1f} 34 32 Z" fill="{BIRD}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
    return s
for k in range(6):
    sprite(f"bird_{k + 1}", bird(k))

# --- penguin: upright, feet on the cell's foot, facing left or right
def penguin(right):
    d = 1 if right else -1
    cx = 34
    s = ""
    s += f'    <path d="M{cx - 10} 62 L{cx - 2} 62 L{cx - 5} 57 Z M{cx + 2} 62 L{cx + 10} 62 L{cx + 5} 57 Z" fill="{BEAK}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
    s += f'    <path d="M{cx} 6 C{cx + 15} 6 {cx + 17} 30 {cx + 16} 44 C{cx + 15} 56 {cx + 8} 60 {cx} 60 C{cx - 8} 60 {cx - 15} 56 {cx - 16} 44 C{cx - 17} 30 {cx - 15} 6 {cx} 6 Z" fill="{PEN}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <path d="M{cx + 3*d} 20 C{cx + 14*d} 24 {cx + 12*d} 50 {cx + 3*d} 57 C{cx - 8*d} 54 {cx - 8*d} 28 {cx + 3*d} 20 Z" fill="{BELLY}"/>\n'
    s += f'    <path d="M{cx - 14*d} 28 C{cx - 22*d} 36 {cx - 21*d} 44 {cx - 17*d} 48" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n'
    s += f'    <path d="M{cx - 14*d} 28 C{cx - 22*d} 36 {cx - 21*d} 44 {cx - 17*d} 48" fill="none" stroke="{PEN}" stroke-width="2.5" stroke-linecap="round"/>\n'
    s += f'    <circle cx="{cx + 6*d}" cy="16" r="3.5" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>\n'
    s += f'    <circle cx="{cx + 7*d}" cy="16" r="1.6" fill="{INK}"/>\n'
    s += f'    <path d="M{cx + 12*d} 19 L{cx + 21*d} 22 L{cx + 12*d} 25 Z" fill="{BEAK}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
    s += f'    <ellipse cx="{cx - 6}" cy="13" rx="4" ry="2.5" fill="#ffffff" opacity="0.5"/>\n'
    return s
sprite("penguin_left_full", penguin(False))
sprite("penguin_right_full", penguin(True))

# --- unknown: a plain crate with a cross, for a creature type the game does not know
sprite("unknown", f'    <rect x="6" y="6" width="52" height="52" rx="4" fill="#9794a0" stroke="{INK}" stroke-width="4"/>\n'
                  f'    <path d="M16 16 L48 48 M48 16 L16 48" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
                  f'    <path d="M12 12 L30 12" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>\n')

w = cursor[0] - 8
svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="64" viewBox="0 0 {w} 64">\n'
       '  <!-- The creatures, each frame one world unit square: the spider (its thread is one unit\n'
       '       tall and stretched by the game; the body in six eye glances), the caterpillar crawling\n'
       '       both ways, the bird in six wing positions (drawn facing right, mirrored by the game),\n'
       '       the penguin both ways and a placeholder for an unknown creature. Walkers stand on the\n'
       '       cell\'s foot. -->\n' + "\n".join(out) + "\n</svg>\n")
open(os.path.join(ART, "creatures.svg"), "w").write(svg)
