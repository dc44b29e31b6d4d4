#!/usr/bin/env python3
"""Builds the game's pictures and sound into data/.

    python3 tools/make_assets.py              # rewrites data/ in the repository
    python3 tools/make_assets.py --out DIR    # writes the same files under DIR
    python3 tools/make_assets.py --check DIR  # checks the pictures under DIR (see check_output)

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


def blend(c, under):
    """Colour c laid over colour under (None: nothing there), alpha-composited."""
    if under is None or c[3] == 255 or under[3] == 0:
        return c
    a, ua = c[3] / 255.0, under[3] / 255.0
    oa = a + ua * (1 - a)
    col = tuple(int(round((c[i] * a + under[i] * ua * (1 - a)) / oa)) for i in range(3))
    return col + (int(round(oa * 255)),)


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
        """Paints an art pixel; a half-transparent colour (a shadow, a glow) is
        blended onto what is already there, so shading over a ground keeps
        the tile opaque."""
        if 0 <= x < ART and 0 <= y < ART and c is not None:
            self.p[y][x] = blend(c, self.p[y][x])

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
    'f': rgb('f4f1de'), 'y': rgb('f7d046'), 'p': rgb('e06c9f'), 'i': rgb('b8cc80'), 'j': rgb('e4dc96'),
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
    """The same grass with a few soft tufts and two small pale flowers: a full
    screen of it must read as a meadow, not as a dotted pattern."""
    t = grass(23)
    tufts = art('tufts', """
        ................
        ................
        ...h............
        ..hGh...........
        ................
        ................
        ................
        ..........i.....
        .........iji....
        ..........h.....
        ................
        ....h...........
        ...hGh..........
        ................
        .............i..
        ................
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
    """The start cell: a round paved square with a compass rose, the cobbled
    paths of the start area meeting at it; a place to set out from."""
    t = Tile(P['a'])
    plaza = art('plaza', """
        aaaaabbbbbbaaaaa
        aaabbAAAAAAbbaaa
        aabAAAAsSAAAAbaa
        abAAAAAsSAAAAAba
        abAAAAAsSAAAAAba
        bAAAAAssSSAAAAAb
        bAAAAAssSSAAAAAb
        bASSSSSwwsssssAb
        bAssssswwSSSSSAb
        bAAAAASSssAAAAAb
        bAAAAASSssAAAAAb
        abAAAAASsAAAAAba
        abAAAAASsAAAAAba
        aabAAAASsAAAAbaa
        aaabbAAAAAAbbaaa
        aaaaabbbbbbaaaaa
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
    # planks: dark and quiet, so what stands on them stands out
    'p': rgb('6a4a30'), 'P': rgb('76553a'), 'q': rgb('4a3220'), 'Q': rgb('b98452'),
    # light spilling in through the open door
    'K': rgb('c89a62'), 'L': rgb('e0b878'),
    # crates: pale pine with iron corners
    'c': rgb('d0a460'), 'C': rgb('f0cc88'), 'x': rgb('8a5c28'),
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
    # the outside seen through the door
    'j': rgb('d2f0ff'), 'h': rgb('8ccaf2'), 'J': rgb('4f9a36'),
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
        klCCCCCCCCCCClk_
        kCxxxxxxxxxxxCk_
        kCxcCccccccCxCk_
        kCxccCccccCcxCk_
        kCxcccCccCccxCk_
        kCxccccCCcccxCk_
        kCxcccCccCccxCk_
        kCxccCccccCcxCk_
        kCxcCccccccCxCk_
        kCxxxxxxxxxxxCk_
        klCCCCCCCCCCClk_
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
    """A table under a cream cloth with a red hem, a bowl of apples and a candle on it."""
    t = floor()
    table = art('table', """
        ................
        .kkkkkkkkkkkkkk.
        .kwwwwwwwwwwwwk.
        .kwwwrrwwwwwywk.
        .kwwrrrrwwwwTwk.
        .kwTTTTTTwwwTwk_
        .kwwTTTTwwwkTkk_
        .kwwwwwwwwwwwwk_
        .kwwwwwwwwwwwwk_
        .krrrrrrrrrrrrk_
        .krwrwrwrwrwrwk_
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
    """The way out: an open arch in the wall with daylight and grass beyond,
    the door leaf swung back, light spilling onto the planks."""
    t = stone_wall()
    d = art('door', """
        ................
        ...kkkkkkkk.....
        ..kjjjjjjjjk.kk.
        ..kjjjjjjjjkkOok
        ..kjjjjjjjjkkOok
        ..khhhhhhhhkkOok
        ..khhhhhhhhkkOok
        ..kgggggggJkkOok
        ..kJgggugggkkOyk
        ..kgggguuggkkOok
        ..kggguuuggkkOok
        ..kgguuuuugkkOok
        ..kguuuuuuukkkkk
        ..kkkkkkkkkkPPPP
        pKKKKKKKKKKKKppp
        KLLLKKKLLLKKKKpp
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
# t % 5, weakest first. Each family is one base drawing (three for the slimes,
# which grow) and one overlay per step from step 1 on, each a change of the
# outline (a weapon, a helm, horns, a tail...) that stays for the steps above
# it; step 4 also gets a glowing rim one real pixel wide. Colours follow a
# ramp: each family names its step-0 and step-4 colour per letter and the
# steps between are even blends, so every step is as far from the last as the
# next one is. Rows of 8 characters are mirrored into 16 (symmetric
# creatures). Art stays inside columns and rows 1..14, so with the rim the
# 32 x 32 cell keeps a one-pixel transparent margin and neighbours never merge.
# Letters shared by all families:
#   o outline  z black (mouths, sockets)  a/b/c body dark/mid/light  e eyes
#   t teeth, claws, bone white  d/f gear dark/light  m/n metal light/dark
#   h horn  r accent (gems, marks, glowing cores)

ENEMY_COMMON = {
    'o': rgb('120e14'), 'z': rgb('0a0608'), 't': rgb('f4efe0'),
    'd': rgb('5a3a1c'), 'f': rgb('8a5a2c'), 'm': rgb('c9ced6'), 'n': rgb('6a707c'),
    'h': rgb('ece0c4'), 'r': rgb('e8302a'), 'e': rgb('101010'),
}


def ramp(ends, step):
    """The palette of one step: every letter blended evenly from its step-0
    colour to its step-4 colour."""
    k = step / 4.0
    pal = {}
    for ch, (lo, hi) in ends.items():
        a, b = rgb(lo), rgb(hi)
        pal[ch] = tuple(int(round(a[i] + (b[i] - a[i]) * k)) for i in range(3)) + (255,)
    return pal


GOBLINS = {
    'name': 'goblin',
    # khaki skin turning to rust and a red tunic darkening: never grass green
    'base': """
        ........
        ........
        ........
        ....oooo
        .o.obbbb
        .obobcbb
        ..obbeeb
        ...obbbb
        ....obtb
        ....oobb
        ...odddd
        ..obdfff
        ..obdfff
        ...odddd
        ....obo.
        ........
    """,
    'overlays': [
        # a dagger
        (1, 12, 6, """
        .o.
        omo
        omo
        omo
        nnn
        .n.
        """),
        # an iron cap with a spike
        (2, 3, 1, """
        ....oo....
        ...omno...
        ..onmmmno.
        .onnnnnnno
        """),
        # horns and war paint
        (3, 1, 1, """
        o............o
        ho..........oh
        .hh........hh.
        ..............
        ..............
        ..............
        ....r......r..
        """),
        # the warlord's crown
        (4, 5, 1, """
        r.rr.r
        rrrrrr
        """),
    ],
    'ramp': {
        'a': ('7e7a2e', '6a2414'), 'b': ('bcbc52', 'a8482a'), 'c': ('e2e28a', 'd8783e'),
        'e': ('1a1a10', 'ff2020'), 'd': ('8a1e1e', '3a0c14'), 'f': ('c83c2c', '6a1a24'),
    },
    'extra4': {'m': 'f0c040', 'n': 'a07018', 'r': 'ffd040'},
    'aura': 'ff3020',
}

SKELETONS = {
    'name': 'skeleton',
    'base': """
        ........
        .....ooo
        ....occc
        ...occcc
        ...oczzc
        ...ocezc
        ....occz
        ....otot
        .....ooo
        ...ooooc
        ..obocbc
        ..obooco
        ..ot.obb
        ....obo.
        ....ooo.
        ........
    """,
    'overlays': [
        # a rusty sword
        (1, 11, 1, """
        .o.
        omo
        omo
        omo
        omo
        omo
        omo
        nnn
        .n.
        """),
        # a round shield
        (2, 1, 8, """
        .ooo.
        odffo
        odrfo
        odffo
        .ooo.
        """),
        # a horned helm
        (3, 2, 1, """
        h..oooooo..h
        hhonnnnnnohh
        .onmmmmmmmo.
        """),
        # the death knight's mantle
        (4, 2, 9, """
        orrrr..rrrro
        or........ro
        or........ro
        or........ro
        .o........o.
        """),
    ],
    'ramp': {
        'a': ('a8a08a', '3a3038'), 'b': ('d8d0b8', '5e5058'), 'c': ('f4f0e0', '8a7a84'),
        'e': ('3a3a3a', 'ff2020'), 'm': ('a8a8b0', '6a6a76'), 'n': ('5a5a64', '2a2a34'),
    },
    'extra4': {'h': 'f0d060', 'r': '8a1020'},
    'aura': 'b020ff',
}

WOLVES = {
    'name': 'wolf',
    'base': """
        ................
        ................
        ................
        ....o.o.........
        ...obobo........
        ...obbbbo.......
        ..obebbbboooooo.
        .zbbbbbbbbbbbbo.
        .oabbbbbcbbbbbo.
        ..ooocccccbbbbo.
        .....occccbbbbo.
        .....obbbbbbbbo.
        .....obo....obo.
        .....obo....obo.
        .....ooo....ooo.
        ................
    """,
    'overlays': [
        # a raised bushy tail and bared fangs
        (1, 12, 2, """
        ..o
        .oc
        .oc
        occ
        ...
        ...
        ...
        ...
        """),
        # a spiked collar
        (2, 8, 3, """
        t.t
        tmt
        onm
        onm
        """),
        # a ridge of spines along the back
        (3, 8, 4, """
        h.h.h
        hohoh
        """),
        # a burning tail tip
        (4, 12, 1, """
        .rr
        rr.
        """),
    ],
    'ramp': {
        'a': ('6a5440', '1a1214'), 'b': ('a08868', '3a2a2a'), 'c': ('d8c8a8', '8a3a30'),
        'e': ('1a1a1a', 'ff2a10'), 'm': ('c9ced6', 'e0a030'), 'n': ('6a707c', '8a5010'),
    },
    'extra4': {'h': 'ff6a20', 't': 'ffe0a0'},
    'aura': 'ff5a10',
}

SPIDERS = {
    'name': 'spider',
    'base': """
        ........
        ........
        ........
        .oo...oo
        ..o..obc
        .o.oobbc
        .oo.obbb
        ..ooobbb
        ....obbb
        .oooobeb
        .o..oaaa
        .o.ooaaa
        ..o..ooo
        ..o.....
        .o......
        ........
    """,
    'overlays': [
        # fangs and an hourglass mark
        (1, 5, 9, """
        ..rrr.
        ...r..
        ..rrr.
        ......
        t....t
        t....t
        """),
        # raised front legs and a second row of eyes
        (2, 1, 1, """
        oo..........oo
        .o..........o.
        ..............
        ..............
        ..............
        ..............
        ..............
        ......e..e....
        """),
        # spines on the back
        (3, 5, 1, """
        h....h
        hh..hh
        """),
        # a red crown of eyes
        (4, 6, 8, """
        rrrr
        """),
    ],
    'ramp': {
        'a': ('5a3a78', '1a1024'), 'b': ('8a62b0', '301c46'), 'c': ('b896dc', '4c2e6a'),
        'e': ('f0e0ff', 'ff1a1a'), 'r': ('e8302a', 'ff2a2a'),
    },
    'extra4': {'h': 'ff5a30'},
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
        ........
        ......oo
        .....occ
        ....ocbb
        ....obtb
        ....oabb
        .....ooo
        ........
    """), (1, 1, """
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
        ...obbbb
        ...obteb
        ...obbbb
        ...oabbb
        ....oooo
        ........
    """), (2, 4, """
        ........
        ........
        ........
        ......oo
        ....oocc
        ...occcb
        ..occbbb
        ..obbbbb
        ..obbbbb
        ..obtebb
        ..obtebb
        ..obbbbb
        ..obbbbb
        ..oabbbb
        ...ooooo
        ........
    """)],
    'overlays': [
        # a shine on top of the grown body
        (1, 5, 9, """
        .tt
        t..
        """),
        # a floating bubble above it
        (2, 11, 1, """
        .o.
        oto
        .o.
        """),
        # arms reaching out and a mouth full of teeth
        (3, 1, 7, """
        o............o
        oo..........oo
        .o..........o.
        ..............
        ..............
        ...oooooooo...
        ...ztztztzt...
        ....oooooo....
        """),
        # horns
        (4, 3, 1, """
        h........h
        hh......hh
        """),
    ],
    'ramp': {
        'a': ('2a8a8a', '0a3a40'), 'b': ('48c0b8', '145a5e'), 'c': ('96ece0', '2e8480'),
        'e': ('102020', 'ff2020'),
    },
    'extra4': {'h': 'f0e0c0', 't': 'fff0d0'},
    'aura': '40ffd0',
}

GOLEMS = {
    'name': 'golem',
    'base': """
        ........
        ........
        ....oooo
        ...obccc
        ...obeeb
        ...obbbb
        .oooaaaa
        .occoccc
        .obcocbb
        .obbobbr
        .obbobbb
        .oaaoaaa
        .obaobo.
        .oaaobo.
        ...oooo.
        ........
    """,
    'overlays': [
        # a crystal growing from the head
        (1, 6, 1, """
        .oo.
        orro
        """),
        # stone shoulder plates
        (2, 1, 4, """
        oooo......oooo
        onmo......omno
        """),
        # horns
        (3, 2, 1, """
        h..........h
        hh........hh
        """),
        # glowing veins
        (4, 2, 7, """
        ...r......r.
        ..r........r
        ..........r.
        r...........
        """),
    ],
    'ramp': {
        'a': ('8a6a48', '2e2420'), 'b': ('b08e68', '48382e'), 'c': ('d4b890', '6a5242'),
        'e': ('ffe08a', 'ff2a10'), 'r': ('e0c060', 'ff3a10'),
        'm': ('a8a8b0', '6a6a72'), 'n': ('5a5a64', '303038'),
    },
    'extra4': {'h': 'f0c060'},
    'aura': 'ff6a10',
}

FAMILIES = [GOBLINS, SKELETONS, WOLVES, SPIDERS, SLIMES, GOLEMS]

# The part of the 16 x 16 art grid an enemy may use: rows and columns 1..14.
ENEMY_LO, ENEMY_HI = 1, ART - 2


def grid_of(name, text):
    rows = [line.strip() for line in text.strip().splitlines()]
    rows = [r + r[::-1] if len(r) == ART // 2 else r for r in rows]
    return art(name, '\n'.join(rows))


def enemy_art(fam, step):
    """The art-pixel picture of one step: base(s), then every overlay up to it."""
    pal = dict(ENEMY_COMMON)
    pal.update(ramp(fam['ramp'], step))
    if step == 4:
        pal.update({k: rgb(v) for k, v in fam['extra4'].items()})
    t = Tile()
    for lo, hi, text in fam.get('bases') or [(0, 4, fam['base'])]:
        if lo <= step <= hi:
            t.draw(grid_of(fam['name'], text), pal)
    for lo, x, y, text in fam['overlays']:
        if lo <= step:
            t.draw(patch(fam['name'] + ' overlay', text), pal, x, y)
    for y in range(ART):
        for x in range(ART):
            if t.p[y][x] is not None:
                assert ENEMY_LO <= x <= ENEMY_HI and ENEMY_LO <= y <= ENEMY_HI, \
                    '%s step %d: art pixel (%d, %d) outside the cell margin' % (fam['name'], step, x, y)
    return t


def build_family(fam):
    out = []
    for step in range(5):
        cv = enemy_art(fam, step).to_canvas()
        if step == 4:
            cv = with_rim(cv, rgb(fam['aura'], 200))
        out.append(with_foot_shadow(cv))
    return out


def with_rim(cv, colour):
    """A glowing rim one real pixel wide around the silhouette."""
    solid = [c[3] > 0 for c in cv.px]
    r = Canvas(cv.w, cv.h)
    r.px = list(cv.px)
    for y in range(cv.h):
        for x in range(cv.w):
            if not solid[y * cv.w + x] and any(
                    0 <= x + dx < cv.w and 0 <= y + dy < cv.h and solid[(y + dy) * cv.w + x + dx]
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                r.px[y * cv.w + x] = colour
    return r


def with_foot_shadow(cv):
    """A soft shadow beside and under the feet (real rows 29 and 30), so actors
    stand on the tile; it stays inside the cell's transparent margin."""
    for y, (x0, x1) in ((29, (7, 25)), (30, (9, 23))):
        for x in range(x0, x1):
            if cv.get(x, y)[3] == 0:
                cv.px[y * cv.w + x] = (0, 0, 0, 70)
    return cv


def with_shadow(t):
    """A soft shadow under the feet of an art-pixel picture (the player)."""
    r = t.copy()
    for y, (x0, x1) in ((14, (4, 12)), (15, (3, 13))):
        for x in range(x0, x1):
            if r.p[y][x] is None:
                r.p[y][x] = (0, 0, 0, 60)
    return r


def enemy_canvases():
    cells = []
    for fam in FAMILIES:
        cells += build_family(fam)
    assert len(cells) == 30
    return cells


def canvas_sheet(cells, columns):
    rows = (len(cells) + columns - 1) // columns
    cv = Canvas(columns * TILE, rows * TILE)
    for i, c in enumerate(cells):
        ox, oy = (i % columns) * TILE, (i // columns) * TILE
        for y in range(TILE):
            cv.px[(oy + y) * cv.w + ox:(oy + y) * cv.w + ox + TILE] = c.px[y * TILE:(y + 1) * TILE]
    return cv


# ---------------------------------------------------------------- border

# The whole 800 x 600 screen; the game draws it at (0, 0) over the map view
# and draws the panel texts and the log lines over it. Its regions, in pixels
# (x, y, width, height), and what the game draws there:
SCREEN_W, SCREEN_H = 800, 600
PANEL = (VIEW_W, 0, SCREEN_W - VIEW_W, VIEW_H)       # name and three numbers, centred on x 736
LOG = (0, VIEW_H, SCREEN_W, SCREEN_H - VIEW_H)        # six white lines from x 5, baselines 495..570
PANEL_TEXT_COLOUR = (144, 238, 144)                   # light green: the border never comes near it
# One plate per number, 51 high, under the number's baseline (100, 155, 210):
# a header strip with a caption for the statistics the game names, an
# ornament for the one it does not, then the recess the number is drawn in.
# columns: top y, caption (None: no name, an ornament instead)
PLATES = [
    (58, 'HIT POINTS'),
    (113, None),
    (168, 'EXPERIENCE'),
]
PLATE_X, PLATE_W, PLATE_H, PLATE_HEADER = 682, 108, 51, 15

FRAME_BANDS = ['120c08', '6b4a1e', 'd9a93c', 'f5dc84', 'b0802a', '120c08']  # outside in
LOG_BANDS = ['120c08', '8a6424', '120c08']   # thin and dim: the log stays dark to read
PANEL_FILL = rgb('16121a')
PLATE_FILL = rgb('0c0a0e')
PLATE_EDGE = rgb('8a6424')
PLATE_HEAD = rgb('2a2016')
CAPTION = rgb('e8a040')
CAPTION_SHADOW = rgb('000000')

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

# Capitals 3 x 5 art pixels wide and high, for the panel captions.
LETTERS = {
    'C': ('.##', '#..', '#..', '#..', '.##'),
    'E': ('###', '#..', '##.', '#..', '###'),
    'H': ('#.#', '#.#', '###', '#.#', '#.#'),
    'I': ('###', '.#.', '.#.', '.#.', '###'),
    'N': ('##.', '#.#', '#.#', '#.#', '#.#'),
    'O': ('.#.', '#.#', '#.#', '#.#', '.#.'),
    'P': ('##.', '#.#', '##.', '#..', '#..'),
    'R': ('##.', '#.#', '##.', '#.#', '#.#'),
    'S': ('.##', '#..', '.#.', '..#', '##.'),
    'T': ('###', '.#.', '.#.', '.#.', '.#.'),
    'X': ('#.#', '#.#', '.#.', '#.#', '#.#'),
    ' ': ('...', '...', '...', '...', '...'),
}
LETTER_ADVANCE = 4  # art pixels: 3 wide and one between


def frame_rect(cv, x, y, w, h, bands):
    """Nested one-pixel outlines, the first colour outermost."""
    for i, hexcol in enumerate(bands):
        c = rgb(hexcol)
        cv.rect(x + i, y + i, w - 2 * i, 1, c)
        cv.rect(x + i, y + h - 1 - i, w - 2 * i, 1, c)
        cv.rect(x + i, y + i, 1, h - 2 * i, c)
        cv.rect(x + w - 1 - i, y + i, 1, h - 2 * i, c)


def corner_jewels(cv, x, y, w, h, left=True):
    pal = {'k': rgb(FRAME_BANDS[0]), 'O': rgb('f5dc84'), 'o': rgb('b0802a'), 'n': rgb('6b4a1e'),
           'r': rgb('c0202a'), 'R': rgb('ff8a8a')}
    corner = patch('corner', CORNER)
    corners = [(x + w - 16, y), (x + w - 16, y + h - 16)]
    if left:
        corners += [(x, y), (x, y + h - 16)]
    for cx, cy in corners:
        for yy, row in enumerate(corner):
            for xx, ch in enumerate(row):
                cv.rect(cx + xx * SCALE, cy + yy * SCALE, SCALE, SCALE, pal[ch])


def caption(cv, text, centre_x, top):
    """Pixel capitals, two real pixels per art pixel, with a drop shadow."""
    width = (len(text) * LETTER_ADVANCE - 1) * SCALE
    x0 = centre_x - width // 2
    for colour, off in ((CAPTION_SHADOW, 1), (CAPTION, 0)):
        for i, ch in enumerate(text):
            for yy, row in enumerate(LETTERS[ch]):
                for xx, bit in enumerate(row):
                    if bit == '#':
                        cv.rect(x0 + (i * LETTER_ADVANCE + xx) * SCALE + off, top + yy * SCALE + off,
                                SCALE, SCALE, colour)


def plate(cv, top, text):
    x, w = PLATE_X, PLATE_W
    cv.rect(x, top, w, PLATE_H, PLATE_FILL)
    cv.rect(x, top, w, PLATE_HEADER, PLATE_HEAD)
    frame_rect(cv, x, top, w, PLATE_H, ['8a6424'])
    cv.rect(x, top + PLATE_HEADER, w, 1, PLATE_EDGE)
    centre = x + w // 2
    if text:
        caption(cv, text, centre, top + 3)
    else:
        # a small gem where a caption would be
        for dy, half in enumerate((1, 2, 3, 2, 1)):
            cv.rect(centre - half, top + 5 + dy, 2 * half, 1, rgb('c0202a') if dy != 1 else rgb('ff8a8a'))


def border_frame():
    """The frame of the whole screen: a gilded band round the map view (its
    inside stays clear), the side panel in the same band on a dark ground with
    a plate for each number, and a thin dim frame round the log."""
    cv = Canvas(SCREEN_W, SCREEN_H)
    px, py, pw, ph = PANEL
    cv.rect(px, py, pw, ph, PANEL_FILL)
    frame_rect(cv, px - 6, py, pw + 6, ph, FRAME_BANDS)
    corner_jewels(cv, px - 6, py, pw + 6, ph, left=False)  # its left ones are the map's
    for top, text in PLATES:
        plate(cv, top, text)
    lx, ly, lw, lh = LOG
    frame_rect(cv, lx, ly, lw, lh, LOG_BANDS)
    frame_rect(cv, 0, 0, VIEW_W, VIEW_H, FRAME_BANDS)
    corner_jewels(cv, 0, 0, VIEW_W, VIEW_H)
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


# ---------------------------------------------------------------- checks of the output

def read_png(path):
    """(width, height, RGBA tuples) of an 8-bit RGBA PNG, any filter."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ': not a PNG'
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert (depth, ctype) == (8, 6), path + ': not 8-bit RGBA'
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, ul = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(up - ul), abs(left - ul), abs(left + up - 2 * ul)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else ul)) & 255
        rows.append(line)
        prev = line
    px = [tuple(r[i:i + 4]) for r in rows for i in range(0, stride, 4)]
    return w, h, px


def cells(image, size=TILE):
    """The frames of a sprite sheet, row by row, each a list of RGBA tuples."""
    w, h, px = image
    out = []
    for cy in range(0, h, size):
        for cx in range(0, w, size):
            out.append([px[(cy + y) * w + cx + x] for y in range(size) for x in range(size)])
    return out


def distance(c1, c2):
    return math.sqrt(sum((c1[i] - c2[i]) ** 2 for i in range(3)))


def luminance(c):
    return (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255.0


# How far (RGB distance) a colour must be from a ground tile's colours to
# count as standing out, and the least share of an enemy's solid pixels that
# must stand out on each ground tile.
STAND_OUT_DISTANCE = 48
STAND_OUT_SHARE = 0.8
# The least number of real pixels by which one step's silhouette differs from
# the step before it.
SILHOUETTE_CHANGE = 8
# The mean luminance (0..1) the border may give the log area below its top
# band: the lines are white on black, and an end-to-end test finds an empty
# log by its mean staying under 0.01.
LOG_MAX_LIGHT = 0.008


def stand_out_share(enemy, ground):
    palette = set(ground)
    solid = [c for c in enemy if c[3] == 255]
    far = [c for c in solid if all(distance(c, g) >= STAND_OUT_DISTANCE for g in palette)]
    return len(far) / float(len(solid))


def check_output(out):
    """Problems with the pictures under out/ (an empty list when all is well)."""
    problems = []
    images = os.path.join(out, 'images')
    maps = cells(read_png(os.path.join(images, 'maptiles.png')))
    floors = cells(read_png(os.path.join(images, 'bldtiles.png')))
    for name, frames in (('maptiles', maps), ('bldtiles', floors)):
        for i, frame in enumerate(frames):
            holes = sum(1 for c in frame if c[3] != 255)
            if holes:
                problems.append('%s frame %d: %d pixels are not opaque' % (name, i, holes))
    enemies = cells(read_png(os.path.join(images, 'enemies.png')))
    if len(enemies) != 30:
        problems.append('enemies: %d frames, not 30' % len(enemies))
    edge = [(x, y) for y in range(TILE) for x in range(TILE) if x in (0, TILE - 1) or y in (0, TILE - 1)]
    for i, frame in enumerate(enemies):
        if any(frame[y * TILE + x][3] for x, y in edge):
            problems.append('enemies frame %d: touches the edge of its cell' % i)
        for g in (0, 1):
            share = stand_out_share(frame, maps[g])
            if share < STAND_OUT_SHARE:
                problems.append('enemies frame %d: only %.0f %% of it stands out on ground %d'
                                % (i, 100 * share, g))
        if i % 5:
            before = enemies[i - 1]
            changed = sum(1 for a, b in zip(before, frame) if (a[3] >= 128) != (b[3] >= 128))
            if changed < SILHOUETTE_CHANGE:
                problems.append('enemies frame %d: its outline differs from the step before in only %d pixels'
                                % (i, changed))
    w, h, px = read_png(os.path.join(images, 'border.png'))
    if (w, h) != (SCREEN_W, SCREEN_H):
        problems.append('border: %d x %d, not the screen' % (w, h))
        return problems
    band, jewel = len(FRAME_BANDS), 16

    def inside_frame(x, y):
        in_corner = (x < jewel or x >= VIEW_W - jewel) and (y < jewel or y >= VIEW_H - jewel)
        return band <= x < VIEW_W - band and band <= y < VIEW_H - band and not in_corner

    covered = sum(1 for y in range(VIEW_H) for x in range(VIEW_W) if inside_frame(x, y) and px[y * w + x][3])
    if covered:
        problems.append('border: %d pixels cover the map view inside its frame' % covered)
    greenish = sum(1 for c in px if c[3] and distance(c, PANEL_TEXT_COLOUR) < 100)
    if greenish:
        problems.append('border: %d pixels come near the panel texts\' light green' % greenish)
    lx, ly, lw, lh = LOG
    log_light = sum(luminance(px[y * w + x]) * px[y * w + x][3] / 255.0
                    for y in range(ly + 4, ly + lh) for x in range(lx, lx + lw)) / (lw * (lh - 4))
    if log_light > LOG_MAX_LIGHT:
        problems.append('border: the log area is too bright to read (mean %.4f)' % log_light)
    return problems


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main(argv):
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
    if len(argv) == 3 and argv[1] == '--check':
        problems = check_output(argv[2])
        for p in problems:
            sys.stderr.write(p + '\n')
        return 1 if problems else 0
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
    write(os.path.join(out, 'images', 'enemies.png'), canvas_sheet(enemy_canvases(), 5).png())
    write(os.path.join(out, 'images', 'bldtiles.png'), sheet(building_tiles(), 8).png())
    write(os.path.join(out, 'resources', 'attack.wav'), attack_wav())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
