// Every enabled menu item of every bar, in every edit mode, either does its
// work or tells the user why not: it reaches no hook that is not installed,
// shows no empty stand-in panel, and leaves a trace of what it did (a message
// to the instrument, a question or message, a file dialog, a window, a change
// of the model or of the view). An item whose window is not built yet is
// disabled, so the walk never chooses it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTimer>

#include <cctype>
#include <iterator>
#include <ostream>
#include <string>

#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/PanelFaces.h"
#include "common/WiredEditor.h"
#include "editor/MenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/WindowMenus.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "lists/NewLibrary_Module.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "setup/ui/GlbWarning.h"
#include "stacks/NewStackFunModule.h"
#include "sysex/Rec_Midi_Module.h"
#include <QVector>

namespace
{

// What the walk hears of the hooks: every time one is reached unset.
QStringList *hookFaults = nullptr;
QtMessageHandler previousHandler = nullptr;

void listen(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (hookFaults && context.category && qstrcmp(context.category, "vaz8.hooks") == 0)
        hookFaults->append(text);
    if (previousHandler && type != QtDebugMsg)
        previousHandler(type, context, text);
}

// Counts every announcement of the model's event hub.
class EventCounter : public QObject
{
    Q_OBJECT
  public:
    int count = 0;
    void listen()
    {
        const QMetaObject &meta = ModelEvents::staticMetaObject;
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("heard()"));
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                connect(&ModelEvents::instance(), meta.method(i), this, slot);
    }
  public slots:
    void heard() { ++count; }
};

struct Mode {
    const char *name;
    qint64 mode, layer, stackBank;
};

const Mode modes[] = {
    {"program", 0, 0, 0},
    {"lower", 1, 1, 0},
    {"upper", 2, 2, 0},
    {"split", 1, 0, 0},
    {"double", 2, 0, 0},
    {"split plus", 1, 0, 1},
    {"upper of a double plus", 2, 2, 1},
};

void PrintTo(const Mode &m, std::ostream *out)
{
    *out << m.name;
}

struct NamedBar {
    const char *name;
    MenuTable::Bar rows;
};

const NamedBar bars[] = {{"main window", MenuTable::Bar::Edit},
                         {"Program Bank Manager", MenuTable::Bar::Bank},
                         {"Stack Manager", MenuTable::Bar::StkBank},
                         {"Phantom Banks", MenuTable::Bar::Phantom}};

class MenuWalkTest : public ::testing::TestWithParam<Mode>, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        startWiredEditor(dir.path());
        makePanelFaces();
        EditorWiring::hostPanels(libraries);
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        // Reminders that would wait for a click are not shown.
        GlbWarning::GlbNoShow = true;
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { asked << QStringLiteral("message ") + t; };
        d.confirm = [this](const QString &t) {
            asked << QStringLiteral("confirm ") + t;
            return false;
        };
        d.choose = [this](const QString &t, bool, bool, bool) {
            asked << QStringLiteral("choose ") + t;
            return int(Dialogs::Cancel);
        };
        d.saveFile = [this](const QString &title, const QString &, const QString &) {
            asked << QStringLiteral("save ") + title;
            return dir.filePath(QStringLiteral("saved-%1").arg(++files));
        };
        d.openFile = [this](const QString &title, const QString &filter) {
            asked << QStringLiteral("open ") + title;
            return fileFor(filter);
        };
        EditX &w = EditX::instance();
        w.resize(1400, 800);
        w.show();
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        // The normal mode as the window's opening sets it, menus included.
        VAV_Mode_Module::Change_Edit_SD(0, false);
        events.listen();
        hookFaults = &heard;
        QLoggingCategory::setFilterRules(QStringLiteral("vaz8.hooks.debug=true"));
        previousHandler = qInstallMessageHandler(&listen);
        // A modal box of its own would wait for a click: it is closed.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++modalsClosed;
                modal->close();
            }
        });
        closer.start(50);
    }
    void TearDown() override
    {
        closer.stop();
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());
        hookFaults = nullptr;
        GlbWarning::GlbNoShow = false;
        Wiring::tearDown(libraries);
    }

    // A file of the type an open dialog asks for, made by the editor's own
    // savers, so that a load runs on past its dialog; nothing for the rest.
    QString fileFor(const QString &filter)
    {
        QByteArray bytes;
        const bool split = VAV_Mode_Module::is_SPLIT();
        const STK_Program stack(split ? 0 : 1);
        const QByteArray program = ProgramSession::current().programEdit(0)->Data;
        if (filter.contains(QLatin1String(".vaz8_splplusbank")) ||
            filter.contains(QLatin1String(".vaz8_dblplusBank")))
            bytes =
                split ? NewStackFunModule::collect_Bank_Split(1) : NewStackFunModule::collect_Bank_Double(1);
        else if (filter.contains(QLatin1String(".vaz8_splitbank")) ||
                 filter.contains(QLatin1String(".vaz8_dblBank")))
            bytes =
                split ? NewStackFunModule::collect_Bank_Split(0) : NewStackFunModule::collect_Bank_Double(0);
        else if (filter.contains(QLatin1String("plus")))
            bytes = SysexMessage::stackPlusEditDump(stack.Data, program, program);
        else if (filter.contains(QLatin1String(".vaz8_split")) ||
                 filter.contains(QLatin1String(".vaz8_double")))
            bytes = SysexMessage::stackEditDump(stack.Data);
        else if (filter.contains(QLatin1String(".vaz8_lib")))
            bytes = LibraryFormat::serialiseSnapshots({program});
        else if (filter.contains(QLatin1String(".vaz8_bank")))
            bytes = File_Manager::Program_Bank_File(0);
        if (bytes.isEmpty())
            return QString();
        const QString path = dir.filePath(QStringLiteral("open-%1").arg(++files));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return path;
    }

    // The instrument answers the edit-buffer requests that went out, so that
    // a command waiting for one goes on to its end.
    void answerRequests(qsizetype from)
    {
        for (qsizetype i = from; i < loop->sent.size(); ++i) {
            const QByteArray m = loop->sent.at(i);
            if (m == SysexMessage::programEditRequest()) {
                const int layer = VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0;
                Rec_Midi_Module::MIDIExclRec(
                    SysexMessage::programEditDump(ProgramSession::current().programEdit(layer)->Data));
            } else if (m == SysexMessage::stackEditRequest()) {
                const auto &stack = ProgramSession::current().stackEdit(size_t(newStackModule::getSM()));
                const QByteArray record = stack ? stack->Data : STK_Program(0).Data;
                Rec_Midi_Module::MIDIExclRec(VAV_Mode_Module::is_PLUS()
                                                 ? SysexMessage::stackPlusEditDump(
                                                       record, ProgramSession::current().programEdit(0)->Data,
                                                       ProgramSession::current().programEdit(1)->Data)
                                                 : SysexMessage::stackEditDump(record));
            }
        }
    }

    // What a command can change that the user sees or the instrument hears.
    struct Trace {
        qsizetype sent;
        int asked, events, modals;
        QStringList windows;
        qint64 view, mode, layer, scroll, rowsHeight;
        bool horizontal, fullScreen, intro;
        float zoom;
        bool operator==(const Trace &) const = default;
    };
    Trace trace() const
    {
        QStringList windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windows << w->metaObject()->className() + QStringLiteral(" ") + w->windowTitle();
        windows.sort();
        EditX &w = EditX::instance();
        return {loop->sent.size(),
                int(asked.size()),
                events.count,
                modalsClosed,
                windows,
                EditViews::current().Display_Type,
                ProgramSession::current().STACK_SD,
                ProgramSession::current().STACK_LU,
                EditViews::current().mHorScr,
                NewLibrary_Module::RowsHeight(),
                PanelLayout::current().is_HOR,
                w.isFullScreen(),
                w.IntroPanel->isVisible(),
                PanelLayout::current().ScaleED};
    }

    // The editor as the user left it before the next command: the mode, the
    // editor view, no other window, the first scroll page, 75% zoom.
    void settle(const Mode &m)
    {
        // Windows closed since go, as they do once the event loop runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &EditX::instance())
                w->hide();
        EditX &window = EditX::instance();
        if (window.isFullScreen()) {
            window.showNormal();
            window.menuBar()->setVisible(true);
        }
        window.IntroPanel->hide();
        // Only what differs is set again: laying the panels out is slow.
        if (ProgramSession::current().STACK_SD != m.mode)
            VAV_Mode_Module::Change_Edit_SD(m.mode, false);
        if (newStackModule::cur_STK_B() != m.stackBank)
            newStackModule::set_STK_B(m.stackBank);
        if (ProgramSession::current().STACK_LU != m.layer)
            VAV_Mode_Module::Change_Edit_LU(m.layer, false);
        if (EditViews::current().Display_Type != EditViewModule::EditorView)
            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        if (!PanelLayout::current().is_HOR || PanelLayout::current().ScaleED != 0.8f)
            window.services.changeViewMode(true, 0.8f);
        if (EditViews::current().mHorScr != 1)
            window.services.setEditLeft(1);
        QApplication::processEvents();
    }

    // The walk re-lays the panels out after most commands.
    PagesInMemory pages;
    QTemporaryDir dir;
    LoopbackPortLayer *loop = nullptr;
    QStringList asked;
    QStringList heard;
    EventCounter events;
    QTimer closer;
    int files = 0;
    int modalsClosed = 0;
};

} // namespace

// One walk a mode, so that the modes' walks can run side by side.
TEST_P(MenuWalkTest, EveryEnabledItemDoesItsWorkOrSaysWhyNot)
{
    const Mode &m = GetParam();
    int chosen = 0;
    for (const NamedBar &b : bars) {
        for (const MenuTable::Item &row : MenuTable::items(b.rows)) {
            if (row.role != MenuTable::Role::Command || !*row.caption)
                continue;
            for (const qint64 index :
                 row.group == MenuTable::Group::None ? QVector<qint64>{-1} : QVector<qint64>{0, 5}) {
                settle(m);
                const QString name = QString::fromLatin1(row.name);
                MenuEdit &items = b.rows == MenuTable::Bar::Edit      ? *EditX::instance().Menus
                                  : b.rows == MenuTable::Bar::Bank    ? WindowMenus::MenuBank().items()
                                  : b.rows == MenuTable::Bar::StkBank ? WindowMenus::MenuStkBank().items()
                                                                      : WindowMenus::Menu_Phantom().items();
                items.refreshEnabled();
                QAction *action = items.item(name, index);
                if (!action || !action->isVisible() || !action->isEnabled())
                    continue;
                // Quitting is answered No by the recorder above.
                SCOPED_TRACE(std::string(m.name) + " / " + b.name + " / " + row.name + " " +
                             std::to_string(index));
                // A page of the Parameters menu is asked for from another page.
                if (name.startsWith(QLatin1String("Parameters"))) {
                    const qint64 page = MenuTable::shiftPosition(name.right(1).toLongLong());
                    EditX::instance().services.setEditLeft(page == 0 ? 1 : 0);
                    QApplication::processEvents();
                }
                heard.clear();
                const Trace before = trace();
                const qsizetype sentBefore = loop->sent.size();
                action->trigger();
                QApplication::processEvents();
                answerRequests(sentBefore);
                QApplication::processEvents();
                QApplication::processEvents();
                ++chosen;
                EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char('\n')).toStdString();
                bool placeholder = false;
                for (const PlaceholderPanel *p : EditX::instance().findChildren<PlaceholderPanel *>())
                    placeholder = placeholder || p->isVisible();
                EXPECT_FALSE(placeholder) << "an empty stand-in panel is shown";
                EXPECT_FALSE(trace() == before) << "nothing happened";
            }
        }
    }
    // Each mode's walk chooses its share of the hundred and more items the
    // whole walk chose.
    EXPECT_GT(chosen, 100 / int(std::size(modes)));
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuWalkTest, ::testing::ValuesIn(modes),
                         [](const ::testing::TestParamInfo<Mode> &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

#include "MenuWalkTest.moc"
