#pragma once

#include "library/ui/ChosenRowsList.h"

#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <memory>

class Libraries;
class STK_Program;

// The 128 stacks of the current stack bank (split banks in split mode,
// double banks otherwise), one 40-pixel row per slot drawn from the editor's
// copy as it is painted. A selection selects the stack on the instrument, or
// with the host's "Use Loaded Data" on sends the row's stack to the stack
// edit buffer; the commands copy, paste, rename and initialise the clicked
// rows; the selected rows are dragged out as "Bank Preset" and a stack
// library row dropped on a slot is offered for that slot. Only a choice of
// one row selects: rows added or taken away with Shift or Ctrl select no
// stack and ask the instrument for nothing.
class ListBox_StackProg_Class : public BankRowsList
{
    Q_OBJECT
  public:
    static constexpr qint64 RowHeight = 40;
    static const QString TagBank;

    explicit ListBox_StackProg_Class(Libraries &libraries, QWidget *parent = nullptr);

    bool Blocked = false;

    // --- answered by the host ---
    // The state of "Use Loaded Data".
    std::function<bool()> isAuto;

    bool Assert() const;
    void Action(qint64 row);
    void setListindex(qint64 row);
    QStringList menuTexts() const override;
    void EXE_CopyFromBank() override;
    void EXE_PasteToBank() override;
    void EXE_RenameProgram() override;
    void EXE_InitializeInBank() override;
    // The stack a row shows.
    static std::shared_ptr<const STK_Program> displayed(qint64 row);

  protected:
    void makeCurrent(qint64 row) override;
    void chooseRow(qint64 row) override { Action(row); }
    void startDrag(Qt::DropActions supportedActions) override;

  private:
    // The question's title and text for writing slots first to last.
    static QStringList replaceTexts(qint64 first, qint64 last);
    qint64 dropRow_ = -1;
    bool paintRow(QPainter &g, qint64 row);
    // The stack library: its copy buffer and the stacks dragged from it.
    Libraries &libraries_;
};
