#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "base/HeldFile.h"

// A settings file written back whenever its settings are saved, as this run
// knows it. Bytes the file holds already, as far as the run knows (it read
// them whole or wrote them), are not written again, whatever may have been
// put in the file's place since: the run has nothing newer. A file that
// could not be read is held (HeldFile) until its settings change or the user
// agrees to have it replaced.
class KeptFile
{
  public:
    // The file was read whole: bytes as it holds them.
    void readWhole(const QByteArray &bytes);
    // The file could not be read. Once the start-up has returned, the user
    // is told why (problem) and asked whether it may be replaced. The start
    // itself moves some settings (the window placed, the ports found), so
    // unchanged means what collect gives at that moment, just before the
    // question (and what it gives now, until then): while the settings
    // still give that, the file stays.
    void refused(const QString &problem, const QString &untilChanged, std::function<QByteArray()> collect);
    // Whether bytes must be written to path to have the file hold them.
    bool needsWrite(const QString &path, const QByteArray &bytes) const;
    // The file was written with bytes: nothing is held any more.
    void written(const QByteArray &bytes);
    bool held() const { return held_.held(); }

  private:
    QByteArray asStored_;
    HeldFile held_;
    // What the settings gave once the start-up had returned; shared with
    // the step that takes it, which may run after the file is gone.
    std::shared_ptr<QByteArray> settled_;
};
