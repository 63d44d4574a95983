#pragma once

#include "library/Libraries.h"
#include "library/ui/ChosenRowsList.h"
#include "library/ui/LibraryMenu.h"
#include "model/ModelEvents.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

// What the program and the stack library lists do alike: the menu of
// Copy, Paste, Cut, Delete, Rename and Select All, and the signal that the
// category shown changed. Each list keeps what differs: how its rows are
// drawn and auditioned, how entries are copied, pasted and renamed, and what
// it takes from banks, drags and files.
class LibraryListBox : public ChosenRowsList
{
    Q_OBJECT
  public:
    using ChosenRowsList::ChosenRowsList;

    // --- answered by the host ---
    std::function<bool()> isAUTO;

    // Shows the category; the library's current category becomes it.
    virtual void fun_DisplayCat(qint64 cat) = 0;

    // --- commands ---
    virtual QStringList menuTexts() const = 0;
    // Nothing without a selection or while the list is disabled.
    bool PopUp(qint64 x, qint64 y) override;
    virtual void fun_DeleteSelected() = 0;
    virtual void RenameItem() = 0;

  signals:
    void ChangeCategory();

  protected:
    // The menu's Copy and Paste (Cut is Copy, then Delete).
    virtual void copySelected() = 0;
    virtual void pasteCopied() = 0;
    void renameChosen() override { RenameItem(); }
    bool autoAudition() const { return isAUTO && isAUTO(); }
};

// One category of a library: Library is the program or the stack library,
// and each list's own file names the one it shows by specialising lib().
template <class Library> class LibraryList : public LibraryListBox
{
  public:
    LibraryList(Libraries &libraries, QWidget *parent) : LibraryListBox(parent), libraries_(libraries) {}

    void Select_CurCat(qint64 category)
    {
        if (!lib())
            return;
        lib()->Current_Cat = category;
        emit ChangeCategory();
        scrollToTop();
    }

    QString fun_getCatSizeString(qint64 category) const
    {
        const qint64 n = lib() ? lib()->getCatSize(category) : 0;
        return n > 0 ? QStringLiteral("(%1)").arg(n) : QStringLiteral("-");
    }

    QString get_Name(qint64 row) const { return lib() ? lib()->get_Name(cat(), row) : QString(); }

    QStringList menuTexts() const override
    {
        if (!lib())
            return {};
        return LibraryMenu::texts(
            get_Selected(), [this](qint64 r) { return get_Name(r); },
            lib()->COPY_COUNT > 0 ? std::optional(copyRange()) : std::nullopt);
    }

    void fun_DeleteSelected() override
    {
        const QVector<qint64> rows = get_Selected();
        if (!lib() || rows.isEmpty())
            return;
        lib()->DeleteItemS(rows, cat());
        // Shown again here, for a host that does not answer ChangeCategory.
        fun_DisplayCat(cat());
        emit ChangeCategory();
    }

    void fun_Delete_All()
    {
        if (!lib())
            return;
        lib()->Current_Cat = 0;
        lib()->ClearAll();
        emit ChangeCategory();
    }

    // Appends the selected entries, in their old order, to an offered
    // category; a single entry is followed there. A category outside the
    // offered ones takes nothing, so nothing leaves the shown one.
    void fun_MoveFromCurCatToOtherCat(qint64 category)
    {
        const QVector<qint64> rows = get_Selected();
        if (!lib() || category == cat() || category < 0 || category >= Library::NamedCategories ||
            rows.isEmpty())
            return;
        QVector<QByteArray> moved;
        for (qint64 r : rows)
            moved << lib()->getItem(r, cat());
        lib()->DeleteItemS(rows, cat());
        for (const QByteArray &entry : moved)
            lib()->AddItem(entry, category);
        if (rows.size() == 1)
            lib()->Current_Cat = category;
        emit ChangeCategory();
    }

    // The menu of a category box: slot 1 pastes the copy buffer into the
    // box's category, slot 2 clears it; a window adds its own slots.
    QStringList categoryMenuTexts(qint64 category, qsizetype items) const
    {
        QStringList texts(items);
        if (!lib())
            return texts;
        if (lib()->COPY_COUNT > 0)
            texts[1] = QStringLiteral("Paste: ") + copyRange();
        if (lib()->getCatSize(category) > 0)
            texts[2] =
                QStringLiteral("Clear ") + libraries_.categoryLabel(category) + QStringLiteral(" Category");
        return texts;
    }

    // Runs slot 1 or 2 of that menu (a single pasted entry is followed into
    // its category); false for any other slot.
    bool runCategoryMenu(qint64 category, qint64 slot)
    {
        if (!lib())
            return false;
        if (slot == 1) {
            const qint64 n = lib()->COPY_COUNT;
            addCopies(category);
            if (n == 1)
                lib()->Current_Cat = category;
            return true;
        }
        if (slot == 2) {
            lib()->ClearCat(category);
            return true;
        }
        return false;
    }

    // Shows the category again after every change of the library and every
    // ChangeCategory, with the list as the connections' context.
    void listenLibrary(ModelEvents::Library which)
    {
        QObject::connect(&ModelEvents::instance(), &ModelEvents::libraryChanged, this,
                         [this, which](int changed) {
                             if (changed == which)
                                 showCurrentCategory();
                         });
        QObject::connect(this, &LibraryListBox::ChangeCategory, this, [this] { showCurrentCategory(); });
    }

  protected:
    Library *lib() const;
    qint64 cat() const { return lib() ? lib()->Current_Cat : 0; }

    // The libraries the list shows one of.
    Libraries &libraries_;

    // The copy buffer's names for the menu's Paste item.
    virtual QString copyRange() const = 0;
    // Files a copy of every entry of the copy buffer under category, in
    // order; the buffer keeps its own.
    virtual void addCopies(qint64 category) = 0;

    // Empties the shown category; an empty list asks nothing of the library.
    void clearShownCategory()
    {
        if (!lib() || count() == 0)
            return;
        clear();
        lib()->ClearCat(cat());
        emit ChangeCategory();
    }

  private:
    void showCurrentCategory()
    {
        if (lib())
            fun_DisplayCat(lib()->Current_Cat);
    }
};
