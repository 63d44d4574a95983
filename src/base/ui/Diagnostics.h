#pragma once

#include "base/ui/SingleWindow.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <array>

#include "base/Hook.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QLabel;
class QTreeWidget;

// "Debug": print helpers for text, numbers and hex dumps of sent and
// received messages, with Copy (the transfer log) and Clear.
class DebugWin : public QWidget, public SingleWindow<DebugWin>
{
    Q_OBJECT
    friend class SingleWindow<DebugWin>;

  public:
    QPushButton *BevelButton1;
    QPlainTextEdit *Text1;
    QPushButton *BevelButton2;
    QString DebStr;

    void Print(const QString &s);
    void PrintI(qint64 n);
    void PrintS(const QString &s);
    void PrintIL(qint64 n);
    void PrintC(qint64 a, qint64 b, qint64 c);
    void PrintX(const QByteArray &s);
    void PrintXL(const QByteArray &s, qint64 count);
    void PrintXR(const QByteArray &s);
    void PrintXS(const QByteArray &s);
    void ClearD();
    void BevelButton1_Action();
    void BevelButton2_Action();

  protected:
    void resizeEvent(QResizeEvent *) override;

  private:
    DebugWin();
    void append(const QString &text);
};

// "Compare data": two successive captures of the stack record side by side,
// the differing bytes flagged, and a log of received-parameter texts.
class DebugStackData : public QWidget, public SingleWindow<DebugStackData>
{
    Q_OBJECT
    friend class SingleWindow<DebugStackData>;

  public:
    std::array<QByteArray, 2> debDAT;
    bool TOG = false;
    // True from the window's making until it is closed: received parameter
    // texts are logged into it meanwhile.
    bool DebWin_SK = false;
    // Whether the window is there and still capturing.
    static bool capturing() { return exists() && instance().DebWin_SK; }
    QTreeWidget *ListX;
    QPushButton *BevelButton1;
    QTimer Timer1;
    QPushButton *BevelButton2;
    QLabel *StatT;
    QListWidget *ListC;

    void Compare(const QByteArray &data);
    void Compare1(const QByteArray &data);
    void addToList(const QString &line);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void Timer1_Action();

    // The stack edit-buffer request; the SysEx layer installs it.
    static inline Hook<void()> requestStackEditBuffer{"DebugStackData::requestStackEditBuffer"};
    // Name and NRPN of the stack panel's control for a byte offset.
    static inline Hook<QString(int offset)> captionOf{"DebugStackData::captionOf"};
    static inline Hook<qint64(int offset)> nrpnOf{"DebugStackData::nrpnOf", -1};

  protected:
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;

  private:
    DebugStackData();
    ~DebugStackData() override;
    void compare(const QByteArray &data, bool separated);
};

// "Unknown SysEx": the latest received message that no handler took.
class FindSyx : public QWidget, public SingleWindow<FindSyx>
{
    Q_OBJECT
    friend class SingleWindow<FindSyx>;

  public:
    QPlainTextEdit *ED;
    void PrintSX(const QByteArray &data);

  private:
    FindSyx();
};
