/*
 * Stages banks of programs, splits and doubles in one shared set, OXE, and lets the user list,
 * copy, audition or send them. The loading methods call reset_ALL, fill or replace OXE, and end in
 * Sort_Data, which shows the buttons of the banks that hold something. Source buttons then fill
 * the listing from OXE, while destination buttons pick a target for SEND or, for stacks, send at
 * once. The sends gather message groups from OXE and pass through transmit, which puts them in the
 * SysEx session before opening the transmission window. A program send needs both source_Bank and
 * destin_Bank, where -1 means not chosen.
 */
#include "transfer/ui/PstLoader.h"

#include "base/Dialogs.h"
#include "files/File_Manager.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "model/BankNames.h"
#include "model/Program_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/PstLoaderParts.h"
#include "widgets/ui/List_BoxClass.h"
#include <QVector>

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace
{

// Kept outside the window, so hooks set before it opens, or between two openings, stay in force.
PstLoader::Hooks loaderHooks;

} // namespace

PstLoader::Hooks &PstLoader::hooks()
{
    return loaderHooks;
}

PstLoader::PstLoader(Libraries &libraries) : libraries_(libraries)
{
    // Closing destroys the window, and with it this window's hold on the staged set.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bank Loader"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeMenu();
    Content = new QWidget(this);
    Content->setMinimumSize(836, Height);
    Content->installEventFilter(this);
    setCentralWidget(Content);
    makeControls();
    // The methods here dereference OXE without a test, so it must never be null. That is why an
    // empty set stands in until a load, again after reset_ALL, and when Load_Set is given none.
    OXE = std::make_shared<VAV_Class>();
    // The menu bar takes its height from the main window, so it is added here to leave Content its
    // full Height.
    resize(Width, Height + menuBar()->sizeHint().height());
    show();
}

PstLoader::~PstLoader()
{
    forgetInstance();
}

void PstLoader::makeMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    auto item = [&](const char *name, const QString &text, bool (PstLoader::*handler)()) {
        QAction *a = file->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // The handlers return a bool to suit other callers; the menu drops it.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    item("FileLoadAllData", QStringLiteral("Load All VA-Z8 Data"), &PstLoader::FileLoadAllData_Action);
    item("FileLoadProgramBank", QStringLiteral("Load Program Bank"), &PstLoader::FileLoadProgramBank_Action);
    item("FileLoadSysexFile", QStringLiteral("Load Sysex File"), &PstLoader::FileLoadSysexFile_Action);
    file->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    QAction *quit = item("FileQuit", QStringLiteral("&Quit"), &PstLoader::FileQuit_Action);
    // Closes this window only: the shortcut belongs to it while it is in front.
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    quit->setShortcutContext(Qt::WindowShortcut);
}

void PstLoader::makeControls()
{
    using namespace PstLoaderParts;
    StatC = label(Content, QStringLiteral("-"), QRect(11, 8, 655, 16), false);
    StaticText1 = label(Content, QStringLiteral("Data Banks:"), QRect(11, 36, 75, 16), false);
    StaticText2 = label(Content, QStringLiteral("Contents:"), QRect(145, 36, 117, 16), false);
    StaticText3 = label(Content, QStringLiteral("Load to:"), QRect(626, 36, 75, 16), false);
    // Source button, count and destination of a bank share one index and one row. The index is
    // captured by value, so each button goes on reporting its own bank after the loop has ended.
    for (int i = 0; i < StagedBanks::ProgramButtons; ++i) {
        const QString caption = Declaration_Module::BankProgName(i);
        PushL[size_t(i)] = bankButton(Content, caption, QPoint(SourceLeft, programTop(i)));
        NoP[size_t(i)] = label(Content, QStringLiteral("0"), QRect(CountLeft, programTop(i), 35, 18), true);
        PushA[size_t(i)] = bankButton(Content, caption, QPoint(DestinationLeft, programTop(i)));
        // Destinations start hidden; Sort_Data shows them once a load has staged something to send
        // there.
        PushA[size_t(i)]->hide();
        connect(PushL[size_t(i)], &QPushButton::clicked, this, [this, i] { PushL_Action(i); });
        connect(PushA[size_t(i)], &QPushButton::clicked, this, [this, i] { PushA_Action(i); });
    }
    for (int j = 0; j < StagedBanks::SplitButtons; ++j) {
        const QString caption = Declaration_Module::BankStackNameBUT(true, j);
        PushSPLL[size_t(j)] = bankButton(Content, caption, QPoint(SourceLeft, splitTop(j)));
        NoSPLP[size_t(j)] = label(Content, QStringLiteral("0"), QRect(CountLeft, splitTop(j), 35, 18), true);
        PushSPLA[size_t(j)] = bankButton(Content, caption, QPoint(DestinationLeft, splitTop(j)));
        PushSPLA[size_t(j)]->hide();
        connect(PushSPLL[size_t(j)], &QPushButton::clicked, this, [this, j] { PushSPLL_Action(j); });
        connect(PushSPLA[size_t(j)], &QPushButton::clicked, this, [this, j] { PushSPLA_Action(j); });
    }
    for (int k = 0; k < StagedBanks::DoubleButtons; ++k) {
        const QString caption = Declaration_Module::BankStackNameBUT(false, k);
        PushDBLL[size_t(k)] = bankButton(Content, caption, QPoint(SourceLeft, doubleTop(k)));
        NoDBLP[size_t(k)] = label(Content, QStringLiteral("0"), QRect(CountLeft, doubleTop(k), 35, 18), true);
        PushDBLA[size_t(k)] = bankButton(Content, caption, QPoint(DestinationLeft, doubleTop(k)));
        PushDBLA[size_t(k)]->hide();
        connect(PushDBLL[size_t(k)], &QPushButton::clicked, this, [this, k] { PushDBLL_Action(k); });
        connect(PushDBLA[size_t(k)], &QPushButton::clicked, this, [this, k] { PushDBLA_Action(k); });
    }

    LDbank = bankListing(Content);
    // Qt delivers mouse presses in a table to its viewport, so the filter has to sit there and not
    // on LDbank itself.
    LDbank->viewport()->installEventFilter(this);
    ContList = new List_BoxClass(Content);
    ContList->setColumnCount(3);
    ContList->setGeometry(ListLeft, ListTop, ListWidth, 471);
    ContList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ContList->hide();

    LoadToNote = label(Content, QString(),
                       QRect(DestinationLeft, programTop(0), 200, programTop(5) + 18 - programTop(0)), false);
    LoadToNote->setWordWrap(true);
    LoadToNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LoadToNote->hide();

    PushSend = bankButton(Content, QStringLiteral("SEND"), QPoint(732, 60));
    // bankButton makes buttons that stay down when clicked; SEND is a plain push button, so this
    // is turned off again.
    PushSend->setCheckable(false);
    PushSend->hide();
    connect(PushSend, &QPushButton::clicked, this, &PstLoader::PushSend_Action);
    PushAll = new QPushButton(QStringLiteral("Send to Oridinal Locations"), Content);
    PushAll->setGeometry(414, 543, 200, 24);
    connect(PushAll, &QPushButton::clicked, this, &PstLoader::PushAll_Action);
    ButClose = new QPushButton(QStringLiteral("Done"), Content);
    ButClose->setGeometry(732, 543, 80, 24);
    ButClose->setDefault(true);
    connect(ButClose, &QPushButton::clicked, this, &QWidget::close);
}

bool PstLoader::eventFilter(QObject *watched, QEvent *event)
{
    // ButClose is created last in makeControls. Once it is set, the other controls that ResizeMe
    // moves exist too; a resize of Content before that is passed over.
    if (watched == Content && event->type() == QEvent::Resize && ButClose)
        ResizeMe();
    // A contextual click on a listed program bank opens its menu and
    // changes no selection; on a stack bank it is an ordinary click.
    if (LDbank && watched == LDbank->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && listedProgramBank() >= 0) {
            // The press is in viewport coordinates, which begin below the heading, while
            // Select_Program_in_Bank maps its point from LDbank. Without this step the menu would
            // open too high by the height of the heading.
            const QPoint at = LDbank->viewport()->mapTo(LDbank, mouse->position().toPoint());
            Select_Program_in_Bank(at.x(), at.y());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keeps the bottom buttons at the lower edge and gives the rest of the height to the lists. With
// Content 578 high the buttons go to y 542, and the listing, which starts at 60, becomes 478 high
// and ends at 538, four pixels above them. ButClose must move first, as PushAll takes its y from
// it.
void PstLoader::ResizeMe()
{
    const int w = Content->width();
    const int h = Content->height();
    ButClose->move(w - 90, h - 36);
    PushAll->move(PushAll->x(), ButClose->y());
    LDbank->resize(LDbank->width(), h - LDbank->y() - 40);
    ContList->resize(ContList->width(), LDbank->height());
}

void PstLoader::keyPressEvent(QKeyEvent *event)
{
    // A main window, unlike a dialog, does not close on Escape by itself.
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Home:
        QMainWindow::keyPressEvent(event);
        return;
    default:
        break;
    }
    // The empty test must come first, since at(0) needs a character. Keys whose text is a control
    // character, such as Return, are not printable and fall through to the normal handling.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        hooks().playKey(event->text());
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- filling ---

void PstLoader::reset_ALL()
{
    LDbank->hide();
    // A new set is put in place and the old one is not emptied, because Load_Set may have taken it
    // from a caller who still shares it.
    OXE = std::make_shared<VAV_Class>();
    source_Bank = -1;
    destin_Bank = -1;
    // Destinations belong to what a load staged: none stays live for the
    // next load, which shows those of its own banks.
    auto release = [](auto &sources, auto &counts, auto &destinations) {
        for (size_t i = 0; i < sources.size(); ++i) {
            sources[i]->hide();
            sources[i]->setChecked(false);
            destinations[i]->hide();
            destinations[i]->setChecked(false);
            counts[i]->hide();
        }
    };
    release(PushL, NoP, PushA);
    release(PushSPLL, NoSPLP, PushSPLA);
    release(PushDBLL, NoDBLP, PushDBLA);
    PushSend->hide();
    PushAll->hide();
    LoadToNote->hide();
    LDbank->setRowCount(0);
    ContList->clear();
}

void PstLoader::Load_UserData(const QByteArray &data, const QString &title, qint64 preselection)
{
    StatC->setText(title);
    // The previous set is dropped before the data is read. If reading fails, the window therefore
    // shows the new title and no banks.
    reset_ALL();
    QString note;
    if (!StagedBanks::LoadUserData(data, *OXE, &note)) {
        Dialogs::message(QStringLiteral("No VA-Z8 Programs Data found in this file!"));
        return;
    }
    Sort_Data(preselection);
    if (!note.isEmpty())
        Dialogs::message(note);
}

// The second argument is ignored and -1 goes on to Sort_Data. With no collection in the session,
// the empty set from reset_ALL is what gets shown.
void PstLoader::Load_SysexToBanks(const QString &title, qint64)
{
    reset_ALL();
    if (SysexSession::current().SysexC)
        LoadSysexCollection(*SysexSession::current().SysexC, *OXE);
    StatC->setText(title);
    Sort_Data(-1);
}

void PstLoader::Load_Set(std::shared_ptr<VAV_Class> set, const QString &title, qint64 preselection)
{
    StatC->setText(title);
    reset_ALL();
    // This must follow reset_ALL, which would otherwise replace the given set with an empty one. A
    // null set leaves that empty one in place.
    if (set)
        OXE = std::move(set);
    Sort_Data(preselection);
}

void PstLoader::Sort_Data(qint64 preselection)
{
    // StagedBanks works out what to offer; the rest of this method only puts that layout on the
    // screen. Program destinations appear all together or not at all, as a program bank may go to
    // another number, while a stack destination appears only beside its own filled source.
    const StagedBanks::Layout layout = StagedBanks::Sort_Data(*OXE, preselection);
    if (layout.programDestinations)
        for (QPushButton *b : PushA)
            b->show();
    PushAll->setVisible(layout.sendAll);
    LoadToNote->setText(layout.partialNote);
    LoadToNote->setVisible(!layout.partialNote.isEmpty());
    auto showCounts = [](const auto &counts, auto &sources, auto &labels, auto *destinations) {
        for (size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] <= 0)
                continue;
            sources[i]->show();
            labels[i]->setText(QString::number(counts[i]));
            labels[i]->show();
            if (destinations)
                (*destinations)[i]->show();
        }
    };
    // Program destinations were dealt with above, so none are passed. The null pointer carries a
    // type because the lambda must deduce one and compile the indexing that it then skips.
    showCounts(layout.programs, PushL, NoP, static_cast<decltype(PushA) *>(nullptr));
    showCounts(layout.splits, PushSPLL, NoSPLP, &PushSPLA);
    showCounts(layout.doubles, PushDBLL, NoDBLP, &PushDBLA);

    ContList->clear();
    ContList->setHeaderHidden(true);
    ContList->setColumnWidth(0, 10);
    ContList->setColumnWidth(1, PstLoaderParts::summaryNameWidth(*ContList));
    auto addRow = [this](const QString &name, const QString &count) {
        auto *row = new QTreeWidgetItem(ContList);
        row->setText(1, name);
        row->setText(2, count);
    };
    addRow(QString(), QString());
    addRow(QString(), QString());
    for (const StagedBanks::SummaryRow &row : layout.rows)
        addRow(row.name, row.count);
    ContList->show();
    // The source has to be set before the destination: button_Source clears destin_Bank, so the
    // other order would lose the preselected destination.
    if (layout.source >= 0)
        button_Source(layout.source);
    if (layout.destination >= 0)
        button_Destination(layout.destination);
    show();
    raise();
    activateWindow();
    if (!layout.hiddenNote.isEmpty())
        Dialogs::message(layout.hiddenNote);
}

// --- choosing ---

void PstLoader::button_Source(qint64 bank)
{
    // A bank outside the buttons is ignored and the earlier choice stands.
    if (bank < 0 || bank >= StagedBanks::ProgramButtons)
        return;
    // A click has already toggled the button before this runs. Clicking bank 2 while it is held
    // down would release it; the loop presses it again and releases the others, so exactly one
    // stays down.
    for (size_t i = 0; i < PushL.size(); ++i)
        PushL[i]->setChecked(qint64(i) == bank);
    // Another source is another choice: the destination is chosen again
    // for it.
    source_Bank = bank;
    if (destin_Bank >= 0)
        PushA[size_t(destin_Bank)]->setChecked(false);
    // If SEND is already showing it remains so, and PushSend_Action asks for a destination until
    // one is chosen again.
    destin_Bank = -1;
    display_Content(bank);
}

void PstLoader::button_Destination(qint64 bank)
{
    if (bank < 0 || bank >= StagedBanks::ProgramButtons)
        return;
    for (size_t i = 0; i < PushA.size(); ++i)
        PushA[i]->setChecked(qint64(i) == bank);
    destin_Bank = bank;
    // SEND stands beside the chosen destination: for bank 2 that is y 120, from 60 + 30 * 2.
    PushSend->move(PushSend->x(), PushA[size_t(bank)]->y());
    PushSend->show();
}

void PstLoader::listBank(StagedBanks::Kind kind, qint64 bank)
{
    ContList->hide();
    LDbank->hide();
    // Going through zero rows discards the old cells and their selection before the new bank is
    // filled in.
    LDbank->setRowCount(0);
    LDbank->setRowCount(VAV_Class::Slots);
    for (int slot = 0; slot < VAV_Class::Slots; ++slot) {
        // value(c) gives an empty text for a missing cell, so a row with fewer than three texts is
        // still filled.
        const QStringList cells = StagedBanks::listRow(*OXE, kind, bank, slot);
        for (int c = 0; c < 3; ++c)
            LDbank->setItem(slot, c, new QTableWidgetItem(cells.value(c)));
    }
    // ListingCell paints the current row as chosen even when it is not selected, so the current
    // cell is cleared as well as the selection.
    LDbank->setCurrentItem(nullptr);
    LDbank->clearSelection();
    LDbank->scrollToTop();
    LDbank->show();
}

void PstLoader::display_Content(qint64 bank)
{
    listBank(StagedBanks::Kind::Program, bank);
}

void PstLoader::display_SPLIT_Content(qint64 bank)
{
    listBank(StagedBanks::Kind::Split, bank);
}

void PstLoader::display_DOUBLE_Content(qint64 bank)
{
    listBank(StagedBanks::Kind::Double, bank);
}

void PstLoader::PushL_Action(int index)
{
    button_Source(index);
}

void PstLoader::PushA_Action(int index)
{
    button_Destination(index);
}

// Lets go of the program source and destination before a stack bank is used. With no source button
// held, listedProgramBank gives -1, so a right click on a stack listing opens no program menu.
void PstLoader::clearProgramChoice()
{
    for (size_t i = 0; i < PushL.size(); ++i) {
        PushL[i]->setChecked(false);
        PushA[i]->setChecked(false);
    }
    source_Bank = -1;
    destin_Bank = -1;
    PushSend->hide();
}

void PstLoader::PushSPLL_Action(int index)
{
    clearProgramChoice();
    // The click left the button down; it is released because stack buttons act at once and hold no
    // choice.
    PushSPLL[size_t(index)]->setChecked(false);
    display_SPLIT_Content(index);
}

void PstLoader::PushDBLL_Action(int index)
{
    clearProgramChoice();
    PushDBLL[size_t(index)]->setChecked(false);
    display_DOUBLE_Content(index);
}

// A stack bank goes back to its own number only, so there is no source to pick and the click leads
// straight to the confirmation in Send_Stack_Bank.
void PstLoader::PushSPLA_Action(int index)
{
    clearProgramChoice();
    PushSPLA[size_t(index)]->setChecked(false);
    Send_Stack_Bank(true, index);
}

void PstLoader::PushDBLA_Action(int index)
{
    clearProgramChoice();
    PushDBLA[size_t(index)]->setChecked(false);
    Send_Stack_Bank(false, index);
}

qint64 PstLoader::listedProgramBank() const
{
    for (size_t i = 0; i < PushL.size(); ++i)
        if (PushL[i]->isChecked() && PushL[i]->isVisible())
            return qint64(i);
    return -1;
}

// --- copying and auditioning ---

QVector<qint64> PstLoader::selectedRows() const
{
    QVector<qint64> rows;
    for (const QModelIndex &index : LDbank->selectionModel()->selectedRows())
        rows.append(index.row());
    // Qt promises no order for selected rows. Rows picked as 7, then 2, come out as 2, 7, so
    // copies follow the order of the bank.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PstLoader::Select_Program_in_Bank(int x, int y)
{
    const qint64 s = listedProgramBank();
    if (s < 0)
        return;
    const QVector<qint64> rows = selectedRows();
    // The right click was consumed before the table saw it, so this is the row that was current
    // already, not necessarily the one under the pointer.
    const qint64 v = LDbank->currentRow();
    if (rows.isEmpty() || v < 0)
        return;
    const VAV_Program *program = StagedBanks::stagedProgram(*OXE, s, v);
    if (!program)
        return;
    VAV_Program named;
    named.CopyFrom(*program);
    // The position of an entry is the number the switch below tests: 0 copies and 2 auditions.
    // Moving an entry means changing its case too; the unused places stay empty.
    QStringList items(9);
    if (rows.size() == 1) {
        items[0] = QStringLiteral("Copy  ") + Declaration_Module::FormatBankProg(s, v) +
                   QStringLiteral("  ") + named.NameCL();
        items[1] = QStringLiteral("-");
        items[2] = QStringLiteral("Audit - send to edit buffer");
    } else {
        items[0] = QStringLiteral("Copy  Programs");
    }
    const QPoint at = LDbank->mapToGlobal(QPoint(x, y));
    switch (Program_Module::PopMenu(items, at.x(), at.y())) {
    case 0:
        CopyFrom_Bank(s);
        break;
    case 2:
        if (rows.size() == 1)
            ZZZZZ::Send_Edit_Program(*program, true);
        break;
    default:
        break;
    }
}

void PstLoader::CopyFrom_Bank(qint64 bank)
{
    // Copies go into the program library; nothing is sent to the instrument. Without a library the
    // request is dropped.
    if (libraries_.PLIB)
        StagedBanks::copyPrograms(*OXE, bank, selectedRows(), *libraries_.PLIB);
}

// --- sending ---

void PstLoader::PushSend_Action()
{
    if (source_Bank < 0) {
        Dialogs::message(QStringLiteral("Please select source."));
        return;
    }
    if (destin_Bank < 0) {
        Dialogs::message(QStringLiteral("Please select destination."));
        return;
    }
    Send_Program_Bank(source_Bank, destin_Bank);
}

void PstLoader::PushAll_Action()
{
    Send_All();
}

void PstLoader::transmit(const QVector<QByteArray> &groups)
{
    auto collection = std::make_shared<SysexClass>();
    for (const QByteArray &group : groups)
        collection->additem(group);
    // The collection must be in the session before the window is called, because the call itself
    // passes no messages. It replaces whatever SysexC held; the staged banks are unaffected, as
    // they live in OXE.
    SysexSession::current().SysexC = collection;
    SysexHooks::hooks().showGroupTransmit(QString(), false);
}

void PstLoader::Send_Program_Bank(qint64 source, qint64 destination)
{
    // The connection is tested before the question, so the user is not asked to confirm a send
    // that cannot start.
    if (!SysexHooks::checkConnection())
        return;
    if (!Dialogs::confirm(QStringLiteral("This will replace Bank ") +
                          Declaration_Module::BankProgName(destination) + QStringLiteral(". Are you sure?")))
        return;
    transmit(StagedBanks::programBankGroups(*OXE, source, destination));
}

void PstLoader::Send_All()
{
    if (!SysexHooks::checkConnection())
        return;
    QVector<QByteArray> groups;
    for (size_t b = 0; b < PushL.size(); ++b)
        if (!PushL[b]->isHidden())
            groups += StagedBanks::programBankGroups(*OXE, qint64(b), qint64(b));
    transmit(groups);
}

void PstLoader::Send_Stack_Bank(bool isSplit, qint64 bank)
{
    if (!SysexHooks::checkConnection())
        return;
    if (!Dialogs::confirm(QStringLiteral("This will replace Stack Bank ") +
                          Declaration_Module::BankStackName(isSplit, bank) +
                          QStringLiteral(". Are you sure?")))
        return;
    transmit(StagedBanks::stackBankGroups(*OXE, isSplit, bank));
}

// --- menu ---

bool PstLoader::FileLoadAllData_Action()
{
    File_Manager::App_Load_ALL_UserData();
    return true;
}

bool PstLoader::FileLoadProgramBank_Action()
{
    // An empty collection takes the place of the old one, so messages from an earlier load or send
    // do not linger in the session.
    SysexSession::current().SysexC = std::make_shared<SysexClass>();
    // No bank was chosen here: the loaded bank waits for the user's choice.
    File_Manager::File_Load_Program_Bank_As(-1);
    return true;
}

bool PstLoader::FileLoadSysexFile_Action()
{
    File_Manager::Load_Sysex_File();
    return true;
}

bool PstLoader::FileQuit_Action()
{
    // Qt defers the deletion that follows closing, so returning from here is still valid.
    close();
    return true;
}
