#pragma once

#include "library/Library_Class.h"
#include "library/ui/LibraryListBox.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <memory>

class VAV_Program;

template <> Library_Class *LibraryList<Library_Class>::lib() const;

// One category of the program library, as the bank manager shows it: row i
// is entry i of the library's current category. Entries are auditioned on
// selection (the host's "Auto Audition" on) or by the send icon drawn in the
// row; the commands add, move, delete, copy, paste, rename, write entries
// into the bank and import program files. After every change of the library
// or of the category shown the list raises ChangeCategory.
class ListBox_ProgLib_Class : public LibraryList<Library_Class>
{
    Q_OBJECT
  public:
    explicit ListBox_ProgLib_Class(Libraries &libraries, QWidget *parent = nullptr);

    // The target category of the host's move command.
    qint64 Cur_MoveTo = 0;

    // --- answered by the host ---
    // The selected slot of the host's bank list, -1 for none.
    std::function<qint64()> getCurProgram;
    std::function<qint64()> getParentHeight;

    // --- display ---
    void fun_DisplayCat(qint64 cat) override;
    void setHeight();
    bool Assert() const;
    // The send icon of a row, in cell coordinates.
    QRectF sendIconRect() const;

    // --- audition ---
    void SEND(qint64 row);
    void Change_LibSelection(qint64 row);
    void send_LibSelection(qint64 row);

    // --- commands ---
    void fun_CopyProgramsFromLib();
    void fun_Add_FromCopyToLib(qint64 cat);
    void fun_DeleteCurrentCat();
    void fun_New_Library();
    void RenameItem() override;
    void fun_Add_Program(const QByteArray &image, qint64 cat);
    void fun_Add_ProgramsFromBankToLIB(const QVector<qint64> &rows, qint64 bank, qint64 cat);
    void fun_Add_ProgramsToCat(const QVector<std::shared_ptr<const VAV_Program>> &programs, qint64 cat);
    bool fun_Add_BankToLib();
    void EXE_WriteProgramsFromLib();

    // --- import ---
    // Asks for a library, program, bank or SysEx file and adds its
    // programs; true only when programs were added.
    bool Load_LibraryPrg_Import_As(const QString &name = QString());
    bool Load_Program_Single_to_Lib(const QByteArray &content);
    bool Load_LibraryPrgSysex_File(const QByteArray &content);
    // Reads content by its kind (library, single program, SysEx); says why
    // when nothing could be read from it.
    bool importContent(const QByteArray &content, const QString &fileName);

  protected:
    void copySelected() override { fun_CopyProgramsFromLib(); }
    void pasteCopied() override { fun_Add_FromCopyToLib(cat()); }
    QString copyRange() const override { return lib()->Copy_RangeString(true); }
    void addCopies(qint64 category) override;
    // A click on a row's send icon sends that row while Auto Audition is off.
    bool pressRow(QMouseEvent *event) override;

  private:
    bool paintRow(QPainter &g, qint64 row);
    void onSelection();
};

// Connects the list to the model's events with the list as the
// connections' context: a change of the library shows the category again.
void listenProgramLibraryList(ListBox_ProgLib_Class &list);
