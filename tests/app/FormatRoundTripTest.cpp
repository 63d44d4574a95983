// The settings text files and the phantom banks file in the table of every
// stored format (tests/common/FormatRoundTrip.h).
#include "common/FormatRoundTrip.h"

#include <QStringList>

#include "midi/MIDISettings.h"
#include "phantom/PhantomFormat.h"
#include "setup/Preferences_Module.h"

namespace
{

// The newline added after the join ends the last line too, so a list of 49 entries gives 49 ended
// lines even when the last is empty. UTF-8 carries the port names outside ASCII.
QByteArray textFile(const QStringList &lines)
{
    return (lines.join('\n') + '\n').toUtf8();
}

QStringList emptyLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QString();
    return lines;
}

QString summariseIni(const Preferences_Module::IniFile &ini)
{
    // The kept lines go in last, so a percent sign in them cannot be taken for a marker by a later
    // arg. Zoom is printed with six significant digits: 0.699999988 shows as 0.7.
    return QStringLiteral("ports=%1,%2,%3 channel=%4 interval=%5 volume=%6 zoom=%7 horizontal=%8 kept=%9")
        .arg(ini.inNumber)
        .arg(ini.outNumber)
        .arg(ini.kbdNumber)
        .arg(ini.channel)
        .arg(ini.spoolPeriod)
        .arg(ini.volume)
        .arg(double(ini.zoom))
        .arg(int(ini.horizontal))
        .arg(ini.lines.value(0) + '|' + ini.lines.value(1) + '|' + ini.lines.value(48));
}

QString summarisePref(const Preferences_Module::PrefFile &pref)
{
    QStringList controls;
    for (qint64 v : pref.control)
        controls << QString::number(v);
    // join puts a bar between colours even when they are empty, so the place of a colour shows:
    // |||&h00FF00|| is six colours with the fourth set.
    return QStringLiteral("colours=%1 controls=%2 editor=%3,%4,%5 window=%6,%7,%8,%9")
        .arg(QStringList(pref.colours.begin(), pref.colours.end()).join('|'), controls.join(','))
        .arg(pref.edType)
        .arg(pref.edVScale)
        .arg(pref.edHScale)
        .arg(pref.winL)
        .arg(pref.winT)
        .arg(pref.winW)
        .arg(pref.winH);
}

QString summarisePorts(const MIDISettings::PortSettings &s)
{
    // QString reads %10 as marker ten, not as marker one and a zero, so the four flags can stand
    // side by side: off, on, on, off gives 0110.
    return QStringLiteral("numbers=%1,%2,%3 names=%4|%5|%6 flags=%7%8%9%10")
        .arg(s.inNumber)
        .arg(s.outNumber)
        .arg(s.kbdNumber)
        .arg(s.inName, s.kbdName, s.outName)
        .arg(int(s.clock))
        .arg(int(s.realTime))
        .arg(int(s.sysex))
        .arg(int(s.xp));
}

QString summariseBanks(const PhantomFormat::Banks &b)
{
    QStringList sizes, names;
    for (const QByteArray &bank : b.banks)
        sizes << QString::number(bank.size());
    for (const QByteArray &name : b.names)
        names << QString::fromUtf8(name);
    // The bytes of the banks are left out: two banks of one size but other contents give the same
    // summary, so a test that must tell them apart compares banks itself. Empty lists join to
    // nothing, hence "banks=0 sizes= names=".
    return QStringLiteral("banks=%1 sizes=%2 names=%3")
        .arg(b.banks.size())
        .arg(sizes.join(','), names.join('|'));
}

std::vector<FormatCase> settingsFormats()
{
    using namespace Preferences_Module;
    QStringList ini = emptyLines(49);
    ini[0] = "first line kept";
    ini[1] = "second";
    ini[2] = "1";
    ini[3] = "0";
    ini[4] = "-1";
    ini[29] = "9";
    ini[30] = "250";
    ini[32] = "100";
    // Nine significant digits, the nearest single-precision value to 0.7 written out; the summary
    // rounds it back to 0.7.
    ini[34] = "0.699999988";
    ini[35] = "1";
    ini[48] = "last";
    QStringList firstQuit = emptyLines(49);
    for (int i : {2, 3, 4, 29, 30, 32, 35})
        firstQuit[i] = "0";
    // Must follow the loop, which has just put 0 on this line as well.
    firstQuit[30] = "1";
    firstQuit[34] = "0.5";

    QStringList pref = emptyLines(34);
    pref[3] = "&h00FF00";
    for (int n = 0; n <= 20; ++n)
        pref[6 + n] = QString::number(n == 0 ? 1 : (n == 1 ? -1 : 0));
    for (int i = 27; i <= 33; ++i)
        pref[i] = QString::number(i == 32 ? 1200 : i == 33 ? 800 : i - 27);

    // The numbers stand in the order in, out, keyboard, but the names in the order in, keyboard,
    // out: the empty name is the keyboard's, and "ポート 1" belongs to the out port.
    const QStringList ports{"0", "1", "-1", "Gerät Ü-Port 2", "", "ポート 1", "off", "on", "on", "off"};

    // The refusals by size use line counts other than the 49, 34 and 10 accepted here. Those by
    // marker keep the line count, so only the control character can be the cause. The null byte
    // needs the explicit length 5, or the QByteArray would end at "fir"; the literal with the
    // escape is split because \x would otherwise take the FF00 after it as more hex digits.
    return {
        formatCase("GeneralSettings", textFile(ini),
                   "ports=1,0,-1 channel=9 interval=250 volume=100 zoom=0.7 horizontal=1 "
                   "kept=first line kept|second|last",
                   parseIni, serialiseIni, summariseIni),
        formatCase("GeneralSettingsOfAFirstQuit", textFile(firstQuit),
                   "ports=0,0,0 channel=0 interval=1 volume=0 zoom=0.5 horizontal=0 kept=||", parseIni,
                   serialiseIni, summariseIni),
        formatRefusal("GeneralSettingsOf102Lines", textFile(emptyLines(102)), FormatError::WrongSize,
                      parseIni),
        formatCase("ControlSettings", textFile(pref),
                   "colours=|||&h00FF00|| controls=1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 editor=0,1,2 "
                   "window=3,4,1200,800",
                   parsePref, serialisePref, summarisePref),
        formatRefusal("ControlSettingsOf102Lines", textFile(emptyLines(102)), FormatError::WrongSize,
                      parsePref),
        formatCase("PortSettingsWithNamesOutsideAscii", textFile(ports),
                   "numbers=0,1,-1 names=Gerät Ü-Port 2||ポート 1 flags=0110", MIDISettings::parse,
                   MIDISettings::serialise, summarisePorts),
        formatRefusal("PortSettingsOf42Lines", textFile(emptyLines(42)), FormatError::WrongSize,
                      MIDISettings::parse),
        // Overwritten with other bytes: a control character no settings file holds.
        formatRefusal("GeneralSettingsHoldingANullByte",
                      textFile(ini).replace("first line", QByteArray("fir\0t", 5)), FormatError::WrongMarker,
                      parseIni),
        formatRefusal("ControlSettingsHoldingAnEscape",
                      textFile(pref).replace("&h00FF00", "&h00\x1b"
                                                         "FF00"),
                      FormatError::WrongMarker, parsePref),
        formatRefusal("PortSettingsHoldingADelete", textFile(ports).replace("off", "o\x7f"),
                      FormatError::WrongMarker, MIDISettings::parse),
    };
}

std::vector<FormatCase> phantomFormats()
{
    // Two fillers, so that banks put in the wrong order would differ in their bytes.
    const QByteArray bank(65536, 'a'), other(65536, '\x7f');
    // A file is its banks, the tag endofbanks, then names each ended by CR LF. The tag's bytes may
    // also occur inside a bank: 10 + 65526 = 65536, so there both banks start with them and the
    // real tag stands at 131072. A lone bank one byte short, its tag at 65535, is still read,
    // while a tag at 1000 is refused as truncated.
    return {
        formatCase("PhantomOneBankOneLetterName", bank + "endofbanksP\r\n", "banks=1 sizes=65536 names=P",
                   PhantomFormat::parse, PhantomFormat::serialise, summariseBanks),
        formatCase("PhantomThreeBanks",
                   bank + other + bank + "endofbanksPads\r\nINITIAL PROGRAMS\r\nGerät\r\n",
                   "banks=3 sizes=65536,65536,65536 names=Pads|INITIAL PROGRAMS|Gerät", PhantomFormat::parse,
                   PhantomFormat::serialise, summariseBanks),
        formatCase("PhantomTagAt65535", bank.left(65535) + "endofbanksEdge\r\n",
                   "banks=1 sizes=65535 names=Edge", PhantomFormat::parse, PhantomFormat::serialise,
                   summariseBanks),
        formatCase("PhantomNoBanks", "endofbanks", "banks=0 sizes= names=", PhantomFormat::parse,
                   PhantomFormat::serialise, summariseBanks),
        formatCase("PhantomTagBytesInsideAProgram",
                   QByteArray("endofbanks") + bank.left(65526) + "endofbanks" + other.left(65526) +
                       "endofbanksA\r\nB\r\n",
                   "banks=2 sizes=65536,65536 names=A|B", PhantomFormat::parse, PhantomFormat::serialise,
                   summariseBanks),
        formatRefusal("PhantomShorterThanABank", bank.left(65535), FormatError::Truncated,
                      PhantomFormat::parse),
        formatRefusal("PhantomWithoutTag", bank + bank, FormatError::WrongMarker, PhantomFormat::parse),
        formatRefusal("PhantomTagInsideTheFirstBank", bank.left(1000) + "endofbanks" + bank,
                      FormatError::Truncated, PhantomFormat::parse),
    };
}

} // namespace

VAZ8_FORMAT_ROUND_TRIP(SettingsFormatRoundTrip, settingsFormats);

// A damaged banks file is read as well as it can be; what that read gives,
// written out, must read back as the same banks and names, or each save of
// the store would change them again.
TEST(PhantomFormatOfADamagedFile, WrittenOutReadsBackTheSame)
{
    // An empty read means the file must be refused. With more names than banks, a name is expected
    // to stay only where it is certain: drop one of A, A, B and the first is still A, but the
    // second is A or B and becomes BANK 2; with A, X, B neither is certain. With a name too few,
    // the list stays short.
    const QByteArray bank(65536, 'a'), other(65536, '\x7f');
    const struct {
        const char *what;
        QByteArray bytes;
        QString read;
    } cases[] = {
        {"bytes taken out of a bank, the names counting it", bank + other.left(100) + "endofbanksA\r\nB\r\n",
         "banks=1 sizes=65536 names=A"},
        {"bytes taken out of the one bank", bank.left(100) + "endofbanksA\r\n", ""},
        {"a byte put in", bank + 'X' + "endofbanksA\r\n", "banks=1 sizes=65536 names=A"},
        {"a name too few", bank + other + "endofbanksA\r\n", "banks=2 sizes=65536,65536 names=A"},
        {"a name doubled", bank + other + "endofbanksA\r\nA\r\nB\r\n",
         "banks=2 sizes=65536,65536 names=A|BANK 2"},
        {"a name put in", bank + other + "endofbanksA\r\nX\r\nB\r\n",
         "banks=2 sizes=65536,65536 names=BANK 1|BANK 2"},
        {"a lone bank one byte short, two names", bank.left(65535) + "endofbanksA\r\nB\r\n",
         "banks=1 sizes=65535 names=BANK 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto first = PhantomFormat::parse(c.bytes);
        if (c.read.isEmpty()) {
            EXPECT_FALSE(first);
            continue;
        }
        // Fatal, since the value is dereferenced next; a failure here also ends the cases after
        // it.
        ASSERT_TRUE(first);
        EXPECT_EQ(summariseBanks(*first.value).toStdString(), c.read.toStdString());
        // The rewritten file is not compared with c.bytes, which it need not match: the damage may
        // be gone from it. What counts is that a second read gives what the first gave.
        const auto again = PhantomFormat::parse(PhantomFormat::serialise(*first.value));
        ASSERT_TRUE(again);
        EXPECT_EQ(summariseBanks(*again.value).toStdString(), c.read.toStdString());
        // Needed beside the summary, which shows the sizes of the banks but not their bytes.
        EXPECT_EQ(again.value->banks, first.value->banks);
    }
}
VAZ8_FORMAT_ROUND_TRIP(PhantomFormatRoundTrip, phantomFormats);
