#!/usr/bin/env python3
"""The check of the launchers (own-shm-test.py, 1.) looks at every entry.

    own-shm-launchers-test.py CTEST OWN_SHM_TEST

A build and a source tree of the test's own hold programs and scripts that
reach /dev/shm or the machine's MIDI and others that do not, and CTest
entries that run them through the wrapper or as they are, with the labels
of the end-to-end suites or none. The check fails on each entry that could
reach the machine and runs as it is, whatever its label, naming it, and on
no other.
"""

import os
import shutil
import subprocess
import sys
import tempfile

SHARED_MAIN = b"vaz8-suite-reaches-no-server-of-the-machine"


def main():
    ctest, check = sys.argv[1], os.path.abspath(sys.argv[2])
    wrapper = os.path.join(os.path.dirname(check), "run-in-own-shm.sh")
    true = shutil.which("true")
    with tempfile.TemporaryDirectory() as root:
        build, source = os.path.join(root, "build"), os.path.join(root, "source")
        os.makedirs(build)
        os.makedirs(source)

        def program(name, *also):
            path = os.path.join(build, name)
            with open(true, "rb") as elf, open(path, "wb") as out:
                out.write(elf.read() + b"".join(also))
            os.chmod(path, 0o755)
            return path

        def script(folder, name, text):
            path = os.path.join(folder, name)
            with open(path, "w") as out:
                out.write("#!/bin/sh\n" + text + "\n")
            os.chmod(path, 0o755)
            return path

        bare = program("bare_suite")
        guarded = program("guarded_suite", SHARED_MAIN)
        guarded_shm = program("guarded_shm_suite", SHARED_MAIN, b"/dev/shm/vaz8-XXXXXX")
        # As a Qt string literal names it.
        guarded_qt_shm = program("guarded_qt_shm_suite", SHARED_MAIN, "/dev/shm".encode("utf-16-le"))
        # As the address checker's runtime names it, in every sanitized program.
        guarded_checked = program("guarded_checked_suite", SHARED_MAIN, b"/dev/shm/%zu [%s]\x00")
        quiet = script(source, "quiet.sh", "echo checked")
        writes_shm = script(source, "writes-shm.sh", "mktemp -d /dev/shm/vaz8-XXXXXX")
        starts_jackd = script(source, "starts-jackd.sh", "jackd -d dummy")
        of_build = script(build, "made.sh", "echo made")
        # name: (command, labels, whether the check must refuse it)
        entries = {
            "bare_unlabelled": ([bare], "", True),
            "bare_labelled_wrapped": (["bash", wrapper, bare], "e2e", False),
            "bare_own_shm_wrapped": (["bash", wrapper, bare], "own-shm", False),
            "bare_made_with_a_label": ([bare], "units", True),
            "guarded": ([guarded], "", False),
            "guarded_naming_shm": ([guarded_shm], "", True),
            "guarded_naming_shm_in_qt": ([guarded_qt_shm], "", True),
            "guarded_address_checked": ([guarded_checked], "", False),
            "script_quiet": (["sh", quiet], "", False),
            "script_writing_shm": (["sh", writes_shm], "", True),
            "script_starting_jackd": (["sh", starts_jackd], "", True),
            "script_given_the_build": (["sh", quiet, build], "", True),
            "script_of_the_build": (["sh", of_build], "", True),
            "jack_own_shm": ([bare], "e2e", False),
        }
        with open(os.path.join(build, "CTestTestfile.cmake"), "w") as tests:
            for name, (command, labels, _) in entries.items():
                tests.write("add_test(%s %s)\n" % (name, " ".join('"%s"' % word for word in command)))
                if labels:
                    tests.write('set_tests_properties(%s PROPERTIES LABELS "%s")\n' % (name, labels))
        run = subprocess.run([sys.executable, check, ctest, build, "--launchers", source], capture_output=True,
                             text=True)
        said = run.stdout + run.stderr
        refused = {line.split()[1] for line in said.splitlines() if line.startswith("FAIL: ")}
        failures = []
        for name, (_, _, refuse) in entries.items():
            if refuse and name not in refused:
                failures.append("the check let %s run as it is" % name)
            if not refuse and name in refused:
                failures.append("the check refused %s" % name)
        if (run.returncode != 0) != any(refuse for _, _, refuse in entries.values()):
            failures.append("the check exited %d" % run.returncode)
        for failure in failures:
            print("FAIL: " + failure)
        if failures:
            print(said)
            sys.exit(1)
    print("the check of the launchers refused every entry that could reach the machine, and no other")


if __name__ == "__main__":
    main()
