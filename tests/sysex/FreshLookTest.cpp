#include "SysexFixture.h"

#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"

#include <functional>

namespace
{

// The instrument's output open on line over loopback ports, with no
// stand-in for the senders: what leaves goes through the port layer.
class FreshLookTest : public SysexTest
{
  protected:
    void SetUp() override
    {
        SysexTest::SetUp();
        SysexHooks::hooks().sendSysex = nullptr;
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
    }

    LoopbackPortLayer *loop = nullptr;
};

} // namespace

// The system takes the messages of a port whose program has gone, and the
// watch looks at the output only once a second: every command that writes
// into the instrument's memory looks afresh before it sends or changes the
// editor's banks. Gone, it says "Check connection.", sends and keeps
// nothing, and the editor goes off line.
TEST_F(FreshLookTest, WritesIntoTheInstrumentLookAtTheOutputAfresh)
{
    struct Case {
        const char *what;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"write a program",
         [] {
             VAV_Program p;
             p.Data = testImage(2, 9);
             EXPECT_FALSE(ZZZZZ::Send_Write_Program(p, 2, 9, true));
         }},
        {"send a program bank", [] { ZZZZZ::Transmit_Program_Bank(1, 1, false); }},
        {"send a stack bank", [] { ZZZZZ::Transmit_Stack_Bank(true, 0, false); }},
        {"send every program bank", [] { ZZZZZ::Transmit_All_Program_Banks(false); }},
    };
    for (const Case &c : cases) {
        loop->outputs = {QStringLiteral("VA-Z8:sound")};
        ASSERT_TRUE(loop->openOutput(0));
        ZUR_MIDI_Module::Set_OnOffLine(true);
        const QByteArray before = programData(2, 9);
        loop->outputs.clear();
        loop->sent.clear();
        boxes.clear();
        onLine.clear();
        c.command();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")}) << c.what;
        EXPECT_TRUE(loop->sent.isEmpty()) << c.what;
        EXPECT_EQ(programData(2, 9), before) << c.what;
        EXPECT_FALSE(ProgramSession::current().LINE_ON) << c.what;
        EXPECT_EQ(onLine, QList<bool>{false}) << c.what;
    }

    // Still there, the look changes nothing and the write goes out.
    loop->outputs = {QStringLiteral("VA-Z8:sound")};
    ASSERT_TRUE(loop->openOutput(0));
    loop->sent.clear();
    boxes.clear();
    VAV_Program p;
    p.Data = testImage(2, 9);
    EXPECT_TRUE(ZZZZZ::Send_Write_Program(p, 2, 9, true));
    EXPECT_EQ(loop->sent.size(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}
