#include "model/ProgramSession.h"

#include "model/ModelEvents.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newUpdateModule.h"

ProgramSession::ProgramSession()
{
    PAMP.fill(-1);
}

ProgramSession::~ProgramSession() = default;

ProgramSession::ProgramRef ProgramSession::programAt(qint64 bank, qint64 place) const
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || place < 0 ||
        place >= Declaration_Module::PlaceCount)
        return nullptr;
    return OB_PROG[size_t(bank)][size_t(place)];
}

void ProgramSession::createEditBuffers()
{
    for (qint64 layer = 0; layer < 2; ++layer) {
        auto edit = std::make_shared<VAV_Program>();
        edit->LAYER = layer;
        edit->INITIALIZE();
        EVL_EDIT[size_t(layer)] = edit;
        STK_EDIT[size_t(layer)] = std::make_shared<STK_Program>(layer);
        // The initial program is the editor's own: nothing is lost when it goes.
        settleEdit(int(layer), false);
    }
}

void ProgramSession::fillBanks(int first, int last)
{
    for (int bank = qMax(first, 0); bank <= qMin(last, Declaration_Module::BankCount - 1); ++bank) {
        for (int place = 0; place < 128; ++place) {
            auto program = std::make_shared<VAV_Program>();
            program->INITIALIZE();
            OB_PROG[size_t(bank)][size_t(place)] = program;
        }
    }
}

void ProgramSession::settleEdit(int layer, bool fromSlot)
{
    if (layer != 0 && layer != 1)
        return;
    const auto &edit = EVL_EDIT[size_t(layer)];
    settledEdit[size_t(layer)] = edit ? edit->Data : QByteArray();
    if (fromSlot)
        slotKnown[size_t(layer)] = true;
}

bool ProgramSession::editChanged(int layer) const
{
    if (layer != 0 && layer != 1)
        return false;
    const auto &edit = EVL_EDIT[size_t(layer)];
    return edit && edit->Data != settledEdit[size_t(layer)];
}

void ProgramSession::selectionChanged(int layer) const
{
    emit ModelEvents::instance().selectionChanged(layer);
}

bool ProgramSession::AddTopKid(const VAV_Program &program)
{
    if (!program.OK() || TopKidsCount < 0 || TopKidsCount >= TopKidsSize)
        return false;
    auto copy = std::make_shared<VAV_Program>();
    copy->CopyFrom(program);
    TopKids[size_t(TopKidsCount)] = copy;
    ++TopKidsCount;
    emit ModelEvents::instance().topOffspringChanged();
    return true;
}

void ProgramSession::ClearTopKids()
{
    TopKidsCount = 0;
    emit ModelEvents::instance().topOffspringChanged();
}
