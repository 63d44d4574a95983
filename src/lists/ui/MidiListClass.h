#pragma once

#include <QListWidget>
#include <QStringList>

// A list of MIDI port names, row r for port r of the last enumeration, one
// row selected at a time, rows 22 pixels high on a dark ground.
class MidiListClass : public QListWidget
{
    Q_OBJECT
  public:
    explicit MidiListClass(QWidget *parent = nullptr);

    // The port name of each row.
    QStringList PortName;

    void Set_Ports_In();
    void Set_Ports_Out();
    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects a row without a user's action; -1 selects none.
    void selectRow(int row);

  signals:
    // The selected row changed.
    void Change();

  private:
    void fill(const QStringList &names, qint64 count);
};
