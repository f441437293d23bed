#!/usr/bin/env python3
"""Synthesises the game's placeholder sounds into assets/audio/ (mono, 22050 Hz, 8-bit WAV).

Every sound the game's templates and screens name is listed in SOUNDS below with what it is for;
the same list is written to assets/audio/README.md. The output is deterministic (fixed seed), so
running the tool again changes no file unless the recipes change.

    python3 tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


# ---- building blocks: lists of floats in -1..1 ----

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def env_ad(n, attack=0.005, decay_power=2.0):
    """Fast attack, then a fall to zero at the end."""
    a = max(1, int(attack * RATE))
    return [min(1.0, i / a) * (1 - i / n) ** decay_power for i in range(n)]


def tone(freq, seconds, shape="sine", freq_end=None, vibrato=0.0):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = freq if freq_end is None else freq + (freq_end - freq) * i / n
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v)
    return out


def noise(seconds, rng, cutoff=1.0):
    """White noise through a one-pole low-pass; cutoff 0..1 (1 = unfiltered)."""
    out, y = [], 0.0
    for _ in range(int(seconds * RATE)):
        y += cutoff * (rng.uniform(-1, 1) - y)
        out.append(y)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*tracks, gains=None):
    n = max(len(t) for t in tracks)
    gains = gains or [1.0] * len(tracks)
    out = [0.0] * n
    for t, g in zip(tracks, gains):
        for i, v in enumerate(t):
            out[i] += v * g
    return out


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(s, peak=0.8):
    m = max((abs(v) for v in s), default=0.0)
    return [v * peak / m for v in s] if m > 0 else s


# ---- recipes ----

def shot(rng, seconds, cutoff, thump_hz, thump=0.6):
    n = int(seconds * RATE)
    body = mul(noise(seconds, rng, cutoff), env_ad(n, 0.001, 3))
    low = mul(tone(thump_hz, seconds, "sine", thump_hz * 0.4), env_ad(n, 0.001, 4))
    return mix(body, low, gains=[1.0, thump])


def explosion(rng, seconds):
    n = int(seconds * RATE)
    rumble = mul(noise(seconds, rng, 0.05), env_ad(n, 0.01, 1.5))
    crack = mul(noise(seconds, rng, 0.8), env_ad(n, 0.001, 12))
    return mix(rumble, crack, gains=[1.0, 0.5])


def groan(rng, seconds, base, rough=0.3):
    n = int(seconds * RATE)
    voice = tone(base, seconds, "saw", base * 0.7, vibrato=0.04)
    breath = noise(seconds, rng, 0.15)
    shape = [math.sin(math.pi * i / n) ** 0.7 for i in range(n)]
    return mul(mix(voice, breath, gains=[1.0, rough]), shape)


def blip(freq, seconds, shape="square", freq_end=None):
    n = int(seconds * RATE)
    return mul(tone(freq, seconds, shape, freq_end), env_ad(n, 0.002, 1.5))


def steps(rng, seconds, count):
    gap = seconds / count
    out = []
    for _ in range(count):
        k = int(gap * RATE * 0.3)
        out += mul(noise(k / RATE, rng, 0.3), env_ad(k, 0.001, 3)) + silence(gap * 0.7)
    return out


def heartbeat(seconds):
    beat = lambda: mul(tone(55, 0.12, "sine"), env_ad(int(0.12 * RATE), 0.005, 2))
    return then(beat(), silence(0.12), beat(), silence(max(0.0, seconds - 0.36)))


def hum(seconds, freq, shape, wobble):
    """A steady loop: whole cycles only, so it repeats without a click."""
    cycles = max(1, round(freq * seconds))
    n = int(seconds * RATE)
    f = cycles / seconds
    return [(math.sin(2 * math.pi * f * i / RATE) if shape == "sine" else
             (2 * ((f * i / RATE) % 1.0) - 1)) * (1 + wobble * math.sin(2 * math.pi * 2 * i / n * seconds))
            for i in range(n)]


def saw_motor(rng, seconds):
    n = int(seconds * RATE)
    return mix(hum(seconds, 90, "saw", 0.3), noise(seconds, rng, 0.4), gains=[0.8, 0.3])[:n]


def arpeggio(notes, seconds, step, shape="triangle"):
    out = []
    k = 0
    while len(out) < int(seconds * RATE):
        f = notes[k % len(notes)]
        out += mul(tone(f, step, shape), env_ad(int(step * RATE), 0.005, 1.2))
        k += 1
    return out[: int(seconds * RATE)]


def music(seconds, chords, bass_shape, lead_shape, step):
    """Chords of (root Hz, [arpeggio Hz]) spread over the loop; ends where it starts."""
    per = seconds / len(chords)
    out = []
    for root, arp in chords:
        bass = mul(tone(root, per, bass_shape), [0.7 + 0.3 * math.cos(2 * math.pi * i / (per * RATE / 4))
                                                  for i in range(int(per * RATE))])
        out += mix(bass, arpeggio(arp, per, step, lead_shape), gains=[0.5, 0.5])
    fade = int(0.01 * RATE)  # no click at the loop point
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def chime(freqs, seconds):
    return mix(*[then(silence(0.08 * i), blip(f, seconds - 0.08 * i, "sine")) for i, f in enumerate(freqs)])


A, C, D, E, G = 110.0, 130.81, 146.83, 164.81, 196.0

# name: (what it is for, recipe)
SOUNDS = {
    # The player's sound table (children of the character's "Audio" object).
    "player_getitem": ("picking up an item or coins", lambda r: chime([880, 1320], 0.3)),
    "player_dead": ("the player dies", lambda r: mix(groan(r, 1.2, 140, 0.5), blip(220, 1.2, "saw", 60), gains=[0.7, 0.4])),
    "player_switch": ("gun change key frame", lambda r: then(blip(900, 0.05), silence(0.05), blip(600, 0.08))),
    "player_walk": ("footsteps while running", lambda r: steps(r, 0.5, 2)),
    "player_heartbeat": ("low health", lambda r: heartbeat(0.8)),
    "player_hurt": ("the player is hit", lambda r: groan(r, 0.35, 220, 0.6)),
    # Enemy sound tables.
    "zombie_hurt": ("an enemy is hit", lambda r: groan(r, 0.4, 120, 0.6)),
    "zombie_headshot0": ("headshot (registered, never played)", lambda r: shot(r, 0.3, 0.6, 300, 0.3)),
    "zombie_headshot1": ("killing headshot", lambda r: mix(shot(r, 0.4, 0.7, 200), chime([1500], 0.4), gains=[1, 0.4])),
    "zombie_dead": ("an enemy dies", lambda r: groan(r, 1.0, 90, 0.5)),
    "zombie_angry": ("an enemy enrages", lambda r: groan(r, 0.9, 150, 0.8)),
    "zombie_attack": ("an enemy attacks", lambda r: groan(r, 0.5, 180, 0.9)),
    "zombie_shout": ("zombie groan every few seconds", lambda r: groan(r, 1.0, 80, 0.4)),
    "zombie_special": ("a special enemy's own action", lambda r: groan(r, 0.8, 60, 1.0)),
    # Guns, one shot sound per family.
    "gun_pistol": ("hand guns", lambda r: shot(r, 0.25, 0.5, 180)),
    "gun_rifle": ("assault rifles", lambda r: shot(r, 0.2, 0.6, 140)),
    "gun_smg": ("sub-machine guns", lambda r: shot(r, 0.15, 0.7, 200, 0.4)),
    "gun_machinegun": ("machine guns and the gatling", lambda r: shot(r, 0.18, 0.45, 100, 0.8)),
    "gun_shotgun": ("shotguns", lambda r: shot(r, 0.45, 0.3, 80, 1.0)),
    "gun_sniper": ("the sniper rifle", lambda r: mix(shot(r, 0.6, 0.4, 70, 1.0), noise(0.6, r, 0.02), gains=[1, 0.3])),
    "gun_rpg": ("the rocket launcher", lambda r: mix(noise(0.7, r, 0.1), blip(300, 0.7, "saw", 80), gains=[1, 0.3])),
    "gun_laser": ("the laser beam (loops while firing)", lambda r: hum(1.0, 440, "sine", 0.2)),
    "gun_saw": ("the chainsaw (loops while cutting)", lambda r: saw_motor(r, 1.0)),
    "gun_reload": ("reloading", lambda r: then(blip(300, 0.08), silence(0.25), blip(500, 0.06), silence(0.05), blip(700, 0.1))),
    # Effects.
    "sfx_bomb": ("explosions (barrels, cans, rockets)", lambda r: explosion(r, 1.2)),
    "sfx_woodbox": ("a wooden box breaks", lambda r: mix(noise(0.5, r, 0.25), steps(r, 0.5, 3), gains=[0.5, 1])),
    "sfx_headshot": ("the headshot announcer", lambda r: chime([660, 990, 1320], 0.5)),
    "sfx_coin": ("cash counted or paid", lambda r: chime([1320, 1760], 0.3)),
    "sfx_buff": ("a power-up starts", lambda r: blip(300, 0.6, "triangle", 1200)),
    "sfx_wave_start": ("an endless wave starts", lambda r: chime([C * 4, E * 4, G * 4], 1.0)),
    "sfx_wave_complete": ("a wave is cleared", lambda r: chime([G * 4, E * 4, C * 8], 1.2)),
    "sfx_npc_hurt1": ("the defended person is hit", lambda r: groan(r, 0.4, 260, 0.4)),
    "sfx_npc_hurt2": ("the defended person is hit", lambda r: groan(r, 0.4, 300, 0.4)),
    "sfx_npc_screech1": ("defended person below 75 %", lambda r: groan(r, 0.7, 400, 0.3)),
    "sfx_npc_screech2": ("defended person below 50 %", lambda r: groan(r, 0.7, 450, 0.3)),
    "sfx_npc_screech3": ("defended person below 25 %", lambda r: groan(r, 0.7, 500, 0.3)),
    # Screens.
    "ui_click": ("button click", lambda r: blip(1200, 0.08, "square", 800)),
    "ui_open": ("a screen opens", lambda r: blip(500, 0.2, "triangle", 900)),
    "ui_count": ("3-2-1 count", lambda r: blip(880, 0.2, "square")),
    "ui_count_start": ("START of a wave", lambda r: blip(1320, 0.5, "square")),
    "ui_number_loop": ("score counting (loops)", lambda r: arpeggio([1000, 1200], 0.5, 0.0625, "square")),
    "ui_lottery_spin": ("the lottery reel spins (loops)", lambda r: arpeggio([600, 700, 800, 700], 0.5, 0.0625, "square")),
    "ui_lottery_stop": ("the lottery reel stops", lambda r: blip(400, 0.3, "square", 200)),
    "ui_lottery_reward": ("a lottery reward", lambda r: chime([C * 8, E * 8, G * 8, C * 16], 0.8)),
    "ui_win": ("level won", lambda r: chime([C * 4, E * 4, G * 4, C * 8], 1.5)),
    "ui_lose": ("level lost", lambda r: chime([G * 2, E * 2, C * 2, A], 1.5)),
    # Music loops.
    "music_menu": ("menu music (loops)", lambda r: music(6.0, [(A, [A * 4, C * 4, E * 4]), (D, [D * 4, A * 4, D * 8]),
                                                                 (E, [E * 4, G * 4, E * 8]), (A, [A * 4, E * 4, C * 4])],
                                                         "sine", "triangle", 0.25)),
    "music_level": ("battle music (loops)", lambda r: music(6.0, [(A, [A * 2, A * 4, C * 4, A * 4]), (G, [G * 2, G * 4, D * 4, G * 4]),
                                                                  (D, [D * 2, D * 4, A * 4, D * 4]), (E, [E * 2, E * 4, G * 4, E * 4])],
                                                          "square", "saw", 0.125)),
}


def write_wav(path, samples):
    data = bytes(max(0, min(255, int(round(128 + 127 * v)))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    lines = ["# Placeholder sounds", "",
             "Made by `tools/make_sounds.py` (mono, 22050 Hz, 8-bit). Run it again after changing a recipe.", "",
             "| clip | used for | seconds |", "|---|---|---|"]
    for name, (what, recipe) in SOUNDS.items():
        rng = random.Random(name)  # each sound its own fixed noise
        samples = normalise(recipe(rng))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        total += os.path.getsize(path)
        lines.append(f"| {name} | {what} | {len(samples) / RATE:.2f} |")
    with open(os.path.join(args.out, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{len(SOUNDS)} sounds, {total / 1024:.0f} KiB in {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
