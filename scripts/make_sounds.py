#!/usr/bin/env python3
"""Synthesises the game's sounds into resources/Audio/ as 16-bit mono WAV files.

Only the standard library is used and every random draw comes from a fixed seed, so running it
again writes the same bytes. Usage: scripts/make_sounds.py [output folder]
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def samples(seconds):
    return int(round(seconds * RATE))


def envelope(i, n, attack, decay_rate):
    """A fast attack then an exponential decay (decay_rate in 1/s)."""
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-decay_rate * t) * (1.0 - i / n) ** 0.5


def normalise(buf, peak):
    top = max(1e-9, max(abs(x) for x in buf))
    return [x * peak / top for x in buf]


def click():
    n = samples(0.025)
    rng = random.Random(1)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(2 * math.pi * 2200 * t) * math.exp(-t * 220)
        tick = (rng.random() * 2 - 1) * math.exp(-t * 900)
        out.append(0.7 * tone + 0.3 * tick)
    return normalise(out, 0.7)


def pop():
    n = samples(0.09)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 300 + 600 * math.exp(-t * 45)  # a falling blip reads as a pop
        phase += 2 * math.pi * freq / RATE
        out.append(math.sin(phase) * envelope(i, n, 0.002, 30))
    return normalise(out, 0.75)


def swap():
    n = samples(0.26)
    rng = random.Random(2)
    out, low = [], 0.0
    for i in range(n):
        x = i / n
        cutoff = 0.02 + 0.25 * math.sin(math.pi * x)  # the filter opens and closes: a whoosh
        low += cutoff * ((rng.random() * 2 - 1) - low)
        out.append(low * math.sin(math.pi * x) ** 2)
    return normalise(out, 0.6)


def bell(freq, t):
    partials = ((1.0, 1.0, 6.0), (2.76, 0.45, 9.0), (5.4, 0.25, 14.0))
    return sum(a * math.sin(2 * math.pi * freq * k * t) * math.exp(-d * t) for k, a, d in partials)


def match():
    n = samples(0.55)
    notes = ((0.0, 659.25), (0.08, 987.77))  # E5 then B5
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(bell(f, t - start) for start, f in notes if t >= start)
        out.append(v * min(1.0, t / 0.003) * (1.0 - i / n))
    return normalise(out, 0.7)


def landing():
    n = samples(0.18)
    rng = random.Random(3)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        freq = 55 + 45 * math.exp(-t * 30)
        phase += 2 * math.pi * freq / RATE
        low += 0.08 * ((rng.random() * 2 - 1) - low)
        out.append((math.sin(phase) + 0.5 * low * math.exp(-t * 60)) * envelope(i, n, 0.002, 22))
    return normalise(out, 0.8)


def music_loop():
    """Two bars at 120 beats a minute: a bass, a pentatonic pluck melody and a soft hat. Tails that
    run past the end wrap to the start, so the loop has no seam."""
    beat = 0.5
    n = samples(8 * beat)
    buf = [0.0] * n
    rng = random.Random(4)

    def add(start, seconds, fn):
        first = samples(start)
        for i in range(samples(seconds)):
            buf[(first + i) % n] += fn(i / RATE)

    def pluck(freq, amp, seconds):
        return lambda t: (amp * math.exp(-t * 7) * min(1.0, (seconds - t) / 0.02) *
                          (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)))

    def bass(freq):
        # Short ramps at both ends: a note cut off mid-wave clicks.
        return lambda t: (0.5 * math.exp(-t * 3) * math.sin(2 * math.pi * freq * t) * min(1.0, t / 0.01) *
                          min(1.0, (beat - t) / 0.02))

    noise = [rng.random() * 2 - 1 for _ in range(samples(0.06))]

    def hat(t):
        return 0.05 * noise[min(int(t * RATE), len(noise) - 1)] * math.exp(-t * 80)

    roots = (110.0, 110.0, 146.83, 130.81, 98.0, 98.0, 130.81, 146.83)  # A2 A2 D3 C3 G2 G2 C3 D3
    for k, f in enumerate(roots):
        add(k * beat, beat, bass(f))
    scale = (440.0, 523.25, 587.33, 659.25, 783.99, 880.0)  # A minor pentatonic
    melody = (0, 2, 3, 4, 3, 2, 1, 0, 2, 4, 5, 4, 3, 1, 2, 0)
    for k, step in enumerate(melody):
        add(k * beat / 2, 0.6, pluck(scale[step], 0.18, 0.6))
    for k in range(16):
        add(k * beat / 2 + beat / 4, 0.06, hat)
    return normalise(buf, 0.55)


def pop_high():
    """A second, higher pop: many chips bursting together do not all sound the same."""
    n = samples(0.08)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 420 + 800 * math.exp(-t * 50)
        phase += 2 * math.pi * freq / RATE
        out.append(math.sin(phase) * envelope(i, n, 0.002, 34))
    return normalise(out, 0.7)


def press():
    """A soft, short tick when a chip is picked up."""
    n = samples(0.05)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.sin(2 * math.pi * 1320 * t) * math.exp(-t * 120) * min(1.0, t / 0.001))
    return normalise(out, 0.5)


def swap_failed():
    """A dull falling bonk: the swap makes no match and goes back."""
    n = samples(0.22)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 260 - 120 * (i / n)
        phase += 2 * math.pi * freq / RATE
        tone = math.sin(phase) + 0.35 * math.sin(2 * phase)
        out.append(tone * envelope(i, n, 0.004, 14))
    return normalise(out, 0.6)


def layer_down():
    """A crack: a layer of a block or a dirt breaks."""
    n = samples(0.16)
    rng = random.Random(5)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += 0.35 * ((rng.random() * 2 - 1) - low)
        body = math.sin(2 * math.pi * 180 * t) * math.exp(-t * 35)
        out.append((0.8 * low * math.exp(-t * 45) + 0.5 * body) * min(1.0, t / 0.001))
    return normalise(out, 0.7)


def arpeggio(freqs, step, tail):
    n = samples(step * len(freqs) + tail)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(bell(f, t - k * step) for k, f in enumerate(freqs) if t >= k * step)
        out.append(v * min(1.0, t / 0.003) * (1.0 - i / n))
    return normalise(out, 0.7)


def win():
    return arpeggio((523.25, 659.25, 783.99, 1046.5), 0.09, 0.5)  # C5 E5 G5 C6, rising


def lose():
    return arpeggio((440.0, 392.0, 329.63, 261.63), 0.14, 0.5)  # A4 G4 E4 C4, falling


def loop_track(beat, roots, scale, melody, pluck_amp, hat_amp, seed):
    """Eight beats: a bass note a beat, a pluck melody in eighths and a soft hat on the off-beats.
    Tails that run past the end wrap to the start, so the loop has no seam."""
    n = samples(8 * beat)
    buf = [0.0] * n
    rng = random.Random(seed)

    def add(start, seconds, fn):
        first = samples(start)
        for i in range(samples(seconds)):
            buf[(first + i) % n] += fn(i / RATE)

    def pluck(freq, seconds):
        return lambda t: (pluck_amp * math.exp(-t * 6) * min(1.0, (seconds - t) / 0.02) *
                          (math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)))

    def bass(freq):
        return lambda t: (0.45 * math.exp(-t * 2.5) * math.sin(2 * math.pi * freq * t) * min(1.0, t / 0.01) *
                          min(1.0, (beat - t) / 0.02))

    noise = [rng.random() * 2 - 1 for _ in range(samples(0.05))]

    def hat(t):
        return hat_amp * noise[min(int(t * RATE), len(noise) - 1)] * math.exp(-t * 90)

    for k, f in enumerate(roots):
        add(k * beat, beat, bass(f))
    for k, step in enumerate(melody):
        if step is not None:
            add(k * beat / 2, 0.7, pluck(scale[step], 0.7))
    for k in range(8):
        add(k * beat + beat / 2, 0.05, hat)
    return normalise(buf, 0.5)


def music_calm():
    """A slow loop in D major pentatonic for the quieter levels."""
    return loop_track(0.5, (146.83, 146.83, 123.47, 123.47, 98.0, 98.0, 110.0, 110.0),
                      (587.33, 659.25, 739.99, 880.0, 987.77, 1174.66),
                      (0, None, 2, None, 3, 2, None, 1, 0, None, 4, None, 3, None, 1, None), 0.16, 0.03, 6)


def music_bright():
    """A busier loop in C major pentatonic."""
    return loop_track(0.5, (130.81, 130.81, 174.61, 196.0, 130.81, 220.0, 174.61, 196.0),
                      (523.25, 587.33, 659.25, 783.99, 880.0, 1046.5),
                      (0, 2, 4, 2, 3, 4, 5, 4, 3, 2, 1, 2, 4, 3, 1, 0), 0.15, 0.06, 7)


def coin(freq=1975.5, seconds=0.22):
    """A coin's ring: two close bright partials that beat a little."""
    n = samples(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * freq * t) + 0.6 * math.sin(2 * math.pi * freq * 1.5 * t + 0.3)
        out.append(v * math.exp(-t * 18) * min(1.0, t / 0.001))
    return normalise(out, 0.6)


def coin_short():
    return coin(2349.3, 0.12)


def whoosh(seconds, rising, seed):
    """Filtered noise whose filter sweeps up (rising) or down, with a faint tone riding it."""
    n = samples(seconds)
    rng = random.Random(seed)
    out, low, phase = [], 0.0, 0.0
    for i in range(n):
        x = i / n
        sweep = x if rising else 1.0 - x
        low += (0.03 + 0.3 * sweep) * ((rng.random() * 2 - 1) - low)
        phase += 2 * math.pi * (500 + 900 * sweep) / RATE
        out.append((low + 0.15 * math.sin(phase)) * math.sin(math.pi * x) ** 1.5)
    return normalise(out, 0.55)


def coin_fly_out():
    return whoosh(0.3, True, 8)


def coin_fly_in():
    """A short swoosh that lands on a coin's ring."""
    swoosh = whoosh(0.14, False, 9)
    ring = coin(2637.0, 0.2)
    return normalise([0.6 * x for x in swoosh] + ring, 0.6)


def projectile_fly():
    return whoosh(0.45, True, 10)


def sparkle(seconds, seed, count, low_freq, high_freq):
    """Many tiny bells at random moments: glitter, a burst of coins."""
    n = samples(seconds)
    rng = random.Random(seed)
    buf = [0.0] * n
    for _ in range(count):
        start = rng.randrange(0, max(1, n - samples(0.08)))
        freq = rng.uniform(low_freq, high_freq)
        for i in range(min(samples(0.08), n - start)):
            t = i / RATE
            buf[start + i] += math.sin(2 * math.pi * freq * t) * math.exp(-t * 40)
    return normalise([x * (1.0 - i / n) for i, x in enumerate(buf)], 0.6)


def coin_explode():
    burst = landing()
    glitter = sparkle(0.5, 11, 28, 1800, 3200)
    return normalise([(burst[i] if i < len(burst) else 0.0) * 0.7 + glitter[i] for i in range(len(glitter))], 0.7)


def shard_collect():
    """A glassy ping."""
    return arpeggio((1318.5, 1975.5), 0.05, 0.3)


def resource_collect():
    return arpeggio((880.0, 1318.5), 0.06, 0.25)


def coin_count():
    """Ticks rising in pitch: a counter running up."""
    step = 0.06
    n = samples(step * 8 + 0.05)
    out = [0.0] * n
    for k in range(8):
        freq = 1200 * (2 ** (k / 12))
        start = samples(k * step)
        for i in range(samples(0.04)):
            t = i / RATE
            out[start + i] += math.sin(2 * math.pi * freq * t) * math.exp(-t * 90)
    return normalise(out, 0.55)


def piggy_break():
    """A crack and a spill of coins."""
    crack = layer_down()
    spill = sparkle(0.6, 12, 24, 1600, 2800)
    return normalise([(crack[i] if i < len(crack) else 0.0) + 0.8 * spill[i] for i in range(len(spill))], 0.7)


def pre_explode():
    """A tone that rises and swells: something is about to go off."""
    n = samples(0.4)
    out, phase = [], 0.0
    for i in range(n):
        x = i / n
        phase += 2 * math.pi * (220 + 660 * x * x) / RATE
        out.append((math.sin(phase) + 0.3 * math.sin(3 * phase)) * x * min(1.0, (n - i) / samples(0.02)))
    return normalise(out, 0.55)


def cheer1():
    return arpeggio((523.25, 659.25, 783.99), 0.07, 0.4)  # C5 E5 G5


def cheer2():
    return arpeggio((587.33, 739.99, 880.0, 1174.66), 0.07, 0.45)  # D5 F#5 A5 D6


def level_up():
    return arpeggio((392.0, 523.25, 659.25, 783.99, 1046.5), 0.08, 0.6)  # G4 C5 E5 G5 C6


def item_chosen():
    return arpeggio((987.77, 1318.5), 0.04, 0.18)


def big_win_end():
    """A bright major chord that rings out."""
    n = samples(1.1)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(bell(f, t) for f in (523.25, 659.25, 783.99, 1046.5))
        out.append(v * min(1.0, t / 0.003) * (1.0 - i / n))
    return normalise(out, 0.7)


def puzzle_reveal():
    """A shimmering upward sweep of bells: a picture piece appears."""
    return arpeggio((659.25, 783.99, 987.77, 1174.66, 1318.5, 1567.98), 0.05, 0.6)


SOUNDS = {
    "click": click,
    "pop": pop,
    "swap": swap,
    "match": match,
    "landing": landing,
    "music_level": music_loop,
    "pop_high": pop_high,
    "press": press,
    "swap_failed": swap_failed,
    "layer_down": layer_down,
    "win": win,
    "lose": lose,
    "music_calm": music_calm,
    "music_bright": music_bright,
    "coin_short": coin_short,
    "coin_fly_out": coin_fly_out,
    "coin_fly_in": coin_fly_in,
    "coin_explode": coin_explode,
    "coin_count": coin_count,
    "projectile_fly": projectile_fly,
    "shard_collect": shard_collect,
    "resource_collect": resource_collect,
    "piggy_break": piggy_break,
    "pre_explode": pre_explode,
    "cheer1": cheer1,
    "cheer2": cheer2,
    "level_up": level_up,
    "item_chosen": item_chosen,
    "big_win_end": big_win_end,
    "puzzle_reveal": puzzle_reveal,
}


def write(path, buf):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, x)) * 32767))) for x in buf)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = Path(__file__).resolve().parent.parent
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources" / "Audio"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(folder / f"{name}.wav", make())
        print(f"{folder / name}.wav")


if __name__ == "__main__":
    main()
