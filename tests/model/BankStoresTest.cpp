#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "ModelRecorder.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"

namespace
{

class BankStores : public ModelTest
{
  protected:
    BankStores() : ModelTest(true) {}
};

// Every store of the program session says which kept bank it changed, so
// the stored banks are written soon whatever the caller tells the lists;
// one refused outside the banks, or a sent stack in a bank the instrument
// does not keep, says nothing.
TEST_F(BankStores, EveryStoreSaysWhichBankItChanged)
{
    ProgramSession &session = ProgramSession::current();
    const QByteArray program = VAV_Program().Data;
    const QByteArray stack = STK_Program(1).Data;
    using Written = ProgramSession::Written;
    struct Case {
        const char *what;
        std::function<bool()> store;
        // The kind announced (-1 none), and its bank.
        int kind;
        int bank;
    } cases[] = {
        {"a sent program",
         [&] {
             return session.sendAndStore(SysexMessage::programDump(2, 7, program),
                                         {{Written::Program, 2, 7, program}});
         },
         0, 2},
        {"a program of the editor's copy", [&] { return session.storeInEditorOnly(4, 0, program); }, 0, 4},
        {"a whole program bank",
         [&] { return session.storeBankInEditorOnly(3, [](int) { return VAV_Program(); }); }, 0, 3},
        {"a sent split stack",
         [&] {
             return session.sendAndStore(SysexMessage::stackDump(1, 9, stack),
                                         {{Written::SplitStack, 1, 9, stack}});
         },
         ModelEvents::Split, 1},
        {"a double stack of the editor's copy",
         [&] { return session.storeStackInEditorOnly(false, 2, 3, stack); }, ModelEvents::Double, 2},
        {"a whole double stack bank",
         [&] { return session.storeStackBankInEditorOnly(false, 5, [](int) { return STK_Program(1); }); },
         ModelEvents::Double, 5},
        {"a sent stack into a factory stack bank",
         [&] {
             return session.sendAndStore(SysexMessage::stackDump(2, 9, stack),
                                         {{Written::SplitStack, 2, 9, stack}});
         },
         -1, 0},
        {"a program outside the banks", [&] { return session.storeInEditorOnly(25, 0, program); }, -1, 0},
        {"a stack outside the banks", [&] { return session.storeStackInEditorOnly(true, 0, 128, stack); }, -1,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy programs(&ModelEvents::instance(), &ModelEvents::programBankStored);
        QSignalSpy stacks(&ModelEvents::instance(), &ModelEvents::stackBankStored);
        EXPECT_EQ(c.store(), c.kind >= 0);
        QList<QList<QVariant>> expectPrograms, expectStacks;
        if (c.kind == 0)
            expectPrograms = {{c.bank}};
        else if (c.kind > 0)
            expectStacks = {{c.kind, c.bank}};
        EXPECT_EQ(QList<QList<QVariant>>(programs), expectPrograms);
        EXPECT_EQ(QList<QList<QVariant>>(stacks), expectStacks);
    }
}

} // namespace
