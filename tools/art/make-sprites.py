#!/usr/bin/env python3
"""Writes the game's sprites (assets/sprites/UI/*.svg) and their README.

Standard library only. Run from anywhere: tools/art/make-sprites.py [--out DIR]
The output is deterministic, so a rerun without changes leaves git clean.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import (Svg, circle_path, darken, fmt, hexagon, lighten, luminance,  # noqa: E402
                 polygon, rgb, rounded_polygon, rounded_rect, star_points)

WHITE = (1.0, 1.0, 1.0)
SHADOW = rgb("#040a1c")

# Cell geometry: a sprite is 106 x 96; the board tiles hexagons of radius 52 (78 and 91
# units apart before the board's 0.9 scale), so a jewel of radius 49 leaves a thin seam.
CELL_W, CELL_H = 106, 96
CELL_CX, CELL_CY = 53, 48
JEWEL_R = 49
TILE_R = 52

# Piece colours by id, with the inner mark that tells them apart without colour.
PIECES = [
    ("pink", "#ff4f9e", "dot"),
    ("yellow", "#ffcc1f", "star"),
    ("darkblue", "#2746d6", "square"),
    ("green", "#1fbf4f", "triangle"),
    ("brown", "#a8612e", "bar"),
    ("blue", "#1f9dff", "ring"),
    ("purple", "#9b3df5", "diamond"),
    ("lightgreen", "#9be02a", "plus"),
    ("orange", "#ff7f11", "crescent"),
    ("purpleblue", "#6d5cff", "hexagon"),
    ("red", "#eb2f3c", "cross"),
    ("cyan", "#19d6d9", "chevron"),
]

SPRITES = []  # (name, width, height, use) for the README


def sprite(name, width, height, use):
    def register(draw):
        SPRITES.append((name, width, height, use, draw))
        return draw
    return register


# ---- shared pieces of drawing ----------------------------------------------------------------

def soft_shadow(s, d, dy, strength=0.32, spread=(0, 1.5, 3)):
    """A blurred-looking drop shadow: a few offset copies of decreasing opacity."""
    for i, grow in enumerate(spread):
        s.group("translate(0 %s)" % fmt(dy + grow * 0.6))
        s.path(d(grow), fill=SHADOW, fill_opacity=strength / (i + 1.6))
        s.end()


def jewel(s, cx, cy, r, colour, mark=None):
    """A glossy raised hexagon: bevel ring, face, top gloss and a sparkle."""
    ry = r * math.sqrt(3) / 2
    corner = r * 0.2
    soft_shadow(s, lambda g: hexagon(cx, cy, r + g, corner + g), r * 0.08)
    s.path(hexagon(cx, cy, r, corner),
           fill=s.linear([(0, lighten(colour, 0.55), 1), (0.45, lighten(colour, 0.1), 1),
                          (1, darken(colour, 0.42), 1)]))
    face_r = r * 0.8
    s.path(hexagon(cx, cy + r * 0.02, face_r, corner * 0.8),
           fill=s.linear([(0, lighten(colour, 0.2), 1), (0.55, colour, 1),
                          (1, darken(colour, 0.12), 1)]))
    # glass highlight over the upper part of the face
    fry = face_r * math.sqrt(3) / 2
    top = cy - fry + r * 0.06
    gloss = ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
        cx - face_r * 0.42, top, cx + face_r * 0.42, top,
        cx + face_r * 0.56, top, cx + face_r * 0.74, cy - fry * 0.28,
        cx, cy - fry * 0.02, cx - face_r * 0.74, cy - fry * 0.28,
        cx - face_r * 0.56, top, cx - face_r * 0.42, top)))
    s.path(gloss, fill=s.linear([(0, WHITE, 0.62), (1, WHITE, 0.04)]))
    # fine rim so the edge reads on the dark board
    s.path(hexagon(cx, cy, r - 0.6, corner), fill="none", stroke=darken(colour, 0.55),
           stroke_opacity=0.55, stroke_width=fmt(r * 0.025))
    s.path(hexagon(cx, cy, r - r * 0.05, corner * 0.9), fill="none", stroke=WHITE,
           stroke_opacity=0.18, stroke_width=fmt(r * 0.02))
    if mark:
        draw_mark(s, mark, cx, cy + ry * 0.1, r * 0.27, colour)
    s.ellipse(cx - r * 0.48, cy - ry * 0.52, r * 0.07, r * 0.05, fill=WHITE, fill_opacity=0.8)


def mark_path(kind, cx, cy, k):
    """Path data of a mark of radius about k, plus whether it is drawn as a stroke."""
    if kind == "dot":
        return circle_path(cx, cy, k * 0.62), False
    if kind == "ring":
        return circle_path(cx, cy, k * 0.72), True
    if kind == "square":
        return rounded_rect(cx - k * 0.62, cy - k * 0.62, k * 1.24, k * 1.24, k * 0.2), False
    if kind == "triangle":
        pts = [(cx, cy - k * 0.85), (cx + k * 0.85, cy + k * 0.62), (cx - k * 0.85, cy + k * 0.62)]
        return rounded_polygon(pts, k * 0.18), False
    if kind == "diamond":
        pts = [(cx, cy - k * 0.95), (cx + k * 0.7, cy), (cx, cy + k * 0.95), (cx - k * 0.7, cy)]
        return rounded_polygon(pts, k * 0.12), False
    if kind == "plus":
        t = k * 0.26
        a = k * 0.85
        pts = [(cx - t, cy - a), (cx + t, cy - a), (cx + t, cy - t), (cx + a, cy - t),
               (cx + a, cy + t), (cx + t, cy + t), (cx + t, cy + a), (cx - t, cy + a),
               (cx - t, cy + t), (cx - a, cy + t), (cx - a, cy - t), (cx - t, cy - t)]
        return rounded_polygon(pts, k * 0.06), False
    if kind == "cross":
        a = k * 0.6
        d = "M%s %sL%s %sM%s %sL%s %s" % tuple(fmt(v) for v in (
            cx - a, cy - a, cx + a, cy + a, cx + a, cy - a, cx - a, cy + a))
        return d, True
    if kind == "star":
        return rounded_polygon(star_points(cx, cy + k * 0.05, k * 0.95, k * 0.42), k * 0.06), False
    if kind == "bar":
        return rounded_rect(cx - k * 0.9, cy - k * 0.26, k * 1.8, k * 0.52, k * 0.26), False
    if kind == "chevron":
        d = "M%s %s L%s %s L%s %s" % tuple(fmt(v) for v in (
            cx - k * 0.72, cy + k * 0.38, cx, cy - k * 0.36, cx + k * 0.72, cy + k * 0.38))
        return d, True
    if kind == "hexagon":
        return hexagon(cx, cy, k * 0.8, k * 0.12, pointy=True), False
    if kind == "crescent":
        r = k * 0.8
        # outer circle arc and an inner arc of an offset circle
        a = math.radians(52)
        x1, y1 = cx + r * math.cos(a) * 0.55, cy - r * math.sin(a)
        x2, y2 = x1, cy + r * math.sin(a)
        d = "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 0 1 %s %s Z" % tuple(fmt(v) for v in (
            x1, y1, r, r, x2, y2, r * 0.78, r * 0.78, x1, y1))
        return d, False
    raise ValueError(kind)


def draw_mark(s, kind, cx, cy, k, colour):
    """Engraved on light colours, embossed on dark ones; subtle but readable at 53 x 48."""
    d, stroked = mark_path(kind, cx, cy, k)
    light = luminance(colour) > 0.42
    ink, ink_op = (darken(colour, 0.5), 0.6) if light else (WHITE, 0.6)
    edge, edge_op, edge_dy = (WHITE, 0.45, 1.1) if light else (darken(colour, 0.6), 0.5, 1.1)

    def one(fill, opacity, dy):
        s.group("translate(0 %s)" % fmt(dy))
        if stroked:
            s.path(d, fill="none", stroke=fill, stroke_opacity=opacity,
                   stroke_width=fmt(k * 0.42), stroke_linecap="round", stroke_linejoin="round")
        else:
            s.path(d, fill=fill, fill_opacity=opacity)
        s.end()
    one(edge, edge_op, edge_dy)
    one(ink, ink_op, 0)


def round_plate(s, cx, cy, r, colour, dark=None):
    """A round glossy button plate with a darker lip below."""
    dark = dark or darken(colour, 0.45)
    for grow, op in ((0, 0.32), (2, 0.16), (4, 0.08)):
        s.circle(cx, cy + r * 0.1 + grow * 0.5, r + grow, fill=SHADOW, fill_opacity=op)
    s.circle(cx, cy + r * 0.06, r, fill=dark)
    s.circle(cx, cy, r, fill=s.linear([(0, lighten(colour, 0.45), 1), (1, darken(colour, 0.25), 1)]))
    s.circle(cx, cy + r * 0.02, r * 0.86,
             fill=s.linear([(0, lighten(colour, 0.12), 1), (1, darken(colour, 0.08), 1)]))
    s.ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.34,
              fill=s.linear([(0, WHITE, 0.5), (1, WHITE, 0.02)]))


def icon_shadow(s, draw, dy=2.5, opacity=0.3):
    s.group("translate(0 %s)" % fmt(dy), opacity)
    draw(SHADOW)
    s.end()
    draw(WHITE)


BLUE_BTN = rgb("#3a7bff")
GREEN_BTN = rgb("#2fc25b")
ORANGE_BTN = rgb("#ff9a1f")
RED_BTN = rgb("#f0414f")
GREY_BTN = rgb("#7d8aa8")
GOLD = rgb("#ffc21a")


# ---- cells -----------------------------------------------------------------------------------

def make_piece_sprite(name, colour, mark):
    @sprite("g_block_%s_medium" % name, CELL_W, CELL_H,
            "piece cell of colour %s (inner mark: %s); board cell when covered" % (name, mark))
    def draw(s):
        jewel(s, CELL_CX, CELL_CY - 1.5, JEWEL_R, rgb(colour), mark)
    return draw


for _name, _colour, _mark in PIECES:
    make_piece_sprite(_name, _colour, _mark)


@sprite("g_block_lock_medium", CELL_W, CELL_H, "lock cell (id 0): a slate stone with a padlock")
def lock_cell(s):
    cx, cy, r = CELL_CX, CELL_CY - 1.5, JEWEL_R
    slate = rgb("#56607a")
    corner = r * 0.2
    soft_shadow(s, lambda g: hexagon(cx, cy, r + g, corner + g), r * 0.08)
    s.path(hexagon(cx, cy, r, corner),
           fill=s.linear([(0, lighten(slate, 0.35), 1), (1, darken(slate, 0.5), 1)]))
    s.path(hexagon(cx, cy + 1, r * 0.8, corner * 0.8),
           fill=s.linear([(0, darken(slate, 0.05), 1), (1, darken(slate, 0.3), 1)]))
    # a few chisel lines for a stone feel
    s.path("M%s %s L%s %s M%s %s L%s %s" % tuple(fmt(v) for v in (
        cx - 30, cy + 14, cx - 18, cy + 22, cx + 22, cy - 22, cx + 32, cy - 14)),
        stroke=darken(slate, 0.45), stroke_width="1.6", stroke_linecap="round", stroke_opacity=0.7)
    padlock(s, cx, cy + 3, 15, rgb("#c8d2e6"), rgb("#3a4258"))
    s.path(hexagon(cx, cy, r - 0.6, corner), fill="none", stroke=darken(slate, 0.6),
           stroke_opacity=0.6, stroke_width="1.2")


def padlock(s, cx, cy, k, body, dark, gloss=True):
    """Padlock centred on its body; k is about half the body width."""
    shackle = "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % tuple(fmt(v) for v in (
        cx - k * 0.62, cy - k * 0.25, cy - k * 0.75, k * 0.62, k * 0.62,
        cx + k * 0.62, cy - k * 0.75, cy - k * 0.25))
    s.path(shackle, stroke=dark, stroke_width=fmt(k * 0.42), stroke_linecap="round",
           transform="translate(0 %s)" % fmt(k * 0.08))
    s.path(shackle, stroke=body, stroke_width=fmt(k * 0.3), stroke_linecap="round")
    bx, by, bw, bh = cx - k, cy - k * 0.3, k * 2, k * 1.55
    s.path(rounded_rect(bx, by + k * 0.12, bw, bh, k * 0.3), fill=dark)
    s.path(rounded_rect(bx, by, bw, bh, k * 0.3),
           fill=s.linear([(0, lighten(body, 0.3), 1), (1, darken(body, 0.22), 1)]))
    if gloss:
        s.path(rounded_rect(bx + k * 0.15, by + k * 0.1, bw - k * 0.3, bh * 0.35, k * 0.2),
               fill=WHITE, fill_opacity=0.28)
    s.circle(cx, by + bh * 0.45, k * 0.22, fill=dark)
    s.path(rounded_rect(cx - k * 0.09, by + bh * 0.45, k * 0.18, bh * 0.32, k * 0.08), fill=dark)


@sprite("g_block_border_medium", CELL_W, CELL_H,
        "white hexagon ring with a faint fill: tinted (0.024, 0.046, 0.11) it is an empty board "
        "cell or a tray placeholder; untinted it is the outline behind a picked-up piece cell")
def border_cell(s):
    outer = 52.5
    inner = 47
    d = hexagon(CELL_CX, CELL_CY, outer, 10) + hexagon(CELL_CX, CELL_CY, inner, 8)
    s.path(hexagon(CELL_CX, CELL_CY, inner + 0.5, 8), fill=WHITE, fill_opacity=0.22)
    s.path(d, fill=WHITE, fill_rule="evenodd")


@sprite("g_hex_solid", CELL_W, CELL_H,
        "solid white hexagon with a thin darker rim, tinted to any colour: the level editor's "
        "paintable cells and colour buttons")
def hex_solid(s):
    s.path(hexagon(CELL_CX, CELL_CY, TILE_R, 10), fill=WHITE)
    s.path(hexagon(CELL_CX, CELL_CY, TILE_R, 10) + hexagon(CELL_CX, CELL_CY, TILE_R - 4, 9),
           fill=SHADOW, fill_opacity=0.18, fill_rule="evenodd")


@sprite("g_board_cell_below", 128, 116,
        "board background drawn under each used cell, larger than the cell: together these make "
        "the lit frame that follows the level's shape")
def board_cell_below(s):
    cx, cy = 64, 58
    s.path(hexagon(cx, cy, 63, 16),
           fill=s.radial([(0, rgb("#243f8c"), 1), (0.78, rgb("#2d4ea6"), 1),
                          (0.9, rgb("#4c74d8"), 1), (1, rgb("#6f95ee"), 1)], cx, cy, 63, user=True))


@sprite("g_board_cell_center", 112, 100,
        "board background drawn over the frame at each used cell: the navy well the cells sit in")
def board_cell_center(s):
    cx, cy = 56, 50
    s.path(hexagon(cx, cy, 55.5, 12),
           fill=s.radial([(0, rgb("#1e3470"), 1), (0.85, rgb("#172a5e"), 1),
                          (1, rgb("#132350"), 1)], cx, cy, 55.5, user=True))


# ---- panels and backgrounds ------------------------------------------------------------------

@sprite("g_board_panel", 690, 580, "optional panel behind the board (stretches: plain rounded plate)")
def board_panel(s):
    w, h = 690, 580
    s.path(rounded_rect(4, 10, w - 8, h - 12, 48), fill=SHADOW, fill_opacity=0.35)
    s.path(rounded_rect(2, 2, w - 4, h - 10, 46),
           fill=s.linear([(0, rgb("#101d45"), 0.92), (1, rgb("#0a1433"), 0.92)]),
           stroke=rgb("#2c4790"), stroke_width="3", stroke_opacity=0.8)
    s.path(rounded_rect(10, 10, w - 20, h - 26, 40), fill="none", stroke=WHITE,
           stroke_opacity=0.06, stroke_width="2")


@sprite("g_tray_panel", 700, 300, "the tray under the board (pieces and their dark placeholders)")
def tray_panel(s):
    w, h = 700, 300
    s.path(rounded_rect(3, 8, w - 6, h - 10, 40), fill=SHADOW, fill_opacity=0.35)
    s.path(rounded_rect(2, 2, w - 4, h - 8, 38),
           fill=s.linear([(0, rgb("#22387a"), 0.9), (1, rgb("#182b62"), 0.9)]),
           stroke=rgb("#3c5fb8"), stroke_width="3", stroke_opacity=0.75)
    # inner top shade: the tray reads as a shallow well
    s.path(rounded_rect(8, 8, w - 16, 40, 32),
           fill=s.linear([(0, SHADOW, 0.35), (1, SHADOW, 0)]))
    s.path(rounded_rect(8, h - 40, w - 16, 26, 20),
           fill=s.linear([(0, WHITE, 0), (1, WHITE, 0.06)]))


@sprite("g_screen_bg", 720, 1280, "full-screen background: deep blue gradient with faint hexagons")
def screen_bg(s):
    w, h = 720, 1280
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, s.linear(
        [(0, rgb("#243a8f"), 1), (0.45, rgb("#15245e"), 1), (1, rgb("#0a1233"), 1)])))
    s.circle(360, 170, 480, fill=s.radial([(0, rgb("#4f74f0"), 0.38), (1, rgb("#4f74f0"), 0)],
                                           360, 170, 480, user=True))
    s.circle(360, 1260, 420, fill=s.radial([(0, rgb("#7a3fd6"), 0.22), (1, rgb("#7a3fd6"), 0)],
                                            360, 1260, 420, user=True))
    # honeycomb: one path, stroke fading out towards the bottom
    r = 44
    step_x, step_y = r * 1.5, r * math.sqrt(3)
    parts = []
    col = 0
    x = -r
    while x < w + r:
        y = -step_y + (step_y / 2 if col % 2 else 0)
        while y < h + step_y:
            parts.append(hexagon(x, y, r - 4, 8))
            y += step_y
        x += step_x
        col += 1
    s.path("".join(parts), fill="none", stroke=s.linear(
        [(0, WHITE, 0.075), (0.6, WHITE, 0.035), (1, WHITE, 0.02)], 0, 0, 0, h, user=True),
        stroke_width="2")
    # vignette at the sides
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, s.linear(
        [(0, SHADOW, 0.35), (0.18, SHADOW, 0), (0.82, SHADOW, 0), (1, SHADOW, 0.35)],
        0, 0, 1, 0)))


@sprite("g_title_ribbon", 480, 110, "ribbon behind the level title on the game screen")
def title_ribbon(s):
    w = 480
    top, bottom = 18, 84
    band = rgb("#8a4dff")
    tail = darken(band, 0.38)
    # tails behind the band, with the folded part darker still
    for side in (-1, 1):
        ox = 0 if side < 0 else w
        sx = lambda v: ox - side * v  # noqa: E731
        s.path(polygon([(sx(2), 34), (sx(70), 34), (sx(70), 100), (sx(2), 100), (sx(24), 67)]),
               fill=SHADOW, fill_opacity=0.25, transform="translate(0 4)")
        s.path(polygon([(sx(2), 34), (sx(70), 34), (sx(70), 100), (sx(2), 100), (sx(24), 67)]),
               fill=s.linear([(0, lighten(tail, 0.1), 1), (1, darken(tail, 0.15), 1)]))
        s.path(polygon([(sx(46), 84), (sx(70), 100), (sx(70), 84)]), fill=darken(tail, 0.45))
    s.path(rounded_rect(40, top + 6, w - 80, bottom - top, 16), fill=SHADOW, fill_opacity=0.3)
    s.path(rounded_rect(40, top, w - 80, bottom - top, 16),
           fill=s.linear([(0, lighten(band, 0.35), 1), (0.5, band, 1), (1, darken(band, 0.25), 1)]))
    s.path(rounded_rect(48, top + 5, w - 96, (bottom - top) * 0.42, 11),
           fill=s.linear([(0, WHITE, 0.4), (1, WHITE, 0.05)]))
    s.path(rounded_rect(44, top + 4, w - 88, bottom - top - 8, 13), fill="none", stroke=WHITE,
           stroke_opacity=0.35, stroke_width="1.6", stroke_dasharray="6 5")


@sprite("g_panel", 600, 700, "dialog panel (stretches: keep 60 units at each edge)")
def panel(s):
    w, h = 600, 700
    for grow, op in ((0, 0.35), (4, 0.18), (8, 0.08)):
        s.path(rounded_rect(10 - grow, 18 - grow / 2, w - 20 + 2 * grow, h - 22 + grow, 46 + grow),
               fill=SHADOW, fill_opacity=op)
    s.path(rounded_rect(6, 4, w - 12, h - 14, 46),
           fill=s.linear([(0, rgb("#6f95ff"), 1), (0.5, rgb("#3d63d8"), 1), (1, rgb("#2a45a8"), 1)]))
    s.path(rounded_rect(18, 16, w - 36, h - 38, 36),
           fill=s.linear([(0, rgb("#1c2f6b"), 1), (1, rgb("#111e48"), 1)]))
    s.path(rounded_rect(18, 16, w - 36, 70, 36),
           fill=s.linear([(0, WHITE, 0.1), (1, WHITE, 0)]))
    s.path(rounded_rect(12, 9, w - 24, h - 26, 41), fill="none", stroke=WHITE,
           stroke_opacity=0.35, stroke_width="2")


def plate_button(name, colour, use):
    @sprite(name, 280, 110, use)
    def draw(s):
        w, h = 280, 110
        x, y, bw, bh, r = 8, 8, w - 16, 88, 38
        for grow, op in ((0, 0.3), (3, 0.14)):
            s.path(rounded_rect(x - grow, y + 10, bw + 2 * grow, bh + grow, r + grow),
                   fill=SHADOW, fill_opacity=op)
        s.path(rounded_rect(x, y + 8, bw, bh, r), fill=darken(colour, 0.42))
        s.path(rounded_rect(x, y, bw, bh, r),
               fill=s.linear([(0, lighten(colour, 0.38), 1), (1, darken(colour, 0.12), 1)]))
        s.path(rounded_rect(x + 5, y + 4, bw - 10, bh - 12, r - 5),
               fill=s.linear([(0, lighten(colour, 0.15), 1), (1, colour, 1)]))
        s.path(rounded_rect(x + 14, y + 7, bw - 28, bh * 0.38, r * 0.6),
               fill=s.linear([(0, WHITE, 0.5), (1, WHITE, 0.06)]))
    return draw


plate_button("g_btn_green", GREEN_BTN, "wide button plate, green (play, next); stretches sideways")
plate_button("g_btn_blue", BLUE_BTN, "wide button plate, blue (menus, retry); stretches sideways")
plate_button("g_btn_orange", ORANGE_BTN, "wide button plate, orange (videos, buy); stretches sideways")


# ---- game screen buttons ---------------------------------------------------------------------

BTN = 120


@sprite("g_btn_hint", BTN, BTN, "hint button: a light bulb on a golden plate")
def btn_hint(s):
    c = BTN / 2
    round_plate(s, c, c - 4, 50, GOLD, rgb("#b0620a"))

    def bulb(col):
        s.path("M%s %s A22 22 0 1 1 %s %s Q%s %s %s %s H%s Q%s %s %s %s Z" % tuple(
            fmt(v) for v in (c - 11, c + 14, c + 11, c + 14, c + 10, c + 4 + 14, c + 10,
                             c + 22, c - 10, c - 10, c + 18, c - 11, c + 14)),
            fill=col, transform="translate(0 -12)")
        s.path(rounded_rect(c - 10, c + 12, 20, 6, 3), fill=col)
        s.path(rounded_rect(c - 8, c + 20, 16, 6, 3), fill=col)
    icon_shadow(s, bulb)
    # filament and rays
    s.path("M%s %sV%sQ%s %s %s %sV%s" % tuple(fmt(v) for v in (
        c - 5, c + 11, c - 2, c, c - 9, c + 5, c - 2, c + 11)),
        stroke=rgb("#f0a020"), stroke_width="2.6", stroke_linecap="round", stroke_linejoin="round")
    s.circle(c - 8, c - 19, 4, fill=rgb("#fff6c8"))
    for ang in (-150, -115, -65, -30):
        a = math.radians(ang)
        s.path("M%s %sL%s %s" % tuple(fmt(v) for v in (
            c + 30 * math.cos(a), c - 12 + 30 * math.sin(a),
            c + 38 * math.cos(a), c - 12 + 38 * math.sin(a))),
            stroke=WHITE, stroke_width="4.5", stroke_linecap="round", stroke_opacity=0.9)


@sprite("g_btn_restart", BTN, BTN, "restart button: a circular arrow on a blue plate")
def btn_restart(s):
    c = BTN / 2
    round_plate(s, c, c - 4, 50, BLUE_BTN)
    r = 21

    def arrow(col):
        cy = c - 4
        a0, a1 = math.radians(-35), math.radians(255)
        x0, y0 = c + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), cy + r * math.sin(a1)
        s.path("M%s %s A%s %s 0 1 1 %s %s" % tuple(fmt(v) for v in (x0, y0, r, r, x1, y1)),
               stroke=col, stroke_width="9", stroke_linecap="round")
        # the head continues the turn (clockwise on screen)
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 13, y1 + ty * 13)
        s.path(rounded_polygon([tip, (x1 + nx * 11 - tx * 2, y1 + ny * 11 - ty * 2),
                                (x1 - nx * 11 - tx * 2, y1 - ny * 11 - ty * 2)], 2.5), fill=col)
    icon_shadow(s, arrow)


@sprite("g_btn_options", BTN, BTN, "options button: a gear on a blue plate")
def btn_options(s):
    c = BTN / 2
    round_plate(s, c, c - 4, 50, BLUE_BTN)

    def gear(col):
        cy = c - 4
        pts = []
        teeth = 8
        for i in range(teeth * 4):
            a = math.radians(i * 360 / (teeth * 4) + 360 / (teeth * 8))
            rr = 27 if (i % 4) in (0, 1) else 20
            pts.append((c + rr * math.cos(a), cy + rr * math.sin(a)))
        s.path(rounded_polygon(pts, 2) + circle_path(c, cy, 9), fill=col, fill_rule="evenodd")
    icon_shadow(s, gear)


@sprite("g_badge_number", 48, 48, "small red badge behind the hint count")
def badge_number(s):
    s.circle(24, 26, 21, fill=SHADOW, fill_opacity=0.35)
    s.circle(24, 23, 21, fill=WHITE)
    s.circle(24, 23, 17.5, fill=s.linear([(0, rgb("#ff6b75"), 1), (1, rgb("#d6192b"), 1)]))
    s.ellipse(24, 15, 11, 6, fill=WHITE, fill_opacity=0.3)


@sprite("g_badge_add", 48, 48, "green \"+\" badge shown when no hints are left")
def badge_add(s):
    s.circle(24, 26, 21, fill=SHADOW, fill_opacity=0.35)
    s.circle(24, 23, 21, fill=WHITE)
    s.circle(24, 23, 17.5, fill=s.linear([(0, rgb("#6be38a"), 1), (1, rgb("#1a9a45"), 1)]))
    s.path("M24 14V32M15 23H33", stroke=WHITE, stroke_width="5.5", stroke_linecap="round")


# ---- general UI ------------------------------------------------------------------------------

def star_shape(s, cx, cy, r, fill, stroke, stroke_width, opacity=1.0):
    pts = star_points(cx, cy + r * 0.06, r, r * 0.5)
    s.path(rounded_polygon(pts, r * 0.05), fill=fill, stroke=stroke, fill_opacity=opacity,
           stroke_opacity=opacity, stroke_width=fmt(stroke_width), stroke_linejoin="round")


@sprite("g_star_on", 100, 96, "an earned star")
def star_on(s):
    cx, cy, r = 50, 46, 40
    for grow, op in ((0, 0.3), (2.5, 0.14)):
        star_shape(s, cx, cy + 4 + grow / 2, r + grow, SHADOW, SHADOW, 8, op)
    star_shape(s, cx, cy, r, s.linear([(0, rgb("#fff38a"), 1), (0.55, rgb("#ffc21a"), 1),
                                       (1, rgb("#f08c00"), 1)]), rgb("#d46f00"), 7)
    inner = star_points(cx, cy + r * 0.08, r * 0.62, r * 0.3)
    s.path(rounded_polygon(inner, 1.5), fill=s.linear([(0, rgb("#ffe45c"), 1),
                                                       (1, rgb("#ffb000"), 1)]))
    # facet light on the upper-left arms
    s.path(polygon([(cx, cy - r * 0.9), (cx - r * 0.18, cy - r * 0.2), (cx - r * 0.9, cy - r * 0.22),
                    (cx - r * 0.1, cy - r * 0.02)]), fill=WHITE, fill_opacity=0.35)
    s.ellipse(cx - r * 0.22, cy - r * 0.34, r * 0.08, r * 0.06, fill=WHITE, fill_opacity=0.9)


@sprite("g_star_off", 100, 96, "a star not yet earned (dark slot)")
def star_off(s):
    cx, cy, r = 50, 46, 40
    star_shape(s, cx, cy + 2, r, WHITE, WHITE, 7, 0.12)
    star_shape(s, cx, cy, r, s.linear([(0, rgb("#0b1430"), 1), (1, rgb("#1d2b5a"), 1)]),
               rgb("#0a1026"), 7)


@sprite("g_lock", 80, 96, "padlock icon for locked modes and levels")
def lock_icon(s):
    s.group("translate(0 4)", 0.3)
    padlock(s, 40, 54, 28, SHADOW, SHADOW, gloss=False)
    s.end()
    padlock(s, 40, 52, 28, rgb("#ffc933"), rgb("#9a5a00"))


@sprite("g_diamond", 90, 80, "diamond, the currency of rotate modes")
def diamond(s):
    top, girdle, bottom = 10, 30, 74
    l, r = 6, 84
    tl, tr = 26, 64
    cx = 45
    s.path(polygon([(tl, top), (tr, top), (r, girdle), (cx, bottom), (l, girdle)]),
           fill=SHADOW, fill_opacity=0.3, transform="translate(0 4)")
    base = rgb("#27c8ff")
    facets = [
        ([(tl, top), (tr, top), (cx + 10, girdle), (cx - 10, girdle)], lighten(base, 0.55)),
        ([(l, girdle), (tl, top), (cx - 10, girdle)], lighten(base, 0.3)),
        ([(tr, top), (r, girdle), (cx + 10, girdle)], base),
        ([(l, girdle), (cx - 10, girdle), (cx, bottom)], lighten(base, 0.1)),
        ([(cx - 10, girdle), (cx + 10, girdle), (cx, bottom)], lighten(base, 0.4)),
        ([(cx + 10, girdle), (r, girdle), (cx, bottom)], darken(base, 0.3)),
    ]
    for pts, col in facets:
        s.path(polygon(pts), fill=col, stroke=lighten(base, 0.7), stroke_width="1",
               stroke_linejoin="round", stroke_opacity=0.7)
    s.path(polygon([(tl, top), (tr, top), (r, girdle), (cx, bottom), (l, girdle)]), fill="none",
           stroke=darken(base, 0.45), stroke_width="2.5", stroke_linejoin="round")
    s.path(polygon([(tl + 5, top + 3), (cx - 2, top + 3), (cx - 12, girdle - 3)]),
           fill=WHITE, fill_opacity=0.6)
    s.circle(70, 14, 3, fill=WHITE)
    s.path("M70 6V22M62 14H78", stroke=WHITE, stroke_width="1.6", stroke_linecap="round",
           stroke_opacity=0.9)


@sprite("g_hand", 96, 120, "pointing hand of the first level's drag guide; the fingertip is at (34, 8)")
def hand(s):
    # A raised index finger over a closed fist, drawn as one outline.
    outline = ("M26 14 Q26 4 34 4 Q42 4 42 14 V52 Q44 46 51 46 Q58 46 59 54 Q61 49 67 49"
               " Q74 50 75 58 Q77 54 82 55 Q89 57 89 66 V84 Q89 106 70 114 H44"
               " Q34 110 28 100 L10 72 Q6 64 12 60 Q18 57 24 64 L26 68 Z")
    s.path(outline, fill=SHADOW, fill_opacity=0.3, transform="translate(2 5)")
    skin = rgb("#ffd9b3")
    s.path(outline, fill=skin, stroke=darken(skin, 0.55), stroke_width="3.5",
           stroke_linejoin="round")
    for x, top in ((42, 58), (59, 62), (75, 66)):
        s.path("M%d %d V%d" % (x, top, top + 14), stroke=darken(skin, 0.45),
               stroke_width="2.5", stroke_linecap="round")
    s.path("M30 12 Q30 8 34 8", stroke=WHITE, stroke_width="3", stroke_linecap="round",
           stroke_opacity=0.7, fill="none")


def small_round(name, colour, use, icon, size=80):
    @sprite(name, size, size, use)
    def draw(s):
        c = size / 2
        round_plate(s, c, c - 3, size * 0.42, colour)
        icon_shadow(s, lambda col: icon(s, c, c - 3, size * 0.42, col), dy=2)
    return draw


def icon_close(s, cx, cy, r, col):
    k = r * 0.38
    s.path("M%s %sL%s %sM%s %sL%s %s" % tuple(fmt(v) for v in (
        cx - k, cy - k, cx + k, cy + k, cx + k, cy - k, cx - k, cy + k)),
        stroke=col, stroke_width=fmt(r * 0.24), stroke_linecap="round")


def icon_back(s, cx, cy, r, col):
    k = r * 0.42
    s.path("M%s %sH%s" % tuple(fmt(v) for v in (cx - k * 0.8, cy, cx + k)),
           stroke=col, stroke_width=fmt(r * 0.22), stroke_linecap="round")
    s.path("M%s %sL%s %sL%s %s" % tuple(fmt(v) for v in (
        cx, cy - k * 0.85, cx - k * 0.9, cy, cx, cy + k * 0.85)),
        stroke=col, stroke_width=fmt(r * 0.22), stroke_linecap="round", stroke_linejoin="round")


def speaker(s, cx, cy, r, col):
    k = r * 0.5
    x = cx - k * 0.55
    s.path(rounded_polygon([(x - k * 0.55, cy - k * 0.32), (x - k * 0.05, cy - k * 0.32),
                            (x + k * 0.45, cy - k * 0.8), (x + k * 0.45, cy + k * 0.8),
                            (x - k * 0.05, cy + k * 0.32), (x - k * 0.55, cy + k * 0.32)],
                           k * 0.08), fill=col)
    return x


def icon_sound_on(s, cx, cy, r, col):
    x = speaker(s, cx, cy, r, col)
    for i, rr in enumerate((r * 0.26, r * 0.46)):
        a = math.radians(45)
        s.path("M%s %sA%s %s 0 0 1 %s %s" % tuple(fmt(v) for v in (
            x + r * 0.28 + rr * math.cos(-a), cy + rr * math.sin(-a), rr, rr,
            x + r * 0.28 + rr * math.cos(a), cy + rr * math.sin(a))),
            stroke=col, stroke_width=fmt(r * 0.12), stroke_linecap="round")


def slash(s, cx, cy, r, col):
    """A red strike; in the icon's shadow pass it is drawn wider in the shadow colour."""
    k = r * 0.55
    face = col == WHITE
    s.path("M%s %sL%s %s" % tuple(fmt(v) for v in (cx - k, cy - k, cx + k, cy + k)),
           stroke=rgb("#ff4757") if face else col, stroke_width=fmt(r * (0.2 if face else 0.28)),
           stroke_linecap="round")


def icon_sound_off(s, cx, cy, r, col):
    x = speaker(s, cx, cy, r, col)
    k = r * 0.17
    ox = x + r * 0.55
    s.path("M%s %sL%s %sM%s %sL%s %s" % tuple(fmt(v) for v in (
        ox - k, cy - k, ox + k, cy + k, ox + k, cy - k, ox - k, cy + k)),
        stroke=col, stroke_width=fmt(r * 0.12), stroke_linecap="round")


def note(s, cx, cy, r, col):
    k = r * 0.5
    s.ellipse(cx - k * 0.62, cy + k * 0.62, k * 0.36, k * 0.28, fill=col,
              transform="rotate(-20 %s %s)" % (fmt(cx - k * 0.62), fmt(cy + k * 0.62)))
    s.ellipse(cx + k * 0.62, cy + k * 0.42, k * 0.36, k * 0.28, fill=col,
              transform="rotate(-20 %s %s)" % (fmt(cx + k * 0.62), fmt(cy + k * 0.42)))
    s.path("M%s %sV%sL%s %sV%s" % tuple(fmt(v) for v in (
        cx - k * 0.32, cy + k * 0.62, cy - k * 0.62, cx + k * 0.92, cy - k * 0.86, cy + k * 0.42)),
        stroke=col, stroke_width=fmt(r * 0.1), stroke_linejoin="round")
    s.path("M%s %sL%s %s" % tuple(fmt(v) for v in (
        cx - k * 0.32, cy - k * 0.4, cx + k * 0.92, cy - k * 0.64)),
        stroke=col, stroke_width=fmt(r * 0.14))


def icon_music_off(s, cx, cy, r, col):
    note(s, cx, cy, r, col)
    slash(s, cx, cy, r, col)


def icon_share(s, cx, cy, r, col):
    k = r * 0.42
    a, b, c = (cx + k * 0.7, cy - k * 0.75), (cx - k * 0.75, cy), (cx + k * 0.7, cy + k * 0.75)
    s.path("M%s %sL%s %sL%s %s" % tuple(fmt(v) for v in (a + b + c)), stroke=col,
           stroke_width=fmt(r * 0.1), stroke_linejoin="round")
    for p in (a, b, c):
        s.circle(p[0], p[1], r * 0.17, fill=col)


def icon_check(s, cx, cy, r, col):
    k = r * 0.42
    s.path("M%s %sL%s %sL%s %s" % tuple(fmt(v) for v in (
        cx - k, cy + k * 0.05, cx - k * 0.25, cy + k * 0.75, cx + k, cy - k * 0.6)),
        stroke=col, stroke_width=fmt(r * 0.24), stroke_linecap="round", stroke_linejoin="round")


small_round("g_close", RED_BTN, "close button of dialogs", icon_close)
small_round("g_check", GREEN_BTN, "check mark: a daily level solved, a login day collected",
            icon_check)
small_round("g_back", BLUE_BTN, "back button of screens", icon_back)
small_round("g_sound_on", BLUE_BTN, "sound switch, on", icon_sound_on, 100)
small_round("g_sound_off", GREY_BTN, "sound switch, off", icon_sound_off, 100)
small_round("g_music_on", BLUE_BTN, "music switch, on", note, 100)
small_round("g_music_off", GREY_BTN, "music switch, off", icon_music_off, 100)
small_round("g_share", GREEN_BTN, "share button", icon_share, 100)


@sprite("g_gift", 110, 110, "gift box (every tenth level, login rewards)")
def gift(s):
    box = rgb("#ff4f7a")
    ribbon = rgb("#ffd23a")
    s.path(rounded_rect(18, 52, 74, 54, 8), fill=SHADOW, fill_opacity=0.3, transform="translate(0 4)")
    # bow
    for side in (-1, 1):
        s.path("M55 38 C%s 14 %s 14 %s 36 Z" % (fmt(55 + side * 8), fmt(55 + side * 34),
                                                 fmt(55 + side * 20)),
               fill=ribbon, stroke=darken(ribbon, 0.35), stroke_width="2.5", stroke_linejoin="round")
    s.path(rounded_rect(20, 50, 70, 52, 8),
           fill=s.linear([(0, box, 1), (1, darken(box, 0.3), 1)]))
    s.path(rounded_rect(12, 36, 86, 20, 7),
           fill=s.linear([(0, lighten(box, 0.25), 1), (1, darken(box, 0.1), 1)]))
    s.path(rounded_rect(48, 36, 14, 66, 3), fill=s.linear([(0, lighten(ribbon, 0.3), 1),
                                                          (1, darken(ribbon, 0.12), 1)]))
    s.circle(55, 37, 7, fill=lighten(ribbon, 0.2), stroke=darken(ribbon, 0.35), stroke_width="2")
    s.path(rounded_rect(16, 38, 30, 6, 3), fill=WHITE, fill_opacity=0.35)
    s.path(rounded_rect(24, 56, 8, 34, 4), fill=WHITE, fill_opacity=0.2)


@sprite("g_hex_logo", 256, 256, "the game's logo mark: seven jewels in a honeycomb flower")
def hex_logo(s):
    c = 128
    r = 36
    step = r * 1.5 * 1.06
    dy = r * math.sqrt(3) / 2 * 1.06
    s.path(hexagon(c, c + 6, 124, 30), fill=SHADOW, fill_opacity=0.3)
    s.path(hexagon(c, c, 122, 30), fill=s.linear([(0, rgb("#5f86f0"), 1), (1, rgb("#2a45a8"), 1)]))
    s.path(hexagon(c, c, 112, 26), fill=s.linear([(0, rgb("#1c2f6b"), 1), (1, rgb("#0d1638"), 1)]))
    ring = [(0, -2 * dy, "#ff4f9e"), (step, -dy, "#ffcc1f"), (step, dy, "#1fbf4f"),
            (0, 2 * dy, "#1f9dff"), (-step, dy, "#9b3df5"), (-step, -dy, "#ff7f11")]
    for ox, oy, col in ring:
        jewel(s, c + ox, c + oy, r, rgb(col))
    jewel(s, c, c, r, rgb("#19d6d9"))


# ---- menus and level selection ---------------------------------------------------------------

def level_plate(name, colour, use):
    @sprite(name, CELL_W, CELL_H, use)
    def draw(s):
        jewel(s, CELL_CX, CELL_CY - 1.5, JEWEL_R, rgb(colour))
    return draw


level_plate("g_level_open", "#3d7bff", "level button: a level that can be played")
level_plate("g_level_done", "#ffb81f", "level button: a finished level")
level_plate("g_level_lock", "#59627a", "level button: a locked level")


def dot(name, fill, use):
    @sprite(name, 28, 28, use)
    def draw(s):
        s.circle(14, 15.5, 11, fill=SHADOW, fill_opacity=0.35)
        s.circle(14, 14, 10, fill=s.linear([(0, lighten(rgb(fill), 0.3), 1), (1, rgb(fill), 1)]))
        s.circle(14, 14, 9.4, fill="none", stroke=WHITE, stroke_opacity=0.3, stroke_width="1.2")
    return draw


dot("g_dot_on", "#ffcc1f", "page dot of the page in view")
dot("g_dot_off", "#2a3f86", "page dot of another page")


def icon_chevron(direction):
    def draw(s, cx, cy, r, col):
        k = r * 0.34 * direction
        s.path("M%s %sL%s %sL%s %s" % tuple(fmt(v) for v in (
            cx - k * 0.5, cy - abs(k) * 1.1, cx + k * 0.7, cy, cx - k * 0.5, cy + abs(k) * 1.1)),
            stroke=col, stroke_width=fmt(r * 0.22), stroke_linecap="round",
            stroke_linejoin="round")
    return draw


def icon_play(s, cx, cy, r, col):
    k = r * 0.42
    s.path(rounded_polygon([(cx - k * 0.6, cy - k), (cx + k, cy), (cx - k * 0.6, cy + k)],
                           k * 0.15), fill=col)


small_round("g_arrow_left", BLUE_BTN, "previous page", icon_chevron(-1))
small_round("g_arrow_right", BLUE_BTN, "next page", icon_chevron(1))
small_round("g_video", ORANGE_BTN, "watch a video for a hint", icon_play, 100)


@sprite("g_bar_track", 380, 34, "progress bar: the empty track (stretches sideways)")
def bar_track(s):
    s.path(rounded_rect(0, 2, 380, 32, 16), fill=SHADOW, fill_opacity=0.45)
    s.path(rounded_rect(2, 2, 376, 28, 14), fill=rgb("#0d1638"), stroke=rgb("#3d63d8"),
           stroke_opacity=0.8, stroke_width="2")


@sprite("g_bar_fill", 380, 34, "progress bar: the filled part, cut to its width by a mask")
def bar_fill(s):
    green = rgb("#37d26a")
    s.path(rounded_rect(2, 2, 376, 28, 14),
           fill=s.linear([(0, lighten(green, 0.35), 1), (1, darken(green, 0.2), 1)]))
    s.path(rounded_rect(10, 5, 360, 9, 5), fill=WHITE, fill_opacity=0.35)


# ---- output ----------------------------------------------------------------------------------

def write_readme(out_dir, sprites):
    lines = [
        "# Sprites",
        "",
        "The sprite sheet \"UI\": one SVG per sprite name, looked up by exact name. Sizes are",
        "native sizes in canvas units (width/height attributes and the viewBox agree). The",
        "files are written by `tools/art/make-sprites.py`; edit the script, not the SVGs, and",
        "run it again. They use only what SDL_image's built-in SVG rasteriser draws (paths,",
        "gradients, strokes, group transforms and opacity).",
        "",
        "Cells are flat-topped hexagons on a 106 x 96 canvas. The jewel has radius 49 around",
        "(53, 46.5); the board tiles hexagons of radius 52, so covered cells show a thin seam.",
        "The board's look comes from three layers per used position: `g_board_cell_below`",
        "(drawn larger than the cell, so neighbours merge into a lit frame that follows the",
        "shape), `g_board_cell_center` (the navy well) and the cell itself (the dark-tinted",
        "`g_block_border_medium` while empty, a jewel when covered). Both backgrounds are",
        "centred on the cell; at the board's 0.9 scale they are drawn 115 x 104 and 101 x 90.",
        "",
        "Each piece colour has its own inner mark so that colour-blind players can tell pieces",
        "apart.",
        "",
        "Stretching: `g_btn_green`, `g_btn_blue`, `g_btn_orange` keep 46 units at the left and",
        "right ends and stretch sideways; `g_panel`, `g_board_panel` and `g_tray_panel` keep 60",
        "units at every edge. The tray's 12-piece layouts reach a few units past 700 x 300, so",
        "draw the tray panel a little larger than the tray rectangle.",
        "",
        "`tools/art/make-previews.py` composes a contact sheet and a mock of the game screen",
        "(docs/screenshots/art-sprites.png, art-mock.png) with the positions the mock uses:",
        "title ribbon centred at y 82 from the top, options / restart / hint buttons (104 x 104)",
        "at y 196, the hint badge (44 x 44) on the hint button's upper right, board from y 255.",
        "",
        "| sprite | size | use |",
        "| --- | --- | --- |",
    ]
    for name, w, h, use, _ in sprites:
        lines.append("| `%s` | %d x %d | %s |" % (name, w, h, use))
    with open(os.path.join(out_dir, "..", "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "sprites", "UI"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, w, h, _, draw in SPRITES:
        s = Svg(w, h)
        draw(s)
        with open(os.path.join(args.out, name + ".svg"), "w") as f:
            f.write(s.text())
    write_readme(args.out, SPRITES)
    print("wrote %d sprites to %s" % (len(SPRITES), args.out))


if __name__ == "__main__":
    main()
