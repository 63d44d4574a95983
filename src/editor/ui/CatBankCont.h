#pragma once

#include <QWidget>

#include <array>

class CwkBut;
class List_Box_Class;
class QLabel;
class QLineEdit;
class QPainter;

// A count under a category button: how many programs of the user banks
// carry that category, counted afresh at every repaint.
class CatCountCanvas : public QWidget
{
    Q_OBJECT
  public:
    CatCountCanvas(qint64 index, QWidget *parent);
    const qint64 Index;

  signals:
    void Paint(CatCountCanvas *canvas, QPainter &g);

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// The category face of the bank area: the programs of the six user banks in
// one list, by category, by bank, or with unison or the arpeggiator on. A
// count stands under every category button; a status line names what the
// list shows and how many rows it holds; a row selects that program on the
// instrument for the layer in use.
class CatBankCont : public QWidget
{
    Q_OBJECT
  public:
    explicit CatBankCont(QWidget *parent = nullptr);

    static constexpr int Categories = 26;
    static constexpr int BankButtons = 5;
    static constexpr int Counts = 28;

    // The category last right-clicked, kept for a rename in place.
    qint64 CatToChange = 0;

    // --- controls ---
    CwkBut *ButC(qint64 index) const;
    CwkBut *ButB(qint64 index) const;
    CatCountCanvas *CanCatNo(qint64 index) const;
    QLabel *Stat() const { return stat_; }
    QLineEdit *CatText() const { return catText_; }
    CwkBut *ButUNIS() const { return butUNIS_; }
    CwkBut *ButARP() const { return butARP_; }
    List_Box_Class *ListCat() const { return listCat_; }

    // --- handlers ---
    void ButC_OpenMe(CwkBut *button);
    void ButC_Changed(CwkBut *button);
    bool ButC_Pop_Right(CwkBut *button);
    void ButB_OpenMe(CwkBut *button);
    void ButB_Changed(CwkBut *button);
    void ButUNIS_OpenMe();
    void ButUNIS_Changed();
    void ButARP_OpenMe();
    void ButARP_Changed();
    bool CatText_KeyDown(const QString &key);
    bool ListCat_CellBackgroundPaint(QPainter &g, qint64 row, qint64 column);
    bool ListCat_CellTextPaint(QPainter &g, qint64 row, qint64 column, qint64 x, qint64 y);
    qint64 ListCat_get_BankNo(qint64 row) const;
    qint64 ListCat_get_ProgNo(qint64 row) const;
    void ListCat_ACTION(qint64 bank, qint64 program);
    void CanCatNo_Paint(CatCountCanvas *canvas, QPainter &g);

    // The programs of the user banks whose category is category.
    static qint64 getCatNum(qint64 category);
    // The rename field: nothing is renamed here, the Program Bank Manager renames categories.
    void CatText_Show();
    void CatText_Hide();
    // The category buttons take the library's current labels.
    void setCategoryCaptions();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void CreateControls();
    // The status line after a fill: prefix, caption, and the rows listed.
    void showStatus(const QString &prefix, const CwkBut *button);
    void drawRow(QPainter &g, qint64 row, bool selected);

    std::array<CwkBut *, Categories> butC_{};
    std::array<CwkBut *, BankButtons> butB_{};
    std::array<CatCountCanvas *, Counts> canCatNo_{};
    QLabel *stat_ = nullptr;
    QLineEdit *catText_ = nullptr;
    CwkBut *butUNIS_ = nullptr;
    CwkBut *butARP_ = nullptr;
    List_Box_Class *listCat_ = nullptr;
};

// Connects the browser to the model's events with the browser as the
// connections' context: changed banks repaint the counts and the rows,
// renamed categories relabel the buttons, a new selection moves the list's.
void listenCategoryBrowser(CatBankCont &browser);
