"""The stage design: which bike a player plausibly rides at each stage, and
how each of the 300 stages is put together from the segments.

Play order. Stages open one after the other: the twenty of a theme, then the
next theme, and after the last theme the first theme at the next difficulty.
A stage's place in that order, p = 100 x difficulty + 20 x theme + stage,
says how far a player has come when they meet it.

The plausible player. Before each stage they own every bike whose star
threshold they have reached and ride the fastest of them. A ride earns the
clear and the star and, every other time, the no-crash mission: 2.5 stars and
2.5 mission rewards (250, 500, 1000 gold by difficulty), and 70 % of the
stage's coins, each worth 1 plus the bike's extra gold. They put 60 % of their
gold into upgrades of their best bike, the owned one that is fastest when
fully upgraded (engine first, then handling, boost and extra gold, whichever
is next affordable in that order), keep the rest, and ride whichever owned
bike is fastest now: a new bike takes over once its upgrades have made it the
faster one.

The difficulty curve. Within a theme the stages grow longer, the segments
harder and the clock tighter; each difficulty starts where the one before
left off. The time limit is the time the plausible bike needs at its top speed
plus a share of it and a fixed allowance for crashes:

    gameTime = stageLength / topSpeed x (1 + share) + allowance

with share and allowance falling linearly over the twenty stages of a
difficulty (Easy 22 % -> 12 % and 6 -> 4 s, Normal 12 % -> 7 % and 3.5 ->
2.5 s, Hard 7 % -> 3.5 % and 2 -> 1 s). Boost chargers (two or three a stage)
give back a little under a second each on top.
"""
import random
import xml.etree.ElementTree as ET

THEMES = ["WheatField", "Jungle", "Railroad", "Lava", "Snow"]
DIFFICULTIES = ["Easy", "Normal", "Hard"]
BIKES = ["Reitwagen", "Magnum", "GreenMonster", "RedSprite7", "BlackStorm", "LightMagic", "HoverStar9"]
STAGES = 20
SEED = 20240611

MISSION_REWARD = [250, 500, 1000]
STARS_PER_RIDE = 2.5
COIN_SHARE = 0.7
SPEND_SHARE = 0.6

# (share at stage 0, share at stage 19, allowance at 0, allowance at 19) by difficulty
TIME_CURVE = [(0.22, 0.12, 6.0, 4.0), (0.12, 0.07, 3.5, 2.5), (0.07, 0.035, 2.0, 1.0)]
FRONT_MARGIN = [50.0, 45.0, 40.0]
END_RUN = 20.0  # from the end of the last segment to the finish gate
BOOSTS = [2, 2, 3]


def lerp(a, b, t):
    return a + (b - a) * t


class Catalogue:
    """The bike table of assets/BikeData/BikeDataXml.xml."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.bikes = []
        for name in BIKES:
            e = root.find(name)
            v = {c.tag: c.text for c in e}
            self.bikes.append({
                "star": int(v["star"]),
                "speed": [float(v[f"speed_{i}"]) for i in range(6)],
                "acc": [float(v[f"acc_{i}"]) for i in range(6)],
                "handling": [float(v[f"handing_{i}"]) for i in range(6)],
                "boost": [float(v[f"boost_{i}"]) for i in range(6)],
                "gold": [float(v[f"gold_{i}"]) for i in range(6)],
                "cost_engine": [0] + [int(v[f"up_cost_b_{i}"]) for i in range(1, 6)],
                "cost_other": [0] + [int(v[f"up_cost_n_{i}"]) for i in range(1, 6)],
            })


def play_order():
    for d in range(len(DIFFICULTIES)):
        for t in range(len(THEMES)):
            for s in range(STAGES):
                yield d, t, s


def plausible_player(cat, coins_of):
    """The bike and levels the plausible player rides at each stage: a dict by
    (difficulty, theme, stage) of {bike, engine, handling, boost, gold}.
    coins_of(d, t, s) gives the number of coins laid in the stage."""
    stars, purse = 0.0, 0.0
    owned = [True] + [False] * 6
    levels = [[0, 0, 0, 0] for _ in BIKES]  # engine, handling, boost, extra gold
    out = {}
    for d, t, s in play_order():
        for b, bike in enumerate(cat.bikes):
            owned[b] = owned[b] or stars >= bike["star"]
        mine = [b for b in range(len(BIKES)) if owned[b]]
        b = max(mine, key=lambda b: (cat.bikes[b]["speed"][levels[b][0]], b))
        lv = levels[b]
        out[(d, t, s)] = {"bike": b, "engine": lv[0], "handling": lv[1], "boost": lv[2], "gold": lv[3],
                          "topSpeed": cat.bikes[b]["speed"][lv[0]]}
        coin_value = 1 + int(cat.bikes[b]["gold"][lv[3]])
        purse += SPEND_SHARE * (COIN_SHARE * coins_of(d, t, s) * coin_value + STARS_PER_RIDE * MISSION_REWARD[d])
        stars += STARS_PER_RIDE
        best = max(mine, key=lambda b: (cat.bikes[b]["speed"][5], b))
        bike, lv = cat.bikes[best], levels[best]
        bought = True
        while bought:
            bought = False
            for k in range(4):
                if lv[k] >= 5:
                    continue
                price = (bike["cost_engine"] if k == 0 else bike["cost_other"])[lv[k] + 1]
                if price <= purse:
                    purse -= price
                    lv[k] += 1
                    bought = True
                    break
    return out


def level_target(d, s):
    """The segment level a stage is built around: 1 -> 2.6 on Easy, 2 -> 3.6 on
    Normal, 3 -> 4.6 on Hard."""
    return 1.0 + d + 1.6 * s / (STAGES - 1)


def segment_count(d, s):
    return int(round(5 + 2.5 * d + 4.0 * s / (STAGES - 1)))


def pick_segments(rng, pool, d, s):
    """Segments for one stage: near the level target, no segment twice in a row,
    the stage's hardest part toward its end."""
    target = level_target(d, s)
    top = min(5, int(target + 0.999))
    candidates = [g for g in pool if max(1, top - 2) <= g.level <= top]
    weights = [1.0 / (1.0 + abs(g.level - target)) ** 2 for g in candidates]
    chosen = []
    n = segment_count(d, s)
    most = max(2, -(-n // len(candidates)))
    while len(chosen) < n:
        # no segment twice in a row, none more often than its share
        ok = [i for i, g in enumerate(candidates)
              if not (chosen and g is chosen[-1]) and sum(1 for c in chosen if c is g) < most]
        if not ok:
            ok = [i for i, g in enumerate(candidates) if not (chosen and g is chosen[-1])]
        i = rng.choices(ok, [weights[i] for i in ok])[0]
        chosen.append(candidates[i])
    # gentle start: the easiest chosen segment leads
    first = min(range(n), key=lambda i: (chosen[i].level, i))
    chosen.insert(0, chosen.pop(first))
    return chosen


def design_stages(segments, cat):
    """Every stage: a dict with its fields and the plausible bike."""
    rng = random.Random(SEED)
    layouts = {}
    for d, t, s in play_order():
        layouts[(d, t, s)] = pick_segments(rng, segments[THEMES[t]], d, s)

    def coins_of(d, t, s):
        return sum(len(g.coins) for g in layouts[(d, t, s)])

    riders = plausible_player(cat, coins_of)
    stages = []
    last = None
    for d, t, s in play_order():
        segs = layouts[(d, t, s)]
        front = FRONT_MARGIN[d]
        end = front + sum(g.length for g in segs)
        length = end + END_RUN
        if s > 0 and length <= last["stageLength"]:
            # a stage is never shorter than the one before: a longer run to the gate
            length = last["stageLength"] + 10.0
        rider = riders[(d, t, s)]
        u = s / (STAGES - 1)
        share0, share1, allow0, allow1 = TIME_CURVE[d]
        nominal = length / rider["topSpeed"]
        game_time = round(nominal * (1 + lerp(share0, share1, u)) + lerp(allow0, allow1, u), 1)
        if s > 0:
            # rounded to a tenth, the clock still allows less per unit than the stage before
            while game_time / length >= last["gameTime"] / last["stageLength"]:
                game_time = round(game_time - 0.1, 1)
        n = len(segs)
        star = rng.randrange(1, n)
        boosts = sorted(rng.sample([i for i in range(n) if i != star], BOOSTS[d]))
        stages.append({
            "theme": THEMES[t], "difficulty": DIFFICULTIES[d], "stage": s,
            "path": f"Prefab/Stage/{DIFFICULTIES[d]}/{THEMES[t]}/StageObject{s}",
            "gameTime": game_time, "stageLength": length, "frontMargin": front,
            "gamePropEndDist": end, "segments": [g.path for g in segs],
            "starIndex": star, "boostIndex": boosts,
            "coins": coins_of(d, t, s), "nominalTime": round(nominal, 2),
            "rider": rider,
        })
        last = stages[-1]
    return stages
