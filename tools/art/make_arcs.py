#!/usr/bin/env python3
"""Writes assets/art/arcs.svg: the twelve electric-arc cell images, one world unit square each.

The top and bottom nodes carry a lamp ball in the stage's colour (green, orange, red, and red with
a halo when live); the four live spark-cell bolts come in two widths and meet the cell edges at the
centre so stacked cells join. Run it after changing the drawing and commit both:

    python3 tools/art/make_arcs.py
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
INK = "#2b2335"
LAMP = {"green": ("#5fd35a", "#a8f09a", "#3f9a3c"), "orange": ("#ff9a3c", "#ffc98a", "#c86a1c"),
        "red": ("#ff4d4d", "#ff9f9f", "#b82a2a"), "red_on": ("#ff4d4d", "#ffe0e0", "#b82a2a")}
GLOW, CORE = "#6fc8ff", "#ffffff"
out = []
W = 64
def g(i, x, body):
    out.append(f'  <g id="{i}" data-rect="{x} 0 64 64" data-pivot="0.5 0.5">\n    <g transform="translate({x} 0)">\n{body}    </g>\n  </g>')

def bolt(points, wide):
    d = "M" + " L".join(f"{x} {y}" for x, y in points)
    w1, w2 = (20, 6.5) if wide else (15, 5)
    return (f'    <path d="{d}" fill="none" stroke="{GLOW}" stroke-width="{w1}" stroke-linejoin="round" stroke-linecap="round" opacity="0.7"/>\n'
            f'    <path d="{d}" fill="none" stroke="{INK}" stroke-width="{w2+3}" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'    <path d="{d}" fill="none" stroke="{CORE}" stroke-width="{w2}" stroke-linejoin="round" stroke-linecap="round"/>\n')

def ball(color, on):
    fill, light, shade = LAMP[color]
    s = ""
    if on:
        s += f'    <circle cx="32" cy="48" r="17" fill="{GLOW}" opacity="0.45"/>\n'
        s += f'    <circle cx="32" cy="48" r="13.5" fill="{light}" opacity="0.6"/>\n'
    s += f'    <circle cx="32" cy="48" r="10" fill="{fill}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'    <path d="M26 52 A7 7 0 0 0 38 52" fill="none" stroke="{shade}" stroke-width="2.5" stroke-linecap="round"/>\n'
    s += f'    <circle cx="28.5" cy="44.5" r="3" fill="#ffffff" opacity="0.8"/>\n'
    return s

def top(color, on):
    # A hanging emitter: a bracket from the cell top, a rod and the lamp ball near the cell foot.
    s = (f'    <rect x="18" y="1" width="28" height="8" rx="2" fill="#7d8594" stroke="{INK}" stroke-width="3"/>\n'
         f'    <rect x="28" y="8" width="8" height="30" fill="#c9ced6" stroke="{INK}" stroke-width="3"/>\n'
         f'    <path d="M31 11 L31 35" stroke="#ffffff" stroke-width="2" opacity="0.8"/>\n'
         f'    <path d="M22 36 L42 36 L39 41 L25 41 Z" fill="#7d8594" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    s += ball(color, on)
    if on:
        s += bolt([(32, 58), (28, 61), (33, 64)], False)
    return s

def btm(color, on):
    # A post on a foot plate standing on the ground line, its lamp ball on top.
    s = ""
    if on:
        s += bolt([(32, 0), (27, 9), (36, 19), (29, 29), (32, 38)], True)
    s += (f'    <path d="M18 63 L46 63 L42 57 L22 57 Z" fill="#7d8594" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    s += ball(color, on)
    return s

x = 0
for c in ("green", "orange", "red", "red_on"):
    g(f"top_{c}", x, top(c, c == "red_on")); x += W + 8
arcs = [
    ([(32, 0), (25, 10), (38, 22), (27, 34), (37, 46), (28, 56), (32, 64)], False),
    ([(32, 0), (42, 8), (22, 20), (44, 33), (20, 45), (40, 56), (32, 64)], True),
    ([(32, 0), (37, 12), (26, 24), (35, 31), (25, 43), (36, 53), (32, 64)], False),
    ([(32, 0), (21, 9), (43, 19), (23, 30), (41, 42), (22, 53), (32, 64)], True),
]
for i, (pts, wide) in enumerate(arcs, 1):
    extra = ""
    # Side sparks flicking off the bolt make each frame read differently.
    sx = pts[2][0]
    extra += (f'    <path d="M{sx} {pts[2][1]} L{sx + (9 if i % 2 else -9)} {pts[2][1] - 6}" stroke="{CORE}" stroke-width="2.5" stroke-linecap="round"/>\n'
              f'    <path d="M{pts[4][0]} {pts[4][1]} L{pts[4][0] + (-8 if i % 2 else 8)} {pts[4][1] + 5}" stroke="{CORE}" stroke-width="2.5" stroke-linecap="round"/>\n')
    g(f"arc_on_{i}", x, bolt(pts, wide) + extra); x += W + 8
for c in ("green", "orange", "red", "red_on"):
    g(f"btm_{c}", x, btm(c, c == "red_on")); x += W + 8

svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{x - 8}" height="64" viewBox="0 0 {x - 8} 64">\n'
       '  <!-- Electric arc cells, one world unit square each. The nodes carry a lamp ball that runs\n'
       '       green, orange and red before the arc goes live; the live spark cells are four bolts of\n'
       '       two widths that the game flickers between. Bolts meet the cell edges at the centre so\n'
       '       stacked cells join into one arc. -->\n' + "\n".join(out) + "\n</svg>\n")
open(os.path.join(ART, "arcs.svg"), "w").write(svg)
