#include "SysexFixture.h"
#include "common/OwnSysexSession.h"

#include "sysex/DumpWait.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QPointer>
#include <QTimer>

// A request waiting for the edit buffer belongs to the session it was made
// in: another session neither sees nor takes it, and a session that goes
// ends its own request and on-line check (neither can fire into the next
// session), leaving the one before it waiting as it was.
TEST_F(SysexTest, AWaitingRequestStaysWithItsSession)
{
    ZUR_MIDI_Module::req_DUMP_toLIB();
    ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
    QPointer<ZUR_MIDI_Module::DumpWait> request;
    QPointer<QTimer> onLineCheck;
    {
        OwnSysexSession other;
        QList<QByteArray> elsewhere;
        other.hooks.sendSysex = [&](const QByteArray &m) { elsewhere.append(m); };
        EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());
        EXPECT_FALSE(ZUR_MIDI_Module::takeWaiting().any());
        ZUR_MIDI_Module::req_DUMP_toCOPY();
        EXPECT_EQ(elsewhere.size(), 1);
        request = other.dumpWait;
        onLineCheck = other.onLineTimer;
        ASSERT_TRUE(request && request->armed());
        ASSERT_TRUE(onLineCheck && onLineCheck->isActive());
    }
    EXPECT_TRUE(request.isNull());
    EXPECT_TRUE(onLineCheck.isNull());
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(ZUR_MIDI_Module::waitingForDump());
    const ZUR_MIDI_Module::Waiting w = ZUR_MIDI_Module::takeWaiting();
    EXPECT_TRUE(w.library);
    EXPECT_FALSE(w.copy);
}
