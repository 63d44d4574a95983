// Writes the fuzz seeds too large to keep in the repository, or best made by
// the editor's own writers: <out>/<target>/<seed>. Each seed starts with the
// bytes its target reads as choices (see the target's comment) and is
// checked here to reach the branch it is made for, so a change of a format
// that would leave a seed useless fails the build instead. The large seeds of
// the library and phantom targets are written in the compact form their
// targets expand (Compact.h), so that what libFuzzer keeps and mutates stays
// small.
#include "common/fuzz/Compact.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "files/VAV_Class.h"
#include "library/LibraryFormat.h"
#include "library/ProgramImport.h"
#include "midi/MIDI_Module.h"
#include "model/ModelSend.h"
#include "model/SysexMessage.h"
#include "phantom/PhantomClass.h"
#include "stacks/StackFiles.h"
#include "sysex/SysexClass.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace
{

QString out;

void fail(const char *what)
{
    std::fprintf(stderr, "MakeSeeds: %s\n", what);
    std::exit(1);
}

void write(const char *target, const char *name, const QByteArray &bytes)
{
    const QString folder = out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("cannot write a seed");
}

// A seed whose file (after the choice bytes in front) is written in the
// compact form; it must expand to the file again.
void writePacked(const char *target, const char *name, const QByteArray &front, const QByteArray &file)
{
    const QByteArray packed = Compact::pack(file);
    QByteArray expanded;
    Compact::take(expanded, 0, packed.constData(), packed.size(), file.size());
    if (expanded != file)
        fail("a compact seed does not expand to its file");
    write(target, name, front + packed);
}

QByteArray prefix(std::initializer_list<int> bytes)
{
    QByteArray p;
    for (int b : bytes)
        p += char(b);
    return p;
}

// Seven-bit filler that differs from place to place, so that records are not
// all alike.
QByteArray pattern(qsizetype size, int seed)
{
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed * 13) % 0x7F);
    return b;
}

// A message of this instrument of exactly this length and command.
QByteArray shaped(quint8 command, int length, int seed = 0)
{
    QByteArray m = QByteArray::fromHex("F01058") + char(command) + pattern(length - 5, seed);
    m.append(char(0xF7));
    return m;
}

QByteArray stackMessage(bool plus, int slot)
{
    StackFiles::SingleStack s;
    s.form = StackFiles::SingleStack::Form::Store;
    s.plus = plus;
    s.stack = pattern(150, slot);
    if (plus) {
        s.lower = pattern(512, slot + 1);
        s.upper = pattern(512, slot + 2);
    }
    s.slot = slot;
    return StackFiles::serialiseStackFile(s);
}

QByteArray stackBank(bool plus)
{
    QByteArray bank;
    for (int k = 0; k < StackFiles::BankStacks; ++k)
        bank += stackMessage(plus, k);
    const auto parsed = StackFiles::parseStackBankFile(bank);
    if (!parsed || parsed.value->plus != plus)
        fail("a stack bank seed is not read as one");
    return bank;
}

// The stored-program dumps of the first places of bank 2.
QByteArray bankFileOf(int places)
{
    QByteArray file;
    for (int s = 0; s < places; ++s)
        file += SysexMessage::programDump(2, s, pattern(512, s).left(512));
    return file;
}

void libraryTarget()
{
    using namespace LibraryFormat;
    // The all-user-data block in its three sizes (byte 0: 2, the block's reader).
    UserData data;
    for (int b = 0; b < 6; ++b)
        data.programBanks << pattern(65536, b);
    data.stacks = pattern(38400, 7);
    data.plusStacks = pattern(300544, 8);
    data.binauralStacks = pattern(19200, 9);
    const QByteArray full = serialiseUserData(data);
    UserData five = data;
    five.programBanks.removeLast();
    five.plusStacks.reset();
    five.binauralStacks.reset();
    const QByteArray blocks[] = {full, full.left(UserDataSizeTwoSections),
                                 serialiseUserData(five).left(UserDataSizeFiveBanks)};
    const char *names[] = {"userdata_751464", "userdata_431668", "userdata_366132"};
    for (int i = 0; i < 3; ++i) {
        if (!parseUserData(blocks[i]))
            fail("a user-data seed is not read as one");
        writePacked("library_fuzz", names[i], prefix({2}), blocks[i]);
    }
    // One program bank (byte 0: 1, the stored program banks).
    const QByteArray programBank = pattern(65536, 3);
    if (wholeBanks(programBank, ProgramSize, 25) != 1)
        fail("the program bank seed is no bank");
    writePacked("library_fuzz", "program_bank_65536", prefix({1}), programBank);
    // The file loaders: byte 0 picks the loader (0 SysEx file, 1 all-user
    // data, 2 program bank file). Its bits 3-7 pick the stack bank whose file
    // is made from the staged set: split plus bank 1 for the whole block
    // (3 << 3), double bank 0 for the others.
    for (int i = 0; i < 3; ++i)
        write("files_fuzz", names[i], prefix({i == 0 ? 1 | (3 << 3) : 1}) + blocks[i]);
    // The smallest block through File › Load All Data (bits 3-4: 1).
    write("files_fuzz", "load_all_data_366132", prefix({1 | (1 << 3)}) + blocks[2]);
    const QByteArray bankFile = bankFileOf(128);
    write("files_fuzz", "program_bank_file", prefix({2}) + bankFile);
    write("files_fuzz", "sysex_program_bank", prefix({0}) + bankFile);
    // The same file as one bank (byte 0: 4, bank 3 in bits 3-7), and the
    // all-user-data block read by the Bank Loader itself (byte 0: 6).
    write("files_fuzz", "single_bank_file", prefix({4 | (3 << 3)}) + bankFile);
    write("files_fuzz", "staged_userdata_751464", prefix({6}) + blocks[0]);
    write("files_fuzz", "staged_userdata_366132", prefix({6}) + blocks[2]);
    // A bank and a half, loaded and then saved at quit (byte 0: 0x61, the
    // stored program banks with bits 5 and 6). The held program file is kept
    // and the split and double banks are written. No seed saves after stack
    // banks (which writes all 1.3 MB of program banks, about 40 ms an input
    // whose mutants would take most of the run); random first bytes do.
    writePacked("library_fuzz", "program_banks_part", prefix({0x61}), pattern(65536 + 512 * 64, 4));
    // The bytes of 26 split banks as a user-data block of none of its sizes
    // (byte 0: 5, 2 modulo 3). Given to the stored split banks instead (byte
    // 0: 4), they would reach the 25-bank limit, but each such input costs
    // about 100 ms, and the mutants of the seed keep its size.
    const QByteArray splits = pattern(26 * 128 * StackSize, 5);
    if (wholeBanks(splits, StackSize, 25) != 25)
        fail("the 26 split banks do not meet the 25-bank limit");
    writePacked("library_fuzz", "userdata_499200", prefix({5}), splits);
    // A program library of two categories, and one cut short (byte 0: 0).
    std::array<QByteArray, CategorySlots> categories;
    for (int k = 0; k < 6; ++k) {
        QByteArray record = pattern(ProgramSize, k);
        record[124] = char(k % 2 ? 3 : 0);
        categories[size_t(k % 2 ? 3 : 0)] += record;
    }
    QStringList labels;
    for (int c = 0; c < CategorySlots; ++c)
        labels << QStringLiteral("Cat %1").arg(c);
    const QByteArray library = serialiseLibrary(categories, labels);
    write("library_fuzz", "library_two_categories", prefix({0}) + library);
    write("library_fuzz", "library_cut", prefix({0}) + library.left(13 + 3 * ProgramSize + 100));
    // The same as the editor's own files give them (byte 0: 0xB0 the autosave,
    // 0xB1 Library › Load, 0xB2 Snapshots › Load), and a stack library of two
    // categories (0xE0 its autosave, 0xF0 Library › Load).
    const QByteArray cut = library.left(13 + 3 * ProgramSize + 100);
    for (const int reader : {0xB0, 0xB1, 0xB2}) {
        const QByteArray name = "library_file_" + QByteArray::number(reader, 16);
        write("library_fuzz", name.constData(), prefix({reader}) + library);
        write("library_fuzz", (name + "_cut").constData(), prefix({reader}) + cut);
    }
    std::array<QByteArray, CategorySlots> stackCategories;
    stackCategories[0] = pattern(2 * StackEntrySize, 10);
    stackCategories[5] = pattern(StackEntrySize, 11);
    const QByteArray stackLibrary = serialiseStackLibrary(stackCategories);
    const auto stackParsed = parseStackLibrary(stackLibrary);
    if (!stackParsed || stackParsed.value->blocks != stackCategories)
        fail("the stack library seed is not read as one");
    write("library_fuzz", "stack_library_autosave", prefix({0xE0}) + stackLibrary);
    write("library_fuzz", "stack_library_load", prefix({0xF0}) + stackLibrary);
    // The library window's program import (byte 0: 0xA0): a single stored-
    // program dump, and a SysEx file of dumps among other messages.
    const QByteArray dump = SysexMessage::programDump(0, 1, pattern(512, 8));
    if (!ProgramImport::singleProgramImage(dump))
        fail("the single program import seed holds no program");
    write("library_fuzz", "import_single_program", prefix({0xA0}) + dump);
    const QByteArray mixed = bankFileOf(4) + QByteArray::fromHex("F07E7F0601F7") + dump;
    if (ProgramImport::storedProgramImages(mixed).size() != 5)
        fail("the program import seed does not give five programs");
    write("library_fuzz", "import_sysex_programs", prefix({0xA0}) + mixed);
    // The same dumps with a message cut short inside the file and one at its
    // end, the sort question answered yes (byte 0: 0xA1): the programs go
    // in and the user hears of the cut messages.
    const QByteArray withCut = bankFileOf(2) + QByteArray::fromHex("F01058") + dump + dump.left(40);
    if (ProgramImport::storedProgramImages(withCut).size() != 3 ||
        ProgramImport::cutMessages(withCut).count() != 2)
        fail("the cut program import seed does not give three programs and two cut messages");
    write("library_fuzz", "import_sysex_programs_cut", prefix({0xA1}) + withCut);
}

// A stack record of this type (2 split, 3 double), which is what a dump's
// kind is read from.
QByteArray typedStack(int type, int seed)
{
    QByteArray record = pattern(150, seed);
    record[1] = char(type);
    return record;
}

// A SysEx file holding split and double stacks and plus stacks of both
// kinds, in stack banks that have plus programs.
QByteArray stacksFile()
{
    QByteArray file;
    for (int slot = 0; slot < 4; ++slot) {
        file += SysexMessage::stackDump(0, slot, typedStack(2, slot));
        file += SysexMessage::stackDump(0, slot, typedStack(3, slot + 10));
    }
    for (int slot = 0; slot < 2; ++slot) {
        file += SysexMessage::stackPlusDump(1, slot, SysexMessage::plusProgramBank(true, 1),
                                            typedStack(2, slot), pattern(512, slot), pattern(512, slot + 1));
        file +=
            SysexMessage::stackPlusDump(1, slot, SysexMessage::plusProgramBank(false, 1), typedStack(3, slot),
                                        pattern(512, slot + 2), pattern(512, slot + 3));
    }
    SysexClass collection;
    collection.Extract(file);
    QList<qint64> kinds;
    for (qint64 n = 0; n < collection.Count; ++n)
        kinds << collection.syxType(n);
    for (qint64 kind : {2, 3, 1002, 1003})
        if (!kinds.contains(kind))
            fail("the stacks file seed lacks a kind of stack");
    VAV_Class set;
    if (LoadSysexCollection(collection, set).stored != collection.Count)
        fail("the stacks file seed is not distributed whole");
    return file;
}

void filesTarget()
{
    // Stacks and plus stacks of a SysEx file distributed into a memory set
    // (byte 0: 0), and put into stack banks 1 (split) and 0 (double) and the
    // stack library sorted by category (byte 0: 7, bits 3-7 answer yes).
    const QByteArray stacks = stacksFile();
    write("files_fuzz", "sysex_stacks", prefix({0}) + stacks);
    write("files_fuzz", "stacks_to_banks_and_library", prefix({7 | (1 << 3)}) + stacks);
    // A single program file into the edit buffer and a filter template file
    // of three templates (byte 0: 5).
    write("files_fuzz", "ram_program", prefix({5}) + SysexMessage::programEditDump(pattern(512, 6)));
    const QByteArray templates = TemplateFile::serialise(TemplateFile::Kind::Filter,
                                                         {pattern(512, 1), pattern(512, 2), pattern(512, 3)});
    // The check loads them into a files session of its own.
    FilesSession files;
    const FilesSession::Installed installed(files);
    if (ZUR_FileL_Module::Load_Flt_Templates(templates) != 3)
        fail("the filter template seed does not load three templates");
    write("files_fuzz", "filter_template_file", prefix({5}) + templates);
    // The same as the editor's template store at start-up (byte 0: 3, bits
    // 3-4: 1), whole and with a stray end tag before its start tag (past the
    // first 14 bytes, where a search for the end tag from the file's start
    // finds it first); a single program dropped on the program panel (bits
    // 3-5: 6); a SysEx file through Load Raw Sysex Data (bits 3-4: 3).
    write("files_fuzz", "filter_template_store", prefix({3 | (1 << 3)}) + templates);
    write("files_fuzz", "filter_template_store_stray_end",
          prefix({3 | (1 << 3)}) + QByteArray(20, ' ') + QByteArrayLiteral("<VA_Z8FltTmpl") + templates);
    write("files_fuzz", "program_dropped_on_panel",
          prefix({3 | (6 << 3)}) + SysexMessage::programEditDump(pattern(512, 7)));
    write("files_fuzz", "raw_sysex_file", prefix({3 | (3 << 3)}) + bankFileOf(4));
}

void stackTargets()
{
    // A plus stack bank (172,672 bytes) and a plain one, for the reader (byte
    // 0: 2) and for the Bank Loader command (byte 0: 6, bit 3 double mode,
    // bits 4-7 the stack bank shown): split bank 0, double bank 0, and the
    // plus banks split 1 and double 1 (split+ are 1 and 3, double+ 1 and 4).
    const QByteArray plus = stackBank(true);
    const QByteArray plain = stackBank(false);
    write("stack_files_fuzz", "plus_bank_172672", prefix({2}) + plus);
    write("stack_files_fuzz", "split_plus_bank_loader", prefix({0x16, 0x01}) + plus);
    write("stack_files_fuzz", "double_plus_bank_loader", prefix({0x1E, 0x01}) + plus);
    write("stack_files_fuzz", "bank_loader", prefix({0x06, 0x01}) + plain);
    write("stack_files_fuzz", "double_bank_loader", prefix({0x0E, 0x01}) + plain);
    // Single stacks opened into a slot (byte 1 bit 7 clear) and the edit buffer.
    write("stack_files_fuzz", "open_plus_store", prefix({0x25, 0x05}) + stackMessage(true, 5));
    write("stack_files_fuzz", "open_plus_to_edit", prefix({0x25, 0x85}) + stackMessage(true, 5));
    write("stack_files_fuzz", "open_store", prefix({0x04, 0x07}) + stackMessage(false, 7));
    // The splitter of stack-bank and SysEx files (byte 0: 7).
    write("sysex_fuzz", "split_plus_bank", prefix({7, 0}) + plus);
    write("sysex_fuzz", "split_bank", prefix({7, 0}) + plain);
}

void midiTargets()
{
    // Input of the MIDI filter: choices, set-up, then buffers (a length byte
    // and its bytes; 0 takes the rest as one buffer).
    const QByteArray edit = ModelSend::Format_VAV_Program_Edit(pattern(512, 1));
    if (edit.size() != SysexMessage::ProgramEditDumpLength)
        fail("the program edit dump seed has the wrong length");
    write("midi_input_fuzz", "program_edit_dump", prefix({0, 0, 0}) + edit);
    // The same in buffers of 100 bytes with a clock byte inside each.
    QByteArray buffers;
    for (qsizetype at = 0; at < edit.size(); at += 100) {
        const QByteArray part = edit.mid(at, 100);
        buffers += char(part.size() + 1) + part.left(50) + char(0xF8) + part.mid(50);
    }
    write("midi_input_fuzz", "program_edit_dump_buffers", prefix({0x80, 0}) + buffers);
    // NRPNs in running status (a parameter, a layer program, a global
    // parameter), volume, mode and layer, a stack parameter in the mode
    // just chosen, bank and program selection, notes.
    const QByteArray channel = QByteArray::fromHex("B0630062050600262A"
                                                   "630062060600262B"
                                                   "630862400600260A"
                                                   "630A620106002605"
                                                   "0764"
                                                   "7701"
                                                   "5F01"
                                                   "6308621A0600260A"
                                                   "2002C005"
                                                   "903C40803C00");
    write("midi_input_fuzz", "channel_messages", prefix({0xFF, 0, 0}) + channel);
    write("midi_input_fuzz", "channel_messages_buffers",
          prefix({0x81, 0, 9}) + channel.left(9) + char(channel.size() - 9) + channel.mid(9));
    // Dumps the handlers take: a stored program under a bank receive, a
    // stored plus stack, the stack edit buffers, the global dump, an identity
    // reply and a SysEx broken by a status byte.
    QByteArray stored = shaped(SysexMessage::ProgramDump, SysexMessage::ProgramDumpLength, 2);
    stored[4] = 0;
    stored[5] = 3;
    write("midi_input_fuzz", "program_dump_receiving", prefix({0, 0x11, 0}) + stored);
    write("midi_input_fuzz", "stack_plus_dump", prefix({0, 0x31, 0}) + stackMessage(true, 9));
    write("midi_input_fuzz", "stack_edit_dumps",
          prefix({0, 0, 0}) + shaped(SysexMessage::StackEditDump, SysexMessage::StackEditDumpLength) +
              shaped(SysexMessage::StackPlusEditDump, SysexMessage::StackPlusEditDumpLength));
    write("midi_input_fuzz", "global_dump",
          prefix({0, 0, 0}) + shaped(SysexMessage::GlobalDump, 5 + SysexMessage::GlobalValueCount + 1));
    // A SysEx message longer than anything the instrument sends, dropped.
    write("midi_input_fuzz", "sysex_too_long",
          prefix({0, 0, 0}) + char(0xF0) + pattern(MIDI_Module::MaxSysexLength + 100, 3) + char(0xF7));
    // The keyboard's input (byte 1 bit 3): notes, a controller, a clock and
    // a SysEx message, each its own buffer, as a port hands them over.
    write("midi_input_fuzz", "keyboard_input",
          prefix({0xFF, 0x08}) + QByteArray::fromHex("03903C40"
                                                     "03803C00"
                                                     "03B00140"
                                                     "01F8"
                                                     "01FE"
                                                     "05F0105801F7"));
    write("midi_input_fuzz", "identity_and_broken",
          prefix({0, 0, 0}) + QByteArray::fromHex("F07E7F0602105803000000000000F7F01058031234B0070AF7"));
}

} // namespace

void phantomTarget()
{
    // A program bank file of 128 stored-program dumps for the phantom banks
    // (byte 0: bit 5, no filler).
    QByteArray dumps;
    for (int s = 0; s < PhantomClass::Programs; ++s)
        dumps += SysexMessage::programDump(0, s, pattern(512, s));
    if (PhantomClass::bankOfFile(dumps).size() != PhantomClass::BankSize)
        fail("the phantom bank file seed is no bank");
    writePacked("phantom_fuzz", "bank_file_of_dumps", prefix({0x20}), dumps);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        fail("usage: vaz8_fuzz_seeds <folder>");
    out = QString::fromLocal8Bit(argv[1]);
    libraryTarget();
    filesTarget();
    stackTargets();
    midiTargets();
    phantomTarget();
    return 0;
}
