/*
 * Checks the texts shown for parameter values and the menus built from them. SndValDes turns a
 * display type and a value into text, and an empty text means there is no such value.
 * ParameterMenuItems relies on that to end its list, and Menu_Parameter offers the list through
 * the popup hook and turns the chosen position back into a value. The fixture answers the hook in
 * place of a user.
 */
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/BankNames.h"
#include "model/ModeControls.h"
#include "model/ModelHooks.h"
#include "model/Zov_2_Module.h"
#include <QVector>

#include <optional>

using Zov_2_Module::SndValDes;

namespace
{

TEST(ValueTexts, EveryDisplayTypeGivesItsText)
{
    // type selects the wording or formula and value is the raw parameter value. An empty text is a
    // result in its own right: a value past the end, or a type without texts such as 7 or 999.
    struct Case {
        qint64 type;
        qint64 value;
        const char *text;
    };
    // Several types are computed. 280 shows value - 32, 281 shows value - 36 and 283 runs
    // backwards as 31 - value, so 63 gives -32. From 3 on, 501 shows (27 - value) / 2: 4 gives
    // 11.5, 27 gives 0.0 and 66 gives -19.5. For 12 all values of 0 or less read OFF, and for 29
    // the values other than 0 share one text.
    const Case cases[] = {
        {0, 0, "0"},
        {0, 127, "127"},
        {0, -4, "-4"},
        {12, 0, "OFF"},
        {12, -1, "OFF"},
        {12, 1, "ON"},
        {12, 2, "ON"},
        {20, 0, "Low Note"},
        {20, 5, "Last Note Rg"},
        {20, 6, ""},
        {29, 0, "VA-V/Za"},
        {29, 1, "VE-8"},
        {29, 9, "VE-8"},
        {191, 0, "1 Voice"},
        {191, 1, "2 Voices"},
        {191, 7, "8 Voices"},
        {191, 8, ""},
        {191, -1, ""},
        {280, 32, "0"},
        {280, 0, "-32"},
        {281, 36, "0"},
        {281, 35, "-1"},
        {283, 0, "31"},
        {283, 31, "0"},
        {283, 63, "-32"},
        {283, 64, ""},
        {380, 0, "4L 4R"},
        {380, 4, "Mono"},
        {380, 5, ""},
        {381, 2, "Quarter"},
        {381, 3, ""},
        {401, 0, "Noise"},
        {401, 1, "Vibrato"},
        {402, 2, "180 Deg."},
        {402, 3, ""},
        {403, 5, "Noise"},
        {403, 6, "="},
        {403, 7, "="},
        {403, 8, ""},
        {404, 0, "Normal"},
        {404, 1, "Inverted"},
        {410, 0, "VA-V/VEM 2-P LP"},
        {410, 6, "Modified 4-P LP"},
        {410, 7, ""},
        {426, 1, "Infinite"},
        {426, 2, ""},
        {501, 0, "Norm/Linear"},
        {501, 2, "Equal Time"},
        {501, 3, "Bend Up 12.0"},
        {501, 4, "Bend Up 11.5"},
        {501, 26, "Bend Up 0.5"},
        {501, 27, "Bend Up 0.0"},
        {501, 28, "Bend Up -0.5"},
        {501, 66, "Bend Up -19.5"},
        {501, 67, ""},
        {501, -1, ""},
        {551, 2, "Osc 1 * Osc 2"},
        {551, 3, ""},
        {820, 0, "Filter OFF"},
        {830, 1, "Filter ON"},
        {821, 1, "Volume ON"},
        {831, 0, "LFO OFF"},
        {840, 1, "OSC X-Mode ON"},
        {850, 0, "Filter Env OFF "},
        {850, 1, "Filter Env ON"},
        {850, 2, ""},
        {1350, 0, "Voice Vol"},
        {1350, 2, "Osc 2"},
        {1350, 3, ""},
        {4261, 0, "VA-Z8"},
        {4261, 5, "USER"},
        {4261, 6, ""},
        {4262, 0, "1"},
        {4262, 15, "16"},
        {4262, 16, ""},
        {7, 0, ""},
        {999, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SndValDes(c.type, c.value), QString::fromLatin1(c.text)) << c.type << " " << c.value;
}

TEST(ValueTexts, StackProgramSourceNamesTheCurrentStackMode)
{
    Libraries libraries;
    CoreWiring::joinFloors(libraries);
    Zov_2_Module::Load_P12_Parameters();
    struct Case {
        qint64 mode;
        const char *text;
    };
    // The text for value 2 of type 333 follows the current mode, so the mode is set before each
    // look-up. Modes 0 and 2 both name the double stack.
    for (const Case c : {Case{0, "Double Prg"}, Case{1, "Split Prg"}, Case{2, "Double Prg"}}) {
        ModeControls::setMode(c.mode);
        EXPECT_EQ(SndValDes(333, 2), QString::fromLatin1(c.text)) << c.mode;
    }
    EXPECT_EQ(SndValDes(333, 0), QStringLiteral("Lower Prg"));
    EXPECT_EQ(SndValDes(333, 3), QString());
    CoreWiring::joinFloors(libraries);
}

// Two limits apply besides the range: no item above 100, and a stop at the first value with an
// empty text. Type 403 over 0 to 100 gives 8 items because 8 has no text, and 501 over 0 to 67
// gives 67 because 67 has none.
TEST(ValueMenus, ItemsEndAtTheFirstValueWithoutTextAndStayInsideTheRange)
{
    struct Case {
        qint64 type;
        qint64 min, max;
        int count;
        const char *last;
    };
    const Case cases[] = {
        {0, 0, 100, 101, "100"},
        {0, 0, 127, 101, "100"}, // the menu never goes beyond 100
        {0, 0, 2, 3, "2"},       // transpose
        {403, 0, 100, 8, "="},
        {403, 0, 5, 6, "Noise"}, // LFO 2 wave
        {501, 0, 67, 67, "Bend Up -19.5"},
        {191, 0, 7, 8, "8 Voices"},
        {4261, 0, 5, 6, "USER"},
        {4262, 0, 15, 16, "16"},
        {410, 0, 6, 7, "Modified 4-P LP"},
        {999, 0, 100, 0, ""},
    };
    for (const Case &c : cases) {
        const auto items = Zov_2_Module::ParameterMenuItems(c.type, c.min, c.max);
        // Has to stop the test on a mismatch, since the lines below index the list by the expected
        // count.
        ASSERT_EQ(items.size(), c.count) << c.type;
        // The tag carries the value itself, counted from min, and not the position in the menu.
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].tag, c.min + i) << c.type;
        // Type 999 gives an empty list, on which last() must not be called.
        if (c.count > 0) {
            EXPECT_EQ(items.last().text, QString::fromLatin1(c.last)) << c.type;
        }
    }
}

// These tests replace or clear the popup hook, so the floors are joined again after each one.
class ValueMenu : public ::testing::Test
{
  protected:
    Libraries libraries;
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // Answers every pop-up with the item at this position, or dismisses it.
    void answer(std::optional<int> pick)
    {
        // The answer is a position in the list, not a value. The function holds a pointer to the
        // fixture and must not be called after the test object is gone.
        ModelHooks::hooks().popup = [this, pick](const QVector<ModelHooks::MenuItem> &items,
                                                 std::optional<qint64>, std::optional<qint64>) {
            shown = items;
            return pick;
        };
    }

    // The items of the latest pop-up, for checking what was offered as well as what came back.
    QVector<ModelHooks::MenuItem> shown;
};

TEST_F(ValueMenu, ReturnsTheChosenValueOrMinusOne)
{
    // The menu starts at 0, so position 1 is also value 1; the ranged test below tells the two
    // apart.
    answer(1);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(4261, 0, 0), 1);
    EXPECT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[1].text, QStringLiteral("VE-8"));

    answer(std::nullopt);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(4261, 0, 0), -1);

    // An answer that is not one of the offered items chooses nothing.
    answer(6);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(4261, 0, 0), -1);
    answer(-1);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(4261, 0, 0), -1);

    // With no popup hook to ask, the result is the same -1 as for a dismissed menu.
    AnyHook::clearAll("ModelHooks::");
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(4261, 0, 0), -1);
}

TEST_F(ValueMenu, ARangedMenuCannotChooseOutsideTheControlsRange)
{
    answer(2);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(0, 0, 0, 0, 2), 2);
    EXPECT_EQ(shown.size(), 3);

    // Over its whole range type 403 has a value 7, shown as "=". The range 0 to 5 leaves six
    // items, so position 7 now chooses nothing.
    answer(7);
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(403, 0, 0, 0, 5), -1);
    EXPECT_EQ(shown.size(), 6);

    // A range above the first value still gives the values' own tags.
    answer(0);
    // Position 0 of the range 36 to 40 must return 36; returning the position would give 0, a
    // value outside the range.
    EXPECT_EQ(Zov_2_Module::Menu_Parameter(0, 0, 0, 36, 40), 36);
    EXPECT_EQ(shown.first().text, QStringLiteral("36"));
}

} // namespace
