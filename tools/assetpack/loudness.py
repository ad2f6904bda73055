"""Loudness: EBU R128 measuring (ffmpeg's ebur128 filter) and the gain that
puts a sound at the pack's one loudness.

  EFFECT_TARGET    every effect and voice, -16 LUFS (within WINDOW)
  MUSIC_TARGET     the music, 6 LU under the effects it plays beneath
  PEAK_LIMIT       no file's true peak above -1 dBTP

R128's integrated loudness is undefined for a sound shorter than its 0.4 s
block, so a short sound (a tap, a pop) is measured played back to back for
REPEAT_FOR seconds: the loudness it has while it sounds. So is one that
lasts 0.4 s but fades so much that no block passes the gate.
"""
import re
import shutil
import subprocess

EFFECT_TARGET = -16.0
MUSIC_TARGET = EFFECT_TARGET - 6.0
WINDOW = 2.0           # LU either side of the target the checks allow
AIM = 0.5              # LU either side the generator settles for
PEAK_LIMIT = -1.0      # dBTP
PEAK_AIM = -1.6        # dBTP, margin for the MP3 encoder's overshoot
SHORT = 0.4            # s: shorter sounds are measured repeated
REPEAT_FOR = 2.0       # s


class LoudnessError(Exception):
    pass


def _run(args):
    r = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise LoudnessError(f"{args[0]} failed: {' '.join(map(str, args))}\n{r.stderr.strip()[-800:]}")
    return r.stdout + r.stderr


def need_tools():
    missing = [t for t in ("ffmpeg", "sox", "soxi") if shutil.which(t) is None]
    if missing:
        raise LoudnessError(f"missing tool(s): {', '.join(missing)} (run scripts/setup.sh)")


def duration(path):
    return float(_run(["soxi", "-D", path]).strip())


def measure(path, work_wav=None):
    """(integrated loudness in LUFS, true peak in dBTP, duration in s).
    A sound shorter than SHORT is measured repeated; `work_wav` is where that
    repeated copy may be written (a .wav path)."""
    length = duration(path)
    loud, peak = _r128(path)
    if length < SHORT or loud <= GATE:
        if not work_wav:
            raise LoudnessError(f"{path}: too short for R128 and no work file given")
        # the silence around it (an encoder's padding) is no part of it
        trimmed = work_wav[:-4] + "-trimmed.wav"
        _run(["sox", "-R", "-V1", path, trimmed, "silence", "1", "0.0005", "-60d", "reverse",
              "silence", "1", "0.0005", "-60d", "reverse"])
        sounding = duration(trimmed)
        times = max(2, int(REPEAT_FOR / max(sounding, 0.01)) + 1)
        _run(["sox", "-R", "-V1", trimmed, work_wav, "repeat", str(times - 1)])
        loud, _ = _r128(work_wav)
    return loud, peak, length


GATE = -69.9  # what ffmpeg reports when no block passed R128's absolute gate


def _r128(path):
    out = _run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128=peak=true", "-f", "null", "-"])
    summary = out[out.rfind("Summary:"):]
    loud = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", summary, re.S)
    if not loud or not peak:
        raise LoudnessError(f"{path}: ffmpeg gave no loudness summary")
    to_float = lambda s: float("-inf") if s == "-inf" else float(s)
    return to_float(loud.group(1)), to_float(peak.group(1))


def target_for(kind):
    return MUSIC_TARGET if kind == "music" else EFFECT_TARGET


def level(src_wav, out_wav, target, work, peak_aim=PEAK_AIM):
    """Writes `src_wav` at `target` LUFS with its true peak at most `peak_aim`:
    a gain, then, where the gain would push the peaks over, a look-ahead
    limiter; measured again after each pass."""
    gain = 0.0
    current = src_wav
    for attempt in range(5):
        loud, peak, _ = measure(current, f"{work}/measure{attempt}.wav")
        if loud == float("-inf"):
            raise LoudnessError(f"{src_wav}: silent, nothing to level")
        if abs(loud - target) <= AIM and peak <= peak_aim:
            break
        gain += target - loud
        staged = f"{work}/gain{attempt}.wav"
        _run(["sox", "-R", "-V1", src_wav, staged, "gain", f"{gain:.3f}"])
        loud2, peak2, _ = measure(staged, f"{work}/measure{attempt}b.wav")
        if peak2 > peak_aim:
            limited = f"{work}/limited{attempt}.wav"
            limit = 10 ** ((peak_aim - 0.6) / 20)
            _run(["ffmpeg", "-hide_banner", "-nostats", "-y", "-i", staged, "-af",
                  f"alimiter=limit={limit:.5f}:attack=2:release=40:level=false:latency=true", "-c:a", "pcm_s16le", limited])
            staged = limited
        current = staged
    shutil.copyfile(current, out_wav)
    return measure(out_wav, f"{work}/final_measure.wav")
