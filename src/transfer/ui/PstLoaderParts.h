#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// The Bank Loader's controls: where its rows stand and how its bank buttons,
// count labels and bank listing are made and drawn.
namespace PstLoaderParts
{

constexpr int SourceLeft = 7;
constexpr int CountLeft = 101;
constexpr int DestinationLeft = 626;
constexpr int ListLeft = 146;
constexpr int ListTop = 60;
constexpr int ListWidth = 470;

// Program rows 30 pixels apart from 60; split and double rows take turns
// below them, double banks 4 and 5 last.
constexpr int programTop(int bank)
{
    return 60 + 30 * bank;
}
constexpr int splitTop(int bank)
{
    return 243 + 60 * bank;
}
constexpr int doubleTop(int bank)
{
    return bank < 4 ? 273 + 60 * bank : 483 + 30 * (bank - 4);
}

// A label in the system font at 11 px; centred for the count labels.
QLabel *label(QWidget *parent, const QString &text, const QRect &place, bool centred);
// A 90 x 18 bank button that is held down by code to show a choice; it
// takes no keyboard focus.
QPushButton *bankButton(QWidget *parent, const QString &caption, const QPoint &at);
// The listing of one bank: "No.", "Program", "Category", rows 18 high,
// several rows selectable, black cells with the three column colours, and
// black text on the highlight for the current and the selected rows.
QTableWidget *bankListing(QWidget *parent);
// The width of the summary's name column in that list's font: the widest
// name a summary row can have ("Bank: 1 VA-Z8" ... "Factory Binaural"),
// with the margins of its cell.
int summaryNameWidth(const QWidget &list);

} // namespace PstLoaderParts
