#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// One split or double stack: the instrument's 150-byte stack image.
// Byte 1 is the stack type (2 split, 3 double), byte 2 the category,
// 3 to 22 the name, 64/65 and 96/97 bank and place of the lower and upper
// programs. This holds what the program model relies on; the stack
// record's own messages and files build on it.
class STK_Program
{
public:
    static constexpr int ImageSize = 150;

    // kind 0 makes a split stack, 1 a double stack.
    explicit STK_Program(qint64 kind = 0);

    QByteArray Data;
    bool Dirty = false;

    bool OK() const { return Data.size() == ImageSize; }
    // 2 when byte 1 is 2, else 3.
    qint64 get_Type() const;
    QString Name();
    QString trimName();
    qint64 Cat();
    void SetCat(qint64 cat);
    QString Category();

    // Bank and place of the lower / upper layer program; 255 reads as 0.
    qint64 lowerBank() const;
    qint64 lowerProg() const;
    qint64 upperBank() const;
    qint64 upperProg() const;

    void Write(qint64 bank, qint64 place);
    void Display_Stack();
    void set_LOWER_Program();
    void set_UPPER_Program();

    // Sending a stack to the instrument is the stack messages' work; until they
    // are in place the store goes through this hook (tests record it).
    static std::function<void(STK_Program &, qint64 bank, qint64 place)> writeHook;

private:
    quint8 byteAt(int i) const;
};
