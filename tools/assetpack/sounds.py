"""Sounds: reads assets/sounds/sounds.txt and makes every effect, voice and
the music, encoded as MP3.

Sections:
  1. Source reading    one sound per line: "NAME.mp3"  KIND  key=value ...
  2. Tools             sox (in repeatable mode), Festival, espeak-ng, lame, ffmpeg; no shell
  3. Kinds             voice, noise, tone, notes, cheer, ticks, printer
  4. Music             a gentle looping tune, synthesised note by note
  5. Build             in parallel, one work folder per sound: made, levelled
                       to the pack's one loudness (loudness.py), encoded, and
                       measured again as the game will read it

Everything is mono 44.1 kHz.  sox runs with -R so its noise is the same on
every run.  A sound marked loop=yes starts and ends at silence, so that its
seam does not click.
"""
import math
import multiprocessing
import os
import shlex
import shutil
import struct
import subprocess
import wave

from . import loudness
from .sources import source_lines


RATE = 44100


class SoundError(Exception):
    pass


# --- 1. Source reading -------------------------------------------------------
def read_source(path):
    out = []
    for where, line in source_lines(path):
        try:
            parts = shlex.split(line)
        except ValueError as e:
            raise SoundError(f"{where}: {e}")
        if len(parts) < 2 or not parts[0].endswith(".mp3"):
            raise SoundError(f"{where}: expected \"NAME.mp3\" KIND [key=value ...]")
        params = {}
        for kv in parts[2:]:
            if "=" not in kv:
                raise SoundError(f"{where}: '{kv}' is not key=value")
            k, v = kv.split("=", 1)
            params[k] = v
        out.append((parts[0], parts[1], params, where))
    names = [n for n, *_ in out]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SoundError(f"{path}: listed twice: {', '.join(sorted(dup))}")
    return out


# --- 2. Tools ----------------------------------------------------------------
def need_tools():
    missing = [t for t in ("sox", "text2wave", "espeak-ng", "lame") if shutil.which(t) is None]
    if missing:
        raise SoundError(f"missing tool(s): {', '.join(missing)} (run scripts/setup.sh)")
    try:
        loudness.need_tools()
    except loudness.LoudnessError as e:
        raise SoundError(str(e))


def run(args):
    r = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise SoundError(f"{args[0]} failed: {' '.join(args)}\n{r.stderr.strip()}")
    return r.stdout + r.stderr


def sox(*args):
    return run(["sox", "-R", "-V1", *[str(a) for a in args]])


def fnum(p, k, default):
    try:
        return float(p.get(k, default))
    except ValueError:
        raise SoundError(f"{k}={p.get(k)!r} is not a number")


def pair(p, k, default):
    v = p.get(k, default)
    a, _, b = str(v).partition(":")
    return float(a), float(b or a)


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(n):
    """'A4' -> 440, 'C#5' -> 554.4; plain numbers are taken as Hz."""
    try:
        return float(n)
    except ValueError:
        pass
    semi = NOTE[n[0].upper()]
    rest = n[1:]
    if rest.startswith("#"):
        semi, rest = semi + 1, rest[1:]
    elif rest.startswith("b"):
        semi, rest = semi - 1, rest[1:]
    return 440.0 * 2 ** ((semi + (int(rest) - 4) * 12) / 12)


def common_fx(p):
    """Effects any kind may ask for: band, tremolo, reverb, fades, gain."""
    fx = []
    if "highpass" in p:
        fx += ["highpass", p["highpass"]]
    if "lowpass" in p:
        fx += ["lowpass", p["lowpass"]]
    if "tremolo" in p:
        a, b = pair(p, "tremolo", "6:50")
        fx += ["tremolo", a, b]
    fin, fout = pair(p, "fade", "0.005:0.05")
    fx += ["fade", "q", fin, "-0", fout]
    if "reverb" in p or "echo" in p:
        fx += ["pad", 0, 0.3]  # room for the tail
    if "reverb" in p:
        fx += ["reverb", p["reverb"]]
    if "echo" in p:
        fx += ["echo", "0.8", "0.7", p["echo"], "0.35"]
    fx += ["norm", fnum(p, "level", -3)]
    return fx


# --- 3. Kinds ----------------------------------------------------------------
# The praise voices: Festival's HTS voice, brightened only as far as a speech
# recogniser still hears every word (the pack's check holds it to that): 20
# cents higher and 8 % quicker, settings whose neighbours (0 to 40 cents,
# 4 to 12 %) are understood too. More pitch, a treble lift or even a
# small room's reverb lose "Awesome!" first.
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"


def k_voice(out, p, work):
    text = os.path.join(work, "text.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(p.get("text", "Hello").replace("_", " ") + "\n")
    raw = os.path.join(work, "voice.wav")
    run(["text2wave", "-eval", f"({p.get('voice', FESTIVAL_VOICE)})", "-o", raw, text])
    sox(raw, "-r", RATE, "-c", 1, out, "pitch", p.get("shift", "20"), "tempo", p.get("tempo", "1.08"),
        "pad", "0.05", "0.15", "norm", "-1")


def k_noise(out, p, work):
    dur = fnum(p, "dur", 0.6)
    sox("-n", "-r", RATE, "-c", 1, out, "synth", dur, p.get("color", "white") + "noise", *common_fx(p))


def k_tone(out, p, work):
    dur = fnum(p, "dur", 0.2)
    a, b = pair(p, "freq", "880")
    wave_ = p.get("wave", "sine")
    freq = f"{a:g}:{b:g}" if a != b else f"{a:g}"
    parts = []
    n = int(fnum(p, "repeat", 1))
    gap = fnum(p, "gap", 0.05)
    for k in range(n):
        part = os.path.join(work, f"tone{k}.wav")
        sox("-n", "-r", RATE, "-c", 1, part, "synth", dur, wave_, freq, "fade", "q", 0.003, "-0", min(dur * 0.8, 0.08))
        parts.append(part)
        if k < n - 1:
            silence = os.path.join(work, f"gap{k}.wav")
            sox("-n", "-r", RATE, "-c", 1, silence, "trim", 0, gap)
            parts.append(silence)
    joined = os.path.join(work, "joined.wav")
    sox(*parts, joined) if len(parts) > 1 else shutil.copy(parts[0], joined)
    if "body" in p:  # a noisy body under the tone (thuds, knocks)
        body = os.path.join(work, "body.wav")
        sox("-n", "-r", RATE, "-c", 1, body, "synth", dur, "brownnoise", "lowpass", p["body"], "fade", "q", 0.002, "-0", dur * 0.9)
        mixed = os.path.join(work, "mixed.wav")
        sox("-m", joined, body, mixed)
        joined = mixed
    sox(joined, out, *common_fx(p))


def k_notes(out, p, work):
    """A little run of notes (chimes, sparkles): seq=C6,E6,G6 step=0.07."""
    seq = [note_freq(n) for n in p.get("seq", "C6,E6,G6,C7").split(",")]
    step = fnum(p, "step", 0.08)
    ring = fnum(p, "ring", 0.35)
    wave_ = p.get("wave", "sine")
    parts = []
    for k, f in enumerate(seq):
        part = os.path.join(work, f"n{k}.wav")
        sox("-n", "-r", RATE, "-c", 1, part, "synth", ring, wave_, f"{f:.2f}", "fade", "q", 0.003, "-0", ring * 0.95,
            "pad", f"{k * step:.3f}", "0")
        parts.append(part)
    mixed = os.path.join(work, "mixed.wav")
    sox("-m", *parts, mixed) if len(parts) > 1 else shutil.copy(parts[0], mixed)
    sox(mixed, out, *common_fx(p))


def k_cheer(out, p, work):
    """Children cheering: several 'yay!' voices at different pitches over clapping."""
    voices = [("en-us+f3", 85, "Yay!", 0.0), ("en-us+f4", 70, "Hooray!", 0.15), ("en-us+m3", 90, "Yay!", 0.3),
              ("en-us+f2", 95, "Wooo!", 0.05), ("en-us+f5", 80, "Yeah!", 0.4)]
    parts = []
    for k, (v, pitch, text, delay) in enumerate(voices):
        raw = os.path.join(work, f"v{k}.wav")
        run(["espeak-ng", "-v", v, "-p", str(pitch), "-s", "160", "-a", "150", "-w", raw, text])
        part = os.path.join(work, f"p{k}.wav")
        sox(raw, "-r", RATE, "-c", 1, part, "pitch", 300 + 60 * k, "pad", delay, "0", "gain", -6)
        parts.append(part)
    claps = os.path.join(work, "claps.wav")
    sox("-n", "-r", RATE, "-c", 1, claps, "synth", 1.8, "pinknoise", "highpass", 800, "tremolo", 11, 90,
        "fade", "q", 0.1, "-0", 0.6, "gain", -10)
    parts.append(claps)
    mixed = os.path.join(work, "mixed.wav")
    sox("-m", *parts, mixed)
    sox(mixed, out, "reverb", 40, "norm", -1)


def k_ticks(out, p, work):
    """Tick-tock of a clock: one tick and one tock in `dur` seconds, so it loops evenly."""
    dur = fnum(p, "dur", 1.0)
    half = dur / 2
    parts = []
    for k, f in enumerate((2200, 1600)):
        part = os.path.join(work, f"t{k}.wav")
        sox("-n", "-r", RATE, "-c", 1, part, "synth", 0.03, "square", f, "fade", "q", 0.001, "-0", 0.028,
            "highpass", 900, "pad", 0, half - 0.03)
        parts.append(part)
    sox(*parts, out, "norm", -3)


def k_printer(out, p, work):
    """A receipt printer: buzzing bursts with paper rustle between them."""
    parts = []
    for k in range(int(fnum(p, "lines", 5))):
        part = os.path.join(work, f"l{k}.wav")
        sox("-n", "-r", RATE, "-c", 1, part, "synth", 0.14, "square", 180 + 20 * (k % 2), "tremolo", 45, 80,
            "lowpass", 2500, "fade", "q", 0.005, "-0", 0.02, "pad", 0, 0.05)
        parts.append(part)
    joined = os.path.join(work, "joined.wav")
    sox(*parts, joined)
    sox(joined, out, "norm", -3)


# --- 4. Music ----------------------------------------------------------------
MUSIC_CHORDS = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
MELODY = [  # one bar per line: (beat, note, beats); 4 beats a bar
    [(0, "E5", 1), (1, "G5", 1), (2, "E5", 1), (3, "C5", 1)],
    [(0, "A4", 1.5), (1.5, "C5", 0.5), (2, "E5", 2)],
    [(0, "F5", 1), (1, "E5", 1), (2, "D5", 1), (3, "C5", 1)],
    [(0, "D5", 1.5), (1.5, "E5", 0.5), (2, "D5", 1), (3, "B4", 1)],
    [(0, "C5", 1), (1, "E5", 1), (2, "G5", 1.5), (3.5, "A5", 0.5)],
    [(0, "G5", 1), (1, "E5", 1), (2, "C5", 2)],
    [(0, "A4", 1), (1, "C5", 1), (2, "F5", 1), (3, "E5", 1)],
    [(0, "D5", 2), (2, "G4", 1), (3, "B4", 1)],
]


def _pluck(buf, start, freq, dur, amp, bright=0.5):
    """Add a soft plucked note (a few decaying harmonics) into buf."""
    n = int(dur * RATE)
    w = 2 * math.pi * freq / RATE
    for i in range(n):
        j = start + i
        if j >= len(buf):
            j -= len(buf)  # wrap: the tail of the last note rings into the start of the loop
        t = i / RATE
        env = math.exp(-t * 4.0) * min(1.0, t / 0.004)
        s = math.sin(w * i) + bright * 0.5 * math.sin(2 * w * i) * math.exp(-t * 6) + 0.2 * math.sin(3 * w * i) * math.exp(-t * 9)
        buf[j] += amp * env * s


def k_music(out, p, work):
    bpm = fnum(p, "bpm", 100)
    bars = int(fnum(p, "bars", 16))
    beat = 60.0 / bpm
    total = int(round(bars * 4 * beat * RATE))
    buf = [0.0] * total
    for bar in range(bars):
        chord = MUSIC_CHORDS[bar % 4]
        t0 = bar * 4 * beat
        # soft arpeggio on eighth notes
        for k in range(8):
            f = note_freq(chord[[0, 1, 2, 1][k % 4]]) * (1 if k < 4 else 2 if k % 2 else 1)
            _pluck(buf, int((t0 + k * beat / 2) * RATE), f, 1.2, 0.11, 0.3)
        _pluck(buf, int(t0 * RATE), note_freq(chord[0]) / 2, 2.4, 0.16, 0.2)
        for b, n, length in MELODY[bar % len(MELODY)]:
            _pluck(buf, int((t0 + b * beat) * RATE), note_freq(n), max(0.5, length * beat * 1.4), 0.2, 0.6)
    peak = max(abs(x) for x in buf) or 1.0
    raw = os.path.join(work, "music.wav")
    with wave.open(raw, "wb") as wf:
        wf.setnchannels(1)
        wf.setsampwidth(2)
        wf.setframerate(RATE)
        wf.writeframes(b"".join(struct.pack("<h", int(x / peak * 26000)) for x in buf))
    # Gentle room; the end joins the start (the build fades both ends to
    # silence by a few hundredths of a second, as for every looped sound).
    sox(raw, out, "lowpass", 6000, "norm", -3)


KINDS = {"voice": k_voice, "noise": k_noise, "tone": k_tone, "notes": k_notes, "cheer": k_cheer,
         "ticks": k_ticks, "printer": k_printer, "music": k_music}


# --- 5. Build ----------------------------------------------------------------
def make_one(job):
    name, kind, params, where, out_dir, work_root = job
    fn = KINDS.get(kind)
    if fn is None:
        return f"{where}: {name}: unknown kind '{kind}'"
    work = os.path.join(work_root, name.replace(" ", "_").replace("&", "and")[:-4])
    os.makedirs(work, exist_ok=True)
    made = os.path.join(work, "made.wav")
    try:
        fn(made, params, work)
        if params.get("loop") == "yes" or kind == "music":  # silence at both ends: no click at the seam
            seamless = os.path.join(work, "seamless.wav")
            sox(made, seamless, "fade", "q", LOOP_FADE, "-0", LOOP_FADE, "pad", 0, LOOP_TAIL)
            made = seamless
        encode_levelled(made, kind, params, work, os.path.join(out_dir, name))
    except (SoundError, loudness.LoudnessError) as e:
        return f"{where}: {name}: {e}"
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return None


# s: a fade longer than an MP3 granule (13 ms), and a tail of silence as long
# as a frame (26 ms) and more, into which the coding noise of the last loud
# frame spreads instead of reaching the seam
LOOP_FADE = 0.03
LOOP_TAIL = 0.04


def encode_levelled(wav, kind, params, work, out):
    """Levels `wav` to its kind's loudness, encodes it, and measures the MP3
    as the game will decode it; where the encoder pushed a peak over the
    limit, the next pass limits lower."""
    target = loudness.target_for(kind)
    for attempt, peak_aim in enumerate((loudness.PEAK_AIM, loudness.PEAK_AIM - 1.0, loudness.PEAK_AIM - 2.0)):
        levelled = os.path.join(work, f"levelled{attempt}.wav")
        loudness.level(wav, levelled, target, work, peak_aim)
        tmp = os.path.join(work, "final.mp3")
        run(["lame", "--quiet", "-b", params.get("kbps", "48"), "-m", "m", "--noreplaygain", levelled, tmp])
        loud, peak, _ = loudness.measure(tmp, os.path.join(work, "check.wav"))
        if abs(loud - target) <= 2 * loudness.AIM and peak <= loudness.PEAK_LIMIT - 0.1:
            os.replace(tmp, out)
            return
    raise SoundError(f"cannot level it: {loud:.1f} LUFS (target {target:.0f}), true peak {peak:.1f} dBTP")


def build(src, out_dir, work_root, jobs=0):
    need_tools()
    items = read_source(src)
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(work_root, exist_ok=True)
    wanted = {n for n, *_ in items}
    for fn in os.listdir(out_dir):  # a sound dropped from the list leaves the pack
        if fn.endswith(".mp3") and fn not in wanted:
            os.remove(os.path.join(out_dir, fn))
    work = [(n, k, p, w, out_dir, work_root) for n, k, p, w in items]
    work.sort(key=lambda j: j[1] != "music")  # the long one first
    with multiprocessing.Pool(jobs or os.cpu_count() or 1) as pool:
        errors = [e for e in pool.imap_unordered(make_one, work) if e]
    shutil.rmtree(work_root, ignore_errors=True)
    if errors:
        raise SoundError("\n".join(errors))
    return len(items)
