#pragma once

#include <QMainWindow>
#include <QTimer>

class IntroCon;

// A small stand-in for the main editor window until the editor itself is
// built: it hosts the splash and About panel, the Preferences and About
// commands, the edit-buffer request after the splash, and the quit question.
class EditX : public QMainWindow
{
    Q_OBJECT
  public:
    static EditX &instance();
    static bool exists();
    static void destroy();

    IntroCon *IntroPanel;
    QTimer TimerIntr;
    QTimer Timer1;

    void Event_Open();
    bool FilePreferences_Action();
    bool About_Action();
    bool Debug_Window_Action();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    EditX();
};
