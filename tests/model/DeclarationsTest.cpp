/*
 * Checks the limit on kept offspring and the values the shared session, preference and panel
 * objects hold before start-up. Both tests work on objects reached through current(), so what one
 * changes there stays for later code in the same process.
 */
#include <gtest/gtest.h>

#include "keyboard/KeyboardSession.h"
#include "model/BankNames.h"
#include "model/ModelState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "setup/Preferences.h"

// The kept offspring have room for 20001 programs; more are refused instead
// of writing past the list.
TEST(Declarations, KeptOffspringStopAtTheirRoom)
{
    VAV_Program kid;
    kid.SetData(QByteArray(512, char(1)));
    VAV_Program shortKid;
    EXPECT_FALSE(ProgramSession::current().AddTopKid(shortKid));
    EXPECT_EQ(ProgramSession::current().TopKidsCount, 0);

    EXPECT_TRUE(ProgramSession::current().AddTopKid(kid));
    ASSERT_TRUE(ProgramSession::current().TopKids[0]);
    // The list holds a copy: setting the caller's byte 0 to 9 leaves the kept one at 1.
    EXPECT_NE(ProgramSession::current().TopKids[0].get(), &kid);
    kid.setByte(0, 9);
    EXPECT_EQ(ProgramSession::current().TopKids[0]->byteAt(0), 1);

    // Moving the count to 20000 avoids filling the list; one add reaches 20001 and the next is
    // refused.
    ProgramSession::current().TopKidsCount = ProgramSession::TopKidsSize - 1;
    EXPECT_TRUE(ProgramSession::current().AddTopKid(kid));
    EXPECT_EQ(ProgramSession::current().TopKidsCount, ProgramSession::TopKidsSize);
    EXPECT_FALSE(ProgramSession::current().AddTopKid(kid));
    EXPECT_EQ(ProgramSession::current().TopKidsCount, ProgramSession::TopKidsSize);
}

TEST(Declarations, GlobalsStartAsBeforeStartUp)
{
    EXPECT_FALSE(ProgramSession::current().LIVEEDIT);
    EXPECT_FALSE(ProgramSession::current().programEdit(0));
    // The keyboard plays velocity 100 from C2, the panel at half size.
    EXPECT_EQ(Preferences::current().MIDIVolume, 100);
    EXPECT_EQ(KeyboardSession::current().octave, 36);
    EXPECT_EQ(PanelLayout::current().ScaleED, 0.5f);
    // 128 slots of 512 bytes, and for stacks 128 of 150.
    EXPECT_EQ(Declaration_Module::ProgBankLen(), 65536);
    EXPECT_EQ(Declaration_Module::StackBankLen(), 19200);
    EXPECT_EQ(Declaration_Module::ProgAllCount_200(), 751464);
    // Start-up comes last because it turns LIVEEDIT on.
    ModelState::startUp();
    EXPECT_TRUE(ProgramSession::current().LIVEEDIT);
}
