"""Writing the object layers of a level map (Tiled .tmx): the item placements and their names.

Shared by make_levels.py; one world unit is one 32-pixel tile, y grows down in the file.
"""

from xml.sax.saxutils import quoteattr

PPU = 32
WORLD_LEFT = -14

# Item type numbers of the collectable list, by the names the maps use for their objects.
ITEM_NAMES = {
    0: "frame_0", 1: "frame_1", 2: "frame_2", 3: "frame_3",
    4: "spring_0", 5: "spring_1", 6: "spring_2", 7: "spring_3",
    8: "shock_0", 9: "shock_1", 10: "shock_2", 11: "shock_3",
    12: "wheel_0", 13: "wheel_1", 14: "wheel_2", 15: "wheel_3",
    16: "bomb", 17: "stop",
    18: "gem_1", 19: "gem_2", 20: "gem_3", 21: "gem_4", 22: "gem_5", 23: "gem_6", 24: "gem_7", 25: "gem_8",
    26: "apple", 27: "cherry", 28: "strawberry", 29: "banana", 30: "orange", 31: "lemon", 32: "grapes",
    33: "pear", 34: "raspberry", 35: "pineapple", 36: "battery", 37: "clock", 38: "trophy",
}
ITEM_BY_NAME = {v: k for k, v in ITEM_NAMES.items()}


def num(v):
    """A pixel number as Tiled writes it: no trailing zeros."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def px(x):
    return (x - WORLD_LEFT) * PPU


def py(y, world_top):
    return (world_top - y) * PPU


class Ids:
    def __init__(self, first=1):
        self.next = first

    def take(self):
        i = self.next
        self.next += 1
        return i


def props(d):
    if not d:
        return ""
    out = ["   <properties>"]
    for k, (t, v) in d.items():
        ta = f' type="{t}"' if t != "string" else ""
        out.append(f"    <property name={quoteattr(k)}{ta} value={quoteattr(str(v))}/>")
    out.append("   </properties>")
    return "\n".join(out) + "\n"


def point_object(ids, name, typ, x, y, world_top, properties):
    return (f'  <object id="{ids.take()}" name={quoteattr(name)} type="{typ}" x="{num(px(x))}" '
            f'y="{num(py(y, world_top))}">\n{props(properties)}   <point/>\n  </object>')


def layer(layer_id, name, objects):
    body = "\n".join(objects)
    return f' <objectgroup id="{layer_id}" name="{name}">\n{body}\n </objectgroup>' if objects else \
        f' <objectgroup id="{layer_id}" name="{name}"/>'


def collectable_layer(layer_id, ids, world_top, items):
    """items: (x, y, type, effect) in list order."""
    objs = []
    for (x, y, t, e) in items:
        p = {"item": ("int", t)}
        if e:
            p["effect"] = ("int", e)
        objs.append(point_object(ids, ITEM_NAMES[t], "collectable", x, y, world_top, p))
    return layer(layer_id, "collectables", objs)


def arc_layer(layer_id, ids, world_top, arcs):
    """arcs: (x, bottom row, timer, shift)."""
    objs = []
    for n, (x, y, timer, shift) in enumerate(arcs, 1):
        objs.append(point_object(ids, f"arc{n}", "arc", x, y, world_top,
                                 {"timer": ("int", timer), "shift": ("int", shift)}))
    return layer(layer_id, "arcs", objs)


def creature_layer(layer_id, ids, world_top, creatures):
    """creatures: (x, y, kind name, cycle, start)."""
    objs = []
    for n, (x, y, kind, cycle, start) in enumerate(creatures, 1):
        p = {"creature": ("string", kind), "cycle": ("int", cycle)}
        if start:
            p["start"] = ("int", start)
        objs.append(point_object(ids, f"{kind}{n}", "creature", x, y, world_top, p))
    return layer(layer_id, "creatures", objs)
