#pragma once

#include "library/Library_StackClass.h"
#include "library/ui/LibraryListBox.h"
#include "stacks/PATCH_Class.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <vector>

template <> Library_StackClass *LibraryList<Library_StackClass>::lib() const;

// One category of the stack library, as the stack manager shows it: row i is
// entry i of the library's current category, drawn from a copy taken when the
// list was filled. A selection auditions the row when the host's "Auto
// Audition" is on; a row dragged out travels as "Lib Panel" with the entry in
// the library's drag buffer; stacks dragged from a stack bank are added to
// the shown category. After a change of the library or of the category shown
// the list raises ChangeCategory.
class ListBox_StackLib_Class : public LibraryList<Library_StackClass>
{
    Q_OBJECT
  public:
    static constexpr qint64 RowHeight = 40;
    // The tag of a row dragged out of this list.
    static const QString TagLib;

    explicit ListBox_StackLib_Class(Libraries &libraries, QWidget *parent = nullptr);

    // The rows' entries, copied when the list is filled.
    std::vector<PATCH_Class> PATCH;

    // --- display ---
    void fun_DisplayCat(qint64 cat) override;

    // --- audition ---
    void Action();
    // True when the row's stack went to the instrument's edit buffer.
    bool SEND(qint64 row);

    // --- commands ---
    void fun_Copy();
    void fun_Cut();
    void fun_Paste();
    void fun_DeleteCat();
    void RenameItem() override;
    // Stacks of the shown stack bank; cat -1 files each under its own category.
    void fun_AddProgramsFromBankToLIB(const QVector<qint64> &rows, qint64 cat);
    void fun_AddStack(const QByteArray &stack, qint64 cat);
    void fun_Add_FromDragToLib(qint64 cat);
    // Offers the current row's entry to the stack write window for the
    // current stack slot.
    void EXE_WriteStackFromLib();
    // A drop of this list's row on a stack bank list: offers the dragged
    // entry (not whatever row is current here) for slot, the row under the
    // drop; nothing for another tag, no row or an empty drag buffer.
    static bool EXE_WriteDraggedStack(Libraries &libraries, const DragItem &item, qint64 slot);

  signals:
    // The height the rows need (40 per row and a 10-pixel strip); the host
    // caps it to its window.
    void setHeight(qint64 height);

  protected:
    void copySelected() override { fun_Copy(); }
    void pasteCopied() override { fun_Paste(); }
    QString copyRange() const override { return lib()->copy_RangeString(true); }
    void addCopies(qint64 category) override;
    void startDrag(Qt::DropActions supportedActions) override;

  private:
    bool paintRow(QPainter &g, qint64 row);
};

// Connects the list to the model's events with the list as the
// connections' context: a change of the stack library shows the category again.
void listenStackLibraryList(ListBox_StackLib_Class &list);
