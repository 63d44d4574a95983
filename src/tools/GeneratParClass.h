#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "tools/EngineSettingsFormat.h"

// The engine behind the sound generator and the morpher, as far as the main
// window's view switching uses it: the user's exclusion flags, group box
// states and X-Y pad set-up of one tool, and the tool's settings file. Every
// block starts as zeros: nothing excluded, no group box on, an empty pad.
class GeneratParClass
{
  public:
    // The tool codes of the settings files.
    static constexpr qint64 Generator = 77;
    static constexpr qint64 Morpher = 88;

    // The last row of the parameter list; flags after it are kept in the
    // file but never read back from it.
    qint64 GenPar_Count = 124;
    // Set by the tool's view once it has tried to read the file; from then on
    // leaving the view writes the file.
    bool Pref_Loaded = false;
    QByteArray GF_BUTSET = QByteArray(EngineSettingsFormat::ButsetSize, '\0');
    QByteArray GF_FILTER = QByteArray(EngineSettingsFormat::FilterSize, '\0');
    QByteArray GF_PADSET = QByteArray(EngineSettingsFormat::PadsetSize, '\0');
    QByteArray GF_MOMDAD = QByteArray(EngineSettingsFormat::MomdadSize, '\0');

    // Reads the tool's file into the blocks. False, with no block changed,
    // when the file is missing or shorter than the 2100 bytes it must hold,
    // or the code is neither 77 nor 88.
    bool File_Load_Instance(qint64 which);
    // Writes the blocks as the tool's file through the atomic writer, but
    // only when they differ from what the file was last read or written
    // with (from the all-clear settings when no file was read): leaving a
    // tool untouched keeps its file as it is. Any other code writes nothing.
    void File_Save_Instance(qint64 which);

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

    // "soundGenK7.prfn" for 77, "soundMorphK7.prfn" for 88, else empty.
    static QString fileName(qint64 which);

  private:
    // The file's settings as last read or written; none before either.
    std::optional<EngineSettingsFormat::Settings> kept_;
};
