#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <functional>

// The small drawn box that stands for one library category: its name on the
// left (lit while the pointer is over it, blue when it is the host's current
// category) and its entry count on the right. The box holds no library data:
// it asks its host for every text and colour at each drawing, reports
// clicks, hovers and drags, and leaves drops to its host.
class CatBox_Class : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int BoxWidth = 210;
    static constexpr int NameWidth = 170;
    static constexpr int CountWidth = 40;

    // index is the box's place in its host's row of boxes (its category).
    explicit CatBox_Class(qint64 index = 0, QWidget *parent = nullptr);

    qint64 Index = 0;
    // The name's colour: white, lit while the pointer is over the box.
    QColor textcolor = QColor(0xFFFFFF);
    // The drawing the box paints, made anew each time.
    QImage BackG;

    // --- answered by the host; unanswered: an empty text, black, 0 ---
    std::function<QString()> GetCaption;
    std::function<QString()> getNumOfItems;
    std::function<QColor()> getBackColor;
    std::function<qint64()> getCurCat;
    // A drop on the box: the host acts on the dragged tag.
    std::function<void(const QString &tag)> DropObject;

    void refreshMe();
    void DrawLab();
    bool PopUp(qint64 x, qint64 y);

  signals:
    void MouseEnterCnt();
    void MouseDown_Name();
    void MouseDown_NUM();
    void PopUp_Name(qint64 x, qint64 y);
    void PopUp_Num(qint64 x, qint64 y);
    void Notify(const QString &text);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
