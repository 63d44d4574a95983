#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QVector>
#include <QtGlobal>

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Keeper.h"
#include "model/ModelEvents.h"

// The file and buffer steps the two libraries take alike.
namespace LibraryFiles
{
// A library grows with the user's sounds, yet a full one, every one of its
// 31 categories holding a bank's 128 entries, is 2.0 MB of programs or
// 2.8 MB of stacks. Six times the larger, some 32,000 programs or 24,000
// stacks, is far past any library kept by hand; a file larger than this is
// no library, and is refused by its size before any of it is read (a read
// of one takes memory and time in proportion: 128 MiB took seconds and
// hundreds of MB before it was found to hold no library).
constexpr qint64 Largest = qint64(16) * 1024 * 1024;

// Save As of a library: "Nothing to save." without an entry, else the save
// dialog and the atomic writer; "The file could not be saved." when the write
// failed (the old file stays). True when the file was written.
bool saveAs(bool hasEntries, const QString &title, const QString &filter, const QString &suggestedName,
            const std::function<QByteArray()> &collect);

// The library's autosave, name in the product's settings folder, read at
// start-up into the library by load (which names in its problem what it
// could not read) and kept by keeper. A library read whole gives back its
// file's very bytes: a file that does not (a byte put in or left over,
// a part record, names the library does not keep) was not read whole and
// is held as one load named.
void readAutosave(Keeper &keeper, const QString &name, const QString &named,
                  const std::function<QByteArray()> &collect,
                  const std::function<void(const QByteArray &content, QString *problem)> &load);
// The autosave written at quit as its keeper decides (kept from here on
// when start-up did not read it); false when the write failed.
bool saveAutosave(Keeper &keeper, const QString &name, const QString &named,
                  const std::function<QByteArray()> &collect);

// The copy buffer's names for a paste command: the first, "A and B" for two,
// "A ... Z" for more (or the first alone when no range is asked for).
template <typename Name> QString rangeText(qint64 count, bool rangeForm, Name name)
{
    if (count < 1)
        return QString();
    if (!rangeForm || count == 1)
        return name(0);
    if (count == 2)
        return name(0) + QStringLiteral(" and ") + name(1);
    return name(0) + QStringLiteral(" ... ") + name(count - 1);
}

// Puts entry at buffer[count] (places past count are stale and reused); a
// full buffer takes no more, the lists offer far fewer entries.
template <typename Entry> void put(std::vector<Entry> &buffer, qint64 &count, Entry entry, qint64 capacity)
{
    if (count >= capacity)
        return;
    if (buffer.size() <= size_t(count))
        buffer.resize(size_t(count) + 1);
    buffer[size_t(count)] = std::move(entry);
    ++count;
}
} // namespace LibraryFiles

// The store shared by the program and the stack library: entries of one
// fixed size, back to back in 31 category blocks (0 to 25 offered, 26 to 30
// hidden), addressed by category and index. What the two libraries do alike
// lives here; what they do differently (how an entry is filed, which entries
// a replacement takes) stays with each. Every change is announced as a change
// of that library. Each library names the members it offers with `using`.
template <int EntrySize, ModelEvents::Library Which> class CategoryBlocks
{
  public:
    static constexpr int Categories = 31;
    static constexpr int NamedCategories = 26;

  protected:
    std::array<QByteArray, Categories> DATAS;
    qint64 ItemSize = EntrySize;

    static bool validCategory(qint64 category) { return category >= 0 && category < Categories; }

    bool exists(qint64 category, qint64 item) const
    {
        return validCategory(category) && item >= 0 && item < getCatSize(category);
    }

    void changed() const { emit ModelEvents::instance().libraryChanged(Which); }

    void DeleteItem(qint64 item, qint64 category)
    {
        if (!exists(category, item))
            return;
        DATAS[size_t(category)].remove(item * EntrySize, EntrySize);
        changed();
    }

    void DeleteItemS(const QVector<qint64> &items, qint64 category)
    {
        if (!validCategory(category))
            return;
        const QByteArray &old = DATAS[size_t(category)];
        const qint64 n = getCatSize(category);
        QByteArray kept;
        kept.reserve(n * EntrySize);
        for (qint64 i = 0; i < n; ++i)
            if (!items.contains(i))
                kept.append(old.constData() + i * EntrySize, EntrySize);
        DATAS[size_t(category)] = kept;
        changed();
    }

    // A copy of the entry; empty when there is none.
    QByteArray getItem(qint64 item, qint64 category) const
    {
        if (!exists(category, item))
            return QByteArray();
        return DATAS[size_t(category)].mid(item * EntrySize, EntrySize);
    }

    // entry: exactly one entry's bytes, checked by the caller.
    void replaceEntry(qint64 category, qint64 item, const QByteArray &entry)
    {
        if (!exists(category, item))
            return;
        DATAS[size_t(category)].replace(item * EntrySize, EntrySize, entry);
        changed();
    }

    qint64 getCatSize(qint64 category) const
    {
        return validCategory(category) ? DATAS[size_t(category)].size() / EntrySize : 0;
    }

    void ClearCat(qint64 category)
    {
        if (!validCategory(category))
            return;
        DATAS[size_t(category)] = QByteArray();
        changed();
    }

    void ClearAll()
    {
        for (auto &block : DATAS)
            block = QByteArray();
        changed();
    }

    // Any entry in the offered categories.
    bool hasData() const
    {
        return std::any_of(DATAS.begin(), DATAS.begin() + NamedCategories,
                           [](const QByteArray &b) { return b.size() >= EntrySize; });
    }

    // Any entry at all, the hidden categories included.
    bool hasEntries() const
    {
        return std::any_of(DATAS.begin(), DATAS.end(),
                           [](const QByteArray &b) { return b.size() >= EntrySize; });
    }
};
