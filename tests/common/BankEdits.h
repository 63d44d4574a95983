#pragma once

#include <QtGlobal>

#include <functional>

#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"

// What a test sets up in the banks goes in as the editor's copy alone, as a
// loaded bank file or a received program does: the program (or stack) at
// bank, place is changed as change does to a copy of it; an empty place
// starts from an empty record.
namespace BankEdits
{

inline void changeProgram(qint64 bank, qint64 place, const std::function<void(VAV_Program &)> &change)
{
    ProgramSession &session = ProgramSession::current();
    const auto changed = [&](int at) {
        VAV_Program record;
        if (const auto old = session.programAt(bank, at))
            record.CopyFrom(*old);
        if (at == place)
            change(record);
        return record;
    };
    const VAV_Program record = changed(int(place));
    // A record of another size than a program's is taken only with its bank.
    if (record.OK())
        session.storeInEditorOnly(bank, place, record.Data);
    else
        session.storeBankInEditorOnly(bank, changed);
}

inline void changeStack(bool split, qint64 bank, qint64 place,
                        const std::function<void(STK_Program &)> &change)
{
    ProgramSession &session = ProgramSession::current();
    STK_Program record(split ? 0 : 1);
    if (const auto old = session.stackAt(split, bank, place))
        record.CopyFrom(*old);
    change(record);
    session.storeStackInEditorOnly(split, bank, place, record.Data);
}

inline void setProgram(qint64 bank, qint64 place, const QByteArray &image)
{
    changeProgram(bank, place, [&image](VAV_Program &p) { p.Data = image; });
}

inline void setStack(bool split, qint64 bank, qint64 place, const QByteArray &image)
{
    ProgramSession::current().storeStackInEditorOnly(split, bank, place, image);
}

// A copy of the program at bank, place to change in a test; what it holds
// when it goes (at the end of the statement, for one a function returns)
// goes in as the editor's copy alone, when it changed.
class ProgramEdit : public VAV_Program
{
  public:
    ProgramEdit(qint64 bank, qint64 place) : bank_(bank), place_(place)
    {
        if (const auto old = ProgramSession::current().programAt(bank, place))
            CopyFrom(*old);
        was_ = Data;
    }
    ~ProgramEdit()
    {
        if (Data != was_ || Data.isNull() != was_.isNull())
            setProgram(bank_, place_, Data);
    }
    ProgramEdit(const ProgramEdit &) = delete;
    ProgramEdit &operator=(const ProgramEdit &) = delete;

  private:
    qint64 bank_;
    qint64 place_;
    QByteArray was_;
};

// The same for the stack at split or double bank, place.
class StackEdit : public STK_Program
{
  public:
    StackEdit(bool split, qint64 bank, qint64 place)
        : STK_Program(split ? 0 : 1), split_(split), bank_(bank), place_(place)
    {
        if (const auto old = ProgramSession::current().stackAt(split, bank, place))
            CopyFrom(*old);
        was_ = Data;
    }
    ~StackEdit()
    {
        if (Data != was_)
            setStack(split_, bank_, place_, Data);
    }
    StackEdit(const StackEdit &) = delete;
    StackEdit &operator=(const StackEdit &) = delete;

  private:
    bool split_;
    qint64 bank_;
    qint64 place_;
    QByteArray was_;
};

// A copy of the layer's program edit buffer to change in a test; what it
// holds when it goes goes in as the user's edit of the buffer, which still
// came from where it came from.
class ProgramEditBuffer : public VAV_Program
{
  public:
    explicit ProgramEditBuffer(int layer) : layer_(layer)
    {
        if (const VAV_Program *edit = ProgramSession::current().programEdit(layer))
            CopyFrom(*edit);
        LAYER = layer;
        was_ = Data;
    }
    ~ProgramEditBuffer()
    {
        if (Data != was_)
            ProgramSession::current().changeEdit(layer_, Data);
    }
    ProgramEditBuffer(const ProgramEditBuffer &) = delete;
    ProgramEditBuffer &operator=(const ProgramEditBuffer &) = delete;

  private:
    int layer_;
    QByteArray was_;
};

// The same for the stack edit buffer of mode (0 split, 1 double).
class StackEditBuffer : public STK_Program
{
  public:
    explicit StackEditBuffer(int mode) : STK_Program(mode), mode_(mode)
    {
        if (const STK_Program *edit = ProgramSession::current().stackEdit(mode))
            CopyFrom(*edit);
        was_ = Data;
    }
    ~StackEditBuffer()
    {
        if (Data != was_)
            ProgramSession::current().takeStackIntoEdit(mode_, Data);
    }
    StackEditBuffer(const StackEditBuffer &) = delete;
    StackEditBuffer &operator=(const StackEditBuffer &) = delete;

  private:
    int mode_;
    QByteArray was_;
};

} // namespace BankEdits
