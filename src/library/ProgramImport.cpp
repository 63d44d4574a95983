#include "library/ProgramImport.h"

#include "model/SysexMessage.h"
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
    const Parsed<QByteArray> framed = SysexMessage::framedFileMessage(content);
    if (!framed)
        return std::nullopt;
    const QByteArray &message = *framed.value;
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
    SysexMessage::splitMessages(content, [&images](QByteArrayView message) {
        if (message.size() != StoredDumpSize || quint8(message.at(3)) != 0x02)
            return;
        const QByteArray image = ZUR_Zip::UnPackData(message);
        if (image.size() == VAV_Program::ImageSize)
            images << image;
    });
    return images;
}

CutMessages cutMessages(const QByteArray &content)
{
    // The same reading as storedProgramImages'.
    const SysexMessage::Split split = SysexMessage::splitMessages(content, [](QByteArrayView) {});
    CutMessages cut;
    cut.within = split.cut;
    cut.atEnd = split.endsInside;
    return cut;
}

qint64 categoryOf(const QByteArray &image)
{
    VAV_Program program;
    program.Data = image;
    return program.Cat();
}

} // namespace ProgramImport
