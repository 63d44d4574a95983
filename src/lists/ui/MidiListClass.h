#pragma once

#include <QListWidget>
#include <QStringList>

class QPainter;

// A list of MIDI port names, row r for port r of the last enumeration, one
// row selected at a time, rows 22 pixels high drawn in the display's look:
// the port's number from 1 in amber, its name in white, a line under each
// row, black below the last.
class MidiListClass : public QListWidget
{
    Q_OBJECT
  public:
    explicit MidiListClass(QWidget *parent = nullptr);

    // The port name of each row.
    QStringList PortName;

    // Appends a row showing name.
    void add_Row(const QString &name);
    // Paints row into a cell of w x h.
    void ROW_DRAW(bool selected, qint64 row, QPainter &g, int w, int h) const;
    void Set_Ports_In();
    void Set_Ports_Out();
    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects a row without a user's action; -1 selects none.
    void selectRow(int row);

  signals:
    // The selected row changed, or the user chose the selected row again.
    void Change();

  protected:
    // Choosing the row that is already selected chooses its port again: a
    // port whose device went away and came back is opened anew that way.
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void fill(const QStringList &names, qint64 count);
};
