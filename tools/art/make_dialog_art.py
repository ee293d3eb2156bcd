#!/usr/bin/env python3
"""Writes assets/art/dialogs.svg: the dialogs' panel and their buttons, plain and chosen, and the
plate behind a short message. Each is drawn to be cut three by three and stretched (the game's
NineSliceRenderer): the corners keep their shape, so every detail off the corners runs straight
along its edge. Run it from the repository root after changing a shape; commit both;
`--check` tells whether the committed file is stale."""
import sys
from pathlib import Path

INK = "#2b2335"
HI = "#ffffff"
ACCENT = "#e8a33d"
GOLD_L, GOLD_S, GOLD = "#f6c86a", "#b87a22", "#f2c14e"
CREAM, CREAM_SHADE = "#f3e3c3", "#d8c09a"
ROYAL, ROYAL_SHADE = "#3b5ba9", "#2f4785"
NIGHT, NIGHT_SHADE = "#3a3346", "#2b2335"

# The cut lies this many SVG units in from each edge (the game's insets are these / 64).
PANEL_CUT = 48
BUTTON_CUT = 32


def panel():
    """A cream card with a lifted shade, an ink rim and an amber trim inside it."""
    w = h = 3 * PANEL_CUT + 48
    r = 28
    return "\n".join([
        f'<rect x="4" y="10" width="{w-8}" height="{h-14}" rx="{r}" fill="{CREAM_SHADE}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="4" y="4" width="{w-8}" height="{h-16}" rx="{r}" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="16" y="16" width="{w-32}" height="{h-40}" rx="{r-12}" fill="none" stroke="{ACCENT}" stroke-width="3"/>',
        # The light from the top left catches the corner only, so it never stretches.
        f'<path d="M10 40 Q10 10 40 10" fill="none" stroke="{HI}" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/>',
    ]), w, h


def button(face, shade, rim, rim_w, ring):
    """A plate like the menu buttons: shade below, lit face, a highlight in its top left corner."""
    w, h = 3 * BUTTON_CUT + 96, 3 * BUTTON_CUT
    r = 18
    s = [f'<rect x="6" y="10" width="{w-12}" height="{h-14}" rx="{r}" fill="{shade}" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="6" y="5" width="{w-12}" height="{h-16}" rx="{r}" fill="{face}" stroke="{rim}" stroke-width="{rim_w}"/>',
         # A streak of light along the whole top: straight between the corners, so it stretches.
         f'<path d="M14 26 Q14 13 30 13 L{w-30} 13" fill="none" stroke="{HI}" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>']
    if ring:
        s.append(f'<rect x="2" y="1" width="{w-4}" height="{h-4}" rx="{r+4}" fill="none" stroke="{ACCENT}" stroke-width="3"/>')
    return "\n".join(s), w, h


def message():
    """A dark plate for a short message over the menus: light text reads on it over any sky."""
    w, h = 3 * BUTTON_CUT + 96, 3 * BUTTON_CUT
    r = 18
    return "\n".join([
        f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="{r}" fill="{NIGHT}" fill-opacity="0.92" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="12" y="12" width="{w-24}" height="{h-24}" rx="{r-8}" fill="none" stroke="{GOLD_L}" stroke-opacity="0.85" stroke-width="2.5"/>',
    ]), w, h


def build():
    items = [("panel",) + panel(),
             ("button",) + button(ROYAL, ROYAL_SHADE, INK, 4, False),
             ("button_sel",) + button(GOLD, GOLD_S, GOLD_L, 7, True),
             ("message",) + message()]
    x, out = 0, []
    height = max(h for _, _, _, h in items)
    for sid, body, w, h in items:
        out.append(f'  <g id="{sid}" data-rect="{x} 0 {w} {h}" data-pivot="0.5 0.5">\n'
                   f'    <g transform="translate({x} 0)">\n{body}\n    </g>\n  </g>')
        x += w + 8
    width = x - 8
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            '  <!-- The dialogs: panel, button, chosen button and message plate, each cut three by three\n'
            f'       by the game ({PANEL_CUT} units in for the panel, {BUTTON_CUT} for the others). Written by\n'
            '       tools/art/make_dialog_art.py. -->\n')
    return head + "\n".join(out) + "\n</svg>\n"


if __name__ == "__main__":
    target = Path(__file__).resolve().parents[2] / "assets" / "art" / "dialogs.svg"
    text = build()
    if "--check" in sys.argv:
        sys.exit(0 if target.exists() and target.read_text() == text else 1)
    target.write_text(text)
