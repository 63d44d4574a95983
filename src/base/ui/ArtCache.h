#pragma once

#include <optional>

#include <QImage>
#include <QString>

// Drawn pictures kept between runs in the user's cache folder, so that a
// start does not draw the large ones again. An entry is taken only when
// it was made by this drawing code (the key), at this ratio, and reads
// back whole; anything else is drawn anew and the entry written over.
namespace ArtCache
{

// What an entry must have been made with: the drawing code's version, the
// Qt that painted it and the fonts it resolved.
QString key();

// The folder the entries live in; empty when the platform gives none.
QString folder();

// The picture kept for fileName drawn at ratio, or a null image.
QImage load(const QString &fileName, int ratio);
// Keeps the picture for fileName at ratio; false when it could not be written.
bool store(const QString &fileName, int ratio, const QImage &image);

// Keeps the picture for fileName at ratio: written at once, or, while writes
// are held (holdWrites), held in memory and written later. False when it
// could not be written, or when it is held but the folder takes no files.
bool keep(const QString &fileName, int ratio, const QImage &image);

// The picture from the cache, or drawn by draw() and kept for next time;
// inCache tells whether the cache holds it now (or holds it in memory
// until its entry is written).
template <typename Draw>
QImage loadOrDraw(const QString &fileName, int ratio, Draw draw, bool *inCache = nullptr)
{
    QImage image = load(fileName, ratio);
    bool kept = !image.isNull();
    if (!kept) {
        image = draw();
        kept = keep(fileName, ratio, image);
    }
    if (inCache)
        *inCache = kept;
    return image;
}

// A start that draws its pictures anew should not wait for some 25 MB of
// entries to reach the disk before its window shows. From holdWrites() on,
// drawn pictures are held in memory (and loaded from there) instead of
// written; writeHeld() then writes them on a thread of their own, and any
// drawn after it as they come. An entry not written when the program ends
// is simply drawn again at the next start. Writes are atomic either way.
void holdWrites();
void writeHeld();
// Waits until every held entry has been written or has failed (tests).
void waitForWrites();
// How many drawn pictures wait to be written.
int heldCount();

// A cache folder of a test's own while this object lives (empty: no cache;
// with none, the platform's cache location). When it goes, the cache's run
// ends as the program's does (a write under way is given up, held entries
// are dropped) and what follows starts as a new run would, writing at once,
// in the folder before it. Guards nest. The running editor makes none.
class Folder
{
  public:
    explicit Folder(const QString &path);
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

  private:
    std::optional<QString> previous_;
};

} // namespace ArtCache
