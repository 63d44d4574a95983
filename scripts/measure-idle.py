#!/usr/bin/env python3
"""Measures what the editor costs on line and idle, beside plain MIDI clients
holding the same ports, in one run.

    scripts/measure-idle.py [--editor PATH] [--peers PATH] [--seconds S] [--xvfb] [--saved-ports]

It starts a private JACK server (dummy driver, 48 kHz, 256 frames), the
simulated instrument on its ports "VA-Z8:kbd/knob" and "VA-Z8:sound", the
editor (off screen, or with --xvfb on a virtual display of its own, on a
fresh preferences folder; with --saved-ports one that holds the
instrument's port names, as a later run finds them) and three bare RtMidi
clients that open the instrument's ports as the editor does and do nothing
else. Once the editor has found the instrument and settled, the CPU ticks
of the editor and of the bare clients are counted over the same S seconds.
It prints both, the editor's threads that used any, and the ratio; it ends
with 1 when the editor costs more than 1.5 times the bare clients.

Build first: `make build-release` (the editor) and
`cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF &&
cmake --build build/bench --target vaz8-idle-peers` (the instrument and the
bare clients).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
GOAL = 1.5


def ticks(pid, task=None):
    path = f"/proc/{pid}/task/{task}/stat" if task else f"/proc/{pid}/stat"
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the whole line.
    return int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    out = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                name = f.read().strip()
            out[task] = (name, ticks(pid, task))
        except OSError:
            pass
    return out


def wait_for(what, check, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.1)
    raise RuntimeError(f"gave up waiting for {what}")


class Run:
    def __init__(self, server):
        self.server = server
        self.procs = []
        self.env = dict(os.environ, JACK_DEFAULT_SERVER=server, JACK_NO_START_SERVER="1")

    def start(self, args, **kw):
        proc = subprocess.Popen(args, env=kw.pop("env", self.env), **kw)
        self.procs.append(proc)
        return proc

    def jack_lsp(self, *flags):
        result = subprocess.run(["jack_lsp", *flags], env=self.env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else None

    def connected(self, port, client):
        """Whether the port has a connection to a port of a client of that name."""
        listing = self.jack_lsp("-c")
        if not listing:
            return False
        current = None
        for line in listing.splitlines():
            if not line.startswith((" ", "\t")):
                current = line.strip()
            elif current == port and line.strip().startswith(client):
                return True
        return False

    def stop(self):
        # The clients go before their server.
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()


def measure(args):
    home = tempfile.mkdtemp(prefix="vaz8-idle-")
    run = Run(f"vaz8-idle-{os.getpid()}")
    log = open(os.path.join(home, "log"), "w+")
    try:
        run.start(["jackd", "-n", run.server, "-d", "dummy", "-r", "48000", "-p", "256"],
                  stdout=log, stderr=log)
        wait_for("the JACK server", lambda: run.jack_lsp() is not None, 20)
        said = open(os.path.join(home, "instrument"), "w+")
        run.start([args.peers, "instrument"], stdout=said, stderr=log)
        wait_for("the instrument's ports", lambda: "VA-Z8:sound" in (run.jack_lsp() or ""), 20)

        env = dict(run.env)
        if args.xvfb:
            # A display of its own, as a desktop shows the main window.
            display = f":{100 + os.getpid() % 800}"
            run.start(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], stdout=log, stderr=log)
            wait_for("the virtual display", lambda: os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"), 20)
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        else:
            env.update(QT_QPA_PLATFORM="offscreen")
        if args.saved_ports:
            # A later run: the instrument's ports saved by the one before,
            # opened at start instead of found by the search.
            store = os.path.join(home, "config")
            os.makedirs(store)
            with open(os.path.join(store, "cwkdsivaz8.ini"), "w") as f:
                f.write("0\n0\n-1\nVA-Z8:kbd/knob\n\nVA-Z8:sound\noff\non\noff\noff\n")
        env.update(
            XDG_CONFIG_HOME=os.path.join(home, "config"),
            XDG_CACHE_HOME=os.path.join(home, "cache"),
            XDG_DATA_HOME=os.path.join(home, "data"),
            HOME=home,
        )
        editor = run.start([args.editor], env=env, stdout=log, stderr=log)
        wait_for(
            "the editor to open the instrument's ports",
            lambda: run.connected("VA-Z8:sound", "VA-Z8 Editor") and run.connected("VA-Z8:kbd/knob", "VA-Z8 Editor"),
            60,
        )
        # The instrument says when the editor, having had its answer, asked
        # for its edit buffer: the editor is on line.
        try:
            wait_for("the editor to go on line", lambda: "found" in open(said.name).read(), 30)
        except RuntimeError:
            said.seek(0)
            log.write("the instrument:\n" + said.read())
            raise
        bare = run.start([args.peers, "bare"], stdout=subprocess.PIPE, stderr=log, text=True)
        if bare.stdout.readline().strip() != "ready":
            raise RuntimeError("the bare clients did not open the instrument's ports")
        # The editor asks for the instrument's identity, globals and edit
        # buffer once it has found it; that is over well within this.
        time.sleep(args.settle)
        for proc in (editor, bare):
            if proc.poll() is not None:
                raise RuntimeError(f"{proc.args} ended early with {proc.returncode}")

        threads0 = thread_ticks(editor.pid)
        e0, b0 = ticks(editor.pid), ticks(bare.pid)
        time.sleep(args.seconds)
        e1, b1 = ticks(editor.pid), ticks(bare.pid)
        threads1 = thread_ticks(editor.pid)
    except Exception:
        log.seek(0)
        sys.stderr.write(log.read())
        raise
    finally:
        run.stop()
        log.close()
        shutil.rmtree(home, ignore_errors=True)

    editor_ticks, bare_ticks = e1 - e0, b1 - b0
    core = args.seconds * TICK / 100.0
    print(f"over {args.seconds:g} s ({TICK} ticks a second):")
    print(f"  editor on line, idle: {editor_ticks} ticks ({editor_ticks / core:.2f}% of a core)")
    used = sorted(
        ((t1 - threads0[task][1], name) for task, (name, t1) in threads1.items() if task in threads0),
        reverse=True,
    )
    for spent, name in used:
        if spent > 0:
            print(f"    thread {name}: {spent}")
    print(f"  bare clients, same ports: {bare_ticks} ticks ({bare_ticks / core:.2f}% of a core)")
    ratio = editor_ticks / max(bare_ticks, 1)
    print(f"  ratio: {ratio:.2f} (goal: at most {GOAL})")
    return 0 if ratio <= GOAL else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--editor", default="build/release/bin/vaz8-editor")
    parser.add_argument("--peers", default="build/bench/bench/vaz8-idle-peers")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--settle", type=float, default=5.0)
    parser.add_argument("--saved-ports", action="store_true", help="start with the instrument's ports saved")
    parser.add_argument("--xvfb", action="store_true", help="show the editor on a virtual display (Xvfb)")
    args = parser.parse_args()
    for path in (args.editor, args.peers):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built yet: see the head of this script")
    sys.exit(measure(args))


if __name__ == "__main__":
    main()
