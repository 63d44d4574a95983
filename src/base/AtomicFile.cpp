#include "base/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace AtomicFile
{

bool writeWith(const QString &path, const std::function<bool(const Sink &)> &produce, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return failed(QString());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const Sink sink = [&file](QByteArrayView bytes) {
        return file.write(bytes.data(), bytes.size()) == bytes.size();
    };
    // The writer holds up to 16 KB in its buffer, so a small file reaches the
    // disk only when it is flushed. commit() flushes too, but does not fail
    // when that flush does (a full disk): it would put the cut file in place.
    if (!produce(sink) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.cancelWriting();
        return failed(reason);
    }
    return file.commit() || failed(file.errorString());
}

bool write(const QString &path, const QByteArray &data, QString *why)
{
    return writeWith(
        path, [&data](const Sink &sink) { return sink(data); }, why);
}

bool writeIfChanged(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
        file.size() == data.size() && file.readAll() == data)
        return true;
    return write(path, data);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return write(path, text);
}

int removeCutSaves(const QStringList &targets)
{
    int removed = 0;
    for (const QString &target : targets) {
        const QFileInfo info(target);
        if (target.isEmpty() || info.fileName().isEmpty())
            continue;
        // The saver links its temporary file under the target's name, a dot
        // and six random letters before it renames it over the target. Six
        // small letters are left alone: a word such as "backup" is more
        // likely a name the user gave a copy.
        const QRegularExpression temporary(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.(?![a-z]{6}$)[A-Za-z]{6}")));
        const QDir folder = info.absoluteDir();
        const QStringList candidates =
            folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
        for (const QString &name : candidates)
            if (temporary.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
                ++removed;
    }
    return removed;
}

} // namespace AtomicFile
