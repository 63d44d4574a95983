/*
 * Runs the modal search window, which selects a program or stack on the instrument as the user
 * types. startSearch takes the row of the type list, asks by menu for a category, bank or group
 * where the type needs one, and has PREPARESEARCH fill the box from SearchList. A typed or picked
 * match goes through pick to SEARCH, which makes the selection and emits FOUND for the window's
 * label. Search type, filter and location switch live in SearchSession and so outlast the window;
 * the current mode decides between programs and stacks.
 */
#include "search/ui/ProgSearch.h"

#include "base/ui/FitText.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/PopupMenus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "search/SearchList.h"
#include "search/SearchSession.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

// --- VIMSearchCombo ---

VIMSearchCombo::VIMSearchCombo(QWidget *parent) : QComboBox(parent), ENO(Capacity, 0)
{
    // ITEMZ gets its full length here, as ENO does in the initialiser list, because PREPARESEARCH
    // assigns to both by index and never appends.
    for (int i = 0; i < Capacity; ++i)
        ITEMZ << QString();
    setEditable(true);
    // Typed text must not become a row of its own: it would have no key in ENO.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &VIMSearchCombo::Event_Change);
    connect(this, &QComboBox::editTextChanged, this, &VIMSearchCombo::Event_TextChanged);
    lineEdit()->installEventFilter(this);
}

void VIMSearchCombo::PREPARESEARCH(qint64 type, qint64 value)
{
    // The flag covers the whole rebuild. Clearing and filling change the box's text, and Qt makes
    // the first row current when rows enter an empty box; without the flag that would select a
    // program nobody chose.
    building_ = true;
    hide();
    clear();
    SearchMode = -1;
    rows_ = SearchList::build(type, value, SearchSession::current().SearchLocat);
    const SearchList::Rows &rows = rows_;
    // A negative mode leaves the box hidden and SearchMode at -1, which keeps pick from selecting
    // anything.
    if (rows.mode >= 0) {
        SearchMode = rows.mode;
        // Rows beyond Capacity are left out of the arrays and of the box alike, so a row number
        // means the same in all of them.
        for (int l = 0; l < rows.texts.size() && l < Capacity; ++l) {
            ENO[l] = rows.keys.at(l);
            ITEMZ[l] = rows.texts.at(l);
        }
        addItems(rows.texts.mid(0, Capacity));
        show();
    }
    // The last valid row: no rows give -1, so SEARCH refuses every index, and 3000 rows give 2560.
    // Entries of ENO above it may date from an earlier list and must not be used.
    ListUBound = qint64(qMin<qsizetype>(rows.texts.size(), Capacity)) - 1;
    // Row numbers mean something else in a new list, so the first match counts as new even if its
    // number is the one selected before.
    selected_ = -1;
    setCurrentIndex(-1);
    clearEditText();
    building_ = false;
}

qint64 VIMSearchCombo::FindSelected(const QString &text) const
{
    return SearchList::find(rows_, text);
}

void VIMSearchCombo::SEARCH(qint64 index)
{
    if (index < 0 || index > ListUBound)
        return;
    selected_ = index;
    // A key is 1000 * bank + slot. For 3017 the division gives bank 3, and 3017 - 3000 leaves slot
    // 17.
    const qint64 key = ENO.at(int(index));
    const qint64 bank = key / 1000;
    const qint64 slot = key - 1000 * bank;
    if (SearchList::isProgramType(SearchMode)) {
        MIDI_Module::Select_VoiceBankProgram(VAV_Mode_Module::CUR_LAYER(), bank, slot, true, true);
        const auto &p = ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)];
        // A place without a program is still reported, with an empty name.
        emit FOUND(bank, slot, p ? p->NameCL() : QString());
    } else if (SearchList::isStackType(SearchMode)) {
        MIDI_Module::Select_StackBankProgram(bank, slot, true, true);
        const auto &s = ProgramSession::current().stackBanks(VAV_Mode_Module::is_SPLIT())[0][size_t(slot)];
        emit FOUND(bank, slot, s ? s->NameCL() : QString());
    }
}

// Picks from the list and typed text both end here. Changing goes out for every match, CHANGED
// only when SEARCH was called for a row other than the selected one.
void VIMSearchCombo::pick(qint64 row)
{
    emit Changing(row);
    // Typing on within a completed name, or the text a pick from the list
    // puts into the box, keeps the match: its program is selected already,
    // and a change and a request with every key would only flood the
    // instrument.
    if (SearchMode != -1 && row != selected_) {
        SEARCH(row);
        emit CHANGED();
    }
}

void VIMSearchCombo::Event_Change(int row)
{
    if (row >= 0 && !building_)
        pick(row);
}

void VIMSearchCombo::Event_TextChanged(const QString &text)
{
    if (building_)
        return;
    const qint64 row = FindSelected(text);
    if (row >= 0)
        pick(row);
}

bool VIMSearchCombo::takeKey(QKeyEvent *key)
{
    const QString text = key->text();
    // Keys without text, such as the arrows, give -1 and fall through to the box. Escape, with
    // code 27, is not caught here either; the window's keyPressEvent tests for it.
    const int c = text.isEmpty() ? -1 : text.at(0).unicode();
    // Return, Enter, Tab and the other control keys but Backspace close the
    // window; they never reach the box.
    if ((c >= 0 && c < 20 && c != 8) || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Tab) {
        emit CloseIt();
        return true;
    }
    if (currentIndex() >= 0) {
        emit Changing(c);
        emit Changing(currentIndex());
    }
    return false;
}

// Typed keys reach the box itself, which hands them to its text field; a
// key sent to the field directly passes here.
void VIMSearchCombo::keyPressEvent(QKeyEvent *event)
{
    if (takeKey(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool VIMSearchCombo::eventFilter(QObject *watched, QEvent *event)
{
    // A true result from takeKey stops the event, so the text field never sees a key that closes
    // the window.
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        return takeKey(static_cast<QKeyEvent *>(event));
    return QComboBox::eventFilter(watched, event);
}

// --- ProgSearch ---

namespace
{

// The text is white because the window paints its own dark background.
QLabel *searchLabel(QWidget *parent, const QString &text, QRect bounds)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(bounds);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

} // namespace

ProgSearch::ProgSearch()
    : AboveAsking<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Search"));
    setFixedSize(431, 112);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    STAT1 = searchLabel(this, QStringLiteral("Search by:"), QRect(20, 14, 98, 20));
    STAT = searchLabel(this, QStringLiteral("Search for Program:"), QRect(142, 14, 200, 20));
    SearchBy = new QComboBox(this);
    SearchBy->setGeometry(20, 35, 98, 20);
    SearchBox_prg = new VIMSearchCombo(this);
    SearchBox_prg->setGeometry(142, 35, 269, 20);
    SearchBox_prg->SearchMode = 0;
    SearchBox_prg->ListUBound = 0;
    SearchBox_prg->completer()->setCompletionMode(QCompleter::InlineCompletion);
    SearchBox_prg->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The box sees its keys before the completer, which would take Return
    // to accept a completion instead of closing the window.
    SearchBox_prg->lineEdit()->removeEventFilter(SearchBox_prg);
    // Qt runs the filter installed last before the others, so removing it and installing it again
    // moves it ahead of the completer's.
    SearchBox_prg->lineEdit()->installEventFilter(SearchBox_prg);
    Categ = searchLabel(this, QStringLiteral("Category"), QRect(13, 67, 108, 20));
    QFont bold = Categ->font();
    bold.setBold(true);
    bold.setPixelSize(12);
    Categ->setFont(bold);
    Categ->hide();
    // A plain label has no click signal, so presses on the caption are caught by the window's
    // event filter.
    Categ->installEventFilter(this);
    LocCheck = new LedCheckClass(this);
    LocCheck->setGeometry(145, 71, 140, 13);
    ButSend = new CwkBut(this);
    ButSend->setBounds(348, 74, 63, 18);
    connect(ButSend, &CwkBut::OpenMe, ButSend, [this] { ButSend->SetMe(QStringLiteral("OK"), 9999, 202); });
    connect(ButSend, &CwkBut::Changed, this, &QWidget::close);
    connect(LocCheck, &LedCheckClass::Clicked, this, &ProgSearch::LocCheck_Clicked);
    connect(SearchBox_prg, &VIMSearchCombo::FOUND, this, &ProgSearch::SearchBox_prg_FOUND);
    connect(SearchBox_prg, &VIMSearchCombo::CloseIt, this, &QWidget::close);
    ButSend->Open();
    LocCheck->Open();
    // The LED's box is the layout's, wider than the LED picture.
    LocCheck->setGeometry(145, 71, 140, 13);
    // This comes before the connection below, so that filling the type list and restoring its row
    // start no search. The one call at the end of the constructor does, and it may open a filter
    // menu before the window is shown.
    Event_Open();
    connect(SearchBy, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row >= 0)
            startSearch(row);
    });
    // Selecting the remembered row builds the list as the window opens.
    startSearch(SearchBy->currentIndex());
}

ProgSearch::~ProgSearch()
{
    // As the window goes, the box loses the focus and completes its text:
    // that must not select a program.
    SearchBox_prg->blockSignals(true);
}

// Stacks offer three search types and programs five, so the remembered type is clamped to the rows
// that exist. Stack types are stored from 100 up: 102 becomes row 2, Category.
void ProgSearch::Event_Open()
{
    SearchBy->addItems({QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Category")});
    if (VAV_Mode_Module::is_STACK()) {
        STAT->setText(VAV_Mode_Module::is_SPLIT() ? QStringLiteral("Search for Split:")
                                                  : QStringLiteral("Search for Double:"));
        SearchBy->setCurrentIndex(
            int(qBound<qint64>(0, SearchSession::current().SearchTypeSPL - 100, qint64(2))));
    } else {
        STAT->setText(QStringLiteral("Search for Program:"));
        SearchBy->addItems({QStringLiteral("Bank"), QStringLiteral("Group")});
        SearchBy->setCurrentIndex(int(qBound<qint64>(0, SearchSession::current().SearchTypePRG, qint64(4))));
    }
    LocCheck->Value = SearchSession::current().SearchLocat;
    SearchBox_prg->setFocus();
}

void ProgSearch::showSearch()
{
    ProgSearch &w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

void ProgSearch::startSearch(qint64 row)
{
    Categ->hide();
    // A negative choice means the menu was dismissed. The earlier filter and the box's list then
    // stay as they were, with the caption hidden, though the new search type is already stored.
    auto chooseFilter = [this](qint64 chosen, const QString &label) {
        if (chosen < 0)
            return false;
        // One field holds the category, bank or group; only the search type tells which it is.
        SearchSession::current().SearchCat = chosen;
        Categ->setText(label);
        Categ->show();
        return true;
    };
    auto categoryLabel = [](qint64 c) { return ModelHooks::categoryLabel(c); };
    if (VAV_Mode_Module::is_STACK()) {
        SearchSession::current().SearchTypeSPL = row + 100;
        if (row == 2) {
            const qint64 c = Declaration_Module::PopCatMenu(QStringLiteral("NUM"), 0, 0);
            if (!chooseFilter(c, categoryLabel(c)))
                return;
        }
        SearchBox_prg->PREPARESEARCH(SearchSession::current().SearchTypeSPL,
                                     SearchSession::current().SearchCat);
        return;
    }
    SearchSession::current().SearchTypePRG = row;
    // Name and Number, rows 0 and 1, need no filter and go straight to building the list.
    if (row == 2) {
        const qint64 c = Declaration_Module::PopCatMenu(QStringLiteral("NUM"), 0, 0);
        if (!chooseFilter(c, categoryLabel(c)))
            return;
    } else if (row == 3) {
        const qint64 b = Declaration_Module::PopBankMenu();
        if (!chooseFilter(b, Declaration_Module::VAV_Bank_Name(b)))
            return;
    } else if (row == 4) {
        const qint64 g = Declaration_Module::PopGroupMenu();
        if (!chooseFilter(g, Declaration_Module::ZA8X_Group_Name(g)))
            return;
    }
    SearchBox_prg->PREPARESEARCH(SearchSession::current().SearchTypePRG, SearchSession::current().SearchCat);
}

// Choosing the same row of the type list again changes no index and so starts nothing; a click on
// the caption is the way to another filter within the same type. Only types with a filter react: 2
// to 4 for programs, 102 for stacks.
void ProgSearch::Categ_MouseDown()
{
    const bool programs = !VAV_Mode_Module::is_STACK();
    if ((programs && SearchSession::current().SearchTypePRG >= 2 &&
         SearchSession::current().SearchTypePRG <= 4) ||
        (!programs && SearchSession::current().SearchTypeSPL == 102))
        startSearch(SearchBy->currentIndex());
}

// The switch is read only while the list is built, so the list is made anew. For a type with a
// filter, this opens its menu again.
void ProgSearch::LocCheck_Clicked()
{
    SearchSession::current().SearchLocat = LocCheck->Value;
    startSearch(VAV_Mode_Module::is_STACK() ? SearchSession::current().SearchTypeSPL - 100
                                            : SearchSession::current().SearchTypePRG);
}

void ProgSearch::SearchBox_prg_FOUND(qint64 bank, qint64 slot, const QString &name)
{
    // The name's trailing blanks would only push the centred text out of
    // its label.
    static const QRegularExpression trailingBlanks(QStringLiteral("\\s+$"));
    const QString shown = QString(name).remove(trailingBlanks);
    // Only the first stack bank is searched, so a stack is shown by its slot alone, a program by
    // bank and slot.
    if (VAV_Mode_Module::is_STACK())
        STAT->setText(Declaration_Module::FormatGroupProg(slot) + QStringLiteral("   ") + shown);
    else
        STAT->setText(Declaration_Module::FormatBankProg(bank, slot) + QStringLiteral("   ") + shown);
    // pixelSize() is -1 for a font sized in points; 13 then serves as the starting size.
    FitText::fit(STAT, STAT->font().pixelSize() > 0 ? STAT->font().pixelSize() : 13);
}

void ProgSearch::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(32, 33, 36));
    // The caption is painted, not a widget, and placed from the LED's position: 145 + 26 puts it
    // at x 171.
    Graph_Module::PrintLabel(g, QStringLiteral("Include G/P Location"), LocCheck->x() + 26, LocCheck->y(), 10,
                             false);
}

void ProgSearch::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget does not close on Escape by itself as a QDialog does. Keys come here when no
    // child has used them up.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgSearch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test. The flag then
    // stays set until closeEvent clears it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SearchSession::current().SearchWin = true;
}

void ProgSearch::closeEvent(QCloseEvent *event)
{
    SearchSession::current().SearchWin = false;
    // The window deletes itself on closing, so the shared instance must be let go first; the next
    // showSearch then makes a new one.
    forgetInstance();
    event->accept();
}

bool ProgSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Categ && event->type() == QEvent::MouseButtonPress)
        Categ_MouseDown();
    // False lets the label handle the press as usual.
    return false;
}
