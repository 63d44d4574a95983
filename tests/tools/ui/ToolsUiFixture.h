#pragma once

#include "base/PrefStore_Module.h"
#include "base/ui/SingleWindow.h"
#include "midi/MidiFixture.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/PopupMenu.h"

#include <QMenu>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

// The edit-buffer dumps among the messages sent: F0 .. with the image packed.
inline int editBufferDumps(const QList<QByteArray> &sent)
{
    int n = 0;
    for (const QByteArray &m : sent)
        n += m.size() > 500 && quint8(m.at(0)) == 0xF0;
    return n;
}

// The editor's model as start-up builds it, the MIDI loopback, and a
// preferences folder of the test's own.
class ToolsUiTest : public MidiTest
{
  protected:
    ToolsUiTest() : MidiTest(true) {}

    void SetUp() override
    {
        MidiTest::SetUp();
        // Controls paint as in the editor.
        CwkVirContPainter::install();
        loop->sent.clear();
    }

    void TearDown() override
    {
        SingleWindows::destroyAll();
        MidiTest::TearDown();
    }

    // The NRPN numbers sent so far, in order (controller 99 then 98).
    QList<qint64> nrpnsSent() const
    {
        const QByteArray w = wire();
        QList<qint64> out;
        for (int i = 0; i + 5 < w.size(); ++i)
            if ((quint8(w[i]) & 0xF0) == 0xB0 && w[i + 1] == 99 && (quint8(w[i + 3]) & 0xF0) == 0xB0 &&
                w[i + 4] == 98)
                out << qint64(w[i + 2]) * 128 + w[i + 5];
        return out;
    }

    static CwkVirCont &par(qint64 n) { return *ProgramSession::current().ParV[size_t(n)]; }

    // Answers the next pop-up menus by walking a path of item texts
    // (submenu titles, then the item); an empty path dismisses.
    void answerMenus(const QStringList &path)
    {
        popups.chooser = [this, path](QMenu &menu, const QPoint &) -> QAction * {
            shownMenus << &menu;
            lastMenuTexts.clear();
            for (QAction *a : menu.actions())
                lastMenuTexts << a->text();
            QMenu *current = &menu;
            for (int i = 0; i < path.size(); ++i) {
                QAction *found = nullptr;
                for (QAction *a : current->actions())
                    if (a->text() == path[i])
                        found = a;
                if (!found)
                    return nullptr;
                if (i + 1 < path.size()) {
                    current = found->menu();
                    if (!current)
                        return nullptr;
                } else {
                    return found;
                }
            }
            return nullptr;
        };
    }

    QTemporaryDir prefs;
    // Leaving the tools' views writes their settings files into the test's folder.
    PrefStore_Module::PreferencesRoot prefsRoot{prefs.path()};
    PopupMenu::Answering popups;
    QList<QMenu *> shownMenus;
    QStringList lastMenuTexts;
};
