#include "files/File_Manager.h"

#include "files/FilesSession.h"

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "files/Files_Module.h"
#include "files/K7_FileTypes.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "library/Library_StackClass.h"
#include "library/Pre_Load_Module.h"
#include "model/BankNames.h"
#include "model/InitialProgram.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

#include <QFileInfo>

namespace File_Manager
{

namespace
{
constexpr qint64 Places = 128;

const QString NoData = QStringLiteral("No VA-Z8 Data found in this file!");
const QString NoProgramsData = QStringLiteral("No VA-Z8 Programs Data found in this file!");

// A bank file smaller than this holds no program.
constexpr int SmallestBankFile = 50;
// A file of this size or more is split into messages; a smaller one is a
// single message for the instrument.
constexpr int SingleMessageLimit = 2000;
// A file of one message larger than this is an operating-system update.
constexpr int OsUpdateSize = 300000;

Hook<void()> theShowStaged{"File_Manager::showStaged"};

LoadResult stage(std::shared_ptr<VAV_Class> set, const QString &title, qint64 bank, bool preselect = false)
{
    FilesSession::current().LoadedSet = Staged{std::move(set), title, bank, preselect};
    theShowStaged();
    return LoadResult::Staged;
}

// Says so when a file was not taken whole; the load goes on with what was.
void tellExtracted(const SysexClass::Extracted &extracted)
{
    const QString note = extracted.note();
    if (!note.isEmpty())
        Dialogs::message(note);
}

// The user banks: the only program banks the Bank Loader has buttons for.
constexpr qint64 UserBanks = ProgramSession::UserProgramBanks;

// The one program bank that every program dump of a file names, when it is
// a bank past the user banks and the file holds nothing else to stage; -1
// otherwise.
qint64 onlyOtherBank(const SysexClass &collection)
{
    qint64 bank = -1;
    for (qint64 n = 0; n < collection.Count; ++n) {
        switch (collection.syxType(n)) {
        case 5: {
            const qint64 named = quint8(collection.SYX[n].at(4));
            if (named < UserBanks || named >= VAV_Class::ProgramBanks || (bank >= 0 && named != bank))
                return -1;
            bank = named;
            break;
        }
        case 2:
        case 3:
        case 1002:
        case 1003:
            return -1;
        default:
            break;
        }
    }
    return bank;
}
// A small file of more than one message, the first a stored program or
// stack: a few slots of a bank, which the Bank Loader takes as it takes a
// whole bank, rather than one message for the Send window.
bool heldAsBank(const QByteArray &content)
{
    qint64 whole = 0;
    quint8 first = 0;
    const SysexMessage::Split split = SysexMessage::splitMessages(content, [&](QByteArrayView m) {
        if (whole++ == 0 && m.size() > 3)
            first = quint8(m.at(3));
    });
    const bool stored = first == SysexMessage::ProgramDump || first == SysexMessage::StackDump ||
                        first == SysexMessage::StackPlusDump;
    return stored && whole + split.cuts.size() > 1;
}

bool isStackCommand(int command)
{
    return command == SysexMessage::StackDump || command == SysexMessage::StackEditDump ||
           command == SysexMessage::StackPlusDump || command == SysexMessage::StackPlusEditDump;
}
} // namespace

// Why a file chosen as a single program gave none: it holds a stack, a
// program of it is cut short, it holds more than one program, or there is
// no program data at all.
QString singleProgramRefusal(const QByteArray &content, const QString &path)
{
    const SysexMessage::Shown shown = SysexMessage::shownMessages(content);
    int stored = 0, edits = 0;
    bool stack = false;
    for (const QByteArray &message : shown.whole) {
        const int command = SysexMessage::instrumentCommand(message);
        stack = stack || isStackCommand(command);
        stored += command == SysexMessage::ProgramDump;
        edits += command == SysexMessage::ProgramEditDump;
    }
    bool cutProgram = false;
    for (const SysexMessage::CutMessage &cut : shown.cuts) {
        const int command = SysexMessage::instrumentCommand(cut.head);
        stack = stack || isStackCommand(command);
        cutProgram =
            cutProgram || command == SysexMessage::ProgramDump || command == SysexMessage::ProgramEditDump;
    }
    if (stack)
        return QStringLiteral("The file \"") + QFileInfo(path).fileName() +
               QStringLiteral("\" holds a stack, not a program: nothing was loaded.");
    if (cutProgram)
        return fileRefusedText(path, FileRefusal::CutShort, QString());
    // Programs saved together. The SysEx loader stages stored programs in
    // the Bank Loader, to choose from; edit-buffer dumps it would send.
    if (stored + edits > 1)
        return QStringLiteral("The file \"") + QFileInfo(path).fileName() + QStringLiteral("\" holds ") +
               QString::number(stored + edits) + QStringLiteral(" programs, not one: nothing was loaded.") +
               (edits == 0 ? QStringLiteral(" Open it with Load Sysex File to choose one.") : QString());
    return NoData;
}

Hook<void()> &showStaged()
{
    return theShowStaged;
}

// Reader of outside input: a file chosen to be loaded.
std::optional<QByteArray> File_Load_As(const QString &title,
                                       std::initializer_list<const K7_FileTypes::FileType *> types)
{
    FilesSession::current().FILEMAN_FileName.clear();
    const QString path = Dialogs::openFile(title, K7_FileTypes::join(types));
    if (path.isEmpty())
        return QByteArray();
    FilesSession::current().FILEMAN_FileName = path;
    return WholeFile::readOrTell(path, (*types.begin())->largest);
}

bool File_Save_As(const QByteArray &data, const QString &title, const QString &filter,
                  const QString &suggested)
{
    FilesSession::current().FILEMAN_FileName.clear();
    return Dialogs::saveAs(title, filter, suggested, data);
}

bool Save_File(const QString &path, const QByteArray &data, QString *why)
{
    if (path.isEmpty())
        return false;
    return AtomicFile::write(path, data, why);
}

QByteArray GET_DATA_FROM_FILE(const QByteArray &head, const QByteArray &tail, const QByteArray &content)
{
    // The end tag is searched from the 15th byte on, so a tail inside a
    // short header is never taken for the end.
    constexpr qsizetype TailFrom = 14;
    if (head.isEmpty() || tail.isEmpty())
        return QByteArray();
    const qsizetype s = content.indexOf(head);
    const qsizetype e = content.indexOf(tail, TailFrom);
    if (s < 0 || e < 0 || e <= s)
        return QByteArray();
    const qsizetype from = s + head.size();
    if (e < from)
        return QByteArray();
    return content.mid(from, e - from);
}

Parsed<QByteArray> parseSingleProgramFile(const QByteArray &content)
{
    if (content.size() == VAV_Program::ImageSize)
        return Parsed<QByteArray>::ok(content);
    const Parsed<QByteArray> message = SysexMessage::framedFileMessage(content);
    if (!message)
        return Parsed<QByteArray>::fail(message.error);
    const QByteArray &framed = *message.value;
    switch (framed.size()) {
    case VAV_Program::ImageSize:
        return Parsed<QByteArray>::ok(framed);
    case SysexMessage::ProgramEditDumpLength:
    case SysexMessage::ProgramDumpLength: {
        const QByteArray image = ZUR_Zip::UnPackData(framed);
        if (image.size() != VAV_Program::ImageSize)
            return Parsed<QByteArray>::fail(FormatError::Truncated);
        return Parsed<QByteArray>::ok(image);
    }
    default:
        return Parsed<QByteArray>::fail(FormatError::WrongSize);
    }
}

QByteArray singleProgramFile(const QByteArray &image)
{
    if (image.size() != VAV_Program::ImageSize)
        return QByteArray();
    return SysexMessage::programEditDump(image);
}

QByteArray singleBankImage(const SysexClass &collection)
{
    constexpr qint64 ProgramDumpKind = 5;
    QByteArray out;
    out.reserve(VAV_Class::ProgBankLen);
    bool any = false;
    const QByteArray initial = InitialProgram::Basic_Program_VAV();
    for (qint64 n = 0; n < Places; ++n) {
        const QByteArray image =
            collection.syxType(n) == ProgramDumpKind ? collection.getProgram(n) : QByteArray();
        if (image.size() == VAV_Program::ImageSize) {
            out += image;
            any = true;
        } else {
            out += initial;
        }
    }
    return any ? out : QByteArray();
}

QByteArray Program_Bank_File(qint64 bank)
{
    QByteArray out;
    for (qint64 place = 0; place < Places; ++place) {
        const auto program = ProgramSession::current().programAt(bank, place);
        if (!program || !program->OK())
            return QByteArray();
        out += ZZZZZ::Format_VAV_Program(*program, bank, place);
    }
    return out;
}

QByteArray Stack_Bank_File(bool isSplit, qint64 bank)
{
    // The stack files' own bank writer; each message takes its type byte
    // from the bank's kind.
    if (!newStackModule::isStackBank(isSplit, bank))
        return QByteArray();
    return isSplit ? NewStackFunModule::collect_Bank_Split(bank)
                   : NewStackFunModule::collect_Bank_Double(bank);
}

QByteArray SaveAllBanksasSysexFile()
{
    QByteArray out;
    out.reserve(UserBanks * Places * 599);
    for (qint64 bank = 0; bank < UserBanks; ++bank) {
        const QByteArray one = Program_Bank_File(bank);
        if (one.isEmpty())
            return QByteArray();
        out += one;
    }
    return out;
}

bool Save_Single_Bank_Program_As(qint64 bank, const QString &name)
{
    using namespace K7_FileTypes;
    const QByteArray data = Program_Bank_File(bank);
    if (data.isEmpty()) {
        Dialogs::message(QStringLiteral("Program Bank not complete!"));
        return false;
    }
    return File_Save_As(data, QStringLiteral("Save VA-Z8 Program Bank"),
                        join({&VAV_ProgramBank(), &RawSysex()}), name);
}

bool Save_Single_Bank_Stack_As(bool isSplit, qint64 bank, const QString &name)
{
    using namespace K7_FileTypes;
    const QByteArray data = Stack_Bank_File(isSplit, bank);
    if (data.isEmpty()) {
        Dialogs::message(QStringLiteral("Stack Bank not complete!"));
        return false;
    }
    const bool plus = isSplit ? VAV_Mode_Module::is_PLUS_S() : VAV_Mode_Module::is_PLUS_D();
    const char *title = isSplit ? (plus ? "Save VA-Z8 SPLIT+ Bank" : "Save VA-Z8 SPLIT Bank")
                                : (plus ? "Save VA-Z8 DOUBLE+ Bank" : "Save VA-Z8 DOUBLE Bank");
    const FileType &type = isSplit ? (plus ? VAZ8SplitPlusBank() : VAZ8SplitBank())
                                   : (plus ? VAZ8DoublePlusBank() : VAZ8DoubleBank());
    return File_Save_As(data, QString::fromLatin1(title), join({&type, &RawSysex()}), name);
}

bool Save_Single_Program_As(const QByteArray &data, const QString &name)
{
    using namespace K7_FileTypes;
    return File_Save_As(data, QStringLiteral("Save VA-Z8 Program"), join({&K7_SingleProgram(), &RawSysex()}),
                        name);
}

bool App_Save_ALL_UserData()
{
    FilesSession::current().FILEMANFileName.clear();
    FilesSession::current().FILEMANData = Pre_Load_Module::Collect_Synth_User_Banks();
    return Files_Module::SetFileDial(77, 2, QString());
}

bool Save_All_Banks_As_Sysex()
{
    return Files_Module::F_SAVE(15, QString(), 0, QString());
}

bool Load_Program_Single_File(const QByteArray &content)
{
    const auto parsed = parseSingleProgramFile(content);
    if (!parsed) {
        qCInfo(lcFiles) << "no single program in the file:" << formatErrorText(parsed.error);
        return false;
    }
    VAV_Program program;
    program.SetData(*parsed.value);
    ZZZZZ::Send_Edit_Program(program, true);
    return true;
}

bool Load_RAM_Program_As(const QString &, qint64, qint64)
{
    using namespace K7_FileTypes;
    const auto content =
        File_Load_As(QStringLiteral("Load VA-Z8 Program"), {&K7_SingleProgram(), &RawSysex()});
    if (!content || FilesSession::current().FILEMAN_FileName.isEmpty())
        return false;
    switch (content->size()) {
    case 512:
    case 513:
    case 597:
    case 598:
    case 599:
    case 600:
        if (Load_Program_Single_File(*content))
            return true;
        break;
    default:
        break;
    }
    Dialogs::message(singleProgramRefusal(*content, FilesSession::current().FILEMAN_FileName));
    return false;
}

LoadResult File_Load_Program_Bank_As(qint64 bank)
{
    using namespace K7_FileTypes;
    const auto content =
        File_Load_As(QStringLiteral("Load VA-Z8 Program Bank"), {&VAV_ProgramBank(), &RawSysex()});
    if (!content)
        return LoadResult::Unreadable;
    if (FilesSession::current().FILEMAN_FileName.isEmpty())
        return LoadResult::Cancelled;
    if (content->size() < SmallestBankFile) {
        Dialogs::message(NoProgramsData);
        return LoadResult::NoData;
    }
    // Only the instrument's messages are taken and told of, as a stack bank's
    // are: random bytes around a bank break off many a would-be message.
    auto collection = std::make_shared<SysexClass>();
    const SysexClass::Extracted extracted = collection->Take(SysexMessage::shownMessages(*content));
    auto set = std::make_shared<VAV_Class>();
    const Distribution d = LoadSysexCollection(*collection, *set);
    if (d.stored == 0) {
        Dialogs::message(NoProgramsData);
        return LoadResult::NoData;
    }
    SysexSession::current().SysexC = collection;
    if (d.skipped > 0)
        qCWarning(lcFiles) << d.skipped << "messages name no bank or slot of the editor and were left out";
    // A bank the Bank Loader has no button for (a factory bank, as Save
    // Program Bank writes it) is staged as the user bank the user had in
    // mind, and offered for sending there; else as the first bank.
    const qint64 other = onlyOtherBank(*collection);
    LoadResult result;
    if (other >= 0) {
        const bool userBankInMind = bank >= 0 && bank < UserBanks;
        const qint64 target = userBankInMind ? bank : 0;
        auto moved = std::make_shared<VAV_Class>();
        for (qint64 slot = 0; slot < VAV_Class::Slots; ++slot)
            if (set->OK_PRG[size_t(other)][size_t(slot)])
                moved->storeProgram(target, slot, set->PRG[size_t(other)][size_t(slot)]->Data);
        result = stage(moved, FilesSession::current().FILEMAN_FileName, bank, userBankInMind);
        Dialogs::message(QStringLiteral("The programs of this file belong to bank ") +
                         Declaration_Module::BankProgName(other) +
                         QStringLiteral(", which the Bank Loader does not show: they are staged as bank ") +
                         Declaration_Module::BankProgName(target) + QStringLiteral("."));
    } else {
        // The bank the user chose is offered as the destination of the one
        // program bank the file holds.
        result = stage(set, FilesSession::current().FILEMAN_FileName, bank, bank >= 0 && bank < UserBanks);
    }
    tellExtracted(extracted);
    return result;
}

LoadResult Load_Single_Bank_As1(qint64 bank)
{
    using namespace K7_FileTypes;
    const auto content =
        File_Load_As(QStringLiteral("Load VA-Z8 Program Bank"), {&VAV_ProgramBank(), &RawSysex()});
    if (!content)
        return LoadResult::Unreadable;
    if (FilesSession::current().FILEMAN_FileName.isEmpty())
        return LoadResult::Cancelled;
    if (content->size() < SmallestBankFile) {
        Dialogs::message(NoProgramsData);
        return LoadResult::NoData;
    }
    SysexClass collection;
    const SysexClass::Extracted extracted = collection.Extract(*content);
    const QByteArray image = singleBankImage(collection);
    if (image.isEmpty()) {
        Dialogs::message(NoProgramsData);
        return LoadResult::NoData;
    }
    auto set = std::make_shared<VAV_Class>();
    set->Prog_Load_PROG_Data(bank >= 0 && bank < VAV_Class::ProgramBanks ? bank : 0, image);
    const LoadResult result = stage(set, FilesSession::current().FILEMAN_FileName, bank, true);
    tellExtracted(extracted);
    return result;
}

qint64 Load_To_Stack_Banks(const SysexClass &collection, qint64 splitBank, qint64 doubleBank)
{
    constexpr int SlotByte = 5;
    qint64 stored = 0;
    for (qint64 n = 0; n < collection.Count; ++n) {
        const qint64 kind = collection.syxType(n);
        if (kind != 2 && kind != 3)
            continue;
        const qint64 bank = kind == 2 ? splitBank : doubleBank;
        const QByteArray &message = collection.SYX[n];
        const qint64 slot = quint8(message[SlotByte]);
        if (bank < 0 || bank >= newStackModule::BankRows || slot >= Places)
            continue;
        const QByteArray record = collection.getStack(n);
        if (!ProgramSession::current().stackBanks(kind == 2)[size_t(bank)][size_t(slot)] ||
            record.size() != 150)
            continue;
        ProgramSession::current().storeStackInEditorOnly(kind == 2, bank, slot, record);
        ++stored;
    }
    return stored;
}

bool Load_To_StkLibrary(Libraries &libraries, const QByteArray &content)
{
    constexpr qint64 Categories = 31;
    constexpr int CategoryOffset = 2;
    // Only the instrument's messages are taken and told of: random bytes
    // break off many a would-be message.
    SysexClass collection;
    const SysexClass::Extracted extracted = collection.Take(SysexMessage::shownMessages(content));
    if (collection.Count == 0)
        return false;
    tellExtracted(extracted);
    const int answer = Dialogs::choose(
        QStringLiteral("Sort Stack Programs into corresponding library categories?"), true, true, true);
    if (answer != Dialogs::OK && answer != Dialogs::NO)
        return false;
    auto &library = libraries.SLIB;
    for (qint64 n = 0; n < collection.Count; ++n) {
        const qint64 kind = collection.syxType(n);
        if (kind != 2 && kind != 3)
            continue;
        const QByteArray record = collection.getStack(n);
        if (!library || record.size() <= CategoryOffset)
            continue;
        // A category the library does not have goes to the one shown.
        const qint64 own = quint8(record[CategoryOffset]);
        const qint64 category = answer == Dialogs::OK && own < Categories ? own : library->Current_Cat;
        library->AddStack(record, category);
    }
    return true;
}

LoadResult Load_Synth_All(const QByteArray &content, const QString &title)
{
    const auto parsed = LibraryFormat::parseUserDataInPlace(content);
    if (!parsed) {
        Dialogs::message(parsed.error == FormatError::Truncated
                             ? fileRefusedText(title, FileRefusal::CutShort, QString())
                             : NoData);
        return LoadResult::NoData;
    }
    auto set = std::make_shared<VAV_Class>();
    set->Load_UserData(*parsed.value);
    const LoadResult result = stage(set, title, -1);
    const QString note = unreadSectionsNote(parsed.value->unread);
    if (!note.isEmpty())
        Dialogs::message(note);
    return result;
}

QString unreadSectionsNote(const QVector<LibraryFormat::UserSection> &unread)
{
    if (unread.isEmpty())
        return QString();
    QStringList names;
    for (const LibraryFormat::UserSection section : unread)
        names << LibraryFormat::userSectionName(section);
    return QStringLiteral("Some banks of this file are damaged and were not loaded: ") +
           names.join(QStringLiteral(", ")) + QStringLiteral(".");
}

// Reader of outside input: a file of all user data.
LoadResult App_Load_ALL_UserData()
{
    using namespace K7_FileTypes;
    const auto content = File_Load_As(QStringLiteral("Load VA-Z8 Programs"), {&K7_AllData()});
    if (!content)
        return LoadResult::Unreadable;
    if (content->isEmpty() && FilesSession::current().FILEMAN_FileName.isEmpty())
        return LoadResult::Cancelled;
    return Load_Synth_All(*content, FilesSession::current().FILEMAN_FileName);
}

LoadResult LoadSysexFileToBanks(const QByteArray &content, const QString &title)
{
    if (content.size() < SingleMessageLimit && !heldAsBank(content)) {
        // Whatever SysEx it holds is offered for sending, and the sender
        // names what of it is cut short. Bytes that show no message of the
        // instrument's, whole or cut, are no SysEx file where none of their
        // would-be messages is whole, or some broke off: random bytes.
        const SysexMessage::Shown shown = SysexMessage::shownMessages(content);
        if (!shown.ofInstrument() && (shown.others == 0 || shown.otherCuts > 0)) {
            Dialogs::message(NoData);
            return LoadResult::NoData;
        }
        Rec_Midi_Module::Send_File_Sysex(content);
        return LoadResult::Sent;
    }
    auto collection = std::make_shared<SysexClass>();
    const SysexClass::Extracted extracted = collection->Extract(content);
    if (collection->Count == 0) {
        Dialogs::message(NoData);
        return LoadResult::NoData;
    }
    // One very large message is an operating-system update: the updater
    // opens, and the user chooses the file there.
    if (collection->Count == 1 && content.size() > OsUpdateSize) {
        SysexHooks::hooks().showOsUpdate();
        return LoadResult::Handed;
    }
    switch (collection->syxType(0)) {
    case 21:
    case 23:
    case 25:
    case 22:
        SysexSession::current().SysexC = collection;
        SysexHooks::hooks().showGroupTransmit(title, false);
        tellExtracted(extracted);
        return LoadResult::Handed;
    default:
        break;
    }
    auto set = std::make_shared<VAV_Class>();
    const Distribution d = LoadSysexCollection(*collection, *set);
    if (d.stored == 0) {
        Dialogs::message(NoData);
        return LoadResult::NoData;
    }
    SysexSession::current().SysexC = collection;
    if (d.skipped > 0)
        qCWarning(lcFiles) << d.skipped << "messages name no bank or slot of the editor and were left out";
    const LoadResult result = stage(set, title, -1);
    tellExtracted(extracted);
    return result;
}

LoadResult Load_Sysex_File()
{
    using namespace K7_FileTypes;
    const auto content = File_Load_As(QStringLiteral("Load Raw Sysex Data"), {&RawSysex()});
    if (!content)
        return LoadResult::Unreadable;
    if (FilesSession::current().FILEMAN_FileName.isEmpty())
        return LoadResult::Cancelled;
    if (content->size() < 10) {
        Dialogs::message(NoData);
        return LoadResult::NoData;
    }
    return LoadSysexFileToBanks(*content, FilesSession::current().FILEMAN_FileName);
}

} // namespace File_Manager
