#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

#include "base/MenuRows.h"

// Every menu bar of the editor as data: each item with its menu, role,
// caption and shortcut, and the captions and visibility the edit mode gives
// the main window's items whose object changes with the mode. Each bar is
// built from its rows by one builder; later menu work extends the rows, not
// the builder.
namespace MenuTable
{

// The main window's commands, one to each command row of its bar and named
// as that row; the row carries its id and the window's command table its
// handler and availability.
enum class Command : int {
    None,
    FileLoadAllVAZ8Data,
    FileSaveAllVAZ8Data,
    FileLoadSysexFile,
    FileSaveAllDataasSysexfile,
    ProgramLoadSingleProgram,
    ProgramSaveSingleProgram,
    LoadProgramBankTo,
    LoadProgramBankToCurrentBank,
    SaveProgramBankFrom,
    SaveProgramBankCurrentBank,
    FileLoadStackBank,
    FileSaveStackBank,
    FileProgramBanks,
    FileVAZ8BankManagerLibrarian,
    FilePhantomBanks,
    FileProgramBankNames,
    FilePreferences,
    FileQuit,
    EditPasteProgram,
    EditCopyProgram,
    EditWriteProgram,
    EditRenameProgram,
    EditInitializeProgram,
    EditSearch,
    meuMIDISet,
    mueMainSet,
    MIDIReceiveCurrentProgram,
    MIDITransmitCurrentProgram,
    ReceiveBankProgramBank,
    ReceiveBankReceiveCurrentBank,
    ReceiveBankProgramUserBanks,
    ReceiveBankProgramFactoryBanks,
    TransmitBankAllVAZ8Banks,
    TransmitBankProgramBank,
    TransmitBankTransmitCurrentBank,
    MIDIReceiveBankStackBank,
    MIDITransmitBankStackBank,
    ModeNORMAL,
    ModeSPLIT,
    ModeDOUBLE,
    ModeLOWER,
    ModeUPPER,
    Parameters0,
    Parameters1,
    Parameters2,
    Parameters3,
    SnapShotAddSnapshot,
    SnapShotViewSnapShots,
    OptionsProgramGenetics,
    OptionsMorpher,
    SoundGeneratorsPatchMaker,
    TemplatesFilter,
    OptionsVPiano,
    OptionsXYPad,
    ViewHorizontal,
    ViewVertical,
    Scalex1,
    Scalex15,
    Scalex20,
    DisplayFullScreen,
    AppleAbout,
    HelpHelpOnLine,
    HelpEditorHomePage,
};
// The number of ids, None included.
constexpr int CommandCount = int(Command::HelpEditorHomePage) + 1;

// All rows of a bar, in the order of the bar.
const QVector<Item> &items(Bar bar = Bar::Edit);
// The row of a name in a bar, or nullptr; names are matched as written.
const Item *find(const QString &name, Bar bar = Bar::Edit);
// The caption of one item of a group (index 0 to 5), or the item's caption.
QString caption(const Item &item, qint64 index);
// The shortcut in the platform's portable form: "Cmd" becomes "Ctrl" and
// "Option" becomes "Alt"; the toolkit maps Ctrl to the command key on a Mac.
QString shortcutText(const Item &item);

// What one mode set or caption update asks of an item.
struct ItemState {
    QString name;
    std::optional<QString> text;
    std::optional<bool> visible;
    std::optional<bool> enabled;
};

enum class Set { Program, Lower, Upper, Split, Double };
// The set the current edit mode asks for.
Set currentSet();
// The captions and visibility of one set for the current banks.
QVector<ItemState> modeSet(Set set);
// The Parameters captions for the current mode and layout, then the mode set.
QVector<ItemState> setMenus();
// A bank the instrument can send: every stored program bank (user, factory
// and the plus stacks' layer banks, 0 to 19).
bool canReceiveBank(qint64 bank);
// A bank the instrument can store: the six user banks only.
bool canTransmitBank(qint64 bank);
// The four current-bank items for the current program bank; receiving and
// transmitting are offered only for a bank that can be received or stored.
QVector<ItemState> currentBankItems();
// The four stack-bank items for the current stack bank.
QVector<ItemState> stackBankItems();

// The editor's scroll position for a Parameters page (0 to 3).
qint64 shiftPosition(qint64 page);

} // namespace MenuTable
