#!/usr/bin/env python3
"""Writes the promotion interstitial's tag pictures (assets/Ads/ad_tip_*.svg).

Standard library only. Run from anywhere: tools/art/make-ad-tags.py [--out DIR]
SDL_image's SVG rasteriser draws no text, so the words are stroked letter shapes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import Svg, darken, fmt, lighten, rgb, rounded_rect, star_points, polygon  # noqa: E402

WHITE = (1.0, 1.0, 1.0)
SHADOW = rgb("#040a1c")
W, H = 200, 120

# Letters as strokes in a box 0..1 wide and 0..1 high (y down); "O" is drawn round.
LETTERS = {
    "H": [[(0, 0), (0, 1)], [(1, 0), (1, 1)], [(0, 0.5), (1, 0.5)]],
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.8, 0.5)]],
    "W": [[(0, 0), (0.25, 1), (0.5, 0.35), (0.75, 1), (1, 0)]],
    "F": [[(1, 0), (0, 0), (0, 1)], [(0, 0.5), (0.8, 0.5)]],
    "R": [[(0, 1), (0, 0), (0.7, 0), (0.95, 0.12), (0.95, 0.38), (0.7, 0.5), (0, 0.5)],
          [(0.45, 0.5), (1, 1)]],
}
WIDTHS = {"W": 1.35, "O": 1.05}

TAGS = [
    ("ad_tip_hot", "HOT", rgb("#ff4a2a")),
    ("ad_tip_new", "NEW", rgb("#1fbf4f")),
    ("ad_tip_free", "FREE", rgb("#1f9dff")),
]


def word(s, text, cx, cy, height, stroke):
    letter_w = height * 0.62
    gap = height * 0.22
    widths = [letter_w * WIDTHS.get(c, 1) for c in text]
    x = cx - (sum(widths) + gap * (len(text) - 1)) / 2
    top = cy - height / 2
    for c, w in zip(text, widths):
        if c == "O":
            s.ellipse(x + w / 2, cy, w / 2, height / 2, fill="none", stroke=WHITE,
                      stroke_width=fmt(stroke))
        else:
            for line in LETTERS[c]:
                d = "M" + "L".join("%s %s" % (fmt(x + px * w), fmt(top + py * height))
                                   for px, py in line)
                s.path(d, stroke=WHITE, stroke_width=fmt(stroke), stroke_linecap="round",
                       stroke_linejoin="round")
        x += w + gap


def tag(s, text, colour):
    # A rounded label with a notch of stars, tilted a little as a sticker.
    s.group(transform="rotate(-8 %s %s)" % (fmt(W / 2), fmt(H / 2)))
    x, y, w, h, r = 18, 26, W - 36, H - 52, 22
    for grow, op in ((0, 0.32), (4, 0.14)):
        s.path(rounded_rect(x - grow, y + 8 - grow / 2, w + 2 * grow, h + grow, r + grow),
               fill=SHADOW, fill_opacity=op)
    s.path(rounded_rect(x, y + 6, w, h, r), fill=darken(colour, 0.42))
    s.path(rounded_rect(x, y, w, h, r),
           fill=s.linear([(0, lighten(colour, 0.35), 1), (1, darken(colour, 0.1), 1)]))
    s.path(rounded_rect(x + 8, y + 5, w - 16, h * 0.4, r * 0.6),
           fill=s.linear([(0, WHITE, 0.45), (1, WHITE, 0.04)]))
    s.path(rounded_rect(x + 3, y + 3, w - 6, h - 6, r - 3), stroke=WHITE, stroke_opacity=0.55,
           stroke_width="2.5")
    word(s, text, W / 2, y + h / 2 + 1, h * 0.52, 7.5)
    s.end()
    s.path(polygon(star_points(W - 26, 24, 17, 7)), fill=rgb("#ffd23f"), stroke=WHITE,
           stroke_width="2.5", stroke_linejoin="round")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "Ads"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text, colour in TAGS:
        s = Svg(W, H)
        tag(s, text, colour)
        with open(os.path.join(args.out, name + ".svg"), "w") as f:
            f.write(s.text())
    print("wrote %d tags to %s" % (len(TAGS), args.out))


if __name__ == "__main__":
    main()
