#include "model/InitialProgram.h"

#include "model/ProgramSession.h"

namespace InitialProgram
{

namespace
{
// A plain, playable sound: both oscillators into an open low-pass filter,
// organ-like volume envelope with a short release, nothing modulated.
struct Setting {
    int offset;
    int value;
};
const Setting basicSettings[] = {
    {1, 24},   // OSC 1 FREQUENCY
    {2, 24},   // OSC 2 FREQUENCY
    {3, 32},   // OSC 2 DETUNE, centred
    {5, 1},    // OSC 1 WAVEFORM
    {6, 1},    // OSC 2 WAVEFORM
    {7, 64},   // OSC 1 PULSE WIDTH
    {8, 64},   // OSC 2 PULSE WIDTH
    {19, 1},   // OSC 1 into the filter
    {20, 1},   // OSC 2 into the filter
    {22, 140}, // FILTER FREQUENCY, mostly open
    {25, 1},   // FILTER KEYBOARD
    {29, 40},  // LFO 1 RATE
    {54, 40},  // LFO 2 RATE
    {62, 80},  // FILTER ENV DECAY
    {63, 80},  // VOLUME ENV DECAY
    {64, 100}, // FILTER ENV SUSTAIN
    {65, 127}, // VOLUME ENV SUSTAIN
    {66, 40},  // FILTER ENV RELEASE
    {67, 40},  // VOLUME ENV RELEASE
    {73, 100}, // PROGRAM VOLUME
    {81, 120}, // ARP SPEED
    {97, 100}, // OSC 1 LEVEL
    {98, 80},  // OSC 2 LEVEL
    {122, 1},  // TRANSPOSE, none
    {123, 64}, // FILTER KEYBOARD TRACK LEVEL
};
} // namespace

QByteArray builtIn()
{
    QByteArray image(512, char(0));
    for (const Setting &s : basicSettings)
        image[s.offset] = char(s.value);
    const QByteArray name = QByteArrayLiteral("Basic Program       ");
    for (int k = 0; k < 20; ++k)
        image[102 + k] = name.at(k);
    return image;
}

QByteArray Basic_Program_VAV()
{
    ProgramSession &session = ProgramSession::current();
    if (!session.initialProgram) {
        const QByteArray bytes = session.initialProgramSource ? session.initialProgramSource() : QByteArray();
        session.initialProgram = bytes.isEmpty() ? builtIn() : bytes;
    }
    return *session.initialProgram;
}

void setSource(std::function<QByteArray()> source)
{
    ProgramSession &session = ProgramSession::current();
    session.initialProgramSource = std::move(source);
    session.initialProgram.reset();
}

} // namespace InitialProgram
