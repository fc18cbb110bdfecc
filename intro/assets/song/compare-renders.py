#!/usr/bin/env python3
"""Renders the intro's song with our xmrender and with Debian's openmpt123 and xmp, and
prints how far they agree: length of one pass, peak level, loudness per half second (whole
band and six bands), left-right balance, and whether xmrender's second pass repeats its
first. Needs sox, openmpt123 and xmp (apt-get install sox openmpt123 xmp).

Usage: intro/assets/song/compare-renders.py [BUILD_DIR] [MODULE.xm]
  BUILD_DIR defaults to build/default, MODULE.xm to intro/assets/song/XMFILE.xm.
"""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100
WINDOW = 0.5  # seconds
BANDS = ["40-150", "150-400", "400-1000", "1000-3000", "3000-8000", "8000-16000"]


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 2 or w.getframerate() != RATE:
            sys.exit(f"compare-renders: {path} is not 44100 Hz 16-bit stereo")
        return array.array("h", w.readframes(w.getnframes()))


def pass_frames(module):
    """Frames of one pass: rows x speed x frames per tick (the song changes neither)."""
    data = open(module, "rb").read()
    u16 = lambda at: data[at] | data[at + 1] << 8
    length, channels, patterns, speed, bpm = u16(64), u16(68), u16(70), u16(76), u16(78)
    at = 60 + (data[60] | data[61] << 8 | data[62] << 16 | data[63] << 24)
    rows = []
    for _ in range(patterns):
        rows.append(u16(at + 5))
        at += 9 + u16(at + 7)
    orders = data[80:80 + length]
    return sum(rows[o] for o in orders) * speed * int(RATE * 2.5 / bpm)


def levels(samples, frames):
    """RMS of both sides together per window, in dB of full scale."""
    n = int(RATE * WINDOW)
    out = []
    for start in range(0, min(frames, len(samples) // 2) - n + 1, n):
        seg = samples[2 * start:2 * (start + n)]
        out.append(20 * math.log10(math.sqrt(sum(v * v for v in seg) / len(seg)) / 32768 + 1e-7))
    return out


def balances(samples, frames):
    n = int(RATE * WINDOW)
    out = []
    for start in range(0, min(frames, len(samples) // 2) - n + 1, n):
        left = samples[2 * start:2 * (start + n):2]
        right = samples[2 * start + 1:2 * (start + n):2]
        l = math.sqrt(sum(v * v for v in left) / n) + 1e-3
        r = math.sqrt(sum(v * v for v in right) / n) + 1e-3
        out.append((20 * math.log10(l / r), max(l, r)))
    return out


def agreement(reference, other):
    """Level offset (median), then the median, 95th percentile and largest deviation in
    dB over the windows that are not near silence."""
    pairs = [(a, b) for a, b in zip(reference, other) if max(a, b) > -60]
    offset = sorted(b - a for a, b in pairs)[len(pairs) // 2]
    deviations = sorted(abs(b - offset - a) for a, b in pairs)
    return offset, deviations[len(deviations) // 2], deviations[int(len(deviations) * 0.95)], deviations[-1]


def peak_dbfs(samples):
    return 20 * math.log10(max(max(samples), -min(samples)) / 32768)


def band(path, frequencies, work):
    out = os.path.join(work, f"band-{frequencies}-{os.path.basename(path)}")
    subprocess.run(["sox", path, out, "sinc", frequencies], check=True, stderr=subprocess.DEVNULL)
    return read_wav(out)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    module = sys.argv[2] if len(sys.argv) > 2 else "intro/assets/song/XMFILE.xm"
    for tool in ("sox", "openmpt123", "xmp"):
        if shutil.which(tool) is None:
            sys.exit(f"compare-renders: {tool} not found")
    xmrender = os.path.join(build, "tools", "xmrender", "xmrender")
    one_pass = pass_frames(module)
    seconds = one_pass / RATE
    with tempfile.TemporaryDirectory() as work:
        ours = os.path.join(work, "xmrender.wav")
        subprocess.run([xmrender, module, ours, "--seconds", f"{2.5 * seconds:.3f}"], check=True)
        renders = {"xmrender": ours}
        renders["openmpt123"] = os.path.join(work, "openmpt123.wav")
        subprocess.run(["openmpt123", "--batch", "--quiet", "--samplerate", str(RATE), "--no-float", "--filter", "2",
                        "--force", "-o", renders["openmpt123"], module], check=True, stdout=subprocess.DEVNULL)
        renders["xmp"] = os.path.join(work, "xmp.wav")
        subprocess.run(["xmp", "--norc", "--quiet", "-e", "ft2", "-i", "linear", "-P", "100", "-f", str(RATE),
                        "-o", renders["xmp"], module], check=True, stdout=subprocess.DEVNULL)
        samples = {name: read_wav(path) for name, path in renders.items()}

        print(f"one pass: {seconds:.2f} s in xmrender; "
              + ", ".join(f"{n} plays {len(samples[n]) / 2 / RATE:.2f} s" for n in ("openmpt123", "xmp")))
        for name, s in samples.items():
            print(f"{name:10} peak {peak_dbfs(s[:2 * one_pass]):6.2f} dBFS")
        compared = int(min(len(s) // 2 for s in samples.values()) - RATE * WINDOW)
        compared = min(compared, one_pass)
        print(f"loudness per {WINDOW} s window against xmrender (offset, |deviation| median / p95 / max, dB):")
        curves = {name: levels(s, compared) for name, s in samples.items()}
        for name in ("openmpt123", "xmp"):
            print(f"  {'all':>10} {name:10} %+6.2f  %5.2f %5.2f %5.2f" % agreement(curves["xmrender"], curves[name]))
        for frequencies in BANDS:
            curves = {name: levels(band(path, frequencies, work), compared) for name, path in renders.items()}
            for name in ("openmpt123", "xmp"):
                print(f"  {frequencies:>10} {name:10} %+6.2f  %5.2f %5.2f %5.2f" % agreement(curves["xmrender"], curves[name]))
        reference = balances(samples["xmrender"], compared)
        for name in ("openmpt123", "xmp"):
            other = balances(samples[name], compared)
            deviations = sorted(abs(a[0] - b[0]) for a, b in zip(reference, other) if a[1] > 100)
            print(f"left-right balance, {name}: |deviation| median {deviations[len(deviations) // 2]:.2f}"
                  f" max {deviations[-1]:.2f} dB")

        s = samples["xmrender"]
        settled = None
        for second in range(int(seconds)):
            a = s[2 * second * RATE:2 * (second + 1) * RATE]
            b = s[2 * (one_pass + second * RATE):2 * (one_pass + (second + 1) * RATE)]
            largest = max(abs(x - y) for x, y in zip(a, b))
            if largest > 1:
                settled = None
            elif settled is None:
                settled = second
        print(f"xmrender's second pass equals its first within 1 LSB from second {settled} on"
              " (before that the last bars' notes still ring)")


if __name__ == "__main__":
    main()
