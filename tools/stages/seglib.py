"""Building blocks of the track segments: placing the pad and hazard templates
of assets/Prefab/Track, coin lines, the three children every segment has
("EndPoint", "Star", "BoostCharger"), the lava segments' own track, and a
check that a rider can get through every segment.

Segment coordinates: the rider enters at local z = 0 and leaves at z = length;
x = 0 is the road's centre, the rider's centre stays in [-4.5, 4.5].
"""
import math

ROAD_X = 4.5
TRACK = "Prefab/Track/"
COIN_Y = 1.0  # pickups float at the height of the rider's chest
LAVA_ROAD = "Models/Scenery/Lava/Road"
LAVA_PIECE = 20.0
# floors are as wide as the road pieces' (the steering ray hits them anywhere on screen)
FLOOR_WIDTH = 240.0

# Footprints on the road (width along x, depth along z, centre offset x, z) of
# everything a rider must steer around. Obstacles that turn to a random heading
# get the footprint of their longest side in both directions.
FOOTPRINT = {
    "Cone": (0.56, 0.56, 0, 0), "Barrel": (0.67, 0.67, 0, 0), "Crate": (1.62, 1.62, 0, 0),
    "HayBale": (1.93, 1.93, 0, 0), "Log": (3.2, 1.0, 0, 0), "Snowman": (1.3, 1.03, 0, 0),
    "Barrier": (2.04, 0.75, 0, 0), "HeavyBlock": (3.0, 0.9, 0, 0), "LavaRock": (2.6, 2.6, 0, 0),
    "BrokenWaterTank": (2.15, 3.28, 0.12, -0.66), "FlameThrower": (2.6, 1.6, 0, 0),
    "SnowManhole": (2.4, 2.4, 0, 0), "JungleGroundTrap": (3.3, 1.3, 0, 0),
    "Oil": (4.0, 3.6, -0.3, 0),
}
# Jump boards: a line over one flies for about a second, past anything that
# floats at riding height; the star must be reachable without one.
BOARDS = {"JumpingBoard": (4.4, 5.0), "JumpingBoardCoinArc": (4.4, 5.0), "TrapJumpingBoard": (4.26, 4.02)}
# Solid at any moment: the moving hazards are laid out by their own rules below.
MOVING = {"WheatFieldTruck", "JungleBison", "WheatGroup", "BigBrokenTree", "StoneWeight"}


def r3(v):
    return [round(float(c), 3) for c in v]


class Segment:
    """One segment template: a plain root with its children."""

    def __init__(self, theme, name, length, level, note):
        self.theme, self.name, self.length, self.level, self.note = theme, name, float(length), level, note
        self.children = []
        self.counts = {}
        self.star = None
        self.boost = None
        self.blocks = []  # (template, x, z) of everything with a footprint
        # (x0, x1, z0, z1, kind): where a moving hazard blocks the rider ("rider") and
        # where it runs, which nothing solid may stand in ("clear")
        self.lanes = []
        self.coins = []   # (x, z)
        self.lava = None  # the lava track's slots, for Lava segments

    @property
    def path(self):
        return f"Prefab/Segment/{self.theme}/{self.name}"

    def _name(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return f"{base}{n}"

    def add(self, template, x, z, y=0.0, rotation=None, name=None):
        node = {"template": TRACK + template, "name": name or self._name(template),
                "position": r3((x, y, z))}
        if rotation is not None:
            node["rotation"] = r3(rotation)
        self.children.append(node)
        if template in FOOTPRINT or template in BOARDS:
            self.blocks.append((template, x, z))
        if template == "TrapJumpingBoard":
            # the plank tumbles off its crates when it springs and shoves what stands by
            self.lanes.append((x - 3.6, x + 3.6, z - 5.0, z + 5.0, "clear"))
        return self

    def row(self, template, xs, z):
        for x in xs:
            self.add(template, x, z)
        return self

    def coin_line(self, points, step=3.0):
        """Coins every step units along the polyline of (x, z) points."""
        for (x0, z0), (x1, z1) in zip(points, points[1:]):
            d = math.hypot(x1 - x0, z1 - z0)
            n = max(1, int(round(d / step)))
            for i in range(n):
                t = i / n
                self._coin(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)
        self._coin(*points[-1])
        return self

    def _coin(self, x, z):
        self.coins.append((x, z))
        self.children.append({"template": TRACK + "Coin", "name": self._name("Coin"),
                              "position": r3((x, COIN_Y, z))})

    def set_star(self, x, z):
        self.star = (x, z)
        return self

    def set_boost(self, x, z):
        self.boost = (x, z)
        return self

    # --- moving hazards: each keeps the lane it runs in free of anything else ---

    def truck(self, x, z):
        """A truck with two trailers that meets the rider at z; it waits 50 units
        further on with its trailers behind it, and runs toward the rider."""
        self.add("WheatFieldTruck", x, z)
        # the rider meets the train between z - 25 (slowed by a crash) and its last
        # trailer; nothing solid may stand where it waits and runs
        self.lanes.append((x - 1.3, x + 1.3, z - 25, z + 12, "rider"))
        self.lanes.append((x - 1.3, x + 1.3, z - 5, z + 64, "clear"))
        return self

    def bison(self, x, z):
        """A bison that meets the rider at z, charging from 60 units further on."""
        self.add("JungleBison", x, z)
        self.lanes.append((x - 0.7, x + 0.7, z - 25, z + 5, "rider"))
        self.lanes.append((x - 0.7, x + 0.7, z - 5, z + 62, "clear"))
        return self

    def wheat(self, side, z, meet_x=0.0):
        """A wheat group waiting in the field on one side (+1 right, -1 left); 1.5 s
        ahead of the rider it slides across at 15 units/s and is near meet_x when
        a rider at top speed arrives."""
        x = side * (22.5 + side * meet_x)
        self.add("WheatGroup", x, z)
        self.lanes.append((-ROAD_X - 1, ROAD_X + 1, z - 1.5, z + 1.5, "clear"))
        return self

    def tree(self, side, z):
        """A broken tree at the roadside (+1 right, -1 left) that falls across the
        road 3 s ahead of the rider, its crown toward the other side."""
        x = side * 6.5
        rot = None if side > 0 else (0, 180, 0)
        self.add("BigBrokenTree", x, z, rotation=rot)
        # where the trunk and crown come to lie, with room for the fall
        x_tip = x - side * 8.3
        self.lanes.append((min(x, x_tip), max(x, x_tip), z - 2.5, z + 2.5, "rider"))
        self.lanes.append((min(x, x_tip), max(x, x_tip), z - 2.5, z + 2.5, "clear"))
        return self

    def stone_weight(self, z):
        """A gantry whose boulder swings across the whole road from 5 s ahead."""
        self.add("StoneWeight", 0, z)
        self.lanes.append((-ROAD_X - 1, ROAD_X + 1, z - 1.6, z + 1.6, "clear"))
        return self

    # --- the template ---

    def document(self):
        children = [{"name": "EndPoint", "position": r3((0, 0, self.length))}]
        if self.star:
            children.append({"template": TRACK + "Star", "name": "Star",
                             "position": r3((self.star[0], COIN_Y, self.star[1]))})
        if self.boost:
            children.append({"template": TRACK + "BoostCharger", "name": "BoostCharger",
                             "position": r3((self.boost[0], COIN_Y, self.boost[1]))})
        if self.needs_floor():
            children.append({"name": "Ground", "layer": "StaticBackground",
                             "position": r3((0, -0.5, self.length / 2)),
                             "components": [{"class": "BoxCollider",
                                             "size": r3((FLOOR_WIDTH, 1, self.length))}]})
        if self.lava is not None:
            children.extend(self.lava_track())
        return {"name": self.name, "children": children + self.children}

    def needs_floor(self):
        # every body on the track needs a floor from the moment the stage is built, and the
        # recycled road only reaches a few hundred units ahead: each segment carries its
        # own under it (the lava segments in their track)
        return self.lava is None

    # --- lava: the segment's own track ---

    def lava_slots(self, slots):
        """The lava track as slots in riding order: "R" a 20 m road piece, "B" a
        breaking stretch (6 m), "C" a collapsing stretch (12 m). Returns the z where
        each slot starts; the segment's length is their sum."""
        sizes = {"R": LAVA_PIECE, "B": 6.0, "C": 12.0}
        starts, z = [], 0.0
        for s in slots:
            starts.append(z)
            z += sizes[s]
        self.lava = list(zip(slots, starts))
        assert abs(z - self.length) < 1e-6, f"{self.name}: lava slots make {z}, not {self.length}"
        for s, z0 in self.lava:
            if s == "B":
                self.add("BreakLavaTrack", 0, z0 + 3.0)
            elif s == "C":
                self.add("CollapsedLavaTrack", 0, z0 + 6.0)
        return starts

    def lava_track(self):
        nodes = []
        for i, (s, z0) in enumerate(self.lava):
            if s == "R":
                nodes.append({"name": f"Road{i}", "position": r3((0, 0, z0)), "components": [
                    {"class": "MeshRenderer", "mesh": LAVA_ROAD + ":Road",
                     "materials": ["Materials/Track/Vondrel", "Materials/Track/VondrelGlow"]}]})
            else:
                depth = 6.0 if s == "B" else 12.0
                for side in (-1, 1):
                    # the verge beside a breaking stretch: dark basalt out to the scenery
                    nodes.append({"name": f"Verge{i}{'L' if side < 0 else 'R'}",
                                  "position": r3((side * 9.9, -0.05, z0 + depth / 2)),
                                  "scale": r3((8.2, 1, depth)), "components": [
                                      {"class": "MeshRenderer", "mesh": "Plane",
                                       "materials": ["Materials/Segment/LavaVerge"]}]})
        # one floor for everything that falls and for the steering ray, top at y = 0
        nodes.append({"name": "Floor", "layer": "StaticBackground",
                      "position": r3((0, -0.5, self.length / 2)),
                      "components": [{"class": "BoxCollider",
                                      "size": r3((FLOOR_WIDTH, 1, self.length))}]})
        return nodes


# --- the check: a rider can get through, and the star can be reached ---

RIDER_HALF = 0.55  # the bike is 0.8 wide and leans 10° into a turn
SLOPE = 0.25  # sideways units per unit forward of the slowest bike, with room to react


def blocked_intervals(seg, z, margin, boards=False):
    """x intervals closed to the rider's centre at z by footprints and lanes (and the
    jump boards, with boards)."""
    out = []
    for tpl, x, zc in seg.blocks:
        if tpl in BOARDS:
            if not boards:
                continue
            w, d = BOARDS[tpl]
            ox = oz = 0
        else:
            w, d, ox, oz = FOOTPRINT[tpl]
        if abs(z - (zc + oz)) <= d / 2 + 1.0 + margin:  # the bike is 2 long
            out.append((x + ox - w / 2 - RIDER_HALF - margin, x + ox + w / 2 + RIDER_HALF + margin))
    for x0, x1, z0, z1, kind in seg.lanes:
        if kind == "rider" and z0 <= z <= z1:
            out.append((x0 - RIDER_HALF, x1 + RIDER_HALF))
    return out


def reachable(seg, margin=0.25, dz=0.5, dx=0.25, must=None):
    """Static check over a grid: can a rider steering at SLOPE get from z = 0 to
    the end without touching a footprint (timed hazards aside)? With must=(x, z),
    the path must pass within 0.6 of that point (the star) and keep off the jump
    boards, which would fly it past. Returns True/False."""
    xs = [-ROAD_X + dx * i for i in range(int(round(2 * ROAD_X / dx)) + 1)]
    step = int(math.floor(SLOPE * dz / dx + 1e-9))
    step = max(step, 1)
    nz = int(math.ceil(seg.length / dz)) + 1
    # state: (lane, passed the must point)
    cur = {(i, must is None) for i in range(len(xs))}
    # forward the "step" lanes per 'dz / (SLOPE*dz/dx)' rows: allow one lane every k rows
    rows_per_lane = max(1, int(round(dx / (SLOPE * dz))))
    for zi in range(nz):
        z = zi * dz
        # until the star is taken a jump board would fly the rider past it
        free_by = {}
        for got in (False, True):
            bad = blocked_intervals(seg, z, margin, boards=not got)
            free_by[got] = [not any(a < x < b for a, b in bad) for x in xs]
        nxt = set()
        for i, got in cur:
            if not free_by[got][i]:
                continue
            g = got or (abs(xs[i] - must[0]) <= 0.6 and abs(z - must[1]) <= 0.75)
            nxt.add((i, g))
            if zi % rows_per_lane == 0:
                for j in (i - step, i + step):
                    if 0 <= j < len(xs) and free_by[g][j]:
                        nxt.add((j, g))
        cur = nxt
        if not cur:
            return False
    return any(g for _, g in cur)
