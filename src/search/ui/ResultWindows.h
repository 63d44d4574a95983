#pragma once

#include "base/ui/SingleWindow.h"

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

// The duplicates of one program: its lines drawn on a black face under a
// title that names the program. Closing discards it.
class FindDupl : public QWidget, public SingleWindow<FindDupl>
{
    Q_OBJECT
    friend class SingleWindow<FindDupl>;

  public:
    QStringList SFD;
    void show_Me(const QString &heading, const QStringList &lines);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    FindDupl();
};

// The stacks that use one program, in a text area the user may copy from.
// Closing discards it.
class FindStackAss : public QWidget, public SingleWindow<FindStackAss>
{
    Q_OBJECT
    friend class SingleWindow<FindStackAss>;

  public:
    QPlainTextEdit *ED;
    void show_Me(const QString &heading, const QStringList &lines);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    FindStackAss();
};
