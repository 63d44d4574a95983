// The operations on the programs of the shown phantom bank: renaming,
// categories, initialising, copying and pasting, the pop-up menu, and moving
// a program between the editor and a phantom slot.
#include "phantom/PhantomClass.h"

#include <algorithm>

#include "base/Dialogs.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include <QVector>

namespace
{
// The run of count rows from first on, inside the list.
QList<qint64> runOf(qint64 first, qint64 count)
{
    QList<qint64> rows;
    // Rows past the last slot are left out, so near the end the run comes out shorter than count.
    for (qint64 row = first; row < first + count && row < PhantomClass::Programs; ++row)
        rows << row;
    return rows;
}
} // namespace

// Rows out of range and slots whose program fails OK() are left alone without a message.
void PhantomClass::EXE_renamePhantomRow(qint64 row, const QString &text)
{
    if (row < 0 || row >= Programs || !PHAN_P[size_t(row)]->OK())
        return;
    PHAN_P[size_t(row)]->SetNameA(text);
    // Without a shown phantom bank the change is announced straight to the lists, whose program
    // row then refills itself from the slot.
    if (ACTIVE && phan_BANK >= 0)
        Update_Row(row);
    else
        emit ModelEvents::instance().phantomChanged(int(phan_BANK), int(row));
}

// Acts on phan_PROG alone and leaves that row as the whole selection.
void PhantomClass::EXE_ChangeCategory()
{
    if (!ACTIVE || !assert_BP())
        return;
    // Taken before the picker opens, so the category goes to the row that was chosen at the call.
    const qint64 row = phan_PROG;
    const qint64 category = hooks().pickCategory();
    if (category < 0)
        return;
    PHAN_P[size_t(row)]->SetCat(category);
    Update_Row(row);
    selectPrograms({row});
}

void PhantomClass::EXE_InitializePhantom()
{
    if (!ACTIVE || !assert_BP())
        return;
    const qint64 first = phan_PROG;
    const QList<qint64> rows = get_Selected();
    for (qint64 row : rows) {
        // Each row gets a new program object in place of the old one, so no two slots share an
        // object and another holder of the old pointer keeps what it had.
        auto program = std::make_shared<VAV_Program>();
        program->INITIALIZE();
        PHAN_P[size_t(row)] = program;
        Update_Row(row);
    }
    selectPrograms(runOf(first, rows.size()));
}

// Needs no ACTIVE, unlike pasting and initialising, so programs can be copied out of a factory
// bank too.
void PhantomClass::EXE_CopyFromPhantom()
{
    if (!assert_BP())
        return;
    // Copies of the bytes: a later rename of the work program must not
    // change what is pasted.
    QVector<std::shared_ptr<VAV_Program>> copies;
    for (qint64 row : get_Selected()) {
        auto copy = std::make_shared<VAV_Program>();
        copy->CopyFrom(*PHAN_P[size_t(row)]);
        copies << copy;
    }
    hooks().setCopyBuffer(copies);
}

// Rows count from 0 but are shown from 1: rows 0 and 0 give one number and name, rows 0 and 1 join
// two such parts with "and", rows 0 and 4 join the parts numbered 1 and 5 with "... to".
QString PhantomClass::String_PhantomRange(qint64 first, qint64 last) const
{
    first = std::clamp<qint64>(first, 0, Programs - 1);
    last = std::clamp<qint64>(last, 0, Programs - 1);
    auto part = [this](qint64 row) {
        return (QString::number(row + 1) + QStringLiteral("  ") + PHAN_P[size_t(row)]->trimName()).trimmed();
    };
    if (first == last)
        return QString::number(first + 1) + QStringLiteral("  ") + PHAN_P[size_t(first)]->trimName();
    if (last == first + 1)
        return part(first) + QStringLiteral(" and ") + part(last);
    return part(first) + QStringLiteral("... to ") + part(last);
}

// Stores the edited program of the current layer in slot phan_PROG. With confirm false the
// messages and the question below are left out; true is returned only once the slot is filled.
bool PhantomClass::EXE_AddCurrentProg(const QString &name, qint64 category, bool confirm)
{
    if (!ACTIVE)
        return false;
    if (confirm && uCount < 0) {
        Dialogs::message(QStringLiteral("No banks avaiable!"));
        return false;
    }
    if (!assert_BP()) {
        if (confirm)
            Dialogs::message(QStringLiteral("Select program destination."));
        return false;
    }
    const qint64 row = phan_PROG;
    const int layer = VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0;
    ProgramSession &session = ProgramSession::current();
    const VAV_Program *edit = session.programEdit(layer);
    if (!edit || !edit->OK())
        return false;
    // A slot whose trimmed name equals the initial program's, whatever the case, is replaced
    // without asking. An answer other than OK leaves before the edit buffer or the slot is
    // touched.
    if (confirm) {
        VAV_Program initial;
        initial.INITIALIZE();
        const QString target = PHAN_P[size_t(row)]->trimName();
        if (initial.Name().compare(target, Qt::CaseInsensitive) != 0 &&
            Dialogs::choose(QStringLiteral("Replace ") + target + QLatin1Char('?'), true, true, true) !=
                Dialogs::OK)
            return false;
    }
    auto program = std::make_shared<VAV_Program>();
    program->CopyFrom(*edit);
    program->SetNameA(name);
    program->SetCat(category);
    // The edit buffer takes the name and category it was kept under, and
    // the phantom slot keeps what it holds now.
    session.changeEditKept(layer, program->Data);
    PHAN_P[size_t(row)] = program;
    Update_Row(row);
    selectPrograms({row});
    return true;
}

bool PhantomClass::Send_and_edit()
{
    if (!assert_BP() || !PHAN_P[size_t(phan_PROG)]->OK())
        return false;
    ModuleNew::SendCommandMessage(0, 1000, 0, 0);
    ZZZZZ::Send_Edit_Program(*PHAN_P[size_t(phan_PROG)], true);
    return true;
}

QString PhantomClass::sendRow(qint64 row)
{
    // An empty answer means there is nothing to report: CellClick passes on only a text that is
    // not empty.
    if (ProgramSession::current().filling() || row < 0 || row >= Programs || !PHAN_P[size_t(row)]->OK())
        return QString();
    // Nothing reaches the instrument: the edit buffer stays as it is and
    // the status does not claim a send.
    if (!SysexHooks::checkConnection())
        return QString();
    VAV_Program &program = *PHAN_P[size_t(row)];
    // A send that failed has said so; the status does not claim it.
    if (!ZZZZZ::Send_Edit_Program(program, true))
        return QString();
    Key_Piano_Module::Set_Silence();
    return QStringLiteral("Sent: ") + program.trimName();
}

// Only asks for the dump; no slot changes here.
void PhantomClass::menu_EditAddCurrentProgram()
{
    ZUR_MIDI_Module::req_DUMP_toPHAN();
}

// Each item pairs a text with the tag EXE_PROG_menu switches on, so the two have to change
// together; tag 0 is a separator. While ACTIVE is false, Copy is the one item offered.
QList<PhantomClass::MenuItem> PhantomClass::PROG_MenuItems() const
{
    QList<MenuItem> items;
    if (!assert_BP())
        return items;
    const QList<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return items;
    const QString name = PHAN_P[size_t(phan_PROG)]->Name();
    const bool several = rows.size() > 1;
    const QString range = several ? String_PhantomRange(rows.first(), rows.last()) : QString();
    if (ACTIVE)
        items << MenuItem{QStringLiteral("Add Current Program "), 5};
    items << MenuItem{several ? QStringLiteral("Copy: ") + range : QStringLiteral("Copy ") + name, 1};
    const QVector<std::shared_ptr<VAV_Program>> copied = hooks().copyBuffer();
    if (ACTIVE && !copied.isEmpty()) {
        QString text = QStringLiteral("Paste ") + copied.first()->trimName();
        if (copied.size() > 1)
            text += QStringLiteral("...") + copied.last()->trimName();
        items << MenuItem{text, 2};
    }
    if (ACTIVE) {
        items << MenuItem{QStringLiteral("-"), 0};
        items << MenuItem{
            several ? QStringLiteral("Initialize: ") + range : QStringLiteral("Initialize ") + name, 4};
    }
    return items;
}

void PhantomClass::EXE_PROG_menu(int tag)
{
    if (!assert_BP())
        return;
    switch (tag) {
    case 1:
        EXE_CopyFromPhantom();
        break;
    case 2:
        EXE_PasteToPhantom();
        break;
    case 4:
        EXE_InitializePhantom();
        break;
    case 5:
        menu_EditAddCurrentProgram();
        break;
    default:
        break;
    }
}

// Fills slots one after the other from phan_PROG on, whatever other rows are selected, and drops
// the entries that would run past the last slot.
void PhantomClass::EXE_PasteToPhantom()
{
    if (!ACTIVE || !assert_BP())
        return;
    const QVector<std::shared_ptr<VAV_Program>> copied = hooks().copyBuffer();
    if (copied.isEmpty())
        return;
    const qint64 first = phan_PROG;
    qint64 row = first;
    for (const std::shared_ptr<VAV_Program> &entry : copied) {
        if (row >= Programs)
            break;
        // An unusable entry takes up no slot: of three entries with the second unusable, pasted at
        // row 10, the others fill rows 10 and 11.
        if (!entry || !entry->OK())
            continue;
        // Copied once more, so that the buffer can be pasted again and a later rename in one slot
        // reaches neither the buffer nor another slot.
        auto program = std::make_shared<VAV_Program>();
        program->CopyFrom(*entry);
        PHAN_P[size_t(row)] = program;
        Update_Row(row);
        ++row;
    }
    // By now row stands one past the last filled slot, so the difference is the number stored: 12
    // - 10 selects rows 10 and 11.
    selectPrograms(runOf(first, row - first));
}
