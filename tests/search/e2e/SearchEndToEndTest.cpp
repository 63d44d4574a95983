/*
 * Types a program name into the search box of a running editor, then checks the MIDI bytes that
 * come out and the editor's own current program. The helper rescans the collected bytes until a
 * message matches or five seconds have passed.
 */
#include "EditorOverJack.h"
#include "common/BankEdits.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "search/ui/ProgSearch.h"

namespace
{

class SearchEndToEnd : public EditorOverJack
{
  protected:
    // A channel message of this status (any channel) with these data bytes.
    bool channelMessageReceived(quint8 status, QByteArray data)
    {
        return QTest::qWaitFor(
            [&] {
                // The low four bits of a status byte are the channel, so they are masked off. The
                // bound keeps a message whose data is still arriving from matching.
                for (int i = 0; i + data.size() < received.size(); ++i)
                    if ((quint8(received[i]) & 0xF0) == status && received.mid(i + 1, data.size()) == data)
                        return true;
                return false;
            },
            5000);
    }
};

TEST_F(SearchEndToEnd, ATypedNameSelectsTheProgramOnTheInstrument)
{
    BankEdits::changeProgram(1, 9, [](VAV_Program &p) { p.SetNameA(QStringLiteral("Searched Sound")); });
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("EditSearch")));
    window->runCommand(QStringLiteral("EditSearch"), 0);
    ASSERT_TRUE(ProgSearch::exists());
    // Bytes that arrived before the typing must not satisfy the checks below.
    received.clear();
    ProgSearch::instance().SearchBox_prg->setEditText(QStringLiteral("searched sound").leftJustified(20));

    // Bank 1 travels as controller 0x20, slot 9 as the program change.
    EXPECT_TRUE(channelMessageReceived(0xB0, QByteArray::fromHex("2001")));
    EXPECT_TRUE(channelMessageReceived(0xC0, QByteArray::fromHex("09")));
    EXPECT_TRUE(receivedInTime(QByteArray::fromHex("f0105805")));
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 1);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9);
}

} // namespace
