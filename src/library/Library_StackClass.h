#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

#include "library/CategoryBlocks.h"
#include "stacks/PATCH_Class.h"

class STK_Program;

// The stack library: 700-byte entries (a stack with the start of its two
// layer programs, or a program) sorted into 31 category slots, of which 0 to
// 25 are offered and read back from the file. It keeps no category names: the
// program library's names caption its categories. It also holds the stack
// clipboard and the buffer through which dragged stacks reach it. Like the
// program library, entries are addressed by category and index in an order
// that differs between operations.
class Library_StackClass : public CategoryBlocks<PATCH_Class::EntrySize, ModelEvents::StackLibrary>
{
  public:
    // The autosave's name in the settings folder.
    static constexpr char AutosaveFile[] = "vaz8_Stklib.ini";
    static constexpr int BufferCapacity = 10001;

    // Empty categories; the start-up step reads the autosave (PreLoad_Lib),
    // so that a fresh store in a test touches no file.
    Library_StackClass();

    using CategoryBlocks::DATAS;
    using CategoryBlocks::ItemSize;
    // The work entry through which names are read and changed.
    PATCH_Class PTH;
    // The content of the library file read last, also a refused one.
    QByteArray DATA_FILE;
    qint64 Current_Cat = 0;
    // The clipboard sCOPY[0 .. COPY_COUNT - 1] and the drag buffer
    // DRAG[0 .. DRAG_COUNT - 1]; places past the count are stale.
    std::vector<PATCH_Class> sCOPY;
    qint64 COPY_COUNT = 0;
    std::vector<PATCH_Class> DRAG;
    qint64 DRAG_COUNT = 0;

    // --- the store ---
    // Appends the entry (the initial entry for a block that is not 700 bytes)
    // with its own category byte set to the category.
    void AddItem(QByteArray entry, qint64 category);
    // An entry of the current stack mode made from the stack and its two
    // layer programs; only while the whole stack is being edited.
    void AddStack(const QByteArray &stack, qint64 category);
    // The category an entry is filed under by its own category byte: a byte
    // past the last category (a stack from elsewhere) files it under 0.
    static qint64 ownCategory(const PATCH_Class &entry);
    using CategoryBlocks::DeleteItem;
    using CategoryBlocks::DeleteItemS;
    using CategoryBlocks::getItem;
    // The 20 name characters, untrimmed; empty when there is no such entry.
    QString get_Name(qint64 category, qint64 item);
    void Set_Name(qint64 category, qint64 item, const QString &name);
    void ReplaceItem(qint64 category, qint64 item, const QByteArray &entry);
    using CategoryBlocks::ClearAll;
    using CategoryBlocks::ClearCat;
    using CategoryBlocks::getCatSize;
    using CategoryBlocks::hasData;

    // --- the file ---
    QByteArray file_Collect() const;
    QString format_catHeader(qint64 category) const;
    // A category's entries as the last file read holds them.
    QByteArray get_CategoryData(qint64 category) const;
    // Restores every category from a library file's content (a content cut
    // short: the whole entries before the cut); false, with nothing changed,
    // for content that is no stack library.
    bool file_Load(const QByteArray &content);
    // Writes "vaz8_Stklib.ini"; false when the write failed (the old file
    // stays). An autosave that did not load whole is not written over while
    // the library still holds just what was read of it (and the user has not
    // agreed to replace it).
    bool file_Save_Library_Default();
    // Reads "vaz8_Stklib.ini" when it is there; says what could not be read.
    void PreLoad_Lib();
    bool file_Save_Library_As(const QString &suggestedName);
    bool file_Load_Library_As();
    void file_Load_Library(const QString &path);

    // --- the clipboard and the drag buffer ---
    // An entry of the current stack mode made from the stack.
    void copy_Add_Stack(const STK_Program &stack, bool clear);
    void copy_Add_PatchesFromLib(const QVector<qint64> &items, qint64 category, bool clear);
    void copy_Add_OnePatch(const PATCH_Class &entry, bool clear);
    // Requests the instrument's edit buffer; the stack that comes replaces the clipboard.
    void copy_Add_EditStack();
    QString copy_RangeString(bool range) const;
    void copy_PasteToEdit();
    // Writes the first entry into that slot of the current mode's bank and
    // sends it; slots past 127 write nothing.
    void copy_PasteToBank(qint64 bank, qint64 slot);
    void drag_Add_Stack(const STK_Program &stack, bool clear);
    void drag_Add_Program(const PATCH_Class &entry, bool clear);
    // Files the drag buffer under the category (below 0: each under its own)
    // and empties it.
    void drag_ToLib(qint64 category);

    // The autosave's keeper: the run's list of keepers holds it.
    Keeper &autosave() { return autosave_; }

  private:
    Keeper autosave_;
    // file_Load; problem, when given, receives what could not be read, in
    // the user's words, with source naming the file.
    bool load(const QByteArray &content, const QString &source, QString *problem);
    bool addEntry(QByteArray entry, qint64 category);
    static PATCH_Class fromStack(const QByteArray &stack);
};
