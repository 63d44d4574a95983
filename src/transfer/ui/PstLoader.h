#pragma once

#include "base/ui/SingleWindow.h"
#include "files/FilesSession.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <memory>

#include "base/Hook.h"
#include "transfer/StagedBanks.h"

class Libraries;
class List_BoxClass;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class VAV_Class;

// "Bank Loader": stages whole banks from the factory data, an all-user-data
// file or a SysEx file, lists them, and sends them bank by bank. Source
// buttons on the left, the listing in the middle, destinations on the right.
// The staged set lives as long as the window; it reaches the editor's banks
// and the instrument only through a confirmed send, message by message as
// the group transmission sends it.
class PstLoader : public QMainWindow, public SingleWindow<PstLoader>
{
    Q_OBJECT
    friend class SingleWindow<PstLoader>;

  public:
    static constexpr int Width = 842;
    static constexpr int Height = 578;

    ~PstLoader() override;

    struct Hooks {
        // Keys that reach the window and no control play notes.
        Hook<void(const QString &key)> playKey{"PstLoader::playKey"};
    };
    static Hooks &hooks();

    // --- filling ---
    // An all-user-data block; with preselection 0 to 5 a single staged
    // program bank is offered for that bank. "No VA-Z8 Programs Data found
    // in this file!" for a block too short to read.
    void Load_UserData(const QByteArray &data, const QString &title, qint64 preselection);
    // The messages of the SysEx session's SysexC; never preselects.
    void Load_SysexToBanks(const QString &title, qint64 bank);
    // A set a file load staged (FilesSession::current().LoadedSet).
    void Load_Set(std::shared_ptr<VAV_Class> set, const QString &title, qint64 preselection);

    // --- choosing ---
    void button_Source(qint64 bank);
    void button_Destination(qint64 bank);
    void display_Content(qint64 bank);
    void display_SPLIT_Content(qint64 bank);
    void display_DOUBLE_Content(qint64 bank);
    void PushL_Action(int index);
    void PushA_Action(int index);
    void PushSPLL_Action(int index);
    void PushDBLL_Action(int index);
    void PushSPLA_Action(int index);
    void PushDBLA_Action(int index);

    // --- copying and auditioning ---
    // The menu of the listed program bank at (x, y) of the listing.
    void Select_Program_in_Bank(int x, int y);
    void CopyFrom_Bank(qint64 bank);
    // The selected rows of the listing, in ascending order.
    QVector<qint64> selectedRows() const;

    // --- sending ---
    void PushSend_Action();
    void PushAll_Action();
    void Send_Program_Bank(qint64 source, qint64 destination);
    void Send_All();
    void Send_Stack_Bank(bool isSplit, qint64 bank);

    // --- menu ---
    bool FileLoadAllData_Action();
    bool FileLoadProgramBank_Action();
    bool FileLoadSysexFile_Action();
    bool FileQuit_Action();

    void ResizeMe();

    qint64 source_Bank = -1;
    qint64 destin_Bank = -1;
    std::shared_ptr<VAV_Class> OXE;

    QWidget *Content = nullptr;
    QLabel *StatC = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    std::array<QPushButton *, StagedBanks::ProgramButtons> PushL{};
    std::array<QLabel *, StagedBanks::ProgramButtons> NoP{};
    std::array<QPushButton *, StagedBanks::ProgramButtons> PushA{};
    std::array<QPushButton *, StagedBanks::SplitButtons> PushSPLL{};
    std::array<QLabel *, StagedBanks::SplitButtons> NoSPLP{};
    std::array<QPushButton *, StagedBanks::SplitButtons> PushSPLA{};
    std::array<QPushButton *, StagedBanks::DoubleButtons> PushDBLL{};
    std::array<QLabel *, StagedBanks::DoubleButtons> NoDBLP{};
    std::array<QPushButton *, StagedBanks::DoubleButtons> PushDBLA{};
    QTableWidget *LDbank = nullptr;
    List_BoxClass *ContList = nullptr;
    // In the destination column: why no program bank is offered there.
    QLabel *LoadToNote = nullptr;
    QPushButton *PushSend = nullptr;
    QPushButton *PushAll = nullptr;
    QPushButton *ButClose = nullptr;

    // The program bank whose source button is held down and shown, or -1.
    qint64 listedProgramBank() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit PstLoader(Libraries &libraries);
    // The program library its Copy files programs into.
    Libraries &libraries_;
    void makeControls();
    void makeMenu();
    void reset_ALL();
    void Sort_Data(qint64 preselection);
    void listBank(StagedBanks::Kind kind, qint64 bank);
    void clearProgramChoice();
    // Hands the messages to the group transmission window, which stores
    // each one in the editor's banks as it sends it.
    void transmit(const QVector<QByteArray> &groups);
};
