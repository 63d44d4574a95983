#include <benchmark/benchmark.h>

#include "BenchPreferences.h"
#include "FirstRepaint.h"
#include "FixedIterations.h"
#include "FullStores.h"

#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"
#include "base/ui/SingleWindow.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/WindowMenus.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "lists/ui/CwkGridCont.h"
#include "model/CwkVirCont.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelState.h"
#include "model/PanelLayout.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/ui/ProgramRows.h"
#include "phantom/PhantomClass.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <thread>

// The editor's window work beside the frame of a 60 Hz screen (16.7 ms): a
// full paint of both layer panels, one knob's value change to its repainted
// pixels, and the start-up from the application object to the main window
// shown with full stores. All run on the offscreen platform, so the figures
// are the editor's own drawing, not the screen's.
namespace
{
App &app()
{
    return *App::instance();
}

QTemporaryDir &preferences()
{
    static QTemporaryDir dir;
    return dir;
}

// The same stores without the phantom banks file, to tell its share.
QTemporaryDir &preferencesWithoutPhantoms()
{
    static QTemporaryDir dir;
    return dir;
}

// What the editor the bench starts opens, kept as main() keeps it; one
// start at a time.
StartUp::Stores &stores()
{
    static StartUp::Stores kept;
    return kept;
}

// The main window's views and the panels' pictures of the editor the bench
// starts: made at each start and gone at its stop, as a run makes its own.
struct StartedViews {
    EditViews views;
    EditViews::Installed installed{views};
    PanelPictures pictures;
    PanelPictures::Installed picturesInstalled{pictures};
};
std::unique_ptr<StartedViews> &startedViews()
{
    static std::unique_ptr<StartedViews> held;
    return held;
}

// The running editor's start, as main() makes it.
void startEditor()
{
    startedViews() = std::make_unique<StartedViews>();
    Wiring::install(stores());
    app().Event_Open(stores());
    EditorWiring::hostPanels(stores().libraries);
    EditX::instance().Event_Open();
    QApplication::processEvents();
}

// Everything the start made, gone again, as the panel tests tear down.
void stopEditor()
{
    Wiring::tearDown(stores().libraries);
    startedViews().reset();
    // What start-up opened goes; the libraries are emptied where the wiring points.
    stores().phantoms.reset();
    {
        Libraries &libraries = stores().libraries;
        libraries.PLIB = std::make_shared<Library_Class>();
        libraries.SLIB = std::make_shared<Library_StackClass>();
        libraries.SnapPrg.clear();
        libraries.SnapPrgCount = 0;
    }
}

// Full stores in the preferences folder: every category of the program
// library full (31 x 128 = 3968 programs) and 1001 phantom banks; the
// program and stack banks are the factory's, written at quit.
void writeFullStores(QTemporaryDir &folder, bool phantoms)
{
    if (QFile::exists(folder.filePath(QStringLiteral("written"))))
        return;
    QFile(folder.filePath(QStringLiteral("written"))).open(QIODevice::WriteOnly);
    benchPreferencesIn(folder.path());
    app();
    startEditor();
    fillFullStores(stores().libraries, phantoms ? stores().phantoms.get() : nullptr);
    stores().libraries.PLIB->PreSave_Lib();
    stores().phantoms->PreSave_PHANTOM(PhantomClass::Path_PhantomData());
    stopEditor();
}

// Argument 1: with the 1001 phantom banks; 0: without that file.
void BM_StartUpToMainWindowShown(benchmark::State &state)
{
    const bool phantoms = state.range(0) != 0;
    QTemporaryDir &folder = phantoms ? preferences() : preferencesWithoutPhantoms();
    writeFullStores(folder, phantoms);
    benchPreferencesIn(folder.path());
    for (auto _ : state) {
        startEditor();
        state.PauseTiming();
        if (stores().phantoms->uCount + 1 != (phantoms ? PhantomClass::MaxBanks : 1) ||
            stores().libraries.PLIB->getCatSize(30) != 128)
            state.SkipWithError("the stores were not read");
        stopEditor();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainWindowShown)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(fixedIterations(5));

// The phantom banks file opened by the store (the end tag and the names
// found, no bank copied), beside a plain read of it: its share of the
// start-up.
void BM_PhantomBanksFileReadAndParsed(benchmark::State &state)
{
    writeFullStores(preferences(), true);
    benchPreferencesIn(preferences().path());
    const QString file = PhantomClass::Path_PhantomData();
    const bool parse = state.range(0) != 0;
    for (auto _ : state) {
        if (parse) {
            PhantomClass store;
            benchmark::DoNotOptimize(store.PreLoad_PHANTOM(file));
        } else {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll().size());
        }
    }
    state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_PhantomBanksFileReadAndParsed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The start-up splash lies over the editor for its first seconds: a knob
// turned then repaints the splash's veil as well. A musician edits after it
// has gone, so the panel benches wait for it to come and go.
void waitForSplashGone()
{
    EditX &editor = EditX::instance();
    QElapsedTimer waited;
    waited.start();
    while ((editor.TimerIntr.isActive() || editor.IntroPanel->isVisible() || editor.Timer1.isActive()) &&
           waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

VoicesCont *editorAtFullZoom()
{
    app();
    benchPreferencesIn(preferences().path());
    startEditor();
    waitForSplashGone();
    auto *voc = static_cast<VoicesCont *>(EditX::instance().VOC);
    EditX::instance().services.changeViewMode(true, 1.0f);
    QApplication::processEvents();
    return voc;
}

void BM_FullPaintOfBothLayerPanels(benchmark::State &state)
{
    VoicesCont *voc = editorAtFullZoom();
    EditACon *panels[2] = {voc->EdPA(), voc->EdPB()};
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = QImage(panels[i]->size(), QImage::Format_ARGB32_Premultiplied);
    }
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            QPainter p(&images[i]);
            panels[i]->render(&p);
        }
        benchmark::DoNotOptimize(images[0].constBits());
    }
    state.counters["panel_w"] = panels[0]->width();
    state.counters["panel_h"] = panels[0]->height();
    state.counters["zoom"] = PanelLayout::current().ScaleED;
    stopEditor();
}
BENCHMARK(BM_FullPaintOfBothLayerPanels)->Unit(benchmark::kMillisecond);

void BM_KnobValueChangeToRepaintedPixels(benchmark::State &state)
{
    VoicesCont *voc = editorAtFullZoom();
    // The first knob of the first oscillator section of layer A.
    qint64 index = -1;
    for (qint64 i = 0; i < 512 && index < 0; ++i) {
        const CwkVirCont *c = ProgramSession::current().ParV[size_t(i)].get();
        if (c && c->CntType == CwkVirCont::Knob && c->Section == 2)
            index = i;
    }
    Section_Class *section = voc->EdPA()->ParSection(2);
    if (index < 0 || !section) {
        state.SkipWithError("no knob");
        stopEditor();
        return;
    }
    PaintCounter counter;
    section->installEventFilter(&counter);
    qint64 value = 10;
    for (auto _ : state) {
        value = value == 10 ? 90 : 10;
        // The model sets the control and announces it; the panel paints it.
        ParamAccess::show(index, value);
        QApplication::processEvents();
    }
    state.counters["paints_per_change"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    section->removeEventFilter(&counter);
    stopEditor();
}
BENCHMARK(BM_KnobValueChangeToRepaintedPixels)->Unit(benchmark::kMicrosecond);
} // namespace

// A 128-row program list repainted whole at 2x, as a retina screen shows it:
// the bank manager's bank list and the drawn program grid, each tall enough to
// show every row. "frames" is the repaint's share of one 16.7 ms frame.
namespace
{
constexpr double FrameNs = 16.7e6;

void fillBankNames()
{
    for (int s = 0; s < 128; ++s) {
        VAV_Program named;
        named.CopyFrom(*ProgramSession::current().programAt(0, s));
        named.SetNameA(QStringLiteral("Bench Program %1").arg(s));
        ProgramSession::current().storeInEditorOnly(0, s, named.Data);
    }
}

void repaintAt2x(benchmark::State &state, QWidget &list)
{
    list.show();
    QApplication::processEvents();
    QImage shot(list.size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        list.render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
    }
    const double perRepaint =
        double(timer.nsecsElapsed()) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames"] = perRepaint / FrameNs;
    state.counters["list_h"] = list.height();
}
} // namespace

void BM_ProgramBankList128RowsAt2x(benchmark::State &state)
{
    app();
    freshBenchSessions();
    CoreWiring::joinFloors(stores().libraries);
    ModelState::startUp();
    fillBankNames();
    ProgramSession::current().Cur_SBn[0] = 0;
    ListBox_Prog_Class list(stores().libraries);
    list.resize(320, int(128 * list.DefaultRowHeight() + 4));
    repaintAt2x(state, list);
}
BENCHMARK(BM_ProgramBankList128RowsAt2x)->Unit(benchmark::kMillisecond);

// The first repaint of a new bank list with no row kept yet, as after a
// start: every row and its stretched background drawn anew, the rows laid
// out. Making the list and letting the kept rows go are not timed.
void BM_ProgramBankList128RowsFirstRepaintAt2x(benchmark::State &state)
{
    app();
    freshBenchSessions();
    CoreWiring::joinFloors(stores().libraries);
    ModelState::startUp();
    fillBankNames();
    ProgramSession::current().Cur_SBn[0] = 0;
    timeFirstRepaintAt2x<ListBox_Prog_Class>(state, [] {
        auto list = std::make_unique<ListBox_Prog_Class>(stores().libraries);
        list->resize(320, int(128 * list->DefaultRowHeight() + 4));
        return list;
    });
}
BENCHMARK(BM_ProgramBankList128RowsFirstRepaintAt2x)->Unit(benchmark::kMillisecond);

void BM_ProgramGrid128RowsAt2x(benchmark::State &state)
{
    app();
    freshBenchSessions();
    CoreWiring::joinFloors(stores().libraries);
    ModelState::startUp();
    fillBankNames();
    CwkGridCont grid;
    grid.Set_Style(1);
    grid.GetCaption = [&grid](qint64 row, qint64 column) {
        const size_t r = size_t(row);
        return column == 0 ? QString::number(grid.PR[r] + 1)
                           : ProgramSession::current().programAt(grid.BN[r], grid.PR[r])->trimName();
    };
    grid.resize(260, 128 * 22);
    grid.Populate_Bank(0);
    repaintAt2x(state, grid);
}
BENCHMARK(BM_ProgramGrid128RowsAt2x)->Unit(benchmark::kMillisecond);

// The reference for the lists: one plain copy of as many pixels as the
// bank list at 2x shows, line by line, which is the least a whole repaint
// of it writes.
void BM_CopyOfTheBankListsPixelsAt2x(benchmark::State &state)
{
    const QSize size(320 * 2, (128 * 48 + 4) * 2);
    QImage from(size, QImage::Format_ARGB32_Premultiplied);
    QImage to(size, QImage::Format_ARGB32_Premultiplied);
    from.fill(Qt::darkGray);
    to.fill(Qt::black);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(from.bytesPerLine()));
        benchmark::DoNotOptimize(to.constBits());
    }
    state.counters["frames"] = double(timer.nsecsElapsed()) /
                               double(std::max<benchmark::IterationCount>(1, state.iterations())) / FrameNs;
}
BENCHMARK(BM_CopyOfTheBankListsPixelsAt2x)->Unit(benchmark::kMillisecond);

// The reference: one frame of a 60 Hz screen.
void BM_OneFrameAt60Hz(benchmark::State &state)
{
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::nanoseconds(qint64(FrameNs)));
    state.counters["frames"] = 1;
}
BENCHMARK(BM_OneFrameAt60Hz)->Unit(benchmark::kMillisecond)->UseRealTime();
