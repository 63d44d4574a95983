#pragma once

#include "model/VAV_Program.h"
#include "transfer/PacedQueue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// The program write queue: store messages for slots of one user bank, built
// at once from copies of their programs and sent one per tick of the shared
// interval.
class ProgramQueue : public PacedQueue
{
    Q_OBJECT
  public:
    explicit ProgramQueue(qint64 bank, QObject *parent = nullptr);

    // Queues a copy of program for slot; false, and nothing queued, for a
    // bank above 5, a slot outside 0 to 127 or an incomplete image.
    bool add(const VAV_Program &program, qint64 slot);

    qint64 bank() const { return bank_; }

  protected:
    QList<ProgramSession::Written> writes(int index) const override;
    QString placeOf(const QByteArray &message) const override;

  private:
    struct Entry {
        qint64 slot = 0;
        std::shared_ptr<VAV_Program> program;
    };

    qint64 bank_;
    QList<Entry> entries_;
};
