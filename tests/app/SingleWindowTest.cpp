#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "base/ui/Diagnostics.h"
#include "base/ui/SingleWindow.h"
#include "setup/ui/PrefWin.h"

namespace
{
// A window whose making reaches its own accessor, as the main window's does.
class Probe : public QWidget, public SingleWindow<Probe>
{
    friend class SingleWindow<Probe>;

  public:
    Probe *seenWhileMaking = nullptr;
    static int made;

  private:
    Probe()
    {
        ++made;
        seenWhileMaking = &instance();
    }
};
int Probe::made = 0;

class Closing : public QWidget, public SingleWindow<Closing>
{
    friend class SingleWindow<Closing>;

  public:
    void closeAndForget()
    {
        forgetInstance();
        close();
    }

  private:
    Closing() { setAttribute(Qt::WA_DeleteOnClose); }
};

void drainDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST(SingleWindow, MadeOnceOnFirstUseAndFoundByItsOwnMaking)
{
    Probe::made = 0;
    EXPECT_FALSE(Probe::exists());
    Probe &p = Probe::instance();
    EXPECT_TRUE(Probe::exists());
    EXPECT_EQ(&Probe::instance(), &p);
    EXPECT_EQ(p.seenWhileMaking, &p);
    EXPECT_EQ(Probe::made, 1);
    Probe::destroyInstance();
    EXPECT_FALSE(Probe::exists());
    Probe::instance();
    EXPECT_EQ(Probe::made, 2);
    Probe::destroyInstance();
}

TEST(SingleWindow, ForgottenHoweverItGoes)
{
    // Deleted with its parent.
    auto *parent = new QWidget;
    Probe::instance().setParent(parent);
    delete parent;
    EXPECT_FALSE(Probe::exists());

    // Closed with WA_DeleteOnClose: gone once the deferred delete ran.
    Closing::instance().show();
    Closing::instance().close();
    EXPECT_TRUE(Closing::exists());
    drainDeletes();
    EXPECT_FALSE(Closing::exists());

    // A window that forgets itself on closing lets the next use make a fresh
    // one before the old one is deleted.
    Closing *old = &Closing::instance();
    old->closeAndForget();
    EXPECT_FALSE(Closing::exists());
    EXPECT_NE(&Closing::instance(), old);
    drainDeletes();
    EXPECT_TRUE(Closing::exists());
    Closing::destroyInstance();
}

TEST(SingleWindow, TestsTearEveryKindDownAtOnce)
{
    Probe::instance();
    PrefWin::instance();
    DebugStackData::instance();
    ASSERT_TRUE(DebugStackData::capturing());
    SingleWindows::destroyAll();
    EXPECT_FALSE(Probe::exists());
    EXPECT_FALSE(PrefWin::exists());
    EXPECT_FALSE(DebugStackData::exists());
    // Torn down without being closed, the compare window still ends its capture.
    EXPECT_FALSE(DebugStackData::capturing());
    // Nothing left: a second call is harmless.
    SingleWindows::destroyAll();
}
