#!/usr/bin/env python3
"""The end-to-end suites keep to a /dev/shm of their own.

    own-shm-test.py CTEST BUILD_DIR SUITE [--all]
    own-shm-test.py CTEST BUILD_DIR --launchers SOURCE_DIR

(The second checks only the launchers of BUILD_DIR's entries, as 1. below,
with SOURCE_DIR for the sources: own-shm-launchers-test.py plants entries.)

JACK keeps its registry of servers (room for eight, for every user of the
machine), its sockets and its semaphores in /dev/shm. A suite's servers must
neither read nor write the machine's: not free its gone servers' entries,
not meet another program's server, not leave a file there.

1. Every entry CTest runs that could reach the machine's MIDI system or
   /dev/shm goes through run-in-own-shm.sh, whatever its labels. One that
   does not is looked into (reach()): each program of the build it runs must
   be one that the suites' shared main makes, which keeps the machine's MIDI
   out of its reach (tests/common/TestMain.h), and must not name /dev/shm;
   each script of the sources it runs must name neither /dev/shm nor JACK,
   ALSA or the MIDI library; and it hands no folder or script of the build
   to what it runs, where the check cannot see. Only the tests that make
   namespaces of their own (OWN_NAMESPACES) run as they are.
2. In a /dev/shm standing for the machine's (a user and mount namespace of
   this test, with a tmpfs of its own), JACK's registry holds the entries of
   three servers killed outright and one running server of another program.
   SUITE runs as CTest runs it (a few of its tests; with --all, `ctest -L
   e2e` runs every end-to-end suite instead). It passes and says it ran in a
   /dev/shm of its own; the machine's registry is byte for byte as it was,
   no file came or went in the machine's /dev/shm, nor a System V
   semaphore, and the other program's server still runs. Before that, on
   the tmpfs still empty, LAYER_SUITE's test of the system's port layer
   where no server runs leaves no file there.
3. With namespaces refused (an `unshare` that fails), SUITE still passes,
   says it shared the machine's /dev/shm, and the entries of the gone
   servers and of the running one are still in the registry: the harness
   frees nothing of JACK's itself.

Exits 77 (skipped) where the machine refuses namespaces.
"""

import functools
import json
import mmap
import re
import os
import shutil
import subprocess
import sys
import tempfile
import time

WRAPPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-in-own-shm.sh")
REGISTRY = "/dev/shm/jack-shm-registry"
OTHER = "another-program"
GONE = ["gone-%d" % n for n in range(3)]
# Tests that start servers, kill them outright and connect the editor.
FILTER = "EndToEnd.IdentityCheckPutsTheEditorOnLine:JackServerSlots.ServersKilled*"
# The suite that makes the system's port layer with no server, and its test.
LAYER_SUITE = "midi_tests"
LAYER_FILTER = "RtMidiLayer.StartsWithoutAnyMidiSystem"
OWN_LABELS = ("e2e", "own-shm")
# Tests that make a user and mount namespace of their own.
OWN_NAMESPACES = ("jack_own_shm", "wrapper_hides_midi")
# What the suites' shared main names (tests/common/TestMain.h): a program
# that holds it keeps the machine's MIDI out of its reach.
SHARED_MAIN = b"vaz8-suite-reaches-no-server-of-the-machine"
# What a script of the sources names that reaches /dev/shm or a MIDI system.
REACHING = (b"/dev/shm", b"jackd", b"jack_", b"RtMidi", b"rtmidi", b"asound", b"snd_seq")
OWN_SAID = "JACK: this suite's servers run in a /dev/shm of its own"
SHARED_SAID = "JACK: this suite's servers share the machine's /dev/shm"
SHM_OF_ITS_OWN = ["unshare", "--user", "--map-root-user", "--mount", "--ipc"]

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def registered(ctest, build):
    """Every test of the build as CTest would run it. CTest asked in the build
    folder itself would write its log there over that of the run under way,
    so it reads a copy of the build's test files."""
    with tempfile.TemporaryDirectory() as copy:
        for root, _, names in os.walk(build):
            if "CTestTestfile.cmake" in names:
                into = os.path.join(copy, os.path.relpath(root, build))
                os.makedirs(into, exist_ok=True)
                shutil.copy(os.path.join(root, "CTestTestfile.cmake"), into)
        out = subprocess.run([ctest, "--show-only=json-v1"], cwd=copy, capture_output=True, text=True, check=True)
    tests = {}
    for test in json.loads(out.stdout)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests[test["name"]] = (test.get("command", []), props)
    return tests


def inside(path, folder):
    return path == folder or path.startswith(folder.rstrip(os.sep) + os.sep)


def names_shm(program):
    """Whether a program names /dev/shm, as a C string or as a Qt string
    literal (UTF-16). The address checker's runtime names it in a format of
    its report of mappings (/dev/shm/%zu), which writes nothing there."""
    if program.find("/dev/shm".encode("utf-16-le")) >= 0:
        return True
    at = program.find(b"/dev/shm")
    while at >= 0:
        if program[at + 8:at + 13] != b"/%zu ":
            return True
        at = program.find(b"/dev/shm", at + 8)
    return False


@functools.lru_cache(maxsize=None)
def program_reach(path, word):
    """Why a program of the build could reach the machine's MIDI system or
    /dev/shm; None when it cannot. The suites' programs are large and many
    entries run the same one: each is mapped, not read, and judged once."""
    if os.path.getsize(path) == 0:
        return "runs %s, a script of the build" % word
    with open(path, "rb") as program, mmap.mmap(program.fileno(), 0, access=mmap.ACCESS_READ) as content:
        if content[:4] != b"\x7fELF":
            return "runs %s, a script of the build" % word
        if content.find(SHARED_MAIN) < 0:
            return "runs %s, a program of the build without the suites' shared main" % word
        if names_shm(content):
            return "runs %s, which names /dev/shm" % word
    return None


def reach(command, build, source):
    """Why an entry run as it is could reach the machine's MIDI system or
    /dev/shm; None when it cannot."""
    if not command:
        return "has no program (is it built?)"
    for word in command:
        if not os.path.isabs(word) or not os.path.exists(word):
            continue
        path = os.path.realpath(word)
        if inside(path, build):
            if not os.path.isfile(path):
                return "hands %s to what it runs, which may run any program of the build" % word
            why = program_reach(path, word)
            if why:
                return why
        elif inside(path, source) and os.path.isfile(path):
            with open(path, "rb") as script:
                content = script.read()
            for named in REACHING:
                if named in content:
                    return "runs %s, which names %s" % (word, named.decode())
    return None


def check_launchers(tests, build, source):
    for label in OWN_LABELS:
        if not any(label in props.get("LABELS", []) for _, props in tests.values()):
            fail("no test carries the label " + label)
    for name, (command, _) in sorted(tests.items()):
        if name in OWN_NAMESPACES or WRAPPER in command:
            continue
        why = reach(command, build, source)
        if why:
            fail("%s runs without %s and %s: %s" % (name, os.path.basename(WRAPPER), why, " ".join(command)))


def clean_environment():
    env = {k: v for k, v in os.environ.items() if not k.startswith("JACK_") and k != "VAZ8_OWN_SHM"}
    env["JACK_NO_START_SERVER"] = "1"
    return env


def answers(server, env, seconds=60):
    return subprocess.run(["jack_wait", "-s", server, "-w", "-t", str(seconds)], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def start_server(name, env):
    server = subprocess.Popen(["jackd", "-r", "-n", name, "-d", "dummy", "-r", "48000", "-p", "1024"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not answers(name, env):
        server.kill()
        raise SystemExit("the planted server %s did not answer" % name)
    return server


def machine_state():
    files = set()
    for root, dirs, names in os.walk("/dev/shm"):
        files.update(os.path.relpath(os.path.join(root, n), "/dev/shm") for n in dirs + names)
    with open(REGISTRY, "rb") as registry:
        entries = registry.read()
    with open("/proc/sysvipc/sem") as sem:
        semaphores = sem.read()
    return files, entries, semaphores


def run_suite(command, env, said, label):
    started = time.monotonic()
    run = subprocess.run(command, env=env, capture_output=True, text=True)
    print("%s: exit %d after %.0f s" % (label, run.returncode, time.monotonic() - started), flush=True)
    output = run.stdout + run.stderr
    if run.returncode != 0:
        print(output[-6000:])
        fail("%s failed" % label)
    if said not in output:
        fail("%s did not say: %s" % (label, said))


def inner(ctest, build, suite, run_all):
    """In the namespace of this test: its tmpfs stands for the machine's /dev/shm."""
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "machine-shm", "/dev/shm"], check=True)
    env = clean_environment()
    tests = registered(ctest, build)
    # First on the empty /dev/shm, where any file JACK's library makes shows.
    layer_command, layer_props = tests[LAYER_SUITE]
    layer_env = dict(env)
    del layer_env["JACK_NO_START_SERVER"]
    layer_env.update(v.split("=", 1) for v in layer_props.get("ENVIRONMENT", []))
    layer_env["GTEST_FILTER"] = LAYER_FILTER
    run_suite(layer_command, layer_env, "", LAYER_SUITE + " as CTest runs it")
    left = sorted(os.listdir("/dev/shm"))
    if left:
        fail("%s left %s in the machine's /dev/shm" % (LAYER_SUITE, left))

    other = start_server(OTHER, env)
    for name in GONE:
        gone = start_server(name, env)
        gone.kill()
        gone.wait()
    try:
        files, entries, semaphores = machine_state()
        for name in GONE + [OTHER]:
            if ("jack-0:%s:" % name).encode() not in entries:
                raise SystemExit("the registry does not hold the planted %s" % name)

        command, props = tests[suite]
        suite_env = dict(env)
        del suite_env["JACK_NO_START_SERVER"]
        suite_env.update(v.split("=", 1) for v in props.get("ENVIRONMENT", []))
        suite_env["GTEST_FILTER"] = FILTER
        if run_all:
            run_suite([ctest, "-L", "e2e", "-E", "^jack_own_shm$", "-j", "6", "--output-on-failure", "--test-dir",
                       build], suite_env, "", "ctest -L e2e")
        else:
            run_suite(command, suite_env, OWN_SAID, suite + " as CTest runs it")

        after_files, after_entries, after_semaphores = machine_state()
        if after_entries != entries:
            fail("the machine's JACK registry changed")
        if after_files != files:
            fail("the machine's /dev/shm changed: new %s, gone %s" %
                 (sorted(after_files - files), sorted(files - after_files)))
        if after_semaphores != semaphores:
            fail("the machine's System V semaphores changed")
        if other.poll() is not None or not answers(OTHER, env, 5):
            fail("the other program's server no longer runs")

        # Where namespaces are refused, the suite shares the machine's.
        with tempfile.TemporaryDirectory() as bin_dir:
            refusing = os.path.join(bin_dir, "unshare")
            with open(refusing, "w") as script:
                script.write("#!/bin/sh\necho 'unshare: refused' >&2\nexit 1\n")
            os.chmod(refusing, 0o755)
            suite_env["PATH"] = bin_dir + ":" + suite_env.get("PATH", "")
            suite_env["GTEST_FILTER"] = "EndToEnd.IdentityCheckPutsTheEditorOnLine"
            run_suite(command, suite_env, SHARED_SAID, suite + " where namespaces are refused")
        with open(REGISTRY, "rb") as registry:
            shared_entries = registry.read()
        for name in GONE + [OTHER]:
            if ("jack-0:%s:" % name).encode() not in shared_entries:
                fail("a suite sharing the machine's /dev/shm took %s out of JACK's registry" % name)
        if other.poll() is not None or not answers(OTHER, env, 5):
            fail("the other program's server no longer runs after a suite shared its /dev/shm")
    finally:
        other.terminate()
        other.wait()
    sys.exit(1 if failures else 0)


def main():
    if sys.argv[3:4] == ["--launchers"]:
        ctest, build, source = sys.argv[1], sys.argv[2], sys.argv[4]
        check_launchers(registered(ctest, build), os.path.realpath(build), os.path.realpath(source))
        sys.exit(1 if failures else 0)
    ctest, build, suite = sys.argv[1:4]
    run_all = "--all" in sys.argv[4:]
    if "--inner" in sys.argv[4:]:
        inner(ctest, build, suite, run_all)
    else:
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(WRAPPER))))
        check_launchers(registered(ctest, build), os.path.realpath(build), source)
        probe = subprocess.run(SHM_OF_ITS_OWN + ["mount", "-t", "tmpfs", "tmpfs", "/dev/shm"],
                               capture_output=True, text=True)
        if probe.returncode != 0:
            print("this machine refuses a namespace of the test's own: %s" % probe.stderr.strip())
            sys.exit(1 if failures else 77)
        if shutil.which("jack_wait") is None:
            fail("jack_wait (jackd2) is missing")
        else:
            run = subprocess.run(SHM_OF_ITS_OWN + [sys.executable, os.path.abspath(__file__)] + sys.argv[1:] +
                                 ["--inner"])
            if run.returncode != 0:
                fail("the run in a /dev/shm standing for the machine's failed (exit %d)" % run.returncode)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("every end-to-end suite kept to a /dev/shm of its own")


if __name__ == "__main__":
    main()
