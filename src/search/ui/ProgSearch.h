#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include "search/SearchList.h"

#include <QComboBox>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CwkBut;
class LedCheckClass;
class QLabel;

// The type-ahead search box: one row for every program or stack that fits
// the search type. Picking a row, or typing a row's whole text (the box
// completes what is typed), selects that program or stack on the
// instrument and reports it with FOUND.
class VIMSearchCombo : public QComboBox
{
    Q_OBJECT
  public:
    explicit VIMSearchCombo(QWidget *parent = nullptr);

    static constexpr int Capacity = 2561;

    QVector<qint64> ENO;
    QStringList ITEMZ;
    qint64 SearchMode = -1;
    qint64 ListUBound = -1;

    void PREPARESEARCH(qint64 type, qint64 value);
    qint64 FindSelected(const QString &text) const;
    void SEARCH(qint64 index);

  signals:
    void FOUND(qint64 bank, qint64 slot, const QString &name);
    void CloseIt();
    void Changing(qint64 value);
    void CHANGED();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // True when the key closes the window (it is then used up).
    bool takeKey(QKeyEvent *key);
    void Event_Change(int row);
    void Event_TextChanged(const QString &text);
    void pick(qint64 row);
    bool building_ = false;
    SearchList::Rows rows_;
    // The row last selected on the instrument from this list; -1 for none.
    qint64 selected_ = -1;
};

// "Search": finds a program of the six user banks, or a stack of the
// current mode's first stack bank when a whole stack is edited, by name,
// number, category, bank or group, and makes it the current one. It opens
// with the last search type; closing discards it.
class ProgSearch : public AboveAsking<QWidget>, public SingleWindow<ProgSearch>
{
    Q_OBJECT
    friend class SingleWindow<ProgSearch>;

  public:
    ~ProgSearch() override;

    // Shows the window, making it the first time.
    static void showSearch();

    QLabel *STAT1;
    QLabel *STAT;
    QComboBox *SearchBy;
    VIMSearchCombo *SearchBox_prg;
    QLabel *Categ;
    LedCheckClass *LocCheck;
    CwkBut *ButSend;

    void startSearch(qint64 row);
    void SearchBox_prg_FOUND(qint64 bank, qint64 slot, const QString &name);
    void Categ_MouseDown();
    void LocCheck_Clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    ProgSearch();
    void Event_Open();
};
