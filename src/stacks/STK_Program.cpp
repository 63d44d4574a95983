/*
 * Wraps a 150-byte stack image and brings the two programs it refers to into the edit buffers.
 * Name() and Cat() clean bad bytes in Data while reading, so a mere display can change the image.
 * Loading a layer goes from the reference bytes through the program banks to the edit buffer, then
 * to that layer's display.
 */
#include "stacks/STK_Program.h"

#include "library/Patch_Man_Module.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

std::function<void(STK_Program &, qint64, qint64)> STK_Program::writeHook;

STK_Program::STK_Program(qint64 kind) : Data(ImageSize, char(0))
{
    Data[1] = char(kind == 1 ? 3 : 2);
    for (int k = 3; k <= 22; ++k)
        Data[k] = ' ';
}

quint8 STK_Program::byteAt(int i) const
{
    return i >= 0 && i < Data.size() ? quint8(Data.at(i)) : quint8(0);
}

qint64 STK_Program::get_Type() const
{
    return byteAt(1) == 2 ? 2 : 3;
}

QString STK_Program::Name()
{
    QByteArray name(20, ' ');
    for (int k = 0; k < 20; ++k) {
        const int at = 3 + k;
        if (at >= Data.size())
            break;
        // Bytes below 20 are replaced in Data itself, not just in the returned text; 20 to 31 pass
        // unchanged.
        if (quint8(Data.at(at)) < 20)
            Data[at] = ' ';
        name[k] = Data.at(at);
    }
    return QString::fromLatin1(name);
}

QString STK_Program::trimName()
{
    return Name().trimmed();
}

qint64 STK_Program::Cat()
{
    if (Data.size() <= 2)
        return 0;
    // SetCat() does no range check, so a category of 30 is stored and then reset to 0 by the next
    // read here.
    if (quint8(Data.at(2)) > 25) {
        Data[2] = 0;
        return 0;
    }
    return quint8(Data.at(2));
}

void STK_Program::SetCat(qint64 cat)
{
    if (Data.size() > 2)
        Data[2] = char(cat & 0xFF);
}

QString STK_Program::Category()
{
    return Patch_Man_Module::categoryLabel(Cat());
}

static qint64 layerRef(quint8 b)
{
    // Bank and place are mapped separately: 255 and 12 read as bank 0, place 12.
    return b == 255 ? 0 : b;
}

qint64 STK_Program::lowerBank() const { return layerRef(byteAt(64)); }
qint64 STK_Program::lowerProg() const { return layerRef(byteAt(65)); }
qint64 STK_Program::upperBank() const { return layerRef(byteAt(96)); }
qint64 STK_Program::upperProg() const { return layerRef(byteAt(97)); }

void STK_Program::Write(qint64 bank, qint64 place)
{
    if (writeHook)
        writeHook(*this, bank, place);
    Program_Module::UpdateStackBanks(bank);
}

void STK_Program::Display_Stack()
{
    Program_Module::set_Name_Stack_LCD(Name(), Category(), newStackModule::cur_STK_P());
}

static void loadLayer(qint64 layer, qint64 bank, qint64 prog)
{
    auto source = Declaration_Module::programAt(bank, prog);
    auto edit = Declaration_Module::EVL_EDIT[layer];
    // Leaving before the assignments keeps the current bank and place matched to the edit buffer
    // when there is no program to load.
    if (!source || !edit)
        return;
    Program_Module::Cur_SBn[layer] = bank;
    Program_Module::Cur_SPr[layer] = prog;
    edit->CopyFrom(*source);
    if (layer == 0)
        edit->Display_A_Sound();
    else
        edit->Display_B_Sound();
}

void STK_Program::set_LOWER_Program()
{
    loadLayer(0, lowerBank(), lowerProg());
}

void STK_Program::set_UPPER_Program()
{
    loadLayer(1, upperBank(), upperProg());
}
