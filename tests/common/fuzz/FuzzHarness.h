#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

class Libraries;

// What the fuzz targets over the editor's stores and input paths share: one
// application object, a preferences folder of their own (in memory where the
// system has /dev/shm), quiet logging, and the editor in its start-up state
// for every input, built once per process and put back after each, with the hooks
// the windows would install replaced by recorders. Where a window's binding
// only hands on to the logic (the global dump to the global table, an edit
// buffer to the library), the recorder does the same, so that an input
// reaches what the running editor would reach; questions are answered from
// the input's own choice bits.
namespace FuzzHarness
{

// Answers taken in turn from one byte's bits (a question asked more often
// than eight times starts again at the first bit).
class Choices
{
  public:
    explicit Choices(quint8 bits = 0) : bits_(bits) {}
    bool next()
    {
        const bool yes = (bits_ >> (at_ % 8)) & 1;
        ++at_;
        return yes;
    }

  private:
    quint8 bits_;
    unsigned at_ = 0;
};

// Once per process, from the harness's own LLVMFuzzerInitialize (a target
// that uses the harness defines none): the editor's start-up state
// (the floors joined, ModelState::startUp()) is built and kept.
void initialise(int *argc, char ***argv);

// Before each input: the undo record and the stack holder made anew (the
// libraries are the fresh ones of the reset after the last input), and the
// recorders installed. Questions get the answers of choices.
void beginInput(quint8 choices);
// After each input: steps left for after the event (Dialogs::later) and
// timers the input armed run now, as the event loop would run them; then
// every session is made fresh (the program session where the input changed
// it) and the floors joined again, with what the model's start-up builds
// put back from the kept state where the input changed it, so no state is
// carried to the next input.
void endInput();

// The timers the MIDI input armed (MIDI_Module::hooks().armTimer) run now.
void runArmedTimers();

// The preferences folder of this process ("<tmp>/", settings text files)
// and the product's folder in it (stored banks, libraries, phantom banks).
QString preferencesFolder();
QString productFolder();
// Writes bytes to a file of the product's folder (or the preferences
// folder when inProduct is false); aborts when the write fails.
void writeFile(const QString &name, const QByteArray &bytes, bool inProduct = true);

// The file every open dialog of the current input answers with (a file of
// the preferences folder holding bytes); the default is no file.
void offerFile(const QByteArray &bytes, const QString &name = QStringLiteral("offered.bin"));

// The libraries of this process: start-up's, emptied again for every input.
Libraries &libraries();

// The steps of the reset between two inputs, each making a session or store
// of the editor anew. The harness's own test leaves one out at a time to see
// that its comparisons find what that step renews: a step its check does not
// look at could be dropped unnoticed and carry state from input to input.
enum class Renewal {
    MidiSession,
    UpperFloors,
    Preferences,
    Collection,
    SysexSession,
    StackSession,
    DialogSession,
    ProgramSession,
    ProgramLibrary,
    StackLibrary,
    Snapshots,
    Undo,
};
inline constexpr int RenewalCount = int(Renewal::Undo) + 1;
// The step left out of every reset from now on (none: every step runs).
void leaveOut(std::optional<Renewal> renewal);

// What the recorders saw during the current input.
struct Record {
    QStringList calls;
    QList<QByteArray> sentSysex;
    QList<QByteArray> unknownSysex;
};
Record &record();

// The bytes of an input from offset on.
inline QByteArray bytesOf(const uint8_t *data, size_t size, size_t offset = 0)
{
    if (size <= offset)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(data + offset), qsizetype(size - offset));
}

} // namespace FuzzHarness
