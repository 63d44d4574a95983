#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

#include "base/Hook.h"

// Bookkeeping of program edits for undo: a description per recorded change
// and the captions the main window would show. No program data is stored
// and nothing is undone.
class UndoClass
{
  public:
    UndoClass();

    std::array<QString, 201> Description;
    QByteArray DATA_U;
    QByteArray DATA_R;
    qint64 previous_ParNo = -1;
    qint64 previous_Desc = -1;
    bool Reseted = false;

    void Reset();
    void ResetTotal();
    void Add_Param(qint64 parNo);
    void Add_Once(qint64 key, const QString &desc);
    void Add_mParams(qint64 n, const QString &desc);
    void Add_Data(const QString &desc);
    void Function_Undo() {}
    void Function_Redo() {}

    // The caption of parameter parNo's panel control; installed by the
    // parameter table's owner, tests install their own.
    static inline Hook<QString(qint64 parNo)> captionOf{"UndoClass::captionOf"};
    // Where the captions go: the main window's undo and redo menu items.
    static inline Hook<void(const QString &)> setMenuUndo{"UndoClass::setMenuUndo"};
    static inline Hook<void(const QString &)> setMenuRedo{"UndoClass::setMenuRedo"};

    // Slot of the newest record: size of DATA_U / 512 - 1.
    qint64 recordSlot() const;

  private:
    void Data_U_Add() {}
    void record(const QString &desc);
};
