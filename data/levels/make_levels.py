#!/usr/bin/env python3
# make_levels.py — writes the level sources of data/levels/mapN/ (temp.map, <stem>.pts,
# <stem>.txt) for the maps of the mission catalogue. The sources are what the build
# compiles and what a level designer reads and edits; this script is how they were laid
# out, with the floor and walkability checks of lib.py run on every person and route.
#
#   python3 data/levels/make_levels.py [mapN ...]
import sys

from lib import Map, Mission
import chains

# Person kinds used below (row of the kind table: skin, weapons).
ELITE = 0        # black fatigues, Five-seveN + M4A1
SNIPER_B = 1     # black fatigues, Mosin-Nagant
GREEN_UZI = 2    # green, micro Uzi
GREEN_GALIL = 3  # green, Galil
GREEN_SNIPER = 4  # green, Mosin-Nagant
WHITE_G36 = 5    # snow white, G36C
WHITE_SNIPER = 6  # snow white, M700
BOSS = 7         # bald boss with a pistol
VIOLET = 8       # violet, TMP SD
BLUE = 9         # blue, TMP
ROBOT = 10
GANG_PISTOL = 11  # gangster, pistol
GANG_MATEBA = 12  # gangster, revolver
CIVIL_G = 13     # unarmed office worker
POLICE = 14
CIVIL = 15       # unarmed
THUG = 16        # shirt, pistol
INSURGENT = 17   # Galil
WOMAN = 18
CIV1, CIV2, CIV3 = 19, 20, 21
SOLDIER_M4 = 26  # soldier0, revolver + M4A1
SOLDIER_RPK = 27
SOLDIER_GREN = 28  # grenades + Galil
ZOMBIE1, ZOMBIE2, ZOMBIE3, ZOMBIE4 = 29, 30, 31, 32
SUIT = 33        # unarmed in a suit
GUARD_SUIT = 34  # suit with a burst pistol
INSURGENT_SD = 35
SUIT_B = 36
GUARD_B = 37
MP5_SHIRT = 38
SCAR = 39        # soldier3, SCAR-L, skill 4
SCAR_P = 40
VIP = 41         # unarmed VIP
VIP_GUN = 42     # VIP with a revolver, skill 5

MAPS = {}


def level(fn):
    MAPS[fn.__name__] = fn
    return fn


def player(ms, x, z, heading, kind=ELITE, y=0.0):
    ms.kind('k_me', kind, 0)
    ms.person('me', x, z, heading, 'k_me', player=True, y=y)


def team(ms, name, kind, side):
    return ms.kind(name, kind, side)


def squad(ms, kinds, posts, prefix='e'):
    """Guards at the posts (x, z, heading[, floor]), kinds taken in turn."""
    for i, post in enumerate(posts):
        x, z, h = post[0], post[1], post[2]
        y = post[3] if len(post) > 3 else 0.0
        ms.guard('%s%d' % (prefix, i), x, z, h, kinds[i % len(kinds)], y=y)


def patrols(ms, kinds, loops, prefix='p', action='walk'):
    for i, loop in enumerate(loops):
        y = loop[1] if isinstance(loop, tuple) else 0.0
        pts = loop[0] if isinstance(loop, tuple) else loop
        ms.patrol('%s%d' % (prefix, i), kinds[i % len(kinds)], pts, y=y, action=action)


def waves(ms, kind_names, lanes, prefix='w'):
    """Attackers: a start and the points they run through (each (x, z[, y])); the last is
    charged and then held."""
    for i, lane in enumerate(lanes):
        k = kind_names[i % len(kind_names)]
        name = '%s%d' % (prefix, i)
        pts = [(p[0], p[1], p[2] if len(p) > 2 else 0.0) for p in lane]
        ms.person(name, pts[0][0], pts[0][1], 0, k, route='%s_1' % name, y=pts[0][2])
        for j in range(1, len(pts)):
            last = j == len(pts) - 1
            ms.route('%s_%d' % (name, j), pts[j][0], pts[j][1], 'charge' if last else 'run',
                     '%s_h' % name if last else '%s_%d' % (name, j + 1), y=pts[j][2])
        ms.route('%s_h' % name, pts[-1][0], pts[-1][1], 'guard', '%s_h' % name, y=pts[-1][2])


# ---------------------------------------------------------------------------------------
# map10 ALLEY: back alleys at night. The ground lies at y = -4 so that the title camera,
# which starts at the origin, looks down the alley from a fire-escape height.
@level
def map10():
    G = -4.0
    m = Map('map10', 'ALLEY', ['asphalt', 'brick', 'darkbrick', 'concrete', 'metal', 'plaster',
                               'wood', 'roof', 'gravel', 'grime'],
            ['Back alleys between tall walls. The main alley runs along z (x -4..4), a',
             'yard opens west of it (z -4..16) with a fire stair to a landing, a side',
             'passage leads east to a walled court. The ground is at y = -4.'])
    m.c('Ground: one slab per quarter of the zone grid.')
    m.ground(-26, -34, 0, 4, 'asphalt', y=G)
    m.ground(0, -34, 24, 4, 'asphalt', y=G)
    m.ground(-26, 4, 0, 44, 'asphalt', y=G)
    m.ground(0, 4, 24, 44, 'asphalt', y=G)
    m.c('The alley walls, 12 high, with back doors.')
    m.wall(-5, -34, -4, -4, 12, 'brick', y0=G, doors=[(-20, 1.2, 2.5)])
    m.wall(-5, 16, -4, 44, 12, 'brick', y0=G, doors=[(30, 1.2, 2.5)])
    m.wall(4, -34, 5, 24, 12, 'darkbrick', y0=G, doors=[(-12, 1.2, 2.5), (8, 1.2, 2.5)])
    m.wall(4, 28, 5, 44, 12, 'darkbrick', y0=G)
    m.c('The ends of the alley: a wall to the south, a fence with a gap to the north.')
    m.box(-5, G, -35, 5, G + 12, -34, 'brick')
    m.box(-5, G, 43, -1, G + 3, 44, 'metal')
    m.box(1, G, 43, 5, G + 3, 44, 'metal')
    m.c('The yard west of the alley, walled by the backs of houses.')
    m.wall(-26, 16, -5, 17, 12, 'plaster', y0=G, doors=[(-12, 1.2, 2.5)])
    m.wall(-26, -5, -5, -4, 12, 'plaster', y0=G, doors=[(-16, 1.2, 2.5)])
    m.box(-27, G, -5, -26, G + 12, 17, 'plaster')
    m.c('Fire stair in the yard: a metal ramp along the north wall up to a landing 3 high,')
    m.c('with a rail at its edge.')
    m.ramp(-14, 13.6, -7, 16, G, G + 0.1, G + 3, '-x', 'metal')
    m.box(-22, G + 2.8, 12.6, -14, G + 3, 16, 'metal')
    m.box(-22, G + 3, 12.5, -15, G + 4.1, 12.6, 'metal', bottom='metal')
    m.box(-22.1, G + 3, 12.5, -22, G + 4.1, 16, 'metal', bottom='metal')
    m.c('Yard cover: dumpsters, pallets, a low wall, a parked van.')
    m.box(-12, G, 2, -9.8, G + 1.4, 3.4, 'metal')
    m.box(-20, G, -1, -18, G + 1.2, 1, 'wood')
    m.box(-17.5, G, 5, -17, G + 1.2, 10, 'concrete', top='concrete')
    m.box(-24.5, G, 2, -22.5, G + 2.2, 7, 'metal')
    m.box(-8, G, 9, -6.8, G + 1.0, 10.2, 'wood')
    m.c('Alley cover: bins, crates and a skip.')
    m.box(1.8, G, -2, 3.6, G + 1.3, -0.6, 'metal')
    m.box(-3.6, G, 20, -2.4, G + 1.1, 21.2, 'wood')
    m.box(-3.8, G, 22, -2.2, G + 1.1, 23.0, 'wood')
    m.box(1.4, G, 31, 3.8, G + 1.5, 35, 'metal')
    m.box(-3.7, G, -18, -2.5, G + 1.0, -16.8, 'wood')
    m.box(2.2, G, -26, 3.8, G + 1.3, -23, 'metal')
    m.c('The side passage east (z 24..28) and the walled court beyond it.')
    m.box(5, G, 23, 14, G + 8, 24, 'darkbrick')
    m.box(5, G, 28, 14, G + 8, 29, 'darkbrick')
    m.box(14, G, 12, 24, G + 8, 13, 'darkbrick')
    m.box(14, G, 13, 15, G + 8, 23, 'darkbrick')
    m.box(14, G, 29, 15, G + 8, 38, 'darkbrick')
    m.box(14, G, 38, 24, G + 8, 39, 'darkbrick')
    m.box(23, G, 13, 24, G + 8, 38, 'darkbrick')
    m.c('Court cover: a shed with a door and a stack of crates.')
    m.wall(17, 30, 22, 30.3, 3, 'wood', y0=G, doors=[(19.5, 1.2, 2.5)])
    m.box(17, G, 34, 22, G + 3, 34.3, 'wood')
    m.box(16.7, G, 30, 17, G + 3, 34.3, 'wood')
    m.box(22, G, 30, 22.3, G + 3, 34.3, 'wood')
    m.box(16.7, G + 3, 30, 22.3, G + 3.3, 34.3, 'roof')
    m.box(18, G, 19, 19.2, G + 1.2, 20.2, 'wood')
    m.box(19.4, G, 19, 20.6, G + 1.2, 20.2, 'wood')
    m.box(18.7, G + 1.2, 19, 19.9, G + 2.4, 20.2, 'wood')
    m.c('Under the alley to the south: lamps hang over it on brackets (wall pieces).')
    m.box(-4, G + 5, 6, -3.4, G + 5.3, 6.3, 'metal', bottom='metal')
    m.box(3.4, G + 5, 26, 4, G + 5.3, 26.3, 'metal', bottom='metal')
    m.write()

    # Row 64: the opening. Police come up the alley; a gang holds the yard.
    ms = Mission(m, 'op', 'ALLEY opening',
                 ['Behind the title: police move up the alley into the yard, where a gang',
                  'waits behind the dumpsters and on the fire stair.'])
    team(ms, 'k_cop', POLICE, 0)
    team(ms, 'k_gang', THUG, 1)
    team(ms, 'k_gang2', MP5_SHIRT, 1)
    ms.person('lead', -1, -6, 0, 'k_cop', route='lead_1', player=True, y=G)
    ms.route('lead_1', -1, 1, 'walk', 'lead_2', y=G)
    ms.route('lead_2', -4.5, 4, 'charge', 'lead_3', y=G)
    ms.route('lead_3', -4.5, 4, 'guard', 'lead_3', -90, y=G)
    ms.person('cop2', 1, -10, 0, 'k_cop', route='cop2_1', y=G)
    ms.route('cop2_1', 1, 3, 'walk', 'cop2_2', y=G)
    ms.route('cop2_2', -3, 7, 'charge', 'cop2_3', y=G)
    ms.route('cop2_3', -3, 7, 'guard', 'cop2_3', -100, y=G)
    ms.person('cop3', -2, -14, 0, 'k_cop', route='cop3_1', y=G)
    ms.route('cop3_1', -2, -2, 'walk', 'cop3_2', y=G)
    ms.route('cop3_2', -6, 0.5, 'charge', 'cop3_3', y=G)
    ms.route('cop3_3', -6, 0.5, 'guard', 'cop3_3', -80, y=G)
    ms.guard('gang1', -8.5, 4.2, 100, 'k_gang', y=G)
    ms.guard('gang2', -11, 1, 80, 'k_gang2', y=G)
    ms.guard('gang3', -16, 14, 110, 'k_gang', y=G + 3)
    ms.guard('gang4', -9, 7.5, 110, 'k_gang2', y=G)
    ms.write(['map10_op', '!', '2',
              'ALLEY, night.',
              'Police move up the back alley into',
              'the yard where a gang is waiting.'])

    # Row 27: kill the target. A gang boss meets his men in the east court.
    ms = Mission(m, 'kt', 'ALLEY kill the target')
    player(ms, 0, -28, 0, y=G)
    team(ms, 'k_boss', GANG_MATEBA, 1)
    team(ms, 'k_gang', THUG, 1)
    team(ms, 'k_mp5', MP5_SHIRT, 1)
    ms.person('boss', 19.5, 26, -90, 'k_boss', route='boss_1', y=G)
    ms.route('boss_1', 18, 26, 'wait', 'boss_2', -90, y=G)
    ms.route('boss_2', 9, 26, 'walk', 'boss_3', y=G)
    ms.route('boss_3', 0, 27, 'walk', 'boss_4', y=G)
    ms.route('boss_4', 0, 41, 'run', 'boss_5', y=G)
    ms.route('boss_5', 0, 42.3, 'guard', 'boss_5', y=G)
    ms.guard('g1', 16, 27, -90, 'k_gang', y=G)
    ms.guard('g2', 21, 21, -30, 'k_mp5', y=G)
    ms.guard('g3', 2, 24, 180, 'k_gang', y=G)
    ms.guard('g4', -2, 14, 180, 'k_mp5', y=G)
    ms.guard('g5', -15, 6, 120, 'k_gang', y=G)
    ms.patrol('p1', 'k_gang', [(0, -5), (0, 12), (-9, 12), (-9, -1)], y=G)
    ms.weapon(-3, -30, 19, 24, y=G)
    chains.kill_target(ms, 'Kill the gang boss before he leaves by the north fence.', 'boss',
                       'The boss is down.', escape=(0, G, 42.3))
    ms.write(['map10_kt', 'target_gs', '2',
              'A gang boss meets his men tonight',
              'in the walled court east of the',
              'alley. Go in from the south end.',
              'Kill him. If he reaches the gap in',
              'the north fence he is gone for good.',
              'A shotgun lies at the start.'])

    # Row 33: extermination in the dark.
    ms = Mission(m, 'ext', 'ALLEY extermination (dark)')
    player(ms, 0, -30, 0, y=G)
    team(ms, 'k_gang', THUG, 1)
    team(ms, 'k_mp5', MP5_SHIRT, 1)
    team(ms, 'k_sd', INSURGENT_SD, 1)
    ms.guard('a1', -1, -8, 180, 'k_gang', y=G)
    ms.guard('a2', -11, 4.3, 160, 'k_mp5', y=G)
    ms.guard('a3', -20, 12, 120, 'k_sd', y=G + 3)
    ms.guard('a4', -23, -2, 90, 'k_gang', y=G)
    ms.guard('a5', 2.5, 20, 180, 'k_mp5', y=G)
    ms.guard('a6', 10, 26, -90, 'k_gang', y=G)
    ms.guard('a7', 19.5, 32, 180, 'k_sd', y=G)
    ms.patrol('a8', 'k_gang', [(0, 30), (0, 12), (-3, 0), (0, 12)], y=G)
    ms.patrol('a9', 'k_mp5', [(16.5, 15), (16.5, 27), (21, 27), (21, 15)], y=G)
    chains.extermination(ms, 'Clear the alleys. They cannot see much either.')
    ms.write(['map10_ext', '!', '2',
              'Night, no lights. A gang has taken',
              'the alleys behind the market.',
              'Clear out every one of them: the',
              'yard, the fire stair, the east',
              'court. Listen for footsteps and',
              'watch the dark corners.'])

    # Row 44: extermination 2, more and better armed.
    ms = Mission(m, 'ext2', 'ALLEY extermination 2')
    player(ms, 19.5, 36, 180, kind=SCAR, y=G)
    team(ms, 'k_ins', INSURGENT, 1)
    team(ms, 'k_sd', INSURGENT_SD, 1)
    team(ms, 'k_gren', SOLDIER_GREN, 1)
    for i, (x, z, h, k, y) in enumerate([(-1, -20, 0, 'k_ins', G), (2.5, -8, 0, 'k_sd', G),
                                          (-11, 4.3, 90, 'k_ins', G), (-19, 14, 120, 'k_gren', G + 3),
                                          (-16, 13, 160, 'k_ins', G + 3), (-23, 8, 90, 'k_sd', G),
                                          (-3, 16, 180, 'k_ins', G), (2.5, 38, 180, 'k_gren', G),
                                          (-2, 30, 90, 'k_sd', G), (10, 26, 90, 'k_ins', G)]):
        ms.guard('e%d' % i, x, z, h, k, y=y)
    ms.patrol('e10', 'k_ins', [(0, -25), (0, 0), (-8, 6), (0, 0)], y=G, action='run')
    ms.patrol('e11', 'k_sd', [(16.5, 15), (21, 15), (21, 27), (16.5, 27)], y=G)
    ms.weapon(18, 36, 13, 4, y=G)
    chains.extermination(ms, 'They are well armed. Use the grenades.')
    ms.write(['map10_ext2', '!', '2',
              'Insurgents hold the alleys and the',
              'yard. You start in the east court.',
              'Grenades lie by the shed.',
              'Expect grenades from the fire stair',
              'and silenced weapons in the dark.'])


# ---------------------------------------------------------------------------------------
# map2 SNOW BASE
@level
def map2():
    m = Map('map2', 'SNOW BASE', ['snow', 'concrete', 'metal', 'wood', 'roof', 'stripe', 'crate',
                                  'plaster', 'tank', 'asphalt'],
            ['An outpost in a snow field: two barracks, fuel tanks on a pad, a watchtower',
             'reached by a ramp, a radar hut, sandbag walls. A snow wall rings it.'])
    m.c('Snow field, one slab per quarter.')
    for x0, z0 in ((-45, -45), (0, -45), (-45, 0), (0, 0)):
        m.ground(x0, z0, x0 + 45, z0 + 45, 'snow')
    m.c('A snow wall around the base, 3 high.')
    m.box(-45, 0, 44, 45, 3, 45, 'snow')
    m.box(-45, 0, -45, 45, 3, -44, 'snow')
    m.box(-45, 0, -44, -44, 3, 44, 'snow')
    m.box(44, 0, -44, 45, 3, 44, 'snow')
    m.c('A road of packed snow and asphalt through the gate in the south.')
    m.box(-3, 0, -44, 3, 0.05, 10, 'asphalt', bottom=-1)
    m.c('Barracks north-west: door to the south and east.')
    m.wall(-32, 10, -14, 10.3, 3.2, 'plaster', doors=[(-23, 1.2, 2.5), (-28, 1.2, 2.4, 1.0), (-18, 1.2, 2.4, 1.0)])
    m.wall(-32, 21.7, -14, 22, 3.2, 'plaster')
    m.wall(-32.3, 10, -32, 22, 3.2, 'plaster')
    m.wall(-14, 10, -13.7, 22, 3.2, 'plaster', doors=[(16, 1.2, 2.5)])
    m.box(-32.3, 3.2, 10, -13.7, 3.5, 22, 'roof', bottom='wood')
    m.box(-31.5, 0, 19.5, -27.5, 0.8, 21.5, 'wood')
    m.box(-24.5, 0, 19.5, -20.5, 0.8, 21.5, 'wood')
    m.c('Barracks south-west.')
    m.wall(-32, -22, -14, -21.7, 3.2, 'plaster')
    m.wall(-32, -10.3, -14, -10, 3.2, 'plaster', doors=[(-23, 1.2, 2.5)])
    m.wall(-32.3, -22, -32, -10, 3.2, 'plaster')
    m.wall(-14, -22, -13.7, -10, 3.2, 'plaster', doors=[(-14, 1.2, 2.5)])
    m.box(-32.3, 3.2, -22, -13.7, 3.5, -10, 'roof', bottom='wood')
    m.box(-31.5, 0, -21.5, -27.5, 0.8, -19.5, 'wood')
    m.c('Fuel tanks on a concrete pad north-east, with a striped barrier.')
    m.box(12, 0, 14, 34, 0.2, 30, 'concrete')
    m.box(14, 0.2, 17, 19, 4.5, 22, 'tank', bottom=-1)
    m.box(22, 0.2, 17, 27, 4.5, 22, 'tank', bottom=-1)
    m.box(14, 0.2, 24, 19, 4.5, 29, 'tank', bottom=-1)
    m.box(12, 0.2, 14, 26, 1.1, 14.4, 'stripe', bottom=-1)
    m.c('Watchtower south-east: a solid base 5 high, a ramp up its east side, a parapet.')
    m.box(18, 0, -24, 23, 5, -19, 'concrete', top='wood')
    m.ramp(23, -24, 32, -21.5, 0, 0.05, 5, '-x', 'wood')
    m.box(18, 5, -24, 23, 6.1, -23.7, 'wood', bottom='wood')
    m.box(18, 5, -19.3, 23, 6.1, -19, 'wood', bottom='wood')
    m.box(18, 5, -23.7, 18.3, 6.1, -19.3, 'wood', bottom='wood')
    m.box(17.6, 8, -24.4, 23.4, 8.3, -18.6, 'roof', bottom='roof')
    m.box(18, 6.1, -24, 18.3, 8, -23.7, 'wood', bottom='wood')
    m.box(22.7, 6.1, -19.3, 23, 8, -19, 'wood', bottom='wood')
    m.c('Radar hut in the middle: door to the west, a dish frame on the roof.')
    m.wall(4, -8, 12, -7.7, 3, 'metal')
    m.wall(4, 1.7, 12, 2, 3, 'metal')
    m.wall(4, -8, 4.3, 2, 3, 'metal', doors=[(-3, 1.2, 2.5)])
    m.wall(11.7, -8, 12, 2, 3, 'metal', doors=[(-1, 1.2, 2.2, 1.0)])
    m.box(4, 3, -8, 12, 3.3, 2, 'roof', bottom='metal')
    m.box(7, 3.3, -4, 9, 5.5, -2, 'metal', bottom=-1)
    m.box(8.5, 0, -7.5, 11.5, 1.0, -6.5, 'metal')
    m.c('Sandbag walls (1.2 high) and crates for cover.')
    m.box(-8, 0, -30, -4, 1.2, -29, 'crate')
    m.box(4, 0, -30, 8, 1.2, -29, 'crate')
    m.box(-10, 0, 0, -9, 1.2, 5, 'crate')
    m.box(-6, 0, 26, -1, 1.2, 27, 'crate')
    m.box(30, 0, -4, 31, 1.2, 2, 'crate')
    m.box(-40, 0, -2, -36, 1.2, -1, 'crate')
    m.box(6, 0, 8, 7.2, 1.2, 9.2, 'crate')
    m.box(7.4, 0, 8, 8.6, 1.2, 9.2, 'crate')
    m.box(6.6, 1.2, 8, 7.8, 2.4, 9.2, 'crate')
    m.box(-8, 0, -14, -6.8, 1.2, -12.8, 'crate')
    m.box(36, 0, 30, 38, 2.0, 36, 'metal')
    m.box(-40, 0, 34, -35, 2.2, 38, 'metal')
    m.write()

    # Row 58: demo. White troops hold the base; green raiders come through the gate.
    ms = Mission(m, 'demo', 'SNOW BASE demo',
                 ['Behind the mission list: raiders come up the road from the gate and meet',
                  'the base guards by the radar hut. The camera follows the raider leader.'])
    team(ms, 'k_def', WHITE_G36, 1)
    team(ms, 'k_snp', WHITE_SNIPER, 1)
    team(ms, 'k_raid', GREEN_GALIL, 2)
    team(ms, 'k_raid2', GREEN_UZI, 2)
    ms.person('lead', 0, -40, 0, 'k_raid', route='l1', player=True)
    ms.route('l1', 0, -26, 'walk', 'l2')
    ms.route('l2', -2, -12, 'walk', 'l3')
    ms.route('l3', -2, -4, 'charge', 'l4')
    ms.route('l4', 0, 6, 'guard', 'l4')
    for i, (x, z) in enumerate([(-4, -38), (4, -37), (2, -41)]):
        ms.person('r%d' % i, x, z, 0, 'k_raid2' if i % 2 else 'k_raid', route='f_lead')
    ms.route('f_lead', 0, -40, 'follow', 'lead')
    ms.guard('d1', -7, -28, 180, 'k_def')
    ms.guard('d2', 5, -31, 180, 'k_def')
    ms.guard('d3', 20.5, -21.5, -120, 'k_snp', y=5)
    ms.guard('d4', 0, -3, 180, 'k_def')
    ms.patrol('d5', 'k_def', [(-11, -6), (-11, 6), (16, 6), (16, -12), (-11, -12)])
    ms.write(['map2_demo', '!', '2',
              'SNOW BASE demo.'])

    # Row 3: extermination.
    ms = Mission(m, 'ext', 'SNOW BASE extermination')
    player(ms, 0, -40, 0, kind=WHITE_G36)
    team(ms, 'k_g', GREEN_GALIL, 1)
    team(ms, 'k_u', GREEN_UZI, 1)
    team(ms, 'k_s', GREEN_SNIPER, 1)
    ms.guard('e1', -6, -32, 0, 'k_g')
    ms.guard('e2', 6, -31, 0, 'k_u')
    ms.guard('e3', 20.5, -21.5, -130, 'k_s', y=5)
    ms.guard('e4', -23, -16, 180, 'k_u')
    ms.guard('e5', -23, 16, 90, 'k_g')
    ms.guard('e6', 8, -4, -90, 'k_u')
    ms.guard('e7', 21, 23, 180, 'k_g')
    ms.patrol('e8', 'k_g', [(-11, -20), (13, -14), (13, 10), (-11, 8)])
    ms.patrol('e9', 'k_u', [(-34, -30), (-34, 30), (-8, 36), (30, 36), (38, -34), (-34, -34)])
    ms.weapon(1, -38, 14, 15)
    chains.extermination(ms, 'Clear the base. Watch the tower.')
    ms.write(['map2_ext', '!', '2',
              'A raiding party has taken our snow',
              'outpost. You come in through the',
              'south gate at night.',
              'Kill every one of them. A sniper',
              'holds the watchtower; a rifle with',
              'a scope lies at the gate.'])

    # Row 22: release.
    ms = Mission(m, 're', 'SNOW BASE release')
    player(ms, 0, -40, 0, kind=WHITE_G36)
    team(ms, 'k_pri', CIVIL, 1)
    team(ms, 'k_g', GREEN_GALIL, 1)
    team(ms, 'k_u', GREEN_UZI, 1)
    ms.person('pris', -28, 16, 90, 'k_pri', route='pris_post')
    ms.route('pris_post', -28, 16, 'guard', 'pris_follow', 90)
    ms.route('pris_follow', -28, 16, 'follow', 'me')
    ms.guard('g1', -20, 14, -90, 'k_g')
    ms.guard('g2', -23, 7, 180, 'k_u')
    ms.guard('g3', -12, 18, -90, 'k_g')
    ms.guard('g4', 0, -20, 180, 'k_u')
    ms.guard('g5', 20.5, -21.5, -130, 'k_g', y=5)
    ms.patrol('g6', 'k_u', [(-11, -6), (-11, 24), (10, 24), (10, 14), (-11, 14)])
    chains.release(ms, 'Find the engineer in the north-west barracks.', 'pris', 'pris_post',
                   (-28, 0, 16), (0, 0, -40))
    ms.write(['map2_re', 'target_riiman', '2',
              'Raiders hold one of our radar',
              'engineers in the north-west',
              'barracks. Get in, reach him, and',
              'he will follow you. Bring him back',
              'to the south gate alive.'])

    # Row 41: defend.
    ms = Mission(m, 'def', 'SNOW BASE defend target')
    player(ms, 6, -3, 180, kind=WHITE_G36)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_g', GREEN_GALIL, 1)
    team(ms, 'k_gr', SOLDIER_GREN, 1)
    ms.guard('ally', 8, -2, 90, 'k_ally')
    waves = [((-2, -42), (-2, -20), (0, -11)), ((2, -42), (3, -20), (3, -11)),
             ((-38, -38), (-12, -34), (-2, -12)), ((38, -38), (36, -12), (14, -10)),
             ((40, 40), (38, 10), (16, 4)), ((-30, 40), (-10, 30), (-4, 6))]
    for i, (start, run, charge) in enumerate(waves):
        ms.person('w%d' % i, start[0], start[1], 0, 'k_gr' if i % 3 == 0 else 'k_g', route='w%d_a' % i)
        ms.route('w%d_a' % i, run[0], run[1], 'run', 'w%d_b' % i)
        ms.route('w%d_b' % i, charge[0], charge[1], 'charge', 'w%d_c' % i)
        ms.route('w%d_c' % i, charge[0], charge[1], 'guard', 'w%d_c' % i)
    chains.defend(ms, 'Keep the engineer in the radar hut alive for 90 seconds.', 'ally', 90,
                  'The engineer is dead.')
    ms.write(['map2_def', 'target_riiman', '2',
              'Our engineer must finish repairing',
              'the radar. Raiders are coming from',
              'every side of the base.',
              'Hold the radar hut for 90 seconds.',
              'If the engineer dies, we have lost.'])


# ---------------------------------------------------------------------------------------
# map8 URBAN: a street crossing at the origin, raised sidewalks, a shop row (north-east),
# a two-storey apartment (north-west), a parking deck (south-east), small shops
# (south-west).
@level
def map8():
    m = Map('map8', 'URBAN', ['asphalt', 'concrete', 'brick', 'plaster', 'glass', 'tile', 'metal',
                              'stripe', 'roof', 'wood'],
            ['A city block around a street crossing: roads along x and z (|coordinate| < 6),',
             'sidewalks 0.15 high, buildings behind them, tall facades at the edges.'])
    m.c('Roads, one slab per quarter; sidewalks on top of them.')
    for x0, z0 in ((-41, -41), (0, -41), (-41, 0), (0, 0)):
        m.ground(x0, z0, x0 + 41, z0 + 41, 'asphalt')
    for x0, z0 in ((6, 6), (-40, 6), (6, -40), (-40, -40)):
        m.box(x0, 0, z0, x0 + 34, 0.15, z0 + 34, 'concrete')
    m.c('Facades closing the block, 12 high.')
    m.box(-41, 0, 40, 41, 12, 41, 'brick')
    m.box(-41, 0, -41, 41, 12, -40, 'brick')
    m.box(-41, 0, -40, -40, 12, 40, 'plaster')
    m.box(40, 0, -40, 41, 12, 40, 'plaster')
    m.c('North-east: a shop row with glass fronts, a counter and a back room.')
    m.wall(12, 12, 34, 12.3, 4, 'glass', y0=0.15, doors=[(16, 1.4, 2.5), (28, 1.4, 2.5)])
    m.wall(12, 23.7, 34, 24, 4, 'brick', y0=0.15, doors=[(30, 1.2, 2.5)])
    m.wall(12, 12, 12.3, 24, 4, 'brick', y0=0.15)
    m.wall(33.7, 12, 34, 24, 4, 'brick', y0=0.15)
    m.wall(23, 12.3, 23.3, 23.7, 4, 'plaster', y0=0.15, doors=[(18, 1.2, 2.5)])
    m.box(12, 4.15, 12, 34, 4.45, 24, 'roof', bottom='plaster')
    m.box(14, 0.15, 18, 20, 1.2, 19, 'wood')
    m.box(25, 0.15, 21, 32, 2.0, 22, 'wood')
    m.c('North-west: a two-storey apartment. A ramp along its north wall climbs to the')
    m.c('upper floor; windows and a balcony door on the street sides.')
    m.wall(-34, 12, -12, 12.3, 3.2, 'brick', y0=0.15, doors=[(-23, 1.2, 2.5), (-30, 1.4, 2.2, 1.0), (-16, 1.4, 2.2, 1.0)])
    m.wall(-34, 31.7, -12, 32, 6.4, 'brick', y0=0.15)
    m.wall(-34.3, 12, -34, 32, 6.4, 'brick', y0=0.15)
    m.wall(-12.3, 12, -12, 32, 3.2, 'brick', y0=0.15, doors=[(20, 1.2, 2.5)])
    m.box(-34, 3.15, 12.3, -12.3, 3.35, 28, 'tile', bottom='plaster')
    m.box(-34, 3.15, 28, -22, 3.35, 31.7, 'tile', bottom='plaster')
    m.ramp(-22, 28, -14, 31.7, 0.15, 0.2, 3.35, '+x', 'wood')
    m.wall(-34, 12, -12, 12.3, 3.1, 'plaster', y0=3.35, doors=[(-28, 1.4, 2.2, 1.0), (-18, 1.4, 2.2, 1.0)])
    m.wall(-12.3, 12.3, -12, 32, 3.1, 'plaster', y0=3.35, doors=[(18, 1.2, 2.5)])
    m.box(-34.3, 6.45, 12, -12, 6.75, 32, 'roof', bottom='plaster')
    m.box(-12, 3.15, 16, -9, 3.35, 20, 'concrete', bottom='concrete')
    m.box(-9.1, 3.35, 16, -9, 4.4, 20, 'metal', bottom='metal')
    m.box(-30, 0.15, 20, -26, 0.9, 22, 'wood')
    m.box(-30, 3.35, 16, -27, 4.1, 18, 'wood')
    m.c('South-east: a parking deck 3 high on four pillars, reached by a ramp along x = 7..11.')
    m.ramp(7, -30, 11, -14, 0.15, 0.2, 3.0, '-z', 'concrete')
    m.box(7, 2.8, -34, 11, 3.0, -30, 'concrete', bottom='concrete')
    m.box(11, 2.8, -34, 34, 3.0, -12, 'concrete', bottom='concrete')
    for x, z in ((14, -15), (30, -15), (14, -31), (30, -31)):
        m.box(x, 0.15, z, x + 0.8, 2.8, z + 0.8, 'concrete')
    m.box(11, 3.0, -12.3, 34, 4.1, -12, 'stripe', bottom='concrete')
    m.box(33.7, 3.0, -34, 34, 4.1, -12.3, 'concrete', bottom='concrete')
    m.box(16, 3.0, -34, 34, 4.1, -33.7, 'concrete', bottom='concrete')
    m.box(18, 0.15, -22, 20, 1.5, -17.6, 'metal')
    m.box(24, 0.15, -29, 26, 1.5, -24.6, 'metal')
    m.box(18, 3.0, -30, 20, 4.4, -25.6, 'metal', bottom='metal')
    m.box(27, 3.0, -20, 29, 4.4, -15.6, 'metal', bottom='metal')
    m.c('South-west: small shops with glass fronts to the street.')
    m.wall(-34, -14.3, -14, -14, 4, 'glass', y0=0.15, doors=[(-20, 1.4, 2.5), (-29, 1.4, 2.5)])
    m.wall(-34, -30, -14, -29.7, 4, 'plaster', y0=0.15)
    m.wall(-34.3, -30, -34, -14, 4, 'plaster', y0=0.15)
    m.wall(-14.3, -30, -14, -14, 4, 'glass', y0=0.15, doors=[(-24, 1.4, 2.5)])
    m.wall(-24.3, -29.7, -24, -14.3, 4, 'plaster', y0=0.15, doors=[(-22, 1.2, 2.5)])
    m.box(-34.3, 4.15, -30, -14, 4.45, -14, 'roof', bottom='plaster')
    m.box(-32, 0.15, -27, -27, 1.1, -26, 'wood')
    m.box(-20, 0.15, -27, -16, 1.1, -26, 'wood')
    m.c('The street: parked cars, a bus, barriers, a bus shelter.')
    m.box(-3.8, 0, 12, -2, 1.5, 16.4, 'metal')
    m.box(2, 0, -18, 3.8, 1.5, -13.6, 'metal')
    m.box(14, 0, -4.5, 18.4, 1.5, -2.7, 'metal')
    m.box(-26, 0, 2.2, -21.6, 1.5, 4, 'metal')
    m.box(-20, 0, -4.5, -9, 3.0, -2, 'metal')
    m.box(-3, 0, -0.3, 3, 1.1, 0.3, 'stripe')
    m.box(24, 0.15, 7, 28, 2.5, 7.2, 'glass', bottom='metal')
    m.box(24, 2.5, 7, 28, 2.7, 9, 'roof', bottom='metal')
    m.write()

    ms = Mission(m, 'demo', 'URBAN demo',
                 ['Behind the mission list: police hold the crossing; a gang comes down the',
                  'street from the north and out of the shops. The camera follows a policeman',
                  '(it looks north-east from behind the person it follows).'])
    team(ms, 'k_cop', POLICE, 1)
    team(ms, 'k_gang', THUG, 2)
    team(ms, 'k_gang2', MP5_SHIRT, 2)
    ms.person('lead', -2, 34, 180, 'k_gang2', route='l1')
    ms.route('l1', -2, 20, 'walk', 'l2')
    ms.route('l2', -1, 9, 'charge', 'l3')
    ms.route('l3', -1, 9, 'guard', 'l3', 180)
    ms.person('g1', 2, 36, 180, 'k_gang', route='f1')
    ms.route('f1', 2, 36, 'follow', 'lead')
    ms.patrol('g2', 'k_gang', [(16, 15), (16, 8), (10, 3), (16, 8)])
    ms.guard('g3', -23, 14, 180, 'k_gang2')
    ms.guard('c1', 1, -6, 0, 'k_cop')
    ms.lines[-2] += ' player'
    ms.guard('c2', -4, -8, 20, 'k_cop')
    ms.guard('c3', 5, -12, 0, 'k_cop')
    ms.patrol('c4', 'k_cop', [(8, -8), (8, 4), (-8, 4), (-8, -8)])
    ms.write(['map8_demo', '!', '1', 'URBAN demo.'])

    # Places used by the missions (x, z, heading[, floor]).
    street = [(0, 10, 180), (10, 1, -90), (-10, 1, 90), (0, -10, 0), (8, 30, 180, 0.15), (30, 8, -90, 0.15),
              (-30, 8, 90, 0.15), (3, -30, 0)]
    shops_ne = [(16, 15, 180, 0.15), (28, 18, 180, 0.15), (20, 22, 180, 0.15)]
    flat = [(-24, 16, 180, 0.15), (-30, 16, 135, 0.15), (-28, 20, 180, 3.35), (-20, 16, 180, 3.35),
            (-10.5, 18, 135, 3.35)]
    deck = [(24, -16, 0, 3.0), (14, -28, 45, 3.0), (31, -24, -45, 3.0), (22, -14, 0, 0.15)]
    shops_sw = [(-20, -18, 0, 0.15), (-30, -18, 45, 0.15)]

    ms = Mission(m, 'ext', 'URBAN extermination')
    player(ms, 0, -36, 0)
    team(ms, 'k_a', THUG, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    team(ms, 'k_c', GANG_MATEBA, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], street[:4] + shops_ne[:2] + flat[1:4] + deck[:2] + shops_sw[:1])
    chains.extermination(ms, 'Clear the block. Check the shops and the parking deck.')
    ms.write(['map8_ext', '!', '1',
              'A gang has taken a city block.',
              'Clear it: the crossing, the shops,',
              'the flats and the parking deck.',
              'Watch the upper windows.'])

    ms = Mission(m, 'def', 'URBAN defend target')
    player(ms, 24, 10, 180, y=0.15)
    team(ms, 'k_vip', SUIT, 0)
    team(ms, 'k_a', THUG, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.guard('vip', 26, 9, 180, 'k_vip', y=0.15)
    waves(ms, ['k_a', 'k_b'], [[(0, 38), (0, 20), (4, 9)], [(38, 2), (24, 2), (20, 4)],
                               [(-38, 1), (-8, 1), (4, 4)], [(2, -38), (4, -20), (6, 2)],
                               [(8, 38, 0.15), (8, 26, 0.15), (9, 14, 0.15)]])
    chains.defend(ms, 'Keep the accountant alive until the car comes: 60 seconds.', 'vip', 60,
                  'The accountant is dead.')
    ms.write(['map8_def', 'target_riiman_k', '1',
              'An accountant who will testify',
              'waits at the bus stop. A gang wants',
              'him dead. Keep him alive for one',
              'minute until our car comes.'])

    ms = Mission(m, 'def2', 'URBAN defend target 2')
    player(ms, 22, 15, 180, y=0.15)
    team(ms, 'k_vip', WOMAN, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    team(ms, 'k_c', INSURGENT_SD, 1)
    ms.guard('vip', 28, 18, 180, 'k_vip', y=0.15)
    waves(ms, ['k_a', 'k_b', 'k_c'], [[(0, 38), (0, 9), (16, 9, 0.15), (16, 13, 0.15)],
                                      [(38, 2), (29, 4), (29, 9, 0.15), (28, 13, 0.15)],
                                      [(-38, 1), (-8, 1), (10, 3)], [(0, -38), (0, -12), (14, 4)],
                                      [(30, 38, 0.15), (30, 26, 0.15), (30, 24.8, 0.15)],
                                      [(-30, 8, 0.15), (-8, 8, 0.15), (16, 9, 0.15)],
                                      [(3, -30), (8, -8, 0.15), (22, 9, 0.15)]])
    chains.defend(ms, 'Hold the shop for 90 seconds. They have grenades.', 'vip', 90, 'She is dead.')
    ms.write(['map8_def2', 'target_woman', '1',
              'The shop owner saw too much.',
              'Insurgents will come from every',
              'street, with grenades. Keep her',
              'alive inside the shop for 90',
              'seconds.'])

    ms = Mission(m, 'kt', 'URBAN kill the target')
    player(ms, 20, -36, 0, y=0.15)
    team(ms, 'k_boss', GANG_MATEBA, 1)
    team(ms, 'k_a', THUG, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.person('boss', -24, 24, 180, 'k_boss', route='boss_1', y=3.35)
    ms.route('boss_1', -24, 24, 'alert_guard', 'boss_2', 180, y=3.35)
    ms.route('boss_2', -14.5, 27, 'run', 'boss_3', y=3.35)
    ms.route('boss_3', -14.5, 30, 'run', 'boss_4', y=3.35)
    ms.route('boss_4', -21.5, 30, 'run', 'boss_5', y=0.2)
    ms.route('boss_5', -23, 29, 'run', 'boss_6', y=0.15)
    ms.route('boss_6', -23, 24, 'run', 'boss_7', y=0.15)
    ms.route('boss_7', -23, 13, 'run', 'boss_8', y=0.15)
    ms.route('boss_8', -23, 8, 'run', 'boss_9', y=0.15)
    ms.route('boss_9', -38, 1, 'run', 'boss_10')
    ms.route('boss_10', -38, 1, 'guard', 'boss_10')
    squad(ms, ['k_a', 'k_b'], street[:3] + flat[:2] + [flat[3], flat[4]] + shops_ne[:1])
    chains.kill_target(ms, 'Kill the gang boss in the flats before he gets away west.', 'boss',
                       'The boss is dead.', escape=(-38, 0.0, 1))
    ms.write(['map8_kt', 'target_gs', '1',
              'The gang boss is in his flat on',
              'the upper floor, north-west of',
              'the crossing. Kill him. If he',
              'hears you he runs down the ramp',
              'and out along the west street.'])

    ms = Mission(m, 'kt2', 'URBAN kill the target 2')
    player(ms, -20, -36, 0, y=0.15)
    team(ms, 'k_vip', VIP_GUN, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', GUARD_B, 1)
    ms.guard('boss', 26, -24, 0, 'k_vip', y=3.0)
    squad(ms, ['k_a', 'k_b'], deck + [(12, -10, 0, 0.15), (9, -8, 0, 0.15)] + street[3:4] + shops_sw[:1])
    chains.kill_target(ms, 'The target waits on the parking deck. Kill him.', 'boss', 'Target down.')
    ms.write(['map8_kt2', 'target_vipman', '1',
              'A crime lord meets his buyers on',
              'the parking deck south-east of the',
              'crossing. His bodyguards hold the',
              'ramp and the deck. Kill him.'])

    ms = Mission(m, 'cap', 'URBAN capture')
    player(ms, 0, 36, 180)
    team(ms, 'k_a', POLICE, 1)
    team(ms, 'k_b', BLUE, 1)
    squad(ms, ['k_a', 'k_b'], street[:4] + shops_sw + deck[3:] + flat[:1])
    ms.weapon(-30, -22, 15, 13, y=0.15)
    chains.capture(ms, 'Get the pistol from the south-west shop and bring it back here.', (0, 0, 36))
    ms.write(['map8_cap', '!', '1',
              'A pistol with the prints we need',
              'lies in the back of a shop in the',
              'south-west corner. Crooked police',
              'guard the block. Take the pistol',
              'and bring it back to where you',
              'start, at the north end.'])

    ms = Mission(m, 'kt3', 'URBAN kill the target 3')
    player(ms, 36, 30, -90, y=0.15)
    team(ms, 'k_boss', BOSS, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', GUARD_B, 1)
    ms.patrol('boss', 'k_boss', [(-8, -8), (-8, 8), (8, 8), (8, -8)])
    ms.person('bg1', -9, -10, 0, 'k_a', route='bg_f')
    ms.person('bg2', -7, -10, 0, 'k_b', route='bg_f')
    ms.route('bg_f', -8, -9, 'follow', 'boss')
    squad(ms, ['k_a', 'k_b'], street[4:] + flat[2:4] + deck[:1])
    chains.kill_target(ms, 'The target walks round the crossing with two bodyguards.', 'boss',
                       'Target down.')
    ms.write(['map8_kt3', 'target_hage', '1',
              'The target walks round the street',
              'crossing with two bodyguards at',
              'his heels. Men of his watch from',
              'the flats and the deck. Kill him.'])

    ms = Mission(m, 'kt4', 'URBAN kill the target 4')
    player(ms, 36, -36, -45, kind=SCAR, y=0.15)
    team(ms, 'k_boss', INSURGENT_SD, 1)
    team(ms, 'k_snp', SNIPER_B, 1)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.guard('boss', -10.5, 18, 135, 'k_boss', y=3.35)
    ms.guard('s1', -28, 14, 180, 'k_snp', y=3.35)
    ms.guard('s2', 14, -28, 45, 'k_snp', y=3.0)
    squad(ms, ['k_a', 'k_b'], street + shops_ne[:2])
    ms.weapon(34, -36, 14, 20, y=0.15)
    chains.kill_target(ms, 'The target is on the balcony of the flats. Mind the snipers.', 'boss',
                       'Target down.')
    ms.write(['map8_kt4', 'target_islam2', '1',
              'The insurgent leader watches the',
              'crossing from the balcony of the',
              'flats. Snipers cover him from the',
              'flats and the parking deck. A',
              'rifle with a scope lies at your',
              'start. Kill him.'])



# ---------------------------------------------------------------------------------------
# map7 WAREHOUSE AREA: docks at night. A quay with a low kerb to the north, two
# warehouses to the south, containers between them, a gantry crane over the quay.
@level
def map7():
    m = Map('map7', 'WAREHOUSE AREA', ['asphalt', 'concrete', 'container', 'bluecontainer', 'roof',
                                       'metal', 'stripe', 'wood', 'crate', 'brick'],
            ['Docks: the quay edge runs along z = 34 with a kerb 0.5 high and dark water',
             'beyond it; warehouses W1 (west) and W2 (east) south of a container yard.'])
    m.c('Ground, one slab per quarter, and the water below the quay.')
    for x0, z0 in ((-45, -45), (0, -45), (-45, 0), (0, 0)):
        m.ground(x0, z0, x0 + 45, z0 + (45 if z0 < 0 else 34), 'concrete' if z0 < 0 else 'asphalt')
    m.box(-45, -4, 34, 45, -3, 45, 'roof')
    m.box(-45, 0, 33.6, 45, 0.5, 34, 'stripe', bottom=-1)
    m.c('Fences around the land side.')
    m.box(-45, 0, -45, 45, 4, -44, 'brick')
    m.box(-45, 0, -44, -44, 4, 34, 'brick')
    m.box(44, 0, -44, 45, 4, 34, 'brick')
    for name, x0, x1, door_x in (('W1', -38, -12, -12), ('W2', 12, 38, 12)):
        m.c('Warehouse %s: a loading door 4 wide facing the yard road, a side door north.' % name)
        m.wall(x0, -30, x1, -29.7, 7, 'metal')
        m.wall(x0, -6.3, x1, -6, 7, 'metal', doors=[((x0 + x1) / 2, 1.2, 2.5)])
        if door_x == x1:
            m.wall(x0, -30, x0 + 0.3, -6, 7, 'brick')
            m.wall(x1 - 0.3, -30, x1, -6, 7, 'brick', doors=[(-18, 4, 4.5)])
        else:
            m.wall(x0, -30, x0 + 0.3, -6, 7, 'brick', doors=[(-18, 4, 4.5)])
            m.wall(x1 - 0.3, -30, x1, -6, 7, 'brick')
        m.box(x0, 7, -30, x1, 7.3, -6, 'roof', bottom='metal')
        for k in range(3):
            sx = x0 + 5 + k * 7
            m.box(sx, 0, -26, sx + 1.2, 2.6, -14, 'wood')
        m.box(x0 + 2, 0, -10, x0 + 3.2, 1.2, -8.8, 'crate')
        m.box(x0 + 3.4, 0, -10, x0 + 4.6, 1.2, -8.8, 'crate')
    m.c('The container yard: single and stacked containers, 2.6 high, 2.4 wide.')
    for x, z, along, tex, stack in ((-30, 4, 'x', 'container', 1), (-30, 8, 'x', 'bluecontainer', 2),
                                    (-16, 14, 'z', 'container', 1), (-8, 2, 'x', 'bluecontainer', 1),
                                    (8, 6, 'z', 'container', 2), (16, 2, 'x', 'bluecontainer', 1),
                                    (22, 14, 'x', 'container', 1), (30, 6, 'z', 'bluecontainer', 1),
                                    (-26, 22, 'z', 'bluecontainer', 1), (2, 20, 'x', 'container', 1)):
        x1, z1 = (x + 6, z + 2.4) if along == 'x' else (x + 2.4, z + 6)
        m.box(x, 0, z, x1, 2.6, z1, tex)
        if stack == 2:
            m.box(x, 2.6, z, x1, 5.2, z1, 'bluecontainer' if tex == 'container' else 'container', bottom=tex)
    m.c('The gantry crane over the quay: two legs each side and a beam 10 high.')
    for x in (10, 26):
        m.box(x, 0, 24, x + 1, 10, 25, 'stripe')
        m.box(x, 0, 31, x + 1, 10, 32, 'stripe')
    m.box(9, 10, 23.5, 28, 11, 32.5, 'stripe', bottom='stripe')
    m.c('Cargo on the quay and by the warehouse doors.')
    m.box(-6, 0, 28, -4.8, 1.2, 29.2, 'crate')
    m.box(-4.6, 0, 28, -3.4, 1.2, 29.2, 'crate')
    m.box(-5.3, 1.2, 28, -4.1, 2.4, 29.2, 'crate')
    m.box(18, 0, 28, 19.2, 1.2, 29.2, 'crate')
    m.box(-8, 0, -16, -6.8, 1.2, -14.8, 'crate')
    m.box(6.8, 0, -22, 8, 1.2, -20.8, 'crate')
    m.box(-40, 0, 28, -36, 1.0, 29, 'concrete')
    m.box(36, 0, 26, 40, 1.0, 27, 'concrete')
    m.write()

    ms = Mission(m, 'demo', 'WAREHOUSE AREA demo',
                 ['Behind the mission list: smugglers unload on the quay; soldiers come up',
                  'between the containers. The camera follows the first soldier.'])
    team(ms, 'k_smug', GANG_PISTOL, 1)
    team(ms, 'k_smug2', MP5_SHIRT, 1)
    team(ms, 'k_sol', SOLDIER_M4, 2)
    ms.guard('lead', 14, 26, 200, 'k_smug2')
    ms.guard('s1', 18, 30, 180, 'k_smug')
    ms.guard('s2', -4, 30, 180, 'k_smug2')
    ms.patrol('s3', 'k_smug', [(4, 27), (22, 27)])
    for i, (x, z, a, b) in enumerate([(0, -38, (0, -2), (0, 12)), (-4, -40, (-11, -2), (-11, 12)),
                                      (4, -40, (4, -2), (5, 16))]):
        ms.person('t%d' % i, x, z, 0, 'k_sol', route='t%d_a' % i, player=i == 0)
        ms.route('t%d_a' % i, a[0], a[1], 'walk', 't%d_b' % i)
        ms.route('t%d_b' % i, b[0], b[1], 'charge', 't%d_c' % i)
        ms.route('t%d_c' % i, b[0], b[1], 'guard', 't%d_c' % i)
    ms.write(['map7_demo', '!', '3', 'WAREHOUSE AREA demo.'])

    quay = [(0, 31, 180), (18, 31, 180), (-20, 31, 180), (34, 30, 180)]
    yard = [(-27, 12, 180), (-12, 8, 0), (0, 8, 0), (12, 10, -90), (20, 8, 0), (26, 19, 180), (-20, 24, 90),
            (5, 25, 180), (35, 14, -90), (-38, 16, 90)]
    w1 = [(-35, -12, 90), (-22, -10, 180), (-15, -20, -90), (-29, -28, 0)]
    w2 = [(35, -10, -90), (21, -10, 180), (15, -20, 90), (28, -28, 0)]
    road = [(0, -20, 0), (-6, -36, 0), (6, -36, 0)]

    ms = Mission(m, 'ext', 'WAREHOUSE AREA extermination')
    player(ms, 0, -40, 0)
    team(ms, 'k_a', GANG_PISTOL, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    team(ms, 'k_c', THUG, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], road[:1] + w1[:2] + w2[:2] + yard[1:6] + quay[:2])
    patrols(ms, ['k_b'], [[(-10, -2), (10, -2), (10, 0), (-10, 0)]])
    chains.extermination(ms, 'Clear the docks: both warehouses, the yard and the quay.')
    ms.write(['map7_ext', '!', '3',
              'Smugglers hold the docks tonight.',
              'Clear both warehouses, the',
              'container yard and the quay.',
              'The containers give cover to both',
              'sides: check every corner.'])

    ms = Mission(m, 'kt', 'WAREHOUSE AREA kill the target')
    player(ms, 0, -40, 0)
    team(ms, 'k_boss', GANG_MATEBA, 1)
    team(ms, 'k_a', MP5_SHIRT, 1)
    team(ms, 'k_b', GANG_PISTOL, 1)
    ms.person('boss', 20, 30.2, -90, 'k_boss', route='boss_1')
    ms.route('boss_1', 20, 30.2, 'alert_guard', 'boss_2', -90)
    ms.route('boss_2', -42, 30.2, 'run', 'boss_3')
    ms.route('boss_3', -42, 30.2, 'guard', 'boss_3')
    squad(ms, ['k_a', 'k_b'], quay[:1] + quay[2:] + yard[2:8] + road[:1])
    chains.kill_target(ms, 'Kill the smuggler on the quay before he reaches his boat.', 'boss',
                       'The smuggler is dead.', escape=(-42, 0.0, 30.2))
    ms.write(['map7_kt', 'target_gs', '3',
              'The smuggler we want is on the',
              'quay by the crane. If he is',
              'alarmed he runs west along the',
              'quay to his boat. Kill him first.'])

    ms = Mission(m, 'def', 'WAREHOUSE AREA defend target')
    player(ms, 21, -14, 180)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_a', THUG, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.guard('ally', 21, -20, 0, 'k_ally')
    waves(ms, ['k_a', 'k_b'], [[(0, 20), (0, 0), (25, -4.5), (25, -9)], [(30, 24), (36, 0), (25, -4.5), (25, -12)],
                               [(-6, -40), (6, -18), (11, -18), (15, -18)], [(6, -42), (8, -30), (11, -18), (15, -14)],
                               [(-20, 20), (-10, -2), (10, -18), (15, -22)]])
    chains.defend(ms, 'Keep the dock worker in the east warehouse alive for a minute.', 'ally', 60,
                  'The dock worker is dead.')
    ms.write(['map7_def', 'target_riiman', '3',
              'A dock worker who talked to us',
              'hides in the east warehouse. The',
              'smugglers know. Hold the warehouse',
              'for one minute.'])

    ms = Mission(m, 'def2', 'WAREHOUSE AREA defend target 2')
    player(ms, 5, 15, 0)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_a', SOLDIER_RPK, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    team(ms, 'k_c', INSURGENT, 1)
    ms.guard('ally', 5, 18, 0, 'k_ally')
    waves(ms, ['k_a', 'k_b', 'k_c'], [[(0, -40), (0, -2), (0, 12)], [(-6, -36), (-10, 0), (-6, 14)],
                                      [(-38, 31), (-10, 31), (-4, 24), (-2, 18)], [(38, 31), (33, 31), (33, 22), (12, 17)],
                                      [(-35, -12), (-25, -8), (-25, -4), (-12, 12)], [(35, -12), (25, -8), (25, -4), (24, 12)],
                                      [(18, 31), (14, 27), (8, 26)], [(-20, 31), (-10, 27), (0, 24)]])
    chains.defend(ms, 'Keep him alive for 90 seconds. They come from every side.', 'ally', 90,
                  'He is dead.')
    ms.write(['map7_def2', 'target_riiman', '3',
              'Our contact waits in the container',
              'yard for the boat. Soldiers with',
              'machine guns and grenades will',
              'come from the warehouses and the',
              'quay. Keep him alive 90 seconds.'])


# ---------------------------------------------------------------------------------------
# map4 MILITARY BASE: an open apron in the middle, a hangar (north-west), a depot
# (north-east), a command bunker (south-east), a gate with a guard hut in the south fence.
@level
def map4():
    m = Map('map4', 'MILITARY BASE', ['asphalt', 'concrete', 'metal', 'roof', 'stripe', 'crate', 'grass',
                                      'darkmetal', 'brick', 'gravel'],
            ['A fenced base: grass around an asphalt apron; hangar, depot, bunker; the gate',
             'is in the south fence at x = -4..4.'])
    m.c('Grass, one slab per quarter; the apron on top.')
    for x0, z0 in ((-50, -50), (0, -50), (-50, 0), (0, 0)):
        m.ground(x0, z0, x0 + 50, z0 + 50, 'grass')
    m.box(-34, 0, -24, 34, 0.05, 40, 'asphalt')
    m.box(-4, 0, -48, 4, 0.05, -24, 'asphalt')
    m.c('The fence, 3 high, with the gate gap; a guard hut by the gate.')
    m.box(-48, 0, 47.8, 48, 3, 48, 'darkmetal', bottom=-1)
    m.box(-48, 0, -48, -4, 3, -47.8, 'darkmetal', bottom=-1)
    m.box(4, 0, -48, 48, 3, -47.8, 'darkmetal', bottom=-1)
    m.box(-48, 0, -47.8, -47.8, 3, 47.8, 'darkmetal', bottom=-1)
    m.box(47.8, 0, -47.8, 48, 3, 47.8, 'darkmetal', bottom=-1)
    m.wall(6, -44, 10, -43.8, 2.8, 'brick', doors=[(8, 1.2, 2.5)])
    m.wall(6, -40.2, 10, -40, 2.8, 'brick', doors=[(8, 1.4, 2.2, 1.0)])
    m.box(6, 0, -43.8, 6.2, 2.8, -40.2, 'brick')
    m.box(9.8, 0, -43.8, 10, 2.8, -40.2, 'brick')
    m.box(6, 2.8, -44, 10, 3.0, -40, 'roof', bottom='concrete')
    m.c('Hangar: open to the apron on its east side, 9 high.')
    m.box(-42, 0, 8, -40, 9, 36, 'metal')
    m.box(-42, 0, 36, -14, 9, 37, 'metal')
    m.box(-42, 0, 7, -14, 9, 8, 'metal')
    m.box(-42, 9, 7, -14, 9.5, 37, 'roof', bottom='darkmetal')
    m.box(-14, 6, 7, -13.6, 9, 37, 'metal', bottom='metal')
    m.c('The aircraft in the hangar: fuselage, wings, tail.')
    m.box(-34, 0.6, 20, -20, 2.6, 23, 'darkmetal', bottom='darkmetal')
    m.box(-29, 1.6, 13, -26, 1.9, 30, 'darkmetal', bottom='darkmetal')
    m.box(-34, 2.6, 21, -32.5, 4.6, 22, 'darkmetal', bottom='darkmetal')
    m.box(-28, 0, 21, -27.5, 0.6, 22, 'metal', bottom=-1)
    m.box(-38, 0, 30, -35, 1.2, 34, 'crate')
    m.box(-22, 0, 30, -19, 2.0, 33, 'metal')
    m.c('Depot: brick walls, a door west and south, shelves inside.')
    m.wall(14, 14, 38, 14.3, 5, 'brick', doors=[(26, 1.4, 2.5)])
    m.wall(14, 33.7, 38, 34, 5, 'brick')
    m.wall(14, 14, 14.3, 34, 5, 'brick', doors=[(24, 1.2, 2.5)])
    m.wall(37.7, 14, 38, 34, 5, 'brick')
    m.box(14, 5, 14, 38, 5.3, 34, 'roof', bottom='concrete')
    for k in range(3):
        m.box(18 + k * 6, 0, 20, 19.2 + k * 6, 2.4, 31, 'crate')
    m.c('Command bunker: thick concrete, one way in from the west, two rooms.')
    m.box(12, 0, -38, 32, 3.2, -37, 'concrete')
    m.box(12, 0, -21, 32, 3.2, -20, 'concrete')
    m.wall(12, -37, 13, -21, 3.2, 'concrete', doors=[(-29, 1.2, 2.5)])
    m.box(31, 0, -37, 32, 3.2, -21, 'concrete')
    m.wall(22, -37, 22.3, -21, 3.2, 'concrete', doors=[(-25, 1.2, 2.5)])
    m.box(12, 3.2, -38, 32, 4.2, -20, 'concrete', bottom='concrete')
    m.box(14, 0, -36.5, 18, 0.9, -35.5, 'metal')
    m.box(26, 0, -36.5, 30, 0.9, -35.5, 'metal')
    m.c('Around the apron: trucks, sandbags, fuel drums on pallets.')
    m.box(0, 0, -10, 2.4, 2.8, -3, 'darkmetal')
    m.box(-10, 0, 10, -7.6, 2.8, 17, 'darkmetal')
    m.box(-6, 0, -30, -2, 1.2, -29, 'crate')
    m.box(2, 0, -30, 6, 1.2, -29, 'crate')
    m.box(8, 0, 4, 9, 1.2, 8, 'crate')
    m.box(-20, 0, -14, -16, 1.2, -13, 'crate')
    m.box(24, 0, -8, 25.2, 1.2, -6.8, 'crate')
    m.box(25.4, 0, -8, 26.6, 1.2, -6.8, 'crate')
    m.box(24.7, 1.2, -8, 25.9, 2.4, -6.8, 'crate')
    m.box(-30, 0, -40, -24, 2.6, -37.6, 'metal')
    m.write()

    ms = Mission(m, 'demo', 'MILITARY BASE demo',
                 ['Behind the mission list: the base guard meets raiders coming through the',
                  'gate. The camera follows the first raider.'])
    team(ms, 'k_g', SOLDIER_M4, 1)
    team(ms, 'k_g2', SOLDIER_RPK, 1)
    team(ms, 'k_r', INSURGENT, 2)
    ms.person('lead', -4, -12, 0, 'k_g', route='l1')
    ms.route('l1', -4, -18, 'walk', 'l2')
    ms.route('l2', -2, -22, 'guard', 'l2', 180)
    ms.guard('g1', 4, -28, 180, 'k_g2')
    ms.guard('g2', 1.2, -12, 180, 'k_g')
    ms.patrol('g3', 'k_g', [(-12, -18), (12, -18), (12, -12), (-12, -12)])
    for i, (x, z, lane) in enumerate([(0, -46, 0), (-1, -49, -8), (1, -49, 8), (2, -46, 0.5)]):
        ms.person('r%d' % i, x, z, 0, 'k_r', route='r%d_a' % i, player=i == 0)
        ms.route('r%d_a' % i, lane, -34, 'run', 'r%d_b' % i)
        ms.route('r%d_b' % i, lane, -20, 'charge', 'r%d_c' % i)
        ms.route('r%d_c' % i, lane, -20, 'guard', 'r%d_c' % i)
    ms.write(['map4_demo', '!', '1', 'MILITARY BASE demo.'])

    apron = [(-4, 0, 180), (6, -14, 0), (-16, -6, 90), (16, 6, -90), (-6, 20, 180), (20, -16, 0)]
    hangar = [(-30, 12, 90), (-26, 32, 180), (-36, 24, 90), (-18, 16, -90)]
    depot = [(16, 18, 0), (22, 32, 180), (34, 18, -90), (28, 26, 90)]
    bunker = [(16, -24, 180), (19, -33, 0), (27, -24, 180), (28, -31, -90)]
    gate = [(8, -42, 0), (-6, -40, 0), (2, -44, 0)]

    ms = Mission(m, 'ext', 'MILITARY BASE extermination')
    player(ms, 0, -46, 0, kind=SCAR)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', SOLDIER_RPK, 1)
    team(ms, 'k_c', GREEN_GALIL, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], gate[:2] + apron[:4] + hangar[:2] + depot[:2] + bunker[:2])
    patrols(ms, ['k_c'], [[(-12, -20), (20, -18), (20, 3), (-12, 3)]])
    chains.extermination(ms, 'Take the base. Every soldier in it.')
    ms.write(['map4_ext', '!', '1',
              'Rebel soldiers have seized the',
              'base. Go in through the south gate',
              'and clear it: the guard hut, the',
              'apron, the hangar, the depot and',
              'the command bunker.'])

    ms = Mission(m, 'de', 'MILITARY BASE destroy')
    player(ms, 0, -46, 0, kind=SCAR)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', GREEN_GALIL, 1)
    ms.obj('pc1', 16, -36, 1)
    ms.obj('pc2', 28, -36, 2)
    ms.obj('pc3', 28, 28, 3)
    squad(ms, ['k_a', 'k_b'], gate[:1] + apron[1:4] + bunker + depot[:2])
    ms.weapon(2, -46, 13, 3)
    chains.destroy(ms, 'Destroy the three computers: two in the bunker, one in the depot.',
                   ['pc1', 'pc2', 'pc3'])
    ms.write(['map4_de', '!', '1',
              'The rebels run their radio net from',
              'three computers: two in the command',
              'bunker (south-east) and one in the',
              'depot (north-east). Destroy all',
              'three. Grenades lie at the gate.'])

    ms = Mission(m, 'esc', 'MILITARY BASE escape')
    player(ms, 27, -28, -90, kind=SCAR_P)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', SOLDIER_RPK, 1)
    team(ms, 'k_c', SOLDIER_GREN, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], bunker[:2] + apron + gate + hangar[3:])
    patrols(ms, ['k_a', 'k_c'], [[(7, -31), (7, -18), (-7, -18), (-7, -31)], [(-20, -34), (-20, -20), (10, -20)]])
    ms.weapon(25, -29, 9, 90)
    chains.escape(ms, 'Get out through the south gate.', (0, 0.02, -46))
    ms.write(['map4_esc', '!', '1',
              'You were caught and held in the',
              'command bunker. Someone left a',
              'rifle by the door. The whole',
              'garrison stands between you and',
              'the south gate. Get out alive.'])

    ms = Mission(m, 'cap', 'MILITARY BASE capture')
    player(ms, 0, -46, 0)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', GREEN_UZI, 1)
    ms.weapon(-38, 12, 15, 13)
    squad(ms, ['k_a', 'k_b'], hangar + apron[:4] + gate[:1] + depot[:1])
    chains.capture(ms, 'Fetch the pistol from the back of the hangar; bring it to the gate.',
                   (0, 0.02, -46), 'Pistol delivered.')
    ms.write(['map4_cap', '!', '1',
              'The general left his pistol, with',
              'the codes in its grip, at the back',
              'of the hangar (north-west). Take',
              'it and bring it back to the south',
              'gate where you start.'])


# ---------------------------------------------------------------------------------------
# map5 UNDERGROUND: a pump hall (x, z within 10) ringed by a service corridor, four
# chambers beyond it; a sewer channel runs through the north chamber; a mezzanine over
# the hall's north part is reached by a ramp. Indoors: a ceiling over everything.
@level
def map5():
    m = Map('map5', 'UNDERGROUND', ['grime', 'concrete', 'brick', 'metal', 'darkconcrete', 'stripe',
                                    'tile', 'sludge', 'roof', 'stone'],
            ['Indoors, no sky. The floor is at 0, corridors and chambers are 4 high, the',
             'pump hall 9 high. The sewer channel (z 20..24) lies 1.2 lower.'])
    m.c('Floors: south and middle, the north chamber walkways, the channel.')
    m.ground(-31, -31, 0, 15, 'grime')
    m.ground(0, -31, 31, 15, 'grime')
    m.ground(-31, 15, 31, 20, 'grime')
    m.ground(-31, 24, 31, 31, 'grime')
    m.ground(-31, 20, 31, 24, 'sludge', y=-1.2)
    m.c('Outer walls and the ceiling (4 high; 9 over the hall).')
    m.box(-31, 0, 30, 31, 9, 31, 'brick')
    m.box(-31, -1.2, -31, 31, 9, -30, 'brick')
    m.box(-31, -1.2, -30, -30, 9, 30, 'brick')
    m.box(30, -1.2, -30, 31, 9, 30, 'brick')
    m.box(-30, 4, -30, 30, 5, -11, 'darkconcrete', bottom='darkconcrete')
    m.box(-30, 4, 11, 30, 5, 30, 'darkconcrete', bottom='darkconcrete')
    m.box(-30, 4, -11, -11, 5, 11, 'darkconcrete', bottom='darkconcrete')
    m.box(11, 4, -11, 30, 5, 11, 'darkconcrete', bottom='darkconcrete')
    m.box(-11, 9, -11, 11, 10, 11, 'darkconcrete', bottom='darkconcrete')
    m.c('Rock in the four corners beyond the ring corridor.')
    for sx in (-1, 1):
        for sz in (-1, 1):
            x0, x1 = sorted((sx * 15, sx * 30))
            z0, z1 = sorted((sz * 15, sz * 30))
            if sz > 0:
                continue
            m.box(x0, 0, z0, x1, 4, z1, 'stone')
    m.c('Chamber walls at 15 from the centre, each with two doorways.')
    m.wall(-15, -15.5, 15, -15, 4, 'concrete', doors=[(-8, 2, 2.8), (8, 2, 2.8)])
    m.wall(-30, 15, 30, 15.5, 4, 'concrete', doors=[(-22, 2, 2.8), (-8, 2, 2.8), (8, 2, 2.8), (22, 2, 2.8)])
    m.wall(-15.5, -15, -15, 15, 4, 'concrete', doors=[(-6, 2, 2.8), (6, 2, 2.8)])
    m.wall(15, -15, 15.5, 15, 4, 'concrete', doors=[(-6, 2, 2.8), (6, 2, 2.8)])
    m.c('The pump hall walls, a doorway in the middle of each side.')
    m.wall(-11, -11, 11, -10, 9, 'brick', doors=[(0, 2.4, 3)])
    m.wall(-11, 10, 11, 11, 9, 'brick', doors=[(0, 2.4, 3)])
    m.wall(-11, -10, -10, 10, 9, 'brick', doors=[(7, 2.4, 3)])
    m.wall(10, -10, 11, 10, 9, 'brick', doors=[(0, 2.4, 3)])
    m.c('Mezzanine over the hall north of z = 4 at 3.5, a ramp up the west side, a rail.')
    m.box(-10, 3.3, 4, 10, 3.5, 10, 'metal', bottom='metal')
    m.ramp(-10, -8, -7.5, 4, 0, 0.05, 3.5, '+z', 'metal')
    m.box(-7.5, 3.5, 3.8, 10, 4.6, 4, 'stripe', bottom='metal')
    m.c('Pumps and pipes in the hall; tanks and crates in the chambers.')
    m.box(-3, 0, -6, 0, 2.5, -3, 'metal')
    m.box(3, 0, -6, 6, 2.5, -3, 'metal')
    m.box(-6, 0, 5, -3, 2.0, 8, 'metal')
    m.box(-10, 5, -9, 10, 5.6, -8.4, 'metal', bottom='metal')
    m.box(4, 0, 0, 6, 1.2, 1.5, 'stripe')
    m.c('The channel: steps out at both ends of each walkway gap.')
    m.stairs(-14, 20, -12, 24, -1.2, 0, '-x', 4, 'concrete')
    m.stairs(12, 20, 14, 24, -1.2, 0, '+x', 4, 'concrete')
    m.box(-2, 0, 19.6, 2, 1.1, 20, 'stripe', bottom=-1)
    m.c('Chamber contents.')
    m.box(-26, 0, -26, -22, 3, -22, 'roof')
    m.box(22, 0, -26, 26, 3, -22, 'roof')
    m.box(-26, 0, 8, -25, 1.2, 12, 'stone')
    m.box(24, 0, -6, 25, 1.2, -2, 'stone')
    m.box(-20, 0, 27, -16, 1.4, 29, 'metal')
    m.box(16, 0, 26, 20, 1.4, 28, 'metal')
    m.write()

    ms = Mission(m, 'demo', 'UNDERGROUND demo',
                 ['Behind the mission list: sewer workers under guard meet the creatures',
                  'coming out of the channel. The camera follows a guard in the hall.'])
    team(ms, 'k_g', BLUE, 1)
    team(ms, 'k_z', ZOMBIE1, 2)
    team(ms, 'k_z2', ZOMBIE3, 2)
    ms.person('lead', -6, -8, 45, 'k_g', route='l1', player=True)
    ms.route('l1', -6, -8, 'guard', 'l1', 45)
    ms.guard('g1', 2, -8, 0, 'k_g')
    ms.patrol('g2', 'k_g', [(-13, -13), (13, -13), (13, 13), (-13, 13)])
    for i, (x, z) in enumerate([(-20, 17), (-4, 18), (4, 18), (20, 17)]):
        door = -8 if x < 0 else 8
        ms.person('z%d' % i, x, z, 180, 'k_z' if i % 2 else 'k_z2', route='z%d_a' % i)
        ms.route('z%d_a' % i, door, 16.5, 'walk', 'z%d_b' % i)
        ms.route('z%d_b' % i, door, 13, 'walk', 'z%d_c' % i)
        ms.route('z%d_c' % i, 0, 12.5, 'charge', 'z%d_d' % i)
        ms.route('z%d_d' % i, 0, 0, 'charge', 'z%d_c' % i)
    ms.write(['map5_demo', '!', '0', 'UNDERGROUND demo.'])

    hall = [(-5, 0, 90), (7, -8, 0), (8, 2, -90), (6, 6, 180), (0, 7, 180, 3.5), (6, 8, 180, 3.5)]
    ring = [(13, 0, 0), (-13, 8, 180), (0, -13, 90), (8, 13, -90), (-8, -13, 90)]
    rooms = [(-22, 0, 90), (-20, -10, 45), (22, 0, -90), (22, -8, -90), (0, -22, 0), (-10, -26, 0),
             (-20, 17, 180), (10, 18, 180), (0, 26, 180), (-10, 27, 180), (22, 28, 180)]

    ms = Mission(m, 'ext', 'UNDERGROUND extermination')
    player(ms, 0, -26, 0, kind=BLUE)
    team(ms, 'k_a', VIOLET, 1)
    team(ms, 'k_b', GREEN_UZI, 1)
    squad(ms, ['k_a', 'k_b'], hall[:3] + ring[:3] + rooms[:2] + rooms[6:8])
    chains.extermination(ms, 'Clear the tunnels and the pump hall.')
    ms.write(['map5_ext', '!', '0',
              'Gunmen hide in the service tunnels',
              'under the city. Clear the ring',
              'corridor, the side chambers and',
              'the pump hall. It is dark and',
              'close: keep your distance.'])

    ms = Mission(m, 'ext2', 'UNDERGROUND extermination 2')
    player(ms, 0, -26, 0, kind=SOLDIER_RPK)
    team(ms, 'k_a', VIOLET, 1)
    team(ms, 'k_z', ZOMBIE1, 1)
    team(ms, 'k_z2', ZOMBIE2, 1)
    squad(ms, ['k_a'], hall[:2] + ring[:2] + rooms[:1])
    patrols(ms, ['k_z', 'k_z2'], [[(-20, 17), (20, 17)], [(22, 25), (-22, 25)], [(-13, -13), (13, -13)]])
    ms.weapon(2, -26, 13, 4)
    chains.extermination(ms, 'Something lives in the sewer. Kill everything that moves.')
    ms.write(['map5_ext2', 'target_zombie1', '0',
              'The workers who went down did not',
              'come back. Gunmen and worse wait',
              'in the tunnels: things that bite',
              'and take a lot of killing. Keep',
              'them at a distance. Grenades lie',
              'at your start.'])

    ms = Mission(m, 'def', 'UNDERGROUND defend target')
    player(ms, 2, -8, 0, kind=BLUE)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_a', VIOLET, 1)
    team(ms, 'k_b', GREEN_GALIL, 1)
    ms.guard('ally', -1.5, -7.5, 0, 'k_ally')
    waves(ms, ['k_a', 'k_b'], [[(-20, 17), (-8, 16.5), (-8, 13), (0, 12.5), (0, 2)],
                               [(20, 17), (8, 16.5), (8, 13), (0, 12.5), (2, 3)],
                               [(-22, 0), (-17, 6), (-13, 6), (-13, 7), (-10.5, 7), (-5, 9.5)],
                               [(22, 0), (17, -6), (13, -6), (13, 0), (10.5, 0), (6, -1)],
                               [(0, -22), (-8, -16), (-8, -13), (0, -12.5), (0, -10)]])
    chains.defend(ms, 'Keep the engineer at the pump alive for 90 seconds.', 'ally', 90,
                  'The engineer is dead.')
    ms.write(['map5_def', 'target_riiman', '0',
              'Our engineer must restart the pumps',
              'in the hall before the tunnels',
              'flood. Gunmen will come through all',
              'four doors. Keep him alive for 90',
              'seconds.'])

    ms = Mission(m, 'ext3', 'UNDERGROUND extermination 3')
    player(ms, 0, -26, 0, kind=SOLDIER_RPK)
    team(ms, 'k_z', ZOMBIE1, 1)
    team(ms, 'k_z2', ZOMBIE2, 1)
    team(ms, 'k_z3', ZOMBIE3, 1)
    team(ms, 'k_z4', ZOMBIE4, 1)
    team(ms, 'k_r', ROBOT, 1)
    ms.guard('robot', 0, 6, 180, 'k_r')
    squad(ms, ['k_z', 'k_z2', 'k_z3', 'k_z4'], ring + rooms[:4] + rooms[6:])
    ms.weapon(-2, -26, 13, 6)
    ms.weapon(2, -26, 12, 225)
    chains.extermination(ms, 'They are everywhere. And the guard robot has gone wild.')
    ms.write(['map5_ext3', 'target_robot', '0',
              'The tunnels are full of them now,',
              'and the pump hall guard robot has',
              'turned on us. Kill them all. A',
              'machine gun and grenades lie at',
              'your start. Do not let them close.'])


# ---------------------------------------------------------------------------------------
# map16 RELIC: an outer court of sand with colonnades, steps up to a raised inner court,
# the sanctum on it. Desert evening.
@level
def map16():
    m = Map('map16', 'RELIC', ['sandstone', 'stone', 'sand', 'marble', 'grass', 'dirt', 'gravel',
                               'mossstone', 'plaster', 'wood'],
            ['An ancient temple: the gate in the south wall (x -3..3), colonnades along',
             'x = +-14, four steps up to the inner court (top 1.2) and the sanctum.'])
    m.c('Sand, one slab per quarter.')
    for x0, z0 in ((-45, -45), (0, -45), (-45, 0), (0, 0)):
        m.ground(x0, z0, x0 + 45, z0 + 45, 'sand')
    m.c('The temple wall, 4 high, with the gate.')
    m.box(-41, 0, 40, 41, 4, 41, 'sandstone')
    m.box(-41, 0, -41, -3, 4, -40, 'sandstone')
    m.box(3, 0, -41, 41, 4, -40, 'sandstone')
    m.box(-41, 0, -40, -40, 4, 40, 'sandstone')
    m.box(40, 0, -40, 41, 4, 40, 'sandstone')
    m.box(-3, 3, -41, 3, 4, -40, 'sandstone', bottom='sandstone')
    m.c('Colonnades: six pillars a side under a beam.')
    for x in (-14, 14):
        for k in range(6):
            z = -30 + k * 6
            m.box(x - 0.6, 0, z - 0.6, x + 0.6, 5, z + 0.6, 'marble')
        m.box(x - 0.9, 5, -30.9, x + 0.9, 6, 0.9, 'sandstone', bottom='sandstone')
    m.c('The inner court, 1.2 above the sand, with four steps of 0.3 in front.')
    m.box(-22, 0, 10, 22, 1.2, 36, 'stone', top='marble')
    m.stairs(-8, 6, 8, 10, 0, 1.2, '+z', 4, 'stone')
    m.c('The sanctum: a doorway 3 wide and 4 high facing south, an altar, two pillars.')
    m.wall(-9, 22, 9, 22.8, 6, 'sandstone', y0=1.2, doors=[(0, 3, 4)])
    m.wall(-9, 33.2, 9, 34, 6, 'sandstone', y0=1.2)
    m.box(-9, 1.2, 22.8, -8.2, 7.2, 33.2, 'sandstone')
    m.box(8.2, 1.2, 22.8, 9, 7.2, 33.2, 'sandstone')
    m.box(-9.5, 7.2, 21.5, 9.5, 8, 34.5, 'stone')
    m.box(-1.5, 1.2, 30, 1.5, 2.3, 32, 'marble')
    m.box(-5, 1.2, 26, -4, 7.2, 27, 'marble')
    m.box(4, 1.2, 26, 5, 7.2, 27, 'marble')
    m.c('Fallen stones, broken pillars and an obelisk in the outer court.')
    m.box(-26, 0, -20, -22, 1.3, -18, 'mossstone')
    m.box(22, 0, -10, 25, 1.3, -8, 'mossstone')
    m.box(-6, 0, -24, -5, 2.2, -23, 'marble')
    m.box(5, 0, -16, 6, 1.6, -15, 'marble')
    m.box(-30, 0, 2, -28, 5.5, 4, 'sandstone')
    m.box(28, 0, 20, 32, 1.2, 21, 'mossstone')
    m.box(-32, 0, 24, -28, 1.2, 25, 'mossstone')
    m.box(-2, 0, -6, 2, 0.6, -2, 'stone')
    m.box(18, 1.2, 14, 19, 2.4, 18, 'mossstone')
    m.box(-19, 1.2, 28, -15, 2.4, 29, 'mossstone')
    m.write()

    ms = Mission(m, 'demo', 'RELIC demo',
                 ['Behind the mission list: looters in the outer court, temple guards come',
                  'down the steps. The camera follows a looter by the colonnade.'])
    team(ms, 'k_loot', INSURGENT, 1)
    team(ms, 'k_loot2', THUG, 1)
    team(ms, 'k_guard', SOLDIER_GREN, 2)
    team(ms, 'k_guard2', SCAR, 2)
    ms.person('lead', -10, -10, 30, 'k_loot', route='l1', player=True)
    ms.route('l1', -10, -4, 'walk', 'l2')
    ms.route('l2', -8, 0, 'guard', 'l2', 20)
    ms.guard('a1', -4, -4, 0, 'k_loot2')
    ms.guard('a2', 6, -14, 20, 'k_loot')
    ms.patrol('a3', 'k_loot2', [(-20, -33), (-20, 4), (20, 4), (20, -33)])
    for i, (x, z) in enumerate([(-4, 20), (4, 20), (0, 28), (-14, 14)]):
        ms.person('t%d' % i, x, z, 180, 'k_guard' if i % 2 else 'k_guard2', route='t%d_a' % i, y=1.2)
        ms.route('t%d_a' % i, x * 0.5, 12, 'walk', 't%d_b' % i, y=1.2)
        ms.route('t%d_b' % i, x * 0.5, 2, 'charge', 't%d_c' % i)
        ms.route('t%d_c' % i, x * 0.5 + (3 if x >= 0 else -3), -8 if x else -1, 'guard', 't%d_c' % i)
    ms.write(['map16_demo', '!', '5', 'RELIC demo.'])

    outer = [(-8, -20, 0), (8, -28, 0), (-20, -10, 90), (20, -20, -90), (-30, -30, 45), (30, -34, -45),
             (-24, 10, 90), (26, 4, -90)]
    colon = [(-14, -27, 90), (14, -21, -90), (-14, -9, 90), (14, -3, -90)]
    court = [(-16, 14, 180, 1.2), (16, 30, 180, 1.2), (-18, 32, 180, 1.2), (14, 14, 180, 1.2)]
    sanct = [(0, 28, 180, 1.2), (-6, 31, 180, 1.2), (6, 31, 180, 1.2)]

    ms = Mission(m, 'cap', 'RELIC capture')
    player(ms, 0, -43, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', INSURGENT_SD, 1)
    ms.weapon(0, 32.7, 15, 13, y=1.2)
    squad(ms, ['k_a', 'k_b'], outer[:4] + colon[:2] + court[:2] + sanct[1:])
    chains.capture(ms, 'The relic lies behind the altar. Bring it out to the gate.', (0, 0.02, -43),
                   'The relic is ours.')
    ms.write(['map16_cap', '!', '5',
              'Looters hold the old temple. Behind',
              'the altar of the sanctum lies the',
              'pistol they came for. Take it and',
              'bring it out to the gate where you',
              'start.'])

    ms = Mission(m, 'def', 'RELIC defend target')
    player(ms, 0, 20, 180, y=1.2)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.guard('ally', 0, 28, 180, 'k_ally', y=1.2)
    waves(ms, ['k_a', 'k_b'], [[(0, -43), (0, -30), (4, -8), (4, 4), (0, 12, 1.2), (0, 20, 1.2)],
                               [(-2, -44), (-1, -38), (-8, -30), (-6, 4), (-6, 12, 1.2), (-3, 21, 1.2)],
                               [(2, -44), (1, -38), (8, -30), (6, 4), (6, 12, 1.2), (3, 21, 1.2)],
                               [(-1, -44.5), (-1, -38), (-20, -30), (-20, 4), (-6, 5)],
                               [(1, -44.5), (1, -38), (20, -30), (20, 4), (6, 5)]])
    chains.defend(ms, 'Keep the scholar in the sanctum alive for 90 seconds.', 'ally', 90,
                  'The scholar is dead.')
    ms.write(['map16_def', 'target_riiman', '5',
              'A scholar is copying the writing in',
              'the sanctum. Raiders are coming in',
              'through the gate. Hold the temple',
              'for 90 seconds and keep him alive.'])

    ms = Mission(m, 'ext', 'RELIC extermination')
    player(ms, 0, 27, 180, kind=SCAR, y=1.2)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', GREEN_SNIPER, 1)
    team(ms, 'k_c', SOLDIER_GREN, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], outer + colon + court[:2])
    chains.extermination(ms, 'Clear the temple courts.')
    ms.write(['map16_ext', '!', '5',
              'We hold the sanctum; they hold the',
              'courts. Clear the temple: the',
              'raised court, the colonnades and',
              'the outer court. Snipers hide',
              'between the pillars.'])


# ---------------------------------------------------------------------------------------
# map1 BUILDING: a three-storey office block (x -15..15, z -10..10, storeys of 3.2) on a
# street. Ramps in the stairwell on its east side climb floor by floor to the roof.
@level
def map1():
    m = Map('map1', 'BUILDING', ['concrete', 'plaster', 'tile', 'carpet', 'brick', 'metal', 'glass',
                                 'wood', 'gravel', 'asphalt'],
            ['Floors at 0, 3.2, 6.4 and the roof at 9.6. Ramps: 0 -> 3.2 at x 9..11.5 rising',
             'to +z, 3.2 -> 6.4 at x 12..14.7 rising to -z, 6.4 -> roof at x 9..11.5.'])
    m.c('Street and yard, one slab per quarter; walls around the lot.')
    for x0, z0 in ((-32, -32), (0, -32), (-32, 0), (0, 0)):
        m.ground(x0, z0, x0 + 32, z0 + 32, 'asphalt')
    m.box(-32, 0, 31, 32, 4, 32, 'brick')
    m.box(-32, 0, -32, 32, 4, -31, 'brick')
    m.box(-32, 0, -31, -31, 4, 31, 'brick')
    m.box(31, 0, -31, 32, 4, 31, 'brick')
    m.c('Outer walls. South and north: per storey, windows (sill 1.0) and on the ground')
    m.c('floor a door; west and east: full height, a side door on the ground floor.')
    for k, y in enumerate((0.0, 3.2, 6.4)):
        if k == 0:
            m.wall(-15, -10, 15, -9.7, 3.2, 'brick', y0=y, doors=[(-6, 1.4, 2.5), (-12, 2, 2.2, 1.0), (4, 2, 2.2, 1.0)])
            m.wall(-15, 9.7, 15, 10, 3.2, 'brick', y0=y, doors=[(6, 1.2, 2.5), (-8, 2, 2.2, 1.0)])
        else:
            m.wall(-15, -10, 15, -9.7, 3.2, 'brick', y0=y, doors=[(-10, 3, 2.2, 1.0), (2, 3, 2.2, 1.0)])
            m.wall(-15, 9.7, 15, 10, 3.2, 'brick', y0=y, doors=[(-8, 3, 2.2, 1.0), (4, 3, 2.2, 1.0)])
    m.wall(-15.3, -10, -15, 10, 9.6, 'brick', doors=[(0, 1.2, 2.5)])
    m.box(15, 0, -10, 15.3, 9.6, 10, 'brick')
    m.c('Floor slabs with the stairwell openings, and the roof.')
    m.box(-15, 3.0, -9.7, 9, 3.2, 9.7, 'carpet', bottom='plaster')
    m.box(9, 3.0, 0, 15, 3.2, 9.7, 'tile', bottom='plaster')
    m.box(11.5, 3.0, -9.7, 15, 3.2, 0, 'tile', bottom='plaster')
    m.box(9, 3.0, -9.7, 11.5, 3.2, -8, 'tile', bottom='plaster')
    m.box(-15, 6.2, -9.7, 9, 6.4, 9.7, 'carpet', bottom='plaster')
    m.box(9, 6.2, 0, 15, 6.4, 9.7, 'tile', bottom='plaster')
    m.box(9, 6.2, -9.7, 15, 6.4, -8, 'tile', bottom='plaster')
    m.box(-15.3, 9.4, -10, 9, 9.6, 10, 'gravel', bottom='plaster')
    m.box(9, 9.4, 0, 15.3, 9.6, 10, 'gravel', bottom='plaster')
    m.box(11.5, 9.4, -10, 15.3, 9.6, 0, 'gravel', bottom='plaster')
    m.box(9, 9.4, -10, 11.5, 9.6, -8, 'gravel', bottom='plaster')
    m.c('Stairwell ramps and the wall between them.')
    m.ramp(9, -8, 11.5, 0, 0, 0.05, 3.2, '+z', 'concrete')
    m.ramp(12, -8, 14.7, 0, 3.2, 3.25, 6.4, '-z', 'concrete')
    m.ramp(9, -8, 11.5, 0, 6.2, 6.45, 9.6, '+z', 'concrete')
    m.box(11.5, 0, -8, 12, 9.4, 0, 'plaster')
    m.c('Roof parapet and a roof hut.')
    m.box(-15.3, 9.6, -10, 15.3, 10.7, -9.7, 'brick', bottom='brick')
    m.box(-15.3, 9.6, 9.7, 15.3, 10.7, 10, 'brick', bottom='brick')
    m.box(-15.3, 9.6, -9.7, -15, 10.7, 9.7, 'brick', bottom='brick')
    m.box(-6, 9.6, 2, -2, 11.8, 6, 'metal')
    m.c('Offices: a partition per floor with a door, desks and cabinets.')
    for y in (0.0, 3.2, 6.4):
        m.wall(-2, -9.7, -1.8, 9.7, 3.0 if y < 6 else 2.99, 'plaster', y0=y, doors=[(-4, 1.2, 2.5), (5, 1.2, 2.5)])
        m.box(-12, y, -5, -9, y + 0.8, -4, 'wood')
        m.box(3, y, 4, 6, y + 0.8, 5, 'wood')
    m.box(-14.5, 0, 6, -13.5, 2, 9, 'metal')
    m.box(6, 3.2, -7, 8, 5.0, -6, 'metal')
    m.c('On the street: cars and a low wall.')
    m.box(-24, 0, -20, -19.6, 1.5, -18.2, 'metal')
    m.box(18, 0, -24, 22.4, 1.5, -22.2, 'metal')
    m.box(-26, 0, 14, -25, 1.2, 22, 'concrete')
    m.box(20, 0, 14, 24, 1.2, 15, 'concrete')
    m.write()

    inside = [(-10, -6, 90), (6, 6, -90), (-8, 6, 180), (4, -6, 0)]
    posts = [(x, z, h, y) for y in (0.0, 3.2, 6.4) for (x, z, h) in inside]

    ms = Mission(m, 'ext', 'BUILDING extermination')
    player(ms, 0, -26, 0)
    team(ms, 'k_a', GREEN_GALIL, 1)
    team(ms, 'k_b', GREEN_UZI, 1)
    squad(ms, ['k_a', 'k_b'], posts[:10] + [(-2, 8, 180, 9.6)])
    ms.guard('s0', -12, -20, 0, 'k_b')
    chains.extermination(ms, 'Clear the building floor by floor.')
    ms.write(['map1_ext', '!', '1',
              'Gunmen have taken an office block.',
              'Clear it floor by floor: the ramps',
              'in the east stairwell lead up to',
              'the roof. Expect them at every',
              'door and window.'])

    ms = Mission(m, 'kt', 'BUILDING kill the target')
    player(ms, 0, -26, 0)
    team(ms, 'k_boss', BOSS, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', GUARD_B, 1)
    ms.person('boss', -8, 0, 90, 'k_boss', route='boss_1', y=6.4)
    ms.route('boss_1', -8, 0, 'alert_guard', 'boss_2', 90, y=6.4)
    ms.route('boss_2', -2, -4, 'run', 'boss_3', y=6.4)
    ms.route('boss_3', 10, -9, 'run', 'boss_4', y=6.4)
    ms.route('boss_4', 10.2, 1, 'run', 'boss_5', y=9.6)
    ms.route('boss_5', -10, 1, 'guard', 'boss_5', y=9.6)
    squad(ms, ['k_a', 'k_b'], posts[2:12] + [(-12, 6, 90, 9.6)])
    chains.kill_target(ms, 'The man you want is on the top floor.', 'boss', 'Target down.')
    ms.write(['map1_kt', 'target_hage', '1',
              'A arms dealer holds a meeting on',
              'the top floor of this office',
              'block. His bodyguards are on every',
              'floor. Kill him. When he hears you',
              'he runs for the roof.'])

    ms = Mission(m, 'def', 'BUILDING defend target')
    player(ms, 4, 2, 180, y=3.2)
    team(ms, 'k_vip', VIP, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.guard('vip', -8, 2, 180, 'k_vip', y=3.2)
    up = [(8, -8.8), (10.2, -8.6), (10.2, 1, 3.2), (-1.9, 5, 3.2)]
    south = [(-6, -12), (-6, -8), (-1.9, -4)]
    waves(ms, ['k_a', 'k_b'], [[(-28, -28)] + south + up, [(28, -20)] + south + up,
                               [(-28, 28), (6, 14), (6, 8)] + up, [(28, 28), (6, 14), (6, 8), (-1.9, 5)],
                               [(-28, 0), (-20, 0), (-15.1, 0), (-12, 0), (-1.9, -4)] + up,
                               [(0, -29)] + south])
    chains.defend(ms, 'Keep the witness alive for two minutes.', 'vip', 120, 'The witness is dead.')
    ms.write(['map1_def', 'target_vipman', '1',
              'A witness hides on the first floor',
              'of this office block. Gunmen will',
              'storm the building from the street.',
              'Keep him alive for two minutes.'])


# ---------------------------------------------------------------------------------------
# map9 DUEL: a small symmetric arena, pillars, low walls and a raised centre.
@level
def map9():
    m = Map('map9', 'DUEL', ['stone', 'concrete', 'metal', 'stripe', 'tile', 'sandstone', 'darkconcrete',
                             'grime', 'plaster', 'brick'],
            ['An arena 40 x 40 walled 6 high; the centre platform (|x|, |z| < 4) is 1.2 high',
             'with ramps to the west and east; eight pillars and four low walls.'])
    for x0, z0 in ((-21, -21), (0, -21), (-21, 0), (0, 0)):
        m.ground(x0, z0, x0 + 21, z0 + 21, 'tile')
    m.c('Arena walls.')
    m.box(-21, 0, 20, 21, 6, 21, 'brick')
    m.box(-21, 0, -21, 21, 6, -20, 'brick')
    m.box(-21, 0, -20, -20, 6, 20, 'brick')
    m.box(20, 0, -20, 21, 6, 20, 'brick')
    m.c('The raised centre and its ramps.')
    m.box(-4, 0, -4, 4, 1.2, 4, 'concrete', top='stone')
    m.ramp(-9, -3, -4, 3, 0, 0.05, 1.2, '+x', 'stone')
    m.ramp(4, -3, 9, 3, 0, 0.05, 1.2, '-x', 'stone')
    m.c('Pillars and low walls.')
    for x, z in ((-10, -10), (10, -10), (-10, 10), (10, 10), (0, -13), (0, 13), (-15, 0), (15, 0)):
        m.box(x - 0.8, 0, z - 0.8, x + 0.8, 5, z + 0.8, 'sandstone')
    for x, z in ((-6, -8), (6, 8)):
        m.box(x - 2, 0, z - 0.3, x + 2, 1.2, z + 0.3, 'stripe')
    for x, z in ((-14, 8), (14, -8)):
        m.box(x - 0.3, 0, z - 2, x + 0.3, 1.2, z + 2, 'stripe')
    m.c('Corner alcoves.')
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box(sx * 17, 0, sz * 14, sx * 20, 3, sz * 14.5, 'darkconcrete')
    m.write()

    spots = [(0, 17, 180), (-17, 17, 135), (17, 17, -135), (-12, 4, 90), (12, 4, -90), (0, 2, 180, 1.2),
             (-6, 14, 160), (6, 14, -160), (-17, -10, 20), (17, -10, -20)]
    ms = Mission(m, 'ext', 'DUEL extermination')
    player(ms, 0, -17, 0)
    team(ms, 'k_a', GREEN_GALIL, 1)
    team(ms, 'k_b', GREEN_UZI, 1)
    squad(ms, ['k_a', 'k_b'], spots[:5])
    chains.extermination(ms, 'Five of them. Use the pillars.')
    ms.write(['map9_ext', '!', '4',
              'A closed arena. Five opponents wait',
              'at the far end. There is nowhere to',
              'hide but behind the pillars and',
              'the low walls. Last one standing.'])

    ms = Mission(m, 'ext2', 'DUEL extermination 2')
    player(ms, 0, -17, 0, kind=SCAR)
    team(ms, 'k_a', ELITE, 1)
    team(ms, 'k_b', SNIPER_B, 1)
    team(ms, 'k_c', SOLDIER_GREN, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], spots)
    chains.extermination(ms, 'Ten of the best. Good luck.')
    ms.write(['map9_ext2', '!', '4',
              'The same arena, harder opponents:',
              'ten elite soldiers, snipers and',
              'grenadiers. The raised centre sees',
              'everything; so does everyone who',
              'sees it.'])


# ---------------------------------------------------------------------------------------
# map13 MAZE: hedge and concrete walls on a grid of 8-unit cells (7 x 7), a court of the
# middle 3 x 3 cells. The maze is laid out by a fixed depth-first walk; patrol routes
# follow its passages from cell centre to cell centre.
MAZE_N, MAZE_CELL = 7, 8.0


def maze_layout():
    import random
    rnd = random.Random(13)
    n = MAZE_N
    seen = set()
    open_edges = set()
    stack = [(0, 0)]
    seen.add((0, 0))
    while stack:
        cx, cz = stack[-1]
        nb = [(cx + dx, cz + dz) for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))
              if 0 <= cx + dx < n and 0 <= cz + dz < n and (cx + dx, cz + dz) not in seen]
        if not nb:
            stack.pop()
            continue
        nxt = nb[rnd.randrange(len(nb))]
        open_edges.add(frozenset(((cx, cz), nxt)))
        seen.add(nxt)
        stack.append(nxt)
    # The court: the middle 3 x 3 cells open to each other; a few loops for flanking.
    for a in range(2, 5):
        for b in range(2, 5):
            if a < 4:
                open_edges.add(frozenset(((a, b), (a + 1, b))))
            if b < 4:
                open_edges.add(frozenset(((a, b), (a, b + 1))))
    for e in (((0, 3), (1, 3)), ((5, 3), (6, 3)), ((3, 0), (3, 1)), ((3, 5), (3, 6)), ((1, 5), (2, 5)),
              ((4, 1), (5, 1))):
        open_edges.add(frozenset(e))
    return open_edges


def cell_xz(c):
    h = MAZE_N * MAZE_CELL / 2
    return (-h + (c[0] + 0.5) * MAZE_CELL, -h + (c[1] + 0.5) * MAZE_CELL)


def maze_path(edges, a, b):
    from collections import deque
    prev = {a: None}
    q = deque([a])
    while q:
        c = q.popleft()
        if c == b:
            break
        for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            d = (c[0] + dx, c[1] + dz)
            if d not in prev and frozenset((c, d)) in edges and (d != (3, 3) or d == b):
                prev[d] = c
                q.append(d)
    path = [b]
    while prev[path[-1]] is not None:
        path.append(prev[path[-1]])
    return path[::-1]


def straighten(cells):
    """Drops the cell centres in the middle of straight runs."""
    out = [cells[0]]
    for i in range(1, len(cells) - 1):
        a, b, c = out[-1], cells[i], cells[i + 1]
        if (b[0] - a[0], b[1] - a[1]) != (0, 0) and (c[0] - b[0]) * (b[1] - a[1]) == (c[1] - b[1]) * (b[0] - a[0]) \
                and (a[0] == c[0] or a[1] == c[1]):
            continue
        out.append(b)
    out.append(cells[-1])
    return out


@level
def map13():
    edges = maze_layout()
    n, s = MAZE_N, MAZE_CELL
    h = n * s / 2
    m = Map('map13', 'MAZE', ['hedge', 'concrete', 'gravel', 'grass', 'stone', 'brick', 'darkconcrete',
                              'dirt', 'plaster', 'metal'],
            ['7 x 7 cells of 8 units; walls 3.5 high, hedge on the inside, concrete at the',
             'rim; the exit is a gap in the north rim at the middle column.'])
    for x0, z0 in ((-h - 6, -h - 6), (0, -h - 6), (-h - 6, 0), (0, 0)):
        m.ground(x0, z0, x0 + h + 6, z0 + h + 6, 'gravel')
    m.c('The rim; the north side has the exit gap.')
    m.box(-h - 0.5, 0, -h - 0.5, h + 0.5, 3.5, -h + 0.5, 'concrete')
    m.box(-h - 0.5, 0, -h + 0.5, -h + 0.5, 3.5, h + 0.5, 'concrete')
    m.box(h - 0.5, 0, -h + 0.5, h + 0.5, 3.5, h + 0.5, 'concrete')
    m.box(-h - 0.5, 0, h - 0.5, -2, 3.5, h + 0.5, 'concrete')
    m.box(2, 0, h - 0.5, h + 0.5, 3.5, h + 0.5, 'concrete')
    m.c('Hedges: runs of closed cell sides, merged into long walls.')
    # Vertical lines (between cell columns i-1 and i) and horizontal ones.
    for i in range(1, n):
        x = -h + i * s
        run = None
        for j in range(n + 1):
            closed = j < n and frozenset(((i - 1, j), (i, j))) not in edges
            if closed and run is None:
                run = j
            if not closed and run is not None:
                m.box(x - 0.4, 0, -h + run * s - 0.4, x + 0.4, 3.5, -h + j * s + 0.4, 'hedge', top='hedge')
                run = None
    for j in range(1, n):
        z = -h + j * s
        run = None
        for i in range(n + 1):
            closed = i < n and frozenset(((i, j - 1), (i, j))) not in edges
            if closed and run is None:
                run = i
            if not closed and run is not None:
                m.box(-h + run * s + 0.4, 0, z - 0.4, -h + i * s - 0.4, 3.5, z + 0.4, 'hedge', top='hedge')
                run = None
    m.c('The court: a fountain and four stone benches.')
    m.box(-2, 0, -2, 2, 0.8, 2, 'stone', top='metal')
    m.box(-0.5, 0.8, -0.5, 0.5, 2.2, 0.5, 'stone')
    for x, z in ((-4.5, -10.5), (4.5, 10.5), (-4.5, 10.5), (4.5, -10.5)):
        m.box(x - 1, 0, z - 0.3, x + 1, 1.1, z + 0.3, 'stone')
    m.write()
    return m, edges


def maze_missions(m, edges):
    def patrol_cells(ms, name, kind, a, b):
        cells = straighten(maze_path(edges, a, b))
        pts = [cell_xz(c) for c in cells] + [cell_xz(c) for c in cells[-2:0:-1]]
        ms.patrol(name, kind, pts)

    def guard_cell(ms, name, c, kind, heading=0):
        x, z = cell_xz(c)
        ms.guard(name, x + 1.5, z + 1.5, heading, kind)

    ms = Mission(m, 'ext', 'MAZE extermination')
    player(ms, *cell_xz((3, 0)), 0)
    team(ms, 'k_a', GREEN_GALIL, 1)
    team(ms, 'k_b', GREEN_UZI, 1)
    for i, c in enumerate([(0, 6), (6, 6), (6, 0), (0, 0), (3, 4), (1, 4), (5, 2)]):
        guard_cell(ms, 'g%d' % i, c, 'k_a' if i % 2 else 'k_b', 180)
    patrol_cells(ms, 'p0', 'k_a', (0, 5), (6, 5))
    patrol_cells(ms, 'p1', 'k_b', (6, 1), (2, 2))
    chains.extermination(ms, 'Hunt them down in the maze.')
    ms.write(['map13_ext', '!', '3',
              'Nine gunmen hide in the hedge maze',
              'of the old park. Hunt them down.',
              'The walls stop bullets; footsteps',
              'give you away.'])

    ms = Mission(m, 'cap', 'MAZE capture (dark)')
    player(ms, 0, -4.5, 180)
    team(ms, 'k_a', INSURGENT_SD, 1)
    team(ms, 'k_b', VIOLET, 1)
    ix, iz = cell_xz((6, 6))
    ms.weapon(ix + 1.5, iz + 1.5, 15, 13)
    for i, c in enumerate([(6, 6), (5, 5), (0, 6), (6, 3), (1, 1), (4, 0)]):
        guard_cell(ms, 'g%d' % i, c, 'k_a' if i % 2 else 'k_b', 225)
    patrol_cells(ms, 'p0', 'k_b', (6, 4), (6, 6))
    chains.capture(ms, 'The pistol is in the far north-east corner. Bring it to the fountain.',
                   (0, 0.02, -3.5))
    ms.write(['map13_cap', '!', '3',
              'Night. A pistol we need lies in the',
              'north-east corner of the maze,',
              'guarded by men with silenced guns.',
              'Bring it back to the fountain in',
              'the central court.'])

    ms = Mission(m, 'esc', 'MAZE escape (dark)')
    player(ms, 0, -4.5, 0)
    team(ms, 'k_a', INSURGENT_SD, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    for i, c in enumerate([(3, 5), (2, 6), (4, 6), (1, 3), (5, 4), (0, 5), (6, 5)]):
        guard_cell(ms, 'g%d' % i, c, 'k_a' if i % 2 else 'k_b', 180)
    patrol_cells(ms, 'p0', 'k_a', (0, 6), (6, 6))
    patrol_cells(ms, 'p1', 'k_b', (3, 4), (3, 6))
    ex, ez = cell_xz((3, 6))
    ms.raw('# The exit: the gap in the north rim.', 0)
    chains.escape(ms, 'Get out through the gap in the north wall.', (0, 0.02, ez + 4.2))
    ms.write(['map13_esc', '!', '3',
              'Night. You are trapped in the court',
              'at the middle of the maze. The only',
              'way out is the gap in the middle of',
              'the north wall. They are waiting',
              'between you and it.'])


_map13 = map13


@level
def map13():  # noqa: F811  (the level and its missions)
    m, edges = _map13()
    maze_missions(m, edges)


# ---------------------------------------------------------------------------------------
# map12 TUNNEL: a road tunnel along z (x -7..7, z -60..60, 6 high) with service bays in
# both walls and a control room behind the east wall at z = 0.
@level
def map12():
    m = Map('map12', 'TUNNEL', ['asphalt', 'whitetile', 'concrete', 'darkconcrete', 'stripe', 'metal', 'grime',
                                'glass', 'plaster', 'gravel'],
            ['Indoors, no sky. The road runs along z; kerbs 0.3 high line both walls; bays',
             'open at z -30, 20 (west) and -10, 40 (east); the control room door is at z 0.'])
    for x0, z0 in ((-20, -62), (0, -62), (-20, 0), (0, 0)):
        m.ground(x0, z0, x0 + 20, z0 + 62, 'asphalt')
    m.box(-20, 6, -62, 20, 7, 0, 'darkconcrete', bottom='darkconcrete')
    m.box(-20, 6, 0, 20, 7, 62, 'darkconcrete', bottom='darkconcrete')
    m.c('Kerbs and the tunnel walls with the bays and the control room door and window.')
    m.box(-7, 0, -60, -5.8, 0.3, 60, 'concrete')
    m.box(5.8, 0, -60, 7, 0.3, 60, 'concrete')
    m.wall(-8, -60, -7, 60, 6, 'whitetile', doors=[(-30, 6, 6), (20, 6, 6)])
    m.wall(7, -60, 8, 60, 6, 'whitetile', doors=[(-10, 6, 6), (40, 6, 6), (0, 1.2, 2.5), (3.5, 2.4, 2.2, 1.0)])
    for x0, x1, z in ((-12, -8, -30), (-12, -8, 20), (8, 12, -10), (8, 12, 40)):
        back = (x0, x0 + 0.5) if x0 < 0 else (x1 - 0.5, x1)
        m.box(back[0], 0, z - 3.5, back[1], 6, z + 3.5, 'grime')
        m.box(x0, 0, z - 3.5, x1, 6, z - 3, 'grime')
        m.box(x0, 0, z + 3, x1, 6, z + 3.5, 'grime')
        m.box(back[0] + (0.5 if x0 < 0 else -1.7), 0, z - 1, back[0] + (1.7 if x0 < 0 else -0.5), 1.4, z + 1, 'metal')
    m.c('Ends of the tunnel: closed by shutters.')
    m.box(-8, 0, 60, 8, 6, 61, 'metal')
    m.box(-8, 0, -61, 8, 6, -60, 'metal')
    m.c('The control room: consoles, lockers, a low ceiling.')
    m.box(8, 0, -6.5, 18.5, 3.2, -6, 'plaster')
    m.box(8, 0, 6, 18.5, 3.2, 6.5, 'plaster')
    m.box(18, 0, -6, 18.5, 3.2, 6, 'plaster')
    m.box(8, 3.2, -6.5, 18.5, 3.4, 6.5, 'concrete', bottom='plaster')
    m.box(8.5, 0, 2.5, 10, 1.0, 5, 'metal')
    m.box(14, 0, -5.5, 17.5, 1.0, -4.5, 'metal')
    m.box(17, 0, 1, 17.8, 2.2, 5, 'metal')
    m.c('Stranded cars and a lorry; a crash across the west lane.')
    for x, z, l in ((-4, -45, 4.4), (2, -36, 4.4), (-4.5, -12, 4.4), (2.5, 8, 4.4), (-4, 30, 4.4), (1.5, 46, 4.4)):
        m.box(x, 0, z, x + 1.8, 1.5, z + l, 'metal')
    m.box(1.5, 0, -24, 4, 3.2, -15, 'stripe', top='metal')
    m.box(-5, 0, 16, -0.6, 1.5, 17.8, 'metal')
    m.write()

    lanes = [(-2, -40, 0), (4, -28, 0), (-3, -20, 0), (0, -4, 0), (3, 14, 180), (-2, 24, 180), (4, 34, 180),
             (-2, 50, 180), (-9.5, -30, 90), (9.2, -12, -90), (-9.5, 17.5, 90), (9.2, 38, -90)]
    room = [(13, 0, -90), (16, 3, -90), (11, -3, -90)]

    ms = Mission(m, 'ext', 'TUNNEL extermination')
    player(ms, 0, -57, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', THUG, 1)
    squad(ms, ['k_a', 'k_b'], lanes[1:8:2] + lanes[8:10] + room[:1])
    chains.extermination(ms, 'Clear the tunnel, bays and control room included.')
    ms.write(['map12_ext', '!', '0',
              'Gunmen have closed the road tunnel.',
              'Clear it from the south end: the',
              'lanes, the service bays in both',
              'walls and the control room behind',
              'the east wall.'])

    ms = Mission(m, 'ext2', 'TUNNEL extermination 2')
    player(ms, 0, 57, 180, kind=SCAR)
    team(ms, 'k_a', SOLDIER_RPK, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    team(ms, 'k_c', INSURGENT_SD, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], lanes[:8] + lanes[8:] + room)
    chains.extermination(ms, 'Fifteen of them, well armed. Use the cars.')
    ms.write(['map12_ext2', '!', '0',
              'The tunnel again, from the north',
              'end, against soldiers with machine',
              'guns and grenades. The stranded',
              'cars are your only cover.'])

    ms = Mission(m, 'esc', 'TUNNEL escape (dark)')
    player(ms, 0, -57, 0, kind=BLUE)
    team(ms, 'k_a', INSURGENT_SD, 1)
    team(ms, 'k_b', VIOLET, 1)
    squad(ms, ['k_a', 'k_b'], lanes[:8] + lanes[8:11])
    chains.escape(ms, 'The lights are out. Reach the north end of the tunnel.', (0, 0.02, 57))
    ms.write(['map12_esc', '!', '0',
              'The power is cut and the tunnel is',
              'dark. You are at the south end; our',
              'truck waits beyond the north',
              'shutter. Get through alive. They',
              'carry silenced weapons.'])

    ms = Mission(m, 'kt', 'TUNNEL kill the target')
    player(ms, 0, 57, 180)
    team(ms, 'k_boss', BOSS, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', INSURGENT, 1)
    ms.guard('boss', 14, 1, -90, 'k_boss')
    squad(ms, ['k_a', 'k_b'], room[1:] + lanes[2:8] + lanes[9:10])
    chains.kill_target(ms, 'The man who cut the power sits in the control room. Kill him.', 'boss',
                       'Target down.')
    ms.write(['map12_kt', 'target_hage', '0',
              'The man who planned the tunnel',
              'siege runs it from the control',
              'room behind the east wall, half',
              'way down. Go in from the north end',
              'and kill him.'])


# ---------------------------------------------------------------------------------------
# map6 SUBWAY STATION: two tracks along z in a bed 1.2 below the platforms (x 5..14 on
# either side, z -30..30), a bridge and a ticket hall at 4.5 reached by ramps.
@level
def map6():
    m = Map('map6', 'SUBWAY STATION', ['tile', 'whitetile', 'concrete', 'metal', 'stripe', 'gravel', 'darkmetal',
                                       'glass', 'plaster', 'darkconcrete'],
            ['Indoors, no sky. Track bed at -1.2, platforms at 0, bridge and ticket hall at',
             '4.5 (ramps: west x -13..-10 from z 16 down to 4, east x 10..13 from z -16 to -4);',
             'steps from the track up to the platforms at z 24..28 (west), -28..-24 (east).'])
    m.box(-15, -2.2, -46, 0, -1.2, 46, 'gravel')
    m.box(0, -2.2, -46, 15, -1.2, 46, 'gravel')
    m.c('Platforms.')
    m.box(-14, -1.2, -30, -5, 0, 0, 'tile', extra='sides 4')
    m.box(-14, -1.2, 0, -5, 0, 30, 'tile', extra='sides 4')
    m.box(5, -1.2, -30, 14, 0, 0, 'tile', extra='sides 4')
    m.box(5, -1.2, 0, 14, 0, 30, 'tile', extra='sides 4')
    m.stairs(-5, 24, -3.5, 28, -1.2, 0, '-x', 4, 'stripe')
    m.stairs(3.5, -28, 5, -24, -1.2, 0, '+x', 4, 'stripe')
    m.c('Station walls, tunnel rock beyond the platform ends, the ceiling.')
    m.box(-15, -1.2, -46, -14, 8.5, 46, 'whitetile')
    m.box(14, -1.2, -46, 15, 8.5, 46, 'whitetile')
    m.box(-14, -1.2, 45, 14, 8.5, 46, 'darkconcrete')
    m.box(-14, -1.2, -46, 14, 8.5, -45, 'darkconcrete')
    m.box(-14, -1.2, 30, -5, 8.5, 45, 'darkconcrete')
    m.box(5, -1.2, 30, 14, 8.5, 45, 'darkconcrete')
    m.box(-14, -1.2, -45, -5, 8.5, -30, 'darkconcrete')
    m.box(5, -1.2, -45, 14, 8.5, -30, 'darkconcrete')
    m.box(-5, 4, 30, 5, 8.5, 31, 'darkconcrete')
    m.box(-5, 4, -31, 5, 8.5, -30, 'darkconcrete')
    m.box(-14, 8.5, -46, 14, 9.5, 46, 'plaster')
    m.c('Bridge and ticket hall at 4.5, with rails; the ramps down to the platforms.')
    m.box(-14, 4.3, -4, 14, 4.5, 4, 'tile', bottom='concrete')
    m.box(-14, 4.3, -14, 10, 4.5, -4, 'tile', bottom='concrete')
    m.box(-10, 4.5, 3.8, 10, 5.6, 4, 'metal', bottom='metal')
    m.box(-14, 4.5, -14, 10, 5.6, -13.8, 'glass', bottom='metal')
    m.ramp(-13, 4, -10, 16, 0, 0.05, 4.5, '-z', 'concrete')
    m.ramp(10, -16, 13, -4, 0, 0.05, 4.5, '+z', 'concrete')
    m.box(-4, 4.5, -10, 4, 5.5, -9.7, 'metal', bottom='metal')
    m.box(-10, 4.5, -12, -7, 7, -9, 'glass', top='metal')
    m.c('Pillars on the platforms, benches, a train on the east track.')
    for x in (-9, 9):
        for z in (-22, -10, 10, 22):
            m.box(x - 0.5, 0, z - 0.5, x + 0.5, 8.5, z + 0.5, 'whitetile')
    m.box(-13.5, 0, -4, -12.5, 0.5, 0, 'darkmetal')
    m.box(12.5, 0, 4, 13.5, 0.5, 8, 'darkmetal')
    m.box(0.6, -1.2, -22, 4.4, 2.6, -2, 'metal', top='darkmetal')
    m.write()

    west = [(-9, -26, 0), (-7, -16, 0), (-12, 2, 90), (-7, 18, 180), (-11, 27, 180)]
    east = [(9, 26, 180), (7, 16, 180), (12, -2, -90), (7, -16, 0), (11, -27, 0)]
    upper = [(0, 0, 0, 4.5), (-2, -8, 0, 4.5), (6, -12, 0, 4.5), (-12, -6, 90, 4.5)]
    track = [(-2.5, 12, 180, -1.2), (2.5, 20, 180, -1.2), (-2.5, -36, 0, -1.2)]

    ms = Mission(m, 'ext', 'SUBWAY STATION extermination')
    player(ms, -9, -27, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    squad(ms, ['k_a', 'k_b'], west[2:] + east[:4] + upper[:3] + track[:2])
    chains.extermination(ms, 'Clear the station: platforms, tracks, bridge and hall.')
    ms.write(['map6_ext', '!', '0',
              'Gunmen hold the subway station. You',
              'come up the west platform from the',
              'south. Clear both platforms, the',
              'tracks, the bridge and the ticket',
              'hall. Mind the drop to the tracks.'])

    ms = Mission(m, 'kt', 'SUBWAY STATION kill the target')
    player(ms, -9, 27, 180)
    team(ms, 'k_boss', INSURGENT_SD, 1)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.person('boss', 0, -8, 0, 'k_boss', route='boss_1', y=4.5)
    ms.route('boss_1', 0, -8, 'alert_guard', 'boss_2', 0, y=4.5)
    ms.route('boss_2', 11.5, -3, 'run', 'boss_3', y=4.5)
    ms.route('boss_3', 11.5, -17, 'run', 'boss_3b')
    ms.route('boss_3b', 11.5, -26, 'run', 'boss_4')
    ms.route('boss_4', 7, -26, 'run', 'boss_5')
    ms.route('boss_5', 2.5, -26, 'run', 'boss_6', y=-1.2)
    ms.route('boss_6', 2.5, -43, 'run', 'boss_7', y=-1.2)
    ms.route('boss_7', 2.5, -43, 'guard', 'boss_7', y=-1.2)
    squad(ms, ['k_a', 'k_b'], west[:2] + east[1:] + upper[2:] + track[1:2])
    chains.kill_target(ms, 'Kill the bomber on the ticket hall before he flees down the tunnel.',
                       'boss', 'The bomber is dead.', escape=(2.5, -1.18, -43))
    ms.write(['map6_kt', 'target_islam2', '0',
              'The bomber waits in the ticket',
              'hall. When he is alarmed he runs',
              'down to the east platform and off',
              'into the south tunnel along the',
              'track. Stop him.'])


# ---------------------------------------------------------------------------------------
# map11 SCHOOL: a wing of classrooms along a corridor (ceiling 3.0), a computer room and a
# staff room at its east end, the gym (7 high, with a gallery) beyond; a yard around.
@level
def map11():
    m = Map('map11', 'SCHOOL', ['tile', 'plaster', 'wood', 'whitetile', 'brick', 'metal', 'glass', 'carpet',
                                'concrete', 'roof'],
            ['Corridor along x (z -2..2, x -30..10); classrooms north and south of it,',
             'computer room north-east (x 0..10), gym x 10..30 with a gallery at 3.2 on its',
             'east side (ramp from z -12 up to 0). Low ceilings: persons get extra probes.'])
    for x0, z0 in ((-42, -30), (0, -30), (-42, 0), (0, 0)):
        m.ground(x0, z0, x0 + 42, z0 + 30, 'concrete')
    m.box(-30, 0, -12, 10, 0.02, 12, 'tile', bottom=-1)
    m.c('Corridor walls with a door to each room.')
    m.wall(-30, 2, 10, 2.2, 3, 'plaster', doors=[(-25, 1.2, 2.5), (-15, 1.2, 2.5), (-5, 1.2, 2.5), (5, 1.2, 2.5)])
    m.wall(-30, -2.2, 10, -2, 3, 'plaster', doors=[(-25, 1.2, 2.5), (-15, 1.2, 2.5), (-5, 1.2, 2.5), (5, 1.2, 2.5)])
    for x in (-20, -10, 0):
        m.box(x - 0.1, 0, 2.2, x + 0.1, 3, 12, 'plaster')
        m.box(x - 0.1, 0, -12, x + 0.1, 3, -2.2, 'plaster')
    m.c('Outer walls of the wing: windows north and south, the main door west.')
    m.wall(-30.3, 12, 10, 12.3, 3, 'brick', doors=[(-25, 3, 1.4, 1.0), (-15, 3, 1.4, 1.0), (-5, 3, 1.4, 1.0)])
    m.wall(-30.3, -12.3, 10, -12, 3, 'brick', doors=[(-25, 3, 1.4, 1.0), (-15, 3, 1.4, 1.0), (5, 3, 1.4, 1.0)])
    m.wall(-30.3, -12, -30, 12, 3, 'brick', doors=[(0, 2, 2.5)])
    m.box(-30.3, 3, -12.3, 10.3, 3.3, 12.3, 'roof', bottom='whitetile')
    m.c('The gym: a door from the corridor and one to the yard; the gallery and its ramp.')
    m.wall(10, -12, 10.3, 12, 7, 'brick', doors=[(0, 2, 2.5)])
    m.box(10.3, 0, 12, 30.3, 7, 12.3, 'brick')
    m.box(10.3, 0, -12.3, 30.3, 7, -12, 'brick')
    m.wall(30, -12, 30.3, 12, 7, 'brick', doors=[(6, 2, 2.5)])
    m.box(10, 7, -12.3, 30.3, 7.3, 12.3, 'roof', bottom='metal')
    m.box(10.3, 0, -12, 30, 0.02, 12, 'wood', bottom=-1)
    m.ramp(26, -12, 30, 0, 0.02, 0.07, 3.2, '+z', 'wood')
    m.box(26, 3.0, 0, 30, 3.2, 12, 'wood', bottom='wood')
    m.box(25.8, 3.2, 0, 26, 4.3, 12, 'metal', bottom='metal')
    m.box(14, 0, -3, 16, 1.2, -1, 'carpet')
    m.box(12, 0, 9, 22, 0.45, 10, 'wood')
    m.box(12, 0, -10, 22, 0.45, -9, 'wood')
    m.c('Desks in the classrooms, computer desks, the staff table.')
    for x0 in (-28, -18, -8):
        for z in (5, 8.5, -6, -9.5):
            m.box(x0 + 1, 0, z, x0 + 7, 0.75, z + 0.8, 'wood')
    m.box(2, 0, 9, 9, 0.75, 10, 'metal')
    m.box(2, 0, 5, 9, 0.75, 6, 'metal')
    m.box(3, 0, -9, 8, 0.75, -6, 'wood')
    m.write()

    rooms = [(-25, 10, 180), (-15, 4, 180), (-5, 10, 180), (-25, -4, 0), (-15, -11, 0), (-5, -4, 0),
             (5, 7.5, -90), (5, -4, 0)]
    corridor = [(-20, 0, 90), (0, 0, -90), (8, 0, -90)]
    gym = [(20, 4, -90), (20, -6, -90), (28, 8, -90, 3.2), (24, 0, -90)]

    ms = Mission(m, 'ext', 'SCHOOL extermination')
    player(ms, -36, 0, 90)
    team(ms, 'k_a', THUG, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    squad(ms, ['k_a', 'k_b'], rooms[:6] + corridor[1:2] + gym[:2])
    chains.extermination(ms, 'Clear the school room by room.')
    ms.write(['map11_ext', '!', '1',
              'Armed men have taken the school at',
              'night. Go in by the main door in',
              'the west and clear it room by room:',
              'six classrooms, the computer room,',
              'the staff room and the gym.'])

    ms = Mission(m, 'ext2', 'SCHOOL extermination 2')
    player(ms, 36, 6, -90, kind=SCAR)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', INSURGENT_SD, 1)
    team(ms, 'k_c', SOLDIER_GREN, 1)
    squad(ms, ['k_a', 'k_b', 'k_c'], gym[2:] + rooms + corridor)
    chains.extermination(ms, 'They hold the whole school. Start from the gym.')
    ms.write(['map11_ext2', '!', '1',
              'Insurgents hold the whole school.',
              'You go in from the yard through',
              'the gym. Watch the gallery above',
              'the gym floor, and the corridor:',
              'it is one long line of fire.'])

    ms = Mission(m, 'de', 'SCHOOL destroy')
    player(ms, -36, 0, 90)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.obj('pc1', 3, 9.5, 4)
    ms.obj('pc2', 7, 9.5, 5)
    ms.obj('pc3', 5, 5.5, 6)
    ms.obj('box1', 15, -2, 8, y=1.2)
    squad(ms, ['k_a', 'k_b'], rooms[2:3] + rooms[5:] + corridor + gym[:2])
    chains.destroy(ms, 'Destroy the three computers and the box of files in the gym.',
                   ['pc1', 'pc2', 'pc3', 'box1'])
    ms.write(['map11_de', '!', '1',
              'A gang runs its business from the',
              'school computer room (north-east',
              'end of the corridor). Destroy the',
              'three computers there and the box',
              'of files on the vaulting box in',
              'the gym.'])


# ---------------------------------------------------------------------------------------
# map15 OFFICE: one office floor under a 3.0 ceiling. Lift lobby west, open-plan
# cubicles north, glass meeting rooms north-east, the manager's office and the server
# room south.
@level
def map15():
    m = Map('map15', 'OFFICE', ['carpet', 'plaster', 'glass', 'tile', 'metal', 'wood', 'concrete', 'whitetile',
                                'darkconcrete', 'stripe'],
            ['Indoors, no sky. x -25..25, z -15..15, ceiling at 3.0. Lift lobby x < -17;',
             'meeting rooms x 10..25, z 5..15; manager x -16..0, z < -6; servers x 12..25, z < -5.'])
    m.ground(-26, -16, 0, 16, 'carpet')
    m.ground(0, -16, 26, 16, 'carpet')
    m.box(-26, 3, -16, 26, 3.3, 16, 'whitetile')
    m.box(-26, 0, 15, 26, 3, 16, 'glass')
    m.box(-26, 0, -16, 26, 3, -15, 'glass')
    m.box(-26, 0, -15, -25, 3, 15, 'concrete')
    m.box(25, 0, -15, 26, 3, 15, 'glass')
    m.c('Lift lobby: its wall with a wide opening, lift doors, a desk.')
    m.wall(-17, -15, -16.8, 15, 3, 'plaster', doors=[(0, 4, 2.6)])
    m.box(-25, 0, -4, -24.8, 2.4, -1, 'metal')
    m.box(-25, 0, 1, -24.8, 2.4, 4, 'metal')
    m.box(-21, 0, -8, -19, 1.1, -5, 'wood')
    m.c('Cubicles: two rows with a spine and dividers 1.5 high, desks.')
    m.box(-15, 0, 8.9, 8, 1.5, 9.1, 'carpet', extra='sides 2')
    for x in (-12, -6, 0, 6):
        m.box(x - 0.1, 0, 4, x + 0.1, 1.5, 14, 'carpet', extra='sides 2')
    for x in (-14, -8, -2, 4):
        m.box(x, 0, 12.5, x + 3, 0.75, 14, 'wood')
        m.box(x, 0, 4, x + 3, 0.75, 5.5, 'wood')
    m.c('Glass meeting rooms.')
    m.wall(10, 5, 25, 5.2, 3, 'glass', doors=[(13, 1.2, 2.5), (21, 1.2, 2.5)])
    m.box(10, 0, 5.2, 10.2, 3, 15, 'glass')
    m.box(17.4, 0, 5.2, 17.6, 3, 15, 'glass')
    m.box(12, 0, 9, 16, 0.75, 12, 'wood')
    m.box(19.5, 0, 9, 23.5, 0.75, 12, 'wood')
    m.c("The manager's office.")
    m.wall(-16, -6.2, 0, -6, 3, 'plaster', doors=[(-4, 1.2, 2.5)])
    m.box(-0.2, 0, -15, 0, 3, -6.2, 'plaster')
    m.box(-12, 0, -12, -8, 0.8, -10, 'wood')
    m.c('Server room: racks in two rows.')
    m.wall(12, -5.2, 25, -5, 3, 'metal', doors=[(14, 1.2, 2.5)])
    m.box(12, 0, -15, 12.2, 3, -5.2, 'metal')
    for x in (16, 20):
        m.box(x, 0, -13, x + 1, 2.2, -7, 'metal')
    m.c('Kitchen counter and copier.')
    m.box(2, 0, -14.5, 9, 0.9, -13.5, 'tile')
    m.box(6, 0, -2.5, 7.2, 1.2, -1.3, 'metal')
    m.write()

    floor = [(-14, 2, 90), (-3, 7, 180), (9, 2, -90), (3, 11, 180), (-9, -3, 90), (11, -2, -90)]
    meet = [(14, 7, 180), (22, 8, 180)]
    boss_room = [(-6, -9, 0), (-14, -13, 45)]
    servers = [(14, -8, 0), (23, -13, -45), (18.5, -10, 0)]

    ms = Mission(m, 'def', 'OFFICE defend target')
    player(ms, 14, 3, 0)
    team(ms, 'k_vip', VIP, 0)
    team(ms, 'k_a', GUARD_B, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.guard('vip', 14, 13, 180, 'k_vip')
    waves(ms, ['k_a', 'k_b'], [[(-23, -2), (-16, 0), (-3, 2), (8, 3)], [(-23, 2), (-16, 1), (-8, 2.5), (9, 2)],
                               [(-23, -10), (-23, -3), (-16, -1), (4, -1)], [(-22, 10), (-20, 1), (-16, 1), (-4, 3), (11, 4)],
                               [(-21, 0), (-15, 0), (9, 3), (13, 4)]])
    chains.defend(ms, 'Keep the chairman in the meeting room alive for a minute.', 'vip', 60,
                  'The chairman is dead.')
    ms.write(['map15_def', 'target_vipman', '0',
              'The chairman is in the first glass',
              'meeting room. Gunmen are coming up',
              'in the lifts. Keep him alive for',
              'one minute until help arrives.'])

    ms = Mission(m, 'kt', 'OFFICE kill the target')
    player(ms, -22, 0, 90)
    team(ms, 'k_boss', GUARD_SUIT, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', GUARD_B, 1)
    ms.guard('boss', -10, -9, 0, 'k_boss')
    squad(ms, ['k_a', 'k_b'], boss_room[1:] + floor[:3] + meet[:1] + servers[:1])
    chains.kill_target(ms, 'The manager is in his office, south of the lobby.', 'boss', 'Target down.')
    ms.write(['map15_kt', 'target_riiman_k', '0',
              'The manager who sold us out works',
              'late in his office south of the',
              'open floor. His guards are spread',
              'over the floor. Kill him.'])

    ms = Mission(m, 'kt2', 'OFFICE kill the target 2')
    player(ms, 24, 13.5, 180)
    team(ms, 'k_boss', VIP_GUN, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', INSURGENT_SD, 1)
    ms.person('boss', 18.5, -6.5, 180, 'k_boss', route='boss_1')
    ms.route('boss_1', 18.5, -6.5, 'alert_guard', 'boss_1b', 180)
    ms.route('boss_1b', 14, -6.5, 'run', 'boss_2')
    ms.route('boss_2', 14, -4, 'run', 'boss_3')
    ms.route('boss_3', -10, -3, 'run', 'boss_4')
    ms.route('boss_4', -23, 0, 'run', 'boss_5')
    ms.route('boss_5', -23, 0, 'guard', 'boss_5')
    squad(ms, ['k_a', 'k_b'], servers[:2] + floor + boss_room[:1] + meet[1:])
    chains.kill_target(ms, 'Kill him in the server room before he gets to the lifts.', 'boss',
                       'Target down.', escape=(-23, 0.02, 0))
    ms.write(['map15_kt2', 'target_vipman', '0',
              'The owner is wiping the servers in',
              'the server room, south-east. When',
              'he hears you he runs for the lifts',
              'in the west. Do not let him reach',
              'them.'])

    ms = Mission(m, 're', 'OFFICE release')
    player(ms, -22, 0, 90)
    team(ms, 'k_pri', WOMAN, 1)
    team(ms, 'k_a', GUARD_SUIT, 1)
    team(ms, 'k_b', MP5_SHIRT, 1)
    ms.person('pris', 23, -8, -90, 'k_pri', route='pris_post')
    ms.route('pris_post', 23, -8, 'guard', 'pris_follow', -90)
    ms.route('pris_follow', 23, -8, 'follow', 'me')
    squad(ms, ['k_a', 'k_b'], servers[:1] + [servers[2]] + floor[2:] + meet + boss_room[:1])
    chains.release(ms, 'The hostage is in the server room. Get her to the lifts.', 'pris', 'pris_post',
                   (23, 0.02, -8), (-22, 0.02, 0))
    ms.write(['map15_re', 'target_woman', '0',
              'They hold a hostage in the server',
              'room at the far south-east corner.',
              'Reach her and she will follow you.',
              'Bring her back to the lifts alive.'])


# ---------------------------------------------------------------------------------------
# map3 DESERT TOWN: mud-brick houses on narrow lanes around a market square, a town
# wall with gates north and south, and a roof terrace reached by a ramp in the west.
@level
def map3():
    m = Map('map3', 'DESERT TOWN', ['sand', 'adobe', 'adobelight', 'wood', 'stone', 'plaster', 'awning', 'dirt',
                                    'crate', 'sandstone'],
            ['Gates at x -1.5..1.5 in the south and north walls; the square spans |x|, |z| < 12;',
             'houses C (north), F (south) and J (east) can be entered; the roof terrace of the',
             'west house (3.5 high) is reached by the ramp at x -34..-31.'])
    for x0, z0 in ((-45, -45), (0, -45), (-45, 0), (0, 0)):
        m.ground(x0, z0, x0 + 45, z0 + 45, 'sand')
    m.box(-12, 0, -12, 12, 0.05, 12, 'dirt', bottom=-1)
    m.c('The town wall with two gates.')
    for z0 in (-41, 40):
        m.box(-41, 0, z0, -1.5, 4, z0 + 1, 'sandstone')
        m.box(1.5, 0, z0, 41, 4, z0 + 1, 'sandstone')
    m.box(-41, 0, -40, -40, 4, 40, 'sandstone')
    m.box(40, 0, -40, 41, 4, 40, 'sandstone')
    m.c('Closed houses, 4 high.')
    for x0, z0, x1, z1, t in ((-30, 15, -18, 30, 'adobe'), (-15, 15, -3, 30, 'adobelight'), (15, 15, 30, 30, 'adobe'),
                              (-30, -30, -18, -15, 'adobelight'), (0, -30, 12, -15, 'adobe'),
                              (15, -30, 30, -15, 'adobelight')):
        m.box(x0, 0, z0, x1, 4, z1, t, top='stone')
    m.c('House C (north of the square): door south, window east.')
    m.wall(0, 15, 12, 15.3, 3.5, 'adobe', doors=[(6, 1.2, 2.5)])
    m.wall(0, 29.7, 12, 30, 3.5, 'adobe')
    m.box(0, 0, 15.3, 0.3, 3.5, 29.7, 'adobe')
    m.wall(11.7, 15.3, 12, 29.7, 3.5, 'adobe', doors=[(24, 1.2, 1.2, 1.1)])
    m.box(0, 3.5, 15, 12, 3.8, 30, 'wood', top='stone')
    m.box(2, 0, 26, 5, 0.8, 28, 'wood')
    m.c('House F (south of the square): door north.')
    m.wall(-15, -15.3, -3, -15, 3.5, 'adobelight', doors=[(-9, 1.2, 2.5)])
    m.wall(-15, -30, -3, -29.7, 3.5, 'adobelight')
    m.box(-15, 0, -29.7, -14.7, 3.5, -15.3, 'adobelight')
    m.box(-3.3, 0, -29.7, -3, 3.5, -15.3, 'adobelight')
    m.box(-15, 3.5, -30, -3, 3.8, -15, 'wood', top='stone')
    m.box(-13, 0, -28, -10, 0.8, -26, 'wood')
    m.c('House J (east of the square): door west, a back room.')
    m.wall(15, -10, 15.3, 10, 3.5, 'adobe', doors=[(0, 1.2, 2.5)])
    m.wall(29.7, -10, 30, 10, 3.5, 'adobe')
    m.box(15.3, 0, -10, 29.7, 3.5, -9.7, 'adobe')
    m.box(15.3, 0, 9.7, 29.7, 3.5, 10, 'adobe')
    m.wall(22, -9.7, 22.3, 9.7, 3.5, 'plaster', doors=[(4, 1.2, 2.5)])
    m.box(15, 3.5, -10, 30, 3.8, 10, 'wood', top='stone')
    m.c('West house with its roof terrace (3.5), parapet, and the ramp up to it.')
    m.box(-30, 0, -10, -16, 3.5, 10, 'adobe', top='stone')
    m.box(-30, 3.5, -10, -16, 4.6, -9.7, 'adobe', bottom='adobe')
    m.box(-16.3, 3.5, -9.7, -16, 4.6, 10, 'adobe', bottom='adobe')
    m.ramp(-34, -10, -31, 4, 0, 0.05, 3.5, '+z', 'adobelight')
    m.box(-34, 0, 4, -30, 3.5, 8, 'adobelight', top='stone')
    m.c('Market stalls: tables under awnings on the square.')
    for x, z in ((-8, -6), (4, -6), (-8, 5), (4, 5)):
        m.box(x, 0, z, x + 4, 0.9, z + 1.2, 'wood')
        m.box(x - 0.3, 2.5, z - 0.8, x + 4.3, 2.7, z + 2.0, 'awning', bottom='awning')
        m.box(x, 0, z + 1.6, x + 0.2, 2.5, z + 1.8, 'wood')
    m.box(-1, 0, -1, 1, 0.9, 1, 'stone')
    m.c('Crates and jars in the lanes.')
    m.box(-17, 0, 31, -16, 1.2, 32.2, 'crate')
    m.box(13, 0, -33, 14.2, 1.2, -32, 'crate')
    m.box(-36, 0, 20, -35, 1.2, 24, 'crate')
    m.box(34, 0, -22, 35.2, 1.2, -20.8, 'crate')
    m.write()

    square = [(-10, 0, 90), (10, -2, -90), (0, 9, 180), (-3, -9, 0), (8, 10, 180)]
    lanes = [(-16.5, 20, 180), (13.5, 25, 180), (-1.5, 34, 180), (-16.5, -22, 0), (13.5, -22, 0),
             (-36, 0, 90), (36, 10, -90), (0, -36, 0)]
    inside = [(6, 20, 180), (-9, -20, 0), (19, 5, -90), (26, -4, -90)]
    roof = [(-22, 0, 90, 3.5), (-20, 6, 90, 3.5)]

    ms = Mission(m, 'ext', 'DESERT TOWN extermination')
    player(ms, 0, -43, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', THUG, 1)
    squad(ms, ['k_a', 'k_b'], square[:4] + lanes[:2] + lanes[3:5] + inside[:3] + roof[:1])
    chains.extermination(ms, 'Clear the town: lanes, square, houses and the roof.')
    ms.write(['map3_ext', '!', '5',
              'Insurgents have taken the town.',
              'Come in by the south gate and clear',
              'the lanes, the market square and',
              'the houses. One of them watches',
              'from the roof terrace in the west.'])

    ms = Mission(m, 'kt', 'DESERT TOWN kill the target')
    player(ms, 0, -43, 0)
    team(ms, 'k_boss', INSURGENT, 1)
    team(ms, 'k_a', INSURGENT_SD, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.person('boss', 6, 22, 180, 'k_boss', route='boss_1')
    ms.route('boss_1', 6, 22, 'alert_guard', 'boss_2', 180)
    ms.route('boss_2', 6, 13.5, 'run', 'boss_3')
    ms.route('boss_3', 13.5, 13.5, 'run', 'boss_4')
    ms.route('boss_4', 13.5, 34, 'run', 'boss_5')
    ms.route('boss_5', 0, 37, 'run', 'boss_6')
    ms.route('boss_6', 0, 43, 'run', 'boss_7')
    ms.route('boss_7', 0, 43, 'guard', 'boss_7')
    squad(ms, ['k_a', 'k_b'], square + lanes[:2] + roof + inside[2:3])
    chains.kill_target(ms, 'Kill the leader in the house north of the square.', 'boss',
                       'The leader is dead.', escape=(0, 0.02, 43))
    ms.write(['map3_kt', 'target_islam', '5',
              'The insurgent leader hides in the',
              'house on the north side of the',
              'market square. If he is alarmed he',
              'runs for the north gate. Kill him',
              'before he leaves the town.'])

    ms = Mission(m, 'def', 'DESERT TOWN defend target')
    player(ms, 19, -3, -90)
    team(ms, 'k_ally', CIVIL, 0)
    team(ms, 'k_a', INSURGENT, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.guard('ally', 26, 4, -90, 'k_ally')
    waves(ms, ['k_a', 'k_b'], [[(0, -43), (0, -36), (-1.5, -30), (-1.5, -13), (13, -10), (13, -1), (17, 0)],
                               [(0, 43), (0, 36), (-1.5, 30), (-1.5, 14), (10, 12), (13.5, 0), (17, 0)],
                               [(-36, -30), (-36, -12), (-14, -12), (13, 1)],
                               [(36, 30), (36, 12), (14, 12), (14, 2)],
                               [(36, -30), (36, -12), (14, -12), (14, -2)],
                               [(-22, 0, 3.5), (-22, 8, 3.5), (-32, 6, 3.5), (-32.5, -9.8), (-32.5, -11.5), (-14, -12), (12, -9)]])
    chains.defend(ms, 'Keep the doctor in the east house alive for 90 seconds.', 'ally', 90,
                  'The doctor is dead.')
    ms.write(['map3_def', 'target_riiman', '5',
              'Our doctor treats the wounded in',
              'the east house on the square. The',
              'insurgents will come from both',
              'gates and the lanes. Keep him',
              'alive for 90 seconds.'])


# ---------------------------------------------------------------------------------------
# map14 RUINS: a bombed town under a red sky. Broken walls, rubble mounds, a collapsed
# church (north) whose fallen roof makes a ramp up to its wall top, a tower stub.
@level
def map14():
    m = Map('map14', 'RUINS', ['dirt', 'stone', 'brick', 'plaster', 'darkconcrete', 'gravel', 'wood', 'roof',
                               'grass', 'sandstone'],
            ['The church nave spans x -10..10, z 15..40 with its door in the south front;',
             'the fallen roof leans from the floor at x 2 up to the east wall top at x 9.'])
    for x0, z0 in ((-45, -45), (0, -45), (-45, 0), (0, 0)):
        m.ground(x0, z0, x0 + 45, z0 + 45, 'dirt')
    m.c('What is left of the town wall.')
    m.box(-45, 0, 44, 45, 3, 45, 'stone')
    m.box(-45, 0, -45, 45, 3, -44, 'stone')
    m.box(-45, 0, -44, -44, 3, 44, 'stone')
    m.box(44, 0, -44, 45, 3, 44, 'stone')
    m.c('The church: front with a doorway, broken side walls, apse wall, tower stub.')
    m.wall(-10, 15, 10, 16, 7, 'sandstone', doors=[(0, 3, 4.5)])
    m.box(-10, 0, 16, -9, 6, 24, 'sandstone')
    m.box(-10, 0, 27, -9, 3, 33, 'sandstone')
    m.box(-10, 0, 36, -9, 7, 40, 'sandstone')
    m.box(9, 0, 16, 10, 3, 30, 'sandstone')
    m.box(9, 0, 33, 10, 5, 40, 'sandstone')
    m.box(-10, 0, 39, 10, 8, 40, 'sandstone')
    m.ramp(2, 22, 9, 30, 0, 0.05, 3, '+x', 'roof')
    m.box(-14, 0, 11, -10, 10, 15, 'stone')
    m.box(-2, 0, 35, 2, 1.2, 37, 'stone')
    m.box(-6, 0, 26, -4, 0.5, 30, 'wood')
    m.c('Ruined houses: corners of walls left standing.')
    for x0, z0, t in ((-35, -30, 'brick'), (20, -32, 'plaster'), (-34, 5, 'plaster'), (22, 4, 'brick')):
        m.wall(x0, z0, x0 + 12, z0 + 0.4, 4.5, t, doors=[(x0 + 4, 1.2, 2.5)])
        m.box(x0, 0, z0 + 0.4, x0 + 0.4, 3.5, z0 + 9, t)
        m.box(x0 + 6, 0, z0 + 9, x0 + 12, 2.0, z0 + 9.4, t)
        m.box(x0 + 11.6, 0, z0 + 0.4, x0 + 12, 1.3, z0 + 5, t)
    m.c('Rubble mounds (two slopes each) and broken walls in the streets.')
    for x, z in ((-8, -18), (12, -6), (-22, 26)):
        m.ramp(x - 3, z - 2, x, z + 2, 0, 0.05, 1.2, '+x', 'gravel')
        m.ramp(x, z - 2, x + 3, z + 2, 0, 0.05, 1.2, '-x', 'gravel')
    for x0, z0, x1, z1, h in ((-4, -6, 4, -5.5, 2.2), (-20, -12, -19.5, -4, 1.3), (28, 20, 36, 20.5, 2.8),
                              (4, -34, 12, -33.5, 1.2), (-30, 30, -29.5, 38, 3.5), (16, 36, 22, 36.5, 1.1)):
        m.box(x0, 0, z0, x1, h, z1, 'darkconcrete')
    m.c('A burnt-out car and sandbags.')
    m.box(-2, 0, -26, 0, 1.4, -21.6, 'roof')
    m.box(14, 0, 12, 18, 1.2, 13, 'gravel')
    m.write()

    streets = [(0, -12, 0), (-14, -20, 45), (8, -16, -45), (-26, 12, 90), (26, 16, -90), (-14, 4, 90), (16, -2, -90)]
    church = [(-4, 20, 180), (4, 34, 180), (-6, 36, 180), (6, 26, -90, 3)]
    houses = [(-30, -26, 45), (26, -28, -45), (-30, 9, 90), (28, 8, -90)]

    ms = Mission(m, 'ext', 'RUINS extermination')
    player(ms, 0, -40, 0, kind=SOLDIER_RPK)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_z', ZOMBIE1, 1)
    team(ms, 'k_z2', ZOMBIE2, 1)
    squad(ms, ['k_a'], streets[:3] + church[:2] + houses[:2])
    patrols(ms, ['k_z', 'k_z2'], [[(-18, -2), (-18, 8), (-2, 8)], [(18, -2), (18, 8), (2, 8)]])
    ms.weapon(2, -40, 13, 4)
    chains.extermination(ms, 'Clear the ruins. Not everything out there is a soldier.')
    ms.write(['map14_ext', 'target_zombie1', '4',
              'The town was bombed last week.',
              'Soldiers are looting the ruins, and',
              'something else walks there at',
              'night. Kill them all. Grenades lie',
              'at your start.'])

    ms = Mission(m, 're', 'RUINS release')
    player(ms, 0, -40, 0)
    team(ms, 'k_pri', CIVIL, 1)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', GREEN_GALIL, 1)
    ms.person('pris', -3, 37, 180, 'k_pri', route='pris_post')
    ms.route('pris_post', -3, 37, 'guard', 'pris_follow', 180)
    ms.route('pris_follow', -3, 37, 'follow', 'me')
    squad(ms, ['k_a', 'k_b'], church + streets[:2] + houses[2:])
    chains.release(ms, 'The prisoner is in the church. Bring him to the south wall.', 'pris',
                   'pris_post', (-3, 0.02, 37), (0, 0.02, -40))
    ms.write(['map14_re', 'target_riiman', '4',
              'Soldiers hold a journalist in the',
              'ruined church at the north of the',
              'town. Reach him; he will follow',
              'you. Bring him back to the south',
              'wall where you start.'])

    ms = Mission(m, 'cap', 'RUINS capture')
    player(ms, 0, -40, 0)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', SOLDIER_GREN, 1)
    ms.weapon(-8, 38, 15, 13)
    squad(ms, ['k_a', 'k_b'], church[:3] + streets[3:] + houses[:2])
    chains.capture(ms, 'Get the pistol from the back of the church, bring it south.', (0, 0.02, -40))
    ms.write(['map14_cap', '!', '4',
              'A pistol with the evidence lies at',
              'the back of the ruined church, by',
              'the apse wall. Fetch it and bring',
              'it back to the south wall.'])

    ms = Mission(m, 'de', 'RUINS destroy')
    player(ms, 0, -40, 0)
    team(ms, 'k_a', SOLDIER_M4, 1)
    team(ms, 'k_b', SOLDIER_RPK, 1)
    ms.obj('box1', -28, -24, 8)
    ms.obj('box2', 30, 10, 8)
    ms.obj('radio', 0, 34, 1)
    squad(ms, ['k_a', 'k_b'], streets + church[1:])
    chains.destroy(ms, 'Destroy both ammunition boxes and the radio in the church.',
                   ['box1', 'box2', 'radio'])
    ms.write(['map14_de', '!', '4',
              'Soldiers have two ammunition',
              'dumps in the ruined houses (south-',
              'west and east) and a radio in the',
              'church. Destroy all three.'])


# ---------------------------------------------------------------------------------------
if __name__ == '__main__':
    names = sys.argv[1:] or list(MAPS)
    for n in names:
        MAPS[n]()
        print('wrote', n)
    import lib
    for p in lib.PROBLEMS:
        print(p)
    sys.exit(1 if lib.PROBLEMS else 0)
