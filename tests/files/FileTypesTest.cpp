/*
 * Checks the table of file types: that display names are distinct, and that filters and file name
 * matching follow the extensions as written.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "files/K7_FileTypes.h"

using namespace K7_FileTypes;

TEST(FileTypes, TheTwentyOneTypesHaveDistinctNamesSoFiltersCanNameThem)
{
    // A set drops duplicates, so its size equals Count only when no two names are the same.
    QSet<QString> names;
    for (int i = 0; i < Count; ++i)
        names.insert(QString::fromLatin1(all()[i]->displayName));
    EXPECT_EQ(names.size(), Count);
    EXPECT_STREQ(all()[0]->displayName, "VA-Z8 Program");
    EXPECT_STREQ(all()[20]->displayName, "DataFile");
    EXPECT_STREQ(RawSysex().macCreator, "PE01");
    EXPECT_STREQ(K7_AllData().macCreator, "");
}

TEST(FileTypes, FiltersKeepTheExtensionsAsTheyAreWritten)
{
    struct Case {
        const FileType &type;
        const char *filter;
    } cases[] = {
        {K7_SingleProgram(), "VA-Z8 Program (*.vaz8_prog)"},
        {VAZ8DoubleBank(), "VA-Z8 Double Bank (*.vaz8_dblBank)"},
        {VAZ8DoublePlusBank(), "VA-Z8 Double+Bank (*.vaz8_dblplusBank)"},
        {VAZ8Banks(), "VA-Z8 Banks (*.syx *.vaz8_bank)"},
        {K7_AllData(), "VA-Z8 All Banks Data (*.vaz8)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.type.filter(), QString::fromLatin1(c.filter));
    // Two semicolons are what Qt's file dialogs expect between filters.
    EXPECT_EQ(join({&VAV_ProgramBank(), &RawSysex()}),
              QStringLiteral("VA-Z8 Program Bank (*.vaz8_bank);;Raw Sysex Data (*.syx)"));
    EXPECT_TRUE(VAZ8Banks().matches(QStringLiteral("/x/Bank.SYX")));
    // The extension must match as a whole: ".vaz8" begins ".vaz8_bank" but does not match it.
    EXPECT_FALSE(K7_AllData().matches(QStringLiteral("/x/a.vaz8_bank")));
}
