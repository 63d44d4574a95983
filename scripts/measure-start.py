#!/usr/bin/env python3
"""Starts the editor off screen, waits until it has settled, and prints how
long its start took and how much memory it holds then.

    scripts/measure-start.py [--editor PATH] [--runs N] [--ratio R] [--phantoms]

Each run starts the editor with QT_QPA_PLATFORM=offscreen (at device pixel
ratio R through QT_SCALE_FACTOR) on a fresh preferences folder: empty stores,
or with --phantoms a phantom banks file of 1001 banks. Three times are
taken from exec: "mapped", when the main window is first exposed, and
"frame", when its first frame is drawn (both as the editor reports them
under VAZ8_REPORT_SHOWN, on the same steady clock); and "settled", the
last CPU tick (10 ms steps) before the process has used no CPU for a
second and waits in its event loop. RSS and its peak are read then.
The medians of the runs are printed last: the machine may be shared.
"""

import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the whole line.
    return int(fields[11]) + int(fields[12])


def memory_kb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values.get("VmRSS", 0), values.get("VmHWM", 0)


def write_phantoms(folder):
    """1001 banks of 65536 bytes, the end tag, and a name for each."""
    rng = random.Random(11)
    path = os.path.join(folder, "za8phantombanks.dat")
    with open(path, "wb") as f:
        for _ in range(1001):
            f.write(bytes(rng.getrandbits(7) for _ in range(256)) * 256)
        f.write(b"endofbanks")
        for i in range(1001):
            f.write(f"Bank {i + 1}\r\n".encode())


def shown_times(text, started):
    """The editor's "vaz8 main window <what> at <seconds>" lines, as ms from started."""
    times = {}
    for line in text.splitlines():
        if line.startswith("vaz8 main window ") and " at " in line:
            what, _, at = line[len("vaz8 main window ") :].rpartition(" at ")
            times[what] = (float(at) - started) * 1000.0
    return times


def one_run(editor, ratio, phantoms, cache=None, quiet_seconds=1.0, limit_seconds=60.0):
    home = tempfile.mkdtemp(prefix="vaz8-start-")
    try:
        config = os.path.join(home, "config")
        store = os.path.join(config, "Tarnvale")
        os.makedirs(store)
        if phantoms:
            write_phantoms(store)
        env = dict(os.environ)
        env.update(
            QT_QPA_PLATFORM="offscreen",
            QT_SCALE_FACTOR=str(ratio),
            XDG_CONFIG_HOME=config,
            XDG_CACHE_HOME=cache or os.path.join(home, "cache"),
            XDG_DATA_HOME=os.path.join(home, "data"),
            HOME=home,
        )
        env["VAZ8_REPORT_SHOWN"] = "1"
        errors = open(os.path.join(home, "stderr"), "w+")
        started = time.monotonic()
        proc = subprocess.Popen([editor], env=env, stdout=subprocess.DEVNULL, stderr=errors)
        last_ticks, last_change = 0, started
        try:
            while True:
                time.sleep(0.005)
                now = time.monotonic()
                if proc.poll() is not None:
                    raise RuntimeError(f"the editor ended early with {proc.returncode}")
                ticks = cpu_ticks(proc.pid)
                if ticks != last_ticks:
                    last_ticks, last_change = ticks, now
                elif now - last_change >= quiet_seconds:
                    break
                if now - started > limit_seconds:
                    raise RuntimeError("the editor did not settle")
            rss, peak = memory_kb(proc.pid)
        finally:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        errors.seek(0)
        shown = shown_times(errors.read(), started)
        errors.close()
        return (
            shown.get("exposed", float("nan")),
            shown.get("first frame", float("nan")),
            (last_change - started) * 1000.0,
            last_ticks * 1000.0 / TICK,
            rss / 1024.0,
            peak / 1024.0,
        )
    finally:
        shutil.rmtree(home, ignore_errors=True)


def describe(row):
    return (
        f"mapped {row[0]:.0f} ms, frame {row[1]:.0f} ms, settled {row[2]:.0f} ms, cpu {row[3]:.0f} ms, "
        f"rss {row[4]:.1f} MB, peak {row[5]:.1f} MB"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--editor", default="build/release/bin/vaz8-editor")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--ratio", type=float, default=1.0)
    parser.add_argument("--phantoms", action="store_true")
    parser.add_argument(
        "--warm",
        action="store_true",
        help="share one cache folder between the runs, filled by a first run that is not counted "
        "(a start after the first); without it every run starts with an empty cache",
    )
    args = parser.parse_args()
    if not os.access(args.editor, os.X_OK):
        sys.exit(f"no editor at {args.editor}: build it first (make build-release)")
    rows = []
    cache = tempfile.mkdtemp(prefix="vaz8-cache-") if args.warm else None
    if cache:
        one_run(args.editor, args.ratio, args.phantoms, cache)
    for i in range(args.runs):
        row = one_run(args.editor, args.ratio, args.phantoms, cache)
        rows.append(row)
        print(f"run {i + 1}: {describe(row)}")
    medians = [statistics.median(r[k] for r in rows) for k in range(len(rows[0]))]
    if cache:
        shutil.rmtree(cache, ignore_errors=True)
    print(
        f"median of {args.runs} ({'1001 phantom banks' if args.phantoms else 'empty stores'}, ratio {args.ratio:g}, "
        f"{'warm' if cache else 'empty'} cache): "
        + describe(medians)
    )


if __name__ == "__main__":
    main()
