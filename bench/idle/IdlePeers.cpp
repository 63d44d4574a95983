// The programs the idle measurement (scripts/measure-idle.py) runs beside
// the editor on a private JACK server:
//   vaz8-idle-peers instrument   the simulated instrument on its two ports
//   vaz8-idle-peers bare         three plain RtMidi clients (one output, two
//                                inputs) holding the ports the editor holds
//                                on line and doing nothing else: the floor
//                                an idle editor is measured against.
#include "../../tests/midi/e2e/JackDevice.h"
#include "../../tests/midi/sim/SimInstrument.h"

#include <QCoreApplication>

#include <RtMidi.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

int instrument(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SimInstrument sim;
    JackDevice device(QStringLiteral("VA-Z8"));
    if (!device.isOpen()) {
        std::fprintf(stderr, "the instrument's ports could not be made\n");
        return 1;
    }
    // Says once that an editor has found it: asked for its edit buffer, as
    // the editor asks at start and once the instrument has answered; the
    // dump it sends back puts the editor on line.
    bool told = false;
    device.receiver = [&sim, &told](const QByteArray &b) {
        const qsizetype before = sim.sysexIn.size();
        sim.receive(b);
        // What it was asked, for a run that did not go as planned.
        for (qsizetype i = before; i < sim.sysexIn.size(); ++i)
            std::printf("took %s\n", sim.sysexIn.at(i).left(8).toHex(' ').constData());
        std::fflush(stdout);
        if (!told && sim.sysexIn.contains(QByteArray::fromHex("F0105806F7"))) {
            told = true;
            std::printf("found\n");
            std::fflush(stdout);
        }
    };
    sim.transmit = [&device](const QByteArray &m) { device.send(m); };
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    return app.exec();
}

// Opens the listed port of that name; false when none is listed.
bool openNamed(RtMidi &midi, const std::string &name, const char *own)
{
    for (unsigned i = 0; i < midi.getPortCount(); ++i)
        if (midi.getPortName(i) == name) {
            midi.openPort(i, own);
            return true;
        }
    return false;
}

void ignore(double, std::vector<unsigned char> *, void *) {}

int bare()
{
    try {
        // Made as the editor's port layer makes them: the output first,
        // asked for its ports, then the two inputs taking every message.
        RtMidiOut out(RtMidi::UNIX_JACK, "Bare");
        out.getPortCount();
        RtMidiIn in(RtMidi::UNIX_JACK, "Bare");
        RtMidiIn kbd(RtMidi::UNIX_JACK, "Bare");
        for (RtMidiIn *i : {&in, &kbd})
            i->ignoreTypes(false, false, false);
        in.getPortCount();
        in.setCallback(&ignore);
        if (!openNamed(out, "VA-Z8:sound", "out") || !openNamed(in, "VA-Z8:kbd/knob", "in")) {
            std::fprintf(stderr, "the instrument's ports are not listed\n");
            return 1;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        // Held until SIGTERM ends the process.
        for (;;)
            pause();
    } catch (const RtMidiError &e) {
        std::fprintf(stderr, "%s\n", e.getMessage().c_str());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "instrument") == 0)
        return instrument(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return bare();
    std::fprintf(stderr, "usage: vaz8-idle-peers instrument|bare\n");
    return 2;
}
