#include "TransferFixture.h"
#include "common/DamagedInput.h"
#include "common/TestOutput.h"

#include "files/File_Manager.h"
#include "midi/MIDI_Module.h"
#include "midi/SysexPacer.h"
#include "transfer/OsUpdate.h"
#include "transfer/ui/M_UP.h"
#include "transfer/ui/SysexWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

// One update message of the given length: F0 10 58, 7-bit data, F7.
QByteArray updateMessage(int length)
{
    QByteArray m(length, '\0');
    for (int i = 0; i < length; ++i)
        m[i] = char((i * 13) & 0x7F);
    m[0] = char(0xF0);
    m[1] = char(0x10);
    m[2] = char(0x58);
    m[length - 1] = char(0xF7);
    return m;
}

} // namespace

struct OsUpdateTest : TransferTest {
    QTemporaryDir dir;
    QString openPath;
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        Dialogs::hooks().openFile = [this](const QString &, const QString &) { return openPath; };
    }
    void TearDown() override
    {
        M_UP::destroyInstance();
        ADOSUP::destroyInstance();
        TransferTest::TearDown();
    }
    void choose(const QByteArray &bytes)
    {
        openPath = dir.filePath(QStringLiteral("update.syx"));
        QFile f(openPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Only files made wholly of this instrument's SysEx messages are updates.
TEST_F(OsUpdateTest, OnlyAnUpdateForThisInstrumentIsTaken)
{
    const QByteArray good = updateMessage(600) + updateMessage(40);
    const QByteArray otherMaker = withByte(good, 1, 0x41);
    // A status byte inside a message cuts it there, a new F0 as well: the
    // message is named cut short, never taken together with the next one.
    const QByteArray highByte = withByte(good, 100, 0x90);
    const QByteArray merged = withByte(good, 300, 0xF0);
    const QByteArray realTime = withByteInserted(good, 100, 0xF8);
    struct Case {
        QByteArray file;
        const char *reason;
    } cases[] = {
        {good, ""},
        {QByteArray(), "it is empty."},
        {"x" + good, "it holds bytes outside SysEx messages."},
        {good.left(300), "its last message is cut short."},
        {otherMaker, "it holds messages for another instrument."},
        {highByte, "one of its messages is cut short."},
        {merged, "one of its messages is cut short."},
        {updateMessage(600).left(200) + merged, "2 of its messages are cut short."},
        {good + updateMessage(600).left(200), "its last message is cut short."},
        {good.left(300) + updateMessage(40).left(20), "2 of its messages are cut short."},
        {realTime, "it holds bytes no MIDI message may carry."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        const QString why = OsUpdate::problem(c.file);
        if (!*c.reason)
            EXPECT_TRUE(why.isEmpty()) << qPrintable(why);
        else
            EXPECT_TRUE(why.endsWith(QString::fromLatin1(c.reason))) << qPrintable(why);
    }
    // A long message goes out in slices; a short one whole.
    EXPECT_EQ(SysexPacer::slicesOf(updateMessage(256)).size(), 1);
    EXPECT_EQ(SysexPacer::slicesOf(updateMessage(600)).size(), 5);
}

// The chosen update goes out, after the user agrees, in slices that add up
// to the file; the window then closes by itself.
TEST_F(OsUpdateTest, TheChosenUpdateIsSentInSlicesAfterConfirming)
{
    const QByteArray file = updateMessage(1000) + updateMessage(30);
    choose(file);
    ADOSUP::OSUPDATER();
    ASSERT_TRUE(ADOSUP::exists());
    QTest::mouseClick(ADOSUP::instance().PushBut, Qt::LeftButton);
    ASSERT_TRUE(M_UP::exists());
    EXPECT_TRUE(QTest::qWaitFor([] { return !ADOSUP::exists(); }, 1000));
    M_UP &sender = M_UP::instance();
    sender.settleMs = 1;
    sender.closeMs = 1;
    EXPECT_EQ(sender.Stat->text(), QStringLiteral("---"));
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(sender.StartCom->isEnabled());
    EXPECT_FALSE(sender.PushButton1->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return !M_UP::exists(); }, 10000));
    QByteArray out;
    for (const QByteArray &piece : port->sent) {
        EXPECT_LE(piece.size(), SysexPacer::WholeLimit);
        out += piece;
    }
    EXPECT_EQ(out, file);
    EXPECT_EQ(port->sent.size(), 8 + 1);
}

// No output port: the user is told and nothing is sent. A declined question
// sends nothing either. A file that is no update is refused in the chooser.
TEST_F(OsUpdateTest, NothingIsSentWithoutAPortAConfirmationOrAnUpdate)
{
    choose(QByteArray("not an update at all"));
    ADOSUP::OSUPDATER();
    QTest::mouseClick(ADOSUP::instance().PushBut, Qt::LeftButton);
    EXPECT_FALSE(M_UP::exists());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).startsWith(QStringLiteral("This file is not a VA-Z8 operating system update")));

    choose(updateMessage(500));
    QTest::mouseClick(ADOSUP::instance().PushBut, Qt::LeftButton);
    ASSERT_TRUE(M_UP::exists());
    M_UP &sender = M_UP::instance();
    // The update goes out only from the sender's timers: after each refusal
    // none is armed, and no update is under way.
    const auto nothingArmed = [&sender] {
        for (const QTimer *timer : sender.findChildren<QTimer *>())
            if (timer->isActive())
                return false;
        return sender.pacer() == nullptr;
    };
    answerYes = false;
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    EXPECT_TRUE(sender.StartCom->isEnabled());
    EXPECT_TRUE(nothingArmed());
    port->closeOutput();
    answerYes = true;
    boxes.clear();
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("No MIDI output port is open")));
    EXPECT_TRUE(nothingArmed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(port->sent.isEmpty());
}

// The system takes an update meant for a port that has gone: the window
// looks at its output afresh before it asks, and the update looks again
// before its first slice (the slices, while they go: SendTest). Gone before
// the question: told, nothing sent. Gone while the question was open:
// stopped before anything went, told once, never "OS sent".
TEST_F(OsUpdateTest, AnUpdateWhoseOutputWentIsNotSentOrStopsAndSaysSo)
{
    choose(updateMessage(1000) + updateMessage(30));
    ADOSUP::OSUPDATER();
    QTest::mouseClick(ADOSUP::instance().PushBut, Qt::LeftButton);
    ASSERT_TRUE(M_UP::exists());
    M_UP &sender = M_UP::instance();
    const QStringList outputs = port->outputs;
    port->outputs.clear();
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).startsWith(QStringLiteral("No MIDI output port is open")));
    EXPECT_TRUE(port->sent.isEmpty());

    // Found again; then gone while the user reads the question.
    port->outputs = outputs;
    port->openOutput(0);
    boxes.clear();
    Dialogs::hooks().confirm = [this](const QString &t) {
        questions << t;
        port->outputs.clear();
        return true;
    };
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&sender] { return sender.StartCom->isEnabled(); }, 5000));
    EXPECT_TRUE(port->sent.isEmpty());
    EXPECT_EQ(sender.Stat->text(), QStringLiteral("The update was not sent completely."));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).startsWith(QStringLiteral("The update stopped")));
    EXPECT_TRUE(M_UP::exists());
}

// A SysEx file of one message over 300000 bytes opens the updater; one of
// exactly 300000 bytes does not.
TEST_F(OsUpdateTest, AVeryLargeSingleMessageFileOpensTheUpdater)
{
    File_Manager::LoadSysexFileToBanks(updateMessage(300000), QStringLiteral("exact.syx"));
    QApplication::processEvents();
    EXPECT_FALSE(ADOSUP::exists());
    File_Manager::LoadSysexFileToBanks(updateMessage(300001), QStringLiteral("big.syx"));
    QApplication::processEvents();
    EXPECT_TRUE(ADOSUP::exists());
    EXPECT_TRUE(port->sent.isEmpty());
}

// The chooser and the sender rendered at 1x and 2x: every text fits.
TEST_F(OsUpdateTest, RendersTheChooserAndTheSender)
{
    ADOSUP::OSUPDATER();
    ASSERT_TRUE(M_UP::showSender(updateMessage(500)));
    const QList<QWidget *> windows{&ADOSUP::instance(), &M_UP::instance()};
    for (QWidget *w : windows)
        for (const qreal ratio : {1.0, 2.0}) {
            QImage image(w->size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::magenta);
            w->render(&image);
            image.save(testOutputPath(QStringLiteral("%1-%2x.png")
                                          .arg(QString::fromLatin1(w->metaObject()->className()))
                                          .arg(int(ratio))));
            EXPECT_NE(image.pixelColor(int(5 * ratio), int(5 * ratio)), QColor(Qt::magenta));
        }
    M_UP &sender = M_UP::instance();
    for (QLabel *l : {sender.Stat, sender.Stat11, sender.Stat1})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << qPrintable(l->text());
    for (QPushButton *b : {sender.StartCom, sender.PushButton1, ADOSUP::instance().PushBut})
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << qPrintable(b->text());
}
