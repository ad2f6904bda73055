"""Tests of the pack generator's readers: the manifest, the name check and
the particle source; the palette pictures and the pictures' check of them.  Run: /usr/bin/python3 -m unittest test_assetpack (in tools/)."""
import argparse
import os
import subprocess
import tempfile
import unittest

import cairo

import check_pack
from assetpack import manifest, names, palette, particles


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


class ManifestTest(unittest.TestCase):
    def load(self, **files):
        with tempfile.TemporaryDirectory() as d:
            for fn, text in files.items():
                write(d, fn + ".txt", text)
            return manifest.load(d)

    def test_ranges_expand_with_their_numbers(self):
        es = self.load(a="Bord_{1..3}.png 10 20 signboard number={i} x={i0*1400} # three boards\n"
                         "Use_{1..2}_{4..5}.png 8 8 toy n={i}{j}\n")
        self.assertEqual([(e.name, e.params.get("number"), e.params.get("x")) for e in es[:3]],
                         [("Bord_1.png", 1, 0), ("Bord_2.png", 2, 1400), ("Bord_3.png", 3, 2800)])
        self.assertEqual([e.name for e in es[3:]], ["Use_1_4.png", "Use_1_5.png", "Use_2_4.png", "Use_2_5.png"])
        self.assertEqual(es[4].params["n"], 15)

    def test_names_with_spaces_colours_and_lists(self):
        es = self.load(a='"My Pic.png" 5 6 solid color=#ff0000 cs=red,blue\n')
        self.assertEqual((es[0].name, es[0].w, es[0].h), ("My Pic.png", 5, 6))
        self.assertEqual(es[0].params["color"], "#ff0000")
        self.assertEqual(es[0].params["cs"], ["red", "blue"])

    def test_faults_are_reported_with_their_line(self):
        cases = [
            ({"a": "A.png 1 1 solid\n", "b": "A.png 2 2 solid\n"}, "b.txt:1: 'A.png' already listed at a.txt:1"),
            ({"a": "A.png 0 10 solid\n"}, "a.txt:1: size 0x10"),
            ({"a": "A.png ten 10 solid\n"}, "a.txt:1: size must be"),
            ({"a": "A.jpg 1 1 solid\n"}, "is not a .png"),
            ({"a": "A_{1..2}.png 1 1 solid x={__import__}\n"}, "cannot read"),
            ({"a": "A.png 1 1 solid loose\n"}, "is not key=value"),
        ]
        for files, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(manifest.ManifestError) as cm:
                    self.load(**files)
                self.assertIn(message, str(cm.exception))


class NamesTest(unittest.TestCase):
    def test_literals_and_printf_patterns(self):
        with tempfile.TemporaryDirectory() as d:
            write(d, "Level.cpp", 'load("Germ_%d.png"); load("BG.png");\nplay("germ 2.mp3"); load("Gone_%02d.png");\n'
                                  'auto s = "not an asset";\n')
            loaded = names.scan([d])
        self.assertEqual(set(loaded), {"Germ_%d.png", "BG.png", "germ 2.mp3", "Gone_%02d.png"})
        lacking = [n for n, _ in names.missing(loaded, ["Germ_3.png", "BG.png", "germ 2.mp3"])]
        self.assertEqual(lacking, ["Gone_%02d.png"])
        self.assertEqual([n for n, _ in names.missing({"BG.png": "x"}, ["Germ_1.png"])], ["BG.png"])


class ParticleSourceTest(unittest.TestCase):
    def resolve(self, text):
        with tempfile.TemporaryDirectory() as d:
            return particles.resolve(particles.read_source(write(d, "particles.txt", text)))

    def test_presets_chain_and_shorthands(self):
        t = self.resolve("[soft]\nblend = add\nspeed = 10\n[a.plist]\nbase = soft\nstartColor = 1 0.5 0 1\n"
                         "textureFileName = dot.png\n[b.plist]\nbase = a.plist\nspeed = 20\n"
                         '["c {1..2}.plist"]\ntextureFileName = t_{i}.png\n')
        a, _ = t["a.plist"]
        self.assertEqual((a["blendFuncSource"], a["blendFuncDestination"], a["speed"]), (770, 1, 10.0))
        self.assertEqual((a["startColorGreen"], a["textureFileName"]), (0.5, "dot.png"))
        self.assertEqual((t["b.plist"][0]["speed"], t["b.plist"][0]["textureFileName"]), (20.0, "dot.png"))
        self.assertEqual(t["c 2.plist"][0]["textureFileName"], "t_2.png")

    def test_faults(self):
        for text, message in [("[a.plist]\nspeeed = 1\n", "unknown key 'speeed'"),
                              ("[a.plist]\nbase = nope\n", "unknown preset 'nope'"),
                              ("[a.plist]\nstartColor = 1 1\n", "needs four numbers"),
                              ("[a.plist]\nspeed = fast\n", "is not a number")]:
            with self.subTest(message=message):
                with self.assertRaises(particles.ParticleError) as cm:
                    self.resolve(text)
                self.assertIn(message, str(cm.exception))

    def test_a_file_without_a_pack_texture_is_refused(self):
        with tempfile.TemporaryDirectory() as src, tempfile.TemporaryDirectory() as out:
            write(src, "particles.txt", "[a.plist]\ntextureFileName = missing.png\n")
            write(out, "manifest.txt", "dot.png\t8\t8\n")
            with self.assertRaises(particles.ParticleError) as cm:
                particles.build(src, out)
            self.assertIn("texture 'missing.png' is not a picture of the pack", str(cm.exception))


class DirtyTwinTest(unittest.TestCase):
    """dirty=1 smudges a picture without changing its outline: the grubby
    twin swaps in for the clean one over the same box."""

    CASES = [("toy", {"kind": "teddy", "color": "orange", "seed": 1}),
             ("toy", {"kind": "duck", "color": "yellow", "seed": 3}),
             ("toy", {"kind": "bunny", "color": "pink", "seed": 6}),
             ("bottle", {"color": "teal"})]

    @staticmethod
    def alpha(recipe, params, w=100, h=100):
        import cairo
        from assetpack import pictures, recipes  # noqa: F401 (fills the registry)
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        recipes.RECIPES[recipe](cairo.Context(surf), w, h, recipes.Params(params, recipe))
        surf.flush()
        return bytes(surf.get_data())[3::4]

    def test_same_outline_as_the_clean_picture(self):
        for recipe, params in self.CASES:
            with self.subTest(recipe=recipe, **params):
                clean = self.alpha(recipe, params)
                dirty = self.alpha(recipe, dict(params, dirty=1))
                differ = sum((a > 0) != (b > 0) for a, b in zip(clean, dirty))
                self.assertEqual(differ, 0, f"{differ} pixels in one picture's outline and not the other's")


class PaletteTest(unittest.TestCase):
    """A soft gradient with a shadow: the kind of picture a palette can spoil."""
    W, H = 96, 64

    def draw(self, path):
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.W, self.H)
        ctx = cairo.Context(surf)
        grad = cairo.LinearGradient(0, 0, self.W, self.H)
        grad.add_color_stop_rgba(0, 0.95, 0.4, 0.1, 1)
        grad.add_color_stop_rgba(0.5, 0.3, 0.7, 0.9, 0.8)
        grad.add_color_stop_rgba(1, 0.1, 0.2, 0.5, 0.3)
        ctx.set_source(grad)
        ctx.arc(self.W / 2, self.H / 2, self.H / 2 - 2, 0, 6.3)
        ctx.fill()
        surf.write_to_png(path)

    def check(self, pack, full, root):
        return check_pack.check_pictures(argparse.Namespace(pack=pack, full=full, root=root))

    def test_the_check_passes_a_close_palette_and_fails_a_coarse_one(self):
        with tempfile.TemporaryDirectory() as d:
            root, pack, full = (os.path.join(d, n) for n in ("root", "pack", "full"))
            for folder in (os.path.join(root, "assets", "manifest"), pack, full):
                os.makedirs(folder)
            write(os.path.join(root, "assets", "manifest"), "a.txt", f"G.png {self.W} {self.H} solid\n")
            write(pack, "manifest.txt", f"G.png\t{self.W}\t{self.H}\n")
            self.draw(os.path.join(full, "G.png"))
            kept, value = palette.quantize(os.path.join(full, "G.png"), os.path.join(pack, "G.png"))
            self.assertTrue(kept)
            self.assertGreaterEqual(value, palette.PSNR_FLOOR)
            faults, summary = self.check(pack, full, root)
            self.assertEqual(faults, [])
            self.assertIn("1 of them palette", summary)
            # the test's copy quantized to four colours: far under the floor
            subprocess.run(["pngquant", "--force", "--output", os.path.join(pack, "G.png"), "4", "--",
                            os.path.join(full, "G.png")], check=True)
            faults, _ = self.check(pack, full, root)
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("G.png: its palette is", faults[0])
            self.assertIn("under the floor of 45 dB", faults[0])
            # a palette picture whose original is gone cannot pass either
            os.remove(os.path.join(full, "G.png"))
            faults, _ = self.check(pack, full, root)
            self.assertIn("without its full colour", faults[0])

    def test_a_coarse_result_keeps_the_full_colour(self):
        with tempfile.TemporaryDirectory() as d:
            full, out = os.path.join(d, "full.png"), os.path.join(d, "out.png")
            self.draw(full)
            kept, _ = palette.quantize(full, out, floor=99.0)
            self.assertFalse(kept)
            with open(full, "rb") as a, open(out, "rb") as b:
                self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
