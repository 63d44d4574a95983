/*
 * Shows bank listings in a window of its own and copies them to the clipboard. A bank button or
 * All Banks builds the text with the check boxes as they stand at that moment, keeps it in Result
 * and shows it. The copy button takes Result, so it depends on a listing having been made first.
 * The window deletes itself on close, and closeEvent drops the shared instance that showPreview
 * uses.
 */
#include "search/ui/BankPreview.h"

#include "model/BankNames.h"
#include "search/BankListing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

QFont previewSized(QFont f, int pixels)
{
    f.setPixelSize(pixels);
    return f;
}

QFont fixedFont()
{
    return previewSized(QFontDatabase::systemFont(QFontDatabase::FixedFont), 12);
}

QFont previewFont()
{
    return previewSized(QGuiApplication::font(), 12);
}

} // namespace

BankPreview::BankPreview() : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Program Bank Names"));
    resize(674, 385);
    setMinimumSize(64, 385);
    // Closing deletes the window, so a pointer to it must not outlive closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont arial = previewSized(QFont(QStringLiteral("Arial")), 12);
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(Declaration_Module::BankProgName(i), this);
        // The six buttons span the text area below: the last starts at 14 + 69 * 5 = 359 and ends
        // at 425, as the area does (14 + 411).
        b->setGeometry(14 + 69 * i, 10, 66, 22);
        b->setFont(arial);
        connect(b, &QPushButton::clicked, this, [this, i] { CwkBut_Action(i); });
        CwkBut[size_t(i)] = b;
    }
    CwkButU = new QPushButton(QStringLiteral("All Banks"), this);
    CwkButU->setGeometry(529, 10, 115, 22);
    CwkButU->setFont(arial);
    connect(CwkButU, &QPushButton::clicked, this, &BankPreview::CwkButU_Action);
    EditField1 = new QPlainTextEdit(this);
    EditField1->setGeometry(14, 71, 411, 294);
    EditField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setFont(fixedFont());
    CheckB_num = new QCheckBox(QStringLiteral("Include numbers"), this);
    CheckB_num->setGeometry(529, 100, 117, 20);
    CheckB_num->setChecked(true);
    CheckB_cat = new QCheckBox(QStringLiteral("Include categories"), this);
    CheckB_cat->setGeometry(529, 132, 125, 20);
    for (QCheckBox *c : {CheckB_num, CheckB_cat}) {
        c->setFont(previewFont());
        // This platform's check boxes run wider than the layout's: they get
        // the room to the window's edge rather than cutting their captions.
        c->resize(qMax(c->width(), c->sizeHint().width()), c->height());
    }
    // Only the category box has a handler, and it changes the font. The boxes' effect on the text
    // comes with the next listing.
    connect(CheckB_cat, &QCheckBox::toggled, this, &BankPreview::CheckB_cat_Action);
    scl = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    scl->setGeometry(539, 285, 117, 22);
    scl->setFont(arial);
    connect(scl, &QPushButton::clicked, this, &BankPreview::scl_Action);
    oks = new QPushButton(QStringLiteral("OK"), this);
    oks->setGeometry(601, 343, 55, 22);
    oks->setFont(arial);
    oks->setDefault(true);
    connect(oks, &QPushButton::clicked, this, &QWidget::close);
}

// Also serves when the window is already open: raise and activateWindow then bring it to the
// front.
void BankPreview::showPreview()
{
    BankPreview &w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

QString BankPreview::PrintBank(qint64 bank) const
{
    return BankListing::PrintBank(bank, CheckB_num->isChecked(), CheckB_cat->isChecked());
}

void BankPreview::CwkBut_Action(qint64 index)
{
    Result = PrintBank(index);
    EditField1->setPlainText(Result);
}

void BankPreview::CwkButU_Action()
{
    Result = BankListing::allBanks(CheckB_num->isChecked(), CheckB_cat->isChecked());
    EditField1->setPlainText(Result);
}

void BankPreview::CheckB_cat_Action()
{
    // Names are padded to a fixed length, so a fixed-pitch font lines the categories up in a
    // column.
    EditField1->setFont(CheckB_cat->isChecked() ? fixedFont() : previewFont());
}

void BankPreview::scl_Action()
{
    // Copies Result and not the text area, so changes typed into the area are left out and the
    // line ends stay as BankListing wrote them.
    QGuiApplication::clipboard()->setText(Result);
}

void BankPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the height follows the window: 71 is the area's top and 20 the margin below. The
    // minimum height of 385 gives 385 - 71 - 20 = 294, the height set in the constructor.
    EditField1->resize(EditField1->width(), height() - 71 - 20);
}

void BankPreview::closeEvent(QCloseEvent *event)
{
    // The shared instance is let go before Qt deletes the accepted window, so that a later
    // showPreview does not reach a deleted object.
    forgetInstance();
    event->accept();
}
