#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <vector>

#include "library/CategoryBlocks.h"
#include "model/VAV_Program.h"

class Libraries;

// The program library: any number of 512-byte program images sorted into 31
// category slots (0 to 25 named and shown, 26 to 30 unnamed and hidden), the
// category names, and the program copy buffer. Entries are addressed by
// category and index; the order of the two differs between operations and
// callers rely on it.
class Library_Class : public CategoryBlocks<VAV_Program::ImageSize, ModelEvents::ProgramLibrary>
{
  public:
    // The autosave's name in the settings folder.
    static constexpr char AutosaveFile[] = "vaz8lib.ini";
    static constexpr int CopyCapacity = 10001;

    // Empty categories with the default names. The autosave is read by the
    // start-up step (PreLoad_Lib), so that a fresh store touches no file.
    Library_Class();

    using CategoryBlocks::DATAS;
    using CategoryBlocks::ItemSize;
    // The content most recently handed to the file loader.
    QByteArray DATA_FILE;
    QStringList Cat_Label;
    // The category the library list shows; no operation of the store reads it.
    qint64 Current_Cat = 0;
    // The copy buffer: COPY[0 .. COPY_COUNT - 1], each entry its own program.
    std::vector<std::shared_ptr<VAV_Program>> COPY;
    qint64 COPY_COUNT = 0;

    // --- the store ---
    // Appends a copy of the record to the category, with byte 124 set to it.
    // A category without a slot (below 0, above 30) files the record under
    // "- Not Assigned -" so that a damaged file still loads whole.
    void AddItem(QByteArray record, qint64 category);
    using CategoryBlocks::DeleteItem;
    using CategoryBlocks::DeleteItemS;
    using CategoryBlocks::getItem;
    // The 20 name bytes, control bytes below 20 shown as spaces; the store
    // keeps them as they are.
    QString get_Name(qint64 category, qint64 item);
    using CategoryBlocks::ClearAll;
    using CategoryBlocks::ClearCat;
    using CategoryBlocks::getCatSize;
    // One byte a character: the first 20 characters, padded with spaces.
    void set_Name(qint64 category, qint64 item, const QString &name);
    void ReplaceItem(qint64 category, qint64 item, const QByteArray &record);
    using CategoryBlocks::hasData;
    using CategoryBlocks::hasEntries;
    // Sends the entry to the instrument's edit buffer (audition).
    void SEND_Item(qint64 item, qint64 category);
    qint64 get_Cat(qint64 category, qint64 item) const;
    bool get_Arp(qint64 category, qint64 item) const;
    bool get_Uni(qint64 category, qint64 item) const;

    // --- the file ---
    QByteArray file_Collect() const;
    QByteArray cat_getCategories() const;
    QString cat_FormatHeader(qint64 category) const;
    // Adds the entries of a library file's content and takes its category
    // names; true when entries were read. A content cut short gives the
    // whole records before the cut; problem, when given, then receives what
    // could not be read, in the user's words, with source naming the file.
    bool file_Load(const QByteArray &content, const QString &source = QString(), QString *problem = nullptr);
    // Writes "vaz8lib.ini"; false when the write failed (the old file stays).
    // An autosave that did not load whole is not written over while the
    // library still holds just what was read of it (and the user has not
    // agreed to replace it).
    bool PreSave_Lib();
    // Reads "vaz8lib.ini" when it is there; says what could not be read.
    void PreLoad_Lib();
    bool file_Save_Library_As(const QString &suggestedName);
    bool file_Load_Library_As();

    // --- the copy buffer ---
    void copy_Add_Programs(const QVector<std::shared_ptr<VAV_Program>> &programs, bool clear);
    void copy_Add_ProgramsFromLib(const QVector<qint64> &items, qint64 category, bool clear);
    // Copies the program's bytes: later edits of the source do not reach the buffer.
    void copy_Add_OneProgram(const VAV_Program &program, bool clear);
    // Asks, then writes the buffer into that bank from the slot on.
    void copy_PasteToBank(qint64 bank, qint64 first);
    void copy_PasteToEdit();
    QString Copy_RangeString(bool rangeForm) const;
    // Whether a paste has anything to paste (a blank first name included).
    bool copy_HasPrograms() const { return COPY_COUNT > 0; }
    // The programs of the snapshot list at these rows replace the buffer; the
    // buffer pasted appends to the snapshot list.
    void copy_Add_ProgramsFromSnap(const Libraries &libraries, const QVector<qint64> &rows);
    void copy_PasteToSnaps(Libraries &libraries);
    // The category pop-up: 0 to 25, or -1 when dismissed.
    qint64 pop_Category();
    // Requests the instrument's edit buffer for the buffer.
    void copy_Add_EditProgram();

    // The two confirmation texts of a paste of n programs at first..last.
    static QStringList pasteTexts(qint64 bank, qint64 first, qint64 last);

    // The autosave's keeper: the run's list of keepers holds it.
    Keeper &autosave() { return autosave_; }

  private:
    Keeper autosave_;
    // file_Load; problem, when given, receives what could not be read, in
    // the user's words, with source naming the file.
    bool load(const QByteArray &content, const QString &source, QString *problem);
    bool addRecord(QByteArray record, qint64 category);
    qint64 offset(qint64 category, qint64 item, qint64 byte) const;
    void append(const QByteArray &image);
};
