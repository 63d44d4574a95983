#pragma once

#include <QByteArray>
#include <QList>

// The programs of the program changes (Cn pp) among the messages that went
// out, in the order they went.
inline QList<int> programChangesIn(const QList<QByteArray> &sent)
{
    QList<int> programs;
    for (const QByteArray &m : sent)
        if (m.size() == 2 && (quint8(m.at(0)) & 0xF0) == 0xC0)
            programs << quint8(m.at(1));
    return programs;
}
