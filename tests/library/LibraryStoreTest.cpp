/*
 * Exercises the program library in memory: filing, deleting, renaming, replacing, reading and
 * sending entries. Entries are 512-byte records addressed by category and index, and the tests
 * check both the values read back and the raw bytes. The fixture supplies the library and collects
 * outgoing messages in a list, so a test can also see that nothing was sent.
 */
#include <QSignalSpy>

#include "common/FreshLibraries.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"

using LibraryStoreTest = LibraryFixture;

TEST_F(LibraryStoreTest, ANewLibraryIsEmptyWithTheDefaultNames)
{
    for (int c = 0; c < 31; ++c)
        EXPECT_EQ(lib().getCatSize(c), 0);
    EXPECT_EQ(lib().Cat_Label[0], "- Not Assigned -");
    EXPECT_EQ(lib().Cat_Label[5], "Soft Lead");
    EXPECT_EQ(lib().Cat_Label[26], "");
    EXPECT_FALSE(lib().hasData());
}

TEST_F(LibraryStoreTest, AddedEntriesAreCopiesFiledByTheirCategory)
{
    // The spy must be in place before the entry is added, or the one expected signal would be
    // missed.
    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::libraryChanged);
    QByteArray record = programImage("Strings", 9);
    lib().AddItem(record, 3);
    // Changing the caller's array afterwards must not reach the stored entry, whose first byte
    // stays 'p'. Its category byte becomes 3, the category it was added to, in place of the 9 it
    // came with.
    record[0] = 'X';
    const QByteArray stored = lib().getItem(0, 3);
    ASSERT_EQ(stored.size(), 512);
    EXPECT_EQ(quint8(stored[124]), 3);
    EXPECT_EQ(stored[0], 'p');
    EXPECT_TRUE(lib().hasData());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(ModelEvents::ProgramLibrary));

    // A hidden category holds entries but does not count as data.
    renewLibraries(libraries);
    // The libraries were renewed just above because the entry in category 3 would otherwise make
    // hasData true.
    lib().AddItem(programImage("Hidden", 0), 28);
    EXPECT_EQ(lib().getCatSize(28), 1);
    EXPECT_FALSE(lib().hasData());
    EXPECT_TRUE(lib().hasEntries());

    // A category with no slot (a damaged file) lands in "- Not Assigned -"
    // and says so in its own byte, so that it reloads the same.
    lib().AddItem(programImage("Odd", 200), 200);
    lib().AddItem(programImage("Neg", 0), -1);
    EXPECT_EQ(lib().getCatSize(0), 2);
    EXPECT_EQ(lib().get_Cat(0, 0), 0);
    // Records of another size are not entries.
    lib().AddItem(QByteArray(511, 'x'), 1);
    EXPECT_EQ(lib().getCatSize(1), 0);
}

TEST_F(LibraryStoreTest, DeletingKeepsTheOrderOfTheRest)
{
    for (char n = '0'; n < '5'; ++n)
        lib().AddItem(programImage(QByteArray(1, n), 4), 4);
    // The entries have indexes 0 to 4, so 5 is one past the end and nothing is deleted.
    lib().DeleteItem(5, 4);
    EXPECT_EQ(lib().getCatSize(4), 5);
    // Indexes refer to the list as it was before the call, in whatever order they come. The
    // repeated 2 counts once and 99 is ignored, so "0" and "2" go and "1", "3" and "4" remain.
    lib().DeleteItemS({2, 0, 2, 99}, 4);
    ASSERT_EQ(lib().getCatSize(4), 3);
    EXPECT_EQ(lib().get_Name(4, 0).trimmed(), "1");
    EXPECT_EQ(lib().get_Name(4, 1).trimmed(), "3");
    EXPECT_EQ(lib().get_Name(4, 2).trimmed(), "4");
    lib().DeleteItem(1, 4);
    EXPECT_EQ(lib().get_Name(4, 1).trimmed(), "4");
    // Clearing removes the entries but leaves the category names.
    lib().ClearAll();
    EXPECT_EQ(lib().getCatSize(4), 0);
    EXPECT_EQ(lib().Cat_Label[4], "Strings");
}

TEST_F(LibraryStoreTest, ReadsOfMissingEntriesGiveEmptyAnswers)
{
    lib().AddItem(programImage("One", 2), 2);
    // The pairs are an index past the end, a negative index, and categories beyond either end of
    // the range 0 to 30.
    for (const auto &[category, item] : {std::pair{2, 1}, {2, -1}, {31, 0}, {-1, 0}}) {
        SCOPED_TRACE(QString("%1/%2").arg(category).arg(item).toStdString());
        // getItem takes the item first and the category second; get_Name and the flag readers take
        // them the other way round.
        EXPECT_TRUE(lib().getItem(item, category).isEmpty());
        EXPECT_TRUE(lib().get_Name(category, item).isEmpty());
        EXPECT_EQ(lib().get_Cat(category, item), 0);
        EXPECT_FALSE(lib().get_Arp(category, item));
        EXPECT_FALSE(lib().get_Uni(category, item));
        EXPECT_EQ(lib().getCatSize(category), category == 2 ? 1 : 0);
    }
    lib().SEND_Item(1, 2);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(LibraryStoreTest, NamesAreTwentyBytesOneACharacter)
{
    lib().AddItem(programImage("Old", 1), 1);
    struct Case {
        QString typed;
        QByteArray stored;
    } cases[] = {
        {"Pads", "Pads                "},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"", "                    "},
        {" lead", " lead               "},
        {QString::fromUtf8("Caf\u00e9 \u00e9t\u00e9 \u00e0 la plage!!"), "Caf\xe9 \xe9t\xe9 \xe0 la plage!"},
    };
    // A name is padded with spaces or cut to 20 bytes and keeps its leading spaces. The accented
    // one has 21 characters at one byte each, so only the last "!" is lost; in UTF-8 it would need
    // 25 bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        lib().set_Name(1, 0, c.typed);
        EXPECT_EQ(lib().getItem(0, 1).mid(102, 20), c.stored);
        EXPECT_EQ(lib().getItem(0, 1).size(), 512);
        // Bytes 101 and 122 lie on either side of the name field, 102 to 121, and must keep their
        // fill.
        EXPECT_EQ(lib().getItem(0, 1).at(101), 'p');
        EXPECT_EQ(lib().getItem(0, 1).at(122), 'p');
    }
}

// Reading shows control bytes as spaces; the stored entry keeps them.
TEST_F(LibraryStoreTest, ReadingANameShowsControlBytesAsSpacesAndLeavesTheEntry)
{
    QByteArray image = programImage("Tab here", 1);
    image[102 + 3] = 9;
    image[102 + 5] = 25;
    lib().AddItem(image, 1);
    // The tab at position 3 reads as a space, while byte 25 at position 5 comes back unchanged as
    // "\x19".
    EXPECT_EQ(lib().get_Name(1, 0).toLatin1(),
              QByteArray("Tab here            ").replace(3, 1, " ").replace(5, 1, "\x19"));
    EXPECT_EQ(lib().getItem(0, 1), image);
}

TEST_F(LibraryStoreTest, ReplaceKeepsTheRecordsOwnCategoryByte)
{
    lib().AddItem(programImage("A", 2), 2);
    // The new record stays in list 2 although its byte says 7. AddItem differs here: it rewrites
    // the byte to match the list.
    lib().ReplaceItem(2, 0, programImage("B", 7, 'q'));
    EXPECT_EQ(lib().get_Name(2, 0).trimmed(), "B");
    EXPECT_EQ(lib().get_Cat(2, 0), 7);
    EXPECT_EQ(lib().getCatSize(2), 1);

    // A longer block gives its first 512 bytes; a shorter one is no record.
    lib().ReplaceItem(2, 0, programImage("C", 2) + "tail");
    EXPECT_EQ(lib().get_Name(2, 0).trimmed(), "C");
    EXPECT_EQ(lib().getCatSize(2), 1);
    lib().ReplaceItem(2, 0, programImage("D", 2).left(511));
    EXPECT_EQ(lib().get_Name(2, 0).trimmed(), "C");
}

TEST_F(LibraryStoreTest, FlagsAndAuditionReadTheEntry)
{
    QByteArray image = programImage("Arp", 25);
    image[80] = 1;
    image[74] = 0;
    lib().AddItem(image, 25);
    EXPECT_TRUE(lib().get_Arp(25, 0));
    EXPECT_FALSE(lib().get_Uni(25, 0));
    lib().SEND_Item(0, 25);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("f0105803"));
    // The audition also loads the edit buffer of the layer in use.
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Name().trimmed(), "Arp");
}
