#!/usr/bin/env python3
"""Writes assets/art/collectables.svg: every item the bike can pick up.

The bike parts are taken from bike.svg (so a part item always shows the bike's own part in its
grade's colours) and the bomb, stop sign, battery and clock from hud_sparkles.svg (the pick-up
sparkles show the same pictures); the gems, fruit and trophies are drawn here. Run it after
changing any of these and commit both:

    python3 tools/art/make_collectables.py
"""
import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art')
BIKE = open(os.path.join(ART, 'bike.svg')).read()
HUD = open(os.path.join(ART, 'hud_sparkles.svg')).read()
# The cherry, drawn by hand first, one world unit square at the origin.
CHERRY = '''  <g id="cherry" data-rect="0 0 64 64" data-pivot="0.5 0.5">
    <path d="M20 44 C22 30 30 18 42 8 M46 46 C44 32 42 20 42 8" fill="none" stroke="#2b2335" stroke-width="6" stroke-linecap="round"/>
    <path d="M20 44 C22 30 30 18 42 8 M46 46 C44 32 42 20 42 8" fill="none" stroke="#6b8e23" stroke-width="2.5" stroke-linecap="round"/>
    <path d="M42 8 C50 2 60 6 60 12 C52 16 46 14 42 8 Z" fill="#7cc24a" stroke="#2b2335" stroke-width="3" stroke-linejoin="round"/>
    <circle cx="19" cy="47" r="13" fill="#d7263d" stroke="#2b2335" stroke-width="4"/>
    <circle cx="46" cy="48" r="13" fill="#d7263d" stroke="#2b2335" stroke-width="4"/>
    <path d="M39 54 A9 9 0 0 0 53 54" fill="none" stroke="#9c1b2e" stroke-width="3" stroke-linecap="round"/>
    <path d="M12 54 A9 9 0 0 0 26 54" fill="none" stroke="#9c1b2e" stroke-width="3" stroke-linecap="round"/>
    <circle cx="14" cy="42" r="3.5" fill="#ffffff" opacity="0.85"/>
    <circle cx="41" cy="43" r="3.5" fill="#ffffff" opacity="0.85"/>
  </g>
'''
INK = '#2b2335'
GRADE = ['#8a94a6', '#3f8fd9', '#e8843d', '#d7263d']
GRADE_SHADE = ['#6b7384', '#2d6aa6', '#b8612a', '#9c1b2e']

def group(svg, gid):
    m = re.search(r'  <g id="%s"[^>]*>\n(.*?)\n  </g>\n' % gid, svg, re.S)
    return m.group(1)

out = []
def sprite(gid, x, y, w, h, body, comment=None):
    if comment: out.append('  <!-- %s -->' % comment)
    out.append('  <g id="%s" data-rect="%g %g %g %g" data-pivot="0.5 0.5">' % (gid, x, y, w, h))
    out.append(body)
    out.append('  </g>')

def token(cx, cy, r, grade):
    # A pale disc with a ring in the part's grade colour, so a part reads as something to pick up.
    return ('    <circle cx="%g" cy="%g" r="%g" fill="#fbfcff" stroke="%s" stroke-width="4"/>\n'
            '    <circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="5"/>\n'
            '    <path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n'
            % (cx, cy, r, INK, cx, cy, r - 5, GRADE[grade], cx - r + 10, cy - 6, r - 10, r - 10, cx - 6, cy - r + 10))

def pips(cx, y, grade, color):
    s = ''
    n = grade + 1
    for i in range(n):
        px = cx + (i - (n - 1) / 2) * 9
        s += '    <circle cx="%g" cy="%g" r="3.2" fill="%s" stroke="%s" stroke-width="2"/>\n' % (px, y, color, INK)
    return s

# Row 0: the four frames, 112 x 112 each (the frame is the biggest part).
for g in range(4):
    x0 = g * 120
    cx, cy = x0 + 56, 56
    inner = group(BIKE, 'frame%d' % g)
    inner = re.sub(r'<g transform="translate\(164 \d+\)">', '<g transform="translate(%g %g) scale(0.8)">' % (cx + 12, cy + 2), inner)
    body = token(cx, cy, 52, g) + pips(cx, cy + 38, g, GRADE[g]) + inner
    sprite('frame_%d' % g, x0, 0, 112, 112, body, 'Frame grade %d: the bike body on a token ringed in its colour.' % g if g == 0 else None)

# Row 1: springs, shocks, wheels, 80 x 80 each.
Y1 = 120
for g in range(4):
    x0 = g * 88
    cx, cy = x0 + 40, Y1 + 40
    inner = group(BIKE, 'spring%d' % g)
    m = re.search(r'M(\d+) 103', inner); sx = int(m.group(1))
    body = token(cx, cy, 38, g) + pips(cx, cy + 28, g, GRADE[g]) + \
        '    <g transform="translate(%g %g) scale(0.85) translate(%g %g)">\n%s\n    </g>\n' % (cx, cy - 4, -sx, -127, inner)
    sprite('spring_%d' % g, x0, Y1, 80, 80, body, 'Springs, shocks and wheels by grade, each on its token (the wheels are round already).' if g == 0 else None)
for g in range(4):
    x0 = 352 + g * 88
    cx, cy = x0 + 40, Y1 + 40
    inner = group(BIKE, 'shock%d' % g)
    m = re.search(r'<rect x="(\d+)" y="22"', inner); sx = int(m.group(1)) + 3
    body = token(cx, cy, 38, g) + pips(cx, cy + 28, g, GRADE[g]) + \
        '    <g transform="translate(%g %g) scale(0.85) translate(%g %g)">\n%s\n    </g>\n' % (cx, cy - 4, -sx, -45, inner)
    sprite('shock_%d' % g, x0, Y1, 80, 80, body)
for g in range(4):
    x0 = 704 + g * 88
    cx, cy = x0 + 40, Y1 + 40
    inner = group(BIKE, 'wheel%d' % g)
    m = re.search(r'translate\(272 (\d+)\) scale', inner); wy = int(m.group(1))
    body = '    <g transform="translate(%g %g)">\n%s\n    </g>\n' % (cx - 272, cy - wy, inner)
    sprite('wheel_%d' % g, x0, Y1, 80, 80, body)

# Row 2: the item pictures the sparkles use too, at one unit each.
Y2 = 208
for i, name in enumerate(['bomb', 'stop_sign', 'battery', 'clock']):
    x0 = i * 72
    inner = group(HUD, name)
    inner = re.sub(r'<g transform="translate\(\d+ \d+\)">', '<g transform="translate(%d %d)">' % (x0, Y2), inner, count=1)
    sprite('stop' if name == 'stop_sign' else name, x0, Y2, 64, 64, inner,
           'The bomb, stop sign, battery and clock, as the pick-up sparkles show them.' if i == 0 else None)

# Gems: one faceted stone in eight colours (fill, shade, light).
GEMS = [('#d7263d', '#9c1b2e', '#f06a78'), ('#3f8fd9', '#2d6aa6', '#8cc8f2'), ('#5fb33a', '#3f7f26', '#a8f09a'),
        ('#f2c230', '#c9961a', '#fff0a0'), ('#8a6bb8', '#6a4c93', '#c3aee6'), ('#2a9d8f', '#1f7368', '#5cc2b5'),
        ('#e8843d', '#b8612a', '#ffc98a'), ('#f28cb8', '#c2588a', '#fbc6dd')]
for i, (f, s, l) in enumerate(GEMS):
    x0 = 288 + i * 72
    X = lambda v: x0 + v
    Y = lambda v: Y2 + v
    body = ('    <path d="M%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n'
            % (X(14), Y(14), X(50), Y(14), X(60), Y(26), X(32), Y(58), X(4), Y(26), f, INK))
    body += ('    <path d="M%g %g L%g %g L%g %g Z" fill="%s"/>\n' % (X(32), Y(58), X(44), Y(26), X(60), Y(26), s))
    body += ('    <path d="M%g %g L%g %g L%g %g L%g %g Z" fill="%s"/>\n' % (X(14), Y(14), X(24), Y(26), X(4), Y(26), X(4), Y(26), l))
    pts = [(4, 26, 'M'), (60, 26, 'L'), (14, 14, 'M'), (24, 26, 'L'), (32, 58, 'L'), (40, 26, 'L'), (50, 14, 'L'),
           (32, 14, 'M'), (24, 26, 'L'), (32, 14, 'M'), (40, 26, 'L')]
    d = ' '.join('%s%g %g' % (c, X(a), Y(b)) for a, b, c in pts)
    body += '    <path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"/>\n' % (d, s)
    body += ('    <path d="M%g %g L%g %g" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n' % (X(12), Y(22), X(17), Y(17)))
    body += ('    <circle cx="%g" cy="%g" r="2.5" fill="#ffffff" opacity="0.85"/>\n' % (X(22), Y(36)))
    sprite('gem_%02d' % (i + 1), x0, Y2, 64, 64, body, 'Eight gems: one cut, eight stones.' if i == 0 else None)

# Row 3: the fruit, one unit each (the cherry stays as it was drawn).
Y3 = 280
def fruit(name, k, svgbody, comment=None):
    x0 = k * 72
    sprite(name, x0, Y3, 64, 64, '    <g transform="translate(%d %d)">\n%s\n    </g>' % (x0, Y3, svgbody), comment)

RED, RED_S = '#d7263d', '#9c1b2e'
LEAF, STALK = '#7cc24a', '#6b8e23'
HL = '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.8"/>'
fruit('apple', 0, '''    <path d="M32 18 C22 10 6 14 8 34 C9 50 20 60 32 56 C44 60 55 50 56 34 C58 14 42 10 32 18 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M44 52 C50 46 53 40 53 32" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>
    <path d="M32 18 C32 12 34 8 37 5" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M35 12 C40 4 50 4 54 8 C48 14 40 15 35 12 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M16 28 C17 23 20 20 24 19" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>''' % (RED, INK, RED_S, INK, LEAF, INK), 'Fruit: apple, strawberry, banana, orange, lemon, grapes, pear, raspberry and pineapple, beside the cherry.')
fruit('strawberry', 1, '''    <path d="M32 60 C18 52 8 36 10 24 C12 14 22 12 32 15 C42 12 52 14 54 24 C56 36 46 52 32 60 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M38 54 C46 46 51 36 51 27" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>
    <g fill="#ffe27a" stroke="%s" stroke-width="1.2">
      <ellipse cx="22" cy="28" rx="1.8" ry="2.6"/><ellipse cx="32" cy="26" rx="1.8" ry="2.6"/><ellipse cx="42" cy="28" rx="1.8" ry="2.6"/>
      <ellipse cx="18" cy="38" rx="1.8" ry="2.6"/><ellipse cx="28" cy="37" rx="1.8" ry="2.6"/><ellipse cx="38" cy="37" rx="1.8" ry="2.6"/><ellipse cx="47" cy="38" rx="1.8" ry="2.6"/>
      <ellipse cx="25" cy="47" rx="1.8" ry="2.6"/><ellipse cx="35" cy="47" rx="1.8" ry="2.6"/><ellipse cx="31" cy="55" rx="1.6" ry="2.2"/>
    </g>
    <path d="M32 17 L20 10 L26 18 L14 18 L26 22 L32 20 L38 22 L50 18 L38 18 L44 10 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M32 14 L33 5" stroke="%s" stroke-width="4" stroke-linecap="round"/>''' % (RED, INK, RED_S, RED_S, LEAF, INK, INK))
fruit('banana', 2, '''    <path d="M10 14 C6 38 24 58 54 52 C58 51 58 46 54 46 C34 48 20 36 18 14 Z" fill="#ffd23f" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M18 20 C20 36 32 46 50 47" fill="none" stroke="#e8a33d" stroke-width="3" stroke-linecap="round"/>
    <path d="M10 14 L10 8 L18 8 L18 14 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M54 46 L58 49" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M12 24 C13 32 16 38 20 42" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>''' % (INK, STALK, INK, INK))
fruit('orange', 3, '''    <circle cx="32" cy="35" r="24" fill="#f7a83a" stroke="%s" stroke-width="4"/>
    <path d="M46 52 A22 22 0 0 0 55 36" fill="none" stroke="#e0672f" stroke-width="3" stroke-linecap="round"/>
    <g fill="#e0672f"><circle cx="24" cy="44" r="1.4"/><circle cx="38" cy="46" r="1.4"/><circle cx="44" cy="34" r="1.4"/><circle cx="30" cy="30" r="1.4"/><circle cx="20" cy="34" r="1.4"/></g>
    <path d="M32 12 L32 8" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M33 10 C38 3 48 4 51 8 C46 13 38 14 33 10 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M15 30 C16 24 20 19 26 17" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>''' % (INK, INK, LEAF, INK))
fruit('lemon', 4, '''    <path d="M6 34 C6 26 10 22 16 18 C26 10 40 10 48 18 C54 22 58 26 58 34 C58 40 54 44 48 48 C38 56 26 56 16 48 C10 44 6 40 6 34 Z" fill="#ffe27a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M2 34 L6 34 M58 34 L62 34" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M44 48 C50 44 54 40 55 35" fill="none" stroke="#e8a33d" stroke-width="3" stroke-linecap="round"/>
    <path d="M16 26 C20 20 26 17 32 16" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>''' % (INK, INK))
grapes = ''
for (gx, gy) in [(20, 22), (32, 20), (44, 22), (26, 33), (38, 33), (32, 44), (22, 44), (42, 44), (32, 55)]:
    grapes += '    <circle cx="%g" cy="%g" r="8" fill="#8a6bb8" stroke="%s" stroke-width="3"/>\n' % (gx, gy, INK)
    grapes += '    <circle cx="%g" cy="%g" r="2" fill="#ffffff" opacity="0.8"/>\n' % (gx - 3, gy - 3)
fruit('grapes', 5, grapes + '''    <path d="M32 12 L34 4" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M34 8 C40 2 50 3 54 8 C48 13 40 13 34 8 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>''' % (INK, LEAF, INK))
fruit('pear', 6, '''    <path d="M32 12 C24 12 22 20 22 28 C22 34 10 38 10 48 C10 56 20 60 32 60 C44 60 54 56 54 48 C54 38 42 34 42 28 C42 20 40 12 32 12 Z" fill="#b9d98a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M44 56 C50 52 52 48 51 42" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>
    <path d="M32 12 C32 8 33 5 36 3" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M34 8 C38 2 47 2 50 6 C45 11 38 11 34 8 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M16 44 C17 40 20 38 23 37" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>
    <g fill="%s"><circle cx="36" cy="44" r="1.4"/><circle cx="28" cy="50" r="1.4"/><circle cx="40" cy="52" r="1.4"/></g>''' % (INK, STALK, INK, LEAF, INK, STALK))
rasp = ''
for row, (n, y) in enumerate([(4, 26), (5, 35), (4, 44), (3, 52)]):
    for j in range(n):
        x = 32 + (j - (n - 1) / 2) * 9
        rasp += '    <circle cx="%g" cy="%g" r="5.5" fill="#c2285a" stroke="%s" stroke-width="2.5"/>\n' % (x, y, INK)
        rasp += '    <circle cx="%g" cy="%g" r="1.5" fill="#ffffff" opacity="0.75"/>\n' % (x - 2, y - 2)
fruit('raspberry', 7, '''    <path d="M32 60 C18 56 10 40 12 28 C14 20 22 18 32 18 C42 18 50 20 52 28 C54 40 46 56 32 60 Z" fill="#8e1c45" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
''' % INK + rasp + '''    <path d="M32 20 L22 12 L28 19 L18 20 L32 22 L46 20 L36 19 L42 12 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <path d="M32 18 L32 8" stroke="%s" stroke-width="4" stroke-linecap="round"/>''' % (LEAF, INK, INK))
fruit('pineapple', 8, '''    <path d="M32 24 C24 20 16 12 14 4 C22 8 27 12 30 16 C28 10 28 5 32 0 C36 5 36 10 34 16 C37 12 42 8 50 4 C48 12 40 20 32 24 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>
    <ellipse cx="32" cy="42" rx="17" ry="20" fill="#f2c14e" stroke="%s" stroke-width="4"/>
    <path d="M20 30 L44 54 M16 40 L36 60 M26 24 L48 46 M44 30 L20 54 M48 40 L28 60 M38 24 L16 46" fill="none" stroke="#c9961a" stroke-width="2.5" stroke-linecap="round"/>
    <path d="M20 36 C21 31 24 27 28 25" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>''' % (LEAF, INK, INK))

# Trophies, 96 x 96 each (1.5 units): gold, silver, bronze.
TROPHY = [('trophy_gold', '#f2c230', '#c9961a', '#fff0a0'), ('trophy_silver', '#c9ced6', '#7d8594', '#f4f2f6'),
          ('trophy_bronze', '#c47a3a', '#8c5226', '#f0c59a')]
for i, (name, f, s, l) in enumerate(TROPHY):
    x0 = 728 + i * 104
    body = '''    <g transform="translate(%d %d) scale(1.2)">
    <path d="M20 14 C6 14 4 22 6 30 C8 38 16 42 26 42" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>
    <path d="M20 14 C6 14 4 22 6 30 C8 38 16 42 26 42" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M60 14 C74 14 76 22 74 30 C72 38 64 42 54 42" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>
    <path d="M60 14 C74 14 76 22 74 30 C72 38 64 42 54 42" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>
    <path d="M16 8 L64 8 L62 30 C60 44 50 52 40 52 C30 52 20 44 18 30 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M56 12 L54 32 C52 42 46 47 40 48" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>
    <path d="M34 52 L46 52 L46 62 L34 62 Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>
    <path d="M22 62 L58 62 L60 74 L20 74 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
    <path d="M28 67 L52 67" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>
    <path d="M40 18 L43.5 25.5 L51 26 L45.5 31 L47 38.5 L40 34.5 L33 38.5 L34.5 31 L29 26 L36.5 25.5 Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>
    <path d="M24 14 L25 28" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>
    </g>''' % (x0, Y3 - 8, INK, f, INK, f, f, INK, s, s, INK, s, INK, f, l, INK)
    sprite(name, x0, Y3 - 8, 96, 96, body, 'Trophies: gold, silver and bronze; the level shows the grade its gems have earned.' if i == 0 else None)

W, H = 1040, 376
head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (W, H, W, H)
head += '  <!-- Everything the bike can pick up: parts in four grades, bomb, stop sign, battery, clock, gems, fruit and trophies. -->\n'
cherry = CHERRY.replace('data-rect="0 0 64 64"', 'data-rect="648 %d 64 64"' % Y3)
cherry = cherry.replace('<g id="cherry" data-rect="648 %d 64 64" data-pivot="0.5 0.5">' % Y3,
                        '<g id="cherry" data-rect="648 %d 64 64" data-pivot="0.5 0.5">\n   <g transform="translate(648 %d)">' % (Y3, Y3))
cherry = cherry.rstrip('\n')
cherry = cherry[:cherry.rfind('  </g>')] + '   </g>\n  </g>'
open(os.path.join(ART, 'collectables.svg'), 'w').write(head + '\n'.join(out) + '\n' + cherry + '\n</svg>\n')
