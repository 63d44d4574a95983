#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

#include "base/Hook.h"
#include "lists/drag_Class_Stk.h"

class VAV_Program;
class PhantomClass;

// The program drag-and-drop controller. A drag start copies the selected
// programs into the controller and gives the drag item only a tag naming the
// kind of source list; the drop rule of the target list reads the tag and
// acts on the copies: it exchanges two programs of one list, overwrites bank
// slots (each written to the instrument at once), adds to the library or
// the generator's kept list, or ignores the drop. Every rule ends with the
// controller empty, except a "No" to the question of a bank list.
//
// The target is the row under the pointer when the drag was dropped; a drop
// on no row (empty space below the rows) writes nothing. A drag that ends
// anywhere empties the payload, so no later drop can write stale programs.
class drag_Class_Prg
{
  public:
    // The tags, compared as whole texts.
    static const QString TagBank;    // the bank manager's bank list
    static const QString TagBrowser; // a list of the bank browser
    static const QString TagLib;     // the library list
    static const QString TagPhantom; // the phantom program list
    static const QString TagTop;     // the generator's kept offspring
    static const QString TagKids;    // the generator's offspring
    static constexpr qint64 Capacity = 1001;

    // What the controller needs of the floors above it; the wiring place
    // installs them.
    struct Hooks {
        // Appends a copy of the image to the library category (byte 124 set to it).
        Hook<void(const QByteArray &image, qint64 category)> libraryAdd{"drag_Class_Prg::libraryAdd"};
        // Entry item of the library category; empty when there is none.
        Hook<QByteArray(qint64 category, qint64 item)> libraryItem{"drag_Class_Prg::libraryItem"};
        Hook<void(qint64 category, qint64 item, const QByteArray &image)> libraryReplace{
            "drag_Class_Prg::libraryReplace"};
    };
    static Hooks &hooks();

    std::vector<std::shared_ptr<const VAV_Program>> DRAG;
    qint64 DRAG_COUNT = 0;
    qint64 exBn_A = -1;
    qint64 exPr_A = -1;
    qint64 exBn_B = -1;
    qint64 exPr_B = -1;

    // Empty: no programs, the four slot fields unset.
    void reset();
    // The row where the drag started; a negative row changes nothing.
    void Source_A(qint64 bank, qint64 row);
    // The row under the pointer; a negative row (no row there) unsets it.
    void Source_B(qint64 bank, qint64 row);
    // Appends a copy of the program (clear: empties the payload first). A
    // full payload or a program without a whole image takes nothing.
    void add_Program(const VAV_Program &program, bool clear);

    // --- drag starts: true when the drag starts with item's text set ---
    // A bank list (tag TagBank or TagBrowser) of bank: the selected rows' programs.
    bool drag_row_PRG(const QList<int> &selectedRows, DragItem &item, const QString &tag, qint64 bank,
                      qint64 row);
    // The library list showing category.
    bool drag_row_LIBLIST(const QList<int> &selectedRows, DragItem &item, qint64 category, qint64 row);
    // The phantom program list of the shown phantom bank of store (none:
    // null, and no drag).
    bool drag_row_PHAN(PhantomClass *store, const QList<int> &selectedRows, DragItem &item, qint64 row);
    // The generator's kept offspring and its offspring.
    bool drag_row_TOPKIDS(const QList<int> &selectedRows, DragItem &item, qint64 row);
    bool drag_row_KIDS(const QList<int> &selectedRows, DragItem &item, qint64 row);

    // --- drop rules ---
    // A bank list of bank whose own drags carry tag. Answers the row the
    // list should select afterwards, -1 for none.
    qint64 drop_toBanks(const DragItem &item, qint64 bank, const QString &tag);
    // Exchanges bank slots A and B, both read before either is written.
    void Drag_End();
    // The library list (tag TagLib, the shown category) or a category box
    // (its category, tag = the item's text).
    void drop_toLibList(const DragItem &item, qint64 category, const QString &tag);
    void Drag_End_Lib(qint64 category);
    // A category box: any program drag but the library's adds its programs
    // to the category. True for a loaded library drag: the library list then
    // moves its selected entries there (the controller is emptied either way).
    bool drop_toLibCat(const DragItem &item, qint64 category);
    // The phantom program list of store (none: null, and nothing is stored).
    void drop_toPhantom(PhantomClass *store, const DragItem &item);
    void add_ToPhantom(PhantomClass *store);
    void Drag_End_Phan(PhantomClass *store);
    void drop_toTopKids(const DragItem &item);
    // True when a drop with tag on a list whose own tag is own is to be
    // ignored (an empty payload, the own tag, anything not a program tag
    // taken there); all but the empty payload empty the controller.
    bool DRAG_CANCEL(const QString &tag, const QString &own);

    // True for the tags program drags carry.
    static bool isProgramDrag(const QString &text);
    // The first line of the drag picture and the second ("... " and the
    // last name, empty for one program).
    QStringList pictureLines() const;

  private:
    bool start(const QList<int> &selectedRows, DragItem &item, const QString &tag,
               const std::function<std::shared_ptr<const VAV_Program>(qint64 row)> &programAt);
    // A drop that could write a bank the instrument does not take: says so.
    static bool refuseBank(qint64 bank);
};

namespace List_Module
{

// The program controller of the lists session.
drag_Class_Prg &DRAG_P();
// A drag ended, wherever it was dropped: both controllers are emptied.
void dragEnded();

} // namespace List_Module
