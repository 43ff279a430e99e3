#!/usr/bin/env python3
"""Composes a contact sheet of every sprite and a mock of the game screen.

Writes SVG composites to build/art/ and, when rsvg-convert is installed, PNGs beside them:
  tools/art/make-previews.py [--out DIR] [--mock-png PATH]
The mock places the sprites the way the game screen does: a 9 x 6 board of cells at scale
0.9 (columns 70.2 apart, rows 81.9, even columns 40.95 lower), pieces in a 700 x 300 tray
at scale 1, one piece dragged at scale 1.8 over its place with the preview under it.
"""

import argparse
import math
import os
import re
import shutil
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "assets", "sprites", "UI")
DARK_TINT = (0.024, 0.046, 0.11)
COLOURS = ["lock", "pink", "yellow", "darkblue", "green", "brown", "blue", "purple",
           "lightgreen", "orange", "purpleblue", "red", "cyan"]
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


class Composite:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.parts = []
        self.filters = {}
        self.count = 0
        self.cache = {}

    def sprite_body(self, name):
        if name not in self.cache:
            with open(os.path.join(SPRITES, name + ".svg")) as f:
                text = f.read()
            m = re.search(r'viewBox="([^"]+)"', text)
            inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
            self.cache[name] = (m.group(1), inner)
        return self.cache[name]

    def place(self, name, cx, cy, w=None, h=None, tint=None, alpha=1.0):
        """Draw a sprite centred on (cx, cy), y down, at w x h (native size by default)."""
        view, inner = self.sprite_body(name)
        vw, vh = (float(v) for v in view.split()[2:])
        w = vw if w is None else w
        h = vh if h is None else h
        self.count += 1
        prefix = "s%d_" % self.count
        inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), inner)
        attrs = ""
        if tint:
            fid = "tint_%s" % "_".join("%d" % round(c * 1000) for c in tint)
            self.filters[fid] = tint
            attrs += ' filter="url(#%s)"' % fid
        if alpha < 1:
            attrs += ' opacity="%g"' % alpha
        self.parts.append('<g%s><svg x="%g" y="%g" width="%g" height="%g" viewBox="%s">%s</svg></g>'
                          % (attrs, cx - w / 2, cy - h / 2, w, h, view, inner))

    def text(self, x, y, size, content, fill="#ffffff", anchor="middle", shadow=True):
        if shadow:
            self.parts.append('<text x="%g" y="%g" font-size="%g" %s text-anchor="%s" '
                              'fill="#050b22" fill-opacity="0.45">%s</text>'
                              % (x, y + size * 0.08, size, FONT, anchor, content))
        self.parts.append('<text x="%g" y="%g" font-size="%g" %s text-anchor="%s" fill="%s">%s'
                          '</text>' % (x, y, size, FONT, anchor, fill, content))

    def raw(self, element):
        self.parts.append(element)

    def svg(self):
        defs = "".join(
            '<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="%g 0 0 0 0 0 %g 0 0 0 0 0 %g 0 0 0 0 0 1 0"/></filter>' % (fid, *t)
            for fid, t in self.filters.items())
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (self.width, self.height, self.width, self.height,
                                               defs, "".join(self.parts)))


def contact_sheet():
    names = sorted(os.path.splitext(n)[0] for n in os.listdir(SPRITES) if n.endswith(".svg"))
    big = [n for n in names if n in ("g_screen_bg", "g_board_panel", "g_tray_panel", "g_panel")]
    small = [n for n in names if n not in big]
    cols, cell_w, cell_h = 7, 180, 170
    rows = math.ceil(len(small) / cols)
    width = cols * cell_w
    big_h = 420
    height = rows * cell_h + big_h + 20
    c = Composite(width, height)
    c.raw('<rect width="100%" height="100%" fill="#2b2f3a"/>')
    for i, name in enumerate(small):
        x = (i % cols) * cell_w + cell_w / 2
        y = (i // cols) * cell_h + 70
        c.raw('<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="#3a4050"/>'
              % (x - cell_w / 2 + 4, y - 66, cell_w - 8, cell_h - 8))
        view, _ = c.sprite_body(name)
        vw, vh = (float(v) for v in view.split()[2:])
        scale = min(1.0, 140 / vw, 110 / vh)
        tint = DARK_TINT if name == "g_block_border_medium" else None
        c.place(name, x, y, vw * scale, vh * scale)
        if tint:  # the same outline as an empty board cell, tinted
            c.place("g_board_cell_center", x + 58, y + 36, 46, 41)
            c.place(name, x + 58, y + 36, 44, 40, tint=tint)
        c.text(x, y + 86, 10, name, fill="#d8dcea", shadow=False)
    y0 = rows * cell_h + 10
    x = 10
    for name in big:
        view, _ = c.sprite_body(name)
        vw, vh = (float(v) for v in view.split()[2:])
        scale = (big_h - 30) / vh if name == "g_screen_bg" else min(1.0, 300 / vw, 260 / vh)
        c.place(name, x + vw * scale / 2, y0 + vh * scale / 2 + 4, vw * scale, vh * scale)
        c.text(x + vw * scale / 2, y0 + big_h - 8, 11, name, fill="#d8dcea", shadow=False)
        x += vw * scale + 20
    return c


# The mock level: columns 1-9 top to bottom; "." absent, "0" lock, 1-9 a b c piece ids.
LEVEL = ["..1144", "113446", "223306", "255366", "255778", "990788",
         "9aa7b8", "9accbb", ".accb."]
PLACED = {1, 2, 4, 6, 9}
DRAGGED = 5
BOARD_SCALE, COL_STEP, ROW_STEP, STAGGER = 0.9, 70.2, 81.9, 40.95


def level_cells():
    cells = {}
    for c, column in enumerate(LEVEL, start=1):
        for r, ch in enumerate(column, start=1):
            if ch != ".":
                cells[(c, r)] = int(ch, 16)
    return cells


def board_pos(c, r, x0, y0):
    return x0 + (c - 5) * COL_STEP, y0 + (r - 1) * ROW_STEP + (0 if c % 2 else STAGGER)


class Piece:
    """Size and cell positions of a piece as the game builds it (y up, about its centre)."""

    def __init__(self, pid, cells):
        self.pid = pid
        cells = sorted(cells)
        first, last = cells[0][0], cells[-1][0]
        top = min(r for _, r in cells)
        bottom = max(r for _, r in cells)
        cols, rows = last - first + 1, bottom - top + 1
        a = 0 if any(r == top and c % 2 for c, r in cells) else 25
        if any(r == bottom and c % 2 == 0 for c, r in cells):
            k = 30 if a == 0 else 0
        else:
            k = 0 if a == 0 else -30
        self.w = 50 * cols - 10 * (cols - 1)
        self.h = 50 * rows + k
        base = first - first % 2
        self.cells = []
        for c, r in cells:
            n, i = c - base, r - top + 1
            x = (n // 2 - 1) * 78 + 68 if n % 2 == 0 else ((n + 1) // 2 - 1) * 78 + 29
            x += 40 if first % 2 == 0 else 0
            y = (a - 53 if n % 2 == 0 else a - 30) - (i - 1) * 45.5
            self.cells.append((x - 0.55 * self.w, y + 0.52 * self.h))
        self.x = self.y = 0.0


def tray_layout(pieces):
    """Pairs and singles when the pieces are too wide for one row, as the tray does it."""
    total = sum(p.w for p in pieces)
    if total <= 700:
        gap = (700 - total) // (len(pieces) - 1)
        left = 0
        for i, p in enumerate(pieces):
            p.x = i * gap + left + 0.55 * p.w
            p.y = -int((300 - p.h) / 2) - 0.55 * p.h + 8
            left += p.w
        return
    upper, lower = [], []
    for p in pieces:
        if p in upper or p in lower:
            continue
        cands = [q for q in pieces if q is not p and q not in upper and q not in lower
                 and p.h + q.h <= 300 and q.w <= p.w]
        if cands:
            upper.append(p)
            lower.append(min(cands, key=lambda q: p.w - q.w))
    singles = [p for p in pieces if p not in upper and p not in lower]
    width = sum(p.w for p in upper) + sum(p.w for p in singles)
    gap = 0 if width > 700 else (700 - width) // (len(upper) + len(singles) + 1)
    left = 0
    for f, (u, d) in enumerate(zip(upper, lower)):
        base = gap * (f + 1) + left
        u.x, u.y = base + 0.55 * u.w, -0.55 * u.h + 8
        slack = max(0, 280 - u.h - d.h)
        d.x, d.y = base + 0.55 * d.w, -(u.h + slack) - 0.55 * d.h + 8
        left += u.w
    before = 0
    for s, p in enumerate(singles):
        p.x = sum(q.w for q in upper) + before + gap * (s + len(upper) + 1) + 0.55 * p.w
        p.y = -int((300 - p.h) / 2) - 0.55 * p.h + 8
        before += p.w


def game_mock():
    c = Composite(720, 1280)
    c.place("g_screen_bg", 360, 640)
    # top: title ribbon, then the buttons row
    c.place("g_title_ribbon", 360, 82, 480, 110)
    c.text(360, 100, 34, "Beginner  Level 7")
    c.place("g_btn_options", 66, 196, 104, 104)
    c.place("g_btn_restart", 172, 196, 104, 104)
    c.place("g_btn_hint", 654, 196, 104, 104)
    c.place("g_badge_number", 690, 160, 44, 44)
    c.text(690, 168, 22, "3", shadow=False)
    # board: three layers per used position, then the cells
    x0, y0 = 360, 316
    cells = level_cells()
    for layer in ("g_board_cell_below", "g_board_cell_center"):
        view, _ = c.sprite_body(layer)
        vw, vh = (float(v) for v in view.split()[2:])
        for (col, row) in cells:
            x, y = board_pos(col, row, x0, y0)
            c.place(layer, x, y, vw * BOARD_SCALE, vh * BOARD_SCALE)
    cw, ch = 106 * BOARD_SCALE, 96 * BOARD_SCALE
    for (col, row), pid in sorted(cells.items()):
        x, y = board_pos(col, row, x0, y0)
        if pid == 0:
            c.place("g_block_lock_medium", x, y, cw, ch)
        elif pid in PLACED:
            c.place("g_block_%s_medium" % COLOURS[pid], x, y, cw, ch)
        elif pid == DRAGGED:
            c.place("g_block_%s_medium" % COLOURS[pid], x, y, cw, ch, alpha=0.65)
        else:
            c.place("g_block_border_medium", x, y, cw, ch, tint=DARK_TINT)
    # tray with placeholders and the pieces still waiting
    groups = {}
    for pos, pid in cells.items():
        if pid > 0:
            groups.setdefault(pid, []).append(pos)
    pieces = [Piece(pid, groups[pid]) for pid in sorted(groups)]
    tray_layout(pieces)
    # the panel frames what the layout fills, which reaches a little past 700 x 300
    xs = [p.x + ax for p in pieces for ax, _ in p.cells]
    ys = [-(p.y + ay) for p in pieces for _, ay in p.cells]
    tray_left = 360 - (min(xs) + max(xs)) / 2
    tray_top = 990 - (min(ys) + max(ys)) / 2
    c.place("g_tray_panel", 360, 990, max(xs) - min(xs) + 53 + 24, max(ys) - min(ys) + 48 + 28)
    for name in ("g_block_border_medium", None):
        for p in pieces:
            if name is None and (p.pid in PLACED or p.pid == DRAGGED):
                continue
            for ax, ay in p.cells:
                c.place(name or "g_block_%s_medium" % COLOURS[p.pid], tray_left + p.x + ax,
                        tray_top - p.y - ay, 53, 48, tint=DARK_TINT if name else None)
    # the dragged piece at scale 1.8, with white outlines, a little off its place
    dragged = next(p for p in pieces if p.pid == DRAGGED)
    fx, fy = board_pos(*sorted(groups[DRAGGED])[0], x0, y0)
    px = fx - 1.8 * dragged.cells[0][0] + 22
    py = fy + 1.8 * dragged.cells[0][1] - 30
    for name in ("g_block_border_medium", "g_block_%s_medium" % COLOURS[DRAGGED]):
        for ax, ay in dragged.cells:
            c.place(name, px + 1.8 * ax, py - 1.8 * ay, cw, ch)
    return c


def render(svg_path, png_path):
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert not found: wrote %s only" % svg_path)
        return
    subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
    print("wrote", png_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "art"))
    parser.add_argument("--mock-png", help="also write the game screen mock PNG here")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, comp in (("contact-sheet", contact_sheet()), ("art-mock", game_mock())):
        path = os.path.join(args.out, name + ".svg")
        with open(path, "w") as f:
            f.write(comp.svg())
        render(path, os.path.join(args.out, name + ".png"))
    if args.mock_png:
        render(os.path.join(args.out, "art-mock.svg"), args.mock_png)


if __name__ == "__main__":
    main()
