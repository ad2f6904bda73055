"""Registry of picture recipes and the parameter reader they share."""
from . import draw

RECIPES = {}


def recipe(name):
    def reg(fn):
        if name in RECIPES:
            raise KeyError(f"recipe '{name}' defined twice")
        RECIPES[name] = fn
        return fn
    return reg


class Params:
    """Typed access to a manifest line's key=value parameters."""

    def __init__(self, d, name):
        self.d, self.name = d, name

    def get(self, k, default=None):
        return self.d.get(k, default)

    def num(self, k, default=0.0):
        v = self.d.get(k, default)
        if not isinstance(v, (int, float)):
            raise ValueError(f"{self.name}: parameter {k}={v!r} is not a number")
        return v

    def int(self, k, default=0):
        return int(self.num(k, default))

    def color(self, k, default="white"):
        return draw.col(self.d.get(k, default))

    def colors(self, k, default):
        v = self.d.get(k, default)
        if not isinstance(v, list):
            v = [v]
        return [draw.col(c) for c in v]

    def flag(self, k):
        return self.d.get(k, 0) in (1, "1", "yes", "true")

    def word(self, k, default=""):
        return str(self.d.get(k, default))
