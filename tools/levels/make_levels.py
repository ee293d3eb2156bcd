#!/usr/bin/env python3
"""Writes the level maps assets/levels/LevelMapNN.tmx of levels 3 to 16 from the tables below.

The .tmx files are what the game reads and what Tiled edits; this script is a designer's shortcut
for laying out a whole level at once. Edit a level's entry in LEVELS, run the script, look at the
result (sw_level_check, the level pictures) and commit both. `--check` tells whether the committed
maps are what the script writes. Levels 0 to 2 were drawn by hand and are not written here.

A level is a stack of rows 5 units apart from the bottom line at y -3 up to its top ground line.
Each row is a list of ground features along x (world units, -12 .. 12 is the screen):

    ("hump", centre, width, height)       a smooth bump; keep width >= 7 x height
    ("dip", centre, width, depth)         a smooth hollow, depth at most 0.5
    ("kicker", start, length, height)     a straight ramp up, then a short drop: a launch
    ("table", start, ramp, top, height)   a ramp up, a flat top and a ramp down
    ("waves", start, count, width, height) bumps one after another

and `obstacles`, `decor`, `items`, `arcs` and `creatures` place things on a row by its number;
`bare` asks for up to that many obstacles on open ground with no launch before them, which the rider
must jump.
Rows keep flat ground within 1 unit of both edges (the wrap) and where the bike starts and stops.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmx  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "levels")

NONE, UP, SIN, RT = 0, 1, 2, 16
I = tmx.ITEM_BY_NAME
LEFT, RIGHT = -13.5, 13.5   # ground runs 1.5 past each screen edge
UNDER = 0.8                 # upper rows are this thick under their line
BOTTOM = -3
EDGE_FLAT = 11.0            # rows are flat beyond this distance from the middle: the wrap
START_FLAT = -8.5           # the bottom row is flat left of this, where the bike starts

# Obstacle outlines, (x, y) from the left end of the foot.
SPIKES = [(0, 0), (0.6, 0), (0.6, 0.15), (0.5, 0.45), (0.4, 0.15), (0.3, 0.45), (0.2, 0.15), (0.1, 0.45),
          (0, 0.15)]
ROCK = [(0, 0), (0.8, 0), (0.75, 0.25), (0.55, 0.45), (0.25, 0.45), (0.05, 0.25)]
OBSTACLE_SHAPES = {"spikes": SPIKES, "rock": ROCK}

DECOR_SIZES = {"tree": (1.6, 2.6), "bush": (1.2, 0.8), "flower": (0.5, 0.6), "palm": (1.6, 2.8),
               "cactus": (0.8, 1.4), "rock": (1.0, 0.6)}


# The small scenery each ground scatters along its rows.
SCENERY = {"grass": ["flower", "bush", "flower", "tree"], "soil": ["bush", "rock", "flower"],
           "sand": ["cactus", "rock", "palm"], "brick": ["flower", "bush"], "snow": ["rock", "tree"],
           "ice": ["rock"]}


def line(row):
    return BOTTOM + 5 * row


# ---------------------------------------------------------------------------------------------
# The levels. Each: level number, map set, ground material, top ground line, rows (bottom first),
# and placements by row. Items are (row, x, height above the line, item name, effect); arcs
# (row, x, timer, shift); creatures (row, x, height above the line, kind, cycle, start).
# ---------------------------------------------------------------------------------------------

def K(x):
    """A kicker that throws the bike over spikes standing just past its drop."""
    return ("kicker", x, 2.5, 0.6)


LEVELS = [
    # Level 3: meadow hills, the first launches; no hazards but the spikes.
    dict(level=3, set=1, material="grass", top=12,
         rows=[[("hump", -4, 5, 0.6), ("hump", 4, 6, 0.8)],
               [("waves", -9, 3, 4, 0.5), K(3)],
               [("hump", -6, 6, 0.9), ("dip", 2, 4, 0.4), ("hump", 7.5, 5, 0.6)],
               [("hump", -5, 6, 0.7), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 6.7, "spikes")],
         decor=[(0, -11, "tree"), (0, 9.5, "bush"), (1, 10, "flower"), (2, -10.5, "bush"), (2, 1.8, "flower"),
                (3, 9, "tree")],
         items=[(0, -7, 1, "apple", NONE), (0, -4, 2, "cherry", UP), (0, 1, 1, "gem_1", NONE),
                (0, 4, 2, "pear", SIN), (1, -8, 2, "banana", UP), (1, -2, 1, "orange", NONE),
                (1, 4, 2, "gem_2", NONE), (3, 6, 1, "trophy", NONE), (1, 9, 1, "clock", NONE),
                (2, -6, 2, "strawberry", SIN), (2, 2, 1, "battery", NONE), (2, 8, 2, "gem_3", UP),
                (3, -8, 1, "lemon", NONE), (3, -1, 1, "wheel_1", NONE)]),
    # Level 4: orchard terraces; a first arc and a first spider.
    dict(level=4, set=2, material="grass", top=17,
         rows=[[("table", -5, 2, 3, 0.7), ("hump", 5, 5, 0.5)],
               [("hump", -7, 5, 0.6), K(0.5), ("dip", 7.5, 3, 0.3)],
               [("waves", -9, 2, 5, 0.6), ("table", 3, 2.5, 2, 0.8)],
               [("dip", -6, 4, 0.4), ("hump", 1, 7, 1.0)],
               [("hump", -6, 5, 0.5), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 4.2, "spikes")],
         decor=[(0, -11.2, "tree"), (0, 10, "tree"), (1, -10.8, "bush"), (2, 9.8, "tree"), (3, -10, "flower"),
                (3, 9, "bush"), (4, 9.5, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -2, 2, "pear", UP), (0, 5, 2, "gem_1", SIN),
                (1, -7, 2, "cherry", NONE), (1, -1, 1, "orange", NONE), (1, 9, 1, "clock", NONE),
                (2, -8, 2, "banana", SIN), (2, 4, 2, "gem_2", UP), (2, 9, 1, "spring_1", NONE),
                (3, -6, 1, "strawberry", NONE), (3, -2, 1, "battery", NONE), (3, 6, 1, "lemon", NONE),
                (4, -9, 1, "grapes", NONE), (4, -3, 2, "gem_3", UP), (4, 2, 1, "apple", NONE),
                (4, 9, 2, "raspberry", NONE), (4, 6, 1, "trophy", NONE)],
         arcs=[(2, 1, 0, 2)],
         creatures=[(3, 8, 2, "spider", 10, 0)]),
    # Level 5: rolling downs, a long wave row in the middle; trophy not the last entry.
    dict(level=5, set=3, material="grass", top=27,
         rows=[[("hump", -4, 6, 0.8), ("kicker", 3, 3, 0.7)],
               [("waves", -9, 4, 4.5, 0.6)],
               [("table", -7, 2, 4, 0.8), K(3)],
               [("dip", -7, 4, 0.5), ("hump", -1, 6, 1.0), ("dip", 6, 4, 0.5)],
               [("waves", -9, 3, 5, 0.7), ("hump", 8.5, 3.5, 0.4)],
               [("hump", -7, 5, 0.6), K(-1), ("hump", 6.5, 5, 0.7)],
               [("waves", -9, 2, 4, 0.5), ("dip", 1.5, 4, 0.4)]],
         obstacles=[(2, 6.7, "spikes"), (5, 2.7, "spikes")],
         decor=[(0, -11, "bush"), (0, 10.5, "tree"), (1, 10, "flower"), (2, -11, "tree"), (3, 10, "bush"),
                (4, -11, "flower"), (4, 10.5, "tree"), (5, -11, "bush"), (6, 9.5, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -4, 2, "banana", UP), (0, 1, 1, "orange", NONE),
                (0, 8, 1, "cherry", NONE), (1, -9, 2, "pear", SIN), (1, -4, 2, "gem_1", SIN),
                (1, 2, 2, "lemon", SIN), (1, 9, 1, "clock", NONE), (2, -8, 1, "strawberry", NONE),
                (2, -4, 2, "battery", NONE), (2, 1, 1, "grapes", NONE), (3, -9, 1, "apple", NONE),
                (3, -1, 2, "gem_2", UP), (3, 3, 1, "raspberry", NONE), (3, 9, 1, "shock_1", NONE),
                (4, -7, 2, "pineapple", SIN), (4, 0, 2, "orange", SIN), (4, 5, 1, "clock", NONE),
                (5, -9, 1, "cherry", NONE), (6, 6, 1, "trophy", NONE), (5, -3, 1, "banana", NONE),
                (5, 6, 2, "gem_3", UP), (5, 10, 1, "pear", NONE), (6, -9, 1, "lemon", NONE),
                (6, -4, 2, "strawberry", UP), (6, 1, 1, "apple", NONE), (6, 9, 1, "grapes", NONE)],
         arcs=[(3, 2, 1, 0)],
         creatures=[(6, -2, 2, "spider", 8, 2)]),
    # Level 6: the long hill climb, ten rows of steady slopes and a pair of caterpillars.
    dict(level=6, set=4, material="grass", top=42,
         rows=[[("table", -6, 3, 2, 0.9), ("hump", 5, 6, 0.7)],
               [("hump", -5, 7, 1.0), ("kicker", 3, 3, 0.8)],
               [("waves", -9, 3, 6, 0.8)],
               [("table", -8, 3, 3, 1.0), K(4)],
               [("hump", -6, 6, 0.8), ("hump", 2, 6, 0.9), ("dip", 8, 3, 0.4)],
               [("dip", -8, 4, 0.5), ("table", -2, 3, 4, 1.1)],
               [("waves", -9, 3, 5, 0.7)],
               [K(-7), ("hump", 2, 7, 1.0), ("dip", 8, 3, 0.3)],
               [("hump", -7, 6, 0.9), ("table", 1, 3, 3, 1.0)],
               [("waves", -9, 2, 4, 0.5), ("dip", 1, 3, 0.3)]],
         obstacles=[(3, 7.7, "spikes"), (7, -3.3, "spikes")],
         decor=[(0, -11, "tree"), (0, 10, "bush"), (1, 10.5, "tree"), (2, -11, "flower"), (3, -11, "bush"),
                (4, 10.5, "flower"), (5, 10, "tree"), (6, -10.8, "bush"), (7, 10.5, "tree"), (8, -11, "flower"),
                (9, 9.5, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -2, 2, "cherry", NONE), (0, 5, 2, "gem_1", UP),
                (1, -8, 1, "orange", NONE), (1, 0, 1, "clock", NONE), (2, -6, 2, "banana", SIN),
                (2, 3, 2, "pear", SIN), (3, -10, 1, "lemon", NONE), (3, 0, 1, "cherry", NONE),
                (4, -2, 1, "battery", NONE), (4, 6, 2, "strawberry", NONE), (5, -5, 1, "clock", NONE),
                (5, 6, 1, "grapes", NONE), (6, -6, 2, "gem_2", SIN), (6, 4, 2, "apple", SIN),
                (7, -10, 1, "frame_1", NONE), (7, 6, 1, "cherry", NONE), (8, -3, 1, "orange", NONE),
                (8, 7, 1, "clock", NONE), (9, -8, 1, "raspberry", NONE), (9, -3, 1, "gem_3", UP),
                (9, 2, 1, "pineapple", NONE), (7, 9, 1, "banana", NONE), (2, 10, 1, "pear", NONE),
                (9, 6, 1, "trophy", NONE)],
         creatures=[(2, 10, 0, "caterpillar", 12, 0), (6, 8, 0, "caterpillar", 10, 4)]),
    # Level 7: a dug-out quarry of soil: deep hollows, one arc on the middle row.
    dict(level=7, set=6, material="soil", top=27,
         rows=[[("dip", -5, 5, 0.5), ("dip", 3, 5, 0.5)],
               [("dip", -8, 3, 0.5), K(-3), ("dip", 6, 5, 0.5)],
               [("table", -7, 2, 2, 0.6), ("dip", 1, 4, 0.5), ("table", 5, 2, 1, 0.6)],
               [("dip", -6, 6, 0.5), ("dip", 4, 3, 0.4)],
               [("waves", -9, 3, 3.5, 0.4), ("dip", 5, 5, 0.5)],
               [K(-6), ("dip", 3, 6, 0.5)],
               [("dip", -6, 5, 0.5), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 0.7, "spikes"), (5, -2.3, "rock")],
         decor=[(0, -11, "rock"), (0, 9.5, "bush"), (1, 10, "rock"), (2, -10.5, "bush"), (3, 9.5, "tree"),
                (4, 10.5, "rock"), (5, -11, "bush"), (6, 9, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -5, 1, "orange", NONE), (0, 3, 1, "gem_1", NONE),
                (0, 8, 1, "pear", NONE), (1, -6, 1, "cherry", NONE), (1, 6, 1, "clock", NONE),
                (2, -6, 2, "banana", UP), (2, 1, 1, "lemon", NONE), (2, 9, 1, "battery", NONE),
                (3, -6, 1, "strawberry", NONE), (3, 4, 1, "gem_2", NONE), (3, 9, 1, "grapes", NONE),
                (4, -7, 2, "raspberry", SIN), (4, 5, 1, "clock", NONE), (5, -9, 1, "pineapple", NONE),
                (5, 3, 1, "cherry", NONE), (5, 9, 1, "wheel_1", NONE), (6, -9, 1, "apple", NONE),
                (6, -6, 1, "gem_3", NONE), (6, -2, 2, "orange", UP), (6, 2, 1, "pear", NONE),
                (6, 6, 1, "trophy", NONE)],
         arcs=[(3, 0, 0, 5)]),
    # Level 8: the ridge, twelve rows of table tops and launches over spikes and rocks.
    dict(level=8, bare=1, set=7, material="soil", top=52,
         rows=[[("table", -6, 2.5, 3, 0.8), ("hump", 5, 5, 0.6)],
               [K(-8), ("table", 0, 2.5, 2, 0.9), ("dip", 9, 2.5, 0.4)],
               [("hump", -6, 6, 0.9), K(2)],
               [("table", -8, 3, 2, 1.0), ("table", 1, 3, 2, 1.0)],
               [("waves", -9, 4, 4, 0.5), ("dip", 8.75, 3, 0.4)],
               [K(-7), ("hump", 0, 5, 0.6), K(4)],
               [("dip", -7, 4, 0.5), ("table", -1, 2.5, 3, 0.9), ("dip", 8.75, 2.5, 0.3)],
               [("hump", -7, 6, 1.0), ("hump", 2, 6, 1.0)],
               [K(-5), ("table", 2, 2.5, 2.5, 0.8)],
               [("waves", -9, 3, 5, 0.8), ("dip", 8, 3, 0.4)],
               [("table", -8, 2.5, 2, 0.7), K(0), ("hump", 7, 4, 0.4)],
               [("dip", -6, 5, 0.4), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, -4.3, "spikes"), (2, 5.7, "rock"), (5, -3.3, "spikes"), (5, 7.7, "spikes"),
                    (8, -1.3, "rock"), (10, 3.7, "spikes")],
         decor=[(0, -11, "bush"), (0, 10, "rock"), (1, 10.5, "tree"), (2, -11, "rock"), (3, 10, "bush"),
                (4, -10.5, "tree"), (5, 10.5, "rock"), (6, -11, "bush"), (7, 10, "tree"), (8, -11, "rock"),
                (9, 10.5, "bush"), (10, -11, "tree"), (11, 9.5, "rock")],
         items=[(0, -9, 1, "apple", NONE), (0, -5, 2, "orange", UP), (0, 1, 1, "cherry", NONE),
                (0, 9, 1, "pear", NONE), (1, -10, 1, "banana", NONE), (1, 1, 2, "gem_1", UP),
                (1, 5, 1, "clock", NONE), (2, -9, 1, "lemon", NONE), (2, -2, 1, "strawberry", NONE),
                (2, 9, 1, "grapes", NONE), (3, -10, 1, "cherry", NONE), (3, -4, 1, "battery", NONE),
                (3, 7, 1, "raspberry", NONE), (4, -6, 2, "pineapple", SIN), (4, 3, 2, "apple", SIN),
                (4, 9, 1, "clock", NONE), (5, -10, 1, "orange", NONE), (5, 0, 2, "gem_2", UP),
                (6, -9, 1, "pear", NONE), (6, 1, 2, "cherry", UP), (6, 5, 1, "shock_1", NONE),
                (7, -10, 1, "banana", NONE), (7, -3, 1, "lemon", NONE), (7, 6, 1, "clock", NONE),
                (8, -9, 1, "strawberry", NONE), (8, 7, 1, "grapes", NONE), (9, -7, 2, "apple", SIN),
                (9, 2, 2, "gem_3", SIN), (9, 9, 1, "cherry", NONE), (10, -10, 1, "orange", NONE),
                (10, 7, 1, "raspberry", NONE), (11, -9, 1, "pear", NONE), (11, -2, 1, "clock", NONE),
                (11, 6, 1, "trophy", NONE)],
         arcs=[(7, 7, 2, 0)],
         creatures=[(4, 6, 2, "spider", 8, 4)]),
    # Level 9: caterpillar country; its arcs and creatures are the ones the game was planned with.
    dict(level=9, bare=1, set=8, material="soil", top=47,
         rows=[[("hump", -3, 5, 0.6), ("dip", 1.5, 3, 0.3)],
               [("table", -8, 2.5, 2, 0.8), ("hump", 5, 5, 0.5)],
               [("hump", -3, 5, 0.6), ("hump", 3, 3.5, 0.3)],
               [("waves", -9, 3, 4, 0.5), K(4)],
               [("dip", -7, 4, 0.5), ("table", -1, 2.5, 2, 0.9), ("hump", 8.5, 4, 0.5)],
               [("hump", -6, 6, 0.8), ("dip", 4, 3, 0.3)],
               [K(-8), ("hump", 5, 5, 0.6)],
               [("waves", -9, 2, 4, 0.6), ("dip", 5, 3, 0.4)],
               [("table", -9, 2.5, 2, 0.9), ("hump", 1, 4, 0.4)],
               [K(-4), ("hump", 4, 5, 0.7)],
               [("hump", -7, 5, 0.6), ("dip", 0, 3, 0.3)]],
         obstacles=[(3, 7.7, "spikes"), (6, -4.3, "spikes"), (9, -0.3, "spikes")],
         decor=[(0, -11.2, "bush"), (0, 9.5, "tree"), (1, 10, "rock"), (2, -10.5, "tree"), (3, -11, "rock"),
                (4, 10.5, "bush"), (5, 10, "tree"), (6, 10.5, "rock"), (7, -11, "tree"), (8, 9.5, "bush"),
                (9, -11, "rock"), (10, 9.5, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -3, 2, "orange", UP), (0, 8, 1, "pear", NONE),
                (1, -9, 1, "banana", NONE), (1, -2, 1, "clock", NONE), (1, 5, 2, "gem_1", UP),
                (2, 2, 1, "cherry", NONE), (2, 9, 1, "lemon", NONE), (3, -7, 2, "strawberry", SIN),
                (3, 0, 2, "grapes", SIN), (4, -7, 1, "raspberry", NONE), (4, 3, 1, "battery", NONE),
                (5, -9, 1, "pineapple", NONE), (5, 0, 1, "clock", NONE), (5, 8, 1, "apple", NONE),
                (6, -1, 1, "orange", NONE), (6, 5, 2, "gem_2", UP), (7, -7, 2, "pear", SIN),
                (7, 2, 1, "cherry", NONE), (7, 9, 1, "wheel_2", NONE), (8, -5, 1, "banana", NONE),
                (8, 4, 1, "clock", NONE), (8, 9, 1, "lemon", NONE), (9, -9, 1, "strawberry", NONE),
                (9, 7, 1, "cherry", NONE), (10, -9, 1, "grapes", NONE), (10, -4, 2, "gem_3", UP),
                (10, 2, 1, "raspberry", NONE), (10, 9, 1, "apple", NONE), (10, 6, 1, "trophy", NONE)],
         arcs=[(5, 0, 1, 0), (6, 8, 2, 0)],
         creatures=[(0, 5, 0, "caterpillar", 12, 3), (2, 0, 0, "caterpillar", 8, 2), (2, -7, 2, "spider", 8, 2),
                    (2, 7, 2, "spider", 8, 6), (7, -5, 0, "caterpillar", 16, 0)]),
    # Level 10: the snowfield: slippery long drifts and one arc.
    dict(level=10, bare=1, set=5, material="snow", top=32,
         rows=[[("hump", -3, 8, 0.8), ("hump", 6, 5, 0.5)],
               [("waves", -9, 2, 7, 0.9), ("dip", 7.5, 4, 0.4)],
               [("table", -8, 3, 4, 1.0), ("hump", 5, 6, 0.6)],
               [("dip", -7, 5, 0.5), ("hump", 1, 8, 1.1)],
               [K(-8), ("hump", 0, 6, 0.7), ("dip", 7, 3, 0.3)],
               [("waves", -9, 3, 6, 0.8)],
               [("hump", -6, 7, 1.0), ("table", 1, 3, 2, 0.8)],
               [("dip", -6, 5, 0.5), ("dip", 0, 3, 0.3)]],
         obstacles=[(4, -4.3, "spikes")],
         decor=[(0, -11, "tree"), (0, 10, "rock"), (1, 10.5, "tree"), (2, -11, "rock"), (3, 10, "tree"),
                (4, 10.5, "rock"), (5, -11, "tree"), (6, 10.5, "tree"), (7, 9, "rock")],
         items=[(0, -8, 1, "apple", NONE), (0, -3, 2, "cherry", UP), (0, 2, 1, "orange", NONE),
                (0, 9, 1, "gem_1", NONE), (1, -6, 2, "pear", UP), (1, 1, 1, "clock", NONE),
                (2, -7, 2, "banana", UP), (2, 0, 1, "lemon", NONE), (2, 8, 1, "battery", NONE),
                (3, -7, 1, "strawberry", NONE), (3, 1, 2, "gem_2", UP), (3, 8, 1, "clock", NONE),
                (4, 3, 1, "grapes", NONE), (4, 9, 1, "spring_1", NONE), (5, -6, 2, "raspberry", SIN),
                (5, 2, 2, "cherry", SIN), (6, -10, 1, "pineapple", NONE), (6, 7, 1, "gem_3", NONE),
                (7, -9, 1, "apple", NONE), (7, -3, 1, "clock", NONE), (7, 2, 1, "orange", NONE),
                (7, 6, 1, "trophy", NONE)],
         arcs=[(6, 9, 9, 2)]),
    # Level 11: the high desert: fifteen rows of dunes under a circling bird.
    dict(level=11, bare=2, set=11, material="sand", top=67,
         rows=[[("hump", -4, 6, 0.8), ("hump", 4, 5, 0.6)],
               [("waves", -9, 3, 5, 0.7), ("dip", 8, 3, 0.3)],
               [("hump", -6, 7, 1.0), K(2)],
               [("table", -8, 3, 3, 1.0), ("dip", 3, 4, 0.5), ("hump", 7.5, 4, 0.4)],
               [("dip", -7, 4, 0.5), ("hump", 0, 7, 1.1)],
               [K(-8), ("waves", -1, 3, 4, 0.5)],
               [("hump", -5, 6, 0.8), ("table", 2, 2.5, 3, 0.9)],
               [("waves", -9, 4, 4.5, 0.6)],
               [("dip", -6, 5, 0.5), K(0), ("hump", 7, 4, 0.5)],
               [("table", -9, 2, 2, 0.8), ("hump", 3, 6, 0.9)],
               [("hump", -7, 5, 0.7), ("dip", -1, 3, 0.4), K(3)],
               [("waves", -9, 3, 5, 0.9), ("dip", 8, 2.5, 0.3)],
               [K(-8), ("table", 0, 3, 2, 1.0), ("dip", 9.5, 2.5, 0.3)],
               [("hump", -6, 7, 1.0), ("hump", 3, 5, 0.6)],
               [("waves", -9, 2, 4, 0.5), ("dip", 1, 3, 0.3)]],
         obstacles=[(2, 5.7, "spikes"), (5, -4.3, "spikes"), (8, 3.7, "spikes"), (10, 6.7, "spikes"),
                    (12, -4.3, "spikes")],
         decor=[(0, -11, "palm"), (0, 10, "cactus"), (1, 10.5, "rock"), (2, -11, "cactus"), (3, 10, "palm"),
                (4, -11, "rock"), (5, 10.5, "cactus"), (6, -11, "palm"), (7, 10.5, "rock"), (8, -11, "cactus"),
                (9, 10, "palm"), (10, -11, "rock"), (11, -11, "cactus"), (12, 10.5, "palm"), (13, -11, "cactus"),
                (14, 9.5, "palm")],
         items=[(0, -8, 1, "apple", NONE), (0, -4, 2, "cherry", UP), (0, 4, 2, "orange", UP),
                (1, -7, 2, "pear", SIN), (1, 1, 2, "banana", SIN), (1, 9, 1, "clock", NONE),
                (2, -6, 2, "lemon", UP), (2, 0, 1, "strawberry", NONE), (2, 9, 1, "gem_1", NONE),
                (3, -4, 1, "grapes", NONE), (3, 4, 1, "battery", NONE), (4, -9, 1, "raspberry", NONE),
                (4, 0, 2, "cherry", UP), (4, 6, 1, "clock", NONE), (5, -10, 1, "pineapple", NONE),
                (5, 1, 2, "apple", SIN), (6, -8, 1, "orange", NONE), (6, 8, 1, "pear", NONE),
                (7, -6, 2, "gem_2", SIN), (7, 3, 2, "banana", SIN), (7, 9, 1, "clock", NONE),
                (8, -9, 1, "lemon", NONE), (8, -2, 1, "strawberry", NONE), (9, -1, 1, "cherry", NONE),
                (9, 8, 1, "frame_2", NONE), (10, -10, 1, "grapes", NONE), (10, 1, 1, "clock", NONE),
                (11, -6, 2, "raspberry", SIN), (11, 3, 2, "apple", SIN), (11, 9, 1, "orange", NONE),
                (12, -10, 1, "pear", NONE), (12, -1, 2, "gem_3", UP), (12, 4, 1, "cherry", NONE),
                (13, -9, 1, "banana", NONE), (13, -1, 1, "clock", NONE), (13, 8, 1, "lemon", NONE),
                (14, -9, 1, "strawberry", NONE), (14, -4, 1, "cherry", NONE), (14, 3, 1, "grapes", NONE),
                (3, 9, 1, "pineapple", NONE), (14, 6, 1, "trophy", NONE)],
         arcs=[(9, -2, 2, 5)],
         creatures=[(4, 0, 3, "bird", 16, 0), (10, -4, 2, "spider", 10, 5)]),
    # Level 12: the brickworks: hard flat walkways, arcs on two floors and spiders in the rafters.
    dict(level=12, set=12, material="brick", top=62,
         rows=[[("table", -7, 2, 4, 0.6), ("table", 3, 2, 3, 0.6)],
               [K(-7), ("table", 1, 2, 3, 0.8)],
               [("table", -9, 2, 2, 0.5), ("table", -2, 2, 2, 0.7), ("table", 5, 2, 1, 0.5)],
               [("dip", -7, 4, 0.4), K(1), ("table", 6, 1.5, 1, 0.4)],
               [("table", -8, 2.5, 5, 1.0), ("dip", 6, 4, 0.4)],
               [K(-8), ("table", -1, 2, 2, 0.6), K(5.5)],
               [("table", -9, 2, 3, 0.8), ("dip", 1, 3, 0.3), ("table", 5, 2, 2, 0.6)],
               [("dip", -6, 5, 0.5), ("table", 2, 2.5, 3, 1.0)],
               [K(-6), ("dip", 2, 4, 0.4), ("table", 6, 1.5, 1, 0.4)],
               [("table", -9, 2, 2, 0.6), K(-1), ("dip", 7, 3, 0.3)],
               [("table", -8, 3, 4, 1.1), ("table", 3, 2, 2, 0.6)],
               [K(-7), ("dip", 0, 3, 0.4), K(3)],
               [("dip", -7, 4, 0.5), ("table", -1, 2, 4, 0.8), ("dip", 8.75, 2.5, 0.3)],
               [("table", -8, 2, 2, 0.6), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, -2.3, "spikes"), (3, 4.7, "spikes"), (5, -3.3, "spikes"), (5, 9.2, "rock"),
                    (8, -1.3, "spikes"), (9, 3.7, "spikes"), (11, -2.3, "spikes"), (11, 7.7, "spikes")],
         decor=[(0, -11, "bush"), (0, 10, "flower"), (1, 10.5, "bush"), (2, -11, "flower"), (3, -11, "bush"),
                (4, 10.5, "flower"), (6, 10.5, "bush"), (7, -11, "flower"), (8, 10.5, "bush"),
                (9, -11, "flower"), (10, 10, "bush"), (12, -10.5, "flower"), (13, 9.5, "bush")],
         items=[(0, -9, 1, "apple", NONE), (0, -4, 2, "cherry", NONE), (0, 1, 1, "orange", NONE),
                (0, 5, 2, "pear", NONE), (1, -10, 1, "banana", NONE), (1, 3, 2, "gem_1", NONE),
                (1, 9, 1, "clock", NONE), (2, -8, 2, "lemon", NONE), (2, -1, 2, "strawberry", NONE),
                (2, 9, 1, "grapes", NONE), (3, -3, 1, "raspberry", NONE), (3, 9, 1, "clock", NONE),
                (4, -6, 2, "cherry", NONE), (4, 1, 1, "pineapple", NONE), (4, 9, 1, "battery", NONE),
                (5, -10, 1, "apple", NONE), (5, 1, 2, "orange", NONE), (6, -8, 2, "pear", NONE),
                (6, 1, 1, "clock", NONE), (6, 9, 1, "banana", NONE), (7, -10, 1, "lemon", NONE),
                (7, -2, 1, "gem_2", NONE), (7, 4, 2, "cherry", NONE), (7, 9, 1, "strawberry", NONE),
                (8, -10, 1, "grapes", NONE), (8, 2, 1, "clock", NONE), (8, 9, 1, "wheel_2", NONE),
                (9, -8, 2, "raspberry", NONE), (9, 7, 1, "pineapple", NONE), (10, -10, 1, "apple", NONE),
                (10, -5, 2, "cherry", NONE), (10, 1, 1, "clock", NONE), (10, 4, 2, "orange", NONE),
                (10, 9, 1, "stop", NONE), (11, -10, 1, "pear", NONE), (11, 0, 1, "banana", NONE),
                (11, 9, 1, "lemon", NONE), (12, -10, 1, "strawberry", NONE), (12, -1, 2, "gem_3", NONE),
                (12, 4, 1, "clock", NONE), (12, 8, 1, "grapes", NONE), (13, -10, 1, "raspberry", NONE),
                (13, -4, 1, "cherry", NONE), (13, 2, 1, "apple", NONE), (6, -3, 1, "orange", NONE),
                (13, 6, 1, "trophy", NONE)],
         arcs=[(4, 3, 0, 0), (9, -3, 1, 2)],
         creatures=[(2, 5, 2, "spider", 10, 0), (7, -4, 2, "spider", 8, 4), (12, -3, 2, "spider", 12, 2)]),
    # Level 13: the old mill: brick steps in pairs and one patrolling caterpillar.
    dict(level=13, bare=2, set=13, material="brick", top=52,
         rows=[[("table", -6, 1.5, 1.5, 0.4), ("table", -1, 1.5, 1.5, 0.6), ("table", 4, 1.5, 1.5, 0.4)],
               [("dip", -8, 3, 0.4), K(-3), ("dip", 4, 3, 0.4), ("table", 7, 1.5, 0.5, 0.5)],
               [K(-8), K(2)],
               [("table", -9, 1.5, 5, 0.65), ("dip", 3, 3, 0.4), ("table", 6, 1.5, 1, 0.5)],
               [("dip", -7, 3, 0.3), ("table", -3, 2, 2, 0.8), K(4)],
               [("table", -9, 1.5, 1, 0.5), ("table", -3, 1.5, 1, 0.5), ("table", 3, 1.5, 1, 0.5)],
               [K(-6), ("dip", 1, 3, 0.5), K(4)],
               [("table", -8, 2, 6, 0.9), ("dip", 5, 3, 0.3)],
               [K(-8), ("table", 0, 1.5, 2, 0.6), ("dip", 7, 2.5, 0.3)],
               [("dip", -7, 3, 0.5), K(-2), ("table", 5, 1.5, 1, 0.5)],
               [("table", -9, 1.5, 2, 0.6), ("table", -2, 2.25, 2.5, 1.0), ("dip", 7, 3, 0.4)],
               [("table", -8, 1.5, 2, 0.5), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 1.7, "spikes"), (2, -3.3, "spikes"), (2, 6.7, "spikes"), (4, 8.7, "spikes"),
                    (6, -1.3, "spikes"), (6, 8.7, "rock"), (8, -3.3, "spikes"), (9, 2.7, "spikes")],
         decor=[(0, -11, "flower"), (0, 10, "bush"), (1, 10.5, "flower"), (3, 10.5, "bush"), (4, -11, "flower"),
                (5, 10, "bush"), (7, -11, "flower"), (8, 10.5, "bush"), (10, -11, "flower"), (11, 9.5, "bush")],
         items=[(0, -9, 1, "apple", NONE), (0, -5, 2, "cherry", NONE), (0, 1, 1, "orange", NONE),
                (1, -10, 1, "pear", NONE), (1, 6, 1, "gem_1", NONE), (2, -1, 1, "clock", NONE),
                (2, 9, 1, "banana", NONE), (3, -6, 2, "lemon", NONE), (3, 4, 1, "strawberry", NONE),
                (4, -10, 1, "grapes", NONE), (4, -2, 2, "battery", NONE), (5, -6, 1, "raspberry", NONE),
                (5, 0, 1, "clock", NONE), (5, 6, 1, "cherry", NONE), (6, -10, 1, "pineapple", NONE),
                (6, 3, 1, "apple", NONE), (7, -6, 2, "gem_2", NONE), (7, 5, 1, "orange", NONE),
                (7, 9, 1, "clock", NONE), (8, -10, 1, "pear", NONE), (8, 4, 1, "banana", NONE),
                (8, 9, 1, "shock_1", NONE), (9, -10, 1, "lemon", NONE), (9, -5, 1, "cherry", NONE),
                (9, 8, 1, "strawberry", NONE), (10, -5, 1, "clock", NONE), (10, 0, 2, "gem_3", NONE),
                (10, 9, 1, "grapes", NONE), (11, -10, 1, "raspberry", NONE), (11, -4, 1, "cherry", NONE),
                (11, 2, 1, "apple", NONE), (3, 9, 1, "bomb", UP), (5, 9, 1, "orange", NONE),
                (1, -6, 1, "pear", NONE), (11, 6, 1, "trophy", NONE)],
         creatures=[(5, 9, 0, "caterpillar", 10, 0)]),
    # Level 14: the frozen pass: drifts, a live arc at the top and caterpillars in the snow.
    dict(level=14, set=14, material="snow", top=52,
         rows=[[("hump", -4, 7, 0.9), ("dip", 4, 4, 0.4)],
               [("waves", -9, 2, 6, 0.8), K(4)],
               [("dip", -7, 4, 0.5), ("hump", 1, 8, 1.1)],
               [K(-8), ("hump", 1, 6, 0.7), ("dip", 7, 3, 0.4)],
               [("table", -9, 3, 3, 1.0), ("waves", 0, 2, 5, 0.6)],
               [("hump", -6, 6, 0.8), K(1)],
               [("dip", -6, 5, 0.5), ("hump", 5, 8, 0.5)],
               [K(-7), ("waves", -1, 2, 5, 0.6)],
               [("waves", -9, 3, 6, 0.9)],
               [("table", -8, 3, 2, 0.9), K(1), ("dip", 7, 3, 0.3)],
               [("hump", -6, 7, 1.0), ("hump", 3, 5, 0.6)],
               [("dip", -6, 5, 0.4), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 7.7, "spikes"), (3, -4.3, "spikes"), (5, 4.7, "spikes"), (7, -3.3, "spikes"),
                    (9, 4.7, "rock")],
         decor=[(0, -11, "tree"), (0, 10, "rock"), (1, -11, "rock"), (2, 10.5, "tree"), (3, 10.5, "rock"),
                (4, 10.5, "tree"), (5, -11, "tree"), (6, 10.5, "rock"), (7, 10.5, "tree"), (8, -11, "rock"),
                (9, -11, "tree"), (10, 10, "rock"), (11, 9.5, "tree")],
         items=[(0, -8, 1, "apple", NONE), (0, -4, 2, "cherry", UP), (0, 4, 1, "orange", NONE),
                (1, -6, 2, "pear", UP), (1, 1, 1, "clock", NONE), (1, 10, 1, "gem_1", NONE),
                (2, -7, 1, "banana", NONE), (2, 1, 2, "lemon", UP), (2, 8, 1, "battery", NONE),
                (3, 1, 2, "strawberry", UP), (3, 7, 1, "clock", NONE), (4, -5, 2, "grapes", NONE),
                (4, 3, 2, "raspberry", SIN), (5, -9, 1, "cherry", NONE), (5, -3, 1, "pineapple", NONE),
                (5, 9, 1, "gem_2", NONE), (6, -6, 1, "clock", NONE), (6, 6, 1, "apple", NONE),
                (7, 2, 2, "orange", SIN), (7, 9, 1, "wheel_3", NONE), (8, -6, 2, "pear", SIN),
                (8, 3, 2, "cherry", SIN), (9, -10, 1, "banana", NONE), (9, -2, 1, "clock", NONE),
                (9, 9, 1, "lemon", NONE), (10, -9, 1, "strawberry", NONE), (10, -2, 1, "gem_3", NONE),
                (10, 8, 1, "clock", NONE), (11, -9, 1, "grapes", NONE), (11, -3, 1, "cherry", NONE),
                (11, 2, 1, "raspberry", NONE), (6, -1, 1, "stop", UP), (3, -10, 1, "apple", NONE),
                (11, 6, 1, "trophy", NONE)],
         arcs=[(10, -1, 9, 5)],
         creatures=[(2, -4, 0, "caterpillar", 10, 0), (3, 5, 0, "caterpillar", 12, 6),
                    (8, 9, 0, "caterpillar", 8, 2), (10, 8, 2, "spider", 10, 0), (6, -3, 2, "bird", 10, 3)]),
    # Level 15: the ice shelf: eighteen rows of glassy ice, penguins sliding across the floes.
    dict(level=15, bare=2, set=15, material="ice", top=82,
         rows=[[("hump", -1, 6, 0.6), ("dip", 5, 3, 0.3)],
               [("waves", -9, 3, 5, 0.6), ("dip", 8, 3, 0.3)],
               [("hump", -5, 8, 1.0), K(3)],
               [("dip", -7, 4, 0.5), ("table", 0, 2.5, 3, 0.8)],
               [K(-8), ("hump", 1, 6, 0.8), ("dip", 7, 3, 0.4)],
               [("waves", -9, 4, 4, 0.5)],
               [("table", -9, 3, 2, 0.9), ("hump", 2.5, 7, 1.0)],
               [("dip", -6, 5, 0.5), K(2)],
               [("hump", -6, 6, 0.8), ("waves", 1, 2, 4, 0.5)],
               [K(-7), ("table", 1, 2.5, 2, 1.0), ("dip", 9.25, 2.5, 0.3)],
               [("waves", -9, 3, 5.5, 0.8)],
               [("dip", -7, 4, 0.4), ("hump", 0, 8, 1.1), ("dip", 7, 3, 0.3)],
               [("table", -9, 2.5, 3, 0.8), K(2)],
               [("hump", -6, 6, 0.7), ("dip", 1, 3, 0.4), ("hump", 6.5, 4, 0.4)],
               [K(-8), ("waves", -1, 3, 4, 0.6)],
               [("waves", -9, 2, 5, 0.7), ("table", 2, 3, 3, 1.0)],
               [("dip", -6, 5, 0.5), ("hump", 2, 6, 0.7)],
               [("hump", -6, 5, 0.6), ("dip", 0, 3, 0.3)]],
         obstacles=[(2, 6.7, "spikes"), (4, -4.3, "spikes"), (7, 5.7, "spikes"), (9, -3.3, "spikes"),
                    (12, 5.7, "spikes"), (14, -4.3, "spikes")],
         decor=[(0, -11, "rock"), (1, 10.5, "rock"), (3, -11, "rock"), (5, 10.5, "rock"), (6, -11, "tree"),
                (8, 10.5, "rock"), (10, -11, "rock"), (11, 10.5, "tree"), (13, -11, "rock"), (15, 10.5, "rock"),
                (16, -11, "tree"), (17, 9.5, "rock")],
         items=[(0, -7, 1, "apple", NONE), (0, -1, 2, "cherry", UP), (0, 5, 1, "orange", NONE),
                (1, -7, 2, "pear", SIN), (1, 1, 2, "clock", SIN), (2, -5, 2, "banana", UP),
                (2, 9, 1, "gem_1", NONE), (3, -3, 1, "lemon", NONE), (3, 7, 1, "clock", NONE),
                (4, -10, 1, "strawberry", NONE), (4, 1, 2, "cherry", UP), (5, -6, 2, "grapes", SIN),
                (5, 3, 2, "battery", SIN), (6, -5, 1, "raspberry", NONE), (6, 2, 2, "clock", UP),
                (7, -9, 1, "pineapple", NONE), (7, -1, 1, "apple", NONE), (8, -6, 2, "gem_2", UP),
                (8, 6, 1, "cherry", NONE), (9, 5, 1, "clock", NONE), (10, -6, 2, "orange", SIN),
                (10, 3, 2, "pear", SIN), (11, -10, 1, "banana", NONE), (11, 0, 2, "clock", UP),
                (12, -5, 1, "lemon", NONE), (12, 0, 1, "cherry", NONE), (13, -9, 1, "strawberry", NONE),
                (13, 3, 1, "clock", NONE), (14, -10, 1, "grapes", NONE), (14, 4, 2, "raspberry", SIN),
                (15, -6, 2, "gem_3", SIN), (15, 5, 1, "cherry", NONE), (16, -9, 1, "pineapple", NONE),
                (16, 2, 2, "clock", UP), (17, -9, 1, "apple", NONE), (17, -3, 1, "cherry", NONE),
                (17, 2, 1, "orange", NONE), (6, 9, 1, "bomb", UP), (12, 9, 1, "frame_2", NONE),
                (9, 9, 1, "pear", NONE), (17, 6, 1, "trophy", NONE)],
         arcs=[(10, 8, 2, 2)],
         creatures=[(0, 11, 0, "penguin", 10, 0), (5, 9, 0, "penguin", 8, 4), (8, 10, 0, "penguin", 12, 0),
                    (11, -8, 2, "spider", 8, 2), (13, 9, 0, "penguin", 10, 5), (16, 9, 0, "penguin", 9, 2)]),
    # Level 16: the glacier: twenty-five rows of ice, everything the game has, and fruit all the way.
    dict(level=16, bare=3, set=16, material="ice", top=117,
         rows=[[("hump", -3, 6, 0.7), ("dip", 4, 3, 0.3)],
               [("waves", -9, 3, 4.5, 0.6), K(5)],
               [("table", -9, 3, 2, 0.9), ("hump", 3, 7, 1.0)],
               [K(-8), ("dip", 0, 4, 0.5), ("hump", 6, 4, 0.5)],
               [("waves", -9, 4, 4, 0.5)],
               [("hump", -6, 7, 1.0), K(2)],
               [("dip", -7, 4, 0.5), ("table", 0, 3, 2, 1.0), ("dip", 9.25, 2.5, 0.3)],
               [K(-7), ("waves", 0, 2, 5, 0.7)],
               [("table", -9, 2.5, 4, 0.9), ("dip", 3, 4, 0.5)],
               [("hump", -5, 8, 1.1), K(3)],
               [("waves", -9, 3, 5, 0.8), ("dip", 8, 3, 0.3)],
               [K(-8), ("table", 0, 2.5, 3, 0.8)],
               [("dip", -6, 5, 0.5), ("hump", 2, 6, 0.8), ("dip", 8, 2.5, 0.3)],
               [("hump", -6, 6, 0.9), K(1)],
               [("waves", -9, 3, 5, 0.6)],
               [("table", -8, 3, 3, 1.1), ("dip", 3, 3, 0.4), ("hump", 7.5, 4, 0.4)],
               [K(-7), ("hump", 2, 7, 1.0)],
               [("dip", -7, 4, 0.5), K(-1), ("dip", 7, 3, 0.3)],
               [("waves", -9, 2, 6, 0.9), ("table", 3, 2.5, 2, 0.8)],
               [("hump", -6, 7, 1.0), ("dip", 2, 3, 0.4), ("hump", 7, 4, 0.5)],
               [K(-8), ("waves", -1, 3, 4, 0.6)],
               [("table", -9, 3, 2, 1.0), K(2)],
               [("dip", -6, 5, 0.5), ("hump", 1, 7, 1.0)],
               [("waves", -9, 3, 5, 0.7), ("dip", 9.5, 2.5, 0.3)],
               [("hump", -6, 5, 0.6), ("dip", 0, 3, 0.3)]],
         obstacles=[(1, 8.7, "spikes"), (3, -4.3, "spikes"), (5, 5.7, "spikes"), (7, -3.3, "spikes"),
                    (9, 6.7, "spikes"), (11, -4.3, "spikes"), (13, 4.7, "spikes"), (16, -3.3, "spikes"),
                    (17, 2.7, "spikes"), (20, -4.3, "spikes"), (21, 5.7, "spikes")],
         decor=[(0, -11, "rock"), (2, 10.5, "tree"), (4, -11, "rock"), (6, -11, "tree"), (8, 10.5, "rock"),
                (10, -11, "tree"), (12, -11, "rock"), (14, 10.5, "tree"), (16, 10.5, "rock"), (18, -11, "tree"),
                (20, 10.5, "rock"), (22, -11, "tree"), (24, 9.5, "rock")],
         items=None,  # filled by fill_items below
         arcs=[(12, -2, 1, 0)],
         creatures=[(2, -1, 2, "spider", 10, 0), (6, -4, 2, "spider", 8, 2), (10, 0, 3, "bird", 12, 0),
                    (14, 11, 0, "penguin", 10, 5), (17, -3, 0, "caterpillar", 10, 0), (23, 7, 2, "spider", 12, 5)]),
]


def fill_items(level):
    """Level 16's 94 items: fruit all along every row, a clock every other row, gems, parts, bombs."""
    fruit = ["apple", "cherry", "orange", "pear", "banana", "lemon", "strawberry", "grapes", "raspberry",
             "pineapple"]
    items = []
    specials = {3: "gem_1", 11: "gem_2", 20: "gem_3", 6: "battery", 15: "battery", 9: "frame_3",
                17: "wheel_3", 13: "bomb", 22: "stop"}
    n = 0
    for row in range(len(level["rows"])):
        xs = [-9, -4, 1, 6] if row % 2 == 0 else [-8, -3, 2, 8]
        for k, x in enumerate(xs):
            if len(items) >= 93:
                break
            if k == 1 and row % 2 == 0:
                name = "clock"
            elif k == 3 and row in specials:
                name = specials[row]
            else:
                name = fruit[n % len(fruit)]
                n += 1
            if row == len(level["rows"]) - 1 and x == 6:
                continue
            items.append((row, x, None, name, NONE))
    while len(items) < 93:
        items.append((len(level["rows"]) - 1, -1 - len(items) % 3 * 2, None, "cherry", NONE))
    items.append((len(level["rows"]) - 1, 6, 1, "trophy", NONE))
    return items


# ---------------------------------------------------------------------------------------------
# Ground.
# ---------------------------------------------------------------------------------------------

def gentled(f, max_slope):
    """The feature lowered, when it must be, until its climb is no steeper than max_slope."""
    if slope(f) <= max_slope:
        return f
    run = {"hump": f[2] / math.pi, "dip": f[2] / math.pi, "waves": f[3] / math.pi, "kicker": f[2], "table": f[2]}[f[0]]
    return f[:-1] + (math.floor(max_slope * run * 100) / 100,)


def feature_profile(f):
    """(x0, x1, height function of x, the x points the outline needs)."""
    kind = f[0]
    if kind in ("hump", "dip"):
        _, c, w, h = f
        if kind == "dip":
            h = -h
        x0, x1 = c - w / 2, c + w / 2
        n = max(4, int(math.ceil(w / 0.5)))
        return x0, x1, lambda x: h * 0.5 * (1 - math.cos(2 * math.pi * (x - x0) / w)), \
            [x0 + w * i / n for i in range(n + 1)]
    if kind == "kicker":
        _, x0, length, h = f
        x1 = x0 + length + 0.6
        def fn(x):
            if x <= x0 + length:
                return h * (x - x0) / length
            return h * (1 - (x - x0 - length) / 0.6)
        return x0, x1, fn, [x0, x0 + length, x1]
    if kind == "table":
        _, x0, ramp, top, h = f
        x1 = x0 + 2 * ramp + top
        def fn(x):
            if x < x0 + ramp:
                return h * (x - x0) / ramp
            if x <= x0 + ramp + top:
                return h
            return h * (1 - (x - x0 - ramp - top) / ramp)
        return x0, x1, fn, [x0, x0 + ramp, x0 + ramp + top, x1]
    if kind == "waves":
        _, x0, count, w, h = f
        pts = []
        for i in range(count):
            a = x0 + i * w
            n = max(4, int(math.ceil(w / 0.5)))
            pts += [a + w * k / n for k in range(n + (1 if i == count - 1 else 0))]
        x1 = x0 + count * w
        return x0, x1, lambda x: h * 0.5 * (1 - math.cos(2 * math.pi * (x - x0) / w)), pts
    raise ValueError(f"unknown ground feature {kind}")


MAX_SLOPE = 0.45  # under 25 degrees, with a margin for the sampled outline
# Wheels slip on brick, snow and ice: climbs there are gentler, or the bike cannot get up them.
MATERIAL_SLOPE = {"grass": 0.45, "soil": 0.45, "sand": 0.45, "brick": 0.4, "snow": 0.3, "ice": 0.22}


def slope(f):
    """The steepest climb of a feature, rise over run."""
    if f[0] in ("hump", "dip"):
        return math.pi * f[3] / f[2]
    if f[0] == "waves":
        return math.pi * f[4] / f[3]
    if f[0] == "kicker":
        return f[3] / f[2]
    return f[4] / f[2]


class Row:
    def __init__(self, number, features, level=None, material="grass"):
        self.number = number
        self.line = line(number)
        features = [gentled(f, MATERIAL_SLOPE[material]) for f in features]
        self.parts = sorted((feature_profile(f) for f in features), key=lambda p: p[0])
        last = -EDGE_FLAT if number else START_FLAT
        for x0, x1, _, _ in self.parts:
            if x0 < last - 1e-9 or x1 > EDGE_FLAT + 1e-9:
                PROBLEMS.append(f"level {level} row {number}: features overlap or reach the wrap ({x0}..{x1})")
            last = x1

    def height(self, x):
        for x0, x1, fn, _ in self.parts:
            if x0 <= x <= x1:
                return fn(x)
        return 0.0

    def surface(self, x):
        return self.line + self.height(x)

    def flat(self, a, b):
        return all(abs(self.height(a + (b - a) * i / 20)) < 1e-9 for i in range(21))

    def outline(self):
        """The ground piece's points in world units, anticlockwise from the bottom left."""
        top = [(LEFT, self.line)]
        for x0, x1, fn, xs in self.parts:
            for x in xs:
                top.append((x, self.line + fn(x)))
        top.append((RIGHT, self.line))
        pts = []
        for p in top:  # features that touch share a point once
            if not pts or abs(p[0] - pts[-1][0]) > 1e-6:
                pts.append(p)
        bottom = -7 if self.number == 0 else self.line - UNDER
        return [(LEFT, bottom), (RIGHT, bottom)] + list(reversed(pts))


# ---------------------------------------------------------------------------------------------
# Writing the map.
# ---------------------------------------------------------------------------------------------

def polygon_object(ids, name, typ, pts, world_top, properties):
    ox, oy = pts[0]
    rel = " ".join(f"{tmx.num((x - ox) * tmx.PPU)},{tmx.num((oy - y) * tmx.PPU)}" for x, y in pts)
    return (f'  <object id="{ids.take()}" name="{name}" type="{typ}" x="{tmx.num(tmx.px(ox))}" '
            f'y="{tmx.num(tmx.py(oy, world_top))}">\n{tmx.props(properties)}   <polygon points="{rel}"/>\n'
            f'  </object>')


def rect_object(ids, name, typ, x, y, w, h, world_top, properties):
    return (f'  <object id="{ids.take()}" name="{name}" type="{typ}" x="{tmx.num(tmx.px(x))}" '
            f'y="{tmx.num(tmx.py(y, world_top))}" width="{tmx.num(w * tmx.PPU)}" height="{tmx.num(h * tmx.PPU)}">\n'
            f'{tmx.props(properties)}  </object>')


def fits(rows, obstacles, x, y, item, effect):
    """Whether an item floats clear of the ground under it, the row above and any obstacle."""
    ri = (y - BOTTOM) // 5
    r = rows[ri]
    cx = x + (0.5 if effect & RT else 0)
    lo = y - 1 if (effect & 15) == SIN else y
    hi = y + 1 if (effect & 15) == SIN else y + (0.5 if effect & 15 == UP else 0)
    rad = radius(item)
    if not -11 <= x <= 11:
        return False
    ground = max(r.surface(cx + rad * d / 10) for d in range(-10, 11))
    if item != 38 and lo - rad < ground + 0.05:
        return False
    if hi - ground > 2.7 or y - ground <= 0:
        return False
    if ri + 1 < len(rows) and hi + rad > rows[ri + 1].line - UNDER - 0.05:
        return False
    for (ori, ox, kind) in obstacles:
        w = max(p[0] for p in OBSTACLE_SHAPES[kind])
        if ori == ri and ox - rad - 0.3 < cx < ox + w + rad + 0.3 and lo - rad < r.line + 0.6:
            return False
    return True


def place_item(level, rows, obstacles, ri, x, dy, name, effect):
    """The item where asked, or the nearest place it fits: higher first, then without its wave, then
    a unit or two along the row."""
    item = tmx.ITEM_BY_NAME[name]
    line_y = rows[ri].line
    tries = []
    for shift in (0, 1, -1, 2, -2):
        for e in (effect, effect & ~15 | (UP if effect & 15 else 0), effect & RT):
            for h in ([dy] if dy else []) + [1, 2]:
                tries.append((x + shift, line_y + h, item, e))
    for t in tries:
        if fits(rows, obstacles, *t):
            return t
    problem(f"level {level['level']}: no room for the {name} near ({x}, row {ri})")
    return (x, line_y + (dy or 1), item, effect)


# Collectables per level (the trophy included), arc cells and creature entries.
COUNTS = {0: (12, 5, 2), 1: (19, 0, 0), 2: (30, 0, 0), 3: (14, 0, 0), 4: (17, 5, 2), 5: (27, 5, 2),
          6: (25, 0, 2), 7: (22, 5, 0), 8: (34, 5, 2), 9: (30, 10, 7), 10: (22, 5, 0), 11: (41, 5, 3),
          12: (46, 10, 6), 13: (35, 0, 1), 14: (34, 5, 6), 15: (41, 5, 7), 16: (94, 5, 9)}


PROBLEMS = []


def problem(text):
    PROBLEMS.append(text)


def radius(item):
    if item <= 3:
        return 0.83 * [0.8, 0.85, 0.9, 1.0][item]
    if item == 37:
        return 0.61 * 1.5
    if item >= 38:
        return 0.5
    return 0.61


def bare_obstacles(level, rows):
    """`bare` obstacles standing on open flat ground with no launch before them: the rider has to
    jump them. Spread over the middle rows, well away from the other hazards."""
    count = level.get("bare", 0)
    if not count:
        return []
    busy = [(ri, x) for (ri, x, _) in level.get("obstacles", [])] + \
           [(ri, x) for (ri, x, _, _) in level.get("arcs", [])] + \
           [(ri, x) for (ri, x, _, _, _, _) in level.get("creatures", [])]
    middle = list(range(1, len(rows) - 1))
    picked = []
    for k in range(count):
        start = middle[(k * len(middle)) // count]
        for ri in middle[middle.index(start):] + middle[:middle.index(start)]:
            r = rows[ri]
            if any(pri == ri for pri, _, _ in picked):
                continue
            spots = [x / 2 for x in range(-14, 15)
                     if r.flat(x / 2 - 1.5, x / 2 + 2.1) and all(bri != ri or abs(bx - x / 2) > 4 for bri, bx in busy)]
            if spots:
                picked.append((ri, spots[len(spots) // 2], "rock" if k % 2 else "spikes"))
                break
    return picked


def build(level):
    rows = [Row(i, f, level["level"], level["material"]) for i, f in enumerate(level["rows"])]
    top = level["top"]
    if rows[-1].line != top:
        problem(f"level {level['level']}: {len(rows)} rows end at line {rows[-1].line}, not {top}")
    world_top = top + 7
    height = world_top + 8
    ids = tmx.Ids()
    layers = []
    ground = [polygon_object(ids, f"row{r.number}", "ground", r.outline(), world_top,
                             {"material": ("string", level["material"])}) for r in rows]
    layers.append(tmx.layer(1, "ground", ground))
    level = dict(level, obstacles=level.get("obstacles", []) + bare_obstacles(level, rows))
    obstacles = []
    for n, (ri, x, kind) in enumerate(level["obstacles"], 1):
        r = rows[ri]
        shape = OBSTACLE_SHAPES[kind]
        w = max(p[0] for p in shape)
        if not r.flat(x, x + w):
            problem(f"level {level['level']} row {ri}: obstacle at {x} is not on flat ground")
        pts = [(x + px, r.line + py) for px, py in shape]
        obstacles.append(polygon_object(ids, f"{kind}{n}", "obstacle", pts, world_top, {"kind": ("string", kind)}))
    layers.append(tmx.layer(2, "obstacles", obstacles))
    decor = []
    for n, (ri, x, kind) in enumerate(level.get("decor", []), 1):
        r = rows[ri]
        w, h = DECOR_SIZES[kind]
        # Stood on the nearest flat ground, never into the wrap.
        for d in [0] + [k * s for k in range(1, 100) for s in (0.25, -0.25)]:
            if r.flat(x + d - w / 2, x + d + w / 2) and abs(x + d) + w / 2 <= EDGE_FLAT + 0.5:
                x += d
                break
        if not r.flat(x - w / 2, x + w / 2):
            problem(f"level {level['level']} row {ri}: {kind} at {x} is not on flat ground")
        decor.append(rect_object(ids, f"{kind}{n}", "decoration", x - w / 2, r.line + h, w, h, world_top,
                                 {"kind": ("string", kind)}))
    # Scenery scattered on the flat stretches of every row, from the ground's own palette, so no row
    # stands bare; placed the same way on every run of the script.
    palette = SCENERY[level["material"]]
    taken = [(ri, x) for (ri, x, _) in level.get("decor", [])] + [(ri, x) for (ri, x, _, _) in level.get("arcs", [])]
    for r in rows:
        spots = [x / 2 for x in range(-20, 21)
                 if r.flat(x / 2 - 1, x / 2 + 1) and all(ri != r.number or abs(tx - x / 2) > 3 for ri, tx in taken)]
        for k in range(2):
            if not spots:
                break
            x = spots[(r.number * 7 + k * 11 + level["level"] * 3) % len(spots)]
            kind = palette[(r.number + k + level["level"]) % len(palette)]
            w, h = DECOR_SIZES[kind]
            taken.append((r.number, x))
            spots = [sx for sx in spots if abs(sx - x) > 3]
            decor.append(rect_object(ids, f"{kind}{len(decor) + 1}", "decoration", x - w / 2, r.line + h, w, h,
                                     world_top, {"kind": ("string", kind)}))
    layers.append(tmx.layer(3, "decoration", decor))
    markers = [tmx.point_object(ids, "start", "marker", -10.25, BOTTOM, world_top, {}),
               tmx.point_object(ids, "finish", "marker", 5.25, top, world_top, {})]
    layers.append(tmx.layer(4, "markers", markers))
    items = level["items"] if level["items"] is not None else fill_items(level)
    placed = [place_item(level, rows, level.get("obstacles", []), *i) for i in items]
    layers.append(tmx.collectable_layer(5, ids, world_top, placed))
    arcs = [(x, rows[ri].line, timer, shift) for (ri, x, timer, shift) in level.get("arcs", [])]
    layers.append(tmx.arc_layer(6, ids, world_top, arcs))
    creatures = [(x, rows[ri].line + dy, kind, cycle, start)
                 for (ri, x, dy, kind, cycle, start) in level.get("creatures", [])]
    layers.append(tmx.creature_layer(7, ids, world_top, creatures))
    entries = sum(2 if c[2] == "spider" else 1 for c in creatures)
    want = COUNTS[level["level"]]
    if (len(placed), 5 * len(arcs), entries) != want:
        problem(f"level {level['level']}: {len(placed)} items, {5 * len(arcs)} arc cells, "
                         f"{entries} creature entries; the level needs {want}")
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
            f'width="28" height="{height}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="8" '
            f'nextobjectid="{ids.next}">\n'
            ' <properties>\n'
            f'  <property name="worldLeft" type="float" value="{tmx.WORLD_LEFT}"/>\n'
            f'  <property name="worldTop" type="float" value="{world_top}"/>\n'
            ' </properties>\n')
    return head + "\n".join(layers) + "\n</map>\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    texts = [(level, build(level)) for level in LEVELS]
    if PROBLEMS:
        print("the levels break the map rules:", *PROBLEMS, sep="\n  ")
        return 1
    for level, text in texts:

        path = os.path.join(OUT, f"LevelMap{level['set']:02d}.tmx")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if check:
            if old != text:
                stale.append(path)
        elif old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote", os.path.relpath(path))
    if PROBLEMS:
        print("the levels break the map rules:", *PROBLEMS, sep="\n  ")
        return 1
    if stale:
        print("stale (run tools/levels/make_levels.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
