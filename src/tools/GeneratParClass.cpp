/*
 * Breeds and morphs programs row by row and keeps the settings that steer it. The constructor
 * lists the rows as byte offsets into a program image; GF_FILTER marks by row what Generate_P3,
 * Morph_Function and mh_Collect leave out. The two calculations work on copies of the parents and
 * hand finished programs to ProgramSession and ToolsSession, from where mh_Collect reads one morph
 * step. File_Load_Instance checks a file through readFile and takes it over with takeSettings;
 * settings and File_Save_Instance go the opposite way, with kept_ carrying file bytes the engine
 * does not use.
 */
#include "tools/GeneratParClass.h"

#include "base/Log.h"
#include "base/PrefStore_Module.h"
#include "base/SettingsText.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "tools/PadPresetClass.h"
#include "tools/ToolEngines.h"
#include "tools/ToolsSession.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int Image = VAV_Program::ImageSize;

// The sound rows' byte offsets, in the order the tools list them.
constexpr std::array<qint64, 105> SoundRows = {
    73, 97, 19, 98, 20, 99, 21, 100, 101, 9,  10, 4,  1,  5,   7,  13, 2,  6,  8,  11, 3,
    7,  24, 12, 22, 23, 59, 25, 123, 96,  68, 60, 62, 64, 66,  61, 63, 65, 67, 69, 27, 28,
    53, 55, 52, 29, 31, 32, 30, 33,  34,  35, 36, 37, 38, 42,  43, 44, 45, 46, 47, 48, 49,
    50, 51, 39, 40, 41, 54, 78, 79,  58,  72, 56, 57, 92, 128, 26, 15, 16, 17, 18, 14, 74,
    75, 76, 80, 84, 85, 82, 83, 81,  86,  87, 88, 89, 90, 91,  94, 95, 70, 71, 93, 77, 122};

// Reads the whole image of program as unsigned values; false when there is
// no program or its image is short.
bool readImage(const std::shared_ptr<const VAV_Program> &program, std::array<qint64, Image> &into)
{
    if (!program || program->Data.size() < Image)
        return false;
    // Read as uchar so that a byte above 127 stays positive: 0xFF becomes 255, not -1 as with a
    // signed char.
    const auto *bytes = reinterpret_cast<const uchar *>(program->Data.constData());
    for (int i = 0; i < Image; ++i)
        into[i] = bytes[i];
    return true;
}

std::shared_ptr<VAV_Program> programFromValues(const std::array<qint64, Image> &image)
{
    auto program = std::make_shared<VAV_Program>();
    QByteArray data(Image, '\0');
    for (int i = 0; i < Image; ++i)
        data[i] = char(image[i]);
    program->Data = data;
    return program;
}

// Group boxes past this one are written but not read back.
constexpr int LastGroupBox = 120;

// Never resizes block: the shorter of the two limits the copy, and bytes from count on keep what
// block had. With count 121 only bytes 0 to 120 change.
void copyInto(QByteArray &block, const QByteArray &from, qsizetype count)
{
    count = qMin(count, qMin(block.size(), from.size()));
    for (qsizetype i = 0; i < count; ++i)
        block[i] = from[i];
}

} // namespace

GeneratParClass::GeneratParClass()
{
    // Built once: running it again would list every row twice.
    GenPar_Inx.reserve(int(SoundRows.size()) + VAV_Program::NameLength);
    for (qint64 offset : SoundRows)
        GenPar_Inx.append(offset);
    // Holds the index of the last sound row, not a number of rows: 105 rows give 104. GenPar_Count
    // below is a last index in the same way, hence the loops that run up to and including it.
    GenUsablePar_Count = GenPar_Inx.size() - 1;
    // The name characters follow the sound rows, so a row above GenUsablePar_Count is a name
    // character.
    for (int i = 0; i < VAV_Program::NameLength; ++i)
        GenPar_Inx.append(VAV_Program::NameOffset + i);
    GenPar_Count = GenPar_Inx.size() - 1;
}

// Stores exactly 0 or 1, since readFile takes a block with a larger flag as damaged. A row outside
// the block changes nothing and is logged.
bool GeneratParClass::set_ParFilter(qint64 row, bool exclude)
{
    if (row < 0 || row >= GF_FILTER.size()) {
        qCWarning(lcTools) << "no exclusion flag for row" << row;
        return false;
    }
    GF_FILTER[row] = exclude ? 1 : 0;
    return true;
}

bool GeneratParClass::set_ButFilter(qint64 box, bool on)
{
    if (box < 0 || box >= GF_BUTSET.size()) {
        qCWarning(lcTools) << "no state for group box" << box;
        return false;
    }
    GF_BUTSET[box] = on ? 1 : 0;
    return true;
}

bool GeneratParClass::isExcluded(qint64 row) const
{
    return row >= 0 && row < GF_FILTER.size() && GF_FILTER[row] != 0;
}

// min and max are set only when the result is true. A sound row takes its limits from the
// parameter at its byte offset; name rows have fixed limits and need no parameter. row must not be
// negative, since it indexes GenPar_Inx directly.
bool GeneratParClass::rowRange(qint64 row, qint64 &min, qint64 &max) const
{
    if (row > GenUsablePar_Count) {
        min = NameCharMin;
        max = NameCharMax;
        return true;
    }
    const auto &par = ProgramSession::current().ParV[GenPar_Inx[row]];
    if (!par)
        return false;
    min = par->Min;
    max = par->Max;
    return true;
}

// Every row is looked up, excluded ones too, so one missing parameter stops the whole calculation
// before any result is stored. On false the lists are only partly filled.
bool GeneratParClass::rowRanges(QVector<qint64> &mins, QVector<qint64> &maxs) const
{
    mins.resize(GenPar_Count + 1);
    maxs.resize(GenPar_Count + 1);
    for (qint64 row = 0; row <= GenPar_Count; ++row) {
        if (!rowRange(row, mins[row], maxs[row])) {
            qCWarning(lcTools) << "no parameter for row" << row << "- nothing bred or morphed";
            return false;
        }
    }
    return true;
}

// Fills the MW_Kid slots with offspring of the two programs. Both parents must be whole and each
// row must have a range, otherwise the result is false and the slots keep what they held. A byte
// that no open row writes keeps the first parent's value in all offspring, because work starts as
// that parent.
bool GeneratParClass::Generate_P3(qint64 method, qint64 momBank, qint64 momProg, qint64 dadBank,
                                  qint64 dadProg)
{
    std::array<std::array<qint64, Image>, 2> parents;
    if (!readImage(ProgramSession::current().programAt(momBank, momProg), parents[0]) ||
        !readImage(ProgramSession::current().programAt(dadBank, dadProg), parents[1])) {
        qCWarning(lcTools) << "no whole program at" << momBank << momProg << "or" << dadBank << dadProg
                           << "- no offspring bred";
        return false;
    }
    QVector<qint64> mins, maxs;
    if (!rowRanges(mins, maxs))
        return false;

    // A set seed_ gives the same offspring again for the same input. Excluded rows draw no number,
    // so changing an exclusion shifts the draws of the rows after it.
    QRandomGenerator random = seed_ ? QRandomGenerator(*seed_) : QRandomGenerator::securelySeeded();
    // Offspring k + 1 starts from what offspring k left, not from the parent.
    std::array<qint64, Image> work = parents[0];
    std::array<std::shared_ptr<VAV_Program>, OffspringCount> kids;
    for (int k = 0; k < OffspringCount; ++k) {
        for (qint64 row = 0; row <= GenPar_Count; ++row) {
            if (GF_FILTER[row] != 0)
                continue;
            const qint64 n = GenPar_Inx[row];
            const qint64 mom = parents[0][n];
            const qint64 dad = parents[1][n];
            switch (method) {
            case Mix:
            case Mutate:
                work[n] = parents[random.bounded(2)][n];
                break;
            // Before the limits below, offspring 0 equals the first parent and the rest step
            // towards the second. With mom 10, dad 0 and k 50 the product is about -5.05, floor
            // makes it -6 and the byte becomes 4.
            case MorphMethod:
                // The product is rounded down before the first parent's value
                // is added: offspring 99 is the second parent exactly.
                work[n] = qint64(double(mom) + std::floor(double(dad - mom) * (double(k) / 99.0)));
                break;
            case Random:
                // bounded leaves out its upper end, hence the + 1: limits 0 and 127 draw from 0 to
                // 127. It needs a lower end below the upper one, so reversed limits skip the draw
                // and give the minimum.
                work[n] = mins[row] <= maxs[row]
                              ? qint64(random.bounded(qint32(mins[row]), qint32(maxs[row]) + 1))
                              : mins[row];
                break;
            // An unknown method leaves the byte as it is, so the offspring are the first parent
            // held within the limits.
            default:
                break;
            }
            // The minimum is applied last and wins if the limits are reversed: 4 with a maximum of
            // 3 and a minimum of 5 ends as 5.
            if (maxs[row] < work[n])
                work[n] = maxs[row];
            if (work[n] < mins[row])
                work[n] = mins[row];
        }
        kids[k] = programFromValues(work);
    }
    for (int k = 0; k < OffspringCount; ++k)
        ProgramSession::current().MW_Kid[k] = kids[k];
    return true;
}

// Fills the Morphers of ToolsSession with the steps from MOM_P12 to DAD_P12. No chance is
// involved, and a byte that no open row writes keeps the first end's value in each step. On false
// the earlier steps stay.
bool GeneratParClass::Morph_Function()
{
    std::array<std::array<qint64, Image>, 2> ends;
    if (!readImage(MOM_P12, ends[0]) || !readImage(DAD_P12, ends[1])) {
        qCWarning(lcTools) << "the morph needs two whole programs - the steps stay as they were";
        return false;
    }
    QVector<qint64> mins, maxs;
    if (!rowRanges(mins, maxs))
        return false;

    std::array<qint64, Image> work = ends[0];
    std::array<std::shared_ptr<VAV_Program>, MorphStepCount> steps;
    for (int s = 0; s < MorphStepCount; ++s) {
        for (qint64 row = 0; row <= GenPar_Count; ++row) {
            if (GF_FILTER[row] != 0)
                continue;
            const qint64 n = GenPar_Inx[row];
            const qint64 mom = ends[0][n];
            // With mom 10, dad 25 and s 50 the sum is 17.5, which is stored as 17.
            const qint64 dad = ends[1][n];
            // Truncated as a whole, unlike the breeding's morph: step 100 is
            // the second end exactly.
            work[n] = qint64(double(mom) + double(dad - mom) * (double(s) / 100.0));
            if (maxs[row] < work[n])
                work[n] = maxs[row];
            if (work[n] < mins[row])
                work[n] = mins[row];
        }
        steps[s] = programFromValues(work);
    }
    for (int s = 0; s < MorphStepCount; ++s)
        ToolsSession::current().Morphers[s] = steps[s];
    return true;
}

// Must run before mh_Collect, which works out mh_Spacer from mh_Width; a later change of width
// takes effect only with the next mh_Collect.
void GeneratParClass::mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height)
{
    mh_Left = left;
    mh_Top = top;
    mh_Width = width;
    mh_Height = height;
    static constexpr std::array<quint32, 32> sections = {
        0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB,
        0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A, 0x35FF35, 0xFF9DCE, 0x9F9FFF, 0xC2BFF0,
        0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0, 0x11EEE9, 0xEDCE96, 0xFF8000,
        0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A};
    mh_Kolory.fill(0);
    for (size_t i = 0; i < sections.size(); ++i)
        mh_Kolory[i] = sections[i];
    // Each entry packs three bytes: 32 gives 0x4040C0 and 127 gives 0xFEFE02. The formula does not
    // reach down to 0, where the last term would be 256 and spill into the middle byte.
    for (quint32 i = 32; i <= 127; ++i)
        mh_Kolory[i] = (2 * i) << 16 | (2 * i) << 8 | (256 - 2 * i);
}

// Builds four lists of equal length, one entry per open row: section, first end, second end and
// the chosen step. Excluded rows leave no gap, so a list index is not a row number. Without a
// valid position, both ends and a computed step the lists stay empty and the result is false.
bool GeneratParClass::mh_Collect(qint64 position)
{
    mh_Par_MA.clear();
    mh_Par_DA.clear();
    mh_Par_RA.clear();
    mh_Par_G.clear();
    std::array<qint64, Image> mom, dad, step;
    const bool stepExists = position >= 0 && position < MorphStepCount;
    if (!stepExists || !readImage(MOM_P12, mom) || !readImage(DAD_P12, dad) ||
        !readImage(ToolsSession::current().Morphers[size_t(position)], step)) {
        // Run on failure too, so that mh_Par_End becomes -1 and mh_Spacer 0 to match the emptied
        // lists.
        mh_SetParams();
        return false;
    }
    for (qint64 row = 0; row <= GenPar_Count; ++row) {
        if (GF_FILTER[row] != 0)
            continue;
        const qint64 n = GenPar_Inx[row];
        const CwkVirCont *p =
            n >= 0 && n <= Zov_2_Module::ParVLast ? ProgramSession::current().ParV[size_t(n)].get() : nullptr;
        // Wider parameters are halved so that every value fits 0 to 127.
        const bool wide = !p || p->Max >= 128;
        // Integer division maps 255 to 127, while a parameter with Max 127 keeps its values. A row
        // with no parameter counts as wide.
        const auto height = [wide](qint64 v) { return wide ? v / 2 : v; };
        mh_Par_G << (p ? p->Section : 0);
        mh_Par_MA << height(mom[size_t(n)]);
        mh_Par_DA << height(dad[size_t(n)]);
        mh_Par_RA << height(step[size_t(n)]);
    }
    mh_SetParams();
    return true;
}

void GeneratParClass::mh_SetParams()
{
    mh_Par_End = mh_Par_MA.size() - 1;
    // The width is shared out over the gaps between values, not the values: width 300 and four
    // values give 100. One value or none leaves no gap, and the test avoids a division by zero.
    mh_Spacer = mh_Par_End > 0 ? float(mh_Width) / float(mh_Par_End) : 0.0f;
}

QString GeneratParClass::fileName(qint64 which)
{
    if (which == Generator)
        return QStringLiteral("soundGenK7.prfn");
    if (which == Morpher)
        return QStringLiteral("soundMorphK7.prfn");
    return {};
}

// which must already be a known code, since an empty name would leave only the preferences folder
// as the path. The stored lambda captures this, so the engine must stay at its address as long as
// file_ can call it.
void GeneratParClass::keepFile(qint64 which)
{
    const bool morph = which == Morpher;
    const QString tool = morph ? QStringLiteral("morpher") : QStringLiteral("generator");
    const QString name = fileName(which);
    file_.attach(PrefStore_Module::path_Preferences() + name,
                 QStringLiteral("The ") + tool + QStringLiteral(" settings file \"") + name +
                     QLatin1Char('"'),
                 QStringLiteral("the ") + tool + QStringLiteral("'s settings are changed"),
                 SettingsText::Largest, Keeper::ofWatchedBytes([this] { return bytesToKeep(); }));
}

// What padNow returns takes the place of GF_PADSET in these bytes only; the engine's own block is
// untouched. An unset padNow or an empty answer falls back to GF_PADSET.
QByteArray GeneratParClass::bytesToKeep() const
{
    EngineSettingsFormat::Settings kept = settings();
    if (padNow) {
        // leftJustified with truncation makes exactly 100 bytes: 60 gain 40 zeros, 120 lose the
        // last 20.
        if (const QByteArray pad = padNow(); !pad.isEmpty())
            kept.padset = pad.leftJustified(EngineSettingsFormat::PadsetSize, '\0', true);
    }
    return EngineSettingsFormat::serialise(kept);
}

// Reader of outside input: the generator's or the morpher's settings file.
bool GeneratParClass::Read_Pref(qint64 which)
{
    const bool taken = File_Load_Instance(which);
    // Set after a failed read as well: it records that reading was tried, not that it succeeded.
    Pref_Loaded = true;
    return taken;
}

// Reader of outside input: the generator's or the morpher's settings file.
bool GeneratParClass::File_Load_Instance(qint64 which)
{
    const QString name = fileName(which);
    if (name.isEmpty()) {
        qCWarning(lcTools) << "no settings file for tool code" << which;
        return false;
    }
    keepFile(which);
    // A missing file is the usual first run; one that could not be read is
    // held and the user hears of it.
    const std::optional<QByteArray> bytes = file_.read();
    if (!bytes)
        return false;
    const std::optional<FileRead> read = readFile(*bytes);
    padSetUpRead_ = false;
    const QString tool = which == Morpher ? QStringLiteral("morpher") : QStringLiteral("generator");
    if (!read) {
        // readFile refuses for one of two reasons: the first block is not whole, or no block holds
        // values that can be taken. The size tells which.
        const bool cut = bytes->size() < EngineSettingsFormat::FilterSize;
        qCWarning(lcTools) << name << "refused:" << bytes->size() << "bytes, no block read"
                           << "- the settings stay as they are";
        file_.refused(file_.named() + QStringLiteral(" could not be read: ") +
                      (cut ? QStringLiteral("it is cut short")
                           : QStringLiteral("it holds values its settings cannot take")) +
                      QStringLiteral(". The ") + tool + QStringLiteral(" starts with its default settings."));
        return false;
    }
    takeSettings(read->settings);
    padSetUpRead_ = read->padSetUp;
    if (!read->settings.momdad)
        default_MOMDAD(which);
    // Has to come before the settings() call below, which builds its result on kept_ and so
    // retains the file's unused bytes.
    kept_ = read->settings;
    if (read->whole) {
        // What was read is the engine's settings as they stand now; the
        // panel's pad takes the file's set-up only after this.
        file_.readWhole(EngineSettingsFormat::serialise(settings()));
        return true;
    }
    qCWarning(lcTools) << name << "did not read whole:" << bytes->size() << "bytes; what read was taken";
    file_.refused(file_.named() + QStringLiteral(" could not be read whole: ") + read->told);
    return true;
}

namespace
{
// How each block of a tool's settings file read.
enum class GeneratBlock { Read, InPart, Cut, Damaged, Shifted };

// The blocks of a tool's settings as the user knows them, in file order.
const char *const GeneratBlockNames[] = {"the exclusions of its rows", "its group boxes",
                                         "its X-Y pad set-up"};

qsizetype generatCount(const std::array<GeneratBlock, 3> &blocks, std::initializer_list<GeneratBlock> kinds)
{
    return std::count_if(blocks.begin(), blocks.end(), [kinds](GeneratBlock b) {
        return std::find(kinds.begin(), kinds.end(), b) != kinds.end();
    });
}

// The blocks of those kinds by name: "a", "a and b", "a, b and c".
QString generatNamed(const std::array<GeneratBlock, 3> &blocks, std::initializer_list<GeneratBlock> kinds)
{
    QStringList parts;
    for (size_t b = 0; b < blocks.size(); ++b)
        if (std::find(kinds.begin(), kinds.end(), blocks[b]) != kinds.end())
            parts << QString::fromLatin1(GeneratBlockNames[b]);
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

QString generatCapitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

// Reader of outside input: the generator's or the morpher's settings file.
std::optional<GeneratParClass::FileRead> GeneratParClass::readFile(const QByteArray &bytes) const
{
    using namespace EngineSettingsFormat;
    const Parsed<Settings> parsed = parse(bytes);
    if (!parsed)
        return std::nullopt;
    const Settings &file = *parsed.value;
    const qsizetype size = bytes.size();
    // A file of a size the editor writes, or cut short, holds every block at
    // its place. One of another size may hold bytes put in, which shift what
    // follows them: there, past a block that does not read nothing is taken,
    // and the pad set-up only as a pad writes it.
    const bool sized = size <= FileSize || size == FileSize + MomdadSize;
    // Looks at the used flags only; quint8 makes a byte such as 0xFF count as 255, where a signed
    // char would pass as -1.
    const auto onOff = [](const QByteArray &block, qsizetype count) {
        for (qsizetype i = 0; i < count && i < block.size(); ++i)
            if (quint8(block.at(i)) > 1)
                return false;
        return true;
    };
    std::array<GeneratBlock, 3> blocks{GeneratBlock::Cut, GeneratBlock::Cut, GeneratBlock::Cut};
    blocks[0] = onOff(file.filter, GenPar_Count + 1) ? GeneratBlock::Read : GeneratBlock::Damaged;
    if (file.wholeBlocks > 1)
        blocks[1] = onOff(file.butset, LastGroupBox + 1) ? GeneratBlock::Read : GeneratBlock::Damaged;
    std::optional<PadPresetClass::RecordRead> pad;
    // The tail goes to readRecord even when it is shorter than the 100 bytes parse asks for: a
    // 2050-byte file offers 50 bytes, which parse itself left out.
    if (sized && size > FilterSize + ButsetSize)
        pad = PadPresetClass::readRecord(QByteArrayView(bytes).sliced(FilterSize + ButsetSize));
    // A file that is not sized is longer than 2100 bytes, so file.padset holds its bytes and can
    // be judged. If no test applies the block stays Cut, as with a 2000-byte file.
    if (pad)
        blocks[2] = pad->whole() ? GeneratBlock::Read : GeneratBlock::InPart;
    else if (!sized)
        blocks[2] = PadPresetClass::recordKept(file.padset) ? GeneratBlock::Read : GeneratBlock::Damaged;
    else if (size >= FileSize)
        blocks[2] = GeneratBlock::Damaged;
    // Going upwards carries the mark along: in a 2101-byte file with a damaged first block the
    // second becomes Shifted, then the third because of the second, and the count below refuses
    // the file.
    if (!sized)
        for (size_t b = 1; b < blocks.size(); ++b)
            if (blocks[b - 1] == GeneratBlock::Damaged || blocks[b - 1] == GeneratBlock::Shifted)
                blocks[b] = GeneratBlock::Shifted;
    if (generatCount(blocks, {GeneratBlock::Read, GeneratBlock::InPart}) == 0)
        return std::nullopt;

    FileRead out;
    out.settings = file;
    // Set to 3 so that takeSettings copies all three blocks; those that did not read are replaced
    // below by the engine's own.
    out.settings.wholeBlocks = 3;
    // A block that did not read keeps what the engine has.
    if (blocks[0] != GeneratBlock::Read)
        out.settings.filter = GF_FILTER;
    if (blocks[1] != GeneratBlock::Read)
        out.settings.butset = GF_BUTSET;
    out.settings.padset = pad ? pad->record : blocks[2] == GeneratBlock::Read ? file.padset : GF_PADSET;
    out.padSetUp = blocks[2] == GeneratBlock::Read || blocks[2] == GeneratBlock::InPart;
    // The parent-slot record follows the pad set-up: not taken where that
    // may have been shifted.
    if (!sized && blocks[2] != GeneratBlock::Read)
        out.settings.momdad.reset();
    // Whole means a size that serialise writes and three blocks that read; told stays empty then.
    out.whole = (size == FileSize || size == FileSize + MomdadSize) &&
                generatCount(blocks, {GeneratBlock::Read}) == 3;
    if (out.whole)
        return out;

    // What the user hears: what is wrong with the file, what was read and
    // what starts with its defaults.
    QStringList wrong;
    if (size < FileSize)
        wrong << QStringLiteral("it is cut short, %1 of its %2 bytes").arg(size).arg(FileSize);
    else if (!sized)
        wrong << QStringLiteral("it holds %1 bytes, where its settings take %2 or %3")
                     .arg(size)
                     .arg(FileSize)
                     .arg(FileSize + MomdadSize);
    // Only the pad set-up is named in the singular.
    if (generatCount(blocks, {GeneratBlock::Damaged}))
        wrong << generatNamed(blocks, {GeneratBlock::Damaged}) +
                     (generatCount(blocks, {GeneratBlock::Damaged}) == 1 && blocks[2] == GeneratBlock::Damaged
                          ? QStringLiteral(" holds")
                          : QStringLiteral(" hold")) +
                     QStringLiteral(" values its settings cannot take");
    if (blocks[2] == GeneratBlock::InPart && size >= FileSize)
        wrong << QStringLiteral("its X-Y pad set-up holds what a pad does not write");
    // wrong cannot be empty here: a file of 2100 or 2200 bytes that is not whole has a block that
    // is Damaged or InPart, and other sizes have their own text above.
    out.told = wrong.join(QStringLiteral(", and "));
    if (generatCount(blocks, {GeneratBlock::Shifted}))
        out.told += QStringLiteral(", so what follows may be shifted by bytes put in");
    out.told += QLatin1Char('.');
    if (const qsizetype read = generatCount(blocks, {GeneratBlock::Read}))
        out.told += QLatin1Char(' ') + generatCapitalised(generatNamed(blocks, {GeneratBlock::Read})) +
                    (read == 1 && blocks[2] == GeneratBlock::Read ? QStringLiteral(" was read")
                                                                  : QStringLiteral(" were read")) +
                    (sized ? QStringLiteral(".") : QStringLiteral(" from its start."));
    if (blocks[2] == GeneratBlock::InPart)
        out.told += QStringLiteral(" Of its X-Y pad set-up: ") + PadPresetClass::readInPartText(*pad);
    const std::initializer_list<GeneratBlock> notRead{GeneratBlock::Cut, GeneratBlock::Damaged,
                                                      GeneratBlock::Shifted};
    // A 1500-byte file with good row flags is told as: it is cut short, 1500 of its 2100 bytes.
    // The exclusions of its rows were read. Its group boxes and its X-Y pad set-up start with
    // their defaults.
    if (const qsizetype defaults = generatCount(blocks, notRead))
        out.told += QLatin1Char(' ') + generatCapitalised(generatNamed(blocks, notRead)) +
                    (defaults == 1 && std::find(notRead.begin(), notRead.end(), blocks[2]) != notRead.end()
                         ? QStringLiteral(" starts with its defaults.")
                         : QStringLiteral(" start with their defaults."));
    return out;
}

bool GeneratParClass::File_Save_Instance(qint64 which)
{
    const QString name = fileName(which);
    if (name.isEmpty())
        return false;
    const QString path = PrefStore_Module::path_Preferences() + name;
    // Before any file was read or written, the settings as they start are
    // nothing to write.
    if ((!file_.attached() || !file_.known()) && !kept_ &&
        EngineSettingsFormat::serialise(settings()) ==
            EngineSettingsFormat::serialise(EngineSettingsFormat::Settings()))
        return true;
    if (!file_.attached() || file_.path() != path)
        keepFile(which);
    const EngineSettingsFormat::Settings now = settings();
    if (!file_.save()) {
        qCWarning(lcTools) << name << "could not be written; the previous file is kept";
        return false;
    }
    // Once kept_ is set the early return above no longer applies, so a return to the default
    // settings is written as well.
    if (!file_.held())
        kept_ = now;
    return true;
}

namespace
{
// The places of the parent-slot record's fields.
constexpr int MomdadNameSize = 60;
constexpr int MomBankAt = 60;
constexpr int MomProgAt = 61;
constexpr int DadBankAt = 70;
constexpr int DadProgAt = 71;
constexpr int FunAt = 80;
constexpr int PercAt = 90;
constexpr int KeyAt = 99;
} // namespace

// A record too short for the field reads as 0, so the getters need no check of their own.
qint64 GeneratParClass::momdadAt(int at) const
{
    return at < GF_MOMDAD.size() ? qint64(quint8(GF_MOMDAD.at(at))) : 0;
}

// Key 0 changes nothing. Otherwise the record first grows to 100 bytes, the key goes to the last
// byte and each value keeps its low eight bits, so 300 is stored as 44. Offsets in fields must
// stay below 100.
void GeneratParClass::setMomdad(qint64 key, std::initializer_list<std::pair<int, qint64>> fields)
{
    if (key == 0)
        return;
    if (GF_MOMDAD.size() < EngineSettingsFormat::MomdadSize)
        GF_MOMDAD.append(QByteArray(EngineSettingsFormat::MomdadSize - GF_MOMDAD.size(), '\0'));
    GF_MOMDAD[KeyAt] = char(quint8(key));
    for (const auto &[at, value] : fields)
        GF_MOMDAD[at] = char(quint8(value));
}

qint64 GeneratParClass::get_MOMDAD_BN_mom() const
{
    return momdadAt(MomBankAt);
}

qint64 GeneratParClass::get_MOMDAD_PR_mom() const
{
    return momdadAt(MomProgAt);
}

qint64 GeneratParClass::get_MOMDAD_BN_dad() const
{
    return momdadAt(DadBankAt);
}

qint64 GeneratParClass::get_MOMDAD_PR_dad() const
{
    return momdadAt(DadProgAt);
}

qint64 GeneratParClass::get_MOMDAD_fun() const
{
    return momdadAt(FunAt);
}

qint64 GeneratParClass::get_MOMDAD_perc() const
{
    return momdadAt(PercAt);
}

QString GeneratParClass::get_MOMDAD_name() const
{
    const QByteArray field = GF_MOMDAD.left(MomdadNameSize);
    // Only the zeros at the end are dropped; they are the filling that set_MOMDAD_name adds.
    qsizetype last = field.size() - 1;
    while (last >= 0 && field.at(last) == '\0')
        --last;
    return QString::fromUtf8(field.left(last + 1));
}

void GeneratParClass::set_MOMDAD(qint64 key, const QString &name, qint64 momBank, qint64 momProg,
                                 qint64 dadBank, qint64 dadProg, qint64 fun, qint64 perc)
{
    set_MOMDAD_name(key, name);
    setMomdad(key, {{MomBankAt, momBank},
                    {MomProgAt, momProg},
                    {DadBankAt, dadBank},
                    {DadProgAt, dadProg},
                    {FunAt, fun},
                    {PercAt, perc}});
}

void GeneratParClass::set_MOMDAD_mom(qint64 key, qint64 bank, qint64 prog)
{
    setMomdad(key, {{MomBankAt, bank}, {MomProgAt, prog}});
}

void GeneratParClass::set_MOMDAD_dad(qint64 key, qint64 bank, qint64 prog)
{
    setMomdad(key, {{DadBankAt, bank}, {DadProgAt, prog}});
}

void GeneratParClass::set_MOMDAD_fun(qint64 key, qint64 fun)
{
    setMomdad(key, {{FunAt, fun}});
}

void GeneratParClass::set_MOMDAD_perc(qint64 key, qint64 perc)
{
    setMomdad(key, {{PercAt, perc}});
}

void GeneratParClass::set_MOMDAD_name(qint64 key, const QString &name)
{
    if (key == 0)
        return;
    // The empty list writes just the key, but the call also makes the record long enough for the
    // loop below.
    setMomdad(key, {});
    // The limit of 60 counts UTF-8 bytes, not characters. The loop writes all 60, so a shorter
    // name leaves nothing of a longer one.
    const QByteArray bytes = name.toUtf8().left(MomdadNameSize);
    for (int i = 0; i < MomdadNameSize; ++i)
        GF_MOMDAD[i] = i < bytes.size() ? bytes.at(i) : '\0';
}

void GeneratParClass::default_MOMDAD(qint64) {}

// Copies into the existing blocks, so their sizes stay and flags past the last row or past box 120
// are left alone. Blocks that s does not hold whole are passed over.
void GeneratParClass::takeSettings(const EngineSettingsFormat::Settings &s)
{
    copyInto(GF_FILTER, s.filter, GenPar_Count + 1);
    if (s.wholeBlocks > 1)
        copyInto(GF_BUTSET, s.butset, LastGroupBox + 1);
    if (s.wholeBlocks > 2)
        copyInto(GF_PADSET, s.padset, EngineSettingsFormat::PadsetSize);
    if (s.momdad)
        copyInto(GF_MOMDAD, *s.momdad, EngineSettingsFormat::MomdadSize);
}

// While kept_ is unset the engine's blocks go out as they are, without a parent-slot record. Later
// the kept bytes form the base and the used flags are laid over them, so bytes past the last row
// or past box 120 return to the file unchanged.
EngineSettingsFormat::Settings GeneratParClass::settings() const
{
    EngineSettingsFormat::Settings s;
    if (!kept_) {
        s.filter = GF_FILTER;
        s.butset = GF_BUTSET;
        s.padset = GF_PADSET;
        return s;
    }
    s = *kept_;
    // What a cut file did not hold is the engine's now, as it stands.
    s.wholeBlocks = 3;
    copyInto(s.filter, GF_FILTER, GenPar_Count + 1);
    copyInto(s.butset, GF_BUTSET, LastGroupBox + 1);
    s.padset = GF_PADSET;
    // The record goes out only where kept_ has one, so a file without it stays at 2100 bytes.
    if (s.momdad)
        s.momdad = GF_MOMDAD;
    return s;
}
