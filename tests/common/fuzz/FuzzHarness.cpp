#include "common/fuzz/FuzzHarness.h"

#include "common/FreshProgramSession.h"
#include "common/OwnMidiSession.h"
#include "common/OwnStackSession.h"
#include "common/OwnSysexSession.h"

#include "app/CoreWiring.h"
#include "app/RunSessions.h"
#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "base/QuitState.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/BundleData.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/Global_Module.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "model/newUpdateModule.h"
#include "setup/Preferences.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include <optional>

#include <sanitizer/allocator_interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

// The one door to the session's records for a test.
struct ProgramSessionTestAccess {
    static void swapRecords(ProgramSession &session, ProgramSession::Records &records)
    {
        session.swapRecords(records);
    }
};

namespace FuzzHarness
{

namespace
{

std::unique_ptr<QTemporaryDir> folder;
// The preferences store lies in that folder for the whole process.
std::optional<PrefStore_Module::PreferencesRoot> preferencesRoot;
Choices answers;
Record recorded;
// The process's libraries, as start-up makes them; emptied again for every
// input, where the wiring already points.
Libraries theLibraries;
// The program session the inputs work on, installed for the process: made
// once and emptied in place for every input, before the start-up state is
// put into it. A new one for every input would be half a megabyte of fresh
// memory each time, which the address checker maps and faults in anew.
std::unique_ptr<FreshProgramSession> theSession;
QString offered;
std::vector<MIDITimer> armed;
// The MIDI session and the upper floors' sessions of the input under way:
// made fresh for every input, as a run of the editor makes its own, in the
// same place each time. The MIDI input queues are 64 kB; a new block for every input was fresh memory, which
// the address checker maps and faults in anew, about a tenth of every input.
std::optional<OwnMidiSession> midiSession;
std::optional<UpperFloorSessions> floorSessions;

// The reset's step the harness's test left out, if any.
std::optional<Renewal> leftOut;

bool renews(Renewal step)
{
    return leftOut != step;
}

// The upper floors stand on the MIDI session: they go first and come after it.
void freshMidiSession()
{
    const bool midi = renews(Renewal::MidiSession) || !midiSession;
    const bool floors = renews(Renewal::UpperFloors) || !floorSessions;
    if (floors)
        floorSessions.reset();
    if (midi) {
        midiSession.reset();
        midiSession.emplace();
    }
    if (floors)
        floorSessions.emplace();
}

// The preferences, quit state and panel layout of the input under way, made
// fresh for every input in the same place.
struct OwnPreferences {
    InstalledSession<Preferences> prefs;
    InstalledSession<QuitState> quit;
    InstalledSession<PanelLayout> layout;
};
std::optional<OwnPreferences> preferences;

void freshPreferences()
{
    if (preferences && !renews(Renewal::Preferences))
        return;
    preferences.reset();
    preferences.emplace();
}

// The SysEx session of the input under way, made fresh for every input in
// the same place too, over the start-up's collection put back (see
// KeptCollection) instead of a new one.
std::optional<OwnSysexSession> sysexSession;

void freshSysexSession(std::shared_ptr<SysexClass> collection = nullptr)
{
    if (sysexSession && !renews(Renewal::SysexSession))
        return;
    sysexSession.reset();
    if (collection)
        sysexSession.emplace(std::move(collection));
    else
        sysexSession.emplace();
}

// The stack session of the input under way (its hooks and writer), made
// fresh for every input in the same place.
std::optional<OwnStackSession> stackSession;

void freshStackSession()
{
    if (stackSession && !renews(Renewal::StackSession))
        return;
    stackSession.reset();
    stackSession.emplace();
}

// The dialog session of the input under way (the recorders installed as
// answers, the last folder, the steps left for after the event), made fresh
// for every input in the same place.
std::optional<InstalledSession<DialogSession>> dialogSession;

void freshDialogSession()
{
    if (dialogSession && !renews(Renewal::DialogSession))
        return;
    dialogSession.reset();
    dialogSession.emplace();
}

// The start-up state is built once per process and put back after every
// input: building it (the parameter tables with their control pictures, the
// thousands of bank records) was nearly all of an input's time. What start-up
// builds from tables alone is copied back from the copies kept of it; the
// banks keep their records where an input left them alone.
//
// A bank place an input left alone keeps its object. A place it changed
// gets the start-up's state back in the object it holds when nothing else
// holds that one, else in a fresh object; an emptied or replaced place gets
// a fresh one. The kept state is a copy, not a second owner: a store that
// renews a record in place when it alone holds it (the stored banks' load)
// then does so here too, as in the editor, instead of allocating thousands
// of records for every input. Each kept state shares its bytes with the
// object, so a write to the object's bytes detaches them and shows as
// other bytes.
template <class Record> struct Kept {
    bool held; // false: the place was empty at start-up
    Record state;
};

// The comparisons below read what the harness keeps against the live
// objects without the checkers' help: they run over thousands of records
// and controls after every input, and the checks of every word read (and
// calls where nothing could be inlined into them) were most of their time.
// Every object they read is a whole live one: a record or control that its
// table holds.
#define UNCHECKED __attribute__((no_sanitize("address", "undefined")))

// Whether two spans of bytes are the same. Not memcmp: the address checker
// and the fuzzer look into every memcmp call (the fuzzer keeps the bytes
// compared for its guidance). The words are folded without a way out at the
// first difference: the compiler then compares many at a time, and an
// unchanged object, the common case, is read whole anyway.
UNCHECKED bool sameBlock(const unsigned char *x, const unsigned char *y, size_t size)
{
    quint64 differ = 0;
    size_t i = 0;
    for (; i + sizeof(quint64) <= size; i += sizeof(quint64)) {
        quint64 u, v;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        differ |= u ^ v;
    }
    for (; i < size; ++i)
        differ |= quint64(x[i] ^ y[i]);
    return differ == 0;
}

// The same, a block of a few kilobytes at a time, so that a large span that
// differs early is not read to its end.
UNCHECKED bool sameSpan(const unsigned char *x, const unsigned char *y, size_t size)
{
    constexpr size_t Block = 4096;
    for (size_t at = 0; at < size; at += Block)
        if (!sameBlock(x + at, y + at, std::min(Block, size - at)))
            return false;
    return true;
}

// Whether two objects are the same to the byte. For byte arrays: the same
// bytes, shared, of the same length.
template <class T> UNCHECKED bool sameBytesOf(const T &a, const T &b)
{
    return sameSpan(reinterpret_cast<const unsigned char *>(&a), reinterpret_cast<const unsigned char *>(&b),
                    sizeof(T));
}

// Each record is taken apart into all its fields, so that a field added to
// it (or one it gets hidden from these functions) stops the build here until
// it is compared too; a size comparison could not see a small field that
// fits in the padding.
UNCHECKED bool unchanged(const VAV_Program &now, const VAV_Program &then)
{
    const auto &[data, dirty, layer] = now;
    const auto &[keptData, keptDirty, keptLayer] = then;
    return sameBytesOf(data, keptData) && dirty == keptDirty && layer == keptLayer;
}

UNCHECKED bool unchanged(const STK_Program &now, const STK_Program &then)
{
    const auto &[data, dirty, up, down] = now;
    const auto &[keptData, keptDirty, keptUp, keptDown] = then;
    return sameBytesOf(data, keptData) && dirty == keptDirty && sameBytesOf(up, keptUp) &&
           sameBytesOf(down, keptDown);
}

// Whether each of count places holds its kept state, now[i] being the
// record a place holds (null where empty).
template <class Record>
UNCHECKED bool allAsKept(const Kept<Record> *kept, const Record *const *now, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (kept[i].held ? !now[i] || !unchanged(*now[i], kept[i].state) : now[i] != nullptr)
            return false;
    return true;
}

template <class Record, size_t Places, size_t Banks>
void keep(std::vector<Kept<Record>> &kept,
          const std::array<std::array<std::shared_ptr<Record>, Places>, Banks> &banks)
{
    kept.clear();
    for (const auto &bank : banks)
        for (const auto &place : bank)
            kept.push_back({bool(place), place ? *place : Record()});
}

// The two edit buffers of a kind, kept and put back as the bank places are.
template <class Record, size_t N>
void keep(std::vector<Kept<Record>> &kept, const std::array<std::shared_ptr<Record>, N> &buffers)
{
    kept.clear();
    for (const auto &buffer : buffers)
        kept.push_back({bool(buffer), buffer ? *buffer : Record()});
}

// A place that holds the kept state already is left alone: a copy of the
// pointer would count it up and down again, thousands of times an input.
template <class Record> void putBack(const Kept<Record> &kept, std::shared_ptr<Record> &place)
{
    if (!kept.held) {
        if (place)
            place.reset();
    } else if (!place) {
        place = std::make_shared<Record>(kept.state);
    } else if (!unchanged(*place, kept.state)) {
        if (place.use_count() == 1)
            *place = kept.state;
        else
            place = std::make_shared<Record>(kept.state);
    }
}

template <class Record, size_t N>
void restore(std::vector<Kept<Record>> &kept, std::array<std::shared_ptr<Record>, N> &buffers)
{
    auto k = kept.begin();
    for (auto &buffer : buffers)
        putBack(*k++, buffer);
}

template <class Record, size_t Places, size_t Banks>
void restore(std::vector<Kept<Record>> &kept,
             std::array<std::array<std::shared_ptr<Record>, Places>, Banks> &banks)
{
    auto k = kept.begin();
    for (auto &bank : banks)
        for (auto &place : bank)
            putBack(*k++, place);
}

// The controls of a parameter table, each copied as built (their pictures
// shared with the copies). The live controls stay in their table (taken out
// only while the session around them is made anew) and are given the kept
// state again where they differ from it, so that no control is made anew.
template <class Control> using KeptControls = std::vector<std::pair<size_t, Control>>;

template <class Control, size_t N> using Table = std::array<std::unique_ptr<Control>, N>;

template <class Control, size_t N> void keep(KeptControls<Control> &kept, const Table<Control, N> &table)
{
    kept.clear();
    for (size_t i = 0; i < N; ++i)
        if (const auto &control = table[i]) {
            // A control of a derived kind would be cut down by the copy.
            if (typeid(*control) != typeid(Control))
                std::abort();
            kept.emplace_back(i, *control);
        }
}

// The first of the kept controls from on that its live control (live[i]
// for kept[i]) differs from; count when none does.
template <class Control>
UNCHECKED size_t firstChanged(const std::pair<size_t, Control> *kept, Control *const *live, size_t count,
                              size_t from)
{
    for (size_t i = from; i < count; ++i)
        if (!sameBytesOf(*live[i], kept[i].second))
            return i;
    return count;
}

// The table given the kept controls back where they stand: a slot the
// start-up left empty is emptied, a control of another kind replaced.
template <class Control, size_t N> void restore(const KeptControls<Control> &kept, Table<Control, N> &table)
{
    auto k = kept.begin();
    for (size_t i = 0; i < N; ++i) {
        auto &control = table[i];
        if (k == kept.end() || k->first != i) {
            if (control)
                control.reset();
        } else {
            if (control && typeid(*control) == typeid(Control)) {
                // A control the input left alone is the kept one to the
                // byte, its texts and pictures shared with it: most are,
                // and copying each back was about a fifth of the reset.
                if (!sameBytesOf(*control, k->second))
                    *control = k->second;
            } else
                control = std::make_unique<Control>(k->second);
            ++k;
        }
    }
}

// The same where the table holds the controls it held when the input began
// (live, one for each kept control, of the kept kind as restore() leaves
// them): only the controls that differ are given their kept state.
template <class Control> void restore(const KeptControls<Control> &kept, const std::vector<Control *> &live)
{
    for (size_t i = firstChanged(kept.data(), live.data(), kept.size(), 0); i < kept.size();
         i = firstChanged(kept.data(), live.data(), kept.size(), i + 1))
        *live[i] = kept[i].second;
}

// Bank places kept as the start-up left them, with what they were when the
// input began: their own bytes and the records they held. While the bytes
// are the same, the places hold those records, and an input that changed
// none of them is told from their fields alone.
template <class Record> struct KeptPlaces {
    std::vector<Kept<Record>> kept;
    std::vector<unsigned char> bytes;
    std::vector<const Record *> held;
};

template <class Record, size_t Places, size_t Count>
using Banks = std::array<std::array<std::shared_ptr<Record>, Places>, Count>;

template <class Record, size_t Places, size_t Count>
void takeImage(KeptPlaces<Record> &places, const Banks<Record, Places, Count> &banks)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&banks);
    places.bytes.assign(bytes, bytes + sizeof banks);
    places.held.clear();
    for (const auto &bank : banks)
        for (const auto &place : bank)
            places.held.push_back(place.get());
}

template <class Record, size_t Places, size_t Count>
void restore(KeptPlaces<Record> &places, Banks<Record, Places, Count> &banks)
{
    if (places.bytes.size() == sizeof banks &&
        sameSpan(reinterpret_cast<const unsigned char *>(&banks), places.bytes.data(), sizeof banks) &&
        allAsKept(places.kept.data(), places.held.data(), places.held.size()))
        return;
    restore(places.kept, banks);
    takeImage(places, banks);
}

// The collection of SysEx messages a fresh SysEx session starts with (SysexC):
// making one builds its staging tables of programs and stacks, which was the
// largest part of the reset between two inputs. The start-up's collection is
// kept and put back with its tables restored place by place as the banks are.
struct KeptCollection {
    std::shared_ptr<SysexClass> object;
    // Its fields as made; the staging tables' records are kept below.
    std::unique_ptr<SysexClass> fields;
    KeptPlaces<VAV_Program> programs;
    KeptPlaces<STK_Program> doubles;
    KeptPlaces<STK_Program> splits;
};

void keep(KeptCollection &kept, const std::shared_ptr<SysexClass> &collection)
{
    kept.object = collection;
    kept.fields = std::make_unique<SysexClass>(*collection);
    keep(kept.programs.kept, collection->O_PROG);
    keep(kept.doubles.kept, collection->O_DBL);
    keep(kept.splits.kept, collection->O_SPL);
}

// The collection as a fresh session makes it, put back in the kept object
// for the next session to start with.
void restore(KeptCollection &kept)
{
    // Taken apart into all its fields, as the records are above: a field
    // added to the collection stops the build here until it is put back.
    auto &[SYX, Count, O_PROG, O_DBL, O_P_OK, Program_Count, Split_Count, DoubleCount, O_SPL] = *kept.object;
    const SysexClass &f = *kept.fields;
    SYX = f.SYX;
    Count = f.Count;
    O_P_OK = f.O_P_OK;
    Program_Count = f.Program_Count;
    Split_Count = f.Split_Count;
    DoubleCount = f.DoubleCount;
    restore(kept.programs, O_PROG);
    restore(kept.doubles, O_DBL);
    restore(kept.splits, O_SPL);
}

struct StartUpState {
    // Empty libraries as a fresh start makes them, copied for every input:
    // a copy shares the category names instead of building them again.
    std::unique_ptr<Library_Class> programLibrary;
    std::unique_ptr<Library_StackClass> stackLibrary;
    KeptControls<CwkVirCont> parameters;
    // Where the tables' controls wait while the session is made anew.
    Table<CwkVirCont, Zov_2_Module::ParVLast + 1> liveParameters;
    std::array<qint64, Zov_2_Module::PampLast + 1> nrpnIndex{};
    KeptControls<Cwk_STK_Cont> stackParameters;
    Table<Cwk_STK_Cont, Stack_Module::ParKLast + 1> liveStackParameters;
    KeptControls<VirMainCont> globals;
    Table<VirMainCont, Global_Module::Positions> liveGlobals;
    std::vector<Kept<VAV_Program>> programEdits;
    std::vector<Kept<STK_Program>> stackEdits;
    std::vector<Kept<VAV_Program>> programs;
    std::vector<Kept<STK_Program>> splits;
    std::vector<Kept<STK_Program>> doubles;
    KeptCollection collection;
};
StartUpState startUp;

// What an input had that nothing else holds, kept for the next one: the
// libraries and the undo record. The next input gets them back with the
// state of fresh ones; making them anew was fresh memory every input, which
// the address checker faults in page by page (a tenth of a small input).
struct Spare {
    std::shared_ptr<Library_Class> programLibrary;
    std::shared_ptr<Library_StackClass> stackLibrary;
    std::unique_ptr<UndoClass> undo;
};
Spare spare;

// The spare object given the state of fresh, or a new copy of fresh when
// the spare is shared or missing.
template <class Store> std::shared_ptr<Store> renewed(std::shared_ptr<Store> &spareOne, const Store &fresh)
{
    std::shared_ptr<Store> store = std::move(spareOne);
    if (store && store.use_count() == 1) {
        *store = fresh;
        return store;
    }
    return std::make_shared<Store>(fresh);
}
// Whether the editor is in its start-up state (after an input's end).
bool atStartUp = false;

// The places the start-up state is put back into in place (the banks and
// the edit buffers): they keep their records while the session around them
// is made anew.
ProgramSession::Records places;

// The program session as each input starts with it, to tell at the input's
// end what it changed without taking the session apart.
struct SessionImage {
    std::unique_ptr<unsigned char[]> bytes;
    // Byte ranges of the session but for its control tables, and of each of
    // those (ParV, ParK, MprV).
    std::vector<std::pair<size_t, size_t>> compared;
    std::array<std::pair<size_t, size_t>, 3> tables{};
    // The records held by the edit buffers and bank places, in the order of
    // the kept ones: while the session's bytes are as they were, its places
    // hold these objects.
    std::vector<const VAV_Program *> programEdits, programs;
    std::vector<const STK_Program *> stackEdits, splits, doubles;
    // The controls of the tables, in the order of the kept ones: while a
    // table's bytes are as they were, it holds these.
    std::vector<CwkVirCont *> parameters;
    std::vector<Cwk_STK_Cont *> stackParameters;
    std::vector<VirMainCont *> globals;
    // A fresh session that holds memory of its own (a member whose making
    // allocates) could be changed there with its bytes the same: it is then
    // made anew after every input.
    bool freshHoldsMemory = true;
};
SessionImage sessionImage;

const unsigned char *bytesOf(const FreshProgramSession &s)
{
    return reinterpret_cast<const unsigned char *>(&s);
}

template <class Record, size_t N>
void listRecords(std::vector<const Record *> &list, const std::array<std::shared_ptr<Record>, N> &places)
{
    list.clear();
    for (const auto &place : places)
        list.push_back(place.get());
}

template <class Record, size_t Places, size_t Count>
void listRecords(std::vector<const Record *> &list, const Banks<Record, Places, Count> &banks)
{
    list.clear();
    for (const auto &bank : banks)
        for (const auto &place : bank)
            list.push_back(place.get());
}

template <class Control, size_t N>
void listControls(std::vector<Control *> &list, const KeptControls<Control> &kept,
                  const Table<Control, N> &table)
{
    list.clear();
    for (const auto &k : kept)
        list.push_back(table[k.first].get());
}

void takeImage(const FreshProgramSession &s)
{
    SessionImage &image = sessionImage;
    if (!image.bytes)
        image.bytes = std::make_unique<unsigned char[]>(sizeof s);
    std::memcpy(image.bytes.get(), bytesOf(s), sizeof s);
    const auto at = [&](const auto &member) {
        return std::pair<size_t, size_t>(
            size_t(reinterpret_cast<const unsigned char *>(&member) - bytesOf(s)), sizeof member);
    };
    image.tables = {at(s.ParV), at(s.ParK), at(s.MprV)};
    std::array<std::pair<size_t, size_t>, 3> left = image.tables;
    std::sort(left.begin(), left.end());
    image.compared.clear();
    size_t from = 0;
    for (const auto &[start, size] : left) {
        image.compared.emplace_back(from, start - from);
        from = start + size;
    }
    image.compared.emplace_back(from, sizeof s - from);
}

// Whether the session, its control tables aside, is to the byte as the
// input began with it. Its members then are, one added later included:
// what a fresh session holds lies in its own bytes (see freshHoldsMemory),
// and of what the start-up gives it the records are looked at one by one
// and the controls slot by slot.
bool asStarted(const FreshProgramSession &s)
{
    const SessionImage &image = sessionImage;
    if (!image.bytes || image.freshHoldsMemory)
        return false;
    for (const auto &[from, size] : image.compared)
        if (!sameSpan(bytesOf(s) + from, image.bytes.get() + from, size))
            return false;
    return true;
}

// Whether the table (0 ParV, 1 ParK, 2 MprV) holds the controls it held when
// the input began.
bool tableAsStarted(const FreshProgramSession &s, int table)
{
    const SessionImage &image = sessionImage;
    if (!image.bytes)
        return false;
    const auto [from, size] = image.tables[size_t(table)];
    return sameSpan(bytesOf(s) + from, image.bytes.get() + from, size);
}

// Whether every edit buffer and bank place holds its start-up state; valid
// while the session's bytes are as the input began with them.
bool recordsAsKept()
{
    const SessionImage &image = sessionImage;
    return allAsKept(startUp.programEdits.data(), image.programEdits.data(), image.programEdits.size()) &&
           allAsKept(startUp.stackEdits.data(), image.stackEdits.data(), image.stackEdits.size()) &&
           allAsKept(startUp.programs.data(), image.programs.data(), image.programs.size()) &&
           allAsKept(startUp.splits.data(), image.splits.data(), image.splits.size()) &&
           allAsKept(startUp.doubles.data(), image.doubles.data(), image.doubles.size());
}

template <class Control, size_t N> void swapTables(Table<Control, N> &a, Table<Control, N> &b)
{
    for (size_t i = 0; i < N; ++i)
        a[i].swap(b[i]);
}

// The session as a fresh one starts, with its records given their start-up
// state back in place. It is made anew in its own storage, so every member,
// one added later included, starts as a fresh session's and no fresh memory
// is mapped; only the records of the bank places and edit buffers, and the
// controls of its tables, are carried over. Making it anew (half a megabyte
// of places and slots unmade and made) and taking its records out and back
// were half of the reset between two inputs, so a session the input left as
// it was is kept as it is: most inputs change no member of it but records
// and controls, and most not even those. Answers whether the session changed.
bool renewSession()
{
    if (!theSession) {
        theSession = std::make_unique<FreshProgramSession>();
        return true;
    }
    FreshProgramSession *s = theSession.get();
    const bool same = asStarted(*s);
    if (same && recordsAsKept())
        return false;
    // The records are put back while out of the session and handed back whole.
    ProgramSessionTestAccess::swapRecords(*s, places);
    restore(startUp.programEdits, places.edits);
    restore(startUp.stackEdits, places.stackEdits);
    restore(startUp.programs, places.programs);
    restore(startUp.splits, places.splits);
    restore(startUp.doubles, places.doubles);
    // What the places hold now, for the next input's end to look at.
    SessionImage &image = sessionImage;
    listRecords(image.programEdits, places.edits);
    listRecords(image.stackEdits, places.stackEdits);
    listRecords(image.programs, places.programs);
    listRecords(image.splits, places.splits);
    listRecords(image.doubles, places.doubles);
    if (!same) {
        swapTables(s->ParV, startUp.liveParameters);
        swapTables(s->ParK, startUp.liveStackParameters);
        swapTables(s->MprV, startUp.liveGlobals);
        // Its guard hands the model floor back and takes it again.
        std::destroy_at(s);
        const size_t before = __sanitizer_get_current_allocated_bytes();
        std::construct_at(s);
        image.freshHoldsMemory = __sanitizer_get_current_allocated_bytes() != before;
        swapTables(s->ParV, startUp.liveParameters);
        swapTables(s->ParK, startUp.liveStackParameters);
        swapTables(s->MprV, startUp.liveGlobals);
        // The rest of ModelState::startUp() that is not a record or a
        // control: the NRPN index of the tables and the live edit switch.
        s->PAMP = startUp.nrpnIndex;
        s->LIVEEDIT = true;
    }
    ProgramSessionTestAccess::swapRecords(*s, places);
    return true;
}

// The controls of a table given their start-up state: only those that
// differ where the table holds the controls the input began with, else slot
// by slot. Answers whether the table holds other controls now.
template <class Control, size_t N>
bool restoreTable(const KeptControls<Control> &kept, Table<Control, N> &table, std::vector<Control *> &live,
                  bool asStarted)
{
    if (asStarted) {
        restore(kept, live);
        return false;
    }
    restore(kept, table);
    listControls(live, kept, table);
    return true;
}

void keepStartUp()
{
    freshMidiSession();
    freshPreferences();
    freshSysexSession();
    freshStackSession();
    freshDialogSession();
    renewSession();
    CoreWiring::joinFloors(theLibraries);
    ModelState::startUp();
    startUp.programLibrary = std::make_unique<Library_Class>();
    startUp.stackLibrary = std::make_unique<Library_StackClass>();
    keep(startUp.parameters, ProgramSession::current().ParV);
    startUp.nrpnIndex = ProgramSession::current().PAMP;
    keep(startUp.stackParameters, ProgramSession::current().ParK);
    keep(startUp.globals, ProgramSession::current().MprV);
    ProgramSessionTestAccess::swapRecords(ProgramSession::current(), places);
    keep(startUp.programEdits, places.edits);
    keep(startUp.stackEdits, places.stackEdits);
    keep(startUp.programs, places.programs);
    keep(startUp.splits, places.splits);
    keep(startUp.doubles, places.doubles);
    ProgramSessionTestAccess::swapRecords(ProgramSession::current(), places);
    keep(startUp.collection, SysexSession::current().SysexC);
}

// The floors joined and the model started, with what ModelState::startUp()
// builds taken from the kept state.
void restoreStartUp()
{
    freshMidiSession();
    freshPreferences();
    if (renews(Renewal::Collection))
        restore(startUp.collection);
    freshSysexSession(startUp.collection.object);
    freshStackSession();
    freshDialogSession();
    const bool sessionChanged = renews(Renewal::ProgramSession) && renewSession();
    // renewLibraries(), from the empty libraries kept.
    if (renews(Renewal::ProgramLibrary) || !spare.programLibrary)
        theLibraries.PLIB = renewed(spare.programLibrary, *startUp.programLibrary);
    else
        theLibraries.PLIB = std::move(spare.programLibrary);
    if (renews(Renewal::StackLibrary) || !spare.stackLibrary)
        theLibraries.SLIB = renewed(spare.stackLibrary, *startUp.stackLibrary);
    else
        theLibraries.SLIB = std::move(spare.stackLibrary);
    if (renews(Renewal::Snapshots)) {
        theLibraries.SnapPrg.clear();
        theLibraries.SnapPrgCount = 0;
        theLibraries.SnapKept.clear();
    }
    CoreWiring::joinFloors(theLibraries);
    // Zov_2_Module::Load_P12_Parameters(): the tables, then the global
    // settings, which ModelState::startUp() builds again; they are built
    // from a table alone, so once is the same. The rest of
    // ModelState::startUp(), the global settings (ConstructGlobal) and the
    // edit buffers (createEditBuffers), are built from tables alone too.
    FreshProgramSession &s = *theSession;
    const bool parameters = tableAsStarted(s, 0), stackParameters = tableAsStarted(s, 1),
               globals = tableAsStarted(s, 2);
    bool changed = restoreTable(startUp.parameters, s.ParV, sessionImage.parameters, parameters);
    changed = restoreTable(startUp.stackParameters, s.ParK, sessionImage.stackParameters, stackParameters) ||
              changed;
    changed = restoreTable(startUp.globals, s.MprV, sessionImage.globals, globals) || changed;
    if (sessionChanged || changed)
        takeImage(s);
}

// The log would only slow the run down; a failure shows as a crash input.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void installDialogs()
{
    Dialogs::Hooks &d = Dialogs::hooks();
    d.message = [](const QString &text) { recorded.calls << QStringLiteral("message ") + text; };
    d.confirm = [](const QString &) { return answers.next(); };
    d.confirmDefaultNo = [](const QString &) { return answers.next(); };
    d.choose = [](const QString &, bool, bool, bool) {
        return answers.next() ? int(Dialogs::OK) : (answers.next() ? int(Dialogs::NO) : int(Dialogs::Cancel));
    };
    // No file is chosen: a load or save from a dialog is the stores' own test.
    d.saveFile = [](const QString &, const QString &, const QString &) { return QString(); };
    d.openFile = [](const QString &, const QString &) { return offered; };
}

void installSysex()
{
    // The start-up's own share: the receive path, the quit flag, the save
    // of a raw dump (through the file dialog above, so it writes nothing).
    StartUp::installSysexHooks();
    StartUp::installUndoHooks();
    auto &h = SysexHooks::hooks();
    h.sendSysex = [](const QByteArray &m) { recorded.sentSysex << m; };
    h.shiftDown = [] { return answers.next(); };
    h.printUnknown = [](const QByteArray &m) { recorded.unknownSysex << m; };
    h.showWriteProgram = [] { recorded.calls << QStringLiteral("showWriteProgram"); };
    h.showWriteStack = [] { recorded.calls << QStringLiteral("showWriteStack"); };
    h.mainDump = &Global_Module::Main_Dump;
    h.addProgramToLibrary = [](const QByteArray &image, qint64 category) {
        theLibraries.PLIB->AddItem(image, category);
    };
    h.copyProgram = [](int layer) {
        if (const auto &edit = ProgramSession::current().programEdit(size_t(layer == 1 ? 1 : 0)))
            theLibraries.PLIB->copy_Add_OneProgram(*edit, true);
    };
    h.saveProgram = [](const QByteArray &, const QString &) {
        recorded.calls << QStringLiteral("saveProgram");
    };
    h.addStackToLibrary = [] {
        const auto &stack = ProgramSession::current().stackEdit(size_t(newStackModule::getSM() == 0 ? 0 : 1));
        if (stack)
            theLibraries.SLIB->AddStack(stack->Data, stack->Cat());
    };
    h.copyStack = [] {
        const auto &stack = ProgramSession::current().stackEdit(size_t(newStackModule::getSM() == 0 ? 0 : 1));
        if (stack)
            theLibraries.SLIB->copy_Add_Stack(*stack, true);
    };
    h.saveStack = [] { recorded.calls << QStringLiteral("saveStack"); };
    h.showSyx = [](const QByteArray &) { recorded.calls << QStringLiteral("showSyx"); };
    h.showGroupTransmit = [](const QString &, bool) {
        recorded.calls << QStringLiteral("showGroupTransmit");
    };
}

void installMidi()
{
    auto &m = MIDI_Module::hooks();
    m.triggerIn = [] {};
    m.triggerOut = [] {};
    m.triggerKbd = [] {};
    // Arming a timer that is already armed starts it again, as the main
    // window's single-shot timers do: it runs once, after the others armed
    // before it. A buffer of a hundred program changes selects one program.
    m.armTimer = [](MIDITimer t) {
        std::erase(armed, t);
        armed.push_back(t);
    };
    m.pianoOpen = [] { return answers.next(); };
    m.noteOn = [](int) {};
    m.noteOff = [](int) {};
    m.noteOnR = [](int) {};
    m.noteOffR = [](int) {};
    m.mainParameter = &Global_Module::MAIN_Parameter;
    m.armInterfaceSearch = [] {};
    m.showMIDISetup = [] { recorded.calls << QStringLiteral("showMIDISetup"); };
}

// The panel's value texts: every program an input selects or receives sets
// each parameter of the panel, and each control makes its value's text, a
// fresh string each time; that was about half of a received program's time.
// A text depends on the parameter's kind and its value alone, but for the
// layer choice, which reads split mode: that one is made each time. A
// program holds bytes, so the texts of a kind's values 0 to 255 are made
// together on the kind's first use and then shared; any other value (a
// 14-bit change, a value from outside) is made each time. Kept per value
// met, the texts would gain an entry with every new value an input brings,
// growing the process input after input. The controls get the same texts.
constexpr qint64 SharedValues = 256;
QHash<qint64, std::array<QString, SharedValues>> valueTexts;

QString valueText(qint64 kind, qint64 value)
{
    constexpr qint64 readsState = 333;
    if (kind == readsState || value < 0 || value >= SharedValues)
        return Zov_2_Module::SndValDes(kind, value);
    auto known = valueTexts.constFind(kind);
    if (known == valueTexts.cend()) {
        std::array<QString, SharedValues> texts;
        for (qint64 v = 0; v < SharedValues; ++v)
            texts[size_t(v)] = Zov_2_Module::SndValDes(kind, v);
        known = valueTexts.insert(kind, std::move(texts));
    }
    return (*known)[size_t(value)];
}

void installModel()
{
    CwkVirCont::hooks().SndValDes = &valueText;
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                   std::optional<qint64>) -> std::optional<int> {
        if (items.isEmpty() || !answers.next())
            return std::nullopt;
        return int(items.size() - 1);
    };
    ModelHooks::hooks().setRenameCategory = [](qint64, const QString &) {};
    auto &s = StackHooks::hooks();
    s.closeWriteStack = [] { recorded.calls << QStringLiteral("closeWriteStack"); };
    s.unblockActivation = [] {};
    s.writePatch = [](const QByteArray &, qint64, qint64) { recorded.calls << QStringLiteral("writePatch"); };
    s.loadSysexToBanks = [](const QString &, qint64) {
        recorded.calls << QStringLiteral("loadSysexToBanks");
    };
}

} // namespace

void initialise(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    QStandardPaths::setTestModeEnabled(true);
    // Inputs write and replace files by the thousand a second; in memory,
    // where the system has such a folder, a save's sync to disk costs nothing.
    const QString memory = QStringLiteral("/dev/shm");
    folder = QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
                 ? std::make_unique<QTemporaryDir>(memory + QStringLiteral("/vaz8-fuzz-XXXXXX"))
                 : std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        std::abort();
    preferencesRoot.emplace(folder->path());
    // The factory data files the build made: the stored banks fall back on them.
    BundleData::setResourcesFolder(QStringLiteral(VAZ8_BUILD_RESOURCES));
    QDir().mkpath(productFolder());
    keepStartUp();
    atStartUp = true;
}

void beginInput(quint8 choices)
{
    recorded = Record();
    armed.clear();
    offered.clear();
    answers = Choices(choices);
    // Each input ends with the start-up state put back, so that what an
    // input allocates is freed within it and the leak check sees a balanced
    // run; an input that never called endInput is made up for here.
    if (!atStartUp)
        restoreStartUp();
    atStartUp = false;
    // The libraries are the reset's own fresh ones.
    ProgramSession::current().UNDO_PARAM = spare.undo ? std::move(spare.undo) : std::make_unique<UndoClass>();
    installDialogs();
    installSysex();
    installMidi();
    installModel();
}

void runArmedTimers()
{
    // A timer's action may arm another; the chain is short in the editor, so
    // a long one is cut rather than looped on.
    for (int round = 0; round < 16 && !armed.empty(); ++round) {
        const std::vector<MIDITimer> now = std::move(armed);
        armed.clear();
        for (MIDITimer t : now)
            MIDI_Module::runTimer(t);
    }
}

void endInput()
{
    runArmedTimers();
    // Dialogs::later and queued calls: what the event loop runs after the event.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        runArmedTimers();
    }
    // Objects that asked to go (deleteLater, as an answered dump request
    // does) go once the event loop is back, which a plain send of the posted
    // events leaves out. Kept, they piled up input after input, and every
    // such input looked like a leak to the fuzzer, which then ran it again
    // and searched the whole heap: most of the sysex target's time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The stores made for the input go, and everything else is put back.
    spare.programLibrary = std::move(theLibraries.PLIB);
    spare.stackLibrary = std::move(theLibraries.SLIB);
    // Emptied now, so that what the input put in it is freed within the
    // input, as the leak check expects of a balanced run.
    spare.undo = std::move(ProgramSession::current().UNDO_PARAM);
    if (spare.undo && renews(Renewal::Undo))
        *spare.undo = UndoClass();
    recorded = Record();
    armed.clear();
    offered.clear();
    restoreStartUp();
    atStartUp = true;
}

QString preferencesFolder()
{
    return PrefStore_Module::app_Pref_Path();
}

QString productFolder()
{
    return PrefStore_Module::PREFER_FOLDER();
}

void writeFile(const QString &name, const QByteArray &bytes, bool inProduct)
{
    QFile file((inProduct ? productFolder() : preferencesFolder()) + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size())
        std::abort();
}

void offerFile(const QByteArray &bytes, const QString &name)
{
    writeFile(name, bytes, false);
    offered = preferencesFolder() + name;
}

Record &record()
{
    return recorded;
}

Libraries &libraries()
{
    return theLibraries;
}

void leaveOut(std::optional<Renewal> renewal)
{
    leftOut = renewal;
}

} // namespace FuzzHarness

// libFuzzer calls this once before the first input of every target that uses
// the harness, so each target starts from the editor's start-up state.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzHarness::initialise(argc, argv);
    return 0;
}
