"""Voice-overs by text-to-speech, and effects, jingles and music from a small synthesiser.

Voice: Festival with the CMU SLT HTS voice (a female US English voice), read 10 % slower and raised by
a semitone and a half for a brighter, friendlier sound; then trimmed, loudness-normalised and encoded
as OGG Vorbis with a serial number derived from the clip's path, so the bytes repeat.
"""

import array
import math
import os
import random
import wave

from . import common

RATE = 22050
# Speech needs no more than 8 kHz of band; 16 kHz keeps the consonants and costs a fifth less than the effects' rate.
VOICE_RATE = 16000
VOICE_QUALITY = 1
VOICE_RMS_DB = -19.0   # loudness every voice clip is brought to
PEAK_LIMIT = 0.89      # -1 dBFS
LEAD_S, TAIL_S = 0.06, 0.12
MIN_S, MAX_S = 0.3, 6.0

FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
SPEED = 0.9            # hts_engine -r: below 1 reads slower
PITCH_CENTS = 150


def _read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1, path
        data = array.array("h", w.readframes(w.getnframes()))
        return [v / 32768.0 for v in data], w.getframerate()


def _write_wav(path, samples, rate=RATE):
    common.ensure_dir(os.path.dirname(path))
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def encode(wav_path, resource, quality=3):
    """WAV -> assets/<resource>.ogg with a serial number fixed by the resource path."""
    out = common.asset(resource) + ".ogg"
    common.ensure_dir(os.path.dirname(out))
    common.run(["oggenc", "--quiet", "-q", str(quality), "--serial", str(common.stable_int(resource)),
                "-o", out, wav_path])


def _trim_and_level(samples, rate):
    """Cuts leading and trailing silence, pads a little, brings the clip to VOICE_RMS_DB."""
    win = int(rate * 0.01)
    threshold = 10 ** (-42 / 20)
    frames = [max(abs(v) for v in samples[i:i + win]) for i in range(0, len(samples), win)]
    loud = [i for i, f in enumerate(frames) if f > threshold]
    if not loud:
        raise ValueError("the voice came out silent")
    begin, end = max(0, (loud[0] - 1) * win), min(len(samples), (loud[-1] + 2) * win)
    core = samples[begin:end]
    rms = math.sqrt(sum(v * v for v in core) / len(core))
    gain = 10 ** (VOICE_RMS_DB / 20) / rms
    peak = max(abs(v) for v in core)
    gain = min(gain, PEAK_LIMIT / peak)
    fade = int(rate * 0.008)
    out = [v * gain for v in core]
    for i in range(min(fade, len(out))):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return [0.0] * int(rate * LEAD_S) + out + [0.0] * int(rate * TAIL_S)


def make_voice(job):
    """job = (resource, text to say); writes the clip, returns its length in seconds."""
    resource, say = job
    tmp = os.path.join(common.WORK, "voice", resource.replace("/", "_"))
    common.ensure_dir(os.path.dirname(tmp))
    raw, shaped = tmp + ".raw.wav", tmp + ".wav"
    params = "(set! hts_engine_params (append hts_engine_params (list '(\"-r\" %g))))" % SPEED
    common.run(["text2wave", "-eval", "(%s)" % FESTIVAL_VOICE, "-eval", params, "-o", raw], stdin=say.encode())
    common.run(["sox", "-R", "-D", raw, "-b", "16", "-c", "1", shaped, "highpass", "70", "pitch", str(PITCH_CENTS),
                "rate", "-v", str(VOICE_RATE)])
    samples, rate = _read_wav(shaped)
    level = _trim_and_level(samples, rate)
    length = len(level) / rate
    if not MIN_S <= length <= MAX_S:
        raise ValueError("voice clip %s lasts %.2f s, outside %g..%g s: %r" % (resource, length, MIN_S, MAX_S, say))
    _write_wav(shaped, level, rate)
    encode(shaped, resource, VOICE_QUALITY)
    return length


# ---- synthesiser ----------------------------------------------------------------------------------

def _note(freq, dur, amp=0.5, attack=0.005, decay=None, partials=((1, 1.0),), rate=RATE):
    n = int(dur * rate)
    decay = decay if decay is not None else dur / 4
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)
        s = 0.0
        for mult, weight in partials:
            s += weight * math.sin(2 * math.pi * freq * mult * t)
        out[i] = amp * env * s
    return out


def _mix(into, sound, at_s, rate=RATE):
    start = int(at_s * rate)
    if start + len(sound) > len(into):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v
    return into


def _sweep(f0, f1, dur, amp=0.5, rate=RATE):
    n = int(dur * rate)
    phase, out = 0.0, []
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        phase += 2 * math.pi * f / rate
        env = math.sin(math.pi * t) ** 0.6
        out.append(amp * env * math.sin(phase))
    return out


def _noise(dur, amp, seed, colour=0.9, rate=RATE):
    rnd = random.Random(seed)
    n = int(dur * rate)
    out, last = [], 0.0
    for i in range(n):
        last = colour * last + (1 - colour) * rnd.uniform(-1, 1)
        t = i / n
        out.append(amp * last * 4 * math.sin(math.pi * t) ** 2)
    return out


def _finish(samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    fade = int(RATE * 0.005)
    out = [v * peak / top for v in samples]
    for i in range(min(fade, len(out))):
        out[-1 - i] *= i / fade
    return out


def _wobble(dur=0.32, rate=RATE):
    """A soft low boing for a miss: a sine that wavers about 330 Hz and fades, no blame in it."""
    n = int(dur * rate)
    phase, out = 0.0, []
    for i in range(n):
        t = i / rate
        f = 330 * (1 + 0.08 * math.sin(2 * math.pi * 9 * t) * math.exp(-t / 0.2))
        phase += 2 * math.pi * f / rate
        env = min(1.0, t / 0.01) * math.exp(-t / 0.11)
        out.append(0.5 * env * math.sin(phase))
    return out


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
CHIME = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))
MIDI = lambda m: 440.0 * 2 ** ((m - 69) / 12)


def effects():
    """Resource path -> samples of every effect and jingle."""
    fx = {}
    fx["Audio/Sfx/press_yes"] = _finish(_mix(_note(MIDI(84), 0.09, partials=BELL, decay=0.04),
                                             _note(MIDI(91), 0.12, partials=BELL, decay=0.05), 0.05))
    fx["Audio/Sfx/press_no"] = _finish(_mix(_note(MIDI(76), 0.1, partials=BELL, decay=0.05),
                                            _note(MIDI(69), 0.16, partials=BELL, decay=0.07), 0.07), 0.6)
    fx["Audio/Sfx/pop"] = _finish(_sweep(300, 1300, 0.09))
    fx["Audio/Sfx/ding"] = _finish(_note(MIDI(93), 0.9, partials=CHIME, decay=0.28))
    fx["Audio/Sfx/pick"] = _finish(_note(MIDI(79), 0.12, partials=((1, 1.0), (2, 0.5), (3, 0.25)), decay=0.03))
    fx["Audio/Sfx/colour"] = _finish(_mix(_noise(0.28, 0.6, 7, 0.75), _sweep(500, 900, 0.2, 0.15), 0.03), 0.6)
    fx["Audio/Sfx/back"] = _finish(_sweep(900, 350, 0.18))
    # a shutter: two short clicks of bright noise, the second softer, over a faint whirr
    shutter = _mix(_noise(0.035, 1.0, 11, 0.2), _noise(0.05, 0.6, 12, 0.3), 0.09)
    fx["Audio/Sfx/camera"] = _finish(_mix(shutter, _sweep(1800, 1200, 0.12, 0.08), 0.02), 0.7)
    sparkle = []
    for k, m in enumerate((84, 88, 91, 96)):
        _mix(sparkle, _note(MIDI(m), 0.25, 0.5, partials=CHIME, decay=0.08), k * 0.06)
    fx["Audio/Sfx/collectable"] = _finish(sparkle)
    # a lock springing open: two metal clicks, then a bright rising chime
    clicks = _mix(_noise(0.03, 1.0, 21, 0.15), _noise(0.03, 0.8, 22, 0.15), 0.07)
    rise = []
    for k, m in enumerate((79, 84, 88, 91)):
        _mix(rise, _note(MIDI(m), 0.35, 0.45, partials=BELL, decay=0.1), k * 0.07)
    fx["Audio/Sfx/unlock"] = _finish(_mix(clicks, rise, 0.15))
    fx["Audio/Sfx/wobble"] = _finish(_wobble(), 0.35)
    jingles = [
        [(72, 0.0), (76, 0.12), (79, 0.24), (84, 0.36), (79, 0.6), (84, 0.72)],
        [(67, 0.0), (72, 0.15), (76, 0.3), (79, 0.45), (76, 0.6), (79, 0.7), (84, 0.85)],
        [(79, 0.0), (77, 0.1), (76, 0.2), (79, 0.3), (84, 0.5), (88, 0.62), (91, 0.8)],
    ]
    for j, tune in enumerate(jingles):
        out = []
        for m, at in tune:
            _mix(out, _note(MIDI(m), 0.5, 0.45, partials=BELL, decay=0.15), at)
        last = tune[-1]
        _mix(out, _note(MIDI(last[0] - 12), 0.9, 0.3, partials=BELL, decay=0.35), last[1])
        fx["Audio/Sfx/reward_%d" % (j + 1)] = _finish(out)
    return fx


def menu_music():
    """A calm loop: soft pad chords and a music-box tune at 76 beats a minute; ends where it starts."""
    beat = 60 / 76
    bars = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2  # C, Am, F, G twice
    tune = [76, 79, 81, 79, 76, 74, 72, 74, 72, 76, 77, 76, 74, 72, 71, 74,
            76, 79, 84, 81, 79, 76, 77, 76, 72, 74, 76, 74, 71, 72, 74, 72]
    length = len(bars) * 4 * beat
    total = int(length * RATE)
    out = [0.0] * total
    for b, chord in enumerate(bars):
        for m in chord:
            pad = _note(MIDI(m), 4 * beat + 1.5, 0.09, attack=0.4, decay=3.0, partials=((1, 1.0), (2, 0.2)))
            _mix(out, pad, b * 4 * beat)
        bass = _note(MIDI(chord[0] - 12), 4 * beat, 0.16, attack=0.02, decay=1.2, partials=((1, 1.0), (2, 0.3)))
        _mix(out, bass, b * 4 * beat)
    for k, m in enumerate(tune):
        _mix(out, _note(MIDI(m), 1.2, 0.16, attack=0.003, decay=0.35, partials=CHIME), k * beat)
    # what rings on past the end is folded onto the start, so the loop has no seam
    if len(out) > total:
        spill = out[total:]
        out = out[:total]
        for i, v in enumerate(spill):
            out[i % total] += v
    return _finish(out, 0.7)


def make_sounds():
    """Writes every effect, jingle and the menu music; returns resource -> length in seconds."""
    lengths = {}
    items = list(effects().items()) + [("Audio/Music/menu", menu_music())]

    def one(item):
        resource, samples = item
        tmp = os.path.join(common.WORK, "sfx", resource.replace("/", "_") + ".wav")
        _write_wav(tmp, samples)
        encode(tmp, resource, quality=2 if "Music" in resource else 4)
        return resource, len(samples) / RATE

    for resource, length in common.parallel(one, items):
        lengths[resource] = length
    return lengths
