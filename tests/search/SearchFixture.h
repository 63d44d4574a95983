/*
 * Set-up joins the libraries, runs the model's start-up and then names all 6 * 128 programs; the
 * naming comes last because start-up fills the banks. The static helpers hand out edit objects by
 * bank and slot, through which a test changes bytes or names before it builds rows.
 */
#pragma once

#include "app/CoreWiring.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "model/BankNames.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

#include <gtest/gtest.h>

// The banks as start-up fills them, every program named after its place so
// that rows can be told apart.
class SearchTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s) {
                BankEdits::ProgramEdit p(b, s);
                // Each program gets its own pair of bytes here, so two programs differ in data
                // even when a test gives them equal names.
                p.Data[200] = char(b);
                p.Data[201] = char(s);
                p.SetNameA(QStringLiteral("P%1-%2").arg(b).arg(s));
            }
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    static BankEdits::ProgramEdit prog(int bank, int slot) { return BankEdits::ProgramEdit(bank, slot); }
    static BankEdits::StackEdit stack(bool split, int slot) { return BankEdits::StackEdit(split, 0, slot); }
    // Takes an rvalue, so a temporary can be passed straight in.
    static void setLayers(STK_Program &&s, int lowerBank, int lowerSlot, int upperBank, int upperSlot)
    {
        s.Data[64] = char(lowerBank);
        s.Data[65] = char(lowerSlot);
        s.Data[96] = char(upperBank);
        s.Data[97] = char(upperSlot);
    }
};
