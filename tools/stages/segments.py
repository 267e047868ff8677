"""The track segments of the five themes. Each function lays one segment; its
level (1 gentle .. 5 hardest) is what the stage design picks by. Coin lines
follow the line that gets through cleanly, so a rider who reads the track
well picks them up on the way; the star sits where it takes a deliberate move.
"""
from seglib import Segment

L, C, R = -3.0, 0.0, 3.0


def wheatfield():
    T = "WheatField"
    s = []

    g = Segment(T, "ConeLane", 90, 1, "a few cones down the middle")
    g.row("Cone", [-0.6, 0.6], 30).row("Cone", [0], 33).row("Cone", [-0.6, 0.6], 60)
    g.coin_line([(-3, 20), (-3, 44)]).coin_line([(3, 50), (3, 74)])
    g.set_star(2.5, 33).set_boost(-3, 62)
    s.append(g)

    g = Segment(T, "HayRows", 100, 1, "hay bales at the sides, then one in the middle")
    g.row("HayBale", [-3.2, 3.2], 25).add("HayBale", 0, 55).row("Cone", [-4.2, 4.2], 55)
    g.coin_line([(0, 15), (0, 35), (-2.5, 50), (-2.5, 62), (0, 75), (0, 88)])
    g.set_star(2.5, 57).set_boost(0, 88)
    s.append(g)

    g = Segment(T, "JumpArc", 100, 1, "a jump board with its coin arc")
    g.coin_line([(0, 8), (0, 22)]).add("JumpingBoardCoinArc", 0, 32)
    g.row("Barrel", [-4.3, 4.3], 32).row("Barrel", [-4.3, 4.3], 36)
    g.add("HayBale", -3.2, 80).add("HayBale", 3.2, 80)
    g.set_star(0, 80).set_boost(-3, 60)
    s.append(g)

    g = Segment(T, "CrateSlalom", 100, 2, "crates left, right, left")
    g.add("Crate", -2.2, 22).add("Crate", -3.6, 22).add("Crate", 2.2, 47).add("Crate", 3.6, 47)
    g.add("Crate", -2.2, 72).add("Crate", -3.6, 72)
    g.coin_line([(2.5, 14), (2.5, 28), (-2.5, 40), (-2.5, 54), (2.5, 66), (2.5, 80)])
    g.set_star(0, 47).set_boost(0, 90)
    s.append(g)

    g = Segment(T, "WheatCross", 110, 2, "a wheat group rolls out of the field from the right")
    g.wheat(+1, 55, meet_x=1.5)
    g.add("HayBale", -3.5, 22).add("HayBale", 3.5, 88)
    g.coin_line([(-1, 30), (-3.5, 45), (-3.5, 66), (-1, 80)])
    g.set_star(-3.5, 58).set_boost(0, 100)
    s.append(g)

    g = Segment(T, "Harvester", 130, 2, "a truck with two trailers comes down the left lane")
    g.truck(-2.6, 45)
    g.add("DangerousOvertake", 1.2, 45).add("Cone", 4.2, 20).add("Cone", 4.2, 70)
    g.coin_line([(2.0, 25), (2.0, 70)])
    g.set_star(2.0, 46).set_boost(2.5, 118)
    s.append(g)

    g = Segment(T, "OilyBarn", 100, 2, "oil patches and barrels")
    g.add("Oil", -2.0, 30).add("Barrel", 2.4, 30).add("Barrel", 3.4, 31)
    g.add("Oil", 2.3, 65).add("Barrel", -2.4, 65).add("Barrel", -3.4, 66)
    g.coin_line([(1.5, 18), (1.0, 40), (0, 52), (-1.0, 75), (-1.0, 88)])
    g.set_star(0.2, 30).set_boost(0, 90)
    s.append(g)

    g = Segment(T, "BarrierGates", 120, 3, "barriers that leave one gate at a time")
    g.row("Barrier", [-3.5, -1.4], 25).row("Barrier", [1.4, 3.5], 60).add("HeavyBlock", 0, 95)
    g.coin_line([(2.5, 15), (2.5, 35), (-2.5, 50), (-2.5, 70), (-3.2, 85), (-3.2, 105)])
    g.set_star(3.5, 95).set_boost(0, 110)
    s.append(g)

    g = Segment(T, "TrapBoard", 110, 3, "a trap board between crates")
    g.add("TrapJumpingBoard", 0, 40).row("Barrel", [-4.3, 4.3], 50).row("Cone", [-3.0, 3.0], 26)
    g.add("HayBale", -2.0, 78).add("HayBale", 2.0, 78)
    g.coin_line([(0, 14), (0, 30)]).coin_line([(-3.8, 60), (-3.8, 90)])
    g.set_star(0, 78).set_boost(3.8, 95)
    s.append(g)

    g = Segment(T, "JumpOverBlock", 120, 3, "a jump board in front of a heavy block")
    g.add("JumpingBoardCoinArc", -2.5, 30).add("HeavyBlock", -2.5, 46)
    g.add("Crate", 1.8, 30).add("Barrel", 3.8, 48).add("Barrel", 3.8, 52)
    g.row("Barrier", [1.5, 3.6], 85)
    g.coin_line([(-2.5, 10), (-2.5, 24)]).coin_line([(2, 60), (-2, 78), (-2, 98)])
    g.set_star(2.4, 48).set_boost(-3.5, 100)
    s.append(g)

    g = Segment(T, "TwoTrucks", 150, 4, "trucks down the left, then down the right")
    g.truck(-2.6, 35).truck(2.6, 78)
    g.coin_line([(2.5, 15), (2.5, 45), (-2.5, 68), (-2.5, 95)])
    g.set_star(-3.0, 82).set_boost(0, 145)
    s.append(g)

    g = Segment(T, "WheatWave", 130, 4, "wheat groups from both sides")
    g.wheat(-1, 40, meet_x=-1.0).wheat(+1, 85, meet_x=1.0)
    g.add("Crate", 0, 62).row("Cone", [-4.3, 4.3], 62)
    g.coin_line([(2.5, 28), (3.2, 45), (2.5, 55)]).coin_line([(-2.5, 70), (-3.2, 90), (-2.5, 100)])
    g.set_star(3.4, 42).set_boost(0, 118)
    s.append(g)

    g = Segment(T, "HayMaze", 140, 5, "a maze of hay bales and crates")
    g.row("HayBale", [-3.6, -1.4, 3.6], 20).row("HayBale", [-3.6, 1.4, 3.6], 45)
    g.row("Crate", [-1.5, 3.6], 70).row("HayBale", [-3.6, 0.6], 95).row("Crate", [-3.6, -1.2, 3.6], 120)
    g.coin_line([(1.2, 12), (1.2, 26), (-1.2, 38), (-1.2, 52), (1.2, 62), (1.2, 78),
                 (3.0, 88), (3.0, 102), (1.4, 114), (1.4, 128)])
    g.set_star(-3.6, 70).set_boost(-1.2, 58)
    s.append(g)

    g = Segment(T, "Harvest", 150, 5, "a truck, wheat from the field and a barrier gate")
    g.truck(2.6, 40)
    g.wheat(-1, 112, meet_x=-1.5)
    g.row("Barrier", [-1.2, -3.3], 30).add("Oil", -2.2, 62).add("Barrel", 0.4, 75)
    g.coin_line([(-0.5, 20), (-0.5, 40), (-1.5, 52)]).coin_line([(3.0, 110), (3.0, 130)])
    g.set_star(-0.6, 38).set_boost(3.0, 140)
    s.append(g)
    return s


def jungle():
    T = "Jungle"
    s = []

    g = Segment(T, "FallenLogs", 90, 1, "logs across one side, then the other")
    g.add("Log", -2.9, 30).add("Log", 2.9, 62)
    g.coin_line([(2.5, 18), (2.5, 40), (-2.5, 52), (-2.5, 76)])
    g.set_star(-3.5, 62).set_boost(0, 84)
    s.append(g)

    g = Segment(T, "MudCrates", 90, 1, "crates and barrels in the mud")
    g.add("Crate", 0, 28).add("Barrel", -3.6, 55).add("Barrel", 3.6, 55).add("Crate", 0, 75)
    g.coin_line([(-2.5, 18), (-2.5, 38), (0, 50), (0, 62), (2.5, 68), (2.5, 84)])
    g.set_star(0, 55).set_boost(-2.5, 84)
    s.append(g)

    g = Segment(T, "JungleJump", 100, 1, "a jump board with its coin arc over the mud")
    g.coin_line([(0, 8), (0, 22)]).add("JumpingBoardCoinArc", 0, 32)
    g.row("Barrel", [-4.3, 4.3], 34).add("Crate", -2.5, 85).add("Crate", 2.5, 85)
    g.set_star(0, 85).set_boost(3, 64)
    s.append(g)

    g = Segment(T, "FlameGate", 100, 2, "flame throwers on the left, then the right")
    g.add("FlameThrower", -3.0, 35).add("FlameThrower", 3.0, 68)
    g.coin_line([(2.5, 22), (2.5, 45), (-2.5, 58), (-2.5, 80)])
    g.set_star(-0.5, 35).set_boost(0, 92)
    s.append(g)

    g = Segment(T, "GroundTraps", 110, 2, "stake traps that spring up from the ground")
    g.add("JungleGroundTrap", -2.8, 30).add("JungleGroundTrap", 2.8, 60).add("JungleGroundTrap", 0, 90)
    g.coin_line([(2.5, 18), (2.5, 40), (-2.5, 50), (-2.5, 72), (-3.5, 82), (-3.5, 100)])
    g.set_star(3.6, 90).set_boost(0, 42)
    s.append(g)

    g = Segment(T, "LightningTree", 120, 2, "a tree struck by lightning falls across the road")
    g.tree(+1, 60)
    g.add("Barrel", -3.8, 30).add("Barrel", 3.8, 95)
    g.coin_line([(0, 20), (-3.0, 45), (-3.0, 75), (0, 90)])
    g.set_star(-3.4, 60).set_boost(0, 110)
    s.append(g)

    g = Segment(T, "BisonCharge", 130, 3, "a bison charges down the middle")
    g.bison(0, 45)
    g.add("Log", -3.9, 100).add("Log", 3.9, 100)
    g.coin_line([(-3.0, 20), (-3.0, 55)]).coin_line([(3.0, 60), (3.0, 90)])
    g.set_star(3.2, 46).set_boost(0, 120)
    s.append(g)

    g = Segment(T, "MudOil", 100, 2, "slick mud between logs")
    g.add("Oil", 2.2, 28).add("Log", -2.9, 50).add("Oil", -2.0, 75).add("Crate", 3.4, 75)
    g.coin_line([(-1.8, 14), (-1.8, 36), (1.5, 50), (1.5, 64), (0.8, 88)])
    g.set_star(2.0, 50).set_boost(0, 95)
    s.append(g)

    g = Segment(T, "FlameSlalom", 110, 3, "four flame throwers, left and right")
    for i, z in enumerate((22, 44, 66, 88)):
        g.add("FlameThrower", -2.6 if i % 2 == 0 else 2.6, z)
    g.coin_line([(2.5, 14), (2.5, 28), (-2.5, 36), (-2.5, 50), (2.5, 58), (2.5, 72),
                 (-2.5, 80), (-2.5, 96)])
    g.set_star(-0.2, 55).set_boost(2.5, 100)
    s.append(g)

    g = Segment(T, "TrapJump", 110, 3, "a trap board, then stakes")
    g.add("TrapJumpingBoard", 0, 35).row("Barrel", [-4.2, 4.2], 46)
    g.add("JungleGroundTrap", -2.8, 75).add("JungleGroundTrap", 2.8, 95)
    g.coin_line([(0, 12), (0, 26)]).coin_line([(2.5, 62), (2.5, 82), (-2.5, 90), (-2.5, 104)])
    g.set_star(0, 58).set_boost(-3.5, 62)
    s.append(g)

    g = Segment(T, "TreeAndTraps", 130, 4, "a tree falls from the left, traps after it")
    g.tree(-1, 45).add("JungleGroundTrap", 2.8, 80).add("FlameThrower", -2.8, 105)
    g.coin_line([(2.5, 20), (3.0, 45), (2.5, 60), (-1.5, 80), (-0.5, 92), (2.5, 105), (2.5, 120)])
    g.set_star(3.6, 48).set_boost(-3, 120)
    s.append(g)

    g = Segment(T, "Stampede", 150, 4, "two bison charge down both lanes")
    g.bison(-2.6, 40).bison(2.6, 70)
    g.coin_line([(0, 20), (0, 120)], step=4.0)
    g.set_star(0, 72).set_boost(0, 140)
    s.append(g)

    g = Segment(T, "TempleGauntlet", 140, 5, "flames, stakes and barrels near the ruins")
    g.add("FlameThrower", 0, 25).add("JungleGroundTrap", -2.8, 50).add("Barrel", 3.8, 50)
    g.add("FlameThrower", 2.8, 75).add("FlameThrower", -2.8, 98).add("JungleGroundTrap", 2.8, 120)
    g.coin_line([(-3, 15), (-3, 34), (1.5, 46), (1.5, 60), (-1.5, 75), (-1.5, 86),
                 (1.5, 98), (-1.5, 112), (-2.5, 126)])
    g.set_star(3.8, 25).set_boost(0, 62)
    s.append(g)

    g = Segment(T, "WildRun", 160, 5, "a bison, a falling tree and a flame thrower")
    g.bison(2.5, 40).tree(-1, 95).add("FlameThrower", 2.8, 130).add("Log", -3.9, 20)
    g.coin_line([(-1.5, 25), (-1.5, 55)]).coin_line([(3.0, 85), (3.0, 110), (-1.0, 130), (-1.0, 148)])
    g.set_star(-2.5, 40).set_boost(3.4, 98)
    s.append(g)
    return s


def railroad():
    T = "Railroad"
    s = []

    g = Segment(T, "ConeWorks", 90, 1, "cones around roadworks")
    g.row("Cone", [-3.4, -2.6, -1.8], 30).row("Cone", [1.8, 2.6, 3.4], 60)
    g.coin_line([(2.5, 18), (2.5, 40), (-2.5, 50), (-2.5, 76)])
    g.set_star(0, 45).set_boost(0, 84)
    s.append(g)

    g = Segment(T, "FreightCrates", 100, 1, "freight crates fallen from a wagon")
    g.add("Crate", -2.8, 25).add("Crate", 0.6, 50).add("Crate", 2.8, 78)
    g.coin_line([(1.5, 14), (1.5, 36), (-2.5, 50), (-2.5, 64), (0, 78), (0, 90)])
    g.set_star(3.5, 50).set_boost(-2.5, 90)
    s.append(g)

    g = Segment(T, "StationJump", 100, 1, "a jump board with its coin arc by the station")
    g.coin_line([(0, 8), (0, 22)]).add("JumpingBoardCoinArc", 0, 32)
    g.row("Barrel", [-4.3, 4.3], 32).row("Cone", [-3.0, 3.0], 80)
    g.set_star(0, 80).set_boost(-3.5, 62)
    s.append(g)

    g = Segment(T, "OilDepot", 100, 2, "barrels and spilt oil")
    g.add("Oil", 0, 30).row("Barrel", [-4.2, 4.2], 30).row("Barrel", [-1.6, 1.8], 62)
    g.add("Oil", -2.6, 85)
    g.coin_line([(2.8, 16), (2.8, 40), (0, 52), (0, 72), (2.5, 85), (2.5, 95)])
    g.set_star(-3.6, 62).set_boost(3, 66)
    s.append(g)

    g = Segment(T, "Convoy", 130, 2, "a truck with trailers comes down the right lane")
    g.truck(2.6, 45).add("DangerousOvertake", -1.2, 45)
    g.add("Barrel", -4.0, 25).add("Barrel", -4.0, 80)
    g.coin_line([(-2.0, 28), (-2.0, 70)])
    g.set_star(-2.0, 46).set_boost(-2.5, 118)
    s.append(g)

    g = Segment(T, "Roadworks", 120, 3, "barriers and cones close the road in turns")
    g.row("Barrier", [-3.5, -1.4], 25).row("Cone", [0.2, 0.8], 25)
    g.row("Barrier", [1.4, 3.5], 58).row("Cone", [-0.8, -0.2], 58)
    g.row("Barrier", [-4.0, 4.0], 92).add("Barrier", 0, 94)
    g.coin_line([(2.5, 14), (2.5, 34), (-2.5, 48), (-2.5, 70), (-2.0, 80), (-2.0, 92), (-2.0, 104)])
    g.set_star(2.0, 93).set_boost(0, 112)
    s.append(g)

    g = Segment(T, "ConcreteBlocks", 120, 3, "heavy concrete blocks")
    g.add("HeavyBlock", -2.9, 25).add("HeavyBlock", 2.9, 50).add("HeavyBlock", 0, 78)
    g.add("Barrel", -4.0, 100).add("Barrel", 4.0, 100)
    g.coin_line([(2.5, 12), (2.5, 34), (-2.5, 42), (-2.5, 60), (-3.4, 70), (-3.4, 90)])
    g.set_star(3.4, 78).set_boost(0, 100)
    s.append(g)

    g = Segment(T, "TrapRamp", 110, 3, "a trap board between barriers")
    g.add("TrapJumpingBoard", 0, 40).row("Cone", [-4.3, 4.3], 50).row("Barrier", [-3.6, 3.6], 24)
    g.add("Crate", -2.0, 80).add("Crate", 2.0, 80)
    g.coin_line([(0, 14), (0, 30)]).coin_line([(3.6, 60), (3.6, 95)])
    g.set_star(0, 80).set_boost(-3.6, 96)
    s.append(g)

    g = Segment(T, "TwoConvoys", 150, 4, "trucks down the right, then the left")
    g.truck(2.6, 35).truck(-2.6, 78)
    g.coin_line([(-2.5, 15), (-2.5, 45), (2.5, 68), (2.5, 95)])
    g.set_star(3.0, 82).set_boost(0, 145)
    s.append(g)

    g = Segment(T, "OilSlick", 110, 3, "oil across the road with a clean way through")
    g.add("Oil", -2.7, 35).add("Oil", 3.3, 35).add("Crate", 0, 60).add("Oil", -1.0, 88)
    g.row("Barrel", [-3.8, 3.8], 88)
    g.coin_line([(0, 20), (0, 42), (2.5, 55), (2.5, 70), (2.1, 80), (2.1, 96)])
    g.set_star(-2.6, 60).set_boost(0, 104)
    s.append(g)

    g = Segment(T, "CrateYard", 140, 5, "a yard of crates and barrels")
    g.row("Crate", [-3.6, -1.4, 3.6], 20).row("Crate", [-3.6, 1.4, 3.6], 42)
    g.row("Barrel", [-2.2, -1.6, 2.2, 3.9], 64).row("Crate", [-3.6, 0.8], 88).row("Crate", [-1.2, 3.6], 112)
    g.coin_line([(1.2, 10), (1.2, 26), (-1.2, 34), (-1.2, 50), (0, 58), (0, 72),
                 (3.0, 80), (3.0, 96), (-3.5, 106), (-3.5, 124)])
    g.set_star(1.2, 20).set_boost(0, 132)
    s.append(g)

    g = Segment(T, "Blockade", 150, 5, "a truck, then barriers and blocks")
    g.truck(-2.6, 38).add("Oil", 3.4, 20)
    g.row("Barrier", [2.5, 4.0], 110).add("HeavyBlock", -1.5, 110).add("HeavyBlock", 1.5, 135)
    g.coin_line([(1.5, 30), (1.5, 60), (0.8, 95), (0.8, 110)]).coin_line([(-2.5, 124), (-2.5, 145)])
    g.set_star(3.6, 45).set_boost(-3.5, 110)
    s.append(g)

    g = Segment(T, "SignalPass", 110, 2, "barrels by a signal post, an overtake on a truck")
    g.truck(-2.6, 50).add("DangerousOvertake", 1.0, 50).add("Barrel", 3.8, 22).add("Barrel", 3.8, 90)
    g.coin_line([(1.6, 30), (1.6, 75)])
    g.set_star(3.6, 50).set_boost(0, 104)
    s.append(g)
    return s


def lava():
    T = "Lava"
    s = []

    g = Segment(T, "RockField", 80, 1, "a few lava rocks")
    g.lava_slots("RRRR")
    g.add("LavaRock", -2.6, 28).add("LavaRock", 2.6, 56)
    g.coin_line([(2.5, 15), (2.5, 40), (-2.5, 46), (-2.5, 70)])
    g.set_star(0, 42).set_boost(0, 74)
    s.append(g)

    g = Segment(T, "BrokenBridge", 86, 1, "the road breaks up ahead: take the ramp")
    g.lava_slots("RRBRR")
    g.add("JumpingBoardCoinArc", 0, 32).row("Barrel", [-4.3, 4.3], 34)
    g.coin_line([(0, 10), (0, 24)]).coin_line([(-2.5, 60), (-2.5, 80)])
    g.set_star(2.5, 66).set_boost(0, 80)
    s.append(g)

    g = Segment(T, "LavaJump", 100, 1, "a jump board with its coin arc")
    g.lava_slots("RRRRR")
    g.coin_line([(0, 8), (0, 22)]).add("JumpingBoardCoinArc", 0, 32)
    g.row("Barrel", [-4.3, 4.3], 32).row("LavaRock", [-3.0, 3.0], 82)
    g.set_star(0, 82).set_boost(3.5, 62)
    s.append(g)

    g = Segment(T, "SwingingStone", 100, 2, "a stone weight swings across the road")
    g.lava_slots("RRRRR")
    g.stone_weight(55).add("LavaRock", -3.2, 22).add("LavaRock", 3.2, 85)
    g.coin_line([(1.5, 25), (1.5, 45)]).coin_line([(-1.5, 65), (-1.5, 85)])
    g.set_star(0, 30).set_boost(-2.5, 95)
    s.append(g)

    g = Segment(T, "Collapse", 92, 2, "a stretch of road collapses into the lava")
    g.lava_slots("RRCRR")
    g.add("JumpingBoardCoinArc", 0, 30).add("Barrel", -4.3, 30).add("Barrel", 4.3, 30)
    g.add("LavaRock", 2.8, 75)
    g.coin_line([(0, 8), (0, 22)]).coin_line([(-2.5, 65), (-2.5, 88)])
    g.set_star(-3.0, 76).set_boost(0, 88)
    s.append(g)

    g = Segment(T, "BarrelsAndOil", 100, 2, "barrels and oil on the stone")
    g.lava_slots("RRRRR")
    g.add("Oil", -2.2, 30).add("Barrel", 2.5, 30).add("Barrel", 3.6, 31)
    g.add("Barrel", -1.0, 62).add("Barrel", -3.6, 62).add("Oil", 2.4, 82)
    g.coin_line([(1.2, 16), (0.8, 40), (2.2, 55), (1.0, 70), (-1.5, 85), (-1.5, 95)])
    g.set_star(0.3, 30).set_boost(-2.2, 80)
    s.append(g)

    g = Segment(T, "RockSlalom", 120, 3, "lava rocks left and right")
    g.lava_slots("RRRRRR")
    for i, z in enumerate((20, 42, 64, 86)):
        g.add("LavaRock", -2.4 if i % 2 == 0 else 2.4, z)
    g.add("Barrier", 0, 108)
    g.coin_line([(2.6, 12), (2.6, 28), (-2.6, 36), (-2.6, 50), (2.6, 58), (2.6, 72),
                 (-2.6, 80), (-2.6, 96)])
    g.set_star(0, 64).set_boost(3, 110)
    s.append(g)

    g = Segment(T, "CollapseRocks", 112, 3, "rocks before and after a collapsing stretch")
    g.lava_slots("RRCRRR")
    g.add("LavaRock", -2.6, 15).add("JumpingBoardCoinArc", 1.8, 30).add("LavaRock", -3.6, 32)
    g.add("LavaRock", 2.6, 72).add("LavaRock", -2.6, 95)
    g.coin_line([(1.8, 8), (1.8, 22)]).coin_line([(-2.5, 62), (-2.5, 80), (2.5, 90), (2.5, 104)])
    g.set_star(0, 95).set_boost(-3, 48)
    s.append(g)

    g = Segment(T, "WeightAndBreak", 106, 3, "a stone weight, then the road breaks")
    g.lava_slots("RRRBRR")
    g.stone_weight(30).add("JumpingBoard", -2.0, 55).add("LavaRock", 2.6, 55)
    g.add("LavaRock", -2.6, 92)
    g.coin_line([(0, 10), (0, 22)]).coin_line([(2.5, 75), (2.5, 100)])
    g.set_star(-3.4, 40).set_boost(0, 100)
    s.append(g)

    g = Segment(T, "BarrierGap", 120, 4, "barriers and heavy blocks with one gap each")
    g.lava_slots("RRRRRR")
    g.row("Barrier", [-3.5, -1.4, 1.4], 25).row("HeavyBlock", [-3.0, 3.0], 58)
    g.row("Barrier", [-1.4, 1.4, 3.5], 92)
    g.coin_line([(3.5, 12), (3.5, 30), (0, 44), (0, 70), (-3.5, 84), (-3.5, 104)])
    g.set_star(0, 58).set_boost(-3.5, 112)
    s.append(g)

    g = Segment(T, "TwinWeights", 120, 4, "two stone weights in a row")
    g.lava_slots("RRRRRR")
    g.stone_weight(40).stone_weight(85).add("LavaRock", 3.4, 62).add("LavaRock", -3.4, 62)
    g.coin_line([(0, 55), (0, 70)])
    g.set_star(0, 62).set_boost(0, 112)
    s.append(g)

    g = Segment(T, "Gauntlet", 132, 5, "rocks, a stone weight and a collapsing stretch")
    g.lava_slots("RRRCRRR")
    g.row("LavaRock", [-2.6, 2.6], 18).stone_weight(42).add("JumpingBoard", 0, 58)
    g.row("LavaRock", [-3.6, 3.6], 58).add("Barrier", -2.4, 100).add("LavaRock", 2.4, 118)
    g.coin_line([(0, 10), (0, 26)]).coin_line([(1.5, 92), (1.5, 108), (-1.5, 118), (-1.5, 128)])
    g.set_star(0, 18).set_boost(-3.5, 84)
    s.append(g)

    g = Segment(T, "TripleWeights", 140, 5, "three stone weights swinging out of step")
    g.lava_slots("RRRRRRR")
    g.stone_weight(30).stone_weight(70).stone_weight(110)
    g.row("LavaRock", [-3.4, 3.4], 50).row("LavaRock", [-3.4, 3.4], 90)
    g.coin_line([(0, 45), (0, 55)]).coin_line([(0, 85), (0, 95)])
    g.set_star(0, 92).set_boost(0, 130)
    s.append(g)
    return s


def snow():
    T = "Snow"
    s = []

    g = Segment(T, "Snowmen", 90, 1, "snowmen by the road")
    g.add("Snowman", -2.6, 28).add("Snowman", 2.6, 58)
    g.coin_line([(2.5, 15), (2.5, 38), (-2.5, 46), (-2.5, 72)])
    g.set_star(0, 58).set_boost(0, 82)
    s.append(g)

    g = Segment(T, "IceJump", 100, 1, "a jump board with its coin arc over the ice")
    g.coin_line([(0, 8), (0, 22)]).add("JumpingBoardCoinArc", 0, 32)
    g.row("Snowman", [-4.5, 4.5], 32).row("Crate", [-2.8, 2.8], 82)
    g.set_star(0, 82).set_boost(-3.5, 62)
    s.append(g)

    g = Segment(T, "Manholes", 100, 2, "manholes that blow when you come near")
    g.add("SnowManhole", -2.6, 30).add("SnowManhole", 2.6, 60).add("Barrel", 0, 85)
    g.coin_line([(2.5, 18), (2.5, 40), (-2.5, 50), (-2.5, 72), (-1.5, 85), (-1.5, 95)])
    g.set_star(3.6, 85).set_boost(0, 45)
    s.append(g)

    g = Segment(T, "WaterTanks", 100, 2, "broken water tanks")
    g.add("BrokenWaterTank", 2.6, 30).add("BrokenWaterTank", -2.6, 64)
    g.coin_line([(-2.5, 16), (-2.5, 42), (2.5, 52), (2.5, 78)])
    g.set_star(0, 64).set_boost(-2.5, 92)
    s.append(g)

    g = Segment(T, "LogPile", 100, 2, "logs fallen from a sled")
    g.add("Log", -2.9, 25).add("Log", 2.9, 55).add("Snowman", 0, 82)
    g.coin_line([(2.5, 14), (2.5, 35), (-2.5, 46), (-2.5, 65), (-2.5, 95)])
    g.set_star(2.6, 82).set_boost(0, 40)
    s.append(g)

    g = Segment(T, "BlackIce", 100, 2, "slick patches between barrels")
    g.add("Oil", 2.2, 30).add("Barrel", -1.0, 30).add("Oil", -2.2, 65).add("Crate", 2.6, 65)
    g.coin_line([(-2.5, 16), (-2.5, 40), (0.4, 52), (0.4, 75), (0, 90)])
    g.set_star(-3.6, 30).set_boost(0, 92)
    s.append(g)

    g = Segment(T, "ManholeField", 120, 3, "a field of manholes")
    g.add("SnowManhole", 0, 22).add("SnowManhole", -3.0, 48).add("SnowManhole", 3.0, 48)
    g.add("SnowManhole", 0, 76).add("Snowman", -3.6, 100).add("Snowman", 3.6, 100)
    g.coin_line([(-2.5, 12), (-2.5, 34), (0, 42), (0, 56), (2.5, 66), (2.5, 86), (0, 96), (0, 110)])
    g.set_star(-3.2, 76).set_boost(0, 112)
    s.append(g)

    g = Segment(T, "TankYard", 120, 3, "water tanks and snowmen")
    g.add("BrokenWaterTank", -2.5, 25).add("Snowman", 2.8, 28).add("BrokenWaterTank", 2.5, 60)
    g.add("Snowman", -3.2, 62).add("BrokenWaterTank", 0, 95)
    g.coin_line([(0.2, 12), (0.2, 40), (-1.2, 52), (-1.2, 72), (-3.0, 82), (-3.0, 105)])
    g.set_star(3.7, 95).set_boost(3, 44)
    s.append(g)

    g = Segment(T, "SnowGates", 120, 3, "barriers leave one gate at a time")
    g.row("Barrier", [-3.5, -1.4], 25).row("Barrier", [1.4, 3.5], 60).add("HeavyBlock", 0, 95)
    g.coin_line([(2.5, 15), (2.5, 35), (-2.5, 50), (-2.5, 70), (3.2, 85), (3.2, 105)])
    g.set_star(-3.5, 95).set_boost(0, 110)
    s.append(g)

    g = Segment(T, "TrapSled", 110, 3, "a trap board between snowmen")
    g.add("TrapJumpingBoard", 0, 40).row("Snowman", [-4.5, 4.5], 51)
    g.add("SnowManhole", -2.2, 80).add("Crate", 2.6, 82)
    g.coin_line([(0, 14), (0, 30)]).coin_line([(0.4, 62), (0.4, 95)])
    g.set_star(-3.8, 58).set_boost(0, 100)
    s.append(g)

    g = Segment(T, "ManholeSlalom", 130, 4, "manholes left and right, a tank in the middle")
    for i, z in enumerate((20, 42, 64, 86)):
        g.add("SnowManhole", -2.4 if i % 2 == 0 else 2.4, z)
    g.add("BrokenWaterTank", 0, 112).row("Cone", [-4.3, 4.3], 112)
    g.coin_line([(2.5, 12), (2.5, 28), (-2.5, 34), (-2.5, 50), (2.5, 56), (2.5, 72),
                 (-2.5, 78), (-2.5, 96), (-2.8, 112)])
    g.set_star(0, 64).set_boost(3, 124)
    s.append(g)

    g = Segment(T, "Plough", 140, 4, "a truck with trailers on the snowy road")
    g.truck(2.6, 45).add("SnowManhole", -2.8, 95).add("Snowman", -3.8, 20)
    g.coin_line([(-1.8, 25), (-1.8, 70)]).coin_line([(1.5, 90), (1.5, 120)])
    g.set_star(-2.0, 46).set_boost(0, 132)
    s.append(g)

    g = Segment(T, "Blizzard", 150, 5, "everything the snow has")
    g.add("SnowManhole", -2.6, 20).add("BrokenWaterTank", 2.6, 24).add("Oil", -0.8, 50)
    g.row("Barrier", [-3.7, 3.7], 50).add("SnowManhole", 2.8, 78).add("Snowman", -1.0, 80)
    g.row("Log", [-2.9], 105).add("SnowManhole", 2.8, 128).add("Snowman", -3.8, 128)
    g.coin_line([(0, 10), (0, 38), (1.8, 50), (1.8, 60), (0.6, 70), (0.6, 90), (2.4, 102),
                 (2.4, 114), (-0.8, 128), (-0.8, 140)])
    g.set_star(0.6, 79).set_boost(0, 32)
    s.append(g)
    return s


THEMES = {"WheatField": wheatfield, "Jungle": jungle, "Railroad": railroad, "Lava": lava, "Snow": snow}


def all_segments():
    return {theme: build() for theme, build in THEMES.items()}
