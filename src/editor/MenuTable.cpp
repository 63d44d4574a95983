/*
 * Holds the rows of the editor's own menu bar and works out their captions, and which are shown or
 * enabled, for the current mode. The rows are fixed at build time; setMenus(), modeSet() and the
 * bank helpers return ItemState lists, changes keyed by row name, and touch no menu themselves.
 * setMenus() titles the four Parameters rows, then appends modeSet() for the set currentSet()
 * finds, which in turn appends the captions of the current program or stack bank. No result is
 * kept between calls, so mode, bank and panel layout must be up to date before one.
 */
#include "editor/MenuTable.h"

#include "banks/MenuBankRows.h"
#include "editor/ManagerMenuTable.h"
#include "model/BankNames.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include <QVector>

#include <iterator>

namespace MenuTable
{

namespace
{
// The same short names as in the Phantom Banks table, so that the rows of both read alike.
constexpr Role T = Role::Title;
constexpr Role S = Role::Submenu;
constexpr Role X = Role::Separator;
constexpr Role C = Role::Command;
constexpr Kind P = Kind::Plain;
constexpr Group N = Group::None;
using K = Command;

// clang-format off
constexpr Item rowList[] = {
    {"FileMenu", nullptr, T, "&File", "", P, N, true},
    {"FileLoadAllVAZ8Data", "FileMenu", C, "Load All VA-Z8 Data", "", P, N, true, K::FileLoadAllVAZ8Data},
    {"FileSaveAllVAZ8Data", "FileMenu", C, "Save All VA-Z8 Data", "", P, N, true, K::FileSaveAllVAZ8Data},
    {"UntitledSeparator5", "FileMenu", X, "-", "", P, N, true},
    {"FileLoadSysexFile", "FileMenu", C, "Load Sysex File", "", P, N, true, K::FileLoadSysexFile},
    {"FileSaveAllDataasSysexfile", "FileMenu", C, "Save All Data as Sysex file", "", P, N, true, K::FileSaveAllDataasSysexfile},
    {"UntitledSeparator8", "FileMenu", X, "-", "", P, N, true},
    {"ProgramLoadSingleProgram", "FileMenu", C, "Load Single Program", "Cmd+0", P, N, false, K::ProgramLoadSingleProgram},
    {"ProgramSaveSingleProgram", "FileMenu", C, "Save Single Program", "Cmd+S", P, N, false, K::ProgramSaveSingleProgram},
    {"UntitledSeparator", "FileMenu", X, "-", "", P, N, true},
    {"FileLoadProgramBank", "FileMenu", S, "Load Program Bank To", "", P, N, true},
    {"LoadProgramBankTo", "FileLoadProgramBank", C, "Program Bank ", "", P, Group::BankName, true, K::LoadProgramBankTo},
    {"LoadProgramBankToCurrentBank", "FileLoadProgramBank", C, "Current Bank", "", P, N, true, K::LoadProgramBankToCurrentBank},
    {"FileSaveProgramBank", "FileMenu", S, "Save Program Bank", "", P, N, true},
    {"SaveProgramBankFrom", "FileSaveProgramBank", C, "Program Bank ", "", P, Group::BankName, true, K::SaveProgramBankFrom},
    {"SaveProgramBankCurrentBank", "FileSaveProgramBank", C, "Current Bank", "", P, N, true, K::SaveProgramBankCurrentBank},
    {"FileLoadStackBank", "FileMenu", C, "Load Stack Bank", "", P, N, true, K::FileLoadStackBank},
    {"FileSaveStackBank", "FileMenu", C, "Save Stack Bank", "", P, N, true, K::FileSaveStackBank},
    {"UntitledSeparator3", "FileMenu", X, "-", "", P, N, true},
    {"FileProgramBanks", "FileMenu", C, "Program Banks", "Cmd+B", P, N, false, K::FileProgramBanks},
    {"FileVAZ8BankManagerLibrarian", "FileMenu", C, "VA-Z8 Bank Manager/Librarian", "Cmd+L", P, N, true, K::FileVAZ8BankManagerLibrarian},
    {"FilePhantomBanks", "FileMenu", C, "Phantom Program Banks", "Cmd+Shift+Option+L", P, N, true, K::FilePhantomBanks},
    {"FileProgramBankNames", "FileMenu", C, "Program Bank Names", "", P, N, true, K::FileProgramBankNames},
    {"UntitledSeparator12", "FileMenu", X, "-", "", P, N, true},
    {"FilePreferences", "FileMenu", C, "Preferences", "Cmd+'", Kind::AppMenu, N, true, K::FilePreferences},
    {"UntitledSeparator4", "FileMenu", X, "-", "", P, N, true},
    {"FileQuit", "FileMenu", C, "Quit", "Cmd+Q", Kind::Quit, N, false, K::FileQuit},

    {"EditMenu", nullptr, T, "&Edit", "", P, N, true},
    {"EditPasteProgram", "EditMenu", C, "Paste Program", "Cmd+V", P, N, true, K::EditPasteProgram},
    {"EditCopyProgram", "EditMenu", C, "Copy Program", "Cmd+C", P, N, true, K::EditCopyProgram},
    {"EditWriteProgram", "EditMenu", C, "Write Program", "Cmd+W", P, N, true, K::EditWriteProgram},
    {"UntitledSeparator6", "EditMenu", X, "-", "", P, N, true},
    {"EditRenameProgram", "EditMenu", C, "Rename Program", "Cmd+N", P, N, true, K::EditRenameProgram},
    {"EditInitializeProgram", "EditMenu", C, "Initialize Program", "Cmd+I", P, N, true, K::EditInitializeProgram},
    {"UntitledSeparator13", "EditMenu", X, "-", "", P, N, true},
    {"EditSearch", "EditMenu", C, "Search", "Cmd+F", P, N, true, K::EditSearch},

    {"MIDImnu", nullptr, T, "&MIDI", "", P, N, true},
    {"meuMIDISet", "MIDImnu", C, "MIDI Setup", "Cmd+M", P, N, false, K::meuMIDISet},
    {"mueMainSet", "MIDImnu", C, "Global Settings", "Cmd+G", P, N, false, K::mueMainSet},
    {"UntitledMenu14", "MIDImnu", X, "-", "", P, N, true},
    {"MIDIReceiveCurrentProgram", "MIDImnu", C, "Receive Current Program", "Cmd+R", P, N, false, K::MIDIReceiveCurrentProgram},
    {"MIDITransmitCurrentProgram", "MIDImnu", C, "Transmit Current Program", "Cmd+T", P, N, false, K::MIDITransmitCurrentProgram},
    {"UntitledSeparator17", "MIDImnu", X, "-", "", P, N, true},
    {"MIDIReceiveProgramBank", "MIDImnu", S, "Receive Program Bank", "", P, N, true},
    {"ReceiveBankProgramBank", "MIDIReceiveProgramBank", C, "Program Bank ", "", P, Group::NumberedBankName, true, K::ReceiveBankProgramBank},
    {"recSep1", "MIDIReceiveProgramBank", X, "-", "", P, N, true},
    {"ReceiveBankReceiveCurrentBank", "MIDIReceiveProgramBank", C, "Receive Current Bank", "", P, N, false, K::ReceiveBankReceiveCurrentBank},
    {"recSep0", "MIDIReceiveProgramBank", X, "-", "", P, N, true},
    {"ReceiveBankProgramUserBanks", "MIDIReceiveProgramBank", C, "User Program Banks", "", P, N, true, K::ReceiveBankProgramUserBanks},
    {"ReceiveBankProgramFactoryBanks", "MIDIReceiveProgramBank", C, "Factory Program Banks", "", P, N, true, K::ReceiveBankProgramFactoryBanks},
    {"MIDITransmitProgramBank", "MIDImnu", S, "Transmit Program Bank", "", P, N, true},
    {"TransmitBankAllVAZ8Banks", "MIDITransmitProgramBank", C, "All VA-Z8 Banks", "", P, N, true, K::TransmitBankAllVAZ8Banks},
    {"UntitledSeparator1", "MIDITransmitProgramBank", X, "-", "", P, N, true},
    {"TransmitBankProgramBank", "MIDITransmitProgramBank", C, "Program Bank ", "", P, Group::NumberedBankName, true, K::TransmitBankProgramBank},
    {"UntitledSeparator20", "MIDITransmitProgramBank", X, "-", "", P, N, true},
    {"TransmitBankTransmitCurrentBank", "MIDITransmitProgramBank", C, "Transmit Current Bank", "", P, N, false, K::TransmitBankTransmitCurrentBank},
    {"MIDIReceiveBankStackBank", "MIDImnu", C, "Receive Stack Bank", "", P, N, true, K::MIDIReceiveBankStackBank},
    {"MIDITransmitBankStackBank", "MIDImnu", C, "Transmit Stack Bank", "", P, N, true, K::MIDITransmitBankStackBank},

    {"ModeMenu", nullptr, T, "M&ode", "", P, N, true},
    {"ModeNORMAL", "ModeMenu", C, "NORMAL", "F4", P, N, true, K::ModeNORMAL},
    {"ModeSPLIT", "ModeMenu", C, "SPLIT", "F5", P, N, true, K::ModeSPLIT},
    {"ModeDOUBLE", "ModeMenu", C, "DOUBLE", "F6", P, N, true, K::ModeDOUBLE},
    {"UntitledSeparator9", "ModeMenu", X, "-", "", P, N, true},
    {"ModeLOWER", "ModeMenu", C, "LOWER", "F7", P, N, true, K::ModeLOWER},
    {"ModeUPPER", "ModeMenu", C, "UPPER", "F8", P, N, true, K::ModeUPPER},

    {"ParametersMenu", nullptr, T, "&Parameters", "", P, N, true},
    {"Parameters0", "ParametersMenu", C, "Master", "1", P, N, true, K::Parameters0},
    {"Parameters1", "ParametersMenu", C, "Oscillators", "2", P, N, true, K::Parameters1},
    {"Parameters2", "ParametersMenu", C, "Envelopes", "3", P, N, true, K::Parameters2},
    {"Parameters3", "ParametersMenu", C, "Mixer", "4", P, N, true, K::Parameters3},

    {"SnapShotMenu", nullptr, T, "S&nap Shots", "", P, N, true},
    {"SnapShotAddSnapshot", "SnapShotMenu", C, "Add Snapshot", "Cmd+A", P, N, false, K::SnapShotAddSnapshot},
    {"SnapShotViewSnapShots", "SnapShotMenu", C, "View Snap Shots", "Cmd+Shift+Option+A", P, N, false, K::SnapShotViewSnapShots},

    {"SoundGeneratorsMenu", nullptr, T, "Sound &Generators", "", P, N, true},
    {"OptionsProgramGenetics", "SoundGeneratorsMenu", C, "Program Genetics", "Cmd+Shift+G", P, N, false, K::OptionsProgramGenetics},
    {"OptionsMorpher", "SoundGeneratorsMenu", C, "Morpher", "Cmd+Shift+M", P, N, false, K::OptionsMorpher},
    {"UntitledSeparator11", "SoundGeneratorsMenu", X, "-", "", P, N, true},
    {"SoundGeneratorsPatchMaker", "SoundGeneratorsMenu", C, "Patch Maker", "Cmd+Shift+Control+P", P, N, true, K::SoundGeneratorsPatchMaker},
    {"TemplatesFilter", "SoundGeneratorsMenu", C, "Filter Templates", "", P, N, true, K::TemplatesFilter},

    {"OptionMenu", nullptr, T, "&Options", "", P, N, true},
    {"OptionsVPiano", "OptionMenu", C, "V-Piano", "Cmd+P", P, N, false, K::OptionsVPiano},
    {"OptionsXYPad", "OptionMenu", C, "X-Y Pad", "Cmd+Shift+P", P, N, true, K::OptionsXYPad},

    {"ViewMenu", nullptr, T, "View", "", P, N, true},
    {"ViewHorizontal", "ViewMenu", C, "Horizontal", "Cmd+H", P, N, true, K::ViewHorizontal},
    {"ViewVertical", "ViewMenu", C, "Vertical", "Cmd+J", P, N, true, K::ViewVertical},
    {"UntitledSeparator0", "ViewMenu", X, "-", "", P, N, true},
    {"ViewScale", "ViewMenu", S, "Scale", "", P, N, true},
    {"Scalex1", "ViewScale", C, "50%", "", P, N, true, K::Scalex1},
    {"Scalex15", "ViewScale", C, "75%", "", P, N, true, K::Scalex15},
    {"Scalex20", "ViewScale", C, "100%", "", P, N, true, K::Scalex20},
    {"UntitledSeparator7", "ViewMenu", X, "-", "", P, N, true},
    {"DisplayFullScreen", "ViewMenu", C, "Full Screen (Esc Key to exit)", "", P, N, true, K::DisplayFullScreen},

    {"HelpMenu", nullptr, T, "Help", "", P, N, true},
    {"AppleAbout", "HelpMenu", C, "About", "", Kind::AppMenu, N, true, K::AppleAbout},
    {"HelpHelpOnLine", "HelpMenu", C, "User Guide", "", P, N, false, K::HelpHelpOnLine},
    {"HelpEditorHomePage", "HelpMenu", C, "Editor Home Page", "", P, N, true, K::HelpEditorHomePage},
};
// clang-format on

static_assert(eachCommandOnOneRow<Command, CommandCount>(rowList),
              "a command row without its id, or an id on no row or on two");

// Built during static initialisation, so another file's static initialiser must not rely on
// items(Bar::Edit): the order between files is not fixed.
const QVector<Item> rows(std::begin(rowList), std::end(rowList));

// A change of caption alone: the two empty optionals say nothing about the row's visibility or
// whether it is enabled.
ItemState text(const char *name, const QString &caption)
{
    return {QString::fromLatin1(name), caption, std::nullopt, std::nullopt};
}

// A change of visibility alone. A row may get one entry from here and one from text() in the same
// list; they fill different fields, so neither replaces the other.
ItemState shown(const char *name, bool visible)
{
    return {QString::fromLatin1(name), std::nullopt, visible, std::nullopt};
}

// Asks the mode on each call: the name depends on split or not, as well as on the stack bank's
// number.
QString stackBankName()
{
    return Declaration_Module::BankStackName(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B());
}

// Captions of the items that every set retitles: program, lower, upper,
// split, double; the plus forms where the stack bank is a plus bank.
struct Row {
    // The name of a row in rowList. The build does not check this one, so a row renamed there must
    // be renamed here too.
    const char *name;
    // Null means that the set has no caption for this row, and modeSet() then leaves the row's
    // caption out. Only split and dbl are null in places; the first three are filled in every row.
    const char *program, *lower, *upper, *split, *dbl;
    // Plus forms: the layer sets take the split or double form by mode.
    const char *layerPlusSplit, *layerPlusDouble, *splitPlus, *doublePlus;
};

// clang-format off
const Row captionRows[] = {
    {"EditPasteProgram", "Paste Program", "Paste LOWER Program", "Paste UPPER Program", "Paste SPLIT", "Paste DOUBLE",
     nullptr, nullptr, nullptr, nullptr},
    {"EditCopyProgram", "Copy Program", "Copy LOWER Program", "Copy UPPER Program", "Copy SPLIT", "Copy DOUBLE",
     nullptr, nullptr, nullptr, nullptr},
    {"EditWriteProgram", "Write Program", "Write LOWER Program", "Write UPPER Program", "Write SPLIT", "Write DOUBLE",
     "Write SPLIT +", "Write DOUBLE +", "Write SPLIT+", "Write DOUBLE+"},
    {"EditRenameProgram", "Rename Program", "Rename LOWER Program", "Rename UPPER Program", "Rename SPLIT",
     "Rename DOUBLE", nullptr, nullptr, "Rename SPLIT+", "Rename DOUBLE+"},
    {"EditInitializeProgram", "Initialize Program", "Initialize LOWER Program", "Initialize UPPER Program",
     "Initialize SPLIT", "Initialize DOUBLE", nullptr, nullptr, "Initialize SPLIT+", "Initialize DOUBLE+"},
    {"ProgramSaveSingleProgram", "Save Single Program", "Save LOWER Program", "Save UPPER Program",
     "Save Single SPLIT Program", "Save Single DOUBLE Program", "Save Single SPLIT +", "Save Single DOUBLE +",
     "Save Single SPLIT+ Program", "Save Single DOUBLE+ Program"},
    {"ProgramLoadSingleProgram", "Load Single Program", "Load LOWER Program", "Load UPPER Program",
     "Load Single SPLIT Program", "Load Single DOUBLE Program", "Load Single SPLIT +", "Load Single DOUBLE +",
     "Load Single SPLIT+ Program", "Load Single DOUBLE+ Program"},
    {"MIDIReceiveCurrentProgram", "Receive Current Program", "Receive Current LOWER Program",
     "Receive Current UPPER Program", "Receive Current SPLIT", "Receive Current DOUBLE",
     nullptr, nullptr, nullptr, nullptr},
    {"MIDITransmitCurrentProgram", "Transmit Current Program", "Transmit Current LOWER Program",
     "Transmit Current UPPER Program", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

const char *const programBankOnly[] = {"MIDITransmitCurrentProgram", "MIDIReceiveProgramBank",
                                       "MIDITransmitProgramBank", "FileLoadProgramBank",
                                       "FileSaveProgramBank"};
} // namespace

// Returns the shared rows of a bar by reference, without copying them.
const QVector<Item> &items(Bar bar)
{
    switch (bar) {
    case Bar::Bank:
        return bankRows();
    case Bar::StkBank:
        return stackBankRows();
    case Bar::Phantom:
        return phantomRows();
    case Bar::Edit:
        // The editor's own bar leaves the switch for the return below. With no default case, a
        // compiler can warn when a new Bar value is not handled here.
        break;
    }
    return rows;
}

// Searches from the top and returns the first row of that name, or null. The bar matters because
// names repeat between bars: "EditWriteProgram" has Cmd+W on the editor's bar and no shortcut on
// the Phantom Banks bar.
const Item *find(const QString &name, Bar bar)
{
    // items() gives a reference, so the address returned points into the shared list and not into
    // a copy that ends with this call.
    for (const Item &item : items(bar))
        if (name == QLatin1String(item.name))
            return &item;
    return nullptr;
}

// The text of one member of a row's group. A row such as "LoadProgramBankTo" stands for several
// entries, and index says which: its caption "Program Bank " ends in a space so that the bank's
// name can follow directly. The index goes to the name functions as it is, with no range check
// here.
QString caption(const Item &item, qint64 index)
{
    const QString base = QString::fromLatin1(item.caption);
    switch (item.group) {
    case Group::BankName:
        return base + Declaration_Module::VAV_Bank_Name(index);
    case Group::NumberedBankName:
        return base + Declaration_Module::BankProgName(index);
    // A row outside a group keeps its plain caption, whatever the index.
    case Group::None:
        break;
    }
    return base;
}

// Turns the table's key names into those QKeySequence reads. "Cmd+Shift+Control+P" becomes
// "Ctrl+Shift+Meta+P", and "Cmd+Shift+Option+L" becomes "Ctrl+Shift+Alt+L". Keys without these
// names, such as "F4" or "1", pass unchanged, and an empty shortcut stays empty.
QString shortcutText(const Item &item)
{
    QString text = QString::fromLatin1(item.shortcut);
    // Control is named apart from Cmd only where both exist; on other
    // platforms Cmd already is Control, so the pair collapses to Meta+Ctrl.
    text.replace(QLatin1String("Control+"), QLatin1String("Meta+"));
    // Qt's "Ctrl" is the Command key on macOS and the Control key elsewhere, so one text serves
    // every platform.
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    text.replace(QLatin1String("Option+"), QLatin1String("Alt+"));
    return text;
}

// Names the caption set for the present mode. The order of the tests decides where several hold: a
// stack in split or double wins over a chosen layer, split wins over double, and upper wins over
// lower.
Set currentSet()
{
    using namespace VAV_Mode_Module;
    // A stack that is neither split nor double falls through to the layer tests, and without a
    // layer ends as Program.
    if (is_STACK()) {
        if (is_SPLIT())
            return Set::Split;
        if (is_DOUBLE())
            return Set::Double;
    }
    if (is_UPPER())
        return Set::Upper;
    if (is_LOWER())
        return Set::Lower;
    return Set::Program;
}

// Lists the changes that bring the bar to a set. The argument picks the column of captions, but
// the plus forms and the bank names are read from the mode itself, so the mode must already be the
// one the set stands for. A row can appear twice, once for its caption and once for its visibility
// ("MIDIReceiveBankStackBank" does in a stack set), so every entry has to be applied.
QVector<ItemState> modeSet(Set set)
{
    using namespace VAV_Mode_Module;
    QVector<ItemState> out;
    const bool layerSet = set == Set::Lower || set == Set::Upper;
    const bool stackSet = set == Set::Split || set == Set::Double;
    for (const Row &row : captionRows) {
        const char *caption = nullptr;
        switch (set) {
        case Set::Program:
            caption = row.program;
            break;
        case Set::Lower:
        case Set::Upper:
            caption = set == Set::Lower ? row.lower : row.upper;
            // The plus form replaces the layer's name only where the row has one. With is_PLUS_S()
            // in the Upper set, "Write UPPER Program" becomes "Write SPLIT +", while "Rename UPPER
            // Program" stays, its layerPlusSplit being null.
            if (is_PLUS_S() && row.layerPlusSplit)
                caption = row.layerPlusSplit;
            else if (is_PLUS_D() && row.layerPlusDouble)
                caption = row.layerPlusDouble;
            break;
        case Set::Split:
            // A row with no plus form falls back to the plain one: "Paste SPLIT" reads the same on
            // a plus bank.
            caption = is_PLUS() && row.splitPlus ? row.splitPlus : row.split;
            break;
        case Set::Double:
            caption = is_PLUS() && row.doublePlus ? row.doublePlus : row.dbl;
            break;
        }
        // Null for "MIDITransmitCurrentProgram" in the Split and Double sets. The row gets no
        // caption there, and the loop over programBankOnly hides it.
        if (caption)
            out << text(row.name, QString::fromLatin1(caption));
    }
    // Only the captions of the bank in use are refreshed. The rows of the other kind keep their
    // old text until a set of that kind is applied.
    if (stackSet)
        out << stackBankItems();
    else
        out << currentBankItems();
    // These rows work on a single program or a program bank, so a stack set hides them and the
    // three other sets show them again.
    for (const char *name : programBankOnly)
        out << shown(name, !stackSet);
    // Unlike the stack-bank file rows below, these two are set for every set, so choosing a layer
    // hides them.
    out << shown("MIDIReceiveBankStackBank", stackSet) << shown("MIDITransmitBankStackBank", stackSet);
    // A layer set leaves the stack-bank files as the set before it left
    // them: a layer chosen from a stack keeps its stack's bank files.
    if (!layerSet)
        out << shown("FileLoadStackBank", stackSet) << shown("FileSaveStackBank", stackSet);
    return out;
}

// The full refresh: the Parameters captions first, then everything modeSet() lists for the current
// mode.
QVector<ItemState> setMenus()
{
    using namespace VAV_Mode_Module;
    QVector<ItemState> out;
    // The four arrays below run in step: caption i belongs to names[i], so all of them must keep
    // the same length and order.
    static const char *const names[4] = {"Parameters0", "Parameters1", "Parameters2", "Parameters3"};
    static const char *const stack[4] = {"Bank", "Page 2", "LFO 2", "Arp"};
    static const char *const horizontal[4] = {"Master", "Oscillators", "Envelopes", "Mixer"};
    static const char *const vertical[4] = {"Master", "Oscillators", "Filter/Mixer", "Envelopes"};
    // Split or double alone picks the stack captions, whatever the layout; is_HOR counts only
    // outside them. The third row thus reads "LFO 2" in a split, "Envelopes" with the panels side
    // by side and "Filter/Mixer" with them stacked.
    const char *const *captions = is_SPLIT() || is_DOUBLE()       ? stack
                                  : PanelLayout::current().is_HOR ? horizontal
                                                                  : vertical;
    for (int i = 0; i < 4; ++i)
        out << text(names[i], QString::fromLatin1(captions[i]));
    out << modeSet(currentSet());
    return out;
}

// Banks 0 to 19 can be received, both ends included: 19 passes, while -1 and 20 do not.
bool canReceiveBank(qint64 bank)
{
    return bank >= 0 && bank <= 19;
}

// A separate rule from receiving: only what ProgramSession counts as a user program bank can be
// sent, so a bank may be received and yet not transmitted.
bool canTransmitBank(qint64 bank)
{
    return ProgramSession::isUserProgramBank(bank);
}

// Captions for the four "current bank" rows, all with the name of the same bank, and whether its
// transfers are enabled. Called again whenever the current bank changes, it needs no change of
// set.
QVector<ItemState> currentBankItems()
{
    const qint64 bank = VAV_Mode_Module::CUR_BANK();
    const QString bankText = Declaration_Module::BankProgName(bank);
    QVector<ItemState> out;
    out << text("ReceiveBankReceiveCurrentBank", QStringLiteral("Receive Program Bank ") + bankText)
        << text("TransmitBankTransmitCurrentBank", QStringLiteral("Transmit Program Bank ") + bankText)
        << text("LoadProgramBankToCurrentBank", QStringLiteral("Program Bank ") + bankText)
        << text("SaveProgramBankCurrentBank", QStringLiteral("Program Bank ") + bankText);
    // The indexes follow the order of the list above: 0 is the receive row and 1 the transmit row.
    // Putting a row before them would enable or disable the wrong one. The load and save rows
    // state nothing about being enabled.
    out[0].enabled = canReceiveBank(bank);
    out[1].enabled = canTransmitBank(bank);
    return out;
}

// Captions for the four stack-bank rows, all with one name. Visibility is not touched here;
// modeSet() adds it as separate entries.
QVector<ItemState> stackBankItems()
{
    const QString name = stackBankName();
    // The two leading spaces are part of the caption and set the word apart from the bank's name.
    const QString bank = QStringLiteral("  Bank");
    return {text("MIDIReceiveBankStackBank", QStringLiteral("Receive ") + name + bank),
            text("MIDITransmitBankStackBank", QStringLiteral("Transmit ") + name + bank),
            text("FileLoadStackBank", QStringLiteral("Load ") + name + bank),
            text("FileSaveStackBank", QStringLiteral("Save ") + name + bank)};
}

// Maps one of the four pages, 0 to 3, to its position in the current layout. For a single program
// or a chosen layer, page 2 gives 6 with the panels side by side and 4 with them stacked; pages 0
// and 1 give 0 and 3 in both.
qint64 shiftPosition(qint64 page)
{
    using namespace VAV_Mode_Module;
    // A chosen layer is tested first, so it uses the tables even while split or double is on. Only
    // a split or double without a layer skips them.
    if (is_UPPER() || is_LOWER() || !(is_DOUBLE() || is_SPLIT())) {
        static const qint64 hor[4] = {0, 3, 6, 8};
        static const qint64 ver[4] = {0, 3, 4, 5};
        // Keeps the index inside the four-entry tables; a page outside 0 to 3 comes back as it was
        // given.
        if (page < 0 || page > 3)
            return page;
        return PanelLayout::current().is_HOR ? hor[page] : ver[page];
    }
    // A split or double shown as a whole uses the page number itself: page 2 stays 2.
    return page;
}

} // namespace MenuTable
