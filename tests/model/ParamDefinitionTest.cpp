/*
 * Builds the parameter table through Load_P12_Parameters() and checks its entries, the NRPN map
 * and the global and stack tables that come with it. ParV holds layer A at 0 to 511, layer B at
 * 512 to 1023, and panel functions and mirrors above that; PAMP leads from an NRPN to an index in
 * ParV. The zoom has to be set and its hook installed before the table is loaded, because controls
 * scale themselves while they are defined. Most expectations are written out by number, so a
 * change to the table needs a matching change here.
 */
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "base/Hook.h"
#include "library/Libraries.h"
#include "midi/MIDI_Module.h"
#include "model/Global_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/VAV_Module.h"
#include "model/Zov_2_Module.h"

#include <algorithm>
#include <set>

namespace
{

// Layer-A program parameters that the section tables define (124 among them,
// through the editor-byte section).
std::set<int> definedProgramNumbers()
{
    std::set<int> numbers;
    for (int n = 1; n <= 101; ++n)
        numbers.insert(n);
    // The gap from 102 to 121 belongs to the program name, whose entries are reserved separately.
    // This leaves 101 + 14 = 115 numbers for each layer.
    for (int n = 122; n <= 135; ++n)
        numbers.insert(n);
    return numbers;
}

// Builds a new table before each test, so a test may change the zoom or the entries without
// affecting the next.
class ParameterTable : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override { build(0.5f); }
    // Joining the floors again replaces the zoom hook that build() installed for the test.
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // The zoom is stored first, then the old control hooks are dropped and one that reads the
    // stored zoom is installed, and only then is the table loaded. The hook reads the zoom at each
    // call, so a test can change ScaleED later without installing it again.
    static void build(float zoom)
    {
        PanelLayout::current().ScaleED = zoom;
        AnyHook::clearAll("CwkVirCont::");
        CwkVirCont::hooks().ScaleED = [] { return PanelLayout::current().ScaleED; };
        Zov_2_Module::Load_P12_Parameters();
    }
};

// Sorts the 1024 program entries into three kinds: defined parameters, the reserved name
// characters of layer A, and entries that exist but were left at their defaults. Index 0 is of the
// last kind, as are 136 and up.
TEST_F(ParameterTable, EveryProgramEntryExistsAndCarriesItsOwnNumberInBothLayers)
{
    const std::set<int> defined = definedProgramNumbers();
    for (int i = 0; i < 1024; ++i) {
        // The entries are dereferenced below and in other loops without a check, so even the
        // unused ones must exist.
        ASSERT_TRUE(ProgramSession::current().ParV[i]) << i;
        const int n = i % 512;
        const bool layerB = i >= 512;
        const CwkVirCont &c = *ProgramSession::current().ParV[i];
        if (defined.count(n)) {
            EXPECT_EQ(c.xIndex, i) << i;
            EXPECT_EQ(c.NRPN, i) << i;
            EXPECT_EQ(c.xValue, 0) << i;
            // The category keeps its editor-byte definition but is reserved in layer A.
            EXPECT_EQ(c.Visible, !(n == 124 && !layerB)) << i;
            // The range has to fit one byte of the program image, hence the limits 0 and 255.
            EXPECT_LE(0, c.Min) << i;
            EXPECT_LE(c.Min, c.Max) << i;
            EXPECT_LE(c.Max, 255) << i;
        } else if (!layerB && n >= 102 && n <= 121) {
            EXPECT_EQ(c.Section, 100) << i;
        } else {
            // Created but never defined: nothing draws or routes it.
            EXPECT_EQ(c.CntType, -1) << i;
            EXPECT_EQ(c.NRPN, -1) << i;
            EXPECT_EQ(c.xValue, -1) << i;
            EXPECT_FALSE(c.Visible) << i;
            EXPECT_EQ(c.Group, 0) << i;
            EXPECT_EQ(c.Section, 0) << i;
            EXPECT_TRUE(c.Label.isEmpty()) << i;
            EXPECT_TRUE(c.altLabel.isEmpty()) << i;
        }
    }
}

// Index and NRPN are left out of the comparison, because they are the two values that must differ
// by 512 between the layers.
TEST_F(ParameterTable, LayerBIsLayerAShiftedBy512)
{
    for (int n : definedProgramNumbers()) {
        if (n == 124)
            continue; // reserved as "Category" in layer A only
        const CwkVirCont &a = *ProgramSession::current().ParV[n];
        const CwkVirCont &b = *ProgramSession::current().ParV[n + 512];
        EXPECT_EQ(b.Label, a.Label) << n;
        EXPECT_EQ(b.altLabel, a.altLabel) << n;
        EXPECT_EQ(b.Group, a.Group) << n;
        EXPECT_EQ(b.Section, a.Section) << n;
        EXPECT_EQ(b.Min, a.Min) << n;
        EXPECT_EQ(b.Max, a.Max) << n;
        EXPECT_EQ(b.CntType, a.CntType) << n;
        EXPECT_EQ(b.Param, a.Param) << n;
        EXPECT_EQ(b.mLeft, a.mLeft) << n;
        EXPECT_EQ(b.mTop, a.mTop) << n;
        EXPECT_EQ(b.mWidth, a.mWidth) << n;
        EXPECT_EQ(b.mHeight, a.mHeight) << n;
    }
}

TEST_F(ParameterTable, NrpnMapRoutesEveryDefinedNumberToItsEntryAndNothingElse)
{
    // Collects both layers' numbers, for example 22 and 534; each NRPN outside the set must map to
    // -1, which means no entry.
    std::set<int> routed;
    for (int n : definedProgramNumbers()) {
        routed.insert(n);
        routed.insert(n + 512);
    }
    for (int nrpn = 0; nrpn < int(ProgramSession::current().PAMP.size()); ++nrpn)
        EXPECT_EQ(ProgramSession::current().PAMP[nrpn], routed.count(nrpn) ? nrpn : -1) << nrpn;
    // The editor byte keeps the NRPN of its definition after the category is reserved.
    EXPECT_EQ(ProgramSession::current().PAMP[124], 124);
    EXPECT_EQ(ProgramSession::current().PAMP[636], 636);
    // Panel functions are not routed, and no number above the program range lands on entry 0.
    EXPECT_EQ(ProgramSession::current().PAMP[2000], -1);
    EXPECT_EQ(ProgramSession::current().PAMP[4096], -1);
}

// Taken together, the listed sets hold the numbers 1 to 135 once each. Sections 7 and 8 are absent
// because their entries, such as 2010 and 2534, lie above the program range.
TEST_F(ParameterTable, SectionsHoldExactlyTheirParameters)
{
    struct Case {
        int section;
        std::set<int> numbers;
    };
    std::set<int> lfo = {27, 28, 72, 78, 79, 92, 128};
    for (int n = 39; n <= 58; ++n)
        lfo.insert(n);
    const Case cases[] = {
        {1, {73}},
        {2, {3, 14, 26, 68, 69, 70, 71, 74}},
        {3, {29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
        {4, {1, 2, 5, 6, 7, 9, 12, 13}},
        {5, {19, 20, 21, 22, 23, 24, 25, 59}},
        {6, {60, 61, 62, 63, 64, 65, 66, 67}},
        {9, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91}},
        {10, {15, 16, 17, 18, 131}},
        {11, lfo},
        {12, {4, 8, 10, 11, 93, 96, 97, 98, 99, 100, 101, 123}},
        {13, {75, 76}},
        {14, {77, 94, 95, 122, 129, 130, 132, 133, 134, 135}},
        {99, {125, 126, 127}},
        {100, {102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
               112, 113, 114, 115, 116, 117, 118, 119, 120, 121}},
        {101, {124}},
    };
    for (const Case &c : cases) {
        std::set<int> found;
        // Scans layer A only; layer B differs in the name and category entries.
        for (int i = 0; i < 512; ++i)
            if (ProgramSession::current().ParV[i]->Section == c.section)
                found.insert(i);
        EXPECT_EQ(found, c.numbers) << "section " << c.section;
    }
    // Layer B has no reserved entries: its category byte stays the editor byte.
    EXPECT_EQ(ProgramSession::current().ParV[636]->Section, 99);
}

// Groups cut across the sections: group 9 takes 29 to 38 from section 3 and 39 to 51 from section
// 11. Copy and paste select by group, so moving a number here changes what a paste carries.
TEST_F(ParameterTable, GroupsSelectTheParametersThePanelGroupsTogether)
{
    struct Case {
        int group;
        std::set<int> numbers;
    };
    std::set<int> lfo1;
    for (int n = 29; n <= 51; ++n)
        lfo1.insert(n);
    const Case cases[] = {
        {1, {19, 20, 21, 73, 97, 98, 99, 100, 101}},
        {2, {4, 9, 10}},
        {3, {1, 5, 7, 13}},
        {4, {2, 3, 6, 8, 11}},
        {5, {12, 22, 23, 24, 25, 59, 123}},
        {6, {60, 62, 64, 66, 68, 96}},
        {7, {61, 63, 65, 67, 69}},
        {8, {27, 28, 52, 53, 55}},
        {9, lfo1},
        {10, {54, 56, 57, 58, 72, 78, 79, 92, 128}},
        {11, {26}},
        {12, {14, 15, 16, 17, 18, 131}},
        {13, {74, 75, 76}},
        {14, {70, 71, 77, 93, 122, 129, 130, 132, 133, 134, 135}},
        {15, {94, 95}},
        {16, {80, 81, 82, 83, 84, 85, 86}},
        {17, {87, 88, 89, 90, 91}},
        {99, {124, 125, 126, 127}},
    };
    for (const Case &c : cases) {
        // Both layers must give the same sets. That includes 124, which sits in section 101 in
        // layer A and in section 99 in layer B but in group 99 in both.
        for (int offset : {0, 512}) {
            std::set<int> found;
            for (int i = 0; i < 512; ++i)
                if (ProgramSession::current().ParV[offset + i]->Group == c.group)
                    found.insert(i);
            EXPECT_EQ(found, c.numbers) << "group " << c.group << " at offset " << offset;
        }
    }
}

// Above 1023 most of the table is empty pointers, so the set of existing entries is compared as a
// whole.
TEST_F(ParameterTable, PanelFunctionsAndMirrorsExistOnlyWhereDefined)
{
    std::set<int> expected = {2000, 2001, 2002, 2003, 2004, 2010, 2012, 2020,
                              2021, 2022, 2023, 2040, 2041, 5000, 5001};
    for (int n = 2030; n <= 2037; ++n)
        expected.insert(n);
    // Loops over a copy, because new members would otherwise be visited as well and shifted again:
    // 2000 would lead to 2512, then 3024 and so on. The mode and layer controls 2010 and 2012
    // serve both layers and have no second entry.
    for (int n : std::set<int>(expected))
        if (n != 2010 && n != 2012)
            expected.insert(n + 512);

    std::set<int> found;
    for (int i = 1024; i < int(ProgramSession::current().ParV.size()); ++i)
        if (ProgramSession::current().ParV[i])
            found.insert(i);
    EXPECT_EQ(found, expected);

    for (int i : expected) {
        const CwkVirCont &c = *ProgramSession::current().ParV[i];
        // Only 2022 and 2023 and their layer-B partners, 512 higher, open a menu as buttons.
        const bool menuButton = i == 2022 || i == 2023 || i == 2534 || i == 2535;
        EXPECT_EQ(c.is_swLab, menuButton) << i;
        EXPECT_TRUE(c.Visible) << i;
        EXPECT_EQ(c.xValue, 0) << i;
        if (i < 5000) {
            EXPECT_EQ(c.xIndex, i) << i;
            EXPECT_EQ(c.Group, 0) << i;
            // Layer B's master volume at 2512 keeps NRPN 2000, so both layers' knobs stand for the
            // same number.
            EXPECT_EQ(c.NRPN, i == 2512 ? 2000 : i) << i;
        }
    }

    // A mirror is a second control for an existing parameter. Entry 5000 takes both index and NRPN
    // 7, while 5001 keeps its own index and shares only NRPN 24; their layer-B partners add 512 to
    // the shared numbers, giving 519 and 536.
    struct Mirror {
        int at;
        qint64 index;
        qint64 nrpn;
    };
    for (const Mirror m :
         {Mirror{5000, 7, 7}, Mirror{5512, 519, 519}, Mirror{5001, 5001, 24}, Mirror{5513, 5513, 536}}) {
        EXPECT_EQ(ProgramSession::current().ParV[m.at]->xIndex, m.index) << m.at;
        EXPECT_EQ(ProgramSession::current().ParV[m.at]->NRPN, m.nrpn) << m.at;
    }
}

TEST_F(ParameterTable, ReservedNameAndCategoryEntries)
{
    // Entry 102 is character 1 and entry 121 character 20; the range 32 to 126 covers printable
    // ASCII. Unlike undefined entries, which hold -1, these start at value 0.
    for (int i = 102; i <= 121; ++i) {
        const CwkVirCont &c = *ProgramSession::current().ParV[i];
        EXPECT_EQ(c.Label, QStringLiteral("Name Char %1").arg(i - 101));
        EXPECT_EQ(c.Min, 32);
        EXPECT_EQ(c.Max, 126);
        EXPECT_EQ(c.NRPN, -1);
        EXPECT_EQ(c.CntType, -1);
        EXPECT_EQ(c.Group, 0);
        EXPECT_EQ(c.xValue, 0);
        EXPECT_FALSE(c.Visible);
    }
    // Reserving the category replaces the label, section and range and hides the control, but the
    // long name, group and NRPN remain from the editor-byte definition.
    const CwkVirCont &category = *ProgramSession::current().ParV[124];
    EXPECT_EQ(category.Label, QStringLiteral("Category"));
    EXPECT_EQ(category.Section, 101);
    EXPECT_EQ(category.Min, 0);
    EXPECT_EQ(category.Max, 127);
    EXPECT_FALSE(category.Visible);
    EXPECT_EQ(category.NRPN, 124);
    EXPECT_EQ(category.CntType, -1);
    EXPECT_EQ(category.altLabel, QStringLiteral("EDITOR BYTE"));
    EXPECT_EQ(category.Group, 99);

    // The numbers 614, 633 and 636 are 102, 121 and 124 in layer B, where nothing is reserved.
    EXPECT_EQ(ProgramSession::current().ParV[636]->Label, QStringLiteral("EDITOR BYTE"));
    EXPECT_EQ(ProgramSession::current().ParV[614]->NRPN, -1);
    EXPECT_EQ(ProgramSession::current().ParV[633]->CntType, -1);
}

// A handful of rows exactly as the panel lists them, in both layers.
TEST_F(ParameterTable, RowsCarryTheirPanelValues)
{
    // The geometry is the unscaled one, so it reads 36, 64, 116, 122 although the table is built
    // at zoom 0.5.
    struct Case {
        int at;
        const char *caption;
        const char *longName;
        int section, group, min, max, kind, display;
        float left, top, width, height;
        qint64 nrpn;
    };
    // Captions are compared exactly, including blanks such as the leading one in " MODE" and the
    // double one in "LFO 2  BEND OSC 2 ONLY". Numbers from 512 to 1023 are layer B: 585 is
    // parameter 73.
    const Case cases[] = {
        {22, "FREQUENCY", "FILTER FREQUENCY", 5, 5, 0, 175, 3, 0, 36, 64, 116, 122, 22},
        {534, "FREQUENCY", "FILTER FREQUENCY", 5, 5, 0, 175, 3, 0, 36, 64, 116, 122, 534},
        {585, "VOL/BALANCE", "PROGRAM VOLUME", 1, 1, 0, 127, 3, 0, 166, 64, 116, 122, 585},
        {2512, "MASTER VOL", "MASTER VOLUME", 1, 0, 0, 127, 3, 0, 16, 64, 116, 122, 2000},
        {74, "UNISON", "UNISON OFF/ON", 2, 13, 0, 1, 5, 12, 198, 218, 54, 54, 74},
        {581, "VELO", "ENV VOLUME VELOCITY", 2, 7, 0, 1, 752, 821, 73, 218, 27, 54, 581},
        {542, "SINE", "LFO 1 SHAPE", 3, 9, 0, 7, 111, 0, 52, 218, 54, 310, 542},
        {38, "VOLUME", "LFO 1 DEST VOLUME", 3, 9, 0, 1, 5, 12, 372, 442, 54, 54, 38},
        {1, "FREQUENCY", "OSC 1 FREQENCY", 4, 3, 0, 63, 3, 0, 36, 64, 116, 122, 1},
        {5, "WAVEFORM", "OSC 1 WAVEFORM", 4, 3, 0, 6, 1101, 0, 28, 218, 138, 54, 5},
        {24, "TYPE", "FILTER TYPE", 5, 5, 0, 5, 75, 0, 30, 218, 54, 54, 24},
        {19, "OSC 1", "OSC 1 FILTER", 5, 1, 0, 1, 5, 0, 138, 218, 54, 54, 19},
        {577, "SUSTAIN", "VOLUME ENV SUSTAIN", 6, 7, 0, 127, 3, 0, 278, 194, 116, 122, 577},
        {2010, "SPLIT", "", 7, 0, 0, 2, 110, 12, 28, 58, 138, 54, 2010},
        {2534, "BANK", "", 8, 0, 0, 5, 5, 4261, 208, 58, 54, 54, 2534},
        {2549, "8", "", 8, 0, 0, 1, 5, 12, 1350, 58, 54, 54, 2549},
        {592, "ARP ON", "ARP ON", 9, 16, 0, 1, 5, 12, 30, 84, 54, 54, 592},
        {83, "DOWN/UP", "ARP DOWN/UP", 9, 16, 0, 3, 110, 0, 180, 216, 138, 54, 83},
        {91, "5", "ARP NOTE 5", 9, 17, 0, 127, 0, 0, 564, 236, 40, 34, 91},
        {15, "MODE", "PORTAMENTO MODE", 10, 12, 0, 67, 0, 501, 30, 104, 156, 34, 15},
        {643, "DESTINATION", "PORTAMENTO DESTINATION", 10, 12, 0, 2, 0, 551, 30, 236, 156, 34, 643},
        {566, "LFO 2 RATE", "LFO 2 RATE", 11, 10, 0, 127, 3, 0, 30, 64, 116, 122, 566},
        {604, "OSC 2 ONLY", "LFO 2  BEND OSC 2 ONLY", 11, 10, 0, 1, 5, 12, 186, 460, 54, 54, 604},
        {49, "MOD 2 ENV", "LFO 1 MOD 2 ENVELOPE TYPE", 11, 9, 0, 1, 0, 404, 570, 480, 116, 34, 49},
        {640, "AMOUNT", "LFO 2 BEND AMOUNT", 11, 10, 0, 1, 5, 12, 264, 460, 54, 54, 640},
        {11, "OSC 2 TRI XMOD", "OSC 2  XMOD AMOUNT", 12, 4, 0, 127, 3, 0, 350, 308, 116, 122, 11},
        {5513, "FILTER TYPE", "FILTER TYPE", 12, 5, 0, 6, 0, 410, 30, 480, 272, 34, 536},
        {125, "EDIT LAYER B", "EDIT LAYER B", 99, 99, 0, 1, 5, 12, 170, 400, 54, 54, 125},
        {588, " MODE", "UNISON KEY MODE", 13, 13, 0, 5, 0, 20, 248, 72, 156, 34, 588},
        {122, "TRANSPOSE", "TRANSPOSE UP/DOWN", 14, 14, 0, 2, 0, 0, 190, 236, 116, 34, 122},
        {647, "LFO VOL DEST", "LFO VOLUME DESTINATION", 14, 14, 0, 2, 0, 1350, 344, 368, 128, 34, 647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        // Stops at an absent entry, which the next line would dereference.
        ASSERT_TRUE(ProgramSession::current().ParV[c.at]);
        const CwkVirCont &e = *ProgramSession::current().ParV[c.at];
        EXPECT_EQ(e.Label, QString::fromLatin1(c.caption));
        EXPECT_EQ(e.altLabel, QString::fromLatin1(c.longName));
        EXPECT_EQ(e.Section, c.section);
        EXPECT_EQ(e.Group, c.group);
        EXPECT_EQ(e.Min, c.min);
        EXPECT_EQ(e.Max, c.max);
        EXPECT_EQ(e.CntType, c.kind);
        EXPECT_EQ(e.Param, c.display);
        EXPECT_EQ(e.mLeft, c.left);
        EXPECT_EQ(e.mTop, c.top);
        EXPECT_EQ(e.mWidth, c.width);
        EXPECT_EQ(e.mHeight, c.height);
        EXPECT_EQ(e.NRPN, c.nrpn);
    }
}

TEST_F(ParameterTable, ControlsScaleToTheZoomFromTheirUnscaledGeometry)
{
    // Defined at zoom 0.5: every control takes the zoom while it is defined.
    EXPECT_EQ(ProgramSession::current().ParV[22]->Width, 58);
    // The unscaled 116 by 122 knob at 36, 64 becomes 58 by 61 at 18, 32.
    EXPECT_EQ(ProgramSession::current().ParV[22]->Height, 61);
    EXPECT_EQ(ProgramSession::current().ParV[22]->Left, 18.0f);
    EXPECT_EQ(ProgramSession::current().ParV[22]->Top, 32);
    EXPECT_EQ(ProgramSession::current().ParV[30]->Width, 27);
    EXPECT_EQ(ProgramSession::current().ParV[30]->Height, 155);

    PanelLayout::current().ScaleED = 0.75f;
    // Changing the zoom alone does not move a control; reset_VAV() applies it to the table that is
    // already loaded.
    VAV_Module::reset_VAV();
    VAV_Module::reset_VAV(); // twice: nothing accumulates
    const CwkVirCont &knob = *ProgramSession::current().ParV[73];
    // The left edge keeps its fraction, 166 * 0.75 = 124.5, while the other values are cut to
    // whole pixels: 122 * 0.75 = 91.5 gives a height of 91.
    EXPECT_EQ(knob.Left, 124.5f);
    EXPECT_EQ(knob.Top, 48);
    EXPECT_EQ(knob.Width, 87);
    EXPECT_EQ(knob.Height, 91);
    // The left half of a pair holds the picture of the whole pair.
    EXPECT_EQ(ProgramSession::current().ParV[580]->Width, 20);
    // The whole pair is 54 wide, and 54 * 0.75 = 40.5 is cut to 40, twice the 20 of the single
    // half.
    EXPECT_EQ(ProgramSession::current().ParV[580]->ImageX.width, 40);
    EXPECT_EQ(ProgramSession::current().ParV[647]->Width, 96);
    EXPECT_EQ(ProgramSession::current().ParV[587]->Width, 117);
    // A top of 218 gives 163.5 and is cut as well.
    EXPECT_EQ(ProgramSession::current().ParV[517]->Top, 163);

    // Every drawn control of both layers follows, panel functions and mirrors included.
    for (int i = 0; i < int(ProgramSession::current().ParV.size()); ++i) {
        // Entries above 1023 may be null, and hidden entries such as the name characters are not
        // drawn, so both are passed over.
        if (ProgramSession::current().ParV[i] && ProgramSession::current().ParV[i]->Visible) {
            EXPECT_EQ(ProgramSession::current().ParV[i]->ScaleVS, 0.75f) << i;
        }
    }

    // At zoom 1 the exact unscaled values must come back. Scaling from the already rounded sizes
    // would drift by a pixel here and there.
    PanelLayout::current().ScaleED = 1.0f;
    VAV_Module::reset_VAV();
    EXPECT_EQ(ProgramSession::current().ParV[22]->Width, 116);
    EXPECT_EQ(ProgramSession::current().ParV[22]->Height, 122);
    EXPECT_EQ(ProgramSession::current().ParV[22]->Left, 36.0f);
    EXPECT_EQ(ProgramSession::current().ParV[22]->Top, 64);
}

// A control that picks its value from a menu must find every value of its
// range there; only the portamento mode's top value 67 has no text.
TEST_F(ParameterTable, MenuControlsHaveATextForEveryValueOfTheirRange)
{
    // Counts the controls examined, so the test cannot pass merely because the filter below
    // matched nothing.
    int menuControls = 0;
    for (int i = 0; i < int(ProgramSession::current().ParV.size()); ++i) {
        if (!ProgramSession::current().ParV[i])
            continue;
        const CwkVirCont &c = *ProgramSession::current().ParV[i];
        // A box with the range 0 to 1 is left out, since it has just two states; a menu button
        // counts whatever its range.
        const bool opensMenu = (c.CntType == 0 && !(c.Min == 0 && c.Max == 1)) || c.is_swLab;
        if (!opensMenu || !c.Visible)
            continue;
        ++menuControls;
        const auto items = Zov_2_Module::ParameterMenuItems(c.Param, c.Min, c.Max);
        // Menus are expected to stop at 100, so an arp note with the range 0 to 127 has 101 items.
        // The remainder by 512 catches the portamento mode in both layers, 15 and 527.
        const qint64 top = (c.xIndex % 512 == 15) ? 66 : std::min<qint64>(c.Max, 100);
        ASSERT_EQ(items.size(), top - c.Min + 1) << i;
        for (const auto &item : items) {
            // The tags are the values a choice would set, so one outside the range could not be
            // stored as chosen.
            EXPECT_GE(item.tag, c.Min) << i;
            EXPECT_LE(item.tag, c.Max) << i;
        }
    }
    // Both layers: the arp notes, portamento, LFO, oscillator, unison and
    // performance boxes, the filter-type mirror and the bank and group buttons.
    EXPECT_GT(menuControls, 20);
}

TEST_F(ParameterTable, DefinitionAlsoBuildsTheGlobalAndStackTables)
{
    // MIDI data bytes end at 127, so 255 marks that no parameter number has been received yet.
    EXPECT_EQ(MidiSession::current().input.PAR_MSB, 255);
    EXPECT_EQ(MidiSession::current().input.PAR_LSB, 255);
    for (int element :
         {Global_Module::ArpParams, Global_Module::VoicePanParam, Global_Module::BoxModParams}) {
        ASSERT_TRUE(ProgramSession::current().MprV[element]);
        // The three settings start at 0, the value that selects the global route.
        EXPECT_EQ(ProgramSession::current().MprV[element]->xValue, 0);
        EXPECT_EQ(ProgramSession::current().MprV[element]->Max, 1);
    }
    EXPECT_EQ(ProgramSession::current().MprV[9]->Caption, QStringLiteral("Arp Params"));
    // Each byte of a stack needs its own entry, as the index is the byte's position.
    for (int i = 0; i < Stack_Module::StackBytes; ++i)
        EXPECT_TRUE(ProgramSession::current().ParK[i]) << i;
}

// A number without a name is treated differently by the two functions: SectionName() returns the
// number as text, as in "14" or "-3", while ParGroupName() returns an empty text.
TEST(ParameterNames, SectionAndGroupNames)
{
    struct Case {
        qint64 number;
        const char *section;
        const char *group;
    };
    // The same number is looked up as section and as group, and the two are unrelated: 7 is the
    // keyboard section but the volume envelope group.
    const Case cases[] = {
        {0, "0", ""},
        {1, "MASTER", "MIXER"},
        {4, "OSCILLATORS", "OSCILLATOR 2"},
        {7, "KEYBOARD", "VOLUME ENVELOPE"},
        {12, "OSCILLATORS", "PORTAMENTO"},
        {14, "14", "CONTROLS"},
        {15, "ARP NOTES", "CHORD"},
        {16, "MISCELLANEOUS", "ARP"},
        {17, "17", "ARP NOTES"},
        {99, "99", ""},
        {100, "100", "PROGRAM NAME"},
        {101, "101", "CATEGORY"},
        {-3, "-3", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VAV_Module::SectionName(c.number), QString::fromLatin1(c.section)) << c.number;
        EXPECT_EQ(VAV_Module::ParGroupName(c.number), QString::fromLatin1(c.group)) << c.number;
    }
}

} // namespace
