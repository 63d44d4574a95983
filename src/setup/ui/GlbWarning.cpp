/*
 * Builds and runs a small fixed-size modal dialog with a message, a check box and an OK button.
 * remind() is the way in: it tests the static GlbNoShow flag and then blocks in exec() until the
 * dialog closes. Ticking the box sets that flag, which outlives the dialog and so silences later
 * calls.
 */
#include "setup/ui/GlbWarning.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace
{

QFont warningFont(int size)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(size);
    return f;
}
} // namespace

bool GlbWarning::GlbNoShow = false;

void GlbWarning::remind()
{
    if (GlbNoShow)
        return;
    instance().exec();
}

GlbWarning::GlbWarning()
    : AboveAsking<QDialog>(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Global Settings"));
    setModal(true);
    setFixedSize(362, 115);
    // With this attribute exec() deletes the dialog as it returns, so nothing may use the instance
    // afterwards; the user's choice therefore has to sit in the static flag.
    setAttribute(Qt::WA_DeleteOnClose);

    CheckBox1 = new QCheckBox(QStringLiteral("Don't show this again "), this);
    CheckBox1->setFont(warningFont(12));
    CheckBox1->setGeometry(27, 81, 161, 20);
    connect(CheckBox1, &QCheckBox::toggled, this, &GlbWarning::CheckBox1_Action);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setFont(warningFont(12));
    PushButton1->setGeometry(262, 80, 80, 22);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &GlbWarning::PushButton1_Action);

    StaticText1 =
        new QLabel(QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by entering "
                                  "and exiting the Global mode.\r"),
                   this);
    StaticText1->setFont(warningFont(12));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    StaticText1->setGeometry(20, 14, 333, 67);
}

void GlbWarning::CheckBox1_Action()
{
    // Unchecking again does not bring the reminder back.
    if (CheckBox1->isChecked())
        GlbNoShow = true;
}

void GlbWarning::PushButton1_Action()
{
    // Closing ends the exec() that remind() is waiting in.
    close();
}
