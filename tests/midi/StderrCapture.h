#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <iostream>

#include <unistd.h>

// Everything the process writes on its standard error while this lives
// (the log, the JACK library's own lines, RtMidi's warnings, from any
// thread) goes to a file instead, to be read with lines(). What was caught
// is written on the real standard error when it goes, for the run's log.
class StderrCapture
{
  public:
    StderrCapture()
    {
        if (!file_.open())
            return;
        flushAll();
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0)
            ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        stop();
        const QByteArray text = captured();
        if (!text.isEmpty())
            (void)!::write(STDERR_FILENO, text.constData(), size_t(text.size()));
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    bool isCapturing() const { return saved_ >= 0; }

    // The standard error is the process's own again.
    void stop()
    {
        if (saved_ < 0)
            return;
        flushAll();
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QStringList lines()
    {
        flushAll();
        return QString::fromLocal8Bit(captured()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The lines of the JACK library and of RtMidi's JACK clients: every try
    // to reach a server that is not there prints some. The editor's own
    // lines (its log categories, "vaz8.…: ") are not among them.
    QStringList jackLibraryLines()
    {
        const QRegularExpression library(QStringLiteral("jack|cannot (connect|read)|checkres|server is not "
                                                        "running|cleanup client"),
                                         QRegularExpression::CaseInsensitiveOption);
        QStringList found;
        for (const QString &line : lines())
            if (!line.startsWith(QLatin1String("vaz8.")) && line.contains(library) && !fromTheHarness(line) &&
                !fromAnotherServersExit(line))
                found << line;
        return found;
    }

  private:
    // JACK's metadata database is one set of files for every server and
    // client of the user (/dev/shm/jack_db-UID), and a server that exits
    // deletes them: a client opened or closed meanwhile, on any server, gets
    // the database library's complaint that a file is gone. Suites run side
    // by side stop their servers at any time; the line tells of such an end
    // elsewhere, not of a try of this process to reach its server.
    static bool fromAnotherServersExit(const QString &line)
    {
        const QRegularExpression databaseFileGone(
            QStringLiteral("^/dev/shm/jack_db-\\d+/[^ ]+: No such file or directory$"));
        return databaseFileGone.match(line).hasMatch();
    }
    // What the end-to-end suites' harness itself says about its servers.
    static bool fromTheHarness(const QString &line)
    {
        for (const char *start : {"the JACK server", "a JACK server", "JACK's registry",
                                  "JACK: ", "starting the JACK server", "all "})
            if (line.startsWith(QLatin1String(start)))
                return true;
        return false;
    }
    static void flushAll()
    {
        std::fflush(stderr);
        std::cerr.flush();
    }
    QByteArray captured() const
    {
        QFile file(file_.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryFile file_;
    int saved_ = -1;
};
