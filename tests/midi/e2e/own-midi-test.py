#!/usr/bin/env python3
"""The suites' wrapper shows them no MIDI system of the machine's.

    own-midi-test.py WRAPPER

Where no JACK server of the suite's own runs, the editor's port layer turns
to ALSA, and on a musician's machine ALSA's sequencer lists the instrument.
This machine may have no sound device at all, so the test makes a stand-in
in a user and mount namespace of its own: a /dev that holds a sequencer
(/dev/snd/seq, a plain file that ALSA opens and then finds to be no
sequencer) and the sequencer's module loader (/dev/aloadSEQ), and a JACK
server under the default name, as a musician's machine runs it. There:

1. Outside the wrapper, ALSA opens the stand-in sequencer and a client that
   names no server reaches the default one (so the stand-in stands for
   something).
2. Through the wrapper, the sound devices' folder is empty and nothing can
   be made in it, the module loader reads as /dev/null, ALSA opens no
   sequencer, and the default server is out of reach.
3. With namespaces refused (an `unshare` that fails), the stand-ins are in
   sight, yet ALSA opens no sequencer and the default server is out of
   reach.

Exits 77 (skipped) where the machine refuses namespaces.
"""

import ctypes
import os
import shutil
import subprocess
import sys
import tempfile

OWN = ["unshare", "--user", "--map-root-user", "--mount", "--ipc"]
# ALSA's answer when it opened the stand-in: no sequencer behind the file.
OPENED_STAND_IN = "SNDRV_SEQ_IOCTL_PVERSION failed"
STAND_IN_LOADER = b"the machine's module loader\n"

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def probe_alsa():
    """Opens ALSA's default sequencer as the MIDI library does (run as a
    process of its own: ALSA reads its configuration once)."""
    alsa = ctypes.CDLL("libasound.so.2")
    handle = ctypes.c_void_p()
    # SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK
    result = alsa.snd_seq_open(ctypes.byref(handle), b"default", 3, 1)
    print("snd_seq_open: %d" % result)
    sys.exit(0 if result < 0 else 1)


def run(command, env):
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def sees(command_prefix, env, label, stand_ins_visible):
    """What a command run through command_prefix sees of the stand-ins."""
    look = ("ls -A /dev/snd 2>/dev/null | tr '\\n' ' '; echo '|'; "
            "cat /dev/aloadSEQ 2>/dev/null; echo '|'; "
            "touch /dev/snd/new 2>/dev/null && echo made; echo '|'; "
            "jack_wait -c 2>/dev/null | grep -qx running && echo reached; true")
    done = subprocess.run(command_prefix + ["sh", "-c", look], env=env, capture_output=True, text=True)
    parts = [p.strip() for p in done.stdout.split("|")]
    if done.returncode != 0 or len(parts) != 4:
        fail("%s: the look failed: %s" % (label, done.stdout + done.stderr))
        return
    listed, loader, made, reached = parts
    if stand_ins_visible:
        if "seq" not in listed:
            fail("%s: the stand-in sequencer is not in sight: %r" % (label, listed))
    else:
        if listed:
            fail("%s: the suite sees the machine's sound devices: %s" % (label, listed))
        if loader:
            fail("%s: the suite reaches the machine's module loader: %r" % (label, loader))
        if made:
            fail("%s: the suite can make a device of its own in the sound devices' folder" % label)
    if reached:
        fail("%s: a client that names no server reaches the machine's default JACK server" % label)
    code, out = run(command_prefix + [sys.executable, os.path.abspath(__file__), "--probe-alsa"], env)
    if OPENED_STAND_IN in out or code != 0:
        fail("%s: ALSA opened the machine's sequencer: %s" % (label, out.strip()))


def stand_in_dev(root):
    """A /dev of the test's own in place of the machine's: its plain devices,
    /dev/shm, and the stand-ins."""
    subprocess.run(["mount", "-t", "tmpfs", "stand-in-dev", root], check=True)
    for name in ("null", "zero", "full", "random", "urandom", "tty"):
        if os.path.exists("/dev/" + name):
            open(os.path.join(root, name), "w").close()
            subprocess.run(["mount", "--bind", "/dev/" + name, os.path.join(root, name)], check=True)
    for name, target in (("fd", "/proc/self/fd"), ("stdin", "/proc/self/fd/0"), ("stdout", "/proc/self/fd/1"),
                         ("stderr", "/proc/self/fd/2")):
        os.symlink(target, os.path.join(root, name))
    os.mkdir(os.path.join(root, "shm"), 0o1777)
    os.chmod(os.path.join(root, "shm"), 0o1777)
    os.mkdir(os.path.join(root, "snd"))
    for name in ("seq", "controlC0", "midiC0D0"):
        open(os.path.join(root, "snd", name), "w").close()
    with open(os.path.join(root, "aloadSEQ"), "wb") as loader:
        loader.write(STAND_IN_LOADER)
    subprocess.run(["mount", "--rbind", root, "/dev"], check=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "machine-shm", "/dev/shm"], check=True)


def inner(wrapper, root):
    stand_in_dev(root)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("JACK_", "ALSA_")) and k != "VAZ8_OWN_SHM"}
    # The musician's JACK server, under the default name.
    server = subprocess.Popen(["jackd", "-r", "-d", "dummy", "-r", "48000", "-p", "1024"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if subprocess.run(["jack_wait", "-w", "-t", "60"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            raise SystemExit("the stand-in default JACK server did not answer")
        # 1. The stand-ins stand for something.
        code, out = run([sys.executable, os.path.abspath(__file__), "--probe-alsa"], env)
        if OPENED_STAND_IN not in out:
            raise SystemExit("ALSA does not open the stand-in sequencer outside the wrapper: " + out)
        code, out = run(["jack_wait", "-c"], env)
        if not out.startswith("running"):
            raise SystemExit("the stand-in default JACK server is out of reach outside the wrapper")
        with open("/dev/aloadSEQ", "rb") as loader:
            if loader.read() != STAND_IN_LOADER:
                raise SystemExit("the stand-in module loader is not in place")

        # 2. Through the wrapper.
        sees(["bash", wrapper], env, "through the wrapper", stand_ins_visible=False)

        # 3. Namespaces refused.
        with tempfile.TemporaryDirectory() as bin_dir:
            refusing = os.path.join(bin_dir, "unshare")
            with open(refusing, "w") as script:
                script.write("#!/bin/sh\necho 'unshare: refused' >&2\nexit 1\n")
            os.chmod(refusing, 0o755)
            refused = dict(env)
            refused["PATH"] = bin_dir + ":" + env.get("PATH", "")
            sees(["bash", wrapper], refused, "through the wrapper, namespaces refused", stand_ins_visible=True)
    finally:
        server.terminate()
        server.wait()
    sys.exit(1 if failures else 0)


def main():
    if sys.argv[1:] == ["--probe-alsa"]:
        probe_alsa()
    wrapper = os.path.abspath(sys.argv[1])
    if "--inner" in sys.argv[2:]:
        inner(wrapper, sys.argv[3])
    probe = subprocess.run(OWN + ["mount", "-t", "tmpfs", "tmpfs", "/dev/shm"], capture_output=True, text=True)
    if probe.returncode != 0:
        print("this machine refuses a namespace of the test's own: %s" % probe.stderr.strip())
        sys.exit(77)
    for tool in ("jackd", "jack_wait"):
        if shutil.which(tool) is None:
            print("FAIL: %s (jackd2) is missing" % tool)
            sys.exit(1)
    root = tempfile.mkdtemp(prefix="vaz8-stand-in-dev-")
    try:
        run_inner = subprocess.run(OWN + [sys.executable, os.path.abspath(__file__), wrapper, "--inner", root])
    finally:
        os.rmdir(root)
    if run_inner.returncode != 0:
        print("the wrapper let a suite reach the machine's MIDI (exit %d)" % run_inner.returncode)
        sys.exit(1)
    print("the wrapper shows a suite no MIDI system of the machine's")


if __name__ == "__main__":
    main()
