#pragma once

#include "base/Transfer.h"
#include "model/VAV_Program.h"

#include <QString>
#include <QtGlobal>

// The write of the Write Program dialog: a copy of the edit program, under
// the name and category the user gave it, stored into a user bank slot of
// the instrument and of the editor's banks, then selected there. One store
// message; it ends at once, with the reason when it cannot be sent (empty
// when the user has been told already).
class ProgramWrite : public Transfer
{
    Q_OBJECT
  public:
    ProgramWrite(int layer, const QString &name, qint64 category, qint64 bank, qint64 slot,
                 QObject *parent = nullptr);

    // The reason a write to bank, slot of this image cannot go out, else empty.
    static QString refusal(const QByteArray &image, qint64 bank, qint64 slot);

    void start() override;
    void cancel() override {}
    bool running() const override { return false; }

  private:
    int layer_;
    QString name_;
    qint64 category_;
    qint64 bank_;
    qint64 slot_;
};
