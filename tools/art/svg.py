"""Small SVG writing helpers for the sprite generator.

Everything here stays inside what SDL_image's built-in SVG rasteriser draws: paths, circles,
rects, linear and radial gradients, stroke caps and joins, group transforms and opacity. No
filters, masks, clip paths, <use>, text or CSS, so a sprite looks the same in the game as in
any browser.
"""

import math


def rgb(hexcode):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def css(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in c)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0), t)


def luminance(c):
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    """One SVG document; gradient ids are numbered per document."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.nextId = 0

    def _id(self, prefix):
        self.nextId += 1
        return "%s%d" % (prefix, self.nextId)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """stops: (offset, colour, opacity). Returns a fill value."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = coord(user)
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (gid, c(x1), c(y1), c(x2), c(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = coord(user)
        self.defs.append(
            '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
            % (gid, c(cx), c(cy), c(r), c(cx), c(cy), units, self._stops(stops)))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for offset, colour, opacity in stops:
            op = "" if opacity >= 1 else ' stop-opacity="%s"' % fmt(opacity)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(offset), css(colour), op))
        return "".join(out)

    def add(self, element):
        self.body.append(element)

    def path(self, d, fill="none", **attrs):
        self.add('<path d="%s" fill="%s"%s/>' % (d, paint(fill), attributes(attrs)))

    def circle(self, cx, cy, r, fill="none", **attrs):
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>'
                 % (fmt(cx), fmt(cy), fmt(r), paint(fill), attributes(attrs)))

    def ellipse(self, cx, cy, rx, ry, fill="none", **attrs):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>'
                 % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), paint(fill), attributes(attrs)))

    def group(self, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        self.add("<g%s>" % attrs)

    def end(self):
        self.add("</g>")

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s">' % (fmt(self.width), fmt(self.height),
                                          fmt(self.width), fmt(self.height)))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


def coord(user):
    """Gradient coordinates: bounding-box fractions are written as percentages, the only form
    SDL_image's rasteriser scales to the shape (it reads a bare 1 as one user unit)."""
    if user:
        return fmt
    return lambda v: fmt(v * 100) + "%"


def paint(value):
    if isinstance(value, tuple):
        return css(value)
    return value


def attributes(attrs):
    out = []
    for key, value in attrs.items():
        name = key.replace("_", "-")
        if isinstance(value, tuple):
            value = css(value)
        elif isinstance(value, float):
            value = fmt(value)
        out.append(' %s="%s"' % (name, value))
    return "".join(out)


# ---- shapes as path data ----------------------------------------------------------------------

def hexagon_points(cx, cy, rx, ry=None, pointy=False):
    """Flat-topped hexagon (or pointy-topped) with horizontal radius rx, vertical half-height ry."""
    if ry is None:
        ry = rx * math.sqrt(3) / 2
    if pointy:
        return [(cx + ry * math.cos(math.radians(a)), cy + rx * math.sin(math.radians(a)))
                for a in (-90, -30, 30, 90, 150, 210)]
    return [(cx + rx, cy), (cx + rx / 2, cy + ry), (cx - rx / 2, cy + ry), (cx - rx, cy),
            (cx - rx / 2, cy - ry), (cx + rx / 2, cy - ry)]


def rounded_polygon(points, radius):
    """Closed path through points with each corner rounded by a quadratic curve."""
    n = len(points)
    parts = []
    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        a = _toward(cur, prev, radius)
        b = _toward(cur, nxt, radius)
        parts.append(("M" if i == 0 else "L") + "%s %s" % (fmt(a[0]), fmt(a[1])))
        parts.append("Q%s %s %s %s" % (fmt(cur[0]), fmt(cur[1]), fmt(b[0]), fmt(b[1])))
    return "".join(parts) + "Z"


def _toward(p, q, dist):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy)
    t = min(dist / length, 0.5) if length else 0
    return (p[0] + dx * t, p[1] + dy * t)


def hexagon(cx, cy, rx, corner, ry=None, pointy=False):
    return rounded_polygon(hexagon_points(cx, cy, rx, ry, pointy), corner)


def polygon(points):
    return "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + "Z"


def rounded_rect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % tuple(
        fmt(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h,
                         x + w - r, y + h, x + r, x, y + h, x, y + h - r, y + r, x, y,
                         x + r, y)))


def circle_path(cx, cy, r):
    return ("M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ"
            % tuple(fmt(v) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)))


def star_points(cx, cy, outer, inner, count=5, start=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
