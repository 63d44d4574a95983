/*
 * Turns the bytes of a user's file into 512-byte program images and files them in the program
 * library. An import tries three readers in a fixed order: a whole library file, a single program,
 * then a run of stored dumps. The first reader that adds something ends the search, and a declined
 * sort question ends it too. The reading functions only look at bytes, while the adding ones
 * change the library and may open dialogs.
 */
#include "library/ProgramImport.h"

#include "base/Dialogs.h"
#include "base/WholeFile.h"
#include "library/CategoryBlocks.h"
#include "library/Library_Class.h"

#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace ProgramImport
{

namespace
{
constexpr int StoredDumpSize = 599;
constexpr int EditDumpSize = 597;
// Lengths of the whole content, not of the message inside it: a 600-byte content passes here and
// can still frame a 599-byte dump with one byte outside the frame.
constexpr int SingleLengths[] = {512, 513, 597, 598, 599, 600};
} // namespace

std::optional<QByteArray> singleProgramImage(const QByteArray &content)
{
    // The length gate comes first, so a longer file of many dumps is turned away here instead of
    // yielding just its first message.
    if (std::find(std::begin(SingleLengths), std::end(SingleLengths), content.size()) ==
        std::end(SingleLengths))
        return std::nullopt;
    const Parsed<QByteArray> framed = SysexMessage::framedFileMessage(content);
    if (!framed)
        return std::nullopt;
    const QByteArray &message = *framed.value;
    if (message.size() == VAV_Program::ImageSize)
        return message;
    // Both dump kinds are unpacked the same way, and the result counts only if it comes out at
    // exactly the image size; anything else falls through to the empty result.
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
        // The size is tested first, so byte 3 is read only from a message known to be 599 bytes
        // long.
        if (message.size() != StoredDumpSize || quint8(message.at(3)) != 0x02)
            return;
        const QByteArray image = ZUR_Zip::UnPackData(message);
        if (image.size() == VAV_Program::ImageSize)
            images << image;
    });
    return images;
}

// Reader of outside input: a SysEx file's messages.
CutMessages cutMessages(const QByteArray &content)
{
    // The same reading as storedProgramImages'.
    const SysexMessage::Split split = SysexMessage::splitMessages(content, [](QByteArrayView) {});
    // Only the split's tallies matter here, hence the callback that ignores each message. With two
    // messages cut within and the content ending inside another, count() gives 3.
    CutMessages cut;
    cut.within = split.cut;
    cut.atEnd = split.endsInside;
    return cut;
}

qint64 categoryOf(const QByteArray &image)
{
    // A temporary program wraps the image so that Cat() decides the category, the same rule for
    // single programs and dumps.
    VAV_Program program;
    program.Data = image;
    return program.Cat();
}

namespace
{

// The words of a library file cut short, for a SysEx file whose dumps were
// cut: a dump cut short is not one of the programs read.
QString cutProblem(const QString &source, const CutMessages &cut, qsizetype programs)
{
    const QString read = programs == 1 ? QStringLiteral("1 program was read")
                                       : QStringLiteral("%1 programs were read").arg(programs);
    // The caller comes here only with a count above zero, so no cut within means the content ended
    // inside its last message. With one cut within and one at the end, the other wording is used
    // and names 2 messages.
    if (cut.within == 0)
        return source + QStringLiteral(" is cut short: ") + read +
               QStringLiteral("; what followed is missing.");
    const QString messages =
        cut.count() == 1
            ? QStringLiteral(" holds a message cut short, which was left out: ")
            : QStringLiteral(" holds %1 messages cut short, which were left out: ").arg(cut.count());
    return source + messages + read + QLatin1Char('.');
}

} // namespace

QString sortQuestion()
{
    return QStringLiteral("Sort bank programs into corresponding library categories?");
}

// Reader of outside input: a single-program file.
bool addSingle(Library_Class &library, const QByteArray &content)
{
    const std::optional<QByteArray> image = singleProgramImage(content);
    if (!image)
        return false;
    // Worked out once, so the category shown afterwards is the one the program was filed under.
    const qint64 category = categoryOf(*image);
    library.AddItem(*image, category);
    library.Current_Cat = category;
    return true;
}

// Reader of outside input: a file of stored program dumps.
bool addStoredDumps(Library_Class &library, const QByteArray &content, qint64 shownCategory)
{
    const QVector<QByteArray> images = storedProgramImages(content);
    // A file without a program to add asks nothing and reads as not read.
    if (images.isEmpty())
        return false;
    const int answer = Dialogs::choose(sortQuestion(), true, true, true);
    // Every answer but OK and NO leaves before the loop, so a cancelled question adds nothing.
    if (answer != Dialogs::OK && answer != Dialogs::NO)
        return false;
    for (const QByteArray &image : images)
        library.AddItem(image, answer == Dialogs::OK ? categoryOf(image) : shownCategory);
    return true;
}

// Reader of outside input: a SysEx file imported into a library.
bool importInto(Library_Class &library, const QByteArray &content, const QString &fileName,
                qint64 shownCategory, const std::function<void()> &changed)
{
    const QString source = QStringLiteral("The file \"") + fileName + QLatin1Char('"');
    QString problem;
    // The text search is a cheap gate before the full load. When file_Load returns false, its
    // problem text is dropped and the content goes on to the program readers.
    if (content.contains("VA_Z8   Libr>") && library.file_Load(content, source, &problem)) {
        changed();
        if (!problem.isEmpty())
            Dialogs::message(problem);
        return true;
    }
    // Must precede the dump reader: a file holding just one 599-byte stored dump suits both, and
    // here it is added without the sort question and its category becomes the one shown.
    if (addSingle(library, content)) {
        changed();
        return true;
    }
    // addStoredDumps returns false both for no dumps and for a declined question. Counting first
    // separates the two: past this test false means the user declined, which needs no message, and
    // zero leads to the message below.
    const qsizetype programs = storedProgramImages(content).size();
    if (programs > 0) {
        if (!addStoredDumps(library, content, shownCategory))
            return false;
        changed();
        const CutMessages cut = cutMessages(content);
        if (cut.count() > 0)
            Dialogs::message(cutProblem(source, cut, programs));
        return true;
    }
    Dialogs::message(QStringLiteral("The file \"") + fileName +
                     QStringLiteral("\" could not be read: it holds no programs."));
    return false;
}

// Reader of outside input: the file picked for the library window's Import.
bool importChosen(Library_Class &library, qint64 shownCategory, const std::function<void()> &changed)
{
    const QString path = Dialogs::openFile(
        QStringLiteral("Load VA-Z8 Programs"),
        QStringLiteral("Raw Sysex Data (*.syx);;VA-Z8 Program (*.vaz8_prog);;VA-Z8 Program Bank "
                       "(*.vaz8_bank);;VA-Z8 Program Library (*.vaz8_lib)"));
    if (path.isEmpty())
        return false;
    const std::optional<QByteArray> content = WholeFile::readOrTell(path, LibraryFiles::Largest);
    // An empty content was already reported by readOrTell, so it just ends the command.
    return content && importInto(library, *content, QFileInfo(path).fileName(), shownCategory, changed);
}

} // namespace ProgramImport
