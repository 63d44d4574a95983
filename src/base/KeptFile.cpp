#include "base/KeptFile.h"

#include <QFileInfo>

#include "base/Dialogs.h"

void KeptFile::readWhole(const QByteArray &bytes)
{
    asStored_ = bytes;
    held_.release();
    settled_.reset();
}

void KeptFile::refused(const QString &problem, const QString &untilChanged,
                       std::function<QByteArray()> collect)
{
    asStored_ = QByteArray();
    // What the settings give now stands until the start-up has returned;
    // then what they give at that moment. Handed in before the question, so
    // that it runs first: nothing the user does in answer counts as the start.
    settled_ = std::make_shared<QByteArray>(collect());
    const std::weak_ptr<QByteArray> settled = settled_;
    Dialogs::later([settled, collect = std::move(collect)] {
        if (const auto mark = settled.lock())
            *mark = collect();
    });
    held_.hold(problem, untilChanged);
}

bool KeptFile::needsWrite(const QString &path, const QByteArray &bytes) const
{
    if (held_.held())
        return settled_ && *settled_ != bytes;
    return asStored_.isNull() || asStored_ != bytes || !QFileInfo(path).isFile();
}

void KeptFile::written(const QByteArray &bytes)
{
    asStored_ = bytes;
    held_.release();
    settled_.reset();
}
