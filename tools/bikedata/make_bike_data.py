#!/usr/bin/python3
"""Writes assets/BikeData/BikeDataXml.xml, the bike catalogue, from the balance
rules below. Run from the repository root: /usr/bin/python3 tools/bikedata/make_bike_data.py

Every bike element holds the 41 keys the catalogue reads: "star", six levels of
"speed_", "acc_", "handing_" (spelled so), "gold_" and "boost_", and five upgrade
costs each of "up_cost_b_" (engine) and "up_cost_n_" (handling, boost, extra gold).
"""
import pathlib

BIKES = ["Reitwagen", "Magnum", "GreenMonster", "RedSprite7", "BlackStorm", "LightMagic", "HoverStar9"]

# stars needed: the six unlocks spread over the 900 stars of the 300 stages
STARS = [0, 20, 60, 150, 250, 400, 600]
# top speed at engine level 0 and the gain per level (units/s): 25 up to 45
SPEED = [(25.0, 0.8), (27.0, 0.8), (29.0, 0.9), (31.0, 1.0), (33.0, 1.1), (35.5, 1.2), (38.0, 1.4)]
# seconds to climb back from 75 % to 100 % of top speed after a crash, at levels 0 and 5
RECOVERY = (1.2, 0.7)
# extra gold per coin at level 0 (each level adds one)
GOLD_BASE = [0, 0, 1, 1, 2, 2, 3]
# cost multiplier of each bike over the first one
COST_SCALE = [1.0, 1.8, 3.0, 4.5, 6.5, 9.0, 12.0]
ENGINE_COST = [400, 800, 1400, 2200, 3200]
OTHER_COST = [300, 600, 1000, 1600, 2500]

COMMENT = """
  Bike catalogue of Vondrel Moto, written by tools/bikedata/make_bike_data.py.

  Balance. Top speed runs from 25 units/s (Reitwagen, engine level 0) to 45
  (HoverStar9, level 5); each bike starts a little above the one before and
  every engine level adds 3 to 4 %. Stage time limits are set for 25 units/s
  with a few crashes to spare, so the first bike clears the early stages as it
  comes, without upgrades. Acceleration brings a bike back from the 75 % left
  after a crash in 1.2 s at level 0 and in 0.7 s at level 5; handling (sideways
  units/s, 8 to 17) and boost speed (about 1.35 x top speed) grow with the bike
  and the level. Extra gold is added to every coin, truncated: 0 to 5 on the
  first bikes, 3 to 8 on the last.

  Stars unlock bikes at 20, 60, 150, 250, 400 and 600 of the 900 stars: two
  bikes during the early Easy stages, two more within Easy's 300 stars, one in
  Normal and the last in Hard. Upgrade costs grow about 1.6x per level
  and by 1.8x to 12x from the first bike to the last: a full first bike costs
  26 000 gold, a full last one 312 000. A ride pays about 100 coins plus 250,
  500 or 1000 per newly earned star (Easy, Normal, Hard), so each upgrade takes
  a few rides at first and many rides later.
"""


def rounded(value, step=0.1):
    return round(round(value / step) * step, 2)


def cost(base, scale):
    return int(round(base * scale / 50.0) * 50)


def bike_values(b):
    speed0, speed_step = SPEED[b]
    speeds = [rounded(speed0 + speed_step * level) for level in range(6)]
    acc0 = 0.25 * speeds[0] / RECOVERY[0]
    acc5 = 0.25 * speeds[5] / RECOVERY[1]
    accs = [rounded(acc0 + (acc5 - acc0) * level / 5) for level in range(6)]
    handling = [rounded(8.0 + 0.85 * b + (0.5 + 0.05 * b) * level) for level in range(6)]
    boosts = [rounded(1.35 * speeds[0] + (1.0 + 0.15 * b) * level, 0.5) for level in range(6)]
    golds = [float(GOLD_BASE[b] + level) for level in range(6)]
    values = [("star", str(STARS[b]))]
    for prefix, table in (("speed_", speeds), ("acc_", accs), ("handing_", handling),
                          ("gold_", golds), ("boost_", boosts)):
        values += [(f"{prefix}{level}", f"{v:.1f}") for level, v in enumerate(table)]
    values += [(f"up_cost_b_{level + 1}", str(cost(c, COST_SCALE[b]))) for level, c in enumerate(ENGINE_COST)]
    values += [(f"up_cost_n_{level + 1}", str(cost(c, COST_SCALE[b]))) for level, c in enumerate(OTHER_COST)]
    return values


def main():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<!--{COMMENT}-->", "<BikeData>"]
    for b, name in enumerate(BIKES):
        lines.append(f"  <{name}>")
        lines += [f"    <{key}>{value}</{key}>" for key, value in bike_values(b)]
        lines.append(f"  </{name}>")
    lines.append("</BikeData>")
    out = pathlib.Path(__file__).resolve().parents[2] / "assets/BikeData/BikeDataXml.xml"
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
