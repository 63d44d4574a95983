#pragma once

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

// The picture from the cache, or drawn by draw() and kept for next time;
// inCache tells whether the cache holds it now.
template <typename Draw>
QImage loadOrDraw(const QString &fileName, int ratio, Draw draw, bool *inCache = nullptr)
{
    QImage image = load(fileName, ratio);
    bool kept = !image.isNull();
    if (!kept) {
        image = draw();
        kept = store(fileName, ratio, image);
    }
    if (inCache)
        *inCache = kept;
    return image;
}

// Where the cache is kept, for tests; an empty folder turns it off. The
// default is the platform's cache location.
void setFolder(const QString &path);
void reset();

} // namespace ArtCache
