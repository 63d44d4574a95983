#include "lists/ui/MidiListClass.h"

#include "midi/MIDI_Module.h"

#include <QFont>
#include <QGuiApplication>

MidiListClass::MidiListClass(QWidget *parent) : QListWidget(parent)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    setFont(f);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideMiddle);
    setStyleSheet(
        QStringLiteral("QListWidget { background: #1E1E1E; color: #F0F0F0; border: 1px solid #8A8A8A; }"
                       "QListWidget::item { padding-left: 4px; }"
                       "QListWidget::item:selected { background: #3F6FB5; color: #FFFFFF; }"));
    connect(this, &QListWidget::itemSelectionChanged, this, &MidiListClass::Change);
}

void MidiListClass::fill(const QStringList &names, qint64 count)
{
    clear();
    PortName.clear();
    for (qint64 r = 0; r < count; ++r) {
        const QString name = names.value(r + 1);
        PortName.append(name);
        auto *item = new QListWidgetItem(name, this);
        item->setSizeHint(QSize(0, 22));
        item->setToolTip(name);
    }
}

void MidiListClass::Set_Ports_In()
{
    fill(MIDI_Module::MIDIPORT_IN_NAME, MIDI_Module::MIDIPORT_IN_COUNT);
}

void MidiListClass::Set_Ports_Out()
{
    fill(MIDI_Module::MIDIPORT_OUT_NAME, MIDI_Module::MIDIPORT_OUT_COUNT);
}

int MidiListClass::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void MidiListClass::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}
