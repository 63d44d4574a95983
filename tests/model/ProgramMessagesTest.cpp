/*
 * Fixes the bytes and the order of the messages that carry a program, and which received messages
 * may replace its image. Outgoing traffic is read back from the recorder's log as text, with
 * parameter changes decoded by nrpns. The tests start from a 512-byte image with a known pattern.
 * Those that work on the session's edit buffers call ModelState::startUp first, and the one that
 * checks announcements clears the log after it.
 */
#include <gtest/gtest.h>

#include "ModelRecorder.h"
#include "model/BankNames.h"
#include "model/Key_Piano_Module.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"

namespace
{

class ProgramMessages : public ModelTest
{
  protected:
    // The factor 7 is odd, so the pattern runs through 256 different values before it repeats, and
    // a block shifted by a byte or cut short does not compare equal. Bytes 102 to 121 then hold
    // the name, the letters a to t, and byte 124 the category.
    static QByteArray image()
    {
        QByteArray data(512, char(0));
        for (int i = 0; i < 512; ++i)
            data[i] = char((i * 7) & 0xFF);
        // A readable name and a category in range, so that showing the
        // program does not repair them.
        for (int k = 102; k <= 121; ++k)
            data[k] = 'a' + char(k - 102);
        data[124] = 3;
        return data;
    }

    // The parameter changes in the log: each run of controllers 99, 98, 6, 38
    // on the status given becomes "number=value".
    QStringList nrpns(int status = 176) const
    {
        QStringList out;
        const QStringList cc = rec.only("CC ");
        // Steps by whole groups of four; a shorter rest at the end is not decoded, so a test that
        // must exclude stray messages has to count them itself.
        for (int i = 0; i + 3 < cc.size(); i += 4) {
            auto part = [&](int k, int controller) {
                const QStringList f = cc.at(i + k).split(' ');
                EXPECT_EQ(f.at(1).toInt(), status);
                EXPECT_EQ(f.at(2).toInt(), controller);
                return f.at(3).toInt();
            };
            // Number and value are both sent as two 7-bit halves, high half first: 4 and 24 make 4
            // * 128 + 24 = 536.
            const int number = part(0, 99) * 128 + part(1, 98);
            const int value = part(2, 6) * 128 + part(3, 38);
            out << QString("%1=%2").arg(number).arg(value);
        }
        return out;
    }
};

TEST_F(ProgramMessages, ProgramDumpToABankPlaceAndItsGroupItem)
{
    VAV_Program p;
    p.SetData(image());
    const QByteArray dump = p.Format_Program_ROM(3, 127);
    // Six header bytes, 592 packed bytes and the final F7 make 599.
    ASSERT_EQ(dump.size(), 599);
    EXPECT_EQ(dump.left(6), QByteArray::fromHex("F01058"
                                                "02"
                                                "03"
                                                "7F"));
    EXPECT_EQ(dump.mid(6, 592), ZUR_Zip::PackData(image()));
    EXPECT_EQ(quint8(dump.back()), 0xF7);

    const QByteArray item = p.build_Program_ROM(3, 127);
    ASSERT_EQ(item.size(), 595);
    // The group item is the dump without F0 10 58 in front and F7 behind: it starts at the command
    // byte and runs for 595 bytes, up to index 597.
    EXPECT_EQ(item, dump.mid(3, 595));
    // Both builders only return bytes; sending them is left to the caller.
    EXPECT_TRUE(rec.sent().isEmpty());
}

TEST_F(ProgramMessages, NameAndCategoryGoOutCategoryFirstThenEveryNameByte)
{
    VAV_Program p;
    p.SetData(image());
    p.SetNameCat("Bass", 9);
    // SetNameCat changes the image alone. The messages need the separate call to Send_NameCat
    // further down.
    EXPECT_TRUE(rec.log.isEmpty());
    EXPECT_EQ(p.trimName(), "Bass");
    EXPECT_EQ(p.Cat(), 9);

    // The channel is added to the controller status, so the changes are expected on 176 + 3 = 179.
    ProgramSession::current().MIDI_CH = 3;
    p.SetNameCat("Bass", 9);
    ProgramActs::Send_NameCat(p);
    // The parameter numbers are the byte positions in the image: 124 for the category, from 102 on
    // for the name, here the character codes of Bass.
    QStringList expected = {"124=9", "102=66", "103=97", "104=115", "105=115"};
    // The name fills all 20 places, padded with spaces (32), so that the letters of a longer
    // earlier name do not survive in the receiver.
    for (int k = 106; k <= 121; ++k)
        expected << QString("%1=32").arg(k);
    EXPECT_EQ(nrpns(176 + 3), expected);
}

TEST_F(ProgramMessages, StoreTheEditBufferThenAskForTheStoredProgram)
{
    VAV_Program p;
    p.SetData(image());
    ProgramActs::WriteSaveEB_Program(p, "Bass", 9, 2, 5, 0);
    const QStringList sent = rec.sent();
    // The category and 20 name bytes are 21 parameters of four controllers each, 84 entries,
    // followed by the store message and the request. The store must come after them to include the
    // new name, and the request after the store to fetch the result.
    ASSERT_EQ(sent.size(), 21 * 4 + 2);
    EXPECT_EQ(sent.at(84), "SYX f0 10 58 50 02 05 00 f7");
    EXPECT_EQ(sent.at(85), "REQ 5 2 5");
    EXPECT_EQ(nrpns().size(), 21);
}

TEST_F(ProgramMessages, SendEditProgramLoadsTheReceiversLayerOnlyWhenAsked)
{
    ModelState::startUp();
    VAV_Program p;
    p.SetData(image());
    p.SetNameA("Sent");
    // Copies of both layers, so that a load into the wrong one shows as well.
    const QByteArray editA = ProgramSession::current().programEdit(0)->Data;
    const QByteArray editB = ProgramSession::current().programEdit(1)->Data;
    // The start's own edit buffers were announced as they were made.
    rec.clear();

    ProgramActs::Send_Edit_Program(ProgramSession::current(), 1, p, false);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editA);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, editB);
    EXPECT_TRUE(rec.only("EDIT").isEmpty());
    // An edit-buffer dump names no bank or place, so the packed data follows directly after the
    // command 03.
    const QByteArray message = QByteArray::fromHex("F0105803") + ZUR_Zip::PackData(p.Data) + char(0xF7);
    EXPECT_EQ(rec.only("SYX"), QStringList{"SYX " + QString::fromLatin1(message.toHex(' '))});
    // The undo record is reset by the sending itself, even though no layer was loaded here.
    EXPECT_EQ(rec.only("UNDO"), QStringList{"UNDO RESET"});

    rec.clear();
    ProgramActs::Send_Edit_Program(ProgramSession::current(), 1, p, true);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, p.Data);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editA);
    ASSERT_EQ(rec.only("EDIT"), QStringList{"EDIT 1"});
    EXPECT_EQ(Program_Module::NameLCD(1).name, "Sent");
    // Shown once it has been sent.
    EXPECT_GT(rec.log.indexOf("EDIT 1"), rec.log.indexOf(rec.only("SYX").at(0)));
}

TEST_F(ProgramMessages, SendEditRecordsAnUndoStepOnlyWithALabel)
{
    ModelState::startUp();
    auto edit = std::make_unique<VAV_Program>();
    edit->CopyFrom(*ProgramSession::current().programEdit(0));
    ProgramActs::Send_Edit(*edit, "");
    EXPECT_TRUE(rec.only("UNDO").isEmpty());
    EXPECT_EQ(rec.only("SYX").size(), 1);
    ProgramActs::Send_Edit(*edit, "Paste");
    EXPECT_EQ(rec.only("UNDO"), QStringList{"UNDO ADD Paste"});
    // The log was not cleared in between, so both calls have sent the program; the label decides
    // only about the undo step.
    EXPECT_EQ(rec.only("SYX").size(), 2);
}

// The undo record keeps its blocks; the edit buffer must not write into them.
TEST_F(ProgramMessages, SendUndoTakesACopyOfAWholeImageOnly)
{
    ModelState::startUp();
    auto edit = std::make_unique<VAV_Program>();
    edit->CopyFrom(*ProgramSession::current().programEdit(0));
    QByteArray block = image();
    const QByteArray kept = block;
    ProgramActs::Send_UNDO(*edit, block);
    EXPECT_EQ(edit->Data, kept);
    // Byte 10 of the pattern is 70, so 99 is a real change to the edit buffer.
    edit->setByte(10, 99);
    EXPECT_EQ(block, kept);
    EXPECT_EQ(rec.only("SYX").size(), 1);

    rec.clear();
    const QByteArray before = edit->Data;
    // 100 bytes are not a whole image: the block is refused before anything is stored or sent.
    ProgramActs::Send_UNDO(*edit, QByteArray(100, char(1)));
    EXPECT_EQ(edit->Data, before);
    EXPECT_TRUE(rec.sent().isEmpty());
}

TEST_F(ProgramMessages, OnlyProgramDumpsFillTheImage)
{
    const QByteArray packed = ZUR_Zip::PackData(image());
    // The two dumps differ in header and length: 4 + 592 + 1 = 597 bytes with command 03, and 6 +
    // 592 + 1 = 599 bytes with command 02.
    const QByteArray editDump = QByteArray::fromHex("F0105803") + packed + char(0xF7);
    const QByteArray bankDump = QByteArray::fromHex("F01058020105") + packed + char(0xF7);
    // Takes the message by value, so the two good dumps stay intact and each altered case is wrong
    // in a single byte.
    auto with = [](QByteArray m, int at, quint8 b) {
        m[at] = char(b);
        return m;
    };
    // Length and command must fit together: 02 at 597 bytes or 03 at 599 is refused although each
    // is valid with the other length. Byte 2 may be 58 or 59, but not 5A.
    struct Case {
        const char *what;
        QByteArray message;
        bool taken;
    } cases[] = {
        {"edit-buffer dump", editDump, true},
        {"bank dump", bankDump, true},
        {"edit-buffer dump of the module", with(editDump, 2, 0x59), true},
        {"bank dump of the module", with(bankDump, 2, 0x59), true},
        {"598 bytes", bankDump.left(598), false},
        {"1349 bytes", QByteArray(1349, char(0)), false},
        {"597 zero bytes", QByteArray(597, char(0)), false},
        {"597 bytes with command 02", with(editDump, 3, 0x02), false},
        {"599 bytes with command 03", with(bankDump, 3, 0x03), false},
        {"stack command at 599 bytes", with(bankDump, 3, 0x07), false},
        {"another manufacturer", with(bankDump, 1, 0x11), false},
        {"another family", with(editDump, 2, 0x5A), false},
        {"no final F7", with(editDump, 596, 0x00), false},
    };
    for (const auto &c : cases) {
        VAV_Program p;
        // Filled with 5 beforehand, so that a refused message must leave the old image whole, not
        // cleared or partly overwritten.
        p.SetData(QByteArray(512, char(5)));
        p.setSysexDat(c.message);
        EXPECT_EQ(p.Data, c.taken ? image() : QByteArray(512, char(5))) << c.what;
    }
}

} // namespace
