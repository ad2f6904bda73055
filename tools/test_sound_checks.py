"""The pack's sound checks catch what they are for, on a test's own copy of
the built pack's sounds: a praise voice replaced by noise, a sound made too
loud, a looped sound that stops short of silence.
Run: TIDY_PACK_DIR=build/assets /usr/bin/python3 -m unittest test_sound_checks (in tools/)."""
import os
import shutil
import subprocess
import tempfile
import types
import unittest

import check_pack

PACK = os.environ.get("TIDY_PACK_DIR", "")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


@unittest.skipUnless(os.path.isdir(PACK), "TIDY_PACK_DIR names no built pack")
class SoundChecksTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        for name in os.listdir(PACK):
            if name.endswith(".mp3"):
                shutil.copy(os.path.join(PACK, name), self.dir)
        self.args = types.SimpleNamespace(pack=self.dir, root=ROOT)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def replace(self, name, *sox_effects, source=None):
        wav = os.path.join(self.dir, "work.wav")
        cmd = ["sox", "-R"] + ([source] if source else ["-n"]) + ["-r", "44100", "-c", "1", wav] + list(sox_effects)
        subprocess.run(cmd, check=True, stderr=subprocess.DEVNULL)
        subprocess.run(["lame", "--quiet", "-b", "96", "-m", "m", wav, os.path.join(self.dir, name)], check=True)
        os.remove(wav)

    def test_the_built_voices_and_levels_pass(self):
        self.assertEqual(check_pack.check_voices(self.args)[0], [])
        self.assertEqual(check_pack.check_loudness(self.args)[0], [])

    def test_a_voice_replaced_by_noise_fails_with_what_was_heard(self):
        self.replace("amzing.mp3", "synth", "1.2", "pinknoise", "gain", "-12")
        faults, _ = check_pack.check_voices(self.args)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("amzing.mp3: says 'amazing' but the recogniser heard '", faults[0])

    def test_a_loud_sound_a_hot_peak_and_a_clicking_seam_fail(self):
        # 8 dB over the pack's level, its peaks clipped
        self.replace("PARTICLE1.mp3", "gain", "8", source=os.path.join(PACK, "PARTICLE1.mp3"))
        # a looped hiss that starts and ends at full noise
        self.replace("Spray.mp3", "synth", "0.7", "whitenoise", "highpass", "2500", "gain", "-14")
        faults, _ = check_pack.check_loudness(self.args)
        text = "\n".join(faults)
        self.assertRegex(text, r"PARTICLE1.mp3: -\d+\.\d LUFS, outside -16 \+/- 2")
        self.assertRegex(text, r"PARTICLE1.mp3: true peak -?\d+\.\d dBTP, over -1")
        self.assertIn("Spray.mp3: loops, but starts at", text)
        self.assertEqual(len(faults), 3, faults)


if __name__ == "__main__":
    unittest.main()
