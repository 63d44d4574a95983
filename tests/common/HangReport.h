#pragma once

#include "TestOutput.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

// A suite that hangs (a call into a MIDI server that never returns, say) is
// stopped by CTest's time-out with nothing to show where it stood. Shortly
// before that time-out this watch prints every thread's stack (with gdb,
// where the machine has it) into the test output and ends the suite, so the
// failure says where it hung. VAZ8_HANG_REPORT_SECONDS sets the moment
// (0 turns the watch off); the default is a minute before the suites' 600 s.
inline void watchForHangs()
{
    bool ok = false;
    int seconds = qEnvironmentVariableIntValue("VAZ8_HANG_REPORT_SECONDS", &ok);
    if (!ok)
        seconds = 540;
    if (seconds <= 0)
        return;
    const QString suite = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const std::string report = testOutputPath(QStringLiteral("hang-%1.txt").arg(suite)).toStdString();
    const std::string gdb = QStandardPaths::findExecutable(QStringLiteral("gdb")).toStdString();
    const long pid = long(::getpid());
    std::thread([seconds, report, gdb, pid] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::fprintf(stderr, "\nThe suite still runs after %d s: it is taken to hang.\n", seconds);
        if (gdb.empty()) {
            std::fprintf(stderr, "No gdb on this machine: no stacks.\n");
        } else {
            // The main thread's innermost frames come again at the end: a
            // report cut to its last lines still says where the suite hung.
            const std::string command =
                gdb + " -p " + std::to_string(pid) +
                " -batch -ex 'thread apply all bt' -ex 'echo \\nThe main thread, innermost "
                "frames:\\n' -ex 'thread 1' -ex 'bt 24' > '" +
                report + "' 2>&1; cat '" + report + "' >&2";
            (void)std::system(command.c_str());
        }
        std::fflush(stderr);
        std::_Exit(3);
    }).detach();
}
