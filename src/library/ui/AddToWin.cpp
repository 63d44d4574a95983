/*
 * Runs a small frameless dialog that files a copy of a program in the program library under an
 * edited name and category. AddToLib fills the fields and shows the window; from then on ATL and
 * categX hold the pending entry. Picking a category changes only categX and its label, and OK
 * writes both name and category into the copy before its bytes go to the library. Neither button
 * clears ATL, so the pending copy stays until the next AddToLib replaces it.
 */
#include "library/ui/AddToWin.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "library/Libraries.h"
#include "model/VAV_Program.h"

namespace
{

QLabel *addToLabel(QWidget *parent, const QRect &r, const QString &text, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    QFont f;
    f.setPixelSize(12);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}
} // namespace

AddToWin::AddToWin(Libraries &libraries) : libraries_(libraries)
{
    // A floating window with no title and no close box; it blocks nothing.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setModal(false);
    setFixedSize(291, 110);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    SText = addToLabel(this, QRect(40, 4, 211, 20), QStringLiteral("Add To Librarian:"), false);
    EText = new QLineEdit(this);
    EText->setGeometry(40, 26, 211, 23);
    QFont field;
    field.setPixelSize(12);
    EText->setFont(field);
    QPalette fp = EText->palette();
    fp.setColor(QPalette::Base, Qt::white);
    fp.setColor(QPalette::Text, Qt::black);
    EText->setPalette(fp);
    Categ1 = addToLabel(this, QRect(40, 54, 121, 20), QStringLiteral("Program Category:"), false);
    Categ = addToLabel(this, QRect(163, 54, 118, 20), QStringLiteral("Category"), true);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(71, 80, 69, 22);
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("OK"), this);
    PushButton2->setGeometry(152, 80, 69, 22);
    PushButton2->setDefault(true);
    for (QPushButton *b : {PushButton1, PushButton2}) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        b->setFont(f);
    }
    // A QLabel has no clicked signal, so presses on the two category labels reach PopCatAP through
    // the event filter.
    Categ->installEventFilter(this);
    Categ1->installEventFilter(this);
    connect(PushButton2, &QPushButton::clicked, this, &AddToWin::PushButton2_Action);
    connect(PushButton1, &QPushButton::clicked, this, &AddToWin::PushButton1_Action);
}

void AddToWin::AddToLib(const VAV_Program &program)
{
    ATL = std::make_shared<VAV_Program>();
    ATL->SetData(program.Data);
    SText->setText(QStringLiteral("Add To Librarian:"));
    categX = ATL->Cat();
    EText->setText(ATL->Name().trimmed());
    Categ->setText(ATL->Category());
    Categ->setVisible(true);
    show();
    EText->setFocus();
}

void AddToWin::PopCatAP()
{
    if (!libraries_.PLIB)
        return;
    // A negative answer means that nothing was chosen; categX and the label then keep their former
    // category.
    const qint64 chosen = libraries_.PLIB->pop_Category();
    if (chosen < 0)
        return;
    categX = chosen;
    Categ->setText(libraries_.categoryLabel(chosen));
}

void AddToWin::PushButton2_Action()
{
    // Without a pending copy or a program library, OK only closes the window. Name and category
    // must be set first, because AddItem is given the copy's raw bytes.
    if (ATL && libraries_.PLIB) {
        ATL->SetNameA(EText->text());
        ATL->SetCat(categX);
        libraries_.PLIB->AddItem(ATL->Data, categX);
        libraries_.PLIB->Current_Cat = categX;
    }
    hide();
}

void AddToWin::PushButton1_Action()
{
    hide();
}

bool AddToWin::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed: after the category menu it still goes on to QDialog's own filter.
    if ((watched == Categ || watched == Categ1) && event->type() == QEvent::MouseButtonPress)
        PopCatAP();
    return QDialog::eventFilter(watched, event);
}
