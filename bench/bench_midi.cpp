#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Global_Module.h"
#include "model/ModelState.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

namespace
{

// The editor's model and a loopback port, as the bench cases need them.
LoopbackPortLayer *setUpEditor()
{
    static LoopbackPortLayer *loop = nullptr;
    if (loop)
        return loop;
    freshBenchSessions();
    CoreWiring::joinFloors(freshBenchLibraries());
    ModelState::startUp();
    Stack_Module::make_STACK();
    for (int e : {Global_Module::ArpParams, Global_Module::VoicePanParam, Global_Module::BoxModParams})
        ProgramSession::current().MprV[size_t(e)]->xValue = 1;
    auto layer = std::make_unique<LoopbackPortLayer>();
    loop = layer.get();
    MIDI_Port_Module::installLayer(std::move(layer));
    loop->openOutput(0);
    loop->openInput(MidiInputRole::In, 0);
    return loop;
}

} // namespace

// A knob turned on the panel: the value is stored in the edit buffer and
// leaves as four control changes handed to the port.
static void BM_ParameterEditToPort(benchmark::State &state)
{
    LoopbackPortLayer *loop = setUpEditor();
    qint64 v = 0;
    for (auto _ : state) {
        ModuleNew::SendParamChange(1, 7, -1, 7, v++ & 127, true);
        if (loop->sent.size() > 4096)
            loop->sent.clear();
    }
    benchmark::DoNotOptimize(loop->sent.size());
}
BENCHMARK(BM_ParameterEditToPort);

// One NRPN from the instrument, as four single-message buffers from the
// port, applied to the edit buffer.
static void BM_ReceivedNrpnToEditBuffer(benchmark::State &state)
{
    setUpEditor();
    const QByteArray cc99 = QByteArray::fromHex("B06300");
    const QByteArray cc98 = QByteArray::fromHex("B06207");
    const QByteArray cc6 = QByteArray::fromHex("B00600");
    QByteArray cc38 = QByteArray::fromHex("B02600");
    int v = 0;
    for (auto _ : state) {
        cc38[2] = char(v++ & 127);
        MIDI_Port_Module::MIDIInPortIn_Read(cc99);
        MIDI_Port_Module::MIDIInPortIn_Read(cc98);
        MIDI_Port_Module::MIDIInPortIn_Read(cc6);
        MIDI_Port_Module::MIDIInPortIn_Read(cc38);
    }
    benchmark::DoNotOptimize(ProgramSession::current().programEdit(0)->byteAt(7));
}
BENCHMARK(BM_ReceivedNrpnToEditBuffer);

// The same NRPN arriving as one running-status buffer, queued and drained.
static void BM_ReceivedNrpnBurstToEditBuffer(benchmark::State &state)
{
    setUpEditor();
    const QByteArray burst = QByteArray::fromHex("B06300620706002605");
    for (auto _ : state) {
        MIDI_Port_Module::MIDIInPortIn_Read(burst);
        MIDI_Module::set_NRPNS();
    }
    benchmark::DoNotOptimize(ProgramSession::current().programEdit(0)->byteAt(7));
}
BENCHMARK(BM_ReceivedNrpnBurstToEditBuffer);
