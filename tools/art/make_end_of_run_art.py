#!/usr/bin/env python3
"""Writes the end-of-ride boards' art: assets/art/boards.svg (the dimming panel, the GAME OVER
letters, the intro, replay and watch icons, the watched ride's back and faster controls and the
highlight) and assets/art/tally.svg (the 42 tally
pictures, in the order the tally's icon lists them). Run it from the repository root after
changing a shape here; commit both the script and the SVGs."""
import math
import re

INK = "#2b2335"
WHITE = "#ffffff"
ACCENT = "#e8a33d"
DIGIT, DIGIT_LIGHT = "#ffd23f", "#fff6c8"

# Stroke glyphs drawn in a 36 x 52 box, the same hand as the score digits and words.
GLYPHS = {
    "0": "M18 2 Q34 2 34 26 Q34 50 18 50 Q2 50 2 26 Q2 2 18 2 Z",
    "1": "M9 11 L20 3 L20 50",
    "2": "M4 13 Q6 2 18 2 Q32 2 32 15 Q32 24 20 33 L4 50 L33 50",
    "3": "M4 8 Q10 2 18 2 Q32 2 32 14 Q32 25 17 25 Q33 25 33 38 Q33 50 18 50 Q8 50 3 43",
    "4": "M26 50 L26 3 L3 36 L34 36",
    "5": "M31 3 L7 3 L5 24 Q10 20 18 20 Q33 20 33 35 Q33 50 18 50 Q8 50 3 44",
    "6": "M30 6 Q26 2 18 2 Q3 2 3 28 Q3 50 18 50 Q33 50 33 35 Q33 21 18 21 Q8 21 3 29",
    "7": "M3 3 L33 3 L14 50",
    "8": "M18 2 Q32 2 32 13 Q32 25 18 25 Q4 25 4 13 Q4 2 18 2 Z M18 25 Q34 25 34 38 Q34 50 18 50 Q2 50 2 38 Q2 25 18 25 Z",
    "9": "M6 46 Q10 50 18 50 Q33 50 33 24 Q33 2 18 2 Q3 2 3 17 Q3 31 18 31 Q28 31 33 23",
    "H": "M4 3 L4 50 M32 3 L32 50 M4 26 L32 26",
    "I": "M18 3 L18 50 M8 3 L28 3 M8 50 L28 50",
    "G": "M32 10 Q27 2 18 2 Q3 2 3 26 Q3 50 18 50 Q33 50 33 30 L20 30",
    "S": "M31 9 Q26 2 18 2 Q4 2 4 13 Q4 23 18 26 Q33 29 33 39 Q33 50 18 50 Q8 50 3 43",
    "C": "M32 10 Q27 2 18 2 Q3 2 3 26 Q3 50 18 50 Q28 50 33 42",
    "O": "M18 2 Q34 2 34 26 Q34 50 18 50 Q2 50 2 26 Q2 2 18 2 Z",
    "R": "M4 50 L4 3 L20 3 Q32 3 32 15 Q32 27 20 27 L4 27 M18 27 L32 50",
    "E": "M32 3 L4 3 L4 50 L32 50 M4 26 L26 26",
    "A": "M3 50 L18 3 L33 50 M9 33 L27 33",
    "M": "M3 50 L3 3 L18 32 L33 3 L33 50",
    "V": "M3 3 L18 50 L33 3",
}


def scaled(d, sx, sy, ox, oy):
    """The glyph path stretched to sx, sy and moved by ox, oy (numbers come in x y pairs)."""
    # Rebuild command by command so every pair is scaled.
    parts = re.findall(r"([A-Za-z])([^A-Za-z]*)", d)
    res = []
    for cmd, args in parts:
        vals = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", args)]
        pts = []
        for i in range(0, len(vals), 2):
            pts.append(f"{ox + vals[i] * sx:.2f} {oy + vals[i + 1] * sy:.2f}")
        res.append(cmd + " " + " ".join(pts) if pts else cmd)
    return " ".join(res)


def glyph(ch, x, y, w, h, fill, light=None, ink=18, body=10):
    """A stroke letter in a w x h box at x, y: an ink outline, its colour and a thin highlight."""
    inner_w, inner_h = w - ink, h - ink
    d = scaled(GLYPHS[ch], inner_w / 36.0, inner_h / 52.0, x + ink / 2, y + ink / 2)
    s = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{ink}" stroke-linecap="round" '
         f'stroke-linejoin="round"/>\n')
    s += (f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{body}" stroke-linecap="round" '
          f'stroke-linejoin="round"/>\n')
    if light:
        dl = scaled(GLYPHS[ch], inner_w / 36.0, inner_h / 52.0, x + ink / 2 - 1.5, y + ink / 2 - 1.5)
        s += (f'<path d="{dl}" fill="none" stroke="{light}" stroke-opacity="0.75" stroke-width="2.5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return s


class Sheet:
    """Packs sprites left to right in rows; each sprite is a group with its own rectangle."""

    def __init__(self, width, comment):
        self.width, self.comment = width, comment
        self.x = self.y = self.row_h = 0
        self.items = []

    def add(self, sid, w, h, body):
        if self.x + w > self.width:
            self.x, self.y, self.row_h = 0, self.y + self.row_h + 8, 0
        x, y = self.x, self.y
        self.items.append(f'  <g id="{sid}" data-rect="{x} {y} {w} {h}" data-pivot="0.5 0.5">\n'
                          f'    <g transform="translate({x} {y})">\n{body}    </g>\n  </g>\n')
        self.x += w + 8
        self.row_h = max(self.row_h, h)

    def write(self, path):
        h = self.y + self.row_h
        with open(path, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{h}" '
                    f'viewBox="0 0 {self.width} {h}">\n  <!-- {self.comment} -->\n')
            f.writelines(self.items)
            f.write("</svg>\n")


def word(text, fill, light, adv=44, h=72, w=40):
    s = ""
    for i, ch in enumerate(text):
        s += glyph(ch, 4 + i * adv, 4, w, h - 8, fill, light)
    return s, 8 + (len(text) - 1) * adv + w


def house(cx, cy, r):
    """The way back: a little house."""
    pts = [(cx, cy - r), (cx + r, cy - 0.05 * r), (cx + 0.7 * r, cy - 0.05 * r), (cx + 0.7 * r, cy + 0.85 * r),
           (cx - 0.7 * r, cy + 0.85 * r), (cx - 0.7 * r, cy - 0.05 * r), (cx - r, cy - 0.05 * r)]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    door = f'<rect x="{cx - 0.22 * r:.1f}" y="{cy + 0.3 * r:.1f}" width="{0.44 * r:.1f}" height="{0.55 * r:.1f}" rx="3" fill="{INK}"/>\n'
    return (f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n' + door)


def replay_arrow(cx, cy, r):
    """Round again: three quarters of a ring with an arrow head."""
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}"
    hx, hy = x0, y0
    head = (f"M{hx - 0.55 * r:.1f} {hy - 0.05 * r:.1f} L{hx + 0.2 * r:.1f} {hy - 0.5 * r:.1f} "
            f"L{hx + 0.25 * r:.1f} {hy + 0.35 * r:.1f} Z")
    s = f'<path d="{arc}" fill="none" stroke="{INK}" stroke-width="{0.5 * r + 8:.1f}" stroke-linecap="round"/>\n'
    s += f'<path d="{head}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += f'<path d="{arc}" fill="none" stroke="{WHITE}" stroke-width="{0.5 * r:.1f}" stroke-linecap="round"/>\n'
    return s


def eye(cx, cy, r):
    """Watching: an open eye with its pupil and a glint."""
    d = (f"M{cx - r:.1f} {cy:.1f} Q{cx:.1f} {cy - 1.15 * r:.1f} {cx + r:.1f} {cy:.1f} "
         f"Q{cx:.1f} {cy + 1.15 * r:.1f} {cx - r:.1f} {cy:.1f} Z")
    s = f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{0.42 * r:.1f}" fill="#3b5ba9" stroke="{INK}" stroke-width="3"/>\n'
    s += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{0.18 * r:.1f}" fill="{INK}"/>\n'
    s += f'<circle cx="{cx - 0.14 * r:.1f}" cy="{cy - 0.16 * r:.1f}" r="{0.08 * r:.1f}" fill="{WHITE}"/>\n'
    return s


def back_arrow(cx, cy, r):
    """Back to the board: an arrow pointing left."""
    pts = [(cx - r, cy), (cx - 0.1 * r, cy - 0.8 * r), (cx - 0.1 * r, cy - 0.32 * r), (cx + 0.85 * r, cy - 0.32 * r),
           (cx + 0.85 * r, cy + 0.32 * r), (cx - 0.1 * r, cy + 0.32 * r), (cx - 0.1 * r, cy + 0.8 * r)]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'


def fast_forward(cx, cy, r):
    """Faster: two triangles pointing on."""
    s = ""
    for x in (cx - 0.85 * r, cx):
        d = f"M{x:.1f} {cy - 0.7 * r:.1f} L{x + 0.85 * r:.1f} {cy:.1f} L{x:.1f} {cy + 0.7 * r:.1f} Z"
        s += f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    return s


def round_button(size, fill, light, shade, symbol):
    c = size / 2
    r = c - 4
    s = f'<circle cx="{c}" cy="{c}" r="{r}" fill="{shade}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<circle cx="{c - 2}" cy="{c - 3}" r="{r - 7}" fill="{fill}"/>\n'
    s += (f'<path d="M{c - r * 0.62:.1f} {c - r * 0.35:.1f} A{r * 0.72:.1f} {r * 0.72:.1f} 0 0 1 {c - r * 0.1:.1f} {c - r * 0.72:.1f}" '
          f'fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round"/>\n')
    return s + symbol


def glow(w, h, rx):
    s = f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{rx}" fill="#f6c86a" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="{max(rx - 8, 4)}" fill="#fff6c8"/>\n'
    s += f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="{max(rx - 8, 4)}" fill="none" stroke="{ACCENT}" stroke-width="3"/>\n'
    return s


def boards():
    sh = Sheet(1024, "End-of-ride boards: the dimming panel (one unit square, stretched by the game), "
                     "the GAME OVER letters (white, tinted gold by the game), the intro and replay icons, "
                     "the watch-the-ride icon with its back and faster controls, "
                     "and the highlight drawn behind the chosen one.")
    sh.add("underlay", 64, 64, '<rect x="0" y="0" width="64" height="64" fill="#1b1624"/>\n')
    # Letter widths follow the title's letter spacing: OVER is set tighter than GAME.
    for name, ch, w in [("letter_g", "G", 58), ("letter_a", "A", 58), ("letter_m", "M", 61),
                        ("letter_e", "E", 38), ("letter_o", "O", 60), ("letter_v", "V", 51),
                        ("letter_r", "R", 48)]:
        sh.add(name, w, 77, glyph(ch, 0, 0, w, 77, WHITE, None, ink=16, body=9))
    sh.add("icon_intro", 104, 104,
           round_button(104, "#8a6bb8", "#b9a3d8", "#6a4c93", house(52, 50, 26)))
    sh.add("icon_replay", 104, 104,
           round_button(104, "#5cc2b5", "#9fe0d7", "#2a9d8f", replay_arrow(52, 52, 22)))
    # Watching the last ride: the eye on the sky ground, its back and faster controls on the same.
    sh.add("icon_watch", 104, 104,
           round_button(104, "#5aa9e6", "#8cc8f2", "#3b5ba9", eye(51, 50, 30)))
    sh.add("icon_watch_back", 80, 80,
           round_button(80, "#5aa9e6", "#8cc8f2", "#3b5ba9", back_arrow(39, 38, 22)))
    sh.add("icon_watch_fast", 80, 80,
           round_button(80, "#5aa9e6", "#8cc8f2", "#3b5ba9", fast_forward(40, 38, 22)))
    # A sunburst ring a good way wider than the icons, so the choice reads from across the room.
    rays = "".join(
        f'<path d="M{78 + 74 * math.cos(math.radians(a)):.1f} {78 + 74 * math.sin(math.radians(a)):.1f} '
        f'L{78 + 58 * math.cos(math.radians(a + 9)):.1f} {78 + 58 * math.sin(math.radians(a + 9)):.1f} '
        f'L{78 + 58 * math.cos(math.radians(a - 9)):.1f} {78 + 58 * math.sin(math.radians(a - 9)):.1f} Z" '
        f'fill="{ACCENT}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        for a in range(0, 360, 30))
    sh.add("icon_highlight", 156, 156,
           rays + f'<circle cx="78" cy="78" r="62" fill="#f6c86a" stroke="{INK}" stroke-width="4"/>\n'
           f'<circle cx="78" cy="78" r="53" fill="#fff6c8"/>\n'
           f'<circle cx="78" cy="78" r="53" fill="none" stroke="{ACCENT}" stroke-width="3"/>\n')
    sh.write("assets/art/boards.svg")


def gem(frame, outline=False):
    """A cut gem 58 units across; frames 1-8 move a glint round its facets."""
    pts = [(29, 4), (54, 22), (29, 54), (4, 22)]
    d = "M" + " L".join(f"{x} {y}" for x, y in pts) + " Z"
    if outline:
        return (f'<path d="{d}" fill="#3a3346" fill-opacity="0.55" stroke="{INK}" stroke-width="4" '
                f'stroke-linejoin="round" stroke-dasharray="7 5"/>\n')
    s = f'<path d="{d}" fill="#3fb6e8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += '<path d="M29 4 L54 22 L29 54 Z" fill="#1f7fb0"/>\n'
    s += '<path d="M4 22 L54 22 L29 30 Z" fill="#a8e6fa"/>\n'
    s += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += f'<path d="M4 22 L54 22 M29 4 L29 54" fill="none" stroke="{INK}" stroke-width="2.5"/>\n'
    if frame > 0:
        gx, gy = [(16, 16), (24, 12), (33, 12), (42, 18), (38, 28), (30, 38), (20, 30), (12, 22)][frame - 1]
        r = 7 if frame % 2 else 5
        s += (f'<path d="M{gx} {gy - r} L{gx + 2} {gy - 2} L{gx + r} {gy} L{gx + 2} {gy + 2} L{gx} {gy + r} '
              f'L{gx - 2} {gy + 2} L{gx - r} {gy} L{gx - 2} {gy - 2} Z" fill="{WHITE}" fill-opacity="0.9"/>\n')
    return s


def trophy(body, shade, light):
    s = f'<path d="M14 14 Q2 14 4 26 Q6 38 20 40" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>\n'
    s += f'<path d="M50 14 Q62 14 60 26 Q58 38 44 40" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>\n'
    s += f'<path d="M14 14 Q2 14 4 26 Q6 38 20 40" fill="none" stroke="{body}" stroke-width="4" stroke-linecap="round"/>\n'
    s += f'<path d="M50 14 Q62 14 60 26 Q58 38 44 40" fill="none" stroke="{body}" stroke-width="4" stroke-linecap="round"/>\n'
    s += f'<path d="M12 6 L52 6 Q52 44 32 48 Q12 44 12 6 Z" fill="{body}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    s += f'<path d="M40 10 Q44 36 32 44 Q46 40 48 10 Z" fill="{shade}"/>\n'
    s += f'<path d="M19 12 Q18 28 24 38" fill="none" stroke="{light}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.85"/>\n'
    s += f'<rect x="28" y="47" width="8" height="14" fill="{shade}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<rect x="16" y="60" width="32" height="12" rx="3" fill="{body}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<path d="M36 62 L44 62 L44 70 L36 70 Z" fill="{shade}"/>\n'
    return s


def arrow(frame, right_pointing):
    """The line marker: a chunky arrow that nudges towards the line and back over six frames."""
    off = [0, 3, 6, 8, 6, 3][frame]
    pts = [(6, 16), (30, 16), (30, 4), (58, 26), (30, 48), (30, 36), (6, 36)]
    if not right_pointing:
        pts = [(64 - x, y) for x, y in pts]
        off = -off
    d = "M" + " L".join(f"{x + off} {y}" for x, y in pts) + " Z"
    s = f'<path d="{d}" fill="{ACCENT}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    y0 = 20
    hl = [(10, y0), (28, y0)] if right_pointing else [(36, y0), (54, y0)]
    s += (f'<path d="M{hl[0][0] + off} {hl[0][1]} L{hl[1][0] + off} {hl[1][1]}" stroke="{WHITE}" '
          f'stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>\n')
    return s


def clock():
    s = f'<circle cx="32" cy="34" r="27" fill="{ACCENT}" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<circle cx="32" cy="34" r="20" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>\n'
    s += f'<rect x="26" y="1" width="12" height="7" rx="2" fill="{ACCENT}" stroke="{INK}" stroke-width="3"/>\n'
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = (15, 19) if k % 3 else (13, 19)
        s += (f'<path d="M{32 + r0 * math.sin(a):.1f} {34 - r0 * math.cos(a):.1f} L{32 + r1 * math.sin(a):.1f} '
              f'{34 - r1 * math.cos(a):.1f}" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>\n')
    s += f'<path d="M32 34 L32 20 M32 34 L41 39" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n'
    s += f'<circle cx="32" cy="34" r="3" fill="#d7263d" stroke="{INK}" stroke-width="1.5"/>\n'
    return s


def next_button():
    w, h = 160, 90
    s = f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="22" fill="#3f8f2a" stroke="{INK}" stroke-width="4"/>\n'
    s += f'<rect x="8" y="6" width="{w - 18}" height="{h - 18}" rx="18" fill="#5fb33a"/>\n'
    s += f'<path d="M24 18 Q40 10 80 10" fill="none" stroke="#8fd45a" stroke-width="5" stroke-linecap="round"/>\n'
    for x in (50, 86):
        d = f"M{x} 24 L{x + 28} 45 L{x} 66 Z"
        s += f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    return s


def tally():
    sh = Sheet(1024, "The level-complete tally: digits 0-9, !, the gem outline and its eight glint "
                     "frames, the gold, silver and bronze trophies, the clock, six frames each of the left "
                     "and right line arrows, two spare step icons, the next-level button, its highlight "
                     "and the words HIGH and SCORE. Keep this order: the tally lists its pictures in it.")
    for n in range(10):
        sh.add(f"number_{n}", 56, 72, glyph(str(n), 2, 2, 52, 68, DIGIT, DIGIT_LIGHT, ink=18, body=10))
    sh.add("exclamation", 28, 72,
           f'<path d="M14 10 L14 44" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>\n'
           f'<path d="M14 10 L14 44" stroke="{DIGIT}" stroke-width="10" stroke-linecap="round"/>\n'
           f'<circle cx="14" cy="61" r="8" fill="{DIGIT}" stroke="{INK}" stroke-width="4"/>\n')
    sh.add("gem_outline", 58, 58, gem(0, outline=True))
    for f in range(1, 9):
        sh.add(f"gem_{f}", 58, 58, gem(f))
    sh.add("trophy_gold", 64, 76, trophy("#f2c230", "#c9961a", "#fff6c8"))
    sh.add("trophy_silver", 64, 76, trophy("#c9ced6", "#7d8594", WHITE))
    sh.add("trophy_bronze", 64, 76, trophy("#c47a3a", "#8c5226", "#f0c59a"))
    sh.add("clock", 64, 64, clock())
    for f in range(6):
        sh.add(f"arrow_lf_{f + 1}", 72, 52, arrow(f, True))
    for f in range(6):
        sh.add(f"arrow_rt_{f + 1}", 72, 52, arrow(f, False))
    sh.add("step_unused_1", 64, 64, round_button(64, "#8a6bb8", "#b9a3d8", "#6a4c93", house(32, 31, 15)))
    sh.add("step_unused_2", 64, 64, round_button(64, "#5cc2b5", "#9fe0d7", "#2a9d8f", replay_arrow(32, 32, 13)))
    sh.add("next_level", 160, 90, next_button())
    sh.add("highlight", 192, 120, glow(192, 120, 34))
    body, w = word("HIGH", DIGIT, DIGIT_LIGHT)
    sh.add("text_high", w, 72, body)
    body, w = word("SCORE", DIGIT, DIGIT_LIGHT)
    sh.add("text_score", w, 72, body)
    sh.write("assets/art/tally.svg")


if __name__ == "__main__":
    boards()
    tally()
