#pragma once

#include "library/ui/ChosenRowsList.h"

#include <QSize>
#include <QVector>
#include <QtGlobal>

#include <functional>

class Libraries;

// The 128 programs of the current bank of the edited layer, as the bank
// manager shows them. A choice of one row selects the program on the
// instrument (or, with the host's "Use Loaded Data" on, auditions the stored
// image); the context menu copies into the library's copy buffer, pastes from
// it, renames and initialises; rows are dragged and dropped through the
// program drag controller.
class ListBox_Prog_Class : public BankRowsList
{
    Q_OBJECT
  public:
    explicit ListBox_Prog_Class(Libraries &libraries, QWidget *parent = nullptr);

    // The tag this list's drags carry.
    static const QString &DragTag();

    // --- answered by the host ---
    // True: audition the stored image instead of selecting on the instrument.
    std::function<bool()> isAUTO;

    // The bank shown: the current bank of the edited layer.
    static qint64 bank();
    // Makes the row the current program (selected on the instrument or auditioned).
    void Action(qint64 row);
    bool assert_() const { return firstChosen() >= 0; }
    void EXE_CopyFromBank() override;
    void EXE_PasteToBank() override;
    void EXE_InitializeInBank() override;
    void EXE_RenameProgram() override;
    // The menu item texts the context menu would show (an empty text is no item).
    QStringList menuTexts() const override;

  protected:
    void makeCurrent(qint64 row) override;
    void chooseRow(qint64 row) override { Action(row); }

  private:
    // Paints every pixel of a cell of that size from g's origin.
    bool paintRow(QPainter &g, qint64 row, const QSize &cell);
    // The program library: its copy buffer is what the menu copies to and pastes from.
    Libraries &libraries_;
};

// Connects the list to the model's events with the list as the
// connections' context: a changed slot of the shown bank repaints its row.
void listenProgramBankList(ListBox_Prog_Class &list);
