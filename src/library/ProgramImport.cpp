#include "library/ProgramImport.h"

#include "midi/SysexPacer.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"

#include <algorithm>
#include <iterator>

namespace ProgramImport
{

namespace
{
constexpr int StoredDumpSize = 599;
constexpr int EditDumpSize = 597;
constexpr int SingleLengths[] = {512, 513, 597, 598, 599, 600};
} // namespace

std::optional<QByteArray> singleProgramImage(const QByteArray &content)
{
    if (std::find(std::begin(SingleLengths), std::end(SingleLengths), content.size()) ==
        std::end(SingleLengths))
        return std::nullopt;
    const qsizetype start = content.indexOf(char(0xF0));
    // The end is looked for from the 15th byte on: a header's F7 does not end it.
    const qsizetype end = content.indexOf(char(0xF7), 14);
    if (start < 0 || end < 0 || end < start)
        return std::nullopt;
    const QByteArray message = content.mid(start, end - start + 1);
    if (message.size() == VAV_Program::ImageSize)
        return message;
    if (message.size() == StoredDumpSize || message.size() == EditDumpSize) {
        const QByteArray image = ZUR_Zip::UnPackData(message);
        if (image.size() == VAV_Program::ImageSize)
            return image;
    }
    return std::nullopt;
}

QVector<QByteArray> storedProgramImages(const QByteArray &content)
{
    QVector<QByteArray> images;
    for (const QByteArray &message : SysexPacer::splitMessages(content)) {
        if (message.size() != StoredDumpSize || quint8(message.at(3)) != 0x02)
            continue;
        const QByteArray image = ZUR_Zip::UnPackData(message);
        if (image.size() == VAV_Program::ImageSize)
            images << image;
    }
    return images;
}

CutMessages cutMessages(const QByteArray &content)
{
    // The same reading as storedProgramImages': an F0 inside a message
    // begins the next one.
    CutMessages cut;
    bool open = false;
    for (const char c : content) {
        if (quint8(c) == 0xF0) {
            if (open)
                ++cut.within;
            open = true;
        } else if (quint8(c) == 0xF7) {
            open = false;
        }
    }
    cut.atEnd = open;
    return cut;
}

qint64 categoryOf(const QByteArray &image)
{
    VAV_Program program;
    program.Data = image;
    return program.Cat();
}

} // namespace ProgramImport
