# lib.py — the small toolbox make_levels.py writes the level sources with.
#
# A Map collects blocks (written as vondmap `box`/`ramp`/`stairs` lines) and keeps their
# solids so that persons and route points can be set on the floor beneath them and
# checked: nobody inside a block, nobody in the air, every straight route leg walkable.
# A Mission collects the point statements of one catalogue row.
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PROBLEMS = []


def problem(text):
    PROBLEMS.append(text)


# Texture repeats per world unit by look, so that bricks, tiles and planks come out near
# their real size (a texture is 128 pixels; the yard's painter draws 16-pixel brick
# courses, 32-pixel tiles and planks, 64-pixel slabs and panels).
LOOK_SCALE = {
    'brick': 0.75, 'darkbrick': 0.75, 'tile': 0.5, 'whitetile': 0.5, 'wood': 0.5, 'crate': 0.5,
    'adobe': 0.5, 'adobelight': 0.5, 'stripe': 0.5, 'carpet': 0.5, 'hedge': 0.5, 'gravel': 0.5,
    'awning': 0.5, 'asphalt': 0.125, 'snow': 0.125, 'sand': 0.125,
}


def f(v):
    s = ('%.3f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


class Solid:
    def __init__(self, x0, y0, z0, x1, y1, z1, slope=None):
        self.x0, self.x1 = min(x0, x1), max(x0, x1)
        self.y0, self.y1 = min(y0, y1), max(y0, y1)
        self.z0, self.z1 = min(z0, z1), max(z0, z1)
        self.slope = slope  # (low, high, dir) for ramps

    def covers(self, x, z, m=0.0):
        return self.x0 - m <= x <= self.x1 + m and self.z0 - m <= z <= self.z1 + m

    def top(self, x, z):
        if not self.slope:
            return self.y1
        low, high, d = self.slope
        if d == '+x':
            t = (x - self.x0) / (self.x1 - self.x0)
        elif d == '-x':
            t = (self.x1 - x) / (self.x1 - self.x0)
        elif d == '+z':
            t = (z - self.z0) / (self.z1 - self.z0)
        else:
            t = (self.z1 - z) / (self.z1 - self.z0)
        return low + (high - low) * max(0.0, min(1.0, t))

    def inside(self, x, y, z):
        e = 0.03  # the game counts a point on a face as inside
        if not (self.x0 - e < x < self.x1 + e and self.z0 - e < z < self.z1 + e and self.y0 - e < y):
            return False
        return y < self.top(x, z) + e


class Map:
    def __init__(self, folder, title, textures, notes):
        self.folder = folder
        self.title = title
        self.textures = textures
        self.solids = []
        self.lines = ['# %s — block map (compiled by vondmap into vond/%s/temp.bd1)' % (title, folder)]
        for n in notes:
            self.lines.append('# ' + n)
        self.lines.append('')
        for i, t in enumerate(textures):
            self.lines.append('texture %d %s.bmp' % (i, t))
        self.lines.append('scale 0.25')
        self.blocks = 0
        self.tex = {t: i for i, t in enumerate(textures)}

    def t(self, name):
        return self.tex[name] if isinstance(name, str) else name

    def c(self, text):
        self.lines.append('')
        self.lines.append('# ' + text)

    def scale_opt(self, tex):
        name = tex if isinstance(tex, str) else self.textures[tex]
        k = LOOK_SCALE.get(name, 0.25)
        return '' if k == 0.25 else ' scale %s' % f(k)

    def box(self, x0, y0, z0, x1, y1, z1, tex, top=None, bottom=-1, extra=''):
        opts = 'tex %d' % self.t(tex) + self.scale_opt(tex if top is None else top)
        if top is not None:
            opts += ' top %d' % self.t(top)
        if bottom is not None:
            opts += ' bottom %d' % self.t(bottom)
        if extra:
            opts += ' ' + extra
        self.lines.append('box %s %s %s  %s %s %s  %s' % (f(x0), f(y0), f(z0), f(x1), f(y1), f(z1), opts))
        self.solids.append(Solid(x0, y0, z0, x1, y1, z1))
        self.blocks += 1

    def ramp(self, x0, z0, x1, z1, y0, low, high, d, tex):
        self.lines.append('ramp %s %s  %s %s  %s %s %s %s  tex %d bottom -1%s' % (
            f(x0), f(z0), f(x1), f(z1), f(y0), f(low), f(high), d, self.t(tex), self.scale_opt(tex)))
        self.solids.append(Solid(x0, y0, z0, x1, high, z1, (low, high, d)))
        self.blocks += 1

    def stairs(self, x0, z0, x1, z1, y0, y1, d, steps, tex):
        self.lines.append('stairs %s %s  %s %s  %s %s %s %d  tex %d bottom -1%s' % (
            f(x0), f(z0), f(x1), f(z1), f(y0), f(y1), d, steps, self.t(tex), self.scale_opt(tex)))
        x0, x1 = min(x0, x1), max(x0, x1)
        z0, z1 = min(z0, z1), max(z0, z1)
        for i in range(steps):
            a, b = i / steps, (i + 1) / steps
            top = y0 + (y1 - y0) * b
            sx0, sx1, sz0, sz1 = x0, x1, z0, z1
            if d == '+x':
                sx0, sx1 = x0 + (x1 - x0) * a, x0 + (x1 - x0) * b
            elif d == '-x':
                sx1, sx0 = x1 - (x1 - x0) * a, x1 - (x1 - x0) * b
            elif d == '+z':
                sz0, sz1 = z0 + (z1 - z0) * a, z0 + (z1 - z0) * b
            else:
                sz1, sz0 = z1 - (z1 - z0) * a, z1 - (z1 - z0) * b
            self.solids.append(Solid(sx0, y0, sz0, sx1, top, sz1))
        self.blocks += steps

    def ground(self, x0, z0, x1, z1, tex, y=0.0, sides=None):
        self.box(x0, y - 1, z0, x1, y, z1, tex, extra=('sides %d' % self.t(sides)) if sides is not None else '')

    def wall(self, x0, z0, x1, z1, h, tex, y0=0.0, doors=(), top=None):
        """An axis-aligned wall; doors are (centre, width, height) along its long axis."""
        along_x = (x1 - x0) >= (z1 - z0)
        a0, a1 = (x0, x1) if along_x else (z0, z1)
        cuts = sorted(doors)
        pos = a0
        for cut in cuts:
            c, w, dh = cut[0], cut[1], cut[2]
            sill = cut[3] if len(cut) > 3 else 0.0
            d0, d1 = c - w / 2, c + w / 2
            if d0 > pos:
                self._seg(along_x, pos, d0, x0, z0, x1, z1, y0, y0 + h, tex, top)
            if sill > 0:
                self._seg(along_x, d0, d1, x0, z0, x1, z1, y0, y0 + sill, tex, top)
            if dh < h:
                self._seg(along_x, d0, d1, x0, z0, x1, z1, y0 + dh, y0 + h, tex, top, bottom=self.t(tex))
            pos = d1
        if pos < a1:
            self._seg(along_x, pos, a1, x0, z0, x1, z1, y0, y0 + h, tex, top)

    def _seg(self, along_x, a, b, x0, z0, x1, z1, ya, yb, tex, top, bottom=-1):
        if along_x:
            self.box(a, ya, z0, b, yb, z1, tex, top=top, bottom=bottom)
        else:
            self.box(x0, ya, a, x1, yb, b, tex, top=top, bottom=bottom)

    # --- queries ---------------------------------------------------------------------
    def floor(self, x, z, hint):
        """The highest walkable top at (x, z) no higher than hint + 0.4."""
        s = self.floor_solid(x, z, hint)
        return s.top(x, z) if s else None

    def floor_solid(self, x, z, hint):
        best = None
        for s in self.solids:
            if s.covers(x, z):
                t = s.top(x, z)
                if t <= hint + 0.4 and (best is None or t > best.top(x, z)):
                    best = s
        return best

    def off_seam(self, x, z, hint):
        """Moves a point that lies on the edge of its floor block (where two slabs meet)
        5 cm into the block: a body exactly on a seam finds neither top below it."""
        s = self.floor_solid(x, z, hint)
        if s:
            if abs(x - s.x0) < 0.03:
                x = s.x0 + 0.05
            elif abs(x - s.x1) < 0.03:
                x = s.x1 - 0.05
            if abs(z - s.z0) < 0.03:
                z = s.z0 + 0.05
            elif abs(z - s.z1) < 0.03:
                z = s.z1 - 0.05
        return x, z

    def solid_at(self, x, y, z):
        return any(s.inside(x, y, z) for s in self.solids)

    def body_free(self, x, y, z, r=0.3):
        for h in (0.35, 1.0, 1.8):
            for dx, dz in ((0, 0), (r, 0), (-r, 0), (0, r), (0, -r)):
                if self.solid_at(x + dx, y + h, z + dz):
                    return False
        return True

    def place(self, x, z, hint, what):
        y = self.floor(x, z, hint)
        if y is None:
            problem('%s: %s at (%s, %s) has no floor below %s' % (self.folder, what, x, z, hint))
            return hint + 0.02
        if not self.body_free(x, y, z):
            problem('%s: %s at (%s, %s, %s) stands in a block' % (self.folder, what, x, y, z))
        return y + 0.02

    def walkable(self, a, b):
        """A straight walk from a to b: ground all along, steps under 0.32, head room."""
        (ax, ay, az), (bx, by, bz) = a, b
        n = max(1, int(math.hypot(bx - ax, bz - az) / 0.2))
        y = ay
        for i in range(1, n + 1):
            t = i / n
            x, z = ax + (bx - ax) * t, az + (bz - az) * t
            g = self.floor(x, z, y + 0.33)
            if g is None or g < y - 1.2:
                return 'no floor at (%.1f, %.1f)' % (x, z)
            if g > y + 0.34:
                return 'a step too high at (%.1f, %.1f)' % (x, z)
            y = g
            for h in (0.4, 1.0, 1.8):
                if self.solid_at(x, y + h, z):
                    return 'blocked at (%.1f, %.1f)' % (x, z)
        return None

    def write(self):
        if self.blocks > 160:
            raise SystemExit('%s: %d blocks' % (self.folder, self.blocks))
        d = os.path.join(HERE, self.folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, 'temp.map'), 'w') as out:
            out.write('\n'.join(self.lines) + '\n')


class Mission:
    """The point statements of one catalogue row."""

    def __init__(self, m, stem, title, notes=()):
        self.m = m
        self.stem = stem
        self.lines = ['# %s — points (compiled by vondmap into vond/%s/%s.pd1 and %s.msg)' % (
            title, m.folder, stem, stem)]
        for n in notes:
            self.lines.append('# ' + n)
        self.lines.append('')
        self.kinds = set()
        self.persons = 0
        self.points = 0
        self.objects = 0
        self.texts = 0
        self.pos = {}  # name -> (x, y, z) of persons and route points
        self.routes = {}  # name -> next name
        self.first = {}  # person name -> route name
        self.n = 0

    def c(self, text):
        self.lines.append('')
        self.lines.append('# ' + text)

    def kind(self, name, kind, team):
        if name in self.kinds:
            return name
        self.kinds.add(name)
        self.lines.append('kind %s kind %d team %d' % (name, kind, team))
        self.points += 1
        return name

    def auto(self, prefix):
        self.n += 1
        return '%s%d' % (prefix, self.n)

    def person(self, name, x, z, heading, kind, route=None, player=False, y=0.0, one_weapon=False):
        x, z = self.m.off_seam(x, z, y)
        py = self.m.place(x, z, y, 'person %s' % name)
        s = 'person %s at %s %s %s heading %s kind %s' % (name, f(x), f(py), f(z), f(heading), kind)
        if route:
            s += ' route %s' % route
            self.first[name] = route
        if player:
            s += ' player'
        if one_weapon:
            s += ' one_weapon'
        self.lines.append(s)
        self.pos[name] = (x, py, z)
        self.persons += 1
        self.points += 1
        return name

    def route(self, name, x, z, action, nxt, heading=0.0, y=0.0):
        x, z = self.m.off_seam(x, z, y)
        py = self.m.place(x, z, y, 'route point %s' % name)
        self.lines.append('route %s at %s %s %s heading %s action %s next %s' % (
            name, f(x), f(py), f(z), f(heading), action, nxt))
        self.pos[name] = (x, py, z)
        self.routes[name] = (nxt, action)
        self.points += 1
        return name

    def guard(self, name, x, z, heading, kind, y=0.0, action='guard'):
        """A person standing guard where it stands."""
        post = name + '_post'
        self.person(name, x, z, heading, kind, route=post, y=y)
        self.route(post, x, z, action, post, heading, y=y)
        return name

    def patrol(self, name, kind, pts, y=0.0, action='walk', heading=0.0):
        """A person walking a loop through the (x, z) points, starting at the first."""
        names = ['%s_r%d' % (name, i) for i in range(len(pts))]
        self.person(name, pts[0][0], pts[0][1], heading, kind, route=names[1 % len(pts)], y=y)
        for i, (x, z) in enumerate(pts):
            self.route(names[i], x, z, action, names[(i + 1) % len(pts)], y=y)
        return name

    def weapon(self, x, z, wid, rounds, y=0.0, heading=0.0):
        py = self.m.floor(x, z, y)
        self.lines.append('weapon at %s %s %s heading %s id %d rounds %d' % (f(x), f(py + 0.3), f(z), f(heading), wid, rounds))
        self.points += 1

    def random_weapon(self, x, z, a, b, y=0.0):
        py = self.m.floor(x, z, y)
        self.lines.append('random_weapon at %s %s %s heading 0 ids %d %d' % (f(x), f(py + 0.3), f(z), a, b))
        self.points += 1

    def obj(self, name, x, z, kind, y=0.0, heading=0.0):
        py = self.m.floor(x, z, y)
        self.lines.append('object %s at %s %s %s heading %s kind %d drop' % (
            name or '', f(x), f(py + 1.0), f(z), f(heading), kind))
        self.points += 1
        self.objects += 1
        return name

    def raw(self, text, points=1):
        self.lines.append(text)
        self.points += points

    def text(self, name, line):
        assert len(line) <= 72, line
        self.lines.append('text %s "%s"' % (name, line))
        self.texts += 1

    def check_routes(self):
        for name, (nxt, action) in self.routes.items():
            if action in ('guard', 'follow') or nxt not in self.pos or nxt == name:
                continue
            if nxt in self.routes and self.routes[nxt][1] == 'follow':
                continue
            why = self.m.walkable(self.pos[name], self.pos[nxt])
            if why:
                problem('%s/%s: route %s -> %s: %s' % (self.m.folder, self.stem, name, nxt, why))
        for person, r in self.first.items():
            if r in self.routes and self.routes[r][1] not in ('follow',) and r != person + '_post':
                why = self.m.walkable(self.pos[person], self.pos[r])
                if why:
                    problem('%s/%s: %s to its route %s: %s' % (self.m.folder, self.stem, person, r, why))

    def write(self, briefing):
        self.check_routes()
        if self.persons > 96 or self.points > 256 or self.objects > 40:
            raise SystemExit('%s/%s over the limits' % (self.m.folder, self.stem))
        d = os.path.join(HERE, self.m.folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, self.stem + '.pts'), 'w') as out:
            out.write('\n'.join(self.lines) + '\n')
        with open(os.path.join(d, self.stem + '.txt'), 'w') as out:
            out.write('\n'.join(briefing) + '\n')
