#pragma once

#include <QImage>
#include <QObject>
#include <QtGlobal>

#include <array>

#include "base/FloorContext.h"

// The pictures the program and stack panels of a run draw from: the panel
// faces for the current arrangement, the grey tile and the knob shadow, the
// clean face of each section kind and the envelope graphs' background. Each
// is drawn again from the run's layout when it is missing, so a fresh object
// is a run before its first layout. Start-up builds one for the run and
// installs it; a test installs a fresh one.
class PanelPictures : public FloorContext<PanelPictures>
{
  public:
    PanelPictures() = default;
    PanelPictures(const PanelPictures &) = delete;
    PanelPictures &operator=(const PanelPictures &) = delete;

    // The widgets floor's context: the pictures start-up installed for the
    // run (a test installs its own). Graph_Module, the section canvases,
    // the panel controls' painter and the envelope graphs draw into and
    // from it.
    static PanelPictures &current() { return installed("panel pictures"); }

    // Graph_Module's: the program panel's face in the current arrangement
    // and the stack panel's face (panel units), the 200 x 100 grey tile
    // behind captioned LED boxes and lists, and the knobs' 56 x 56 drop
    // shadow (its alpha is the shadow mask).
    QImage Back_Grd;
    QImage Back_Stk_Grd;
    QImage BackGray;
    QImage Shadow_sm;
    // The device pixel ratio the panels draw at; 0 takes the screen's. Only
    // a test sets it, to draw at a ratio of its choosing.
    qreal PanelRatio = 0;
    // Which faces may be let go at the next turn of the event loop (their
    // cache keys; 0 for none), and whether that turn is already asked for.
    qint64 programMayGo = 0;
    qint64 stackMayGo = 0;
    bool letGoPending = false;
    // What the let-go waits on: it is dropped when these pictures go first.
    QObject letGoContext;

    // The clean face of every panel section kind, which the section canvas
    // draws and the panel controls copy the piece under themselves from.
    std::array<QImage, 101> GrpBUFF;

    // Env_Module's: the envelope graphs' background and the width it was
    // built for.
    QImage EnvBackG;
    qint64 mEnvWidth = 0;
};
