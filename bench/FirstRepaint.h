#pragma once

#include "model/ui/ProgramRows.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

// Times the first repaint at 2x of a list made anew for each run with no row
// picture kept, as after a start. Making the list (make) is not timed; the
// last list goes before this returns.
template <class List, class Make> void timeFirstRepaintAt2x(benchmark::State &state, Make make)
{
    std::unique_ptr<List> list;
    QImage shot;
    for (auto _ : state) {
        state.PauseTiming();
        list = make();
        shot = QImage(list->size() * 2, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(2);
        ProgramRows::forgetRowPictures();
        state.ResumeTiming();
        list->render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
    }
}
