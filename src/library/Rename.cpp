#include "library/Rename.h"

#include <QByteArray>

#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "model/ModelEvents.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "sysex/SysexHooks.h"

namespace Rename
{

namespace
{
void nameStack(STK_Program &stack, const QString &name)
{
    const QByteArray bytes = nameBytes(name);
    for (int k = 0; k < 20 && 3 + k < stack.Data.size(); ++k)
        stack.Data[3 + k] = bytes.at(k);
}
} // namespace

QString storableName(const QString &typed)
{
    QString kept;
    for (const QChar c : typed) {
        if (kept.size() == NameLength)
            break;
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            kept += c;
    }
    return kept;
}

QByteArray nameBytes(const QString &name)
{
    return name.left(20).toLatin1().leftJustified(20, ' ', true);
}

void apply(const Target &t, const QString &typed)
{
    const QString name = storableName(typed);
    auto &events = ModelEvents::instance();
    const QString &mode = t.Typex;
    if (mode == QLatin1String("BN")) {
        auto program = ProgramSession::current().programAt(t.BankX, t.ProgX);
        if (!program)
            return;
        // A user bank's slot takes the new name once the write has left
        // (with no output it keeps the old one); any other bank keeps it in
        // the editor's copy, and the user is told so.
        VAV_Program renamed;
        renamed.CopyFrom(*program);
        renamed.SetNameA(name);
        renamed.SetCat(t.categX);
        ProgramActs::changeStoredProgram(renamed, t.BankX, t.ProgX, QStringLiteral("name"));
    } else if (mode == QLatin1String("BNSTK")) {
        const bool split = VAV_Mode_Module::is_SPLIT();
        auto stack = newStackModule::stackAt(split, t.BankX, t.ProgX);
        if (!stack)
            return;
        // The slot takes the new name and category once the write has left;
        // with no output it keeps the old ones.
        STK_Program renamed(split ? 0 : 1);
        renamed.CopyFrom(*stack);
        nameStack(renamed, name);
        renamed.SetCat(t.categX);
        StackActs::Write(ProgramSession::current(), renamed, t.BankX, t.ProgX);
    } else if (mode == QLatin1String("LL")) {
        if (t.libraries && t.libraries->PLIB)
            t.libraries->PLIB->set_Name(t.BankX, t.ProgX, name);
    } else if (mode == QLatin1String("SN")) {
        auto snap = t.libraries ? QSnapShots::at(*t.libraries, t.ProgX) : nullptr;
        if (!snap)
            return;
        snap->SetNameA(name);
        snap->SetCat(t.categX);
        emit events.snapshotsChanged();
    } else if (mode == QLatin1String("ED")) {
        const int layer = VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
        const VAV_Program *edit = ProgramSession::current().programEdit(layer);
        if (!edit)
            return;
        // The edit buffer takes the name once the renamed program has left,
        // as an edit of it.
        VAV_Program renamed;
        renamed.CopyFrom(*edit);
        renamed.SetNameA(name);
        renamed.SetCat(t.categX);
        ProgramSession::current().sendChangedEdit(layer, renamed.Data);
    } else if (mode == QLatin1String("STKED")) {
        const STK_Program *stack = ProgramSession::current().stackEdit(newStackModule::getSM() == 1 ? 1 : 0);
        if (!stack)
            return;
        // The stack edit buffer takes the name once the renamed stack has
        // left; sending also shows it on the stack panel again.
        STK_Program renamed(newStackModule::getSM() == 1 ? 1 : 0);
        renamed.CopyFrom(*stack);
        renamed.SetNameA(name);
        renamed.SetCat(t.categX);
        StackActs::Send_Edit_DATA(ProgramSession::current(), renamed, true);
    } else if (mode == QLatin1String("PATCHLL")) {
        if (t.libraries && t.libraries->SLIB)
            t.libraries->SLIB->Set_Name(t.categX, t.ProgX, name);
    } else if (mode == QLatin1String("PHAN")) {
        // The work program takes the name; Update_Row puts it into the
        // selected bank's data and refreshes the program list.
        if (!t.phantoms || t.ProgX < 0 || t.ProgX >= PhantomClass::Programs)
            return;
        t.phantoms->PHAN_P[size_t(t.ProgX)]->SetNameA(name);
        t.phantoms->Update_Row(t.ProgX);
    }
}

} // namespace Rename
