#pragma once

#include <QString>
#include <QtGlobal>

// What the MIDI Setup window does with the MIDI layer's ports: choosing the
// instrument's ports and the controller keyboard's, the rows the lists show,
// the watch of the device counts, the search for the instrument's known port
// names and the restart of the MIDI layer. The window only shows the result.
namespace MIDISetup_Module
{

// The instrument's port names as this platform shows them, lower case.
QString knownInputName();
QString knownOutputName();

// Whether a listed port name is one of the known names above: letter case
// does not count, and the client and port numbers ALSA puts after a name
// ("VA-Z8:sound 24:1") are not part of it.
bool isKnownName(const QString &listed, const QString &known);

// Enumerates the ports again into the port model; opens and closes nothing.
void enumerate();
// The row a list of rows shows for a port number: the number itself when it
// is a listed port, else no row (-1), and the number becomes -1 as well, since
// no listed port is open for that role.
qint64 rowFor(qint64 &number, qint64 rows);

// Opens the port listed under that name as the instrument's input, output
// or the keyboard's input. A list shows the names of the listing it was
// filled from, and a port that came or went since moves the others: the
// ports are listed afresh first, and the port opened is the one of that
// name, never the one that took its row; a name no longer listed opens
// nothing. Only a port that opened is recorded: when it fails, the role has
// no port (-1) but keeps the name saved before, so that the next start
// finds the port that worked. The answer says whether it opened; one that
// did not because the MIDI server hangs is told so once the handler has
// returned.
bool chooseInput(const QString &name);
bool chooseOutput(const QString &name);
bool chooseKeyboard(const QString &name);
// Closes the keyboard port and forgets its name; its number stays.
void keyboardOff();

// True when the platform's count of input or output ports differs from the
// last enumeration.
bool DeviceList_Changed();

// True when a port of the instrument's saved names is listed now and not
// open: it came after the ports were opened, and the watch opens it. The
// count above cannot tell that for long: any enumeration (the search, MIDI
// Setup's lists) takes the new count in, and a program's ports come one
// after the other, some time after its server. Lists the ports afresh
// without taking them into the port model; opens nothing.
bool savedPortCame();

// The watch's look for the controller keyboard's saved port, made with the
// look at the output, on line or not: when it is listed now and not open
// (it came after the ports were opened, as when a server runs again and a
// device's ports come some time after it), it is opened by its name.
// Lists the ports without opening anything until it is there; answers
// whether it opened.
bool keyboardCame();

// The automatic search for the instrument's known ports; nothing while the
// instrument is on line. Starts an identity check when an output matched and
// answers whether one did.
bool SearchForIF();

// The watch's look at the instrument's output, made every second or so
// whether MIDI Setup is open or not: true when the output was open and the
// port it was opened to is no longer among the system's ports. The output no
// longer counts as open, and the editor is off line.
bool outputWent();

// Finds the instrument's ports again by the names they were opened under and
// opens them anew. A device that went away and came back has new ports, maybe
// under new numbers, that the old connections no longer reach. A role whose
// port is not listed keeps what it had. Answers whether a port was opened.
bool reconnect();

// Asks the instrument for its global data and its edit buffer, as start-up
// does, so the panel shows the instrument's sound once it answers.
void askForSound();

// "Reset": closes the MIDI layer (saving the settings), which takes the
// instrument off line, and starts it again.
void closeLayer();
void startLayer();

} // namespace MIDISetup_Module
