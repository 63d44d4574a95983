// Feeds arbitrary bytes to the phantom banks file's parser and to the store
// that takes them. A file has at least one 65536-byte bank, so the first
// input byte gives a run of filler bytes put before the rest: its low four
// bits count 16384 bytes, bit 4 takes one byte off (a tag at 65535). Inputs
// stay small and still reach several banks and every place of the tag. The
// tag alone is a store without banks.
// Whatever the parser accepts must be written out by the store's writer,
// parse again and be written to the same bytes; the store must change only
// on success and then hold the parser's banks. The same bytes as the banks
// file, which the store maps into memory, must give the same banks (bytes
// refused are mapped while shorter than two banks); a program changed in
// one bank and the store saved must give a file that reads back with that
// change alone.
//
// With bit 5 of the first byte the bytes are a program bank file the user
// loads into the store instead (a bank image of 65536 bytes, or 128 stored-
// program dumps of 599): the store gains that bank, or nothing.
//
// With bit 6 the bytes are the banks file the store reads at start-up,
// which it salvages when it does not read whole; with bit 7 a collection the
// user loads (File › Load Program Banks Collection).
//
// The rest may be in the compact form of Compact.h, as the bank file seed
// is: a file of 128 dumps is then a few kilobytes of input.
#include "common/fuzz/Compact.h"
#include "common/fuzz/FuzzHarness.h"

#include "model/SysexMessage.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomFormat.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <memory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// The bytes of the current input; see LLVMFuzzerTestOneInput.
QByteArray inputBytes;
// The longest the bytes after the filler may be: a bank file of 128 dumps
// with room to spare.
constexpr qsizetype LongestRest = 76699;
// The saved file as read back, kept from input to input as the input is.
QByteArray savedBytes;
// The parsed banks as written out again, kept the same way: under the
// address checker a block of more than 128 kB (two banks) is mapped fresh
// for every input, page by page, and given back after it, which cost more
// than all the other work of such an input.
QByteArray writtenBytes;

// The room of a kept buffer past its bytes (and the terminating zero Qt
// promises) is not its contents: a read there is still found.
void poisonSpare(const QByteArray &bytes)
{
    if (bytes.capacity() > bytes.size() + 1)
        ASAN_POISON_MEMORY_REGION(bytes.constData() + bytes.size() + 1,
                                  size_t(bytes.capacity() - bytes.size() - 1));
}

void loadBankFile(const QByteArray &bytes)
{
    // The menu command: the file the user chose goes in as a new bank.
    FuzzHarness::beginInput(0);
    FuzzHarness::offerFile(bytes, QStringLiteral("bank.vaz8_bank"));
    PhantomClass store;
    store.menu_LoadBankFromFromFile();
    if (store.uCount != -1 && store.uCount != 0)
        std::abort();
    // A bank it takes is whole: the file itself where it is a bank image,
    // else the programs of its 128 stored-program dumps. The store reads the
    // file with the reader's own bankOfFile; reading it here again doubled
    // the time of a bank file.
    if (store.uCount == 0) {
        const QByteArray bank = store.export_Str(0);
        if (bank.size() != PhantomClass::BankSize)
            std::abort();
        if (bytes.size() == PhantomClass::BankSize && bank != bytes)
            std::abort();
        // Each dump is looked at where it stands, not copied out.
        if (bytes.size() != PhantomClass::BankSize)
            for (qsizetype at = 0; at < bytes.size(); at += SysexMessage::ProgramDumpLength)
                if (SysexMessage::kind(QByteArray::fromRawData(
                        bytes.constData() + at,
                        qMin<qsizetype>(SysexMessage::ProgramDumpLength, bytes.size() - at))) != 5)
                    std::abort();
    }
    FuzzHarness::endInput();
}

bool saidSomething()
{
    for (const QString &call : FuzzHarness::record().calls)
        if (call.startsWith(QLatin1String("message ")))
            return true;
    return false;
}

// The store's start-up read of the banks file, with its salvage of a file
// that does not read whole: the store always has a bank to show; a file the
// parser takes gives its banks (a store saved without banks the initial
// one), and one it refuses gives the whole banks it began with.
void startUpRead(const QByteArray &bytes, const Parsed<PhantomFormat::Banks> &parsed)
{
    FuzzHarness::beginInput(0);
    FuzzHarness::writeFile(QStringLiteral("za8phantombanks.dat"), bytes);
    const std::shared_ptr<PhantomClass> store = PhantomClass::Open_Store();
    if (!store || store->uCount < 0)
        std::abort();
    if (parsed && !parsed.value->banks.isEmpty()) {
        if (store->uCount != parsed.value->banks.size() - 1)
            std::abort();
        for (qint64 i = 0; i <= store->uCount; ++i)
            if (store->export_Str(i) != parsed.value->banks[i])
                std::abort();
    }
    if (!parsed) {
        const PhantomFormat::Layout kept = PhantomFormat::salvage(bytes);
        if (store->uCount != qMax<qint64>(kept.count, 1) - 1)
            std::abort();
        for (qint64 i = 0; i < kept.count; ++i)
            if (store->export_Str(i) !=
                QByteArrayView(bytes).sliced(PhantomFormat::bankOffset(i), kept.bankSize(i)))
                std::abort();
    }
    FuzzHarness::endInput();
}

// File › Load Program Banks Collection: the store takes the file's banks, or
// keeps its own and says why.
void loadCollection(const QByteArray &bytes, const Parsed<PhantomFormat::Banks> &parsed)
{
    FuzzHarness::beginInput(0);
    FuzzHarness::offerFile(bytes, QStringLiteral("collection.dat"));
    PhantomClass store;
    store.menu_FileLoadBankCollectionFile();
    if (parsed ? store.uCount != parsed.value->banks.size() - 1 : (store.uCount != -1 || !saidSomething()))
        std::abort();
    FuzzHarness::endInput();
}

// The parsed banks written out and read again, then the same bytes taken by
// a store, as bytes and as its file, changed and saved.
void roundTrip(const QByteArray &bytes, const Parsed<PhantomFormat::Banks> &first, quint8 head)
{
    if (first) {
        // Written out by the writer a store saves with, into a buffer kept
        // from input to input; read again where its banks stand, as a store
        // reads a file, and written out again part by part against the
        // bytes: no fresh block of a whole file is made for the check.
        QByteArray &written = writtenBytes;
        Compact::reuse(written);
        written.resize(0);
        QList<QByteArrayView> parsed;
        for (const QByteArray &bank : first.value->banks)
            parsed << QByteArrayView(bank);
        const bool wrote = PhantomFormat::writeViews(parsed, first.value->names, [&](QByteArrayView part) {
            written.append(part);
            return true;
        });
        if (!wrote)
            std::abort();
        poisonSpare(written);
        const Parsed<PhantomFormat::Layout> again = PhantomFormat::parseLayout(written);
        if (!again)
            std::abort();
        QList<QByteArrayView> banks;
        for (qsizetype i = 0; i < again.value->count; ++i)
            banks << QByteArrayView(written).sliced(PhantomFormat::bankOffset(i), again.value->bankSize(i));
        qsizetype at = 0;
        const auto same = [&](QByteArrayView part) {
            if (part.size() > written.size() - at || QByteArrayView(written).sliced(at, part.size()) != part)
                return false;
            at += part.size();
            return true;
        };
        if (!PhantomFormat::writeViews(banks, again.value->names, same) || at != written.size())
            std::abort();
    }

    PhantomClass store;
    const FormatError error = store.load(bytes);
    if ((error == FormatError::None) != bool(first))
        std::abort();
    if (error != FormatError::None ? store.uCount != -1 : store.uCount != first.value->banks.size() - 1)
        std::abort();
    // The banks the store takes out of the bytes on use are the parser's.
    for (qint64 i = 0; i <= store.uCount; ++i)
        if (store.bankSize(i) != first.value->banks[i].size() || store.export_Str(i) != first.value->banks[i])
            std::abort();

    // The same bytes as the banks file, which the store maps into memory,
    // give the same banks. One store takes the bytes and then the file: a
    // load replaces all of its banks, so it reads as a fresh store would,
    // and making a store (its 128 work programs) was a large part of a small
    // input's time.
    //
    // Bytes the parser refused are mapped only while shorter than two banks,
    // which is long enough for every way the store's read of a file can
    // refuse it (cut short, no tag). The parser has read them twice already,
    // in a buffer whose room past the end is poisoned (a mapping's is not),
    // and the store's read is the same parser: a longer refused file reaches
    // no other code, and paging a mapping of whole banks in and out was most
    // of such an input's time.
    if (!first && bytes.size() >= 2 * PhantomClass::BankSize)
        return;
    const QString path = FuzzHarness::productFolder() + QStringLiteral("za8phantombanks.dat");
    FuzzHarness::writeFile(QStringLiteral("za8phantombanks.dat"), bytes);
    const qint64 count = first ? first.value->banks.size() - 1 : -1;
    if (store.PreLoad_PHANTOM(path) != bool(first) || store.uCount != count)
        std::abort();
    if (!first)
        return;
    // The last bank is read out of the mapping, the first is changed; a
    // store without banks has neither.
    if (count >= 0 && store.export_Str(count) != first.value->banks[count])
        std::abort();
    const QByteArray image(512, char(head & 0x7F));
    store.set_prgData(0, 0, image);
    const bool whole = store.bankSize(0) >= 512;
    if (!store.PreSave_PHANTOM(path))
        std::abort();
    // The file saved is read back whole by the parser: the store's own
    // read of a file was checked above, and every mapping the store lets go
    // costs a flush of the address translations. It is read into a buffer
    // kept from input to input and its banks are compared where they stand:
    // a fresh block of a whole store for every input, and a copy of each of
    // its banks, were much of an input's time under the address checker.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    QByteArray &saved = savedBytes;
    Compact::reuse(saved);
    saved.resize(file.size());
    if (file.read(saved.data(), saved.size()) != saved.size())
        std::abort();
    poisonSpare(saved);
    const Parsed<PhantomFormat::Layout> layout = PhantomFormat::parseLayout(saved);
    if (!layout || layout.value->count != count + 1)
        std::abort();
    for (qint64 i = 0; i <= count; ++i) {
        const QByteArrayView bank =
            QByteArrayView(saved).sliced(PhantomFormat::bankOffset(i), layout.value->bankSize(i));
        const QByteArrayView expected = first.value->banks[i];
        if (bank.size() != expected.size())
            std::abort();
        const bool changed = i == 0 && whole;
        if (changed && (bank.first(512) != QByteArrayView(image) || bank.sliced(512) != expected.sliced(512)))
            std::abort();
        if (!changed && bank != expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qsizetype filler = (data[0] & 0x0F) * 16384;
    if ((data[0] & 0x10) && filler > 0)
        --filler;
    // Made in one piece, in a buffer kept from input to input: under the
    // address checker a large block is fresh memory, which the system maps
    // page by page, and a block of filler joined to the rest made three.
    // The stores of the last input are gone, so the buffer is not shared and
    // is written in place (were it shared, the write would copy it first).
    QByteArray &bytes = inputBytes;
    Compact::reuse(bytes);
    bytes.resize(filler);
    std::fill_n(bytes.data(), filler, 'p');
    Compact::take(bytes, filler, reinterpret_cast<const char *>(data + 1), qsizetype(size - 1), LongestRest);
    if (data[0] & 0x20) {
        loadBankFile(bytes);
        return 0;
    }
    const Parsed<PhantomFormat::Banks> first = PhantomFormat::parse(bytes);
    if (data[0] & 0x40) {
        startUpRead(bytes, first);
        return 0;
    }
    if (data[0] & 0x80) {
        loadCollection(bytes, first);
        return 0;
    }
    // The store's own round trip is an input of the editor as the others
    // are: what its file's keeper leaves for after the event (the question
    // about a file that does not read whole) runs before the next input.
    // Left unrun, those steps piled up input after input, and each such
    // input looked like a leak to the fuzzer, which then searched the whole
    // heap: most of the target's time.
    FuzzHarness::beginInput(0);
    roundTrip(bytes, first, data[0]);
    FuzzHarness::endInput();
    return 0;
}
