"""Particle files: reads assets/particles/particles.txt and writes one Apple
XML plist per effect with the usual particle-designer keys.

Source format:
  [name]            a preset when the name has no '.plist', else a file; a
                    file name may hold one range, {1..10}, and values may then
                    use {i}
  key = value       any particle key, or a shorthand:
                      base = PRESET          start from a preset, another file, or 'defaults'
                      startColor = r g b a   sets startColorRed ... Alpha (0..1)
                      (also startColorVariance, finishColor, finishColorVariance)
                      blend = add | alpha    additive (770, 1) or normal (770, 771)
Every file must name a textureFileName; it must be a picture of the pack.
"""
import os
import re
from xml.sax.saxutils import escape

from .sources import source_lines


RANGE = re.compile(r"\{(\d+)\.\.(\d+)\}")

DEFAULTS = {
    "maxParticles": 60, "angle": 90.0, "angleVariance": 20.0, "duration": -1.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "startParticleSize": 24.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 12.0, "finishParticleSizeVariance": 4.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0, "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "emitterType": 0, "gravityx": 0.0, "gravityy": 0.0, "speed": 100.0, "speedVariance": 30.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 100.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.3, "positionType": 0,
    "textureFileName": "",
}
INT_KEYS = {"maxParticles", "blendFuncSource", "blendFuncDestination", "emitterType", "positionType"}
COLOR_SETS = {
    "startColor": ("startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha"),
    "startColorVariance": ("startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha"),
    "finishColor": ("finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"),
    "finishColorVariance": ("finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha"),
}
KNOWN = set(DEFAULTS) | {"emissionRate", "base", "blend"} | set(COLOR_SETS)


class ParticleError(Exception):
    pass


def read_source(path):
    """[(section name, {key: raw value}, 'file:line')] in file order."""
    sections, cur = [], None
    for where, line in source_lines(path):
        if line.startswith("[") and line.endswith("]"):
            cur = (line[1:-1].strip().strip('"'), {}, where)
            sections.append(cur)
            continue
        if cur is None or "=" not in line:
            raise ParticleError(f"{where}: expected '[name]' or 'key = value'")
        k, v = (s.strip() for s in line.split("=", 1))
        if k not in KNOWN:
            raise ParticleError(f"{where}: unknown key '{k}'")
        cur[1][k] = v
    return sections


def _apply(out, raw, where):
    for k, v in raw.items():
        if k == "base":
            continue
        if k == "blend":
            if v not in ("add", "alpha"):
                raise ParticleError(f"{where}: blend must be 'add' or 'alpha'")
            out["blendFuncSource"], out["blendFuncDestination"] = (770, 1) if v == "add" else (770, 771)
        elif k in COLOR_SETS:
            parts = v.split()
            if len(parts) != 4:
                raise ParticleError(f"{where}: {k} needs four numbers (r g b a)")
            for key, num in zip(COLOR_SETS[k], parts):
                out[key] = float(num)
        elif k == "textureFileName":
            out[k] = v
        else:
            try:
                out[k] = int(float(v)) if k in INT_KEYS else float(v)
            except ValueError:
                raise ParticleError(f"{where}: {k} = '{v}' is not a number")


def resolve(sections):
    """{file name: full key table}."""
    presets = {"defaults": ({}, "built-in")}
    files = {}
    for name, raw, where in sections:
        if name.endswith(".plist"):
            m = RANGE.search(name)
            expanded = [(name, {})] if not m else [
                (RANGE.sub(str(i), name), {"i": str(i)}) for i in range(int(m.group(1)), int(m.group(2)) + 1)]
            for fname, subs in expanded:
                body = {k: v.replace("{i}", subs.get("i", "{i}")) for k, v in raw.items()}
                if fname in files:
                    raise ParticleError(f"{where}: '{fname}' defined twice")
                files[fname] = (body, where)
        else:
            if name in presets:
                raise ParticleError(f"{where}: preset '{name}' defined twice")
            presets[name] = (raw, where)

    def build(raw, where, depth=0):
        if depth > 8:
            raise ParticleError(f"{where}: presets nest too deep")
        base = raw.get("base", "defaults")
        parent = presets.get(base) or files.get(base)  # a file can serve as a preset
        if parent is None:
            raise ParticleError(f"{where}: unknown preset '{base}'")
        out = dict(DEFAULTS) if base == "defaults" else build(*parent, depth + 1)
        _apply(out, raw, where)
        return out

    return {fname: (build(raw, where), where) for fname, (raw, where) in files.items()}


def plist_text(table):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(table):
        v = table[k]
        lines.append(f"\t<key>{escape(k)}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{escape(v)}</string>")
        elif k in INT_KEYS:
            lines.append(f"\t<integer>{int(v)}</integer>")
        else:
            lines.append(f"\t<real>{float(v):.6g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def build(src_dir, out_dir):
    path = os.path.join(src_dir, "particles.txt")
    if not os.path.isfile(path):
        raise ParticleError(f"no {path}")
    tables = resolve(read_source(path))
    manifest = os.path.join(out_dir, "manifest.txt")
    pictures = set()
    if os.path.isfile(manifest):
        with open(manifest, encoding="utf-8") as f:
            pictures = {line.split("\t", 1)[0] for line in f if line.strip()}
    os.makedirs(out_dir, exist_ok=True)
    for fname, (table, where) in sorted(tables.items()):
        tex = table["textureFileName"]
        if not tex:
            raise ParticleError(f"{where}: {fname} names no textureFileName")
        if pictures and tex not in pictures:
            raise ParticleError(f"{where}: {fname}: texture '{tex}' is not a picture of the pack")
        if table["maxParticles"] < 1 or table["particleLifespan"] <= 0:
            raise ParticleError(f"{where}: {fname}: needs maxParticles >= 1 and a positive particleLifespan")
        with open(os.path.join(out_dir, fname), "w", encoding="utf-8") as f:
            f.write(plist_text(table))
    return len(tables)
