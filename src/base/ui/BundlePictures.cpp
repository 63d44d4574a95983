/*
 * Resolves a picture name to an image: a readable file in the resources folder wins, and the
 * drawing from BundleArt is the fallback. The picture functions store their result in one shared
 * map and return references into it, while paintOnce and sizeOnce consult that map but add nothing
 * to it. The plain picture is stored under its file name and sharper drawings under a key that
 * includes the ratio. The accessors generated at the end go through the same map, so clearing it
 * makes their next call resolve the picture again.
 */
#include "base/ui/BundlePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <map>

#include "base/BundleFolder.h"
#include "base/ui/ArtCache.h"
#include "base/ui/BundleArt.h"

namespace BundlePictures
{

namespace
{
struct Kept {
    QImage image;
    bool fromFile = false;
};

// A map keeps each picture at one address for the run, so callers may hold
// the reference an accessor hands out.
std::map<QString, Kept> pictures;

std::map<QString, Kept> &kept()
{
    return pictures;
}

QImage fromFile(const QString &fileName)
{
    const QString folder = BundleData::resourcesFolder();
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(path))
        return {};
    // A file that exists but can't be decoded yields a null image, which callers treat just like a
    // missing file.
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Gives file pictures one pixel format, whatever the file itself uses.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The editor's drawing of a picture at a ratio; the large ones, slow to
// draw, are taken from the cache of an earlier run where it holds them.
QImage drawnAt(const QString &fileName, int ratio, bool *inCache = nullptr)
{
    const auto draw = [&] {
        return ratio > 1 ? BundleArt::drawAt(fileName, ratio) : BundleArt::draw(fileName);
    };
    // Quick drawings bypass the cache and report false, so paintOnce tells its caller that
    // painting again means drawing again.
    if (!BundleArt::slowToDraw(fileName)) {
        if (inCache)
            *inCache = false;
        return draw();
    }
    return ArtCache::loadOrDraw(fileName, ratio, draw, inCache);
}
} // namespace

const QImage &picture(const QString &fileName)
{
    auto &pictures = kept();
    auto found = pictures.find(fileName);
    if (found != pictures.end())
        return found->second.image;
    Kept entry;
    entry.image = fromFile(fileName);
    entry.fromFile = !entry.image.isNull();
    if (!entry.fromFile)
        entry.image = drawnAt(fileName, 1);
    // Adding to a std::map leaves references to its other entries valid, so pictures handed out
    // earlier survive this insertion.
    return pictures.emplace(fileName, entry).first->second.image;
}

const QImage &picture(const QString &fileName, int ratio)
{
    // This call must come first: it stores the plain entry that cameFromFile looks up below, and
    // without that entry a file picture would pass for a drawing.
    const QImage &plain = picture(fileName);
    if (ratio <= 1 || cameFromFile(fileName) || !BundleArt::drawnSharpAt(fileName))
        return plain;
    auto &pictures = kept();
    // At ratio 2, LED_Rect0.png is kept as LED_Rect0.png@2, beside the plain entry rather than
    // replacing it.
    const QString key = fileName + QLatin1Char('@') + QString::number(ratio);
    auto found = pictures.find(key);
    if (found != pictures.end())
        return found->second.image;
    Kept entry;
    entry.image = drawnAt(fileName, ratio);
    return pictures.emplace(key, entry).first->second.image;
}

QImage drawn(const QString &fileName)
{
    return BundleArt::draw(fileName);
}

bool paintOnce(QPainter &p, const QPoint &at, const QString &fileName)
{
    const auto found = kept().find(fileName);
    if (found != kept().end()) {
        p.drawImage(at, found->second.image);
        return true;
    }
    const QImage image = fromFile(fileName);
    if (!image.isNull()) {
        p.drawImage(at, image);
        return true;
    }
    bool inCache = false;
    p.drawImage(at, drawnAt(fileName, 1, &inCache));
    return inCache;
}

QSize sizeOnce(const QString &fileName)
{
    // Uses the same order as paintOnce (kept, file, drawing), so that the size matches what gets
    // painted; change both together.
    const auto found = kept().find(fileName);
    if (found != kept().end())
        return found->second.image.size();
    const QString folder = BundleData::resourcesFolder();
    if (!folder.isEmpty()) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path)) {
            // A file is painted only when it reads whole: its size is taken
            // from the picture itself, as paintOnce takes it.
            const QImage image = fromFile(fileName);
            if (!image.isNull())
                return image.size();
        }
    }
    return BundleArt::size(fileName);
}

QStringList fileNames()
{
    QStringList names;
#define VAZ8_PICTURE_NAME(name, file) names << QStringLiteral(file);
    VAZ8_BUNDLE_PICTURES(VAZ8_PICTURE_NAME)
#undef VAZ8_PICTURE_NAME
    return names;
}

bool cameFromFile(const QString &fileName)
{
    const auto found = kept().find(fileName);
    return found != kept().end() && found->second.fromFile;
}

bool isKept(const QString &fileName)
{
    return kept().find(fileName) != kept().end();
}

FreshPictures::FreshPictures()
{
    kept().clear();
}

FreshPictures::~FreshPictures()
{
    // Destroys the images behind references obtained during this object's life, so none may be
    // used after this point.
    kept().clear();
}

} // namespace BundlePictures

#define VAZ8_DEFINE_BUNDLE_PICTURE(name, file)                                                               \
    const QImage &x_##name::name()                                                                           \
    {                                                                                                        \
        static const QString fileName = QStringLiteral(file);                                                \
        return BundlePictures::picture(fileName);                                                            \
    }
VAZ8_BUNDLE_PICTURES(VAZ8_DEFINE_BUNDLE_PICTURE)
#undef VAZ8_DEFINE_BUNDLE_PICTURE

const QCursor *x_MousePointer_Cross::MousePointer_Cross()
{
    return nullptr;
}
