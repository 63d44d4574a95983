/*
 * Asks for a new name in a small modal window and hands the result to Rename::apply. A Set
 * operation records what is being renamed in Typex, ProgX, categX and the related fields, then
 * showName puts the present name in the field and brings the window up. A click on a category
 * label opens a pop-up, and setCategory takes a choice into categX. OK passes the record and the
 * typed text on and then leaves by the same path as Cancel, so nothing is stored before OK.
 */
#include "library/ui/renwin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "library/Rename.h"
#include "model/BankNames.h"
#include "model/PopupMenus.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"

namespace
{

// The field takes only what the instrument's name bytes can hold, so the
// name the user sees before OK is the name that is stored.
class NameValidator : public QValidator
{
  public:
    using QValidator::QValidator;
    // Unfit input is rewritten in place instead of being refused, which is why the answer is
    // Acceptable whatever was typed.
    State validate(QString &input, int &pos) const override
    {
        const QString kept = Rename::storableName(input);
        // The text left of the cursor is filtered by itself to find the new position: if one of
        // three characters before it is dropped, pos goes from 3 to 2.
        if (kept != input) {
            // The cursor stays after what was typed before it.
            pos = int(Rename::storableName(input.left(pos)).size());
            // Replaced only after pos is worked out, since that step still needs the unfiltered
            // text.
            input = kept;
        }
        return Acceptable;
    }
};

// An empty family takes the application's default font. The size is in pixels because the dialog
// is laid out in fixed pixel rectangles.
QFont renameFont(const QString &family, int px, bool bold = false)
{
    QFont f = family.isEmpty() ? QFont() : QFont(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QLabel *renameLabel(QWidget *parent, const QRect &r, const QString &text, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(renameFont(QString(), 12, bold));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Black text in either appearance, as the dialog's white field beside it.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}
} // namespace

renwin::renwin()
{
    setWindowTitle(QStringLiteral("Rename "));
    setModal(true);
    // close() leads to deletion of this object, so a pointer to the dialog must not be kept past
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns the default title bar hints off, so each wanted part has to be
    // named. Changing flags hides a window already shown, hence the call before show().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(291, 101);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(71, 68, 69, 22);
    PushButton1->setFont(renameFont(QStringLiteral("Arial"), 11));
    // In a QDialog a focused auto-default button takes Return; with that off, Return reaches OK
    // even while Cancel has the focus.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("OK"), this);
    PushButton2->setGeometry(152, 68, 69, 22);
    PushButton2->setFont(renameFont(QStringLiteral("Arial"), 11));
    PushButton2->setDefault(true);
    SText = renameLabel(this, QRect(42, 3, 209, 20), QString(), false);
    // The label covers y 3 to 22 and the field starts at y 14, so they overlap; at the bottom of
    // the stack the label cannot cover the field.
    SText->lower();
    EText = new QLineEdit(this);
    EText->setGeometry(42, 14, 209, 23);
    EText->setFont(renameFont(QString(), 12));
    EText->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The limit also holds for setText, so showName cannot put a longer name into the field.
    EText->setMaxLength(Rename::NameLength);
    EText->setValidator(new NameValidator(EText));
    QPalette field = EText->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    EText->setPalette(field);
    Categ = renameLabel(this, QRect(163, 40, 108, 20), QStringLiteral("Category"), true);
    Categ1 = renameLabel(this, QRect(40, 40, 121, 20), QStringLiteral("Program Category:"), false);
    // A QLabel has no clicked signal, so presses on the two labels are caught in eventFilter.
    Categ->installEventFilter(this);
    Categ1->installEventFilter(this);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, EText);

    connect(PushButton2, &QPushButton::clicked, this, &renwin::PushButton2_Action);
    connect(PushButton1, &QPushButton::clicked, this, &renwin::PushButton1_Action);
    show();
}

// Last step shared by the Set operations. With everything selected, the first key typed replaces
// the old name. Hidden labels receive no mouse presses, so categoryShown = false also keeps the
// category pop-up out of reach.
void renwin::showName(const QString &name, bool categoryShown)
{
    // What OK would store, so nothing changes unseen.
    EText->setText(Rename::storableName(name.trimmed()));
    Categ->setVisible(categoryShown);
    Categ1->setVisible(categoryShown);
    EText->setFocus();
    EText->selectAll();
    // Each rename shows the dialog, also one hidden since it was made.
    show();
    raise();
}

void renwin::Set_Rename(const VAV_Program &program, qint64 bank, qint64 slot, const QString &mode)
{
    libraries_ = nullptr;
    Typex = mode;
    BankX = bank;
    ProgX = slot;
    // Starts as the program's present category, so OK without a choice in the pop-up passes that
    // same category on.
    categX = program.Cat();
    Categ->setText(program.Category());
    showName(program.NameCL(), true);
}

void renwin::Set_RenameSnap(Libraries &libraries, qint64 snap)
{
    const auto program = QSnapShots::at(libraries, snap);
    if (!program)
        return;
    Set_Rename(*program, 0, snap, QStringLiteral("SN"));
    // Must follow Set_Rename, which sets libraries_ to null. The snapshot number travels in ProgX,
    // with bank 0.
    libraries_ = &libraries;
}

void renwin::Set_RenameSTK(const STK_Program &stack, qint64 bank, qint64 slot, const QString &mode)
{
    libraries_ = nullptr;
    Typex = mode;
    BankX = bank;
    ProgX = slot;
    categX = stack.Cat();
    Categ->setText(stack.Category());
    showName(stack.Name(), true);
}

// The category is recorded twice, as the place of the entry (BankX) and as its category (categX).
// Without a PLIB the name field starts empty.
void renwin::Set_RenameLib(Libraries &libraries, qint64 category, qint64 entry, const QString &mode)
{
    libraries_ = &libraries;
    Typex = mode;
    BankX = category;
    ProgX = entry;
    categX = category;
    const QString name = libraries.PLIB ? libraries.PLIB->get_Name(category, entry) : QString();
    showName(name, false);
}

void renwin::Set_RenamePATCH_in_LIB(Libraries &libraries, qint64 entry, qint64 category, const QString &mode)
{
    libraries_ = &libraries;
    Typex = mode;
    ProgX = entry;
    categX = category;
    const QByteArray stored = libraries.SLIB ? libraries.SLIB->getItem(entry, category) : QByteArray();
    // A PATCH_Class is built only from bytes that were found; an empty item shows an empty name.
    showName(stored.isEmpty() ? QString() : PATCH_Class(stored).get_Patch_Name(), false);
}

void renwin::Set_RenamePhan(PhantomClass &store, qint64 program)
{
    libraries_ = nullptr;
    Typex = QStringLiteral("PHAN");
    ProgX = program;
    phantoms_ = &store;
    // Checked before the number is used as an index. Outside the range the dialog opens with an
    // empty name and category 0.
    const bool known = program >= 0 && program < PhantomClass::Programs;
    categX = known ? store.PHAN_P[size_t(program)]->Cat() : 0;
    showName(known ? store.PHAN_P[size_t(program)]->trimName() : QString(), false);
}

// Changes the record and the label only; Cancel after it leaves the stored category as it was.
void renwin::setCategory(qint64 category, const QString &label)
{
    categX = category;
    Categ->setText(label);
}

void renwin::PushButton2_Action()
{
    // The braces fill the request by position, so their order must match the fields of the type
    // that Rename::apply takes.
    Rename::apply({Typex, BankX, ProgX, categX, libraries_, phantoms_}, EText->text());
    PushButton1_Action();
}

void renwin::PushButton1_Action()
{
    // Closing discards the dialog; the next rename makes a new one.
    forgetInstance();
    // close() sends a close event, so closeEvent calls forgetInstance() once more on this path.
    close();
}

void renwin::closeEvent(QCloseEvent *event)
{
    // Closed by its close box the dialog goes as Cancel does: the next
    // rename makes a new one, shown, even before this one is deleted.
    forgetInstance();
    QDialog::closeEvent(event);
}

bool renwin::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Categ || watched == Categ1) && event->type() == QEvent::MouseButtonPress) {
        // The pop-up answers through the model's rename-category hook.
        Declaration_Module::PopCatMenu(QStringLiteral("RN"), 0, 0);
        // True ends the handling here; the label itself never sees the press.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void renwin::keyPressEvent(QKeyEvent *event)
{
    // No key stands for Cancel; Return presses OK through the default button.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject and close on Escape. Accepting the event also keeps it from going
        // on to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
