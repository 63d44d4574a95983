#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "base/Keeper.h"
#include "tools/EngineSettingsFormat.h"

class VAV_Program;

// The engine behind the sound generator and the morpher: the fixed list of
// program parameters the tools may change (the rows), the user's exclusion
// flags, group box states and X-Y pad set-up of one tool, the tool's settings
// file, offspring breeding and the morph between two programs. Every block
// starts as zeros: nothing excluded, no group box on, an empty pad.
class GeneratParClass
{
  public:
    // The tool codes of the settings files.
    static constexpr qint64 Generator = 77;
    static constexpr qint64 Morpher = 88;
    // The breeding methods of the generator's buttons.
    static constexpr qint64 Mix = 0;
    static constexpr qint64 MorphMethod = 1;
    static constexpr qint64 Mutate = 2;
    static constexpr qint64 Random = 3;
    static constexpr int OffspringCount = 100;
    static constexpr int MorphStepCount = 101;
    // The range every character of a program name is held in.
    static constexpr qint64 NameCharMin = 32;
    static constexpr qint64 NameCharMax = 126;

    GeneratParClass();

    // The row list: entry r is the byte offset in the program image of the
    // parameter shown and changed as row r. Offset 7 is listed twice (rows
    // 14 and 21); bytes 0 and 124 to 127 and 129 on are in no row, so the
    // tools never change them.
    QVector<qint64> GenPar_Inx;
    // The last row; flags after it are kept in the file but never read back.
    qint64 GenPar_Count = 124;
    // The last row of the sound parameters; the rows after it are the 20
    // characters of the program name.
    qint64 GenUsablePar_Count = 104;
    // The two ends of the morph: step 0 and step 100.
    std::shared_ptr<VAV_Program> MOM_P12;
    std::shared_ptr<VAV_Program> DAD_P12;
    // Set by the tool's view once it has tried to read the file; from then on
    // leaving the view writes the file.
    bool Pref_Loaded = false;
    QByteArray GF_BUTSET = QByteArray(EngineSettingsFormat::ButsetSize, '\0');
    QByteArray GF_FILTER = QByteArray(EngineSettingsFormat::FilterSize, '\0');
    QByteArray GF_PADSET = QByteArray(EngineSettingsFormat::PadsetSize, '\0');
    // What the X-Y pad of the tool's panel holds now, where a panel shows
    // this engine; empty without one. The settings are kept with it, so a
    // preset chosen on the panel's pad reaches the file as soon as any other
    // setting, not only when the view is left.
    std::function<QByteArray()> padNow;
    QByteArray GF_MOMDAD = QByteArray(EngineSettingsFormat::MomdadSize, '\0');

    // Excludes row (or opens it again); false, with nothing changed, for a
    // row outside the flag block.
    bool set_ParFilter(qint64 row, bool exclude);
    // Turns group box on or off; the rows of the group are flagged one by one
    // by the exclusion panel, not here. False for a box outside the block.
    bool set_ButFilter(qint64 box, bool on);
    // Whether row is kept out of breeding and morphing: any flag byte other
    // than 0, so a settings file's odd value excludes as 1 does.
    bool isExcluded(qint64 row) const;

    // Breeds one hundred offspring of the programs at (momBank, momProg) and
    // (dadBank, dadProg) into the generator's offspring places 0 to 99. Every
    // offspring starts from the first parent; each open row takes a new value
    // by the method, held in its parameter's range; excluded rows and bytes in
    // no row keep the first parent's. False, with no offspring replaced, when
    // a parent is missing or not a whole image, or the parameter table has
    // not been built.
    bool Generate_P3(qint64 method, qint64 momBank, qint64 momProg, qint64 dadBank, qint64 dadProg);
    // Computes the 101 steps of the morph from MOM_P12 to DAD_P12 into
    // the tools session's Morphers 0 to 100. False, with the steps as they were,
    // when an end is missing or not a whole image, or the parameter table has
    // not been built.
    bool Morph_Function();

    // --- the morph curve graph: one column per row taking part, with the
    // heights of its value in the two ends and in the shown step ---
    qint64 mh_Left = 0;
    qint64 mh_Top = 0;
    qint64 mh_Width = 0;
    qint64 mh_Height = 0;
    // The colour (0xRRGGBB) of each panel section number; black before
    // mh_InitializeMe.
    std::array<quint32, 257> mh_Kolory{};
    QVector<qint64> mh_Par_MA;
    QVector<qint64> mh_Par_DA;
    QVector<qint64> mh_Par_RA;
    QVector<qint64> mh_Par_G;
    qint64 mh_Par_End = -1;
    float mh_Spacer = 0.0f;

    // Records the graph's place and size and fills the colour table.
    void mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height);
    // Rebuilds the columns for morph step position (0 to 100): every row not
    // excluded, in row order. False, with the columns emptied, when an end or
    // the step is missing or the position lies outside the steps.
    bool mh_Collect(qint64 position);
    // The column pitch: the width over the last column's index.
    void mh_SetParams();

    // Breeding draws from a source seeded anew on every call; a seed given
    // here makes every later call draw the same numbers (for tests and
    // benchmarks). None returns to fresh seeds.
    void setRandomSeed(std::optional<quint32> seed) { seed_ = seed; }

    // Reads the tool's file into the blocks (readFile). False, with no block
    // changed, when the file is missing, no block of it reads, or the code is
    // neither 77 nor 88. A block that does not read keeps what it had. A
    // file there that is refused, not read whole, or that cannot be opened
    // or read, is held (Keeper): the user is told once what was read, and it
    // is not written over while the settings are as they stood when the view
    // had opened, until the user changes them or agrees.
    bool File_Load_Instance(qint64 which);
    // The read as the tool's view opens: File_Load_Instance, and the file
    // counts as tried whether it was taken or not (a missing file, or one
    // without a whole first block, leaves the settings as they are), so that leaving the view writes it
    // once the user has changed a setting. Whether the file was taken.
    bool Read_Pref(qint64 which);
    // Writes the blocks as the tool's file through the atomic writer, but
    // only when they differ from what the file was last read or written
    // with (from the all-clear settings when no file was read): leaving a
    // tool untouched keeps its file as it is. True when the file holds the
    // settings; false when the write failed (the previous file stays, and
    // the next call tries again) or the code is neither 77 nor 88.
    bool File_Save_Instance(qint64 which);

    // Takes what the reader copies back from a parsed file: rows 0 to
    // GenPar_Count, group boxes 0 to 120, the whole pad set-up and, when the
    // file had it, the parent-slot record. Other bytes keep their values.
    void takeSettings(const EngineSettingsFormat::Settings &settings);
    // The blocks as the file is to hold them: before any file was read or
    // written, the engine's three blocks; after, what the file was last read
    // or written with, where the engine's ranges the reader copies replace
    // theirs (bytes the reader skips stay as the file had them) and a
    // parent-slot record the file had comes from the engine.
    EngineSettingsFormat::Settings settings() const;

    // --- the parent-slot record GF_MOMDAD: a name (bytes 0 to 59), the bank
    // and program of two parents (60, 61 and 70, 71), a function number (80)
    // and a percentage (90), one unsigned byte each. Every setter takes a
    // key first: 0 leaves the record untouched, any other key is kept in
    // byte 99 before the fields are written. Values are taken modulo 256. ---
    qint64 get_MOMDAD_BN_mom() const;
    qint64 get_MOMDAD_PR_mom() const;
    qint64 get_MOMDAD_BN_dad() const;
    qint64 get_MOMDAD_PR_dad() const;
    qint64 get_MOMDAD_fun() const;
    qint64 get_MOMDAD_perc() const;
    // The name up to its last non-zero byte; zero bytes inside it stay.
    QString get_MOMDAD_name() const;
    void set_MOMDAD(qint64 key, const QString &name, qint64 momBank, qint64 momProg, qint64 dadBank,
                    qint64 dadProg, qint64 fun, qint64 perc);
    void set_MOMDAD_mom(qint64 key, qint64 bank, qint64 prog);
    void set_MOMDAD_dad(qint64 key, qint64 bank, qint64 prog);
    void set_MOMDAD_fun(qint64 key, qint64 fun);
    void set_MOMDAD_perc(qint64 key, qint64 perc);
    // The name's UTF-8 bytes, cut to 60; the rest of the 60 bytes zero.
    void set_MOMDAD_name(qint64 key, const QString &name);
    // What the reader does for a file without the record: the record stays
    // as it is.
    void default_MOMDAD(qint64 which);

    // The tool's file's keeper: the run's list of keepers holds it.
    Keeper &keeper() { return file_; }

    // "soundGenK7.prfn" for 77, "soundMorphK7.prfn" for 88, else empty.
    static QString fileName(qint64 which);

    // What the engine takes of a settings file's bytes, block by block: each
    // block the file holds whole whose values the settings can take (the
    // exclusion flags and group boxes each on or off), the pad set-up field
    // by field as far as the file holds it (PadPresetClass::readRecord), and
    // the parent-slot record when whole. In a file longer than the editor
    // writes, where bytes put in may have shifted what follows them, nothing
    // is taken past a block that does not read, and the pad set-up only
    // whole. Nothing when no block reads.
    struct FileRead {
        // What the file gave, with the engine's own blocks where it gave none.
        EngineSettingsFormat::Settings settings;
        // Every block read and the file of a size the editor writes.
        bool whole = false;
        // Whether the pad set-up was read, whole or in part.
        bool padSetUp = false;
        // For a file not read whole: what the user hears after "could not be
        // read whole: ", what was wrong, what was read and what was not.
        QString told;
    };
    std::optional<FileRead> readFile(const QByteArray &bytes) const;
    // Whether the last file read gave the pad set-up: a panel's pad that
    // shows one takes it only then, and keeps what it shows otherwise.
    bool padSetUpRead() const { return padSetUpRead_; }

  private:
    qint64 momdadAt(int at) const;
    // Keeps key in byte 99 and writes value at each place; key 0 writes nothing.
    void setMomdad(qint64 key, std::initializer_list<std::pair<int, qint64>> fields);

    // The range of row, lowest and highest value; false when the parameter
    // table holds no entry for its byte.
    bool rowRange(qint64 row, qint64 &min, qint64 &max) const;
    bool rowRanges(QVector<qint64> &mins, QVector<qint64> &maxs) const;

    std::optional<quint32> seed_;
    bool padSetUpRead_ = false;
    // The file's settings as last read or written; none before either.
    std::optional<EngineSettingsFormat::Settings> kept_;
    // The tool's file as this run knows it; a copy of the engine keeps none.
    Keeper file_;
    // The file at the tool's path becomes file_'s.
    void keepFile(qint64 which);
    // What the file is to hold now.
    QByteArray bytesToKeep() const;
};
