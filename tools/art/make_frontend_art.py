#!/usr/bin/env python3
"""Writes assets/art/frontend.svg: the intro's title, menu buttons, level tiles and badges,
settings buttons and flags, instruction picture and buttons. Run it after changing a drawing and
commit both; `--check` tells whether the committed file is stale."""
import math
import sys
from pathlib import Path

INK = "#2b2335"
HI = "#ffffff"
ACCENT = "#e8a33d"
GOLD_L, GOLD_S = "#f6c86a", "#b87a22"

sprites = []  # (id, w, h, body)


def add(sid, w, h, body):
    sprites.append((sid, w, h, body))


def plate(w, h, fill, shade, selected, r=22):
    """A rounded button plate: shade below, lit face, a highlight at the upper left; a gold rim
    when selected."""
    rim = GOLD_L if selected else INK
    rw = 7 if selected else 4
    s = []
    s.append(f'<rect x="6" y="10" width="{w-12}" height="{h-14}" rx="{r}" fill="{shade}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<rect x="6" y="5" width="{w-12}" height="{h-16}" rx="{r}" fill="{fill}" stroke="{rim}" stroke-width="{rw}"/>')
    s.append(f'<path d="M{6+r} 14 L{w*0.55:.0f} 14" stroke="{HI}" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>')
    if selected:
        s.append(f'<rect x="2" y="1" width="{w-4}" height="{h-4}" rx="{r+4}" fill="none" stroke="{ACCENT}" stroke-width="3"/>')
    return "\n".join(s)


def star_path(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def gear_path(cx, cy, ro, ri, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = ro if (i % 4) in (1, 2) else ri
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


# ---------------------------------------------------------------- icons (drawn in a 128 box)
def icon_quit(c):
    return (f'<path d="M46 40 A32 32 0 1 0 82 40" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M64 26 L64 62" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M46 40 A32 32 0 1 0 82 40" fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M64 26 L64 62" stroke="{c}" stroke-width="9" stroke-linecap="round"/>')


def icon_help(c):
    d = "M44 46 Q44 26 64 26 Q84 26 84 44 Q84 56 70 62 Q64 66 64 76"
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{c}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="64" cy="96" r="11" fill="{c}" stroke="{INK}" stroke-width="4"/>')


def icon_play(c, s=1.0):
    return (f'<g transform="translate(64 64) scale({s}) translate(-64 -64)">'
            f'<path d="M48 30 L96 62 L48 94 Z" fill="{c}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M56 44 L56 60" stroke="{HI}" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/></g>')


def icon_gear(c, cx=64, cy=62, s=1.0):
    return (f'<path d="{gear_path(cx, cy, 38*s, 29*s)}" fill="{c}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{12*s:.1f}" fill="#7d8594" stroke="{INK}" stroke-width="4"/>')


def icon_shield(c):
    return (f'<path d="M64 24 L96 36 Q96 80 64 102 Q32 80 32 36 Z" fill="{c}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="64" cy="56" r="9" fill="{INK}"/><path d="M64 60 L64 78" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')


def icon_star(c):
    return (f'<path d="{star_path(64, 64, 40, 17)}" fill="{c}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M52 50 L58 42" stroke="{HI}" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/>')


def icon_back(c):
    return (f'<path d="M90 64 L40 64 M58 42 L36 64 L58 86" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M90 64 L40 64 M58 42 L36 64 L58 86" fill="none" stroke="{c}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_hand(c):
    return (f'<path d="M54 100 L46 74 Q42 64 52 64 L58 72 L58 30 Q58 22 65 22 Q72 22 72 30 L72 58 L88 62 Q98 64 96 76 L92 100 Z" '
            f'fill="{c}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="65" cy="22" r="14" fill="none" stroke="{ACCENT}" stroke-width="4" stroke-dasharray="6 6"/>')


def hint_badge():
    # A small gear in the corner: "visit settings first".
    return (f'<circle cx="100" cy="98" r="22" fill="#f3e3c3" stroke="{INK}" stroke-width="4"/>' + icon_gear("#e8a33d", 100, 98, 0.45))


BTN = {"face": "#4aa3df", "shade": "#2d6aa6", "face_sel": "#8cc8f2", "shade_sel": "#3f8fd9"}


def button(sid, icon, selected, face=None, shade=None, extra=""):
    f = face or (BTN["face_sel"] if selected else BTN["face"])
    sh = shade or (BTN["shade_sel"] if selected else BTN["shade"])
    add(sid, 128, 128, plate(128, 128, f, sh, selected) + icon + extra)


# ---------------------------------------------------------------- main menu (15 images)
MAIN = [("quit", icon_quit, "#ff4d4d", "#d7263d", "#9c1b2e"),
        ("instructions", icon_help, "#fff1b8", "#6a4c93", "#4b3569"),
        ("play", icon_play, "#7cc24a", "#2a9d8f", "#1d6f65"),
        ("settings", icon_gear, "#c9ced6", "#3b5ba9", "#2f4785"),
        ("privacy", icon_shield, "#5cc2b5", "#6a4c93", "#4b3569")]
for name, fn, col, face, shade in MAIN:
    for sel in (False, True):
        button(f"main_{name}" + ("_sel" if sel else ""), fn(col), sel,
               face="#f2c14e" if sel else face, shade=GOLD_S if sel else shade)
button("main_play_hint", icon_play("#a8a2b0"), False, face="#7f7b89", shade="#5e5a66", extra=hint_badge())
button("main_instructions_hint", icon_help("#d9d6de"), False, face="#7f7b89", shade="#5e5a66", extra=hint_badge())
button("main_unused", "", False, face="#7f7b89", shade="#5e5a66")
for sel in (False, True):
    button("main_rate" + ("_sel" if sel else ""), icon_star("#ffd23f"), sel,
           face="#f2c14e" if sel else "#f28cb8", shade=GOLD_S if sel else "#c04fa0")

# ---------------------------------------------------------------- title (a logo in stroke letters)
LETTERS = {
    "S": "M34 6 Q30 2 18 2 Q4 2 4 14 Q4 24 18 26 Q34 28 34 40 Q34 50 18 50 Q6 50 2 44",
    "P": "M4 50 L4 2 L20 2 Q34 2 34 15 Q34 28 20 28 L4 28",
    "A": "M2 50 L18 2 L34 50 M8 34 L28 34",
    "R": "M4 50 L4 2 L20 2 Q34 2 34 15 Q34 28 20 28 L4 28 M18 28 L34 50",
    "K": "M4 2 L4 50 M32 2 L6 30 M14 22 L34 50",
    "W": "M0 2 L8 50 L18 18 L28 50 L36 2",
    "H": "M4 2 L4 50 M32 2 L32 50 M4 26 L32 26",
    "E": "M32 2 L4 2 L4 50 L32 50 M4 26 L26 26",
    "L": "M4 2 L4 50 L32 50",
    "I": "M18 2 L18 50 M8 2 L28 2 M8 50 L28 50",
    "G": "M32 10 Q27 2 18 2 Q3 2 3 26 Q3 50 18 50 Q32 50 33 30 L20 30",
    "C": "M32 10 Q27 2 18 2 Q3 2 3 26 Q3 50 18 50 Q28 50 33 42",
    "O": "M18 2 Q34 2 34 26 Q34 50 18 50 Q2 50 2 26 Q2 2 18 2 Z",
}


def stroke_word(word, x0, y0, sc, colours, step=44):
    out = []
    for i, ch in enumerate(word):
        t = f'translate({x0 + i * step * sc:.1f} {y0}) scale({sc:.2f})'
        d = LETTERS[ch]
        col = colours[i] if isinstance(colours, list) else colours
        out.append(f'<path transform="{t}" d="{d}" fill="none" stroke="{INK}" stroke-width="{20/sc*1.1:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
        out.append(f'<path transform="{t}" d="{d}" fill="none" stroke="{col}" stroke-width="{12/sc*1.1:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
        out.append(f'<path transform="{t} translate(-2 -2)" d="{d}" fill="none" stroke="#fff6c8" stroke-opacity="0.75" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')
    return "\n".join(out)


def title():
    w, h = 512, 256
    s = [f'<rect x="8" y="14" width="{w-16}" height="{h-20}" rx="44" fill="#4b3569" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="8" y="6" width="{w-16}" height="{h-24}" rx="44" fill="#8a6bb8" stroke="{INK}" stroke-width="4"/>',
         f'<path d="M60 22 L260 22" stroke="{HI}" stroke-opacity="0.75" stroke-width="7" stroke-linecap="round"/>']
    # a wheel throwing sparks, left of the name
    cx, cy = 104, 128
    s.append(f'<circle cx="{cx}" cy="{cy}" r="70" fill="#3a3346" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<circle cx="{cx}" cy="{cy}" r="50" fill="none" stroke="#5b5268" stroke-width="9"/>')
    for k in range(8):
        a = math.radians(k * 45 + 10)
        s.append(f'<path d="M{cx} {cy} L{cx+46*math.cos(a):.1f} {cy+46*math.sin(a):.1f}" stroke="#c9ced6" stroke-width="5"/>')
    s.append(f'<circle cx="{cx}" cy="{cy}" r="15" fill="{ACCENT}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<path d="M50 86 Q64 66 86 60" fill="none" stroke="{HI}" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>')
    for (x, y, r) in [(176, 200, 16), (190, 226, 9), (160, 226, 7)]:
        s.append(f'<path d="{star_path(x, y, r, r*0.42, 4, 0)}" fill="#ffd23f" stroke="{INK}" stroke-width="2.5"/>')
    s.append(stroke_word("SPARK", 196, 36, 1.45, "#ffd23f", step=40))
    s.append(stroke_word("WHEEL", 196, 134, 1.45, "#fbfcff", step=40))
    add("title", w, h, "\n".join(s))


title()

# The intro's high-score heading, upright (the in-game pair is drawn for its own turns).
add("word_high", 180, 80, stroke_word("HIGH", 16, 14, 0.95, "#ffd23f", step=42))
add("word_score", 220, 80, stroke_word("SCORE", 16, 14, 0.95, "#ffd23f", step=42))

# ---------------------------------------------------------------- level select (21 images)
for sel in (False, True):
    button("ls_exit" + ("_sel" if sel else ""), icon_back("#fbfcff"), sel,
           face="#f2c14e" if sel else "#d7263d", shade=GOLD_S if sel else "#9c1b2e")
THEMES = [("grass", "#5fb33a", "#3f8a26", "#8fd45a"), ("soil", "#9a6b43", "#6e4a2c", "#b58a5f"),
          ("sand", "#e2b661", "#cc9d4c", "#f7e3a8"), ("brick", "#b8553a", "#8c3826", "#d8c9b4"),
          ("stone", "#9794a0", "#7f7b89", "#c7c8cf"), ("snow", "#cfdeef", "#b9cce3", "#fbfdff"),
          ("ice", "#a6dcf2", "#5ea9cf", "#dff4fb")]


def tile(fill, shade, light, selected, theme):
    s = [plate(128, 128, fill, shade, selected, r=18)]
    # a little ground strip of the theme across the foot of the tile
    if theme == "brick":
        for y in (70, 90):
            s.append(f'<path d="M14 {y} L114 {y}" stroke="{light}" stroke-width="4"/>')
        for x in (40, 70, 100):
            s.append(f'<path d="M{x} 70 L{x} 90 M{x-15} 90 L{x-15} 108" stroke="{light}" stroke-width="4"/>')
    else:
        s.append(f'<path d="M14 84 Q40 70 64 82 T114 78" fill="none" stroke="{light}" stroke-width="7" stroke-linecap="round"/>')
        s.append(f'<path d="M20 100 Q46 90 70 100 T110 96" fill="none" stroke="{shade}" stroke-width="5" stroke-linecap="round"/>')
    return "\n".join(s)


for name, fill, shade, light in THEMES:
    for sel in (False, True):
        add(f"ls_tile_{name}" + ("_sel" if sel else ""), 128, 128, tile(fill, shade, light, sel, name))


def trophy(cup, shade):
    return (f'<path d="M72 56 L104 56 L100 82 Q96 92 88 92 Q80 92 76 82 Z" fill="{cup}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M72 62 Q62 62 64 72 Q66 80 76 80 M104 62 Q114 62 112 72 Q110 80 100 80" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="84" y="92" width="8" height="10" fill="{shade}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="74" y="102" width="28" height="9" rx="2" fill="{shade}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M80 62 L80 76" stroke="{HI}" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>')


# Badges share the tile's rectangle so they land on it; the picture sits in the tile's lower right.
add("ls_badge_locked", 128, 128,
    f'<rect x="4" y="4" width="120" height="120" rx="18" fill="{INK}" fill-opacity="0.45"/>'
    f'<path d="M46 60 L46 46 Q46 26 64 26 Q82 26 82 46 L82 60" fill="none" stroke="{INK}" stroke-width="14"/>'
    f'<path d="M46 60 L46 46 Q46 26 64 26 Q82 26 82 46 L82 60" fill="none" stroke="#c9ced6" stroke-width="7"/>'
    f'<rect x="36" y="58" width="56" height="44" rx="8" fill="{ACCENT}" stroke="{INK}" stroke-width="4"/>'
    f'<circle cx="64" cy="76" r="6" fill="{INK}"/><path d="M64 78 L64 92" stroke="{INK}" stroke-width="5"/>')
add("ls_badge_none", 128, 128,
    f'<path d="M72 56 L104 56 L100 82 Q96 92 88 92 Q80 92 76 82 Z M74 102 L102 102" fill="none" stroke="{INK}" stroke-opacity="0.45" stroke-width="4" stroke-dasharray="6 5"/>')
add("ls_badge_bronze", 128, 128, trophy("#d08a4a", "#9a5a2a"))
add("ls_badge_silver", 128, 128, trophy("#c9ced6", "#7d8594"))
add("ls_badge_gold", 128, 128, trophy("#f2c230", "#c9961a"))

# ---------------------------------------------------------------- settings (34 images)


def rider_head(helmet, hshade, jersey, female):
    s = []
    if female:
        s.append(f'<path d="M40 70 Q22 84 30 104" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
                 f'<path d="M40 70 Q22 84 30 104" fill="none" stroke="#b5562c" stroke-width="8" stroke-linecap="round"/>')
    s.append(f'<path d="M34 112 Q64 90 94 112" fill="{jersey}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<circle cx="64" cy="66" r="30" fill="{helmet}" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<path d="M64 70 L94 70 Q94 90 74 92 Q64 92 64 80 Z" fill="#f5c9a0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    s.append(f'<circle cx="80" cy="78" r="3" fill="{INK}"/>')
    s.append(f'<path d="M44 52 Q52 40 64 38" stroke="{HI}" stroke-opacity="0.8" stroke-width="5" fill="none" stroke-linecap="round"/>')
    s.append(f'<path d="M36 70 L64 70" stroke="{hshade}" stroke-width="5"/>')
    return "\n".join(s)


def note(c, off):
    s = (f'<path d="M52 86 L52 36 L90 28 L90 78" fill="none" stroke="{INK}" stroke-width="11" stroke-linejoin="round"/>'
         f'<path d="M52 86 L52 36 L90 28 L90 78" fill="none" stroke="{c}" stroke-width="5" stroke-linejoin="round"/>'
         f'<ellipse cx="42" cy="88" rx="13" ry="10" fill="{c}" stroke="{INK}" stroke-width="4"/>'
         f'<ellipse cx="80" cy="80" rx="13" ry="10" fill="{c}" stroke="{INK}" stroke-width="4"/>')
    if off:
        s += (f'<path d="M30 30 L100 100" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
              f'<path d="M30 30 L100 100" stroke="#ff4d4d" stroke-width="8" stroke-linecap="round"/>')
    return s


SET_FACE, SET_SHADE = "#2a9d8f", "#1d6f65"
for sel in (False, True):
    f, sh = ("#f2c14e", GOLD_S) if sel else (SET_FACE, SET_SHADE)
    add("set_rider_male" + ("_sel" if sel else ""), 128, 128,
        plate(128, 128, f, sh, sel) + rider_head("#f2c14e", "#d79a2a", "#3d7fd9", False))
for sel in (False, True):
    f, sh = ("#f2c14e", GOLD_S) if sel else (SET_FACE, SET_SHADE)
    add("set_rider_female" + ("_sel" if sel else ""), 128, 128,
        plate(128, 128, f, sh, sel) + rider_head("#38b2a8", "#2a8a82", "#c04fa0", True))
for name, off in (("music_on", False), ("music_off", True)):
    for sel in (False, True):
        f, sh = ("#f2c14e", GOLD_S) if sel else (SET_FACE, SET_SHADE)
        add(f"set_{name}" + ("_sel" if sel else ""), 128, 128, plate(128, 128, f, sh, sel) + note("#fbfcff", off))



def ghost_bike(c, off):
    """The ghost of a bike and rider: the same outline the ride shows, see-through over the plate."""
    body = (f'<g opacity="0.55">'
            f'<circle cx="38" cy="84" r="17" fill="none" stroke="{c}" stroke-width="8"/>'
            f'<circle cx="92" cy="84" r="17" fill="none" stroke="{c}" stroke-width="8"/>'
            f'<path d="M38 84 L58 62 L84 62 L92 84 M58 62 L50 50 L66 50" fill="none" stroke="{c}" stroke-width="8" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="70" cy="36" r="12" fill="{c}"/>'
            f'<path d="M66 48 L62 62 L78 62" fill="none" stroke="{c}" stroke-width="8" stroke-linecap="round" '
            f'stroke-linejoin="round"/></g>'
            f'<path d="M22 100 L108 100" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-dasharray="8 8"/>')
    if off:
        body += (f'<path d="M30 30 L100 100" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                 f'<path d="M30 30 L100 100" stroke="#ff4d4d" stroke-width="8" stroke-linecap="round"/>')
    return body


for name, off in (("ghost_on", False), ("ghost_off", True)):
    for sel in (False, True):
        f, sh = ("#f2c14e", GOLD_S) if sel else (SET_FACE, SET_SHADE)
        add(f"set_{name}" + ("_sel" if sel else ""), 128, 128, plate(128, 128, f, sh, sel) + ghost_bike("#fbfcff", off))

FW, FH = 96, 64


def hstripes(cols):
    n = len(cols)
    return "".join(f'<rect x="0" y="{i*FH/n:.2f}" width="{FW}" height="{FH/n+0.5:.2f}" fill="{c}"/>' for i, c in enumerate(cols))


def vstripes(cols):
    n = len(cols)
    return "".join(f'<rect x="{i*FW/n:.2f}" y="0" width="{FW/n+0.5:.2f}" height="{FH}" fill="{c}"/>' for i, c in enumerate(cols))


FLAGS = {
    "brasil": f'<rect width="{FW}" height="{FH}" fill="#229e45"/><path d="M48 8 L88 32 L48 56 L8 32 Z" fill="#f8e509"/><circle cx="48" cy="32" r="14" fill="#2b49a3"/>',
    "china": f'<rect width="{FW}" height="{FH}" fill="#de2910"/><path d="{star_path(22, 20, 12, 5)}" fill="#ffde00"/>'
             + "".join(f'<path d="{star_path(x, y, 4, 1.7)}" fill="#ffde00"/>' for x, y in ((40, 8), (46, 16), (46, 27), (40, 34))),
    "france": vstripes(["#0055a4", "#ffffff", "#ef4135"]),
    "germany": hstripes(["#000000", "#dd0000", "#ffce00"]),
    "italy": vstripes(["#009246", "#ffffff", "#ce2b37"]),
    "japan": f'<rect width="{FW}" height="{FH}" fill="#ffffff"/><circle cx="48" cy="32" r="18" fill="#bc002d"/>',
    "portugal": f'<rect width="{FW}" height="{FH}" fill="#ff0000"/><rect width="38" height="{FH}" fill="#006600"/><circle cx="38" cy="32" r="13" fill="#ffcc00" stroke="{INK}" stroke-width="1.5"/>',
    "russia": hstripes(["#ffffff", "#0039a6", "#d52b1e"]),
    "spain": f'<rect width="{FW}" height="{FH}" fill="#aa151b"/><rect y="16" width="{FW}" height="32" fill="#f1bf00"/>',
    "uk": f'<rect width="{FW}" height="{FH}" fill="#012169"/><path d="M0 0 L96 64 M96 0 L0 64" stroke="#ffffff" stroke-width="13"/>'
          f'<path d="M0 0 L96 64 M96 0 L0 64" stroke="#c8102e" stroke-width="5"/><path d="M48 0 L48 64 M0 32 L96 32" stroke="#ffffff" stroke-width="20"/>'
          f'<path d="M48 0 L48 64 M0 32 L96 32" stroke="#c8102e" stroke-width="11"/>',
    "us": "".join(f'<rect y="{i*FH/13:.2f}" width="{FW}" height="{FH/13+0.3:.2f}" fill="{"#b22234" if i % 2 == 0 else "#ffffff"}"/>' for i in range(13))
          + '<rect width="40" height="34.5" fill="#3c3b6e"/>'
          + "".join(f'<circle cx="{5+j*7.5:.1f}" cy="{5+i*6.2:.1f}" r="1.6" fill="#ffffff"/>' for i in range(5) for j in range(5)),
    "arab": f'<rect width="{FW}" height="{FH}" fill="#006c35"/><path d="M40 18 A16 16 0 1 0 58 44 A12 12 0 1 1 40 18 Z" fill="#ffffff"/>'
            f'<path d="M20 50 L76 50" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>',
}
FLAG_ORDER = ["brasil", "china", "france", "germany", "italy", "japan", "portugal", "russia", "spain", "uk", "us", "arab"]


def flag(name, selected):
    clip = f'flagclip_{name}_{int(selected)}'
    rim = GOLD_L if selected else INK
    return (f'<defs><clipPath id="{clip}"><rect x="4" y="4" width="{FW}" height="{FH}" rx="8"/></clipPath></defs>'
            f'<rect x="6" y="8" width="{FW}" height="{FH}" rx="8" fill="{INK}" fill-opacity="0.5"/>'
            f'<g clip-path="url(#{clip})"><g transform="translate(4 4)">{FLAGS[name]}</g></g>'
            f'<rect x="4" y="4" width="{FW}" height="{FH}" rx="8" fill="none" stroke="{rim}" stroke-width="{6 if selected else 4}"/>'
            f'<path d="M12 12 L40 12" stroke="{HI}" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>')


for name in FLAG_ORDER:
    for sel in (False, True):
        add(f"set_flag_{name}" + ("_sel" if sel else ""), FW + 8, FH + 10, flag(name, sel))
for sel in (False, True):
    button("set_exit" + ("_sel" if sel else ""), icon_back("#fbfcff"), sel,
           face="#f2c14e" if sel else "#d7263d", shade=GOLD_S if sel else "#9c1b2e")

# ---------------------------------------------------------------- instructions
for sel in (False, True):
    button("ins_exit" + ("_sel" if sel else ""), icon_back("#fbfcff"), sel,
           face="#f2c14e" if sel else "#d7263d", shade=GOLD_S if sel else "#9c1b2e")
for sel in (False, True):
    button("ins_touch" + ("_sel" if sel else ""), icon_hand("#f5c9a0"), sel,
           face="#f2c14e" if sel else "#6a4c93", shade=GOLD_S if sel else "#4b3569")


def picture():
    w, h = 768, 416
    s = [f'<rect x="6" y="10" width="{w-12}" height="{h-14}" rx="36" fill="#2f4785" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="6" y="4" width="{w-12}" height="{h-18}" rx="36" fill="#3b5ba9" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="40" y="34" width="{w-80}" height="{h-88}" rx="18" fill="#4aa3df" stroke="{INK}" stroke-width="4"/>',
         f'<path d="M40 300 Q200 270 384 296 T728 290 L728 306 Q728 328 710 328 L58 328 Q40 328 40 310 Z" fill="#5fb33a" stroke="{INK}" stroke-width="4"/>',
         f'<path d="M384 40 L384 322" stroke="#fbfcff" stroke-width="4" stroke-dasharray="14 10"/>']
    # Kept clear of the five hint boxes written over the picture: the tap mark low on the left,
    # the motion pad low on the right.
    s.append(f'<circle cx="150" cy="250" r="40" fill="#fbfcff" fill-opacity="0.35" stroke="#fbfcff" stroke-width="4"/>')
    s.append(f'<circle cx="150" cy="250" r="16" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>')
    s.append(f'<path d="M150 196 L150 214 M104 250 L122 250 M196 250 L178 250" stroke="#fbfcff" stroke-width="5" stroke-linecap="round"/>')
    cx, cy = 620, 236
    s.append(f'<circle cx="{cx}" cy="{cy}" r="58" fill="#fbfcff" fill-opacity="0.3" stroke="#fbfcff" stroke-width="4"/>')
    for ang, col in ((0, "#5fd35a"), (180, "#ff9a3c"), (90, "#ffd23f"), (270, "#ff4d4d")):
        a = math.radians(ang)
        x, y = cx + 40 * math.cos(a), cy - 40 * math.sin(a)
        s.append(f'<g transform="translate({x:.1f} {y:.1f}) rotate({-ang})"><path d="M-10 -12 L13 0 L-10 12 Z" fill="{col}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/></g>')
    s.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="{ACCENT}" stroke="{INK}" stroke-width="4"/>')
    add("ins_picture", w, h, "\n".join(s))


picture()


def build():
    # Pack the sprites into rows of a 1024-unit wide sheet.
    x = y = row_h = 0
    W = 1024
    out = []
    for sid, w, h, body in sprites:
        if x + w > W:
            x, y, row_h = 0, y + row_h + 8, 0
        out.append(f'  <g id="{sid}" data-rect="{x} {y} {w} {h}" data-pivot="0.5 0.5">\n'
                   f'    <g transform="translate({x} {y})">\n{body}\n    </g>\n  </g>')
        x += w + 8
        row_h = max(row_h, h)
    total_h = y + row_h
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{total_h}" viewBox="0 0 {W} {total_h}">\n'
            '  <!-- The intro: title, main-menu buttons, level tiles and badges, settings buttons and flags,\n'
            '       instruction picture and buttons. Written by tools/art/make_frontend_art.py. -->\n')
    return head + "\n".join(out) + "\n</svg>\n"


if __name__ == "__main__":
    target = Path(__file__).resolve().parents[2] / "assets" / "art" / "frontend.svg"
    text = build()
    if "--check" in sys.argv:
        sys.exit(0 if target.exists() and target.read_text() == text else 1)
    target.write_text(text)
