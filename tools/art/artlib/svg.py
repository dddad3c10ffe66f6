"""A tiny SVG writer limited to what nanosvg (SDL2_image) draws.

Only paths, basic shapes, solid and gradient fills, strokes, opacity and
transforms are emitted, so a picture looks the same in the game as in a
browser.  Numbers are rounded so regenerating gives byte-identical files.
"""

import os


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def pts(points):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)


_STYLE_KEYS = {
    "fill": "fill",
    "stroke": "stroke",
    "sw": "stroke-width",
    "op": "opacity",
    "fo": "fill-opacity",
    "so": "stroke-opacity",
    "lc": "stroke-linecap",
    "lj": "stroke-linejoin",
    "tr": "transform",
}


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = _STYLE_KEYS.get(k, k.replace("_", "-"))
        if isinstance(v, float):
            v = fmt(v)
        out.append('%s="%s"' % (name, v))
    return " ".join(out)


class Svg:
    """One picture: width and height are its native size in layout units."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self._n = 0
        self._grads = {}

    # gradients -----------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            a = 'offset="%s" stop-color="%s"' % (fmt(float(off)), col)
            if op is not None:
                a += ' stop-opacity="%s"' % fmt(float(op))
            out.append("<stop %s/>" % a)
        return "".join(out)

    def _grad(self, key, text):
        if key in self._grads:
            return self._grads[key]
        self._n += 1
        gid = "g%d" % self._n
        self.defs.append(text.replace("@ID@", gid))
        self._grads[key] = "url(#%s)" % gid
        return self._grads[key]

    @staticmethod
    def _c(v, user):
        # nanosvg reads a unitless bounding-box coordinate as pixels, so
        # fractions of the box are written as percentages
        return fmt(float(v)) if user else fmt(float(v) * 100.0) + "%"

    def lin(self, x1, y1, x2, y2, stops, user=False):
        """Linear gradient; coordinates are fractions of the shape's box
        unless user is true (then layout units of this picture)."""
        units = "userSpaceOnUse" if user else "objectBoundingBox"
        c = lambda v: self._c(v, user)
        text = ('<linearGradient id="@ID@" gradientUnits="%s" x1="%s" y1="%s" '
                'x2="%s" y2="%s">%s</linearGradient>') % (
            units, c(x1), c(y1), c(x2), c(y2), self._stops(stops))
        return self._grad(text, text)

    def rad(self, cx, cy, r, stops, fx=None, fy=None, user=False):
        units = "userSpaceOnUse" if user else "objectBoundingBox"
        c = lambda v: self._c(v, user)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        text = ('<radialGradient id="@ID@" gradientUnits="%s" cx="%s" cy="%s" '
                'r="%s"%s>%s</radialGradient>') % (
            units, c(cx), c(cy), c(r), f, self._stops(stops))
        return self._grad(text, text)

    # elements ------------------------------------------------------------
    def raw(self, s):
        self.body.append(s)

    def rect(self, x, y, w, h, rx=None, **kw):
        r = ' rx="%s"' % fmt(float(rx)) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            fmt(float(x)), fmt(float(y)), fmt(float(w)), fmt(float(h)), r,
            attrs(**kw)))

    def circle(self, cx, cy, r, **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (
            fmt(float(cx)), fmt(float(cy)), fmt(float(r)), attrs(**kw)))

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            fmt(float(cx)), fmt(float(cy)), fmt(float(rx)), fmt(float(ry)),
            attrs(**kw)))

    def line(self, x1, y1, x2, y2, **kw):
        kw.setdefault("lc", "round")
        self.body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (
            fmt(float(x1)), fmt(float(y1)), fmt(float(x2)), fmt(float(y2)),
            attrs(**kw)))

    def poly(self, points, **kw):
        self.body.append('<polygon points="%s" %s/>' % (pts(points), attrs(**kw)))

    def polyline(self, points, **kw):
        kw.setdefault("fill", "none")
        self.body.append('<polyline points="%s" %s/>' % (pts(points), attrs(**kw)))

    def path(self, d, **kw):
        self.body.append('<path d="%s" %s/>' % (d, attrs(**kw)))

    def group(self, tr=None, op=None):
        return _Group(self, tr, op)

    # output --------------------------------------------------------------
    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s">') % (fmt(self.w), fmt(self.h),
                                           fmt(self.w), fmt(self.h))
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)

    def save(self, root, resource):
        path = os.path.join(root, resource + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = self.text()
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == data:
                    return path
        except OSError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(data)
        return path


class _Group:
    def __init__(self, svg, tr, op):
        self.svg, self.tr, self.op = svg, tr, op

    def __enter__(self):
        self.svg.body.append("<g %s>" % attrs(tr=self.tr, op=self.op))
        return self.svg

    def __exit__(self, *exc):
        self.svg.body.append("</g>")
        return False


def tr(dx=0, dy=0, s=None, rot=None, rc=None):
    """Transform string: translate, then rotate (about rc), then scale."""
    out = []
    if dx or dy:
        out.append("translate(%s %s)" % (fmt(float(dx)), fmt(float(dy))))
    if rot:
        if rc:
            out.append("rotate(%s %s %s)" % (fmt(float(rot)), fmt(float(rc[0])),
                                             fmt(float(rc[1]))))
        else:
            out.append("rotate(%s)" % fmt(float(rot)))
    if s is not None:
        if isinstance(s, tuple):
            out.append("scale(%s %s)" % (fmt(float(s[0])), fmt(float(s[1]))))
        else:
            out.append("scale(%s)" % fmt(float(s)))
    return " ".join(out) if out else None
