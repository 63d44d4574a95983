/*
 * Guards a file whose store was read only in part: each hold() makes a fresh shared state with a
 * SHA-256 digest of what was read, and mayWrite() compares against it until the user's answer
 * releases the file.
 */
#include "base/HeldFile.h"

#include <QCryptographicHash>

#include "base/Dialogs.h"

namespace
{
QByteArray digestOf(const QByteArray &collected)
{
    return QCryptographicHash::hash(collected, QCryptographicHash::Sha256);
}
} // namespace

void HeldFile::hold(const QString &problem, const QString &untilChanged)
{
    // A new state expires the weak pointer of a question queued by an earlier hold, so that answer
    // cannot release this one.
    state_ = std::make_shared<State>();
    const std::weak_ptr<State> held = state_;
    const QString question = problem +
                             QStringLiteral("\n\nReplace the file with what could be read when the "
                                            "editor quits? No keeps the file as it is until ") +
                             untilChanged + QLatin1Char('.');
    Dialogs::later([held, question] {
        if (Dialogs::confirmDefaultNo(question))
            if (const auto state = held.lock())
                state->agreed = true;
    });
}

void HeldFile::hold(const QByteArray &collected, const QString &problem, const QString &untilChanged)
{
    hold(problem, untilChanged);
    state_->digest = digestOf(collected);
}

bool HeldFile::held() const
{
    return state_ && !state_->agreed;
}

bool HeldFile::mayWrite(const QByteArray &collected) const
{
    return !held() || digestOf(collected) != state_->digest;
}
