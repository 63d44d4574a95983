#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

#include "base/ui/ArtCache.h"
#include "common/UnwritablePath.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAZ8_WATCHES_ALLOCATIONS 1
#endif
#endif

#ifdef VAZ8_WATCHES_ALLOCATIONS
namespace
{
// The largest block asked for while a test watches; the address checker
// calls the hook on every allocation of the process.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAsked{0};
} // namespace
extern "C" void __sanitizer_malloc_hook(const volatile void *, size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    size_t seen = largestAsked.load(std::memory_order_relaxed);
    while (size > seen && !largestAsked.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
#endif

namespace
{
struct ArtCacheTest : ::testing::Test {
    QTemporaryDir dir;
    std::optional<ArtCache::Folder> cache{std::in_place, dir.path()};
};

// A picture with something in every row, so that a shifted or changed
// byte shows.
QImage sample(int w, int h, int ratio)
{
    QImage img(w * ratio, h * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 40, 30, 180));
    p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
    return img;
}

QString onlyEntry(const QString &folder)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    return entries.size() == 1 ? QDir(folder).filePath(entries.first()) : QString();
}

// Where the fixed fields start: after the mark, the identity's length and the identity.
qsizetype fieldsAt(const QByteArray &bytes)
{
    return 12 + qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + 8));
}
} // namespace

TEST_F(ArtCacheTest, APictureComesBackAsItWasKeptAtItsRatio)
{
    for (const int ratio : {1, 2}) {
        const QImage picture = sample(40, 30, ratio);
        ASSERT_TRUE(ArtCache::store(QStringLiteral("VAZ8 Knobfilm 26 prc.png"), ratio, picture));
        const QImage back = ArtCache::load(QStringLiteral("VAZ8 Knobfilm 26 prc.png"), ratio);
        EXPECT_EQ(back, picture) << ratio;
        EXPECT_EQ(back.devicePixelRatio(), ratio);
    }
    // Each ratio and each name has its own entry; names that make the same
    // file name do not stand for each other.
    EXPECT_EQ(ArtCache::load(QStringLiteral("VAZ8 Knobfilm 26 prc.png"), 1).width(), 40);
    EXPECT_EQ(ArtCache::load(QStringLiteral("VAZ8 Knobfilm 26 prc.png"), 2).width(), 80);
    EXPECT_TRUE(ArtCache::load(QStringLiteral("VAZ8_Knobfilm_26_prc.png"), 1).isNull());
    EXPECT_TRUE(ArtCache::load(QStringLiteral("VAZ8 Knobfilm 26 prc.png"), 3).isNull());
}

TEST_F(ArtCacheTest, ADamagedOrForeignEntryIsDrawnAgainAndWrittenOver)
{
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
    };
    const Case cases[] = {
        {"empty", [](QByteArray &b) { b.clear(); }},
        {"not an entry", [](QByteArray &b) { b = QByteArray("PNG picture data").repeated(40); }},
        {"cut short", [](QByteArray &b) { b.chop(1); }},
        {"cut inside its header", [](QByteArray &b) { b.truncate(fieldsAt(b) + 6); }},
        {"longer than its pixels", [](QByteArray &b) { b.append('\0'); }},
        {"a pixel changed", [](QByteArray &b) { b[b.size() - 200] = char(b.at(b.size() - 200) ^ 0x10); }},
        {"made by another drawing", [](QByteArray &b) { b[12 + 5] = char(b.at(12 + 5) ^ 0x01); }},
        {"a width past any picture",
         [](QByteArray &b) {
             qToLittleEndian<qint32>(1 << 20, reinterpret_cast<uchar *>(b.data() + fieldsAt(b)));
         }},
        {"a size far past its file",
         [](QByteArray &b) {
             uchar *fields = reinterpret_cast<uchar *>(b.data() + fieldsAt(b));
             qToLittleEndian<qint32>(16384, fields);
             qToLittleEndian<qint32>(16384, fields + 4);
             qToLittleEndian<qint32>(16384 * 4, fields + 16);
         }},
        {"a width that does not match its rows",
         [](QByteArray &b) {
             qToLittleEndian<qint32>(39, reinterpret_cast<uchar *>(b.data() + fieldsAt(b)));
         }},
        {"another ratio",
         [](QByteArray &b) {
             qToLittleEndian<qint32>(2, reinterpret_cast<uchar *>(b.data() + fieldsAt(b) + 8));
         }},
    };
    const QString name = QStringLiteral("ob_page1.png");
    const QImage picture = sample(40, 30, 1);
    const QImage other = sample(40, 30, 1).mirrored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ArtCache::store(name, 1, picture));
        const QString path = onlyEntry(dir.path());
        ASSERT_FALSE(path.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        c.damage(bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        EXPECT_TRUE(ArtCache::load(name, 1).isNull());
        int drawn = 0;
        bool inCache = false;
        const QImage got = ArtCache::loadOrDraw(
            name, 1,
            [&] {
                ++drawn;
                return other;
            },
            &inCache);
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(got, other);
        EXPECT_TRUE(inCache);
        EXPECT_EQ(ArtCache::load(name, 1), other);
    }
}

// A header that names a picture far larger than its file is refused before
// any room is taken for the picture it names.
TEST_F(ArtCacheTest, AHeaderNamingMorePixelsThanTheFileHoldsTakesNoRoomForThem)
{
#ifndef VAZ8_WATCHES_ALLOCATIONS
    GTEST_SKIP() << "only the address checker's build watches allocations";
#else
    const QString name = QStringLiteral("ob_page2.png");
    ASSERT_TRUE(ArtCache::store(name, 1, sample(40, 30, 1)));
    const QString path = onlyEntry(dir.path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The largest picture the cache takes, 16384 pixels square: 1 GiB.
    uchar *fields = reinterpret_cast<uchar *>(bytes.data() + fieldsAt(bytes));
    qToLittleEndian<qint32>(16384, fields);
    qToLittleEndian<qint32>(16384, fields + 4);
    qToLittleEndian<qint32>(16384 * 4, fields + 16);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    largestAsked = 0;
    watching = true;
    const QImage loaded = ArtCache::load(name, 1);
    watching = false;
    EXPECT_TRUE(loaded.isNull());
    EXPECT_LT(largestAsked.load(), size_t(1) << 20);
#endif
}

TEST_F(ArtCacheTest, AKeptPictureIsNotDrawnAgain)
{
    const QImage picture = sample(24, 24, 2);
    int drawn = 0;
    const auto draw = [&] {
        ++drawn;
        return picture;
    };
    bool inCache = false;
    EXPECT_EQ(ArtCache::loadOrDraw(QStringLiteral("jobc_knob.png"), 2, draw, &inCache), picture);
    EXPECT_TRUE(inCache);
    EXPECT_EQ(ArtCache::loadOrDraw(QStringLiteral("jobc_knob.png"), 2, draw, &inCache), picture);
    EXPECT_TRUE(inCache);
    EXPECT_EQ(drawn, 1);
}

TEST_F(ArtCacheTest, WithNowhereToKeepThemPicturesAreDrawnEachTime)
{
    QTemporaryDir other;
    for (const bool held : {false, true}) {
        for (const QString &folder : {QString(), unwritablePath(other)}) {
            const ArtCache::Folder in(folder);
            if (held)
                ArtCache::holdWrites();
            const QImage picture = sample(24, 24, 1);
            int drawn = 0;
            bool inCache = true;
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(ArtCache::loadOrDraw(
                              QStringLiteral("ob_page1.png"), 1,
                              [&] {
                                  ++drawn;
                                  return picture;
                              },
                              &inCache),
                          picture);
            EXPECT_EQ(drawn, 2) << folder.toStdString() << (held ? " held" : "");
            EXPECT_FALSE(inCache);
            EXPECT_EQ(ArtCache::heldCount(), 0);
        }
    }
}

// A start draws its pictures but writes them only once its window is up:
// until then they are held and loaded from memory, then written whole.
TEST_F(ArtCacheTest, HeldPicturesAreLoadedFromMemoryAndWrittenOnceReleased)
{
    const QString name = QStringLiteral("VAZ8 Knobfilm 26 prc.png");
    const QImage picture = sample(40, 30, 2);
    int drawn = 0;
    const auto draw = [&] {
        ++drawn;
        return picture;
    };
    ArtCache::holdWrites();
    bool inCache = false;
    EXPECT_EQ(ArtCache::loadOrDraw(name, 2, draw, &inCache), picture);
    EXPECT_TRUE(inCache);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    const QImage again = ArtCache::loadOrDraw(name, 2, draw, &inCache);
    EXPECT_EQ(again, picture);
    EXPECT_EQ(again.devicePixelRatio(), 2);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(ArtCache::heldCount(), 1);

    ArtCache::writeHeld();
    ArtCache::waitForWrites();
    EXPECT_EQ(ArtCache::heldCount(), 0);
    // Drawn after the release: written as it comes.
    const QImage later = sample(20, 20, 1);
    EXPECT_EQ(ArtCache::loadOrDraw(QStringLiteral("ob_page1.png"), 1, [&] { return later; }), later);
    ArtCache::waitForWrites();
    EXPECT_EQ(ArtCache::heldCount(), 0);

    // What the next start finds on disk.
    cache.reset();
    cache.emplace(dir.path());
    EXPECT_EQ(ArtCache::load(name, 2), picture);
    EXPECT_EQ(ArtCache::load(name, 2).devicePixelRatio(), 2);
    EXPECT_EQ(ArtCache::load(QStringLiteral("ob_page1.png"), 1), later);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// A picture stored directly replaces one held for the same entry, so that
// the writer never puts the older one back.
TEST_F(ArtCacheTest, APictureStoredDirectlyIsNotOverwrittenByAHeldOne)
{
    const QString name = QStringLiteral("ob_page2A.png");
    const QImage held = sample(40, 30, 1);
    const QImage stored = sample(40, 30, 1).mirrored();
    ArtCache::holdWrites();
    ArtCache::loadOrDraw(name, 1, [&] { return held; });
    ASSERT_TRUE(ArtCache::store(name, 1, stored));
    EXPECT_EQ(ArtCache::heldCount(), 0);
    ArtCache::writeHeld();
    ArtCache::waitForWrites();
    EXPECT_EQ(ArtCache::load(name, 1), stored);
}

// The program ends with entries held or half written: nothing unsound is
// left behind, and whatever is missing is drawn again at the next start.
TEST_F(ArtCacheTest, AnEndBeforeTheHeldPicturesAreWrittenLeavesNoBrokenEntry)
{
    const QString name = QStringLiteral("ob_page1.png");
    // Several parts long, so that the end may come in the middle of it.
    QImage large(1500, 1200, QImage::Format_ARGB32_Premultiplied);
    large.fill(QColor(10, 200, 30));
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "while writing" : "before writing");
        QTemporaryDir folder;
        std::optional<ArtCache::Folder> run(std::in_place, folder.path());
        ArtCache::holdWrites();
        ArtCache::loadOrDraw(name, 1, [&] { return large; });
        if (released)
            ArtCache::writeHeld();
        run.reset();

        const ArtCache::Folder next(folder.path());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        if (!released) {
            EXPECT_TRUE(files.isEmpty());
        } else {
            // Either written whole or not at all; no unfinished file stays.
            EXPECT_LE(files.size(), 1);
            if (files.size() == 1)
                EXPECT_EQ(ArtCache::load(name, 1), large);
        }
        int drawn = 0;
        ArtCache::loadOrDraw(name, 1, [&] {
            ++drawn;
            return large;
        });
        EXPECT_EQ(drawn, files.isEmpty() ? 1 : 0);
    }
}
