#pragma once

#include <QObject>
#include <QString>

// The one place where the program model announces what changed. The logic
// emits; every window that shows that state connects and sets its controls
// from the state in one method. Qt drops the connection when a window goes,
// so a closed window is never called. Questions that need an answer (dialogs,
// value menus, pop-ups) stay hooks; this object only tells.
class ModelEvents : public QObject
{
    Q_OBJECT
  public:
    // The hub for the run; made on first use on the GUI thread.
    static ModelEvents &instance();

    // Layers of the edit buffers a signal can name.
    enum Layer { LayerA = 0, LayerB = 1, LayerStack = 2 };
    // Stack kinds, as the stack record's type byte.
    enum StackKind { Split = 2, Double = 3 };
    // Stores a library signal can name.
    enum Library { ProgramLibrary = 0, StackLibrary = 1 };

  signals:
    // One slot of a program bank changed; slot -1 for every slot of the
    // bank. A list repaints that row, and the stored banks are written soon.
    // Only the program session's stores say it, each once for what it
    // changed, so no change goes unannounced and no caller announces one.
    void programBankChanged(int bank, int slot);
    // One slot of a split (2) or double (3) stack bank changed; slot -1 for
    // every slot. Said as programBankChanged is.
    void stackBankChanged(int kind, int bank, int slot);
    // An edit buffer was replaced or edited as a whole (layer A, B or the stack).
    void editBufferChanged(int layer);
    // One parameter of an edit buffer changed (index in the parameter table),
    // and its entry in the table holds the value as its control shows it; the
    // panel that shows the control paints it.
    void parameterChanged(int index, qint64 value);
    // One control of the stack panel took a value (index in the stack table);
    // the stack panel paints it.
    void stackParameterChanged(int index, qint64 value);
    // A stack layer took a program: the stack panel's caption for that layer
    // (0 lower, 1 upper) names it.
    void stackLayerCaptionChanged(int layer, const QString &text);
    // The edit mode (normal, split, double, plus) or the edited layer was set,
    // also to the value it had. The main window cleans up when the mode
    // differs from the one it shows, and sets its mode buttons from
    // VAV_Mode_Module::ModeButtons().
    void editModeChanged();
    // The edit mode was set (also to the value it had), just before
    // editModeChanged: the editor returns to view A.
    void editModeSet();
    // The current bank or program of a layer (LayerA, LayerB), or the current
    // stack (LayerStack), changed.
    void selectionChanged(int layer);
    // The instrument answered (true) or stopped answering (false).
    void onlineChanged(bool online);
    // The identity reply's status text for the MIDI set-up window.
    void deviceStatusChanged(const QString &status);
    // The instrument's global values changed (a whole global dump).
    void globalsChanged();
    // One global value arrived from the instrument (its position in the
    // global dump); sent instead of globalsChanged for a single parameter.
    void globalChanged(int position);
    // A library's contents changed.
    void libraryChanged(int library);
    // One program of a phantom bank changed; program -1 for the whole bank,
    // bank -1 for the list of banks.
    void phantomChanged(int bank, int program);
    // The selected phantom bank or programs changed.
    void phantomSelectionChanged();
    // The program copy buffer took new programs.
    void copyBufferChanged();
    // The snapshot list changed (a snapshot added, renamed or removed).
    void snapshotsChanged();
    // The generator's kept offspring changed (one added, or the list cleared).
    void topOffspringChanged();
    // The filter templates changed (added, removed, reordered, renamed or loaded).
    void filterTemplatesChanged();
};
