#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class CwkVirCont;

// Shows one program of the six user banks by bank, group and place with its
// name; a click offers all 768 by bank, the wheel steps through them, across
// banks too. It only records the choice and raises Changed: the owner acts.
class GroupPrgClass : public QWidget
{
    Q_OBJECT
  public:
    explicit GroupPrgClass(QWidget *parent = nullptr);

    static constexpr qint64 LastBank = 5;
    static constexpr qint64 LastPlace = 127;

    // The owner's tag for the part of a program this picker chooses.
    qint64 Group_Type = 0;
    qint64 gBank = 0;
    qint64 gProg = 0;
    qint64 gLayer = 0;
    qint64 msX = 0;
    // Index in the owner's control array.
    qint64 Index = 0;

    void SelectItem(qint64 bank, qint64 prog);
    // Moves the choice by step places; from place 0 down it goes on at the
    // last place of the bank before, past 127 up at place 0 of the next.
    // Nothing happens at either end of the six banks.
    void Increment(qint64 step);
    void PopUp_gMenu();
    QString get_BankProg() const;
    QString get_LayerName() const;
    void reDraw(bool erase = false);
    // The picture the picker shows, at its size.
    QImage Paint_Me() const;

  signals:
    void Changed();
    void MouseEnter();
    void MouseExit();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

// One program parameter shown and edited on its own, outside the panels:
// the hosted panel control edits and sends it as on the panel, and after a
// gesture the slider shows the value the parameter table holds.
class Single_Class : public QWidget
{
    Q_OBJECT
  public:
    explicit Single_Class(QWidget *parent = nullptr);
    ~Single_Class() override;

    qint64 LayerType = 0;
    std::unique_ptr<CwkVirCont> XarV;

    void InitializeSC(qint64 index, qint64 section, const QString &caption, qint64 left, qint64 top,
                      qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind, qint64 valueText,
                      qint64 nrpn, float scale);
    // Shows value (limited to the range); with send it also goes out as a
    // panel edit would. The first argument is not used.
    void Par_SetValue(qint64 unused, qint64 value, bool send);
    void reDraw(bool erase = false);

  signals:
    void Changed();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    qint64 tableValue() const;
    void resync();
    bool pressed_ = false;
};

// A 12 x 12 lock: a click flips it between open and locked.
class PM_lock_Class : public QWidget
{
    Q_OBJECT
  public:
    explicit PM_lock_Class(QWidget *parent = nullptr);

    bool ON() const { return mON; }
    void setON(bool on);
    void reDraw(bool erase = false);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    bool mON = false;
};
