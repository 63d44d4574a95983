#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include <array>
#include <span>

class ArrowButton;
class CatBox_Class;
class CwkBut;
class LedCheckClassLb;
class Libraries;
class LibraryListBox;
class QLabel;
class QWidget;

// What the Program Bank Manager and the Stack Manager build and show alike
// around their library list; each window keeps its own layout and commands.
namespace ManagerParts
{

// The controls both managers have and lay out alike: the library's
// buttons, the two audition LEDs, the arrows between the lists, the category
// column and its title. They carry the Program Bank Manager's names; the
// Stack Manager hands them out under its own.
struct ControlParts {
    QLabel *Stat = nullptr;
    QLabel *CurCLab = nullptr;
    CwkBut *but_Lib_LOAD = nullptr;
    CwkBut *but_Lib_AddCur = nullptr;
    CwkBut *but_Lib_NEW = nullptr;
    CwkBut *PushEdL = nullptr;
    CwkBut *PushEdB = nullptr;
    CwkBut *but_Lib_SAVE = nullptr;
    CwkBut *but_Lib_IMPORT = nullptr;
    LedCheckClassLb *AutoBLD = nullptr;
    LedCheckClassLb *AutoLAA = nullptr;
    ArrowButton *but_ARROW_toLib = nullptr;
    ArrowButton *but_ARROW_toBank = nullptr;
    std::array<CatBox_Class *, 30> CatBox{};
};

// Lines up, left to right from the bank list, 16 pixels apart: the two
// arrows, the first 26 category boxes (shown, one below the other from the
// bank list's top), then the library list and its title; the add button is
// centred over the boxes.
void placeColumn(ControlParts &controls, const QWidget &bankList, QWidget &libraryList);

// The shared controls with each manager's two lists: its library (right)
// and its bank (left).
template <typename LibraryList, typename BankList> struct Controls : ControlParts {
    LibraryList *LibGrid = nullptr;
    BankList *PrgGrid = nullptr;

    void placeColumn() { ManagerParts::placeColumn(*this, *PrgGrid, *LibGrid); }
};

// A caption of the form: "-" until it is set, one pixel size, one colour,
// vertically centred.
QLabel *label(QWidget *parent, const QRect &at, int pixels, bool bold, const QColor &colour,
              Qt::Alignment align);

// The category column after a change of the library or of the category
// shown: the list shows the category, the title names it, and the offered
// boxes count their entries again.
void showCategory(const Libraries &libraries, LibraryListBox &list, QLabel &title,
                  std::span<CatBox_Class *const> boxes, qint64 category);

} // namespace ManagerParts
