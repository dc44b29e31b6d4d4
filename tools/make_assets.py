#!/usr/bin/env python3
"""Builds the game's pictures and sound into data/.

    python3 tools/make_assets.py              # rewrites data/ in the repository
    python3 tools/make_assets.py --out DIR    # writes the same files under DIR

Standard library only and deterministic: the same sources give the same bytes,
so the committed output can be checked against a fresh run.

The art is drawn below as text grids of 16 x 16 "art pixels", one character per
pixel, through a palette (characters -> RGBA); every art pixel becomes a 2 x 2
block, giving the game's 32 x 32 tiles. '.' is always transparent / untouched.
Small helpers stamp repeated details (grass blades, bricks, planks) and build
each enemy family's five steps from one base drawing plus overlays and a
palette per step.
"""

import math
import os
import struct
import sys
import zlib

SCALE = 2
ART = 16  # art pixels per tile side
TILE = ART * SCALE
VIEW_W, VIEW_H = 672, 480  # the map view the border frames (21 x 15 tiles)


# ---------------------------------------------------------------- utilities

class Rng:
    """Tiny LCG: fixed seeds give the same texture on every run and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def below(self, n):
        return self.next() % n

    def unit(self):
        return self.next() / float(1 << 24)


def rgb(hexstr, alpha=255):
    hexstr = hexstr.lstrip('#')
    return (int(hexstr[0:2], 16), int(hexstr[2:4], 16), int(hexstr[4:6], 16), alpha)


CLEAR = (0, 0, 0, 0)


class Canvas:
    """RGBA image in real pixels."""

    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h and c is not None:
            if c[3] == 255:
                self.px[y * self.w + x] = c
            else:
                # alpha-blend over what is there
                under = self.px[y * self.w + x]
                a = c[3] / 255.0
                ua = under[3] / 255.0
                oa = a + ua * (1 - a)
                if oa == 0:
                    self.px[y * self.w + x] = CLEAR
                else:
                    col = tuple(int(round((c[i] * a + under[i] * ua * (1 - a)) / oa)) for i in range(3))
                    self.px[y * self.w + x] = col + (int(round(oa * 255)),)

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                c = other.get(x, y)
                if c[3]:
                    self.put(ox + x, oy + y, c)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for c in self.px[y * self.w:(y + 1) * self.w]:
                raw.extend(c)

        def chunk(tag, data):
            body = tag + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

        return (b'\x89PNG\r\n\x1a\n'
                + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
                + chunk(b'IEND', b''))


class Tile:
    """A 16 x 16 art-pixel picture; None means transparent."""

    def __init__(self, fill=None):
        self.p = [[fill] * ART for _ in range(ART)]

    def copy(self):
        t = Tile()
        t.p = [row[:] for row in self.p]
        return t

    def set(self, x, y, c):
        if 0 <= x < ART and 0 <= y < ART and c is not None:
            self.p[y][x] = c

    def draw(self, grid, pal, ox=0, oy=0):
        for y, row in enumerate(grid):
            for x, ch in enumerate(row):
                if ch != '.':
                    self.set(ox + x, oy + y, pal[ch])
        return self

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def mask(self):
        return [[c is not None and c[3] > 0 for c in row] for row in self.p]

    def to_canvas(self):
        cv = Canvas(TILE, TILE)
        for y in range(ART):
            for x in range(ART):
                c = self.p[y][x]
                if c is not None:
                    cv.rect(x * SCALE, y * SCALE, SCALE, SCALE, c)
        return cv


def art(name, text):
    grid = [line.strip() for line in text.strip().splitlines()]
    assert len(grid) == ART, '%s: %d rows' % (name, len(grid))
    for i, row in enumerate(grid):
        assert len(row) == ART, '%s row %d: %d wide' % (name, i, len(row))
    return grid


def patch(name, text):
    """A small grid stamped at an offset; rows must be of equal width."""
    grid = [line.strip() for line in text.strip().splitlines()]
    assert all(len(r) == len(grid[0]) for r in grid), name + ': ragged rows'
    return grid


def sheet(tiles, columns):
    rows = (len(tiles) + columns - 1) // columns
    cv = Canvas(columns * TILE, rows * TILE)
    for i, t in enumerate(tiles):
        cv.paste(t.to_canvas(), (i % columns) * TILE, (i // columns) * TILE)
    return cv


# ---------------------------------------------------------------- map tiles

P = {
    # grass
    'g': rgb('4e8f3a'), 'G': rgb('62a845'), 'h': rgb('3d7430'), 'H': rgb('7cc057'),
    # flowers
    'f': rgb('f4f1de'), 'y': rgb('f7d046'), 'p': rgb('e06c9f'),
    # stone
    'k': rgb('1c1a22'), 's': rgb('6d6e78'), 'S': rgb('9a9ba6'), 'l': rgb('c3c4cc'), 'd': rgb('4a4a55'),
    # water
    'w': rgb('1f4f9a'), 'W': rgb('2d6cc0'), 'v': rgb('163a78'), 'V': rgb('9fd3f5'),
    # paving
    'a': rgb('b8ab8e'), 'A': rgb('d8ccb0'), 'b': rgb('8c8068'), 'c': rgb('6f644f'),
    # gold
    'o': rgb('f2c53d'), 'O': rgb('fff1a0'), 'n': rgb('b07f1c'),
    # house
    'r': rgb('b6402f'), 'R': rgb('d8644a'), 'q': rgb('7a2620'),
    'm': rgb('e6d3a8'), 'M': rgb('c4ac7e'), 'x': rgb('6b3f1f'), 'X': rgb('8f5a2e'), 'z': rgb('ffe07a'),
    # mushrooms
    'u': rgb('d23a32'), 'U': rgb('f06a55'), 'e': rgb('efe6d0'),
    # shadow
    '_': (0, 0, 0, 70),
}


def grass(seed, base='g'):
    """Grass with scattered light and dark blades; a fixed seed per tile."""
    r = Rng(seed)
    t = Tile(P[base])
    for _ in range(22):
        x, y = r.below(ART), r.below(ART - 1) + 1
        if r.below(2):
            t.set(x, y, P['G'])
            t.set(x, y - 1, P['H'])
        else:
            t.set(x, y, P['h'])
    return t


def ground():
    return grass(11)


def ground_variant():
    t = grass(23)
    tufts = art('tufts', """
        ................
        ..H.......y.....
        .hGh.....yoy....
        ..........y.....
        ...f............
        ..fyf......H.H..
        ...f.......hGh..
        ................
        ......p.........
        .....pyp.....f..
        ......p.....fyf.
        ..H..........f..
        .hGh............
        ........H.......
        .......hGh..y...
        ...........yoy..
    """)
    return t.draw(tufts, P)


def obstacle():
    t = grass(37)
    rock = art('rock', """
        ................
        ................
        .....kkkkk......
        ...kklllSSkk....
        ..klllSSSSSsk...
        ..klSSSSSSSssk..
        .klSSSSSSSssssk.
        .kSSSSSsSSssssk.
        .kSSSSsdsSssdsk.
        .kSSSSsdssssdsk.
        .ksSSSssssssssk.
        .kssssssdssssdk.
        ..kssssddssdsk__
        ...kkddddddkk___
        ....__kkkkk____.
        ......______....
    """)
    return t.draw(rock, P)


def border():
    waves = art('water', """
        wwwwwwwwwwwwwwww
        wwwwwwwwwwwvvwww
        wwVVwwwwwwwwwwww
        wWwwWwwwwwwwwwww
        wwwwwwwwvvwwwwww
        wwwwwwwwwwwwwwww
        wwwwwwwwwwVVwwww
        wvvwwwwwwWwwWwww
        wwwwwwwwwwwwwwww
        wwwwwwwwwwwwwwww
        wwwwVVwwwwwwwvvw
        wwwWwwWwwwwwwwww
        wwwwwwwwwwwwwwww
        wwwwwwwwwwwwVVww
        wwvvwwwwwwwWwwWw
        wwwwwwwwwwwwwwww
    """)
    return Tile().draw(waves, P)


def feature():
    t = grass(53)
    ring = art('mushrooms', """
        ................
        ................
        ......kkk.......
        .....kUUuk......
        ....kUeUuuk.....
        ....kkkkkkk.....
        ......kek...kkk.
        ..kkk.kek..kUuk.
        .kUeuk.___.kkkkk
        .kkkkk......kek.
        ..kek........_..
        ...__...kkk.....
        .......kUeuk....
        .......kkkkk....
        ........kek.....
        .........__.....
    """)
    return t.draw(ring, P)


def start():
    t = Tile(P['a'])
    plaza = art('plaza', """
        bbbbbbbbbbbbbbbb
        baaaaaabAaaaaaab
        baAbbbbbbbbbbAab
        bAbbnnnnnnnnbbab
        bab.nooooooon.ab
        babnoo.oOo.oonbb
        babnoo.oOo.oonab
        babnooOOOOOoonab
        babnoooOOOoo.nab
        babnoo.oOo.oonab
        babnoo.oOo.oonab
        bab.noooooon..ab
        babbnnnnnnnnbbab
        baAbbbbbbbbbbAab
        baaaaaaaaaaaaaab
        bbbbbbbbbbbbbbbb
    """)
    return t.draw(plaza, P)


def start_area():
    t = Tile(P['a'])
    stones = art('cobbles', """
        aaaaaaAbaaaaaaAb
        aAaaaaabaAaaaaab
        aaaaaaabaaaaaaab
        aaaaaaabaaaaaaab
        aaaaaaabaaaaaaab
        bbbbbbbbbbbbbbbb
        aaaAbaaaaaaAaaab
        aaaabaaaaaaaaaab
        aaaabaaaaaaaaaab
        aaaabaaaaaaaaaab
        bbbbbbbbbbbbbbbb
        aaaaaaAbaaaaaaAb
        aAaaaaabaAaaaaab
        aaaaaaabaaaaaaab
        aaaaaaabaaaaaaab
        bbbbbbbbbbbbbbbb
    """)
    return t.draw(stones, P)


def entrance():
    t = grass(71)
    house = art('house', """
        ................
        ...kkkkkkkkkk...
        ..kRRRRRRRRRRk..
        .kRrrrrrrrrrrRk.
        .krRRRRRRRRRRrk.
        kRrrrrrrrrrrrrRk
        krRRRRRRRRRRRRrk
        kqqqqqqqqqqqqqqk
        kmmmmmmmmmmmmmmk
        kmkkkmmkkkmkkkMk
        kmkzkmkXXXkkzkMk
        kmkkkmkXzXmkkkMk
        kmmmmmkXXXmmmmMk
        kMMMMMkXXXMMMMMk
        .kkkkkkbbbkkkkk.
        .......aAa......
    """)
    return t.draw(house, P)


def map_tiles():
    return [ground(), ground_variant(), obstacle(), border(), feature(), start(), start_area(), entrance()]


# ---------------------------------------------------------------- building tiles

F = {
    'k': rgb('17120e'),
    # planks
    'p': rgb('8a5a32'), 'P': rgb('a06c3e'), 'q': rgb('5e3b1e'), 'Q': rgb('b98452'),
    # crates
    'c': rgb('b07a3c'), 'C': rgb('d49a55'), 'x': rgb('6e4520'),
    # stone wall
    's': rgb('6a6a74'), 'S': rgb('8a8a96'), 'd': rgb('3e3e48'), 'l': rgb('a9a9b6'),
    # table and things on it
    't': rgb('7a4a26'), 'T': rgb('9c6336'), 'w': rgb('e9e4d6'), 'y': rgb('ffd75a'), 'r': rgb('c0392b'),
    # pillar
    'm': rgb('cfc8bc'), 'M': rgb('ece6dc'), 'n': rgb('9e968a'), 'b': rgb('7d3a2a'), 'B': rgb('a04a34'),
    # door and stairs
    'o': rgb('5a3418'), 'O': rgb('7d4a22'), 'i': rgb('2b2b30'), 'g': rgb('8bd45a'), 'G': rgb('c8ff9a'),
    'u': rgb('d8d2c4'), 'U': rgb('fbf7ee'), 'v': rgb('4a4640'), 'V': rgb('2a2622'), 'z': rgb('0b0a0c'),
    'a': rgb('ffffff'), 'e': rgb('ff8a3a'),
    '_': (0, 0, 0, 80),
}


def floor():
    planks = art('planks', """
        PPPPPPPpqPPPPPPP
        ppppppppqpppppPp
        qqqqqqqqqqqqqqqq
        PPPqPPPPPPPPPqPP
        pppqppppPpppPqpp
        qqqqqqqqqqqqqqqq
        PPPPPPPPPPqPPPPP
        pppPpppppPqppppp
        qqqqqqqqqqqqqqqq
        PPPPPqPPPPPPPPPP
        ppppPqpppppppPpp
        qqqqqqqqqqqqqqqq
        PPPPPPPPPPPPqPPP
        pPppppppppppqppp
        qqqqqqqqqqqqqqqq
        PPqPPPPPPPPPPPPP
    """)
    return Tile().draw(planks, F)


def crates():
    t = floor()
    box = art('crates', """
        kkkkkkkkkkkkkkk.
        kCCCCCCCCCCCCCk_
        kCxxxxxxxxxxxCk_
        kCxcCccccccCxCk_
        kCxccCccccCcxCk_
        kCxcccCccCccxCk_
        kCxccccCCcccxCk_
        kCxcccCccCccxCk_
        kCxccCccccCcxCk_
        kCxcCccccccCxCk_
        kCxxxxxxxxxxxCk_
        kCCCCCCCCCCCCCk_
        kkkkkkkkkkkkkkk_
        ._______________
        ................
        ................
    """)
    return t.draw(box, F)


def stone_wall():
    wall = art('wall', """
        lSSSSSSdlSSSSSSd
        SssssssdSssssssd
        SssssssdSssssssd
        dddddddddddddddd
        SsdlSSSSSSdlSSSS
        ssdSsssssssdSsss
        ssdSsssssssdSsss
        dddddddddddddddd
        lSSSSSSdlSSSSSSd
        SssssssdSssssssd
        SssssssdSssssssd
        dddddddddddddddd
        SsdlSSSSSSdlSSSS
        ssdSsssssssdSsss
        ssdSsssssssdSsss
        dddddddddddddddd
    """)
    return Tile().draw(wall, F)


def furniture():
    t = floor()
    table = art('table', """
        ................
        .kkkkkkkkkkkkkk.
        .kTTTTTTTTTTTTk.
        .kTkkkkTTTTTTTk.
        .kkwwwwkTTTkkTk.
        .kwwrrwwkTkyykk_
        .kwrrrrwkTkwwkk_
        .kkwwwwkTTkwwkk_
        .kTkkkkTTTTkkTk_
        .kTTTTTTTTTTTTk_
        .kttttttttttttk_
        .kkkkkkkkkkkkkk_
        .ktk._______ktk_
        .ktk._______ktk_
        .kkk.__.____kkk_
        ..______________
    """)
    return t.draw(table, F)


def pillar():
    t = floor()
    col = art('pillar', """
        ................
        .kkkkkkkkkkkkkk.
        .kMMMMMMMMMMMmk.
        .kmmmmmmmmmmmnk.
        .knnnnnnnnnnnnk_
        ..kkkkkkkkkkkk__
        ...kMMmMmmmnk___
        ...kMMmMmmmnk___
        ...kMMmMmmmnk___
        ...kMMmMmmmnk___
        ...kMMmMmmmnk___
        ..kkkkkkkkkkkk__
        .kMMMMMMMMMMMmk_
        .knnnnnnnnnnnnk_
        .kkkkkkkkkkkkkk_
        ..______________
    """)
    return t.draw(col, F)


def door():
    t = stone_wall()
    d = art('door', """
        ...kkkkkkkkkk...
        ..klllllllllk...
        .klkkkkkkkkkllk.
        .klkOoOoOoOkllk.
        .klkOoOoOoOklkk.
        .klkOoOoOoOklk..
        .klkiiiiiiiklk..
        .klkOoOoOyOklk..
        .klkOoOoOyOklk..
        .klkOoOoOoOklk..
        .klkiiiiiiiklk..
        .klkOoOoOoOklk..
        .klkOoOoOoOklk..
        .kkkkkkkkkkkkk..
        PPPPrrrrrrrPPPPP
        ppppreeeeerppppp
    """)
    return t.draw(d, F)


UP_ARROW = """
    ...kk...
    ..kaak..
    .kaaaak.
    kaaaaaak
    kkkaakkk
    ..kaak..
    ..kaak..
    ..kaak..
    ..kkkk..
"""


def stairs_up():
    # climbing towards the light: the far (top) step is the brightest
    s = art('stairs_up', """
        kkkkkkkkkkkkkkkk
        dUUUUUUUUUUUUUUd
        dUUUUUUUUUUUUUUd
        dUUUUUUUUUUUUUUd
        dnnnnnnnnnnnnnnd
        duuuuuuuuuuuuuud
        duuuuuuuuuuuuuud
        duuuuuuuuuuuuuud
        dnnnnnnnnnnnnnnd
        dmmmmmmmmmmmmmmd
        dmmmmmmmmmmmmmmd
        dmmmmmmmmmmmmmmd
        dvvvvvvvvvvvvvvd
        dnnnnnnnnnnnnnnd
        dnnnnnnnnnnnnnnd
        kkkkkkkkkkkkkkkk
    """)
    return Tile().draw(s, F).draw(patch('up arrow', UP_ARROW), F, 4, 3)


def stairs_down():
    # going down into the dark: each step further away is darker
    s = art('stairs_down', """
        kkkkkkkkkkkkkkkk
        dnnnnnnnnnnnnnnd
        dnnnnnnnnnnnnnnd
        dvvvvvvvvvvvvvvd
        dVVVVVVVVVVVVVVd
        dVVVVVVVVVVVVVVd
        dVVVVVVVVVVVVVVd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        dzzzzzzzzzzzzzzd
        kkkkkkkkkkkkkkkk
    """)
    down = patch('down arrow', UP_ARROW.replace('a', 'e'))[::-1]
    return Tile().draw(s, F).draw(down, F, 4, 4)


def building_tiles():
    return [floor(), crates(), stone_wall(), furniture(), pillar(), door(), stairs_up(), stairs_down()]


# ---------------------------------------------------------------- player

def player():
    pal = {
        'k': rgb('0d1026'), 'w': rgb('dfe7f5'), 'W': rgb('ffffff'), 'g': rgb('9aa8c4'),
        'b': rgb('2f6bff'), 'B': rgb('6fa0ff'), 'd': rgb('1a3a9c'),
        's': rgb('f4c7a0'), 'y': rgb('ffd23f'), 'Y': rgb('fff2a8'),
    }
    hero = art('hero', """
        ............kk..
        .....kkkkk.kWk..
        ....kyWWwwkkWk..
        ....kWwwwgkkWk..
        ....kkkkkkkkWk..
        ....ksksksk.kWk.
        ...kkssssskkyyk.
        ..kbbkdbbdkykk..
        .kyBbbbbbbbbsk..
        .kyyBbwWwbbkk...
        .kyybbbwbbbk....
        .kyyBbbbbbbk....
        ..kkkddddddk....
        ....kdk..kdk....
        ...kggk..kggk...
        ...kkkk..kkkk...
    """)
    return with_shadow(Tile().draw(hero, pal))


# ---------------------------------------------------------------- enemies

# Thirty enemy types in six families of five; type t is family t / 5, step
# t % 5, weakest first. Each family is one base drawing (two for the slimes,
# which grow), overlays that join from a given step on, and a palette per step
# that darkens and reddens the creature. The fiercest step also gets a glowing
# rim. Rows of 8 characters are mirrored into 16 (symmetric creatures).
# Letters shared by all families:
#   o outline  z black (mouths, sockets)  a/b/c body dark/mid/light  e eyes
#   t teeth, claws, bone white  d/f gear dark/light  m/n metal light/dark
#   h horn  r accent (gems, marks, glowing cores)

def body(a, b, c, **extra):
    p = {'a': rgb(a), 'b': rgb(b), 'c': rgb(c)}
    p.update({k: rgb(v) for k, v in extra.items()})
    return p


ENEMY_COMMON = {
    'o': rgb('120e14'), 'z': rgb('0a0608'), 't': rgb('f4efe0'),
    'd': rgb('5a3a1c'), 'f': rgb('8a5a2c'), 'm': rgb('c9ced6'), 'n': rgb('6a707c'),
    'h': rgb('ece0c4'), 'r': rgb('e8302a'), 'e': rgb('101010'),
}

GOBLINS = {
    'name': 'goblin',
    'base': """
        ................
        ................
        ................
        ....oooooooo....
        oo.obbbbbbbbo.oo
        obbobcbbbbbbobbo
        .obbbeebbeebbbo.
        ..oobbbbbbbboo..
        ...obtbbbbtbo...
        ....oobbbboo....
        ...oddddddddo...
        ..obdffffffdbo..
        ..obdffffffdbo..
        ...oddddddddo...
        ....obo..obo....
        ....ooo..ooo....
    """,
    'overlays': [
        # a dagger
        (1, 4, 11, 7, """
        ..o..
        .omo.
        .omo.
        .omo.
        onnno
        ..n..
        """),
        # iron cap and shoulder guards
        (2, 4, 2, 2, """
        ...oooooo...
        ..onmmmmmo..
        .onnnnnnnno.
        ............
        ............
        ............
        ............
        ............
        onno....onno
        """),
        # horns and war paint
        (3, 4, 2, 0, """
        h..........h
        hh........hh
        .hh......hh.
        ..h......h..
        ............
        ............
        ...r......r.
        """),
        # the warlord's crown
        (4, 4, 5, 1, """
        r.rr.r
        rrrrrr
        """),
    ],
    'steps': [
        body('3f7a2c', '6aae45', '9ad873', e='1a1a10'),
        body('36702a', '5a9a3a', '86c862', e='ffd040'),
        body('2f6426', '4c8a34', '74b454', e='ff9a2a'),
        body('27561f', '3f782c', '5f9a44', e='ff4020', f='7a2a20', d='4a1a14'),
        body('1e461a', '336a26', '4f8a3a', e='ff2020', f='5a1818', d='3a1010', m='f0c040', n='a07018',
             r='ffd040'),
    ],
    'aura': 'ff3020',
}

SKELETONS = {
    'name': 'skeleton',
    'base': """
        ................
        .....oooooo.....
        ....occcccbo....
        ...occcccccbo...
        ...oczzcczzbo...
        ...ocezccezbo...
        ....occzzcbo....
        ....ototottbo...
        .....oooooo.....
        ...oooocbooo....
        ..obocbcbcobo...
        ..obooooooobo...
        ..obocbcbcobo...
        ..ot.oobboo.to..
        ....obo..obo....
        ....ooo..ooo....
    """,
    'overlays': [
        # a rusty sword
        (1, 4, 11, 3, """
        ..o..
        .omo.
        .omo.
        .omo.
        .omo.
        .omo.
        .omo.
        onnno
        .ono.
        """),
        # a round shield
        (2, 4, 0, 8, """
        .ooo.
        odffo
        odrfo
        odffo
        .ooo.
        """),
        # a horned helm
        (3, 4, 1, 0, """
        h............h
        hh..oooooo..hh
        .hhonnnnnnohh.
        ..onmmmmmmmno.
        """),
        # the death knight's mantle
        (4, 4, 1, 9, """
        .orrrr..rrrro.
        orr........rro
        or..........ro
        or..........ro
        or..........ro
        .o..........o.
        """),
    ],
    'steps': [
        body('a8a08a', 'd8d0b8', 'f4f0e0', e='3a3a3a'),
        body('a09478', 'ccc0a0', 'ece4cc', e='60c0ff'),
        body('8a8070', 'b4aa94', 'd8cfb8', e='40ff80'),
        body('6e665a', '968c7a', 'bcb29c', e='ff5030', m='8a8a96', n='3a3a44'),
        body('4a4440', '6e6660', '948a82', e='ff2020', m='6a6a76', n='2a2a34', h='f0d060',
             r='8a1020'),
    ],
    'aura': 'b020ff',
}

WOLVES = {
    'name': 'wolf',
    'base': """
        ................
        ................
        ................
        ...o.o..........
        ..obobo.........
        ..obbbbo.....oo.
        .obebbbbooooocbo
        ozbbbbbbbbbbbbo.
        oabbbbbcbbbbbbo.
        .ooocccccbbbbbo.
        ....occccbbbbbo.
        ....obbbbbbbbbo.
        ....obo....obo..
        ....obo....obo..
        ...oto....oto...
        ...ooo....ooo...
    """,
    'overlays': [
        # bared fangs
        (1, 4, 1, 8, """
        t.
        .t
        """),
        # a spiked collar
        (2, 4, 6, 4, """
        ..t..
        .onm.
        .onm.
        tonmt
        .onm.
        """),
        # a ridge of spines and scars
        (3, 4, 9, 4, """
        .h.h.
        hohoh
        .....
        ..r..
        .r...
        """),
    ],
    'steps': [
        body('6a5a48', '8e7a62', 'c8b498', e='1a1a1a'),
        body('6a707a', '9aa0aa', 'd4d8de', e='ffd040'),
        body('4a4e58', '6a707c', 'a0a6b0', e='ff9a2a'),
        body('2e3038', '464a54', '7a7e88', e='ff4020'),
        body('1a1418', '2e262a', 'a02818', e='ff2a10', m='e0a030', n='8a5010', h='ff6a20',
             r='ff4020', t='ffe0a0'),
    ],
    'aura': 'ff5a10',
}

SPIDERS = {
    'name': 'spider',
    'base': """
        ........
        ........
        .o......
        .oo...oo
        ..o.oobc
        o.oobbcc
        oo.obbbc
        .ooobbbb
        ...obbbb
        .ooobebe
        oo.oaaaa
        o.oooaaa
        .oo..ot.
        .o......
        o.......
        ........
    """,
    'overlays': [
        # an hourglass mark
        (1, 4, 6, 4, """
        rrrr
        .rr.
        rrrr
        """),
        # a second row of eyes and longer fangs
        (2, 4, 5, 8, """
        .e..e.
        ......
        ......
        ......
        ......
        t....t
        """),
        # spines on the back
        (3, 4, 3, 0, """
        .h........h.
        .hh......hh.
        ..hh....hh..
        """),
    ],
    'steps': [
        body('5a3a78', '8a62b0', 'b896dc', e='f0e0ff'),
        body('4a2e66', '76509c', 'a07cc8', e='ffe040'),
        body('3c2456', '623e86', '8a64b0', e='ff9030'),
        body('2c1a40', '4a2c6a', '6e4c94', e='ff4020'),
        body('1a1024', '301c46', '4c2e6a', e='ff1a1a', h='ff5a30', r='ff2a2a'),
    ],
    'aura': 'ff2a6a',
}

SLIMES = {
    'name': 'slime',
    # slimes grow: small, middling, then big
    'bases': [(0, 0, """
        ........
        ........
        ........
        ........
        ........
        ........
        ........
        ........
        ......oo
        ....oocc
        ...occbb
        ..ocbbbb
        ..obtebb
        ..obbbbb
        ..oaaaaa
        ...ooooo
    """), (1, 1, """
        ........
        ........
        ........
        ........
        ........
        ........
        ......oo
        ....oocc
        ...occbb
        ..ocbbbb
        .ocbtebb
        .obbtebb
        .obbbbbb
        .oabbbbb
        ..oaaaaa
        ...ooooo
    """), (2, 4, """
        ........
        ........
        ........
        ......oo
        ....oocc
        ...occcb
        ..occbbb
        .ocbbbbb
        .obbbbbb
        ocbbtebb
        obbbtebb
        obbbbbbb
        obbbbbbb
        oabbbbbb
        .oaaaaaa
        ..oooooo
    """)],
    'overlays': [
        # a shine and a floating bubble
        (1, 1, 4, 7, """
        .tt
        t..
        """),
        (2, 4, 4, 5, """
        .tt
        t..
        """),
        # a mouth full of teeth
        (3, 4, 4, 11, """
        oooooooo
        ztztztzt
        .ooooooo
        """),
        # horns
        (4, 4, 3, 2, """
        h........h
        hh......hh
        .hh....hh.
        """),
    ],
    'steps': [
        body('2a8a8a', '48c0b8', '96ece0', e='102020'),
        body('1f7a7a', '36a8a2', '7cd8cc', e='102020'),
        body('17686c', '2a9090', '62c0b8', e='ff9030'),
        body('105458', '1e7476', '4aa4a0', e='ff4020'),
        body('0a3a40', '145a5e', '2e8480', e='ff2020', h='f0e0c0', t='fff0d0'),
    ],
    'aura': '40ffd0',
}

GOLEMS = {
    'name': 'golem',
    'base': """
        ........
        ....oooo
        ...obccc
        ...obcbb
        ...obeeb
        ...obbbb
        .oooaaaa
        obccoccc
        obcbocbb
        obbbobbr
        obbbobbb
        oaaaoaaa
        obbaobo.
        oaaaobo.
        ....obo.
        ...oooo.
    """,
    'overlays': [
        # cracks
        (1, 4, 2, 7, """
        ....a........
        .....a....a..
        .........a...
        a............
        .............
        ............a
        """),
        # stone shoulder plates
        (2, 4, 0, 5, """
        .oooo......oooo.
        onmmno....onmmno
        onnnno....onnnno
        .oooo......oooo.
        """),
        # glowing veins
        (3, 4, 1, 7, """
        .....r..r.....
        ......rr......
        ....r....r....
        ...r......r...
        ..............
        r............r
        """),
        # horns
        (4, 4, 2, 0, """
        h..........h
        hh........hh
        .hh......hh.
        """),
    ],
    'steps': [
        body('8a6a48', 'b08e68', 'd4b890', e='ffe08a', r='e0c060'),
        body('7a5a3e', 'a07c58', 'c8a47c', e='ffd040', r='ffb030'),
        body('6a4c36', '8e6a4c', 'b08c68', e='ff9a2a', r='ff8a20', m='a8a8b0', n='5a5a64'),
        body('4e3a2e', '6c5240', '906e56', e='ff5020', r='ff5a10', m='8a8a92', n='44444c'),
        body('2e2420', '48382e', '6a5242', e='ff2a10', r='ff3a10', m='6a6a72', n='303038', h='f0c060'),
    ],
    'aura': 'ff6a10',
}

FAMILIES = [GOBLINS, SKELETONS, WOLVES, SPIDERS, SLIMES, GOLEMS]


def grid_of(name, text):
    rows = [line.strip() for line in text.strip().splitlines()]
    rows = [r + r[::-1] if len(r) == ART // 2 else r for r in rows]
    return art(name, '\n'.join(rows))


def build_family(fam):
    bases = [(lo, hi, grid_of(fam['name'], text)) for lo, hi, text in
             fam.get('bases') or [(0, 4, fam['base'])]]
    out = []
    for step in range(5):
        pal = dict(ENEMY_COMMON)
        pal.update(fam['steps'][step])
        t = Tile()
        for lo, hi, grid in bases:
            if lo <= step <= hi:
                t.draw(grid, pal)
        for lo, hi, x, y, text in fam['overlays']:
            if lo <= step <= hi:
                t.draw(patch(fam['name'] + ' overlay', text), pal, x, y)
        if step == 4:
            t = with_rim(t, rgb(fam['aura'], 150))
        out.append(with_shadow(t))
    return out


def with_rim(t, colour):
    """A glowing rim one art pixel wide around the silhouette."""
    m = t.mask()
    r = t.copy()
    for y in range(ART):
        for x in range(ART):
            if not m[y][x] and any(0 <= x + dx < ART and 0 <= y + dy < ART and m[y + dy][x + dx]
                                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                r.set(x, y, colour)
    return r


def with_shadow(t):
    """A soft shadow under the feet, so actors stand on the tile."""
    r = t.copy()
    for y, (x0, x1) in ((14, (4, 12)), (15, (3, 13))):
        for x in range(x0, x1):
            if r.p[y][x] is None:
                r.p[y][x] = (0, 0, 0, 60)
    return r


def enemy_tiles():
    tiles = []
    for fam in FAMILIES:
        tiles += build_family(fam)
    assert len(tiles) == 30
    return tiles


# ---------------------------------------------------------------- border

CORNER = """
    kkkkkkkk
    kOOOOOOk
    kOnnnnok
    kOnrRnok
    kOnrrnok
    kOnnnnok
    koooooOk
    kkkkkkkk
"""


def border_frame():
    """A gilded frame 6 pixels wide with jewelled corners; clear inside."""
    cv = Canvas(VIEW_W, VIEW_H)
    bands = [rgb('120c08'), rgb('6b4a1e'), rgb('d9a93c'), rgb('f5dc84'), rgb('b0802a'), rgb('120c08')]
    for i, c in enumerate(bands):
        cv.rect(i, i, VIEW_W - 2 * i, 1, c)
        cv.rect(i, VIEW_H - 1 - i, VIEW_W - 2 * i, 1, c)
        cv.rect(i, i, 1, VIEW_H - 2 * i, c)
        cv.rect(VIEW_W - 1 - i, i, 1, VIEW_H - 2 * i, c)
    pal = {'k': bands[0], 'O': rgb('f5dc84'), 'o': rgb('b0802a'), 'n': rgb('6b4a1e'),
           'r': rgb('c0202a'), 'R': rgb('ff8a8a')}
    corner = patch('corner', CORNER)
    for cx, cy in ((0, 0), (VIEW_W - 16, 0), (0, VIEW_H - 16), (VIEW_W - 16, VIEW_H - 16)):
        for y, row in enumerate(corner):
            for x, ch in enumerate(row):
                cv.rect(cx + x * SCALE, cy + y * SCALE, SCALE, SCALE, pal[ch])
    return cv


# ---------------------------------------------------------------- sound

def attack_wav():
    """A short hit: a noise crack over a thump whose pitch falls fast."""
    rate = 44100
    n = int(rate * 0.2)
    r = Rng(7)
    samples = []
    phase = 0.0
    low = 0.0
    for i in range(n):
        t = i / rate
        freq = 55 + 190 * math.exp(-t * 30)
        phase += 2 * math.pi * freq / rate
        thump = math.sin(phase) * math.exp(-t * 18)
        noise = r.unit() * 2 - 1
        low += (noise - low) * 0.35
        crack = low * math.exp(-t * 60)
        s = 0.8 * thump + 0.7 * crack
        attack = min(1.0, t / 0.002)
        fade = min(1.0, (n - 1 - i) / (rate * 0.02))
        samples.append(s * attack * fade)
    peak = max(abs(s) for s in samples)
    gain = 0.89 / peak
    frames = b''.join(struct.pack('<h', int(round(s * gain * 32767))) for s in samples)
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(frames), b'WAVE', b'fmt ', 16, 1, 1,
                         rate, rate * 2, 2, 16, b'data', len(frames))
    return header + frames


# ---------------------------------------------------------------- resources

XML = """<?xml version="1.0" encoding="utf-8"?>
<resources>
  <section name="Game">
    <sprite name="spr_player"><image file="images/player.png"/></sprite>
    <sprite name="spr_border"><image file="images/border.png"/></sprite>
    <sprite name="spr_maptiles"><image file="images/maptiles.png"><grid pos="0,0" size="32,32" array="8,1"/></image></sprite>
    <sprite name="spr_enemies"><image file="images/enemies.png"><grid pos="0,0" size="32,32" array="5,6"/></image></sprite>
    <sprite name="spr_bldtiles"><image file="images/bldtiles.png"><grid pos="0,0" size="32,32" array="8,1"/></image></sprite>
  </section>
</resources>
"""


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main(argv):
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
    if len(argv) == 3 and argv[1] == '--out':
        out = argv[2]
    elif len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    out = os.path.normpath(out)
    write(os.path.join(out, 'ostrivale.xml'), XML.encode('utf-8'))
    write(os.path.join(out, 'images', 'player.png'), player().to_canvas().png())
    write(os.path.join(out, 'images', 'border.png'), border_frame().png())
    write(os.path.join(out, 'images', 'maptiles.png'), sheet(map_tiles(), 8).png())
    write(os.path.join(out, 'images', 'enemies.png'), sheet(enemy_tiles(), 5).png())
    write(os.path.join(out, 'images', 'bldtiles.png'), sheet(building_tiles(), 8).png())
    write(os.path.join(out, 'resources', 'attack.wav'), attack_wav())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
