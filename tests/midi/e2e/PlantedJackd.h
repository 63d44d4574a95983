#pragma once

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// A jackd of the test's own, first on PATH until putBack(): a script that
// runs the test's shell lines, then the real jackd with its arguments.
class PlantedJackd
{
  public:
    // lines: shell lines before the real one runs; in them, $0 is the
    // script and REAL the real jackd, run as "$REAL" "$@".
    explicit PlantedJackd(const QString &lines)
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("jackd"));
        QFile script(bin_.filePath(QStringLiteral("jackd")));
        if (real.isEmpty() || !script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\nREAL=%1\n%2\n").arg(real, lines).toUtf8());
        script.close();
        if (!script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return;
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);
        planted_ = true;
    }
    ~PlantedJackd() { putBack(); }
    PlantedJackd(const PlantedJackd &) = delete;
    PlantedJackd &operator=(const PlantedJackd &) = delete;

    bool isPlanted() const { return planted_; }
    // The PATH as it was: the real jackd again.
    void putBack()
    {
        if (planted_)
            qputenv("PATH", path_);
        planted_ = false;
    }

  private:
    QTemporaryDir bin_;
    const QByteArray path_ = qgetenv("PATH");
    bool planted_ = false;
};
