#pragma once

#include "LibraryFixture.h"
#include "PopupRecorder.h"

#include "library/Library_StackClass.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"

// The stack lists on their own: every pop-up menu recorded and answered
// with menuPick, and the edit mode the lists read set by the test and put
// back to normal after it.
struct StackListFixture : LibraryFixture, PopupRecorder {
    void SetUp() override
    {
        LibraryFixture::SetUp();
        recordPopups();
    }
    void TearDown() override
    {
        mode(0);
        LibraryFixture::TearDown();
    }
    static void mode(qint64 m, qint64 layer = 0)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
        ProgramSession::current().ParV[2012]->xValue = layer;
    }
    Library_StackClass &slib() { return *libraries.SLIB; }
};
