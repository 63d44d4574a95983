#pragma once

#include <QWidget>

#include <array>

#include "base/Hook.h"

class EnvClass;
class OLEDClass;
class Section_Class;

// The panel of one program layer: its fourteen sections, the two envelope
// graphs inside the envelope section and the display inside the programmer.
class EditACon : public QWidget
{
    Q_OBJECT
  public:
    explicit EditACon(QWidget *parent = nullptr);

    qint64 LYR = 0;
    qint64 mLeft = -1;
    qint64 mTop = -1;
    qint64 mWidth = 10;
    qint64 mHeight = 10;
    float mScale = 0;

    // A dropped file goes to the single-program loader (installed by the file layer).
    static Hook<void(const QString &path)> &dropProgramFile();
    // Told after every arrangement (the editor area's scroll bar and side panel).
    std::function<void()> arranged;

    Section_Class *ParSection(qint64 i) const;
    EnvClass *EnvA(qint64 i) const;
    OLEDClass *OLED() const { return oled_; }

    // The open step: the layer is decided (OpenMe) before the sections take their lists.
    void Event_Open();
    void setVoiceBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void SetEnvelopes_A();
    void SetEnvelopes_B();
    void ArrangeEdit(qint64 n);
    void ScaleVoice();

  signals:
    void OpenMe();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    std::array<Section_Class *, 15> sections_{};
    std::array<EnvClass *, 2> env_{};
    OLEDClass *oled_;
    void loadEnvelope(EnvClass *graph, qint64 first);
};
