#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The view mode of the lists that show programs of the instrument's banks,
// one for all of them: expanded (0, 48-pixel rows), names only (1, 20) and
// names and categories (any other value, 32). The mode lives in the row
// height only; every run starts expanded.
namespace NewLibrary_Module
{

// The model name that windows put into their titles and texts.
extern const QString SYNTH_NAME;

// The row height of a mode: 48 for 0, 20 for 1, 32 for any other value.
qint64 rowsHeightFor(qint64 mode);
// Takes the mode's row height and announces it to the lists that follow
// the view mode.
void Change_List_View_Mode(qint64 mode);
// The row height of the current mode (the lists session keeps it).
qint64 RowsHeight();

// Announces a switch of the view mode.
class ViewMode : public QObject
{
    Q_OBJECT
  public:
    static ViewMode &instance();

  signals:
    void changed(qint64 mode);
};

} // namespace NewLibrary_Module
