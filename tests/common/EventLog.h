/*
 * Turns the hub's signals into plain text, one line each: a tag, then the arguments in the
 * signal's own order. The constructor makes the connections, and their lambdas append to one
 * shared list, so the order of arrival is kept across different signals. A test then compares that
 * list, or the part that only() picks by tag.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "model/ModelEvents.h"

// Records the signals of the model's event hub as lines ("PARAM 2000 90",
// "SELECT 2", "ONLINE 0", "EDIT 1", "BANK 3 -1" (bank, slot), ...) while it lives.
class EventLog : public QObject
{
  public:
    QStringList lines;

    EventLog()
    {
        // With this as the context object, Qt drops the connections when the log is destroyed, so
        // no later signal appends to a list that is gone.
        auto &e = ModelEvents::instance();
        connect(&e, &ModelEvents::parameterChanged, this,
                [this](int i, qint64 v) { lines << QString("PARAM %1 %2").arg(i).arg(v); });
        connect(&e, &ModelEvents::stackParameterChanged, this,
                [this](int i, qint64 v) { lines << QString("STKPARAM %1 %2").arg(i).arg(v); });
        connect(&e, &ModelEvents::editBufferChanged, this,
                [this](int l) { lines << QString("EDIT %1").arg(l); });
        connect(&e, &ModelEvents::editModeChanged, this, [this] { lines << "MODE"; });
        connect(&e, &ModelEvents::selectionChanged, this,
                [this](int layer) { lines << QString("SELECT %1").arg(layer); });
        connect(&e, &ModelEvents::programBankChanged, this,
                [this](int b, int s) { lines << QString("BANK %1 %2").arg(b).arg(s); });
        connect(&e, &ModelEvents::stackBankChanged, this,
                [this](int k, int b, int s) { lines << QString("STACKBANK %1 %2 %3").arg(k).arg(b).arg(s); });
        connect(&e, &ModelEvents::onlineChanged, this,
                [this](bool on) { lines << QString("ONLINE %1").arg(on); });
        connect(&e, &ModelEvents::globalsChanged, this, [this] { lines << "GLOBALS"; });
    }

    // Lines that start with prefix.
    QStringList only(const QString &prefix) const
    {
        QStringList out;
        // The match is on bare text, so "PARAM 200" also takes "PARAM 2000 90"; a trailing space
        // ends the number.
        for (const QString &l : lines)
            if (l.startsWith(prefix))
                out << l;
        return out;
    }
};
