#include "keyboard/ui/KeyboardWiring.h"

#include "keyboard/Key_Play_Module.h"
#include "keyboard/ui/StatWin.h"
#include "keyboard/ui/VPiano.h"
#include "midi/MIDI_Module.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace KeyboardWiring
{

namespace
{

// The window system tells when a key goes up but cannot be asked whether a
// key is down: the releases of the letter keys are watched for the whole
// application, and a held key counts as let go when the editor loses the
// keyboard, so no note is left sounding.
class KeyReleases : public QObject
{
  public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat() && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
                Key_Play_Module::keyReleased(Key_Play_Module::keyCode('a' + (key->key() - Qt::Key_A)));
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            Key_Play_Module::allKeysReleased();
        }
        return false;
    }
};

void piano(void (VPiano::*light)(qint64), qint64 note)
{
    // The piano window is made once and lives until the editor quits, so
    // whether it was made is whether it is open.
    if (VPiano::exists())
        (VPiano::instance().*light)(note);
}

} // namespace

void install()
{
    static KeyReleases *releases = nullptr;
    if (!releases && QCoreApplication::instance()) {
        releases = new KeyReleases;
        releases->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(releases);
    }

    auto &keys = Key_Play_Module::hooks();
    keys.showStatus = [](const QString &text) { StatWin::announce(text); };
    keys.lightKey = [](qint64 note) { piano(&VPiano::NoteON, note); };
    keys.unlightKey = [](qint64 note) { piano(&VPiano::NoteOFF, note); };

    auto &midi = MIDI_Module::hooks();
    midi.pianoOpen = [] { return VPiano::exists(); };
    midi.noteOn = [](int note) { piano(&VPiano::NoteON, note); };
    midi.noteOff = [](int note) { piano(&VPiano::NoteOFF, note); };
    midi.noteOnR = [](int note) { piano(&VPiano::NoteON_R, note); };
    midi.noteOffR = [](int note) { piano(&VPiano::NoteOFF_R, note); };
}

} // namespace KeyboardWiring
